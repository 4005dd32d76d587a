/*
 * Looks up a taxpayer's registration through an HTTP manager and turns the tagged text it answers
 * with into the fields of XMLCadastro. A click on Prosseguir runs ConsultaCNPJ, which has
 * BuscaCadastroSefaz take the answer from the cache table or fetch and store it, then picks one
 * registration by the returned status. The postcode found is next checked with the postcode
 * window, and Confirmar may replace the address in XMLCadastro with that window's. Failures travel
 * as an empty SituacaoRetorno with the reason in MotivoRetorno, so callers test the status and
 * need not catch. ConsultaNovoCNPJ sets the document before showing the window, because FormShow
 * reads it.
 */
#include "registry/U_SEFAZ.h"

#include <QGridLayout>
#include <QStringDecoder>
#include <QUrl>
#include <QVBoxLayout>

#include "db/Query.h"
#include "frame/Rotinas.h"
#include "net/HttpClient.h"
#include "registry/U_CEP.h"
#include "ui/Application.h"
#include "ui/Dialogs.h"

namespace registry {

namespace {

// The chosen text is used unchanged as the UF of the request and of the cache key, so an entry
// must be exactly the two-letter code.
const QStringList kEstados = {
    QStringLiteral("AC"), QStringLiteral("AL"), QStringLiteral("AM"), QStringLiteral("AP"),
    QStringLiteral("BA"), QStringLiteral("CE"), QStringLiteral("DF"), QStringLiteral("ES"),
    QStringLiteral("GO"), QStringLiteral("MA"), QStringLiteral("MG"), QStringLiteral("MS"),
    QStringLiteral("MT"), QStringLiteral("PA"), QStringLiteral("PB"), QStringLiteral("PE"),
    QStringLiteral("PI"), QStringLiteral("PR"), QStringLiteral("RJ"), QStringLiteral("RN"),
    QStringLiteral("RO"), QStringLiteral("RR"), QStringLiteral("RS"), QStringLiteral("SC"),
    QStringLiteral("SE"), QStringLiteral("SP"), QStringLiteral("TO")};

const QString kDicaInicial =
    QStringLiteral("Selecione a UF do cadastro que deseja consultar e clique em \"Prosseguir\".");
const QString kSemParametros = QStringLiteral("Parametros NFE não configurado para a empresa");
const QString kSemCriptografia = QStringLiteral(
    "Consulta não enviada: o endereço do Manager eDoc (%1) usa http, sem criptografia, e a "
    "senha do usuário iria aberta. Configure o endereço com https.");
const QString kFalhaCep = QStringLiteral(
    "Problema de comunicação com WebService CEP. Verifique sua conexão com a Internet e tente "
    "consultar novamente.");
// Both the panel's fixed height and the amount FormShow takes off the window while the panel is
// hidden; the two uses must stay equal.
constexpr int kAlturaResultado = 170;
// Counted in characters of the decoded text, not in bytes received. A longer answer is still used,
// just not stored.
constexpr int kLimiteCache = 4000;

// The manager's settings for the session's company.
struct Manager {
    QString cnpjEmpresa;
    QString host;
    // Kept as text and joined to the host after a colon as it stands; a port that makes no valid
    // URL is caught by the check in BuscaCadastroSefaz.
    QString porta;
    QString grupo;
    QString usuario;
    QString senha;
};

// Fills m for the company the database session is set to, not for the _CodigoEmpresa of the
// window. The inner join needs a row in both tables, so a company without parameters gives false
// and leaves m untouched.
bool leManager(Manager& m) {
    plat::Query q(QStringLiteral("Data_Base"));
    q.sql().setLines({
        QStringLiteral("SELECT E.CGC, P.EDOC_HOST, P.EDOC_PORTA, P.EDOC_GRUPO,"),
        QStringLiteral("       P.EDOC_USUARIO, P.EDOC_SENHA"),
        QStringLiteral("  FROM TALDA_FIS.EMPRESA E"),
        QStringLiteral("  JOIN TALDA_NFE.PARAMETROS P ON P.CODIGO_EMPRESA = E.CODIGO_EMPRESA"),
        QStringLiteral(" WHERE E.CODIGO_EMPRESA = PKG_TALDA.GET_EMPRESA()"),
    });
    q.open();
    if (q.isEmpty())
        return false;
    auto text = [&](const char* field) { return q.fieldByName(QLatin1String(field)).asString(); };
    m.cnpjEmpresa = text("CGC");
    m.host = text("EDOC_HOST");
    m.porta = text("EDOC_PORTA");
    m.grupo = text("EDOC_GRUPO");
    m.usuario = text("EDOC_USUARIO");
    m.senha = text("EDOC_SENHA");
    return true;
}

// A host stored without a scheme is reached over TLS, as one stored with
// "https" is; its certificate is always verified.
QString enderecoBase(const Manager& m) {
    const QString host = m.host.trimmed();
    const QString minusculo = host.toLower();
    if (!minusculo.startsWith(QLatin1String("https://")) &&
        !minusculo.startsWith(QLatin1String("http://")))
        return QStringLiteral("https://") + host + QLatin1Char(':') + m.porta;
    return host + QLatin1Char(':') + m.porta;
}

// Keeps a value from breaking out of its query parameter: a group "A&B" goes as "A%26B", so the
// "&" does not start a new parameter.
QString codifica(const QString& value) {
    return QString::fromLatin1(QUrl::toPercentEncoding(value));
}

// Header values go out on one line each, whatever the settings hold.
QByteArray valorCabecalho(const QString& value) {
    QByteArray bytes = value.toUtf8();
    // A line break inside a value would end the header and start another, so both characters are
    // dropped: "12\r\n34" becomes "1234".
    bytes.replace('\r', "").replace('\n', "");
    return bytes;
}

// What consultaManager hands back when it does not throw. With sucesso false the body is sure to
// hold one of the manager's failure marks, since other non-2xx answers are thrown.
struct RespostaManager {
    QByteArray corpo;
    bool sucesso = false;  // an answer with status 2xx
};

// Works on the raw bytes, before decoding, and is case-sensitive. BuscaCadastroSefaz looks for the
// same two marks in the decoded text, so a new mark has to be added in both places.
bool falhaDoManager(const QByteArray& body) {
    return body.contains("EXCEPTION") || body.contains("EspdManNFeException");
}

// The GET, over TLS only, blocking in a local loop that keeps user input out
// while it waits. Asked once: the manager is not asked again by itself.
RespostaManager consultaManager(const QUrl& url, const Manager& m,
                                std::chrono::milliseconds tempoLimite, const QString& arquivoCa) {
    plat::net::HttpClient cliente;
    cliente.setTimeout(tempoLimite);
    cliente.setRetries(0, std::chrono::milliseconds(0));
    cliente.setExtraCaFile(arquivoCa);
    cliente.setHeader("encode", "true");
    cliente.setHeader("cnpj", valorCabecalho(m.cnpjEmpresa));
    cliente.setHeader("grupo", valorCabecalho(m.grupo));
    // Basic authentication with the first request; redirects are not followed,
    // so the credentials reach no other host.
    cliente.setHeader("Authorization",
                      "Basic " + (m.usuario + QLatin1Char(':') + m.senha).toUtf8().toBase64());
    // Declared outside the try because status and body are read after it.
    plat::net::Response resposta;
    try {
        resposta = cliente.get(url);
    } catch (const plat::net::TransportError& e) {
        // A timeout gets its own message, with the limit in seconds; dividing as double keeps
        // fractions, so 12000 ms reads 12 and 1500 ms reads 1.5.
        if (e.timedOut())
            throw plat::Error(QStringLiteral("O Manager eDoc não respondeu em %1 segundos.")
                                  .arg(double(tempoLimite.count()) / 1000.0));
        throw plat::Error(
            QStringLiteral("Falha na comunicação com o Manager eDoc: %1").arg(e.message()));
    }
    RespostaManager r;
    r.corpo = resposta.body;
    // A redirect counts as a failure too, as it is not followed: a 302 without a failure mark is
    // thrown below as "HTTP 302". A 500 whose body holds "EXCEPTION" is returned instead, so the
    // user gets the manager's own reason.
    r.sucesso = resposta.status >= 200 && resposta.status < 300;
    // The manager tells its own failures in the body, whatever the status.
    if (!r.sucesso && !falhaDoManager(r.corpo)) {
        throw plat::Error(QStringLiteral("Falha na comunicação com o Manager eDoc: HTTP %1")
                              .arg(resposta.status));
    }
    return r;
}

// Decodes as UTF-8 and falls back to Latin-1 for the whole text when the bytes are not valid
// UTF-8. A lone byte E7, "ç" in Latin-1, is such a case.
QString texto(const QByteArray& bytes) {
    QStringDecoder utf8(QStringDecoder::Utf8);
    // The decoder works when its result is converted to QString, so this line has to come before
    // hasError; holding the result as auto would ask for errors before anything was decoded.
    QString out = utf8(bytes);
    return utf8.hasError() ? QString::fromLatin1(bytes) : out;
}

// Gives the newest answer stored within the last day for this document and state, or an empty
// text. The document is compared as passed, so it has to be written the same way here and in
// gravaCache.
QString cachedAnswer(const QString& documento, const QString& uf) {
    plat::Query q(QStringLiteral("Data_Base"));
    q.sql().setLines({
        QStringLiteral("SELECT XML FROM TALDA.CACHE_CADASTRO"),
        QStringLiteral(" WHERE CNPJ = :CNPJ AND UF = :UF"),
        QStringLiteral("   AND DATA >= SYSDATE() - 1"),
        QStringLiteral(" ORDER BY DATA DESC"),
    });
    q.paramByName(QStringLiteral("CNPJ")).setAsString(documento);
    q.paramByName(QStringLiteral("UF")).setAsString(uf);
    q.open();
    return q.isEmpty() ? QString() : q.fieldByName(QStringLiteral("XML")).asString();
}

void gravaCache(const QString& documento, const QString& uf, const QString& xml) {
    plat::Query q(QStringLiteral("Data_Base"));
    q.sql().setText(QStringLiteral("CALL TALDA.GRAVA_CACHE_CADASTRO(:CNPJ, :UF, :XML)"));
    q.paramByName(QStringLiteral("CNPJ")).setAsString(documento);
    q.paramByName(QStringLiteral("UF")).setAsString(uf);
    q.paramByName(QStringLiteral("XML")).setAsString(xml);
    q.execSql();
}

// Each element of the tag, in order.
QStringList elementos(const QString& tag, const QString& text) {
    // The tag is matched whole, brackets included, so an element that carries attributes is not
    // found.
    const QString abre = QLatin1Char('<') + tag + QLatin1Char('>');
    const QString fecha = QStringLiteral("</") + tag + QLatin1Char('>');
    QStringList out;
    qsizetype from = 0;
    for (;;) {
        const qsizetype start = text.indexOf(abre, from);
        if (start < 0)
            break;
        // The closing tag is sought after the opening one and the next turn starts behind it, so
        // "<a>1</a><a>2</a>" gives "1" and "2". An opening tag that is never closed ends the
        // search and keeps what was already found.
        const qsizetype end = text.indexOf(fecha, start + abre.size());
        if (end < 0)
            break;
        out << text.mid(start + abre.size(), end - start - abre.size());
        from = end + fecha.size();
    }
    return out;
}

// The registration's own fields (not its address) from one infCad element.
void preencheRegistro(const QString& infCad, TXMLCadastro& c) {
    // A tag that is missing yields an empty text and still overwrites the field. The loop in
    // ConsultaCNPJ relies on this when it fills the same XMLCadastro from one registration after
    // another.
    c.SituacaoCadastro = GetValueTag(QStringLiteral("cSit"), infCad);
    // The two names are URL-decoded; the other fields are taken as they come.
    c.Nome = DecodificaUrl(GetValueTag(QStringLiteral("xNome"), infCad));
    c.Fantasia = DecodificaUrl(GetValueTag(QStringLiteral("xFant"), infCad));
    c.CNPJ = GetValueTag(QStringLiteral("CNPJ"), infCad);
    c.IE = GetValueTag(QStringLiteral("IE"), infCad);
    c.UF = GetValueTag(QStringLiteral("UF"), infCad);
    c.RegimeApuracao = GetValueTag(QStringLiteral("xRegApur"), infCad);
    c.CNAE = GetValueTag(QStringLiteral("CNAE"), infCad);
}

}  // namespace

// ---------------------------------------------------------------- text routines

QString GetValueTag(const QString& tag, const QString& text) {
    const QString abre = QLatin1Char('<') + tag + QLatin1Char('>');
    const QString fecha = QStringLiteral("</") + tag + QLatin1Char('>');
    const qsizetype start = text.indexOf(abre);
    const qsizetype end = text.indexOf(fecha);
    // The closing tag is searched from the start of the text, so it may stand before the opening
    // one; that case gives an empty text instead of a negative length. For "<IE>123</IE>" start is
    // 0, the opening tag has 4 characters and end is 7, which gives 3 characters from position 4.
    if (start < 0 || end < 0 || end < start + abre.size())
        return {};
    return text.mid(start + abre.size(), end - start - abre.size());
}

bool FindString(const QString& part, const QString& text) {
    return text.contains(part);
}

QString DecodificaUrl(const QString& text) {
    QByteArray bytes = text.toUtf8();
    // The plus signs must become spaces before the escapes are decoded, or an escaped plus would
    // be lost as well: "Rua+A%2BB" gives "Rua A+B".
    bytes.replace('+', ' ');
    return texto(QByteArray::fromPercentEncoding(bytes));
}

// ---------------------------------------------------------------- the window

TF_SEFAZ::TF_SEFAZ(QWidget* owner) : TF_Single_Form(owner) {
    setObjectName(QStringLiteral("F_SEFAZ"));
    setCaption(QStringLiteral("Consulta Cadastro"));
    // One postcode window serves all queries of this form. Its Dados are read again by
    // B_ConfirmarClick, so they must stay as the last query left them until then.
    _F_CEP = plat::Form::create<TF_CEP>(this);

    B_Prosseguir =
        ToolBar1->insertButton(QStringLiteral("B_Prosseguir"), QStringLiteral("&Prosseguir"),
                               QStringLiteral("Consulta o cadastro na UF"), B_Sair);
    B_Confirmar =
        ToolBar1->insertButton(QStringLiteral("B_Confirmar"), QStringLiteral("C&onfirmar"),
                               QStringLiteral("Usa o endereço escolhido"), B_Sair);
    // Stays disabled until a query has brought an address to confirm.
    B_Confirmar->setEnabled(false);
    B_Prosseguir->onClick = [this](QWidget&) { B_ProsseguirClick(); };
    B_Confirmar->onClick = [this](QWidget&) { B_ConfirmarClick(); };

    auto* consulta = new QWidget(body());
    auto* grid = new QGridLayout(consulta);
    LTipoDocumento =
        new plat::Label(QStringLiteral("LTipoDocumento"), QStringLiteral("CNPJ"), consulta);
    edtDocumento = new plat::Edit(QStringLiteral("edtDocumento"), consulta);
    edtDocumento->setReadOnly(true);
    LUF = new plat::Label(QStringLiteral("LUF"), QStringLiteral("UF"), consulta);
    cbUF = new plat::ComboBox(QStringLiteral("cbUF"), consulta);
    cbUF->setDropDownList(true);
    cbUF->setItems(kEstados);
    // No state is chosen at first, which B_ProsseguirClick answers with a warning. FormShow does
    // not reset the choice, so it is still there at the next showing.
    cbUF->setItemIndex(-1);
    L_Dica = new plat::Label(QStringLiteral("L_Dica"), kDicaInicial, consulta);
    L_Dica->setWordWrap(true);
    L_Progresso = new plat::Label(QStringLiteral("L_Progresso"), QString(), consulta);
    L_Progresso->setWordWrap(true);
    grid->addWidget(LTipoDocumento, 0, 0);
    grid->addWidget(edtDocumento, 0, 1);
    grid->addWidget(LUF, 1, 0);
    grid->addWidget(cbUF, 1, 1);
    grid->addWidget(L_Dica, 2, 0, 1, 2);
    grid->addWidget(L_Progresso, 3, 0, 1, 2);
    bodyLayout()->addWidget(consulta);

    pnlResultado = new plat::Panel(QStringLiteral("pnlResultado"), body());
    // The height is fixed so that the window can shrink by exactly this much while the panel is
    // hidden.
    pnlResultado->setFixedHeight(kAlturaResultado);
    auto* resultado = new QVBoxLayout(pnlResultado);
    L_nome = new plat::Label(QStringLiteral("L_nome"), QString(), pnlResultado);
    LEndereco =
        new plat::Label(QStringLiteral("LEndereco"), QStringLiteral("Endereço:"), pnlResultado);
    rbEnderecoSefaz =
        new plat::RadioButton(QStringLiteral("rbEnderecoSefaz"), QString(), pnlResultado);
    rbEnderecoCep = new plat::RadioButton(QStringLiteral("rbEnderecoCep"), QString(), pnlResultado);
    rbEnderecoSefaz->setChecked(true);
    LEnderecoCep = new plat::Label(QStringLiteral("LEnderecoCep"),
                                   QStringLiteral("Endereço referente ao CEP:"), pnlResultado);
    L_cep = new plat::Label(QStringLiteral("L_cep"), QString(), pnlResultado);
    for (QWidget* w : std::initializer_list<QWidget*>{L_nome, LEndereco, rbEnderecoSefaz,
                                                      rbEnderecoCep, LEnderecoCep, L_cep})
        resultado->addWidget(w);
    bodyLayout()->addWidget(pnlResultado);
    bodyLayout()->addStretch();
    // The height with the result panel visible; FormShow and B_ProsseguirClick both start from it.
    v_Height = 380;
    resize(560, v_Height);
}

QString TF_SEFAZ::NomeDocumento() const {
    switch (_TipoDocumento) {
        case tdIE:
            return QStringLiteral("IE");
        case tdCPF:
            return QStringLiteral("CPF");
        case tdCNPJ:
        default:
            return QStringLiteral("CNPJ");
    }
}

void TF_SEFAZ::progresso(const QString& text) {
    L_Progresso->setCaption(text);
    // Paints at once, because the caller goes straight on with its work and the label might
    // otherwise show the previous step until that is done.
    L_Progresso->repaint();
}

// Puts the window back to its state before a query. The labels come from _Documento and
// _TipoDocumento, which therefore have to be set before the window is shown.
void TF_SEFAZ::FormShow() {
    TF_Single_Form::FormShow();
    consultou_ = false;
    LTipoDocumento->setCaption(NomeDocumento());
    edtDocumento->setText(_Documento);
    L_Dica->setCaption(kDicaInicial);
    pnlResultado->hide();
    B_Confirmar->setEnabled(false);
    // 380 less the hidden panel's 170 leaves 210; the width stays as the user set it.
    resize(width(), v_Height - kAlturaResultado);
    cbUF->setFocus();
}

// Blocks until the window closes and returns the last query's code, whichever way the window was
// closed. Codes from a query are 0, 1, 3 (postcode not found), 9 (postcode service failed) or -1;
// the registration itself is left in XMLCadastro.
int TF_SEFAZ::ConsultaNovoCNPJ(const QString& documento, double codigoEmpresa) {
    _Documento = documento;
    _TipoDocumento = tdCNPJ;
    _CodigoEmpresa = codigoEmpresa;
    showModal();
    // A showing without a query answers nothing usable, whatever an earlier
    // showing left.
    return consultou_ ? _Resultado : -1;
}

// Fills cadastro from the cache or the manager. Once inside the try, standard exceptions end as an
// empty SituacaoRetorno and a reason in MotivoRetorno. Errors while reading the settings or the
// cache come before it and reach the caller, which is why ConsultaCNPJ has a catch of its own.
void TF_SEFAZ::BuscaCadastroSefaz(const QString& documento, const QString& uf,
                                  TXMLCadastro& cadastro) {
    Manager m;
    if (!leManager(m)) {
        cadastro.SituacaoCadastro.clear();
        cadastro.SituacaoRetorno.clear();
        cadastro.MotivoRetorno = kSemParametros;
        return;
    }
    const QString base = enderecoBase(m);
    QString cached = cachedAnswer(documento, uf);
    // A stored text without a status cannot be interpreted, so it is treated as no cache at all
    // and the manager is asked.
    if (!FindString(QStringLiteral("<cStat>"), cached))
        cached.clear();
    try {
        if (!cached.isEmpty()) {
            cadastro.XML = cached;
        } else {
            const QUrl url(base + QStringLiteral("/ManagerAPIWeb/nfe/conscad?grupo=") +
                           codifica(m.grupo) + QStringLiteral("&cnpj=") + codifica(m.cnpjEmpresa) +
                           QStringLiteral("&CNPJConsCad=") + codifica(documento) +
                           QStringLiteral("&UF=") + codifica(uf));
            // Checked first, so that a malformed host or port is reported as such and not as a
            // missing https.
            if (!url.isValid() || url.host().isEmpty())
                throw plat::Error(
                    QStringLiteral("Endereço do Manager eDoc inválido: %1").arg(base));
            // The password goes in the request: never in the clear.
            if (url.scheme().compare(QLatin1String("https"), Qt::CaseInsensitive) != 0)
                throw plat::Error(kSemCriptografia.arg(base));
            const RespostaManager resposta = consultaManager(url, m, TempoLimite, ArquivoCa);
            cadastro.XML = texto(resposta.corpo);
            // Stores what can be reused: a 2xx answer that has a status and fits the limit. The
            // status may be any, so a "not found" answer is repeated from the cache for a day too.
            if (resposta.sucesso && cadastro.XML.size() <= kLimiteCache &&
                FindString(QStringLiteral("<cStat>"), cadastro.XML)) {
                gravaCache(documento, uf, cadastro.XML);
            }
        }
        // Applies to cached and fresh texts alike. A failure text has no fields to read, so its
        // wording becomes the reason.
        if (FindString(QStringLiteral("EXCEPTION"), cadastro.XML) ||
            FindString(QStringLiteral("EspdManNFeException"), cadastro.XML)) {
            cadastro.SituacaoCadastro.clear();
            cadastro.SituacaoRetorno.clear();
            QString motivo = cadastro.XML;
            // The longer mark has to go first: removal ignores case, so taking out "EXCEPTION"
            // first would leave "EspdManNFe" behind. "EXCEPTION|EspdManNFeException;Timeout" is
            // reduced to "Timeout".
            for (const char* s : {"EspdManNFeException", "EXCEPTION", "|", ";"})
                motivo.remove(QLatin1String(s), Qt::CaseInsensitive);
            cadastro.MotivoRetorno = motivo;
            return;
        }
        cadastro.SituacaoRetorno = GetValueTag(QStringLiteral("cStat"), cadastro.XML);
        cadastro.MotivoRetorno = GetValueTag(QStringLiteral("xMotivo"), cadastro.XML);
        // This is the first registration alone. When the status tells of several, ConsultaCNPJ
        // goes through the XML again for all of them.
        const QString infCad = GetValueTag(QStringLiteral("infCad"), cadastro.XML);
        // Must run before preencheEndereco, which needs the UF set here to find a city by its
        // code.
        preencheRegistro(infCad, cadastro);
        preencheEndereco(infCad, cadastro, true);
    } catch (const std::exception& e) {
        cadastro.SituacaoCadastro.clear();
        cadastro.SituacaoRetorno.clear();
        // plat::Error carries its text as a QString; for other exceptions what() is read as UTF-8.
        const auto* error = dynamic_cast<const plat::Error*>(&e);
        cadastro.MotivoRetorno = error ? error->message() : QString::fromUtf8(e.what());
    }
}

// Fills the address fields of c and expects c.UF to be set already. With cepSoNumeros the postcode
// is reduced by SomenteNumeros, otherwise it is kept as received.
void TF_SEFAZ::preencheEndereco(const QString& infCad, TXMLCadastro& c, bool cepSoNumeros) {
    c.Endereco = DecodificaUrl(GetValueTag(QStringLiteral("xLgr"), infCad));
    const QString complemento = DecodificaUrl(GetValueTag(QStringLiteral("xCpl"), infCad));
    // The complement joins the street: "Rua A" and "Sala 2" give "Rua A, Sala 2". Without one no
    // comma is left hanging.
    if (!complemento.isEmpty())
        c.Endereco += QStringLiteral(", ") + complemento;
    c.Numero = GetValueTag(QStringLiteral("nro"), infCad);
    c.Bairro = DecodificaUrl(GetValueTag(QStringLiteral("xBairro"), infCad));
    c.Cidade.clear();
    if (FindString(QStringLiteral("<xMun>"), infCad))
        c.Cidade = DecodificaUrl(GetValueTag(QStringLiteral("xMun"), infCad));
    // A city sent as "-" counts as missing. The municipality code then gives the name from the
    // local table, and without a code the city stays as it is.
    if ((c.Cidade.isEmpty() || c.Cidade == QLatin1String("-")) &&
        FindString(QStringLiteral("<cMun>"), infCad)) {
        c.Cidade = cidadeLocal(GetValueTag(QStringLiteral("cMun"), infCad), c.UF);
    }
    const QString cep = GetValueTag(QStringLiteral("CEP"), infCad);
    c.CEP = cepSoNumeros ? frame::SomenteNumeros(cep) : cep;
}

QString TF_SEFAZ::cidadeLocal(const QString& codigoMunicipio, const QString& uf) {
    bool ok = false;
    const qint64 codigo = codigoMunicipio.trimmed().toLongLong(&ok);
    // A code that is empty or not a number gives an empty city without asking the database.
    if (!ok)
        return {};
    plat::Query q(QStringLiteral("Data_Base"));
    q.sql().setLines({QStringLiteral("SELECT DESCRICAO FROM TALDA_FIN.CIDADE"),
                      QStringLiteral(" WHERE CODIGO_MUNICIPIO_IBGE = :CODIGO AND UF = :UF")});
    q.paramByName(QStringLiteral("CODIGO")).setAsInteger(codigo);
    q.paramByName(QStringLiteral("UF")).setAsString(uf);
    q.open();
    return q.isEmpty() ? QString() : q.fieldByName(QStringLiteral("DESCRICAO")).asString();
}

// The state registration number held for the client with this document, or empty when there is
// none. Both documents go through SO_NUMERO, so the two may be punctuated differently.
QString TF_SEFAZ::inscricaoDoCliente(const QString& documento) {
    plat::Query q(QStringLiteral("Data_Base"));
    q.sql().setLines({
        QStringLiteral("SELECT TALDA.SO_NUMERO(INSCRICAO_ESTADUAL) IE FROM TALDA_FIN.CLIENTE"),
        QStringLiteral(" WHERE TALDA.SO_NUMERO(CGC) = TALDA.SO_NUMERO(:CNPJ)"),
    });
    q.paramByName(QStringLiteral("CNPJ")).setAsString(documento);
    q.open();
    return q.isEmpty() ? QString() : q.fieldByName(QStringLiteral("IE")).asString();
}

void TF_SEFAZ::mostraEndereco(const TXMLCadastro& c) {
    L_nome->setCaption(c.Nome);
    // Reads like "Rua A 10 Centro Campinas-SP". It is display text; B_ConfirmarClick works from
    // the separate fields.
    rbEnderecoSefaz->setText(c.Endereco + QLatin1Char(' ') + c.Numero + QLatin1Char(' ') +
                             c.Bairro + QLatin1Char(' ') + c.Cidade + QLatin1Char('-') + c.UF);
    L_cep->setCaption(c.CEP);
}

// Usable without showing the window. It leaves the outcome in XMLCadastro and returns -1 for any
// status other than "111" or "112", as well as for a "112" without a complete infCad element.
int TF_SEFAZ::ConsultaCNPJ(const QString& documento, const QString& uf, double codigoEmpresa) {
    progresso(QStringLiteral("Incializando variáveis de ambiente"));
    // Starts from an empty record, so a failed query does not leave the previous registration's
    // data behind.
    XMLCadastro = TXMLCadastro();
    int resultado = -1;
    _TipoDocumento = tdCNPJ;
    _Documento = documento;
    _CodigoEmpresa = codigoEmpresa;
    progresso(QStringLiteral("Manager eDoc Consultando Sefaz"));
    // Read into a separate record: XMLCadastro takes the XML, status and reason for now, and the
    // registration's fields once the status says there is one.
    TXMLCadastro lido;
    try {
        BuscaCadastroSefaz(documento, uf, lido);
        XMLCadastro.XML = lido.XML;
        XMLCadastro.SituacaoRetorno = lido.SituacaoRetorno;
        XMLCadastro.MotivoRetorno = lido.MotivoRetorno;
        progresso(QStringLiteral("Analisando retorno"));
        progresso(QStringLiteral("Retorno: ") + lido.SituacaoRetorno + QStringLiteral(" - ") +
                  lido.MotivoRetorno);
    } catch (const std::exception&) {
        // An empty status matches neither branch below, so the result stays -1.
        XMLCadastro.SituacaoRetorno.clear();
        progresso(QStringLiteral("Conexão com eDoc falhou"));
    }

    if (XMLCadastro.SituacaoRetorno == QLatin1String("111")) {
        XMLCadastro = lido;
        // An empty postcode is left empty, as B_ProsseguirClick takes that to mean there is
        // nothing to validate.
        if (!XMLCadastro.CEP.isEmpty())
            XMLCadastro.CEP = CepComTraco(XMLCadastro.CEP);
        mostraEndereco(XMLCadastro);
        resultado = XMLCadastro.SituacaoCadastro == QLatin1String("1") ? 0 : 1;
    } else if (XMLCadastro.SituacaoRetorno == QLatin1String("112")) {
        // Several registrations in the state: the first enabled one, or the one
        // the client is registered under, else the last.
        const QString ieCliente = inscricaoDoCliente(documento);
        for (const QString& infCad : elementos(QStringLiteral("infCad"), XMLCadastro.XML)) {
            preencheRegistro(infCad, XMLCadastro);
            // A new record on each turn, so a registration without an address does not inherit the
            // one before it. The UF is copied in because the city look-up depends on it.
            TXMLCadastro endereco;
            endereco.UF = XMLCadastro.UF;
            if (FindString(QStringLiteral("<ender>"), infCad)) {
                preencheEndereco(infCad, endereco, false);
                if (!endereco.CEP.isEmpty())
                    endereco.CEP = CepComTraco(endereco.CEP);
            }
            XMLCadastro.Endereco = endereco.Endereco;
            XMLCadastro.Numero = endereco.Numero;
            XMLCadastro.Bairro = endereco.Bairro;
            XMLCadastro.Cidade = endereco.Cidade;
            XMLCadastro.CEP = endereco.CEP;
            mostraEndereco(XMLCadastro);
            resultado = XMLCadastro.SituacaoCadastro == QLatin1String("1") ? 0 : 1;
            const bool doCliente =
                !ieCliente.isEmpty() && frame::SomenteNumeros(XMLCadastro.IE) == ieCliente;
            // Ends at an enabled registration with 0, or at the client's own even when that gives
            // 1. With cSit "0", "0", "1" and no match the third is kept; if the client's number is
            // the second's, the loop stops there with 1.
            if (resultado == 0 || doCliente)
                break;
        }
    }
    return resultado;
}

void TF_SEFAZ::B_ProsseguirClick() {
    // Returns before consultou_ is set, so a click without a state does not count as a query.
    if (cbUF->itemIndex() < 0) {
        plat::messageDlg(QStringLiteral("Selecione a UF do cadastro que deseja consultar."),
                         plat::MsgType::Warning, plat::Btn::Ok);
        cbUF->setFocus();
        return;
    }
    consultou_ = true;
    // Each query starts from the authority's address; the postcode service's
    // is offered only when the service answers for this query's postcode.
    pnlResultado->hide();
    B_Confirmar->setEnabled(false);
    rbEnderecoSefaz->setChecked(true);
    rbEnderecoCep->setText(QString());
    rbEnderecoCep->setEnabled(false);
    _F_CEP->Inicializa();

    _Resultado = ConsultaCNPJ(_Documento, cbUF->text(), _CodigoEmpresa);
    // Validates the postcode only when a registration was found; after -1 there is no address to
    // compare.
    if ((_Resultado == 0 || _Resultado == 1) && !XMLCadastro.CEP.isEmpty()) {
        progresso(QStringLiteral("Validando CEP..."));
        switch (_F_CEP->Consulta(XMLCadastro.CEP)) {
            case -1:
                progresso(QStringLiteral("CEP não encontrado!"));
                rbEnderecoCep->setText(QStringLiteral("CEP não encontrado!"));
                rbEnderecoCep->setEnabled(false);
                // Still shows the result below, but with the postcode choice disabled, so the
                // authority's address is the one that can be confirmed.
                _Resultado = 3;
                break;
            case 0: {
                const TDadosCEP& d = _F_CEP->Dados;
                progresso(QStringLiteral("Escolha o endereço e clique em \"Confirmar\"."));
                rbEnderecoCep->setText(d.Endereco + QLatin1Char(' ') + d.Bairro + QLatin1Char(' ') +
                                       d.Municipio + QLatin1Char('-') + d.UF);
                rbEnderecoCep->setEnabled(true);
                _Resultado = 0;
                break;
            }
            default:
                progresso(kFalhaCep);
                // Not among the codes that show the panel, so the user is asked whether to query
                // again.
                _Resultado = 9;
                break;
        }
    }
    if (_Resultado == 0 || _Resultado == 1 || _Resultado == 3) {
        // Gives the window its full height back before the panel appears in it.
        resize(width(), v_Height);
        pnlResultado->show();
        B_Confirmar->setEnabled(true);
        return;
    }
    // Yes keeps the window open on the state list; otherwise the window closes as cancelled, and
    // ConsultaNovoCNPJ still returns the code of this query.
    if (plat::messageDlg(QStringLiteral("Deseja efetuar nova consulta?"),
                         plat::MsgType::Confirmation, plat::Btn::YesNo) == plat::mrYes) {
        cbUF->setFocus();
        return;
    }
    setModalResult(plat::mrCancel);
}

// Settles the address the caller will read from XMLCadastro. The authority's is already there, so
// work is needed only for the postcode service's.
void TF_SEFAZ::B_ConfirmarClick() {
    // The button must be enabled as well as checked, since Dados belong to this query only when
    // the service answered for it.
    if (rbEnderecoCep->isEnabled() && rbEnderecoCep->checked()) {
        const TDadosCEP& d = _F_CEP->Dados;
        XMLCadastro.Endereco = d.Endereco;
        XMLCadastro.Bairro = d.Bairro;
        XMLCadastro.Cidade = d.Municipio;
        XMLCadastro.UF = d.UF;
        // The number belonged to the authority's street, so it is dropped along with it. The CEP
        // stays, being the one that was looked up.
        XMLCadastro.Numero.clear();
    }
    setModalResult(plat::mrOk);
}

}  // namespace registry
