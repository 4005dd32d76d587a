/*
 * Edits the delivery addresses of the client open on the client screen and fills them in from the
 * postcode. LigaConsulta gives that screen's query its SQL and insert values; the window binds its
 * fields to the same screen's data source and holds no rows of its own, so the client screen must
 * be open before the window is built and while it is used. Leaving the postcode field, or
 * searching for a code, goes to the postcode service or to the local tables, depending on
 * configuration and on whether the entity is foreign. That route also decides which address fields
 * can be typed in. Nothing here posts, applies or commits the rows.
 */
#include "registry/U_Entidade2_Cliente_Local_Entrega.h"

#include <QGridLayout>

#include "core/Error.h"
#include "frame/Pesquisa.h"
#include "frame/U_TALDA.h"
#include "registry/LinhaRotulada.h"
#include "registry/U_CEP.h"
#include "registry/U_Entidade2.h"
#include "registry/U_Entidade2_Cliente.h"
#include "registry/U_Entidade2_Detalhe.h"
#include "ui/Dialogs.h"

namespace registry {

// Null while no such window exists; the constructor sets it and the destructor clears it.
TF_Entidade2_Cliente_Local_Entrega* F_Entidade2_Cliente_Local_Entrega = nullptr;

namespace {

// Background of an address field open for typing; the grey below marks a locked one.
const QColor kLocalJanela(Qt::white);
const QColor kLocalMenu(0xF0, 0xF0, 0xF0);

// LigaConsulta builds the select, insert and update from this one list, so a column added here
// enters all three. The key SEQUENCIAL_LOCAL_ENTREGA is left out on purpose: the statements name
// it themselves, and the update must not set it.
const char* const kColunasLocalEntrega[] = {"CODIGO_CLIENTE",
                                            "CODIGO_LOCAL",
                                            "CODIGO_CIDADE",
                                            "UF",
                                            "ENDERECO",
                                            "NUMERO",
                                            "BAIRRO",
                                            "CIDADE",
                                            "CEP",
                                            "TELEFONE",
                                            "CNPJ_COBRANCA",
                                            "INSCRICAO_ESTADUAL",
                                            "NUMERO_MATRICULA",
                                            "ITINERARIO",
                                            "RAZAO_SOCIAL",
                                            "LATITUDE",
                                            "LONGITUDE",
                                            "PONTO_REFERENCIA"};

// Turns a missing client screen into a message for the user instead of a null dereference. Callers
// ask again each time rather than keep the reference.
TF_Entidade2_Cliente& telaLocal() {
    if (!F_Entidade2_Cliente)
        throw plat::Error(QStringLiteral("A tela do cliente não está aberta."));
    return *F_Entidade2_Cliente;
}

TF_Entidade2_Detalhe& detalheLocal() {
    if (!F_Entidade2_Detalhe)
        throw plat::Error(QStringLiteral("Nenhuma entidade aberta."));
    return *F_Entidade2_Detalhe;
}

// A column the dataset lacks reads as empty text, so callers comparing with a code such as "E"
// simply get no match.
QString textoLocal(const plat::DataSet& q, const char* nome) {
    const plat::Field* f = q.findField(QString::fromLatin1(nome));
    return f ? f->asString() : QString();
}

// Makes no check for a missing column, unlike textoLocal, and does not put the row in edit: the
// caller must have done that first.
void poeLocal(plat::DataSet& q, const char* nome, const plat::Value& v) {
    q.fieldByName(QString::fromLatin1(nome)).setValue(v);
}

}  // namespace

// The insert handler keeps a reference to the screen, which is sound because the query holding the
// handler is a member of that same screen.
void TF_Entidade2_Cliente_Local_Entrega::LigaConsulta(TF_Entidade2_Cliente& tela) {
    QStringList colunas, valores, sets;
    // Each column yields three pieces: UF gives "UF" for the column lists, ":UF" for the insert
    // values and "UF = :UF" for the update.
    for (const char* c : kColunasLocalEntrega) {
        const QString col = QString::fromLatin1(c);
        colunas << col;
        valores << QLatin1Char(':') + col;
        sets << col + QStringLiteral(" = :") + col;
    }
    plat::Query& q = tela.qryLocalEntrega;
    // The first "L." stands in the literal because join puts its separator only between names, not
    // before the first.
    q.sql().setText(QStringLiteral("SELECT /*PRG#4366*/ L.SEQUENCIAL_LOCAL_ENTREGA, L.") +
                    colunas.join(QStringLiteral(", L.")) +
                    QStringLiteral("\n  FROM TALDA_FIN.LOCAL_ENTREGA L\n"
                                   " WHERE L.CODIGO_CLIENTE = :CODIGO_CLIENTE\n"
                                   " ORDER BY L.SEQUENCIAL_LOCAL_ENTREGA"));
    q.setCachedUpdates(true);
    q.setUpdateObject(&tela.Upd_LocalEntrega);
    // The key drawn at insert is written too, so that a later change or
    // delete of the row finds exactly it.
    tela.Upd_LocalEntrega.insertSql().setText(
        QStringLiteral("INSERT /*PRG#4366*/ INTO TALDA_FIN.LOCAL_ENTREGA\n"
                       "  (SEQUENCIAL_LOCAL_ENTREGA, ") +
        colunas.join(QStringLiteral(", ")) +
        QStringLiteral(")\nVALUES (:SEQUENCIAL_LOCAL_ENTREGA, ") +
        valores.join(QStringLiteral(", ")) + QLatin1Char(')'));
    // The row is found by the OLD_ key parameter, and the key is not among the columns set, so an
    // update cannot move a row to another key.
    tela.Upd_LocalEntrega.modifySql().setText(
        QStringLiteral("UPDATE /*PRG#4366*/ TALDA_FIN.LOCAL_ENTREGA SET\n  ") +
        sets.join(QStringLiteral(",\n  ")) +
        QStringLiteral("\nWHERE SEQUENCIAL_LOCAL_ENTREGA = :OLD_SEQUENCIAL_LOCAL_ENTREGA"));
    tela.Upd_LocalEntrega.deleteSql().setText(
        QStringLiteral("DELETE /*PRG#4366*/ FROM TALDA_FIN.LOCAL_ENTREGA\n"
                       " WHERE SEQUENCIAL_LOCAL_ENTREGA = :OLD_SEQUENCIAL_LOCAL_ENTREGA"));
    // A new row gets its owner and key as soon as it is inserted, before the user types. One drawn
    // number serves twice: 812 becomes the key 812 and the text "812" in CODIGO_LOCAL.
    q.afterInsert = [&tela](plat::DataSet& ds) {
        poeLocal(ds, "CODIGO_CLIENTE",
                 tela.qryCliente.fieldByName(QStringLiteral("CODIGO_CLIENTE")).value());
        const qint64 chave = frame::NextSequenceValue(QStringLiteral("TALDA_FIN.SQ_LOCAL_ENTREGA"));
        poeLocal(ds, "SEQUENCIAL_LOCAL_ENTREGA", plat::Value(double(chave)));
        poeLocal(ds, "CODIGO_LOCAL", QString::number(chave));
    };
}

TF_Entidade2_Cliente_Local_Entrega::TF_Entidade2_Cliente_Local_Entrega(QWidget* owner)
    : forms::TF_DetailGrid2(owner) {
    setObjectName(QStringLiteral("F_Entidade2_Cliente_Local_Entrega"));
    setCaption(QStringLiteral("Local de entrega"));
    F_Entidade2_Cliente_Local_Entrega = this;
    // Throws when the client screen is closed, so the window cannot be built without it.
    plat::DataSource* ds = &telaLocal().dsLocalEntrega;

    auto* area = new QWidget(body());
    auto* g = new QGridLayout(area);
    int linha = 0;
    // Builds an edit bound to the delivery row. Text is forced to upper case unless the last
    // argument is false, as it is for the street number.
    const auto edit = [&](const char* nome, const char* campo, bool maiusculas = true) {
        auto* e = new plat::DBEdit(QString::fromLatin1(nome), area);
        e->setDataField(ds, QString::fromLatin1(campo));
        if (maiusculas)
            e->setCharCase(plat::CharCase::Upper);
        return e;
    };
    dbeCEP = new TDBMaskEdit(QStringLiteral("dbeCEP"), area);
    dbeCEP->setEditMask(QStringLiteral("00000\\-000;1;_"));
    dbeCEP->setDataField(ds, QStringLiteral("CEP"));
    sbPesquisaCEP =
        new plat::SpeedButton(QStringLiteral("sbPesquisaCEP"), QStringLiteral("..."), area);
    LinhaGrade(g, linha, QStringLiteral("CEP"), {dbeCEP, sbPesquisaCEP});
    dbeEndereco = edit("dbeEndereco", "ENDERECO");
    DBENUMERO = edit("DBENUMERO", "NUMERO", false);
    DBENUMERO->setMaxLength(20);
    LinhaGrade(g, linha, QStringLiteral("Endereço/Número"), {dbeEndereco, DBENUMERO});
    dbeBairro = edit("dbeBairro", "BAIRRO");
    LinhaGrade(g, linha, QStringLiteral("Bairro"), {dbeBairro});
    dbeCidade = edit("dbeCidade", "CIDADE");
    LinhaGrade(g, linha, QStringLiteral("Cidade"), {dbeCidade});
    dbeUF = edit("dbeUF", "UF");
    dbeUF->setMaxLength(2);
    LinhaGrade(g, linha, QStringLiteral("UF"), {dbeUF});
    DBEPONTOREFERENCIA = edit("DBEPONTOREFERENCIA", "PONTO_REFERENCIA");
    LinhaGrade(g, linha, QStringLiteral("Ponto de Referência"), {DBEPONTOREFERENCIA});
    dbeItinerario = edit("dbeItinerario", "ITINERARIO");
    LinhaGrade(g, linha, QStringLiteral("Itinerário / Observações"), {dbeItinerario});
    dbeTelefone = edit("dbeTelefone", "TELEFONE");
    LinhaGrade(g, linha, QStringLiteral("Telefone"), {dbeTelefone});
    dbeCnpj = new TDBMaskEdit(QStringLiteral("dbeCnpj"), area);
    dbeCnpj->setDataField(ds, QStringLiteral("CNPJ_COBRANCA"));
    // This label and Label5 are kept because legendaDocumento rewrites their text according to the
    // legal form and country.
    Label1 = LinhaGrade(g, linha, QStringLiteral("CNPJ"), {dbeCnpj});
    Label1->setObjectName(QStringLiteral("Label1"));
    dbeRazaoSocial = edit("dbeRazaoSocial", "RAZAO_SOCIAL");
    LinhaGrade(g, linha, QStringLiteral("Razão Social"), {dbeRazaoSocial});
    dbeInscricaoEstadual = edit("dbeInscricaoEstadual", "INSCRICAO_ESTADUAL");
    Label5 = LinhaGrade(g, linha, QStringLiteral("Inscrição Estadual"), {dbeInscricaoEstadual});
    Label5->setObjectName(QStringLiteral("Label5"));
    dbeNumeroMatricula = edit("dbeNumeroMatricula", "NUMERO_MATRICULA");
    LinhaGrade(g, linha, QStringLiteral("Número Matrícula"), {dbeNumeroMatricula});
    edtLatitude = edit("edtLatitude", "LATITUDE");
    edtLongitude = edit("edtLongitude", "LONGITUDE");
    LinhaGrade(g, linha, QStringLiteral("Latitude"), {edtLatitude});
    LinhaGrade(g, linha, QStringLiteral("Longitude"), {edtLongitude});
    bodyLayout()->addWidget(area);
    bodyLayout()->addStretch();

    // Design-time states: street and district locked until the postcode
    // says otherwise; city and state always come from the postcode.
    dbeEndereco->setEnabled(false);
    dbeEndereco->setColor(kLocalMenu);
    dbeBairro->setEnabled(false);
    dbeBairro->setColor(kLocalMenu);
    // City and state carry two locks, disabled and read-only. Both must be lifted before anyone
    // can type there, which dbeCEPExit does for a foreign entity when the service is on.
    for (plat::DBEdit* e : {dbeCidade, dbeUF}) {
        e->setEnabled(false);
        e->setReadOnly(true);
    }

    sbPesquisaCEP->onClick = [this](QWidget&) { sbPesquisaCEPClick(); };
    dbeCEP->onKeyDown = [this](QWidget&, int& key, Qt::KeyboardModifiers) {
        if (key == Qt::Key_F3 && sbPesquisaCEP->isEnabled())
            sbPesquisaCEP->click();
    };
    // dbeCEPExit has already shown its message when it returns false, so the abort is silent; it
    // only stops the exit.
    dbeCEP->onExit = [this](QWidget&) {
        if (!dbeCEPExit())
            throw plat::SilentAbort();
    };
    FirstTabField = dbeCEP;
    resize(560, 460);
}

TF_Entidade2_Cliente_Local_Entrega::~TF_Entidade2_Cliente_Local_Entrega() {
    // Destroys the controls while this object's own members still exist, since their handlers
    // capture this. Left to the base destructor, they would outlive the derived part.
    delete body();
    // Cleared only if it still points here, so destroying an older window does not wipe the
    // pointer to a newer one.
    if (F_Entidade2_Cliente_Local_Entrega == this)
        F_Entidade2_Cliente_Local_Entrega = nullptr;
}

plat::DataSet& TF_Entidade2_Cliente_Local_Entrega::local() const {
    return telaLocal().qryLocalEntrega;
}

// The configuration already loaded with the entity wins when it is open and has the column;
// otherwise the setting is looked up by itself. Only the value 1 turns the service on, and a null
// setting means off.
bool TF_Entidade2_Cliente_Local_Entrega::servicoCep() const {
    const plat::DataSet& c = detalheLocal().Q_ConfigTalda;
    const plat::Field* f = c.findField(QStringLiteral("UTILIZA_WEBSERVICE_CEP"));
    if (c.active() && f)
        return f->asInteger() == 1;
    const plat::Value v = frame::ConfigValue(QStringLiteral("UTILIZA_WEBSERVICE_CEP"));
    return !v.isNull() && int(v.toDouble()) == 1;
}

bool TF_Entidade2_Cliente_Local_Entrega::estrangeiro() const {
    return textoLocal(detalheLocal().qryEntidade, "TIPO_ENTIDADE") == QLatin1String("E");
}

// Needed before fields are written from code, as the searches do; a row already being edited is
// left as it is.
void TF_Entidade2_Cliente_Local_Entrega::editaLocal() {
    if (!local().editing())
        local().edit();
}

void TF_Entidade2_Cliente_Local_Entrega::FormShow() {
    TF_DetailGrid2::FormShow();
    // Street and district start locked only when the service is on and the client is not of type
    // "E"; in that case the postcode has to supply them first.
    if (textoLocal(telaLocal().qryCliente, "TIPO_PESSOA") != QLatin1String("E"))
        HabilitaCamposEndereco(!servicoCep());
    else
        HabilitaCamposEndereco(true);
    legendaDocumento();
}

// The billing document's label and mask: Brazilian documents in Brazil, the
// configured foreign names and masks elsewhere; none for a foreign party.
void TF_Entidade2_Cliente_Local_Entrega::legendaDocumento() {
    TF_Entidade2_Detalhe& d = detalheLocal();
    const int forma = d.dbrgFormaJuridica->itemIndex();
    // Missing or non-numeric text converts to 0, which is not 55 and therefore takes the
    // configured foreign names.
    const int pais = int(textoLocal(d.Q_ConfigTalda, "CODIGO_PAIS_EMPRESA").toDouble());
    const auto regra = [&](const char* colNome, const char* colMascara, const QString& padrao,
                           const QString& mascara) {
        // With country 55 and legal form 0 the label reads "CNPJ" and gets the CNPJ mask. With
        // another country the configured name and mask apply together; if no name is configured,
        // the default label is shown and the mask is left alone.
        if (pais == 55) {
            Label1->setText(padrao);
            dbeCnpj->setEditMask(mascara);
            return;
        }
        const QString nome = textoLocal(d.Q_ConfigTalda, colNome);
        Label1->setText(nome.isEmpty() ? padrao : nome);
        if (!nome.isEmpty())
            dbeCnpj->setEditMask(textoLocal(d.Q_ConfigTalda, colMascara));
    };
    TF_Entidade2_Cliente& t = telaLocal();
    // Any index other than 0, 1 or 2, such as -1 for no choice, leaves the labels and mask as they
    // were.
    if (forma == 0) {
        regra("NOMENCLATURA_REGISTRO_EXTERIOR", "EXTERIOR_MASCARA_PESSOA_JURID",
              QStringLiteral("CNPJ"), t.MASK_CNPJ);
    } else if (forma == 1) {
        regra("EXTERIOR_NOMENCLATURA_FISICA", "EXTERIOR_MASCARA_PESSOA_FISICA",
              QStringLiteral("CPF"), t.MASK_CPF);
    } else if (forma == 2) {
        // A foreign party's document is typed as it comes.
        const QString nome = textoLocal(d.Q_ConfigTalda, "NOMENCLATURA_REGISTRO_EXTERIOR");
        Label1->setText(nome.isEmpty() ? QStringLiteral("Documento") : nome);
        Label5->setText(QStringLiteral("Insc. Estadual"));
        dbeCnpj->setEditMask(QString());
    }
}

// The argument governs street and district alone. City and state are disabled either way, so a
// caller wanting them open must enable them after this call.
void TF_Entidade2_Cliente_Local_Entrega::HabilitaCamposEndereco(bool Habilitar) {
    for (plat::DBEdit* e : {dbeEndereco, dbeBairro}) {
        e->setEnabled(Habilitar);
        e->setColor(Habilitar ? kLocalJanela : kLocalMenu);
    }
    dbeCidade->setEnabled(false);
    dbeUF->setEnabled(false);
}

// The service's answer into the row; the street and district stay open
// when the service knows none.
void TF_Entidade2_Cliente_Local_Entrega::aplicaServico() {
    // Dados holds the answer of the search or query just made, so this may run only after one that
    // returned 0, and with the row in edit.
    const TDadosCEP& dados = detalheLocal().F_CEP->Dados;
    plat::DataSet& q = local();
    poeLocal(q, "ENDERECO", dados.Endereco);
    poeLocal(q, "BAIRRO", dados.Bairro);
    poeLocal(q, "CIDADE", dados.Municipio);
    poeLocal(q, "UF", dados.UF);
    // Each field is judged by itself: an answer with a district but no street opens the street in
    // white and locks the district in grey.
    dbeEndereco->setEnabled(dados.Endereco.isEmpty());
    dbeEndereco->setColor(dados.Endereco.isEmpty() ? kLocalJanela : kLocalMenu);
    dbeBairro->setEnabled(dados.Bairro.isEmpty());
    dbeBairro->setColor(dados.Bairro.isEmpty() ? kLocalJanela : kLocalMenu);
    if (DBENUMERO->isEnabled() && DBENUMERO->isVisible())
        DBENUMERO->setFocus();
}

void TF_Entidade2_Cliente_Local_Entrega::sbPesquisaCEPClick() {
    if (!sbPesquisaCEP->isEnabled())
        return;
    if (servicoCep() && !estrangeiro()) {
        TF_CEP& servico = *detalheLocal().F_CEP;
        // The result is 0 for a chosen postcode, -1 for not found and -2 to leave without touching
        // the row; other values are reported as a communication failure.
        const int r = servico.Pesquisa();
        if (r == -2)
            return;
        editaLocal();
        if (r != 0) {
            if (r == -1)
                plat::messageDlg(QStringLiteral("CEP não encontrado!"), plat::MsgType::Warning,
                                 plat::Btn::Ok);
            else
                plat::messageDlg(QStringLiteral("Falha na Comunicação!"), plat::MsgType::Error,
                                 plat::Btn::Ok);
            if (dbeCEP->isEnabled() && dbeCEP->isVisible())
                dbeCEP->setFocus();
            return;
        }
        // The code was picked inside the service's own search, so it has to be copied to the row
        // here; in dbeCEPExit the row already holds what was typed.
        poeLocal(local(), "CEP", servico.Dados.CEP);
        aplicaServico();
        return;
    }
    dbeCEP->setFocus();
    // Reached when the service is off or the entity is foreign. The saida callback reruns the exit
    // logic so that a picked code is treated like a typed one; its result can be ignored, because
    // the branch of dbeCEPExit that returns false needs the service on and a domestic entity.
    frame::Pesquisa(local(),
                    {.sql = QStringLiteral(
                         "SELECT /*PRG#4358*/ CEP.CEP \"CEP\", CEP.LOGRADOURO \"Logradouro\",  "
                         "C.DESCRICAO \"Cidade\", C.UF \"Estado\"  FROM TALDA_FIN.CEP, "
                         "TALDA_FIN.CIDADE C  WHERE CEP.CODIGO_CIDADE = C.ID_CIDADE"),
                     .campoPadrao = 3,
                     .dialogo = frame::PesquisaDialogo::Global2,
                     .campo = QStringLiteral("CEP"),
                     .saida = [this] { dbeCEPExit(); }},
                    [this] { editaLocal(); });
}

// Returns false to keep the focus on the postcode, which happens only when the service fails or
// does not know the code. A row not being edited is left alone, so merely tabbing through makes no
// query.
bool TF_Entidade2_Cliente_Local_Entrega::dbeCEPExit() {
    plat::DataSet& q = local();
    if (!q.editing())
        return true;
    const QString cep = textoLocal(q, "CEP").trimmed();
    if (servicoCep() && !estrangeiro()) {
        const int r = detalheLocal().F_CEP->Consulta(cep);
        if (r == -1) {
            plat::messageDlg(QStringLiteral("CEP não encontrado!"), plat::MsgType::Warning,
                             plat::Btn::Ok);
            return false;
        }
        if (r != 0) {
            plat::messageDlg(QStringLiteral("Falha na Comunicação!"), plat::MsgType::Error,
                             plat::Btn::Ok);
            return false;
        }
        aplicaServico();
        return true;
    }
    // The domestic case has returned above, so this is a foreign entity with the service on:
    // nothing is looked up and the whole address is typed by hand.
    if (servicoCep()) {
        // Must come before the loop, because this call disables city and state again.
        HabilitaCamposEndereco(true);
        for (plat::DBEdit* e : {dbeCidade, dbeUF}) {
            e->setEnabled(true);
            e->setReadOnly(false);
        }
        return true;
    }
    exitLocal();
    return true;
}

// The local postcode tables: the street when none was typed, the city and
// state of the postcode's city.
void TF_Entidade2_Cliente_Local_Entrega::exitLocal() {
    plat::DataSet& q = local();
    const QString cep = textoLocal(q, "CEP").trimmed();
    HabilitaCamposEndereco(true);
    // A street already typed is kept; the table fills only a blank one, and not for a foreign
    // entity. The city lookup below runs for both.
    if (!cep.isEmpty() && !estrangeiro() && textoLocal(q, "ENDERECO").trimmed().isEmpty())
        poeLocal(q, "ENDERECO",
                 frame::LookupValue(QStringLiteral("TALDA_FIN.CEP"), QStringLiteral("Logradouro"),
                                    QStringLiteral("CEP"), QString(), cep));
    // This query belongs to the client screen and is shared, so it is closed before the new
    // parameter is set and closed again after reading.
    plat::Query& cidade = telaLocal().qryCidade;
    cidade.close();
    cidade.paramByName(QStringLiteral("CEP")).setAsString(cep);
    cidade.open();
    const bool achou = !cidade.isEmpty();
    // City and state are taken out before the query closes, since its row is gone afterwards.
    const plat::Value nome =
        achou ? cidade.fieldByName(QStringLiteral("DESCRICAO")).value() : plat::Value();
    const plat::Value uf = achou ? cidade.fieldByName(QStringLiteral("UF")).value() : plat::Value();
    cidade.close();
    const plat::Value aprovacao = frame::ConfigValue(QStringLiteral("APROVACAO_LIMITE_CREDITO"));
    // Unless the setting is 1, a postcode without a city writes no blanks. An existing row being
    // edited then takes city and state from the current row of the entity list, if that list is
    // open and has rows; a row being inserted keeps what it has.
    if (aprovacao.isNull() || int(aprovacao.toDouble()) != 1) {
        if (achou) {
            poeLocal(q, "CIDADE", nome);
            poeLocal(q, "UF", uf);
        } else if (q.state() == plat::DataSet::State::Edit && F_Entidade2 &&
                   F_Entidade2->qryEntidades.active() && !F_Entidade2->qryEntidades.isEmpty()) {
            poeLocal(q, "CIDADE",
                     F_Entidade2->qryEntidades.fieldByName(QStringLiteral("cidade")).value());
            poeLocal(q, "UF", F_Entidade2->qryEntidades.fieldByName(QStringLiteral("uf")).value());
        }
    } else {
        // With the setting at 1 the lookup result is written as it stands, so a postcode that was
        // not found clears city and state.
        poeLocal(q, "CIDADE", nome);
        poeLocal(q, "UF", uf);
    }
    // An empty postcode finds no city either but gives no warning. The warning does not hold the
    // focus: dbeCEPExit still returns true after this method.
    if (!cep.isEmpty() && !achou)
        plat::messageDlg(QStringLiteral("CEP Inválido!!"), plat::MsgType::Warning, plat::Btn::Ok);
}

}  // namespace registry
