/*
 * Looks postcodes up in a SOAP service and copies what it learns into the local city and postcode
 * tables. The settings give the address, credential and timeout from which each look-up builds a
 * client of its own. The window searches by address into an in-memory table; the row accepted
 * there goes through the same single-postcode look-up that callers can run directly, and that
 * look-up fills Dados and then writes the tables. Postcodes travel to the service without the dash
 * when given in the usual dashed form, and are shown and stored with it.
 */
#include "registry/U_CEP.h"

#include <QDir>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QSettings>

#include "db/Database.h"
#include "db/Query.h"
#include "frame/U_TALDA.h"
#include "shell/Shell.h"
#include "ui/Application.h"
#include "ui/Dialogs.h"
#include "ui/Menus.h"
#include "wscontracts/other/WS_CEP.h"

namespace registry {

namespace {

const QString kCaminhoSoap = QStringLiteral("/WS/ConsultaCepWS.dll/soap/IQVRCep");
const QString kCaminhoWsdl = QStringLiteral("/WS/ConsultaCepWS.dll/wsdl/IQVRCep");

plat::Database& sharedDatabase() {
    return plat::Database::byName(QStringLiteral("Data_Base"));
}

// An environment variable set to nothing counts as unset, so the file is consulted then too. A key
// absent from the file gives an empty text, which callers treat as not configured.
QString setting(const char* environment, const QString& key) {
    const QString value = qEnvironmentVariable(environment);
    if (!value.isEmpty())
        return value;
    const QSettings file(
        plat::Application::instance().exeFolder() + QStringLiteral("/cobranca.ini"),
        QSettings::IniFormat);
    return file.value(QStringLiteral("cep/") + key).toString();
}

QString osUser() {
    // The first of these variables with a value wins; with none set, the name of the home
    // directory stands in for the user.
    for (const char* name : {"USER", "USERNAME", "LOGNAME"}) {
        const QString user = qEnvironmentVariable(name);
        if (!user.isEmpty())
            return user;
    }
    return QDir::home().dirName();
}

const QString kInsereCidade = QStringLiteral(
    "INSERT INTO TALDA_FIN.CIDADE (ID_CIDADE, CODIGO, DESCRICAO, UF, CODIGO_MUNICIPIO_IBGE)\n"
    "VALUES (:ID_CIDADE, :CODIGO, :DESCRICAO, :UF, :CODIGO_MUNICIPIO_IBGE)");
const QString kInsereCep = QStringLiteral(
    "INSERT INTO TALDA_FIN.CEP (CEP, LOGRADOURO, CODIGO_CIDADE, BAIRRO)\n"
    "VALUES (:CEP, :LOGRADOURO, :CODIGO_CIDADE, :BAIRRO)");

// The municipality code as the number the city row keeps.
qint64 codigoMunicipio(const QString& text) {
    // The conversion must take the whole trimmed text: " 3550308 " gives 3550308, while an empty
    // text or "35503x" raises the error instead of storing a zero.
    bool ok = false;
    const qint64 value = text.trimmed().toLongLong(&ok);
    if (!ok)
        throw plat::ConvertError(
            QStringLiteral("'%1' não é um código de município válido").arg(text));
    return value;
}

}  // namespace

// ---------------------------------------------------------------- the service

TConfiguracaoCep ConfiguracaoCep() {
    TConfiguracaoCep c;
    c.endereco = setting("COBRANCA_CEP_URL", QStringLiteral("url")).trimmed();
    c.hashAut = setting("COBRANCA_CEP_HASH", QStringLiteral("hashAut"));
    bool ok = false;
    // Fractions are allowed, so "2.5" becomes 2500 ms. Text that is not a number, an empty one,
    // zero or a negative value leaves the 15 seconds of the default member in place.
    const double seconds =
        setting("COBRANCA_CEP_TIMEOUT", QStringLiteral("timeout")).trimmed().toDouble(&ok);
    if (ok && seconds > 0)
        c.tempoLimite = std::chrono::milliseconds(qint64(seconds * 1000));
    return c;
}

// A type of its own lets B_LocalizaClick tell a missing address, which it shows as a warning, from
// other errors, which it lets through.
TServicoCepNaoConfigurado::TServicoCepNaoConfigurado()
    : plat::Error(
          QStringLiteral("O serviço de consulta de CEP não está configurado nesta instalação.")) {}

TIQVRCep::TIQVRCep(std::unique_ptr<plat::soap::Client> client) : client_(std::move(client)) {}

plat::soap::RecordArray TIQVRCep::call(const QString& operation,
                                       const plat::soap::Record& arguments) {
    // Both operations end here. The answer is owned by this function and destroyed on return, so
    // what goes back to the caller is the result of setRecords on its field 0, not a reference
    // into it.
    const std::unique_ptr<plat::soap::Record> answer = client_->call(operation, arguments);
    return answer->setRecords(0, {});
}

plat::soap::RecordArray TIQVRCep::ConsultaCep(const QString& pHashAut, const QString& cep,
                                              const QString& pInfo) {
    auto args = client_->arguments(QStringLiteral("ConsultaCep"));
    // Arguments are filled by position, so these indexes must follow the order of the operation's
    // parameters in the contract.
    args->setText(0, pHashAut);
    args->setText(1, cep);
    args->setText(2, pInfo);
    return call(QStringLiteral("ConsultaCep"), *args);
}

plat::soap::RecordArray TIQVRCep::ConsultaEndereco(const QString& pHashAut, const QString& endereco,
                                                   const QString& bairro, const QString& nome_munic,
                                                   const QString& uf, int limit,
                                                   const QString& pInfo) {
    auto args = client_->arguments(QStringLiteral("ConsultaEndereco"));
    args->setText(0, pHashAut);
    args->setText(1, endereco);
    args->setText(2, bairro);
    args->setText(3, nome_munic);
    args->setText(4, uf);
    // The limit is the one numeric argument among the seven; the others are sent as text exactly
    // as received.
    args->setInteger(5, limit);
    args->setText(6, pInfo);
    return call(QStringLiteral("ConsultaEndereco"), *args);
}

QUrl EnderecoIQVRCep(bool UseWSDL, const QString& Addr) {
    // Only a truly empty Addr falls back to the settings. One made of blanks is trimmed to nothing
    // and raises the same error as an installation without an address.
    const QString text = Addr.isEmpty() ? ConfiguracaoCep().endereco : Addr.trimmed();
    if (text.isEmpty())
        throw TServicoCepNaoConfigurado();
    QUrl url(text, QUrl::StrictMode);
    // Strict parsing alone would accept a relative address: "servidor/x" is a valid URL with no
    // scheme and no host, so both are checked here before anything is sent.
    if (!url.isValid() || url.host().isEmpty() ||
        (url.scheme() != QLatin1String("http") && url.scheme() != QLatin1String("https")))
        throw plat::Error(
            QStringLiteral("Endereço do serviço de consulta de CEP inválido: %1").arg(text));
    // A path given by the caller or the settings is respected; the service's own is filled in just
    // for a bare host.
    if (url.path().isEmpty() || url.path() == QLatin1String("/"))
        url.setPath(UseWSDL ? kCaminhoWsdl : kCaminhoSoap);
    // This runs after the default path is set, so it covers that one too: with UseWSDL a bare host
    // first gets ".../wsdl/IQVRCep" and then becomes ".../soap/IQVRCep". A path without "/wsdl/"
    // stays as it is.
    if (UseWSDL)
        url.setPath(url.path().replace(QStringLiteral("/wsdl/"), QStringLiteral("/soap/")));
    return url;
}

std::unique_ptr<TIQVRCep> GetIQVRCep(bool UseWSDL, const QString& Addr) {
    auto client =
        std::make_unique<plat::soap::Client>(WS_CEP::IQVRCep, EnderecoIQVRCep(UseWSDL, Addr));
    // The timeout comes from the installation's settings even when the caller names the address.
    client->setTimeout(ConfiguracaoCep().tempoLimite);
    return std::make_unique<TIQVRCep>(std::move(client));
}

QString MontaInfoSessao() {
    // Oracle's client-side facts (client machine, its user) come from the
    // client here too; on a local socket the server is the same machine.
    plat::Query q(QStringLiteral("Data_Base"));
    // Joining text with NULL gives NULL in PostgreSQL, so each part that may be missing has its
    // COALESCE; otherwise one unknown value would blank the whole line. INET_SERVER_ADDR is NULL
    // on a local socket, and the machine name bound as HOST then takes its place.
    q.sql().setLines({
        QStringLiteral(
            "SELECT 'SR:'||COALESCE(HOST(INET_SERVER_ADDR()), CAST(:HOST AS VARCHAR), '')"),
        QStringLiteral("||' CL:'||COALESCE(CAST(:HOST AS VARCHAR), '')"),
        QStringLiteral("||' DB:'||CURRENT_DATABASE()"),
        QStringLiteral("||' U:'||COALESCE(CAST(:OS_USER AS VARCHAR), '')"),
        QStringLiteral("||' UC:'||SESSION_USER INFO FROM DUAL"),
    });
    q.paramByName(QStringLiteral("HOST")).setAsString(plat::shell::machineName());
    q.paramByName(QStringLiteral("OS_USER")).setAsString(osUser());
    q.open();
    return q.isEmpty() ? QString() : q.fieldByName(QStringLiteral("INFO")).asString();
}

QString CepComTraco(const QString& cep) {
    QString out = cep;
    // "01310100" becomes "01310-100". The position is capped at the text's length because
    // inserting past the end would pad with spaces: "123" gives "123-" and an empty text gives
    // "-". The dash goes in without looking for one, so the input must not have it yet.
    return out.insert(std::min<qsizetype>(5, out.size()), QLatin1Char('-'));
}

// ---------------------------------------------------------------- the window

TF_CEP::TF_CEP(QWidget* owner) : TF_Single_Form(owner) {
    setObjectName(QStringLiteral("F_CEP"));
    setCaption(QStringLiteral("Pesquisa CEP"));
    resize(640, 420);

    B_Localiza = ToolBar1->insertButton(QStringLiteral("B_Localiza"), QStringLiteral("&Localizar"),
                                        QStringLiteral("Localiza o CEP pelo endereço"), B_Sair);
    B_OK = ToolBar1->insertButton(QStringLiteral("B_OK"), QStringLiteral("&OK"),
                                  QStringLiteral("Usa o CEP escolhido"), B_Sair);
    B_Cancela = ToolBar1->insertButton(QStringLiteral("B_Cancela"), QStringLiteral("&Cancela"),
                                       QStringLiteral("Fecha sem escolher"), B_Sair);
    B_Localiza->onClick = [this](QWidget&) { B_LocalizaClick(); };
    B_OK->onClick = [this](QWidget&) { fechaCom(plat::mrOk); };
    B_Cancela->onClick = [this](QWidget&) { fechaCom(plat::mrCancel); };

    auto* criteria = new QWidget(body());
    auto* grid = new QGridLayout(criteria);
    grid->setContentsMargins(8, 8, 8, 8);
    // Each logical row takes two grid rows, the caption above its edit. Row 1, column 0 therefore
    // gives Label3 in grid row 2 and edtMunic in grid row 3.
    auto edit = [&](plat::Label*& label, plat::Edit*& e, const char* name, const char* caption,
                    int row, int column) {
        label = new plat::Label(QStringLiteral("Label%1").arg(row * 2 + column + 1),
                                QString::fromUtf8(caption), criteria);
        e = new plat::Edit(QString::fromUtf8(name), criteria);
        e->setCharCase(plat::CharCase::Upper);
        grid->addWidget(label, row * 2, column);
        grid->addWidget(e, row * 2 + 1, column);
    };
    edit(Label1, edtEnd, "edtEnd", "Endereço", 0, 0);
    edit(Label2, edtBairro, "edtBairro", "Bairro", 0, 1);
    edit(Label3, edtMunic, "edtMunic", "Município", 1, 0);
    edit(Label4, edtUf, "edtUf", "UF", 1, 1);
    edtUf->setMaxLength(2);
    auto* limite = new QHBoxLayout;
    Label5 =
        new plat::Label(QStringLiteral("Label5"), QStringLiteral("Limitar ao máximo"), criteria);
    spnLimite = new plat::ControlT<QSpinBox>(plat::ControlKind::None, QStringLiteral("spnLimite"),
                                             criteria);
    // The chosen number is passed to the service as the limit of the search; the rows that come
    // back are not cut again here.
    spnLimite->setRange(0, 9999);
    spnLimite->setValue(30);
    Label6 = new plat::Label(QStringLiteral("Label6"), QStringLiteral("Resultados"), criteria);
    limite->addWidget(Label5);
    limite->addWidget(spnLimite);
    limite->addWidget(Label6);
    limite->addStretch();
    // The four captioned edits fill grid rows 0 to 3, so the limit goes in row 4, across both
    // columns.
    grid->addLayout(limite, 4, 0, 1, 2);
    bodyLayout()->addWidget(criteria);

    // These names are the link between the table, the grid columns below and the fields
    // B_LocalizaClick fills; a rename has to be made in all three places, and in Pesquisa for Cep.
    for (const auto& [name, size] :
         {std::pair{"Cep", 20}, {"Uf", 20}, {"Endereco", 100}, {"Bairro", 100}, {"Municipio", 100}})
        CDS.addColumn(QString::fromLatin1(name), size);
    CDS.clear();
    DBGrid1 = new plat::DBGrid(QStringLiteral("DBGrid1"), body());
    DBGrid1->setColumns({{QStringLiteral("Cep"), QStringLiteral("CEP"), 80},
                         {QStringLiteral("Endereco"), QStringLiteral("Endereco"), 220},
                         {QStringLiteral("Bairro"), QStringLiteral("Bairro"), 130},
                         {QStringLiteral("Municipio"), QStringLiteral("Municipio"), 130},
                         {QStringLiteral("Uf"), QStringLiteral("UF"), 30}});
    DBGrid1->setReadOnly(true);
    DBGrid1->setDataSource(&DataSource1);
    // A double click accepts the row directly, with the same result as the OK button.
    DBGrid1->onDblClick = [this](QWidget&) { fechaCom(plat::mrOk); };
    bodyLayout()->addWidget(DBGrid1, 1);

    PopupMenu1 = new plat::PopupMenu(QStringLiteral("PopupMenu1"), this);
    // The menu items click the buttons instead of repeating their work, so a change to a button's
    // handler reaches the menu and its shortcuts as well.
    OK1 = PopupMenu1->addItem(QStringLiteral("OK1"), QStringLiteral("OK"), QStringLiteral("Enter"),
                              [this] { B_OK->click(); });
    Cancela1 = PopupMenu1->addItem(QStringLiteral("Cancela1"), QStringLiteral("Cancela"),
                                   QStringLiteral("Esc"), [this] { B_Cancela->click(); });
    Localizar1 = PopupMenu1->addItem(QStringLiteral("Localizar1"), QStringLiteral("&Localizar"),
                                     QStringLiteral("F3"), [this] { B_Localiza->click(); });
    plat::attachPopup(DBGrid1, PopupMenu1);
}

void TF_CEP::fechaCom(int result) {
    // Pesquisa compares this result with mrOk to decide whether to go on to the look-up.
    setModalResult(result);
}

void TF_CEP::Inicializa() {
    // A fresh value also puts IDCidade back to 0, so nothing from an earlier postcode survives
    // into the next look-up.
    Dados = TDadosCEP();
}

// Runs the whole look-up in one guarded block: reset Dados, ask the service, copy its first
// record, bring the tables in step. The code 0 is returned after the tables are done, so it also
// means the city and postcode are there. Callers must go by the code and not by Dados, because a
// failure while writing the tables returns 9 with Dados already filled.
int TF_CEP::Consulta(const QString& cepInformado) {
    QString cep = cepInformado;
    // "01310-100" is sent as "01310100". Anything else, including a malformed text, goes to the
    // service unchanged.
    if (cep.size() == 9 && cep[5] == QLatin1Char('-'))
        cep.remove(5, 1);
    try {
        Inicializa();
        const std::unique_ptr<TIQVRCep> servico = GetIQVRCep();
        const QString info = MontaInfoSessao();
        plat::WaitCursor wait;
        const plat::soap::RecordArray lista =
            servico->ConsultaCep(ConfiguracaoCep().hashAut, cep, info);
        if (lista.empty())
            return -1;
        // The cast is to a reference, so a record of another type throws and ends as code 9
        // instead of being read wrongly. Further records in the list are ignored.
        const auto& c = dynamic_cast<const WS_CEP::CepStruct&>(*lista.front());
        Dados.CodigoMunicipio = c.cod_munic();
        Dados.CEP = CepComTraco(c.cep());
        Dados.Endereco = c.endereco();
        Dados.UF = c.uf();
        Dados.Municipio = c.nome_munic();
        Dados.Bairro = c.bairro();
        SincronizaTabelas();
        return 0;
    } catch (...) {
        // Every exception stops here, a missing configuration and a refused insert included, so
        // the caller gets no reason for the failure.
        return 9;
    }
}

int TF_CEP::Pesquisa() {
    // Leaving before Consulta is what keeps the previous Dados on a cancel, since Consulta starts
    // by clearing them.
    if (showModal() != plat::mrOk)
        return -2;
    // The grid and the table share a cursor, so the table's current row is the one chosen. Its
    // postcode carries the dash, which Consulta takes out again.
    const QString cep = CDS.active() && !CDS.isEmpty()
                            ? CDS.fieldByName(QStringLiteral("Cep")).asString()
                            : QString();
    return Consulta(cep);
}

// Collects the missing rows first and writes them at the end. Depending on what exists already,
// the batch holds the city and the postcode, one of them, or nothing. Dados must hold a service
// answer before the call, and IDCidade is filled here, either from the existing city or from the
// new number.
void TF_CEP::SincronizaTabelas() {
    std::vector<plat::Database::Statement> inserts;
    plat::Query cidade(QStringLiteral("Data_Base"));
    cidade.sql().setLines({QStringLiteral("SELECT ID_CIDADE FROM TALDA_FIN.CIDADE"),
                           QStringLiteral("WHERE UF = :UF AND DESCRICAO = :DESCRICAO")});
    // The city is matched by its state and its exact name as the service spells it, not by the
    // municipality code.
    cidade.paramByName(QStringLiteral("UF")).setAsString(Dados.UF);
    cidade.paramByName(QStringLiteral("DESCRICAO")).setAsString(Dados.Municipio);
    cidade.open();
    if (!cidade.isEmpty()) {
        Dados.IDCidade = cidade.fieldByName(QStringLiteral("ID_CIDADE")).asFloat();
    } else {
        // The code is converted before a sequence number is drawn, so an invalid one raises its
        // error without using up a number.
        const qint64 ibge = codigoMunicipio(Dados.CodigoMunicipio);
        // The new number serves as both ID_CIDADE and CODIGO of the city.
        const qint64 id = frame::NextSequenceValue(QStringLiteral("TALDA_FIN.SQ_CIDADE"));
        Dados.IDCidade = double(id);
        inserts.push_back(plat::Database::Statement::bound(
            kInsereCidade, {{QStringLiteral("ID_CIDADE"), plat::Value(id)},
                            {QStringLiteral("CODIGO"), plat::Value(id)},
                            {QStringLiteral("DESCRICAO"), plat::Value(Dados.Municipio)},
                            {QStringLiteral("UF"), plat::Value(Dados.UF)},
                            {QStringLiteral("CODIGO_MUNICIPIO_IBGE"), plat::Value(ibge)}}));
    }
    plat::Query existente(QStringLiteral("Data_Base"));
    existente.sql().setText(QStringLiteral("SELECT CEP FROM TALDA_FIN.CEP WHERE CEP = :CEP"));
    // The comparison uses the dashed form, the same in which the row is inserted below. A postcode
    // already present is left alone, even when the service now gives another street or city.
    existente.paramByName(QStringLiteral("CEP")).setAsString(Dados.CEP);
    existente.open();
    if (existente.isEmpty()) {
        // Added after the city, so that within the batch the city row comes before the postcode
        // that refers to it.
        inserts.push_back(plat::Database::Statement::bound(
            kInsereCep, {{QStringLiteral("CEP"), plat::Value(Dados.CEP)},
                         {QStringLiteral("LOGRADOURO"), plat::Value(Dados.Endereco)},
                         {QStringLiteral("CODIGO_CIDADE"), plat::Value(qint64(Dados.IDCidade))},
                         {QStringLiteral("BAIRRO"), plat::Value(Dados.Bairro)}}));
    }
    // One unit: a postcode never lands without its city, and a refusal leaves
    // the caller's transaction as it was.
    if (!inserts.empty())
        sharedDatabase().executeBatch(inserts, nullptr);
}

// Fills the list from the address typed. A missing configuration gives a warning and leaves the
// current list as it is; other errors are not caught here and go on to whoever called.
void TF_CEP::B_LocalizaClick() {
    std::unique_ptr<TIQVRCep> servico;
    try {
        servico = GetIQVRCep();
    } catch (const TServicoCepNaoConfigurado& e) {
        plat::messageDlg(e.message(), plat::MsgType::Warning, plat::Btn::Ok);
        return;
    }
    const QString info = MontaInfoSessao();
    // Emptied before the service is asked, so a failing search leaves an empty list rather than
    // rows that belong to the previous criteria.
    CDS.clear();
    plat::soap::RecordArray lista;
    {
        // The inner block ends the wait cursor as soon as the answer is in, or when the call
        // throws.
        plat::WaitCursor wait;
        lista =
            servico->ConsultaEndereco(ConfiguracaoCep().hashAut, edtEnd->text(), edtBairro->text(),
                                      edtMunic->text(), edtUf->text(), spnLimite->value(), info);
    }
    for (const auto& item : lista) {
        const auto& c = dynamic_cast<const WS_CEP::CepStruct&>(*item);
        CDS.append();
        CDS.fieldByName(QStringLiteral("Cep")).setAsString(CepComTraco(c.cep()));
        CDS.fieldByName(QStringLiteral("Endereco")).setAsString(c.endereco());
        CDS.fieldByName(QStringLiteral("Bairro")).setAsString(c.bairro());
        CDS.fieldByName(QStringLiteral("Municipio")).setAsString(c.nome_munic());
        CDS.fieldByName(QStringLiteral("Uf")).setAsString(c.uf());
        CDS.post();
    }
    // Appending leaves the cursor on the last row; going back to the first makes OK take the top
    // result unless the user moves.
    CDS.first();
    DBGrid1->setFocus();
}

}  // namespace registry
