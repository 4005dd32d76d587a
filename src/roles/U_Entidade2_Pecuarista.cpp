/*
 * Edits the farmer record of the party open in EntidadeAberta, together with its signature cards,
 * documents and lawsuits. The constructor prepares the queries, builds the controls and only then
 * opens the farmer row, appending one when the party has none, so the screen starts ready for
 * editing. Hooks on that row fill the defaults, choose the document's mask and refuse bad values
 * before a post. The three lists hang from the farmer's key, so handlers that add a paper first
 * store the row through armazenaPecuarista and then reread their list.
 */
#include "roles/U_Entidade2_Pecuarista.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QVBoxLayout>
#include <utility>

#include "frame/TelaComum.h"
#include "frame/U_TALDA.h"
#include "frame/forms/U_PesquisaGlobal5.h"
#include "registry/LinhaRotulada.h"
#include "registry/U_Entidade2_Detalhe.h"
#include "roles/PapeisPecuarista.h"
#include "roles/U_EntidadePecuaristaDocumentos.h"
#include "ui/Application.h"
#include "ui/Dialogs.h"

namespace roles {

// Set by CriaTelaPecuarista and cleared by whichever comes first of FormDestroy and the
// destructor, in both cases only if it still points at that instance.
TF_Entidade2_Pecuarista* F_Entidade2_Pecuarista = nullptr;

namespace {

// Written with its punctuation because confereCNPJ compares it with the field's trimmed text and
// not with bare digits.
const QString kCnpjGenerico = QStringLiteral("99.999.999/9999-99");

// Trims both ends, so values padded with blanks compare equal to typed ones and a field of blanks
// counts as empty.
QString textoDe(plat::DataSet& q, const char* nome) {
    return Campo(q, nome).asString().trimmed();
}

// An unset option reads as 0, so the tests against 1 in this screen treat it as switched off.
int configuracao(const char* coluna) {
    const plat::Value v = frame::ConfigValue(QString::fromLatin1(coluna));
    return v.isNull() ? 0 : int(v.toInt());
}

// The row's rules compare this code with 55: that value takes the national masks and the CNPJ
// check, and any other takes the foreign ones.
int paisEmpresa() {
    return int(Campo(EntidadeAberta().Q_ConfigTalda, "CODIGO_PAIS_EMPRESA").asInteger());
}

// A refusal of the row's checks: the box, then the post is abandoned with
// the typed values kept.
[[noreturn]] void recusa(const char* texto) {
    // The function is declared as not returning, so aborta has to leave by an exception. The
    // callers count on it and put no return after a refusal.
    frame::informa(QString::fromUtf8(texto));
    frame::aborta();
}

}  // namespace

// The form has no owner, so whoever calls this must release it. Its constructor reads the party
// from EntidadeAberta, which therefore has to be open on the right row beforehand.
plat::Form* CriaTelaPecuarista() {
    F_Entidade2_Pecuarista = plat::Form::create<TF_Entidade2_Pecuarista>(nullptr);
    return F_Entidade2_Pecuarista;
}

// The farmer row keeps its own copy of the party's document: when it still
// holds the old one, it takes the new one inside the party's save.
void AtualizaDocumentoPecuarista(const QString& antigo, const QString& novo) {
    // The screen is built but never shown: its constructor alone loads the farmer row. The guard
    // releases it on every way out, including the early return below.
    frame::LiberaJanela tela(CriaTelaPecuarista());
    TF_Entidade2_Pecuarista& p = *F_Entidade2_Pecuarista;
    // A party without a farmer row leaves the constructor in insert state, not in edit, so no
    // farmer is created here. A document that differs from the old one was set on its own and is
    // kept.
    if (p.Q_Pecuarista.state() != plat::DataSet::State::Edit ||
        textoDe(p.Q_Pecuarista, "CPF_CNPJ") != antigo.trimmed())
        return;
    Campo(p.Q_Pecuarista, "CPF_CNPJ").setAsString(novo);
    p.GravaPecuarista();
}

// The registry reaches this screen by these two function pointers alone, one to create it under
// its class name and one to renew the copied document, so this has to run before either is needed.
void RegistraTelaPecuarista() {
    registry::RegistraTelaEntidade(QStringLiteral("TF_Entidade2_Pecuarista"), &CriaTelaPecuarista);
    registry::RegistraDocumentoPecuarista(&AtualizaDocumentoPecuarista);
}

// The order matters. The hooks must be in place before the row is opened or appended, and the
// controls must exist by then too, because the after-open hook writes the caption and masks of the
// document boxes.
TF_Entidade2_Pecuarista::TF_Entidade2_Pecuarista(QWidget* owner) : TF_TelaPapel5(owner) {
    setObjectName(QStringLiteral("F_Entidade2_Pecuarista"));
    setCaption(QStringLiteral("Entidade Pecuarista"));
    montaConsulta();
    montaListas();
    montaTela();
    Q_Previdencia.open();
    Q_Pecuarista.close();
    Q_Pecuarista.paramByName(QStringLiteral("ID_ENTIDADE"))
        .setValue(Campo(EntidadeAberta().qryEntidade, "ID_ENTIDADE").value());
    Q_Pecuarista.open();
    // Each party has at most one row in use here: a missing one is appended, which fires the
    // defaults, and an existing one goes straight into edit. AtualizaDocumentoPecuarista tells the
    // two cases apart by this state.
    if (Q_Pecuarista.isEmpty())
        Q_Pecuarista.append();
    else
        Q_Pecuarista.edit();
}

TF_Entidade2_Pecuarista::~TF_Entidade2_Pecuarista() {
    if (F_Entidade2_Pecuarista == this)
        F_Entidade2_Pecuarista = nullptr;
    liberaDocumentos();
}

// Runs from both FormDestroy and the destructor. The pointer is emptied before the release, so the
// second call finds nothing to free. The global is compared first, so one that points at another
// screen's form is left alone.
void TF_Entidade2_Pecuarista::liberaDocumentos() {
    if (F_EntidadePecuaristaDocumentos == documentos_)
        F_EntidadePecuaristaDocumentos = nullptr;
    if (documentos_)
        std::exchange(documentos_, nullptr)->release();
}

void TF_Entidade2_Pecuarista::montaConsulta() {
    Q_Pecuarista.setName(QStringLiteral("Q_Pecuarista"));
    Q_Pecuarista.sql().setText(QStringLiteral(
        "SELECT ID_PECUARISTA, ID_ENTIDADE, CPF_CNPJ, CNPJ, POSSUI_CNPJ, UTILIZA_CNPJ_SEFAZ,\n"
        "       TIPO_PESSOA, PREVIDENCIA_CONTRIBUICAO, DESTACA_FUNRURAL, INCIDENCIA_FUNRURAL,\n"
        "       ALIQUOTA_FUNRURAL, NR_LOTE_INICIAL, NR_LOTE_FINAL\n"
        "  FROM TALDA_PEC.PECUARISTA\n"
        " WHERE ID_ENTIDADE = :ID_ENTIDADE"));
    // These twelve columns follow ID_PECUARISTA in the insert, and the VALUES list repeats them in
    // the same order. A column added or moved here has to be added or moved there as well.
    const QString colunas = QStringLiteral(
        "ID_ENTIDADE, CPF_CNPJ, CNPJ, POSSUI_CNPJ, UTILIZA_CNPJ_SEFAZ, TIPO_PESSOA,\n"
        "  PREVIDENCIA_CONTRIBUICAO, DESTACA_FUNRURAL, INCIDENCIA_FUNRURAL, ALIQUOTA_FUNRURAL,\n"
        "  NR_LOTE_INICIAL, NR_LOTE_FINAL");
    // A null pension indicator is stored as '1', the same default that the after-insert hook sets;
    // the update below applies the same rule, so clearing the box never stores a null.
    Upd_Pecuarista.insertSql().setText(
        QStringLiteral("INSERT INTO TALDA_PEC.PECUARISTA\n  (ID_PECUARISTA, %1)\n"
                       "VALUES (:ID_PECUARISTA, :ID_ENTIDADE, :CPF_CNPJ, :CNPJ, :POSSUI_CNPJ,\n"
                       "  :UTILIZA_CNPJ_SEFAZ, :TIPO_PESSOA,\n"
                       "  COALESCE(:PREVIDENCIA_CONTRIBUICAO, '1'), :DESTACA_FUNRURAL,\n"
                       "  :INCIDENCIA_FUNRURAL, :ALIQUOTA_FUNRURAL, :NR_LOTE_INICIAL,\n"
                       "  :NR_LOTE_FINAL)")
            .arg(colunas));
    Upd_Pecuarista.modifySql().setText(QStringLiteral(
        "UPDATE TALDA_PEC.PECUARISTA\n"
        "   SET ID_ENTIDADE = :ID_ENTIDADE, CPF_CNPJ = :CPF_CNPJ, CNPJ = :CNPJ,\n"
        "       POSSUI_CNPJ = :POSSUI_CNPJ, UTILIZA_CNPJ_SEFAZ = :UTILIZA_CNPJ_SEFAZ,\n"
        "       TIPO_PESSOA = :TIPO_PESSOA,\n"
        "       PREVIDENCIA_CONTRIBUICAO = COALESCE(:PREVIDENCIA_CONTRIBUICAO, '1'),\n"
        "       DESTACA_FUNRURAL = :DESTACA_FUNRURAL, INCIDENCIA_FUNRURAL = :INCIDENCIA_FUNRURAL,\n"
        "       ALIQUOTA_FUNRURAL = :ALIQUOTA_FUNRURAL, NR_LOTE_INICIAL = :NR_LOTE_INICIAL,\n"
        "       NR_LOTE_FINAL = :NR_LOTE_FINAL\n"
        " WHERE ID_PECUARISTA = :OLD_ID_PECUARISTA"));
    Upd_Pecuarista.deleteSql().setText(QStringLiteral(
        "DELETE FROM TALDA_PEC.PECUARISTA WHERE ID_PECUARISTA = :OLD_ID_PECUARISTA"));
    // Posted changes stay in the cache until they are applied, and they are then written with the
    // statements above.
    Q_Pecuarista.setCachedUpdates(true);
    Q_Pecuarista.setUpdateObject(&Upd_Pecuarista);
    // Assigned before the constructor opens the row; set any later, the hooks would miss the first
    // open and the first append.
    Q_Pecuarista.afterInsert = [this](plat::DataSet&) { Q_PecuaristaAfterInsert(); };
    Q_Pecuarista.afterOpen = [this](plat::DataSet&) { Q_PecuaristaAfterOpen(); };
    Q_Pecuarista.beforePost = [this](plat::DataSet&) { Q_PecuaristaBeforePost(); };

    Q_Previdencia.setName(QStringLiteral("Q_Previdencia"));
    Q_Previdencia.sql().setText(
        QStringLiteral("SELECT CODIGO, DESCRICAO FROM TALDA_PEC.V_INDICADOR_AQUISICAO_PEC\n"
                       " ORDER BY CODIGO"));
}

void TF_Entidade2_Pecuarista::montaTela() {
    resize(640, 502);
    lblEntidade = new plat::DBText(QStringLiteral("lblEntidade"), body());
    // The heading is bound to the party's own source and not to the farmer row, so it follows the
    // name held by the party screen.
    lblEntidade->setDataField(&EntidadeAberta().dsEntidade, QStringLiteral("DESCRICAO_ENTIDADE"));
    Destaca(lblEntidade);
    bodyLayout()->addWidget(lblEntidade);

    PageControl1 = new plat::PageControl(QStringLiteral("PageControl1"), body());
    tsDados = PageControl1->addPage(QStringLiteral("tsDados"), QStringLiteral("Dados"));
    tsCartaoAssinatura = PageControl1->addPage(QStringLiteral("tsCartaoAssinatura"),
                                               QStringLiteral("Cartão Assinatura"));
    tsDocumentos =
        PageControl1->addPage(QStringLiteral("tsDocumentos"), QStringLiteral("Documentos"));
    tsProcessos = PageControl1->addPage(QStringLiteral("tsProcessos"),
                                        QStringLiteral("Processos de Suspensão Contribuição"));
    bodyLayout()->addWidget(PageControl1, 1);
    montaDados(tsDados);
    montaCartoes(tsCartaoAssinatura);
    montaDocumentos(tsDocumentos);
    montaProcessos(tsProcessos);
    // Unowned, so the inactive mode of this screen leaves its controls be.
    documentos_ = plat::Form::create<TF_EntidadePecuaristaDocumentos>(nullptr, &dtsDocumentos);
    // The insert and change buttons of the documents tab reach the editor through this global, so
    // it has to point at the form just created for this screen.
    F_EntidadePecuaristaDocumentos = documentos_;
}

void TF_Entidade2_Pecuarista::montaDados(QWidget* pagina) {
    plat::DataSource* ds = &DS_Pecuarista;
    auto* coluna = new QVBoxLayout(pagina);
    auto* grade = new QGridLayout;
    coluna->addLayout(grade);
    int linha = 0;
    const auto edita = [&](const char* nome, const char* campo, QWidget* pai) {
        auto* e = new plat::DBEdit(QString::fromLatin1(nome), pai);
        e->setDataField(ds, QString::fromLatin1(campo));
        return e;
    };
    // The box stores the texts 1 and 0, so unticking writes a 0 and not a null, which fits the
    // tests of these columns against 1.
    const auto marca = [&](const char* nome, const char* texto, const char* campo, QWidget* pai) {
        auto* c = new plat::DBCheckBox(QString::fromLatin1(nome), QString::fromUtf8(texto), pai);
        c->valueChecked = QStringLiteral("1");
        c->valueUnchecked = QStringLiteral("0");
        c->setDataField(ds, QString::fromLatin1(campo));
        return c;
    };

    txtCodigo = new plat::DBText(QStringLiteral("txtCodigo"), pagina);
    txtCodigo->setDataField(ds, QStringLiteral("ID_PECUARISTA"));
    registry::LinhaGrade(grade, linha, QStringLiteral("Código"), {txtCodigo});
    edtCPF_CNPJ = new registry::TDBMaskEdit(QStringLiteral("edtCPF_CNPJ"), pagina);
    edtCPF_CNPJ->setDataField(ds, QStringLiteral("CPF_CNPJ"));
    // The label is kept because Q_PecuaristaAfterOpen replaces this caption with the name of the
    // document in force.
    lblCPF_CNPJ = registry::LinhaGrade(grade, linha, QStringLiteral("CPF/CNPJ"), {edtCPF_CNPJ});

    gbCNPJ = new plat::GroupBox(QStringLiteral("gbCNPJ"), QStringLiteral(" CNPJ "), pagina);
    auto* cnpj = new QVBoxLayout(gbCNPJ);
    edtCNPJ = new registry::TDBMaskEdit(QStringLiteral("edtCNPJ"), gbCNPJ);
    edtCNPJ->setDataField(ds, QStringLiteral("CNPJ"));
    cbPossuiCNPJ =
        marca("cbPossuiCNPJ", "Utilizar na Emissão da Contra Nota ", "POSSUI_CNPJ", gbCNPJ);
    cbUtilizaCNPJSefaz = marca("cbUtilizaCNPJSefaz",
                               "Utilizar na Validação de Chave de Acesso no Recebimento de Animais",
                               "UTILIZA_CNPJ_SEFAZ", gbCNPJ);
    for (QWidget* w : {static_cast<QWidget*>(edtCNPJ), static_cast<QWidget*>(cbPossuiCNPJ),
                       static_cast<QWidget*>(cbUtilizaCNPJSefaz)})
        cnpj->addWidget(w);
    coluna->addWidget(gbCNPJ);

    rgTipoPessoa = RadioTipoPessoa(pagina, ds);
    coluna->addWidget(rgTipoPessoa);

    auto* funrural = new QGridLayout;
    coluna->addLayout(funrural);
    // The counter starts again because the rows that follow go into a second grid.
    linha = 0;
    cbPrevidencia = new plat::DBLookupCombo(QStringLiteral("cbPrevidencia"), pagina);
    cbPrevidencia->setListSource(&DS_Previdencia, QStringLiteral("CODIGO"),
                                 QStringLiteral("DESCRICAO"));
    cbPrevidencia->setDataField(ds, QStringLiteral("PREVIDENCIA_CONTRIBUICAO"));
    registry::LinhaGrade(funrural, linha, QStringLiteral("Previdência"), {cbPrevidencia});
    DBCheckBox1 = marca("DBCheckBox1", "Destaca Funrural", "DESTACA_FUNRURAL", pagina);
    // The tick box and the basis group below both end in ajustaFunrural, since either one can
    // decide whether a rate may be typed.
    DBCheckBox1->onClick = [this](QWidget&) { DBCheckBox1Click(); };
    cxDBRGpFunrural = new plat::DBRadioGroup(QStringLiteral("cxDBRGpFunrural"), QString(), pagina);
    cxDBRGpFunrural->setItems({QStringLiteral("Incidência sobre Receita de Comercialização"),
                               QStringLiteral("Incidência sobre Folha de Pagamento")});
    // R has to stay first: ajustaFunrural takes index 0 of this group as the sales-revenue basis.
    cxDBRGpFunrural->values = {QStringLiteral("R"), QStringLiteral("F")};
    cxDBRGpFunrural->setDataField(ds, QStringLiteral("INCIDENCIA_FUNRURAL"));
    cxDBRGpFunrural->onChange = [this](QWidget&) { cxDBRGpFunruralClick(); };
    registry::LinhaGrade(funrural, linha, QString(), {DBCheckBox1, cxDBRGpFunrural});
    edtAliquota = edita("edtAliquota", "ALIQUOTA_FUNRURAL", pagina);
    registry::LinhaGrade(funrural, linha, QStringLiteral("Reter na Fonte"),
                         {edtAliquota, new plat::Label(QStringLiteral("lblPercentual"),
                                                       QStringLiteral("%"), pagina)});

    gbLotes = new plat::GroupBox(QStringLiteral("gbLotes"),
                                 QStringLiteral("Lotes Abates Reservados"), pagina);
    auto* lotes = new QHBoxLayout(gbLotes);
    edtLoteInicial = edita("edtLoteInicial", "NR_LOTE_INICIAL", gbLotes);
    edtLoteFinal = edita("edtLoteFinal", "NR_LOTE_FINAL", gbLotes);
    lotes->addWidget(
        new plat::Label(QStringLiteral("lblLotesDo"), QStringLiteral("Lotes do"), gbLotes));
    lotes->addWidget(edtLoteInicial);
    lotes->addWidget(new plat::Label(QStringLiteral("lblLotesAo"), QStringLiteral("ao"), gbLotes));
    lotes->addWidget(edtLoteFinal);
    coluna->addWidget(gbLotes);
    coluna->addStretch();
}

// ---------------------------------------------------------------- the row

void TF_Entidade2_Pecuarista::Q_PecuaristaAfterInsert() {
    plat::DataSet& q = Q_Pecuarista;
    plat::Query& e = EntidadeAberta().qryEntidade;
    // The key is drawn when the row is appended, not when it is saved, so the lists and the screen
    // can show it at once. A number drawn for a row that is then abandoned is not used again.
    Campo(q, "ID_PECUARISTA")
        .setValue(plat::Value(frame::NextSequenceValue(QStringLiteral("TALDA_PEC.SQ_PECUARISTA"))));
    Campo(q, "ID_ENTIDADE").setValue(Campo(e, "ID_ENTIDADE").value());
    // From here on the farmer holds a copy; later changes to the party's document arrive through
    // AtualizaDocumentoPecuarista.
    Campo(q, "CPF_CNPJ").setValue(Campo(e, "CPF_CNPJ").value());
    // Flags, lots and rate start at 0 and not null, so the row can be tested and stored even if
    // the user never touches them.
    for (const char* c : {"DESTACA_FUNRURAL", "POSSUI_CNPJ", "UTILIZA_CNPJ_SEFAZ",
                          "NR_LOTE_INICIAL", "NR_LOTE_FINAL", "ALIQUOTA_FUNRURAL"})
        Campo(q, c).setAsInteger(0);
    Campo(q, "INCIDENCIA_FUNRURAL").setAsString(QStringLiteral("R"));
    Campo(q, "PREVIDENCIA_CONTRIBUICAO").setAsString(QStringLiteral("1"));
    // Only F and J are carried over from the party; any other type, or none, becomes F.
    const QString tipo = Campo(e, "TIPO_ENTIDADE").asString();
    Campo(q, "TIPO_PESSOA")
        .setAsString(
            tipo == QLatin1String("F") || tipo == QLatin1String("J") ? tipo : QStringLiteral("F"));
}

// The document's caption and mask follow the party's legal form and the
// company's country.
void TF_Entidade2_Pecuarista::Q_PecuaristaAfterOpen() {
    plat::Query& config = EntidadeAberta().Q_ConfigTalda;
    // Decides both the caption and the mask below, from the country of the company and not from
    // that of the farmer.
    const bool exterior = paisEmpresa() != 55;
    // Abroad, the caption is the configured name, and the national one stands in when that is
    // blank. The mask has no such fallback: a blank foreign mask is set as it is. At home the
    // standard caption goes with the mask named by mascaraNacional.
    const auto regra = [&](const char* colNome, const char* colMascara, const QString& padrao,
                           const char* mascaraNacional) {
        const QString nome = textoDe(config, colNome);
        lblCPF_CNPJ->setCaption(exterior && !nome.isEmpty() ? nome : padrao);
        edtCPF_CNPJ->setEditMask(
            exterior ? textoDe(config, colMascara)
                     : frame::ConfigValue(QString::fromLatin1(mascaraNacional)).toString());
    };
    // The index comes from the party screen's legal-form group: 0 is a firm and 1 an individual.
    // Any other index, including -1 for no choice, gets a neutral caption and no mask.
    switch (EntidadeAberta().dbrgFormaJuridica->itemIndex()) {
        case 0:
            regra("NOMENCLATURA_REGISTRO_EXTERIOR", "EXTERIOR_MASCARA_PESSOA_JURID",
                  QStringLiteral("CNPJ"), "MASCARA_CNPJ");
            break;
        case 1:
            regra("EXTERIOR_NOMENCLATURA_FISICA", "EXTERIOR_MASCARA_PESSOA_FISICA",
                  QStringLiteral("CPF"), "MASCARA_CPF");
            break;
        default:
            lblCPF_CNPJ->setCaption(QStringLiteral("NºDocumento"));
            edtCPF_CNPJ->setEditMask(QString());
            break;
    }
    // This box takes the national mask whatever the country, because it holds a CNPJ by
    // definition.
    edtCNPJ->setEditMask(frame::ConfigValue(QStringLiteral("MASCARA_CNPJ")).toString());
    Campo(Q_Pecuarista, "ALIQUOTA_FUNRURAL").setDisplayFormat(QStringLiteral("##0.00"));
}

// Exactly one document check runs, chosen by country, and the lot range is checked only when the
// option for reserved lots is on. A refusal leaves by exception, so the post does not happen.
void TF_Entidade2_Pecuarista::Q_PecuaristaBeforePost() {
    if (paisEmpresa() != 55)
        conferePessoaJuridicaExterior();
    else
        confereCNPJ();
    if (configuracao("LOTES_ABATE_MANUAL_RESERVADOS") == 1)
        confereLotes();
}

// A firm's foreign taxpayer number ends in its modulus-11 check digit.
void TF_Entidade2_Pecuarista::conferePessoaJuridicaExterior() {
    // The check is optional and skips individuals; a person type other than F is treated as a
    // firm.
    if (Campo(EntidadeAberta().Q_ConfigTalda, "VALIDA_RUC_REGISTRO_EXTERIOR").asInteger() != 1 ||
        textoDe(Q_Pecuarista, "TIPO_PESSOA") == QLatin1String("F"))
        return;
    const QString doc = Campo(Q_Pecuarista, "CPF_CNPJ").asString();
    plat::Query dv;
    dv.sql().setText(
        QStringLiteral("SELECT PKG_ENTIDADE.PA_CALCULAR_DV_11_A(TALDA.SO_NUMERO(:NUMERO)) AS DV"));
    // The last character is cut off and the rest goes to the database function, whose answer must
    // equal that character. For 8001234-5 the text 8001234- is sent and the result is compared
    // with 5.
    dv.paramByName(QStringLiteral("NUMERO")).setAsString(doc.left(doc.size() - 1));
    dv.open();
    if (doc.right(1) != Campo(dv, "DV").asString())
        recusa("Dígito Verificador do RUC inválido! ");
}

// The generic CNPJ of documents without one is never the farmer's.
void TF_Entidade2_Pecuarista::confereCNPJ() {
    // The number matters only when it is to be used on the counter-note and validation is switched
    // on; otherwise whatever was typed is accepted.
    if (Campo(Q_Pecuarista, "POSSUI_CNPJ").asInteger() != 1 ||
        configuracao("VALIDAR_CNPJ_CPF") != 1)
        return;
    const QString cnpj = Campo(Q_Pecuarista, "CNPJ").asString();
    plat::Query q;
    q.sql().setText(QStringLiteral("SELECT TALDA_MAT.CNPJ(:CNPJ) AS VALIDO"));
    q.paramByName(QStringLiteral("CNPJ")).setAsString(cnpj);
    q.open();
    // Passes when the function answers anything but N and the number is not the generic one. The
    // generic number is tested apart, so it is refused whatever the function answers.
    if (Campo(q, "VALIDO").asString() != QLatin1String("N") && cnpj.trimmed() != kCnpjGenerico)
        return;
    plat::messageBox(QStringLiteral("CNPJ Inválido!"), QStringLiteral("Atenção"),
                     plat::MsgType::Warning, plat::Btn::Ok);
    // Focus goes to the box only if it can take it; the box may be on a hidden page or disabled.
    if (edtCNPJ->isVisible() && edtCNPJ->isEnabled())
        edtCNPJ->setFocus();
    frame::aborta();
}

// Each refusal leaves the method, so the last comparison works on two filled, positive numbers. A
// range of one lot, such as 10 to 10, passes, while 10 to 9 is refused.
void TF_Entidade2_Pecuarista::confereLotes() {
    plat::Field& inicial = Campo(Q_Pecuarista, "NR_LOTE_INICIAL");
    plat::Field& fim = Campo(Q_Pecuarista, "NR_LOTE_FINAL");
    if (inicial.isNull() || inicial.asInteger() <= 0)
        recusa("Atenção! O campo Lote Inicial deve conter valor maior que Zero. ");
    if (fim.isNull() || fim.asInteger() <= 0)
        recusa("Atenção! O campo Lote Final deve conter valor maior que Zero. ");
    if (fim.asInteger() < inicial.asInteger())
        recusa("Atenção! O lote Inicial não pode ser menor que o Final! ");
}

// A rate is kept only for a farmer who itemises Funrural on the payroll
// basis; otherwise it is zero on the sales-revenue basis.
void TF_Entidade2_Pecuarista::ajustaFunrural(bool destaca) {
    const bool editando = Q_Pecuarista.editing();
    // Fields are changed only while the row is being edited. Called on a row that is just being
    // looked at, the method touches nothing but the enabled state of the controls.
    const auto zera = [&] {
        if (!editando)
            return;
        Campo(Q_Pecuarista, "ALIQUOTA_FUNRURAL").setAsInteger(0);
        Campo(Q_Pecuarista, "INCIDENCIA_FUNRURAL").setAsString(QStringLiteral("R"));
    };
    cxDBRGpFunrural->setEnabled(destaca);
    edtAliquota->setEnabled(destaca);
    if (!destaca)
        zera();
    // Read after the zeroing above, which sets the basis to R. With the box ticked, basis F leaves
    // the rate as typed and open to change, while basis R sets it to 0 and locks it.
    if (cxDBRGpFunrural->itemIndex() == 0) {
        zera();
        edtAliquota->setEnabled(false);
    } else {
        edtAliquota->setEnabled(true);
    }
}

// Both handlers pass the state of the tick box, so the outcome is the same whichever of the two
// controls was changed last.
void TF_Entidade2_Pecuarista::DBCheckBox1Click() {
    ajustaFunrural(DBCheckBox1->checked());
}

void TF_Entidade2_Pecuarista::cxDBRGpFunruralClick() {
    ajustaFunrural(DBCheckBox1->checked());
}

bool TF_Entidade2_Pecuarista::GravaPecuarista() {
    return papel_.Grava();
}

// ---------------------------------------------------------------- life cycle

void TF_Entidade2_Pecuarista::FormShow() {
    FirstTabField = edtCPF_CNPJ;
    TF_DetailGrid5::FormShow();
    PageControl1->setActivePage(tsDados);
    // Opened again on each showing, so indicators added since the constructor ran appear in the
    // combo.
    Q_Previdencia.close();
    Q_Previdencia.open();
    const bool lotes = configuracao("LOTES_ABATE_MANUAL_RESERVADOS") == 1;
    gbLotes->setVisible(lotes);
    // Without the lots group the window is 89 pixels shorter, 413 against 502, while the width
    // stays as the user left it.
    resize(width(), lotes ? 502 : 413);
    // Goes before ajustaFunrural, which sets enabled states of its own; for an inactive party that
    // call is skipped so that it cannot open the rate again.
    papel_.AplicaModoEntidade();
    // An inactive party's screen stays read-only throughout.
    if (TelaPapel::EntidadeAtiva())
        ajustaFunrural(DBCheckBox1->checked());
    // Even a farmer not yet stored has a key by now, so the lists can be opened; they simply find
    // no rows for it.
    abreListas();
}

void TF_Entidade2_Pecuarista::FormDestroy() {
    // Clears the global and frees the document editor while the form is still whole; the
    // destructor repeats both steps without effect.
    if (F_Entidade2_Pecuarista == this)
        F_Entidade2_Pecuarista = nullptr;
    liberaDocumentos();
}

// ---------------------------------------------------------------- papers

namespace {

// A child list's change written at once, its cache then emptied so a later
// apply does not write it again.
void aplica(plat::DataSet& lista) {
    lista.applyUpdates();
    lista.commitUpdates();
}

}  // namespace

void TF_Entidade2_Pecuarista::montaListas() {
    Q_CartaoAssinatura.setName(QStringLiteral("Q_CartaoAssinatura"));
    Q_CartaoAssinatura.sql().setText(QStringLiteral(
        "SELECT ID_PECUARISTA_ASSINATURA, ID_PECUARISTA, USUARIO, DATA_INCLUSAO, DATA_VIGENCIA,\n"
        "       CARTAO_ASSINATURA_NOME\n"
        "  FROM TALDA_PEC.PECUARISTA_ASSINATURA\n"
        " WHERE ID_PECUARISTA = :ID_PECUARISTA\n"
        " ORDER BY DATA_INCLUSAO, ID_PECUARISTA_ASSINATURA"));
    // Only a delete statement is given: cards are added by IncluiCartaoAssinatura outside this
    // list, and the list never changes one.
    Upd_CartaoAssinatura.deleteSql().setText(
        QStringLiteral("DELETE FROM TALDA_PEC.PECUARISTA_ASSINATURA\n"
                       " WHERE ID_PECUARISTA_ASSINATURA = :OLD_ID_PECUARISTA_ASSINATURA"));
    Q_CartaoAssinatura.setCachedUpdates(true);
    Q_CartaoAssinatura.setUpdateObject(&Upd_CartaoAssinatura);

    Q_Documentos.setName(QStringLiteral("Q_Documentos"));
    // Documents flagged as excluded are filtered out, so a row marked that way disappears at the
    // next reading. The type is joined strictly, hiding a document whose type is not in the view,
    // while one without a result still shows with that column blank.
    Q_Documentos.sql().setText(QStringLiteral(
        "SELECT D.ID_PECUARISTA_DOCUMENTOS, D.ID_PECUARISTA, D.DESCRICAO, D.TIPO,\n"
        "       D.DATA_VALIDADE, D.RESULTADO, D.DATA_EMISSAO_CERTIDAO, D.NOME_ARQUIVO,\n"
        "       D.ID_INTEGRACAO, D.URL_RETORNO_NICEPLANET, D.EXCLUIDO,\n"
        "       T.CODIGO || ' - ' || T.DESCRICAO AS DESCRICAO_TIPO,\n"
        "       R.DESCRICAO AS DESCRICAO_RESULTADO\n"
        "  FROM TALDA_PEC.PECUARISTA_DOCUMENTOS D\n"
        "  JOIN TALDA_PEC.V_TIPO_DOC_PECUARISTA_SMGEO T ON T.CODIGO = D.TIPO\n"
        "  LEFT JOIN TALDA_PEC.V_RESULT_DOC_PECUARISTA_SMGEO R ON R.CODIGO = D.RESULTADO\n"
        " WHERE D.ID_PECUARISTA = :ID_PECUARISTA AND D.EXCLUIDO = 0\n"
        " ORDER BY D.ID_PECUARISTA_DOCUMENTOS"));
    // The file is written on its own by key, never by the list.
    Upd_Documentos.insertSql().setText(QStringLiteral(
        "INSERT INTO TALDA_PEC.PECUARISTA_DOCUMENTOS\n"
        "  (ID_PECUARISTA_DOCUMENTOS, ID_PECUARISTA, DESCRICAO, TIPO, DATA_VALIDADE, RESULTADO,\n"
        "   DATA_EMISSAO_CERTIDAO, NOME_ARQUIVO, ID_INTEGRACAO, URL_RETORNO_NICEPLANET, EXCLUIDO)\n"
        "VALUES (:ID_PECUARISTA_DOCUMENTOS, :ID_PECUARISTA, :DESCRICAO, :TIPO, :DATA_VALIDADE,\n"
        "   :RESULTADO, :DATA_EMISSAO_CERTIDAO, :NOME_ARQUIVO, COALESCE(:ID_INTEGRACAO, 0),\n"
        "   :URL_RETORNO_NICEPLANET, COALESCE(:EXCLUIDO, 0))"));
    // File name, integration number and return link are left out on purpose of the statement's
    // reach: changing those fields in the list does not alter the stored row.
    Upd_Documentos.modifySql().setText(QStringLiteral(
        "UPDATE TALDA_PEC.PECUARISTA_DOCUMENTOS\n"
        "   SET DESCRICAO = :DESCRICAO, TIPO = :TIPO, DATA_VALIDADE = :DATA_VALIDADE,\n"
        "       RESULTADO = :RESULTADO, DATA_EMISSAO_CERTIDAO = :DATA_EMISSAO_CERTIDAO,\n"
        "       EXCLUIDO = :EXCLUIDO\n"
        " WHERE ID_PECUARISTA_DOCUMENTOS = :OLD_ID_PECUARISTA_DOCUMENTOS"));
    Upd_Documentos.deleteSql().setText(
        QStringLiteral("DELETE FROM TALDA_PEC.PECUARISTA_DOCUMENTOS\n"
                       " WHERE ID_PECUARISTA_DOCUMENTOS = :OLD_ID_PECUARISTA_DOCUMENTOS"));
    Q_Documentos.setCachedUpdates(true);
    Q_Documentos.setUpdateObject(&Upd_Documentos);
    // The hooks act on whatever posts to this query, so a row from the separate document editor
    // gets the same key, farmer and checks.
    Q_Documentos.afterInsert = [this](plat::DataSet&) { Q_DocumentosAfterInsert(); };
    Q_Documentos.beforePost = [this](plat::DataSet&) { Q_DocumentosBeforePost(); };
    // Each post is written to the database straight away, so the buttons only need to reread the
    // list afterwards.
    Q_Documentos.afterPost = [](plat::DataSet& d) { aplica(d); };

    Q_Processos.setName(QStringLiteral("Q_Processos"));
    // Outer joins keep a link on the list even when its lawsuit or type is not found; the joined
    // columns are then blank.
    Q_Processos.sql().setText(QStringLiteral(
        "SELECT J.ID_PECUARISTA_PROC_JUDICIAL, J.ID_PECUARISTA, J.ID_REINF_PROCESSO,\n"
        "       P.NUMERO_PROCESSO, T.DESCRICAO AS DESCRICAO_TIPO, P.INICIO_VALIDADE,\n"
        "       P.FIM_VALIDADE\n"
        "  FROM TALDA_PEC.PECUARISTA_PROCESSO_JUDICIAL J\n"
        "  LEFT JOIN TALDA_FIS.REINF_PROCESSO P ON P.ID_REINF_PROCESSO = J.ID_REINF_PROCESSO\n"
        "  LEFT JOIN TALDA_FIS.V_REINF_TIPO_PROCESSO T ON T.CODIGO = P.CODIGO_TIPO_PROCESSO\n"
        " WHERE J.ID_PECUARISTA = :ID_PECUARISTA\n"
        " ORDER BY P.INICIO_VALIDADE, J.ID_PECUARISTA_PROC_JUDICIAL"));
    // No update statement exists because a link is only added or removed, never changed in place.
    Upd_Processos.insertSql().setText(QStringLiteral(
        "INSERT INTO TALDA_PEC.PECUARISTA_PROCESSO_JUDICIAL\n"
        "  (ID_PECUARISTA_PROC_JUDICIAL, ID_PECUARISTA, ID_REINF_PROCESSO)\n"
        "VALUES (:ID_PECUARISTA_PROC_JUDICIAL, :ID_PECUARISTA, :ID_REINF_PROCESSO)"));
    Upd_Processos.deleteSql().setText(
        QStringLiteral("DELETE FROM TALDA_PEC.PECUARISTA_PROCESSO_JUDICIAL\n"
                       " WHERE ID_PECUARISTA_PROC_JUDICIAL = :OLD_ID_PECUARISTA_PROC_JUDICIAL"));
    Q_Processos.setCachedUpdates(true);
    Q_Processos.setUpdateObject(&Upd_Processos);
    // Unlike the documents, this list has no after-post hook, so each handler that changes it must
    // call aplica itself.
    Q_Processos.afterInsert = [this](plat::DataSet&) { Q_ProcessosAfterInsert(); };
    Q_Processos.beforePost = [this](plat::DataSet&) { Q_ProcessosBeforePost(); };
}

namespace {

// Captions and hints are decoded as UTF-8 for their accents; the object name is plain ASCII.
plat::SpeedButton* botao(const char* nome, const char* texto, const char* dica, QWidget* pai) {
    auto* b = new plat::SpeedButton(QString::fromLatin1(nome), QString::fromUtf8(texto), pai);
    b->setHint(QString::fromUtf8(dica));
    return b;
}

// The grid is read-only, so its rows change only through the buttons. The column list is taken by
// value and moved in, which avoids a second copy.
plat::DBGrid* grade(const char* nome, plat::DataSource* ds, std::vector<plat::GridColumn> colunas,
                    QWidget* pai) {
    auto* g = new plat::DBGrid(QString::fromLatin1(nome), pai);
    g->setColumns(std::move(colunas));
    g->setReadOnly(true);
    g->setDataSource(ds);
    return g;
}

// A tab of buttons over its list.
void montaAba(QWidget* pagina, std::initializer_list<QWidget*> botoes, plat::DBGrid* lista) {
    auto* coluna = new QVBoxLayout(pagina);
    auto* linha = new QHBoxLayout;
    for (QWidget* b : botoes)
        linha->addWidget(b);
    linha->addStretch();
    coluna->addLayout(linha);
    coluna->addWidget(lista, 1);
}

// Opening again runs the query with the parameters it already has, so abreListas must have bound
// the farmer first. Nothing here puts the cursor back on the row it was on.
void reabre(plat::Query& q) {
    q.close();
    q.open();
}

// A child list's current key; Null on an empty one.
plat::Value chaveAtual(plat::DataSet& lista, const char* campo) {
    if (!lista.active() || lista.isEmpty())
        return {};
    return Campo(lista, campo).value();
}

}  // namespace

void TF_Entidade2_Pecuarista::montaCartoes(QWidget* pagina) {
    btnIncluirCartaoAssinatura =
        botao("btnIncluirCartaoAssinatura", "Incluir", "Inclui Cartão de Assinatura", pagina);
    btnArquivo = botao("btnArquivo", "Visualizar", "Visualizar Cartão de Assinatura", pagina);
    btnExcluiCartaoAssinatura =
        botao("btnExcluiCartaoAssinatura", "Excluir", "Exclui Cartão de Assinatura", pagina);
    grdCartaoAssinatura =
        grade("grdCartaoAssinatura", &DS_CartaoAssinatura,
              {{QStringLiteral("DATA_INCLUSAO"), QStringLiteral("Data Inclusão"), 130},
               {QStringLiteral("DATA_VIGENCIA"), QStringLiteral("Data Vigência"), 130},
               {QStringLiteral("USUARIO"), QStringLiteral("Usuário"), 100},
               {QStringLiteral("CARTAO_ASSINATURA_NOME"), QStringLiteral("Nome do Arquivo"), 220}},
              pagina);
    grdCartaoAssinatura->onTitleClick = [this](plat::DBGrid& g, const plat::GridColumn& c) {
        CliqueTitulo(g, c);
    };
    montaAba(pagina, {btnIncluirCartaoAssinatura, btnArquivo, btnExcluiCartaoAssinatura},
             grdCartaoAssinatura);
    btnIncluirCartaoAssinatura->onClick = [this](QWidget&) { btnIncluirCartaoAssinaturaClick(); };
    btnArquivo->onClick = [this](QWidget&) { btnArquivoClick(); };
    btnExcluiCartaoAssinatura->onClick = [this](QWidget&) { btnExcluiCartaoAssinaturaClick(); };
}

void TF_Entidade2_Pecuarista::montaDocumentos(QWidget* pagina) {
    btnInserirDocumento = botao("btnInserirDocumento", "Incluir", "Incluir arquivo", pagina);
    btnAlterarDocumentos = botao("btnAlterarDocumentos", "Alterar", "Altera Item", pagina);
    btnExcluirDocumento = botao("btnExcluirDocumento", "Excluir", "Excluir Arquivo", pagina);
    grdDocumentos = grade(
        "grdDocumentos", &dtsDocumentos,
        {{QStringLiteral("DESCRICAO"), QStringLiteral("Descrição"), 160},
         {QStringLiteral("NOME_ARQUIVO"), QStringLiteral("Nome Arquivo"), 140},
         {QStringLiteral("DESCRICAO_TIPO"), QStringLiteral("Tipo"), 160},
         {QStringLiteral("DATA_VALIDADE"), QStringLiteral("Data Validade"), 90},
         {QStringLiteral("DESCRICAO_RESULTADO"), QStringLiteral("Resultado"), 100},
         {QStringLiteral("DATA_EMISSAO_CERTIDAO"), QStringLiteral("Data Emissão Certidão"), 120},
         {QStringLiteral("URL_RETORNO_NICEPLANET"), QStringLiteral("Arquivo Retorno NicePlanet"),
          200}},
        pagina);
    montaAba(pagina, {btnInserirDocumento, btnAlterarDocumentos, btnExcluirDocumento},
             grdDocumentos);
    btnInserirDocumento->onClick = [this](QWidget&) { btnInserirDocumentoClick(); };
    btnAlterarDocumentos->onClick = [this](QWidget&) { btnAlterarDocumentosClick(); };
    btnExcluirDocumento->onClick = [this](QWidget&) { btnExcluirDocumentoClick(); };
    // A double click takes the same path as the change button, including its checks.
    grdDocumentos->onDblClick = [this](QWidget&) { btnAlterarDocumentosClick(); };
    // One click on the link column opens the return file.
    connect(grdDocumentos, &QAbstractItemView::clicked, this, [this](const QModelIndex& i) {
        // Column 6 is URL_RETORNO_NICEPLANET, counting from 0 in the list given above; if those
        // columns are moved, this number has to follow. The signal comes straight from Qt, so
        // guard keeps an exception from escaping through its event loop.
        if (i.column() == 6)
            plat::guard([this] { grdDocumentosLinkClick(); });
    });
}

void TF_Entidade2_Pecuarista::montaProcessos(QWidget* pagina) {
    SpeedButton1 = botao("SpeedButton1", "Incluir", "Incluir arquivo", pagina);
    SpeedButton2 = botao("SpeedButton2", "Excluir", "Excluir Arquivo", pagina);
    grdProcessos =
        grade("grdProcessos", &DS_Processos,
              {{QStringLiteral("NUMERO_PROCESSO"), QStringLiteral("Processo"), 160},
               {QStringLiteral("DESCRICAO_TIPO"), QStringLiteral("Tipo"), 120},
               {QStringLiteral("INICIO_VALIDADE"), QStringLiteral("Inicio Validade"), 100},
               {QStringLiteral("FIM_VALIDADE"), QStringLiteral("Fim Validade"), 100}},
              pagina);
    grdProcessos->setMultiSelect(true);
    montaAba(pagina, {SpeedButton1, SpeedButton2}, grdProcessos);
    SpeedButton1->onClick = [this](QWidget&) { SpeedButton1Click(); };
    SpeedButton2->onClick = [this](QWidget&) { SpeedButton2Click(); };
}

// Valid from the append onwards, since the after-insert hook has already drawn the key; that the
// row is stored has to be ensured separately with armazenaPecuarista.
qint64 TF_Entidade2_Pecuarista::idPecuarista() {
    return Campo(Q_Pecuarista, "ID_PECUARISTA").asInteger();
}

// The three queries use the same parameter name, so one loop binds them all. Each is closed first,
// as a changed parameter takes effect only on the next open.
void TF_Entidade2_Pecuarista::abreListas() {
    const plat::Value id(idPecuarista());
    for (plat::Query* q : {&Q_CartaoAssinatura, &Q_Documentos, &Q_Processos}) {
        q->close();
        q->paramByName(QStringLiteral("ID_PECUARISTA")).setValue(id);
        q->open();
    }
}

// The papers refer to a stored farmer: the row is saved, then edited again.
void TF_Entidade2_Pecuarista::armazenaPecuarista() {
    // A new or changed row is saved so that the paper's farmer key exists in the database. If the
    // save raises, the calling handler ends there and no paper is added.
    if (Q_Pecuarista.editing())
        papel_.Grava();
    // Puts the row back in edit, the state the constructor left it in, so the user can go on
    // typing on the first page.
    if (!Q_Pecuarista.editing())
        Q_Pecuarista.edit();
}

void TF_Entidade2_Pecuarista::btnIncluirCartaoAssinaturaClick() {
    // Stored before the file is chosen, so the farmer stays saved even if the user then cancels
    // the dialog.
    armazenaPecuarista();
    plat::FileDialogOptions opcoes;
    opcoes.filter = QStringLiteral("|*.txt||*.pdf||*.doc||*.xls");
    if (!plat::Dialogs::current().openFile(opcoes))
        return;
    IncluiCartaoAssinatura(idPecuarista(), opcoes.fileName);
    // The card was written outside the list's query, so only a new reading brings it in.
    reabre(Q_CartaoAssinatura);
}

void TF_Entidade2_Pecuarista::btnArquivoClick() {
    const plat::Value id = chaveAtual(Q_CartaoAssinatura, "ID_PECUARISTA_ASSINATURA");
    if (!id.isNull())
        VisualizaCartaoAssinatura(id.toInt());
}

void TF_Entidade2_Pecuarista::btnExcluiCartaoAssinaturaClick() {
    if (chaveAtual(Q_CartaoAssinatura, "ID_PECUARISTA_ASSINATURA").isNull())
        return;
    // The base delete works on its main table; the screen's own goes back.
    plat::DataSet* principal = MainTable;
    try {
        // Does the delete with the screen's MainTable at risk of being changed, so it is put back
        // on both ways out; otherwise later base actions could work on the cards instead of the
        // farmer.
        ExcluiRegistro(Q_CartaoAssinatura, true, 0);
    } catch (...) {
        MainTable = principal;
        throw;
    }
    MainTable = principal;
}

void TF_Entidade2_Pecuarista::btnInserirDocumentoClick() {
    armazenaPecuarista();
    F_EntidadePecuaristaDocumentos->NovoRegistro(Q_Documentos);
    // Rereading also fills the type and result descriptions, which come from joined views and not
    // from the edited row.
    reabre(Q_Documentos);
}

void TF_Entidade2_Pecuarista::btnAlterarDocumentosClick() {
    armazenaPecuarista();
    // With no document there is nothing to change, though the farmer has already been stored by
    // then.
    if (!Q_Documentos.active() || Q_Documentos.isEmpty())
        return;
    // The integration number of the current document decides whether it may still be changed; on a
    // refusal the editor does not open.
    if (!DocumentoPodeSerAlterado(Campo(Q_Documentos, "ID_INTEGRACAO").value()))
        return;
    F_EntidadePecuaristaDocumentos->AlteraRegistro(Q_Documentos);
    reabre(Q_Documentos);
}

void TF_Entidade2_Pecuarista::btnExcluirDocumentoClick() {
    const plat::Value id = chaveAtual(Q_Documentos, "ID_PECUARISTA_DOCUMENTOS");
    // The delete works by key and not through the list, so the list is read again only when it
    // reports success.
    if (id.isNull() || !ExcluiDocumentoPecuarista(id.toInt()))
        return;
    reabre(Q_Documentos);
}

void TF_Entidade2_Pecuarista::grdDocumentosLinkClick() {
    // A click on an empty list has no row to read the link and the file name from.
    if (chaveAtual(Q_Documentos, "ID_PECUARISTA_DOCUMENTOS").isNull())
        return;
    AbreRetornoNicePlanet(Campo(Q_Documentos, "URL_RETORNO_NICEPLANET").asString(),
                          Campo(Q_Documentos, "NOME_ARQUIVO").asString());
}

void TF_Entidade2_Pecuarista::Q_DocumentosAfterInsert() {
    // Runs for a row appended by the document editor. The exclusion flag starts at 0, because the
    // list shows only rows with 0 and the new document would otherwise vanish at the next reading.
    Campo(Q_Documentos, "ID_PECUARISTA_DOCUMENTOS")
        .setValue(plat::Value(
            frame::NextSequenceValue(QStringLiteral("TALDA_PEC.SQ_PECUARISTA_DOCUMENTOS"))));
    Campo(Q_Documentos, "ID_PECUARISTA").setValue(plat::Value(idPecuarista()));
    Campo(Q_Documentos, "EXCLUIDO").setAsInteger(0);
}

void TF_Entidade2_Pecuarista::Q_DocumentosBeforePost() {
    const auto v = [this](const char* c) { return Campo(Q_Documentos, c).value(); };
    // The values are passed by position, so their order here has to match the fields of the
    // structure that the check takes. A refusal aborts the post, and with it the write that the
    // after-post hook would do.
    if (!ConfereDocumentoPecuarista({v("ID_PECUARISTA_DOCUMENTOS"), v("ID_PECUARISTA"), v("TIPO"),
                                     v("DATA_VALIDADE"), v("RESULTADO"), v("DATA_EMISSAO_CERTIDAO"),
                                     v("EXCLUIDO")}))
        frame::aborta();
}

// The look-up offers only lawsuits not yet linked; the farmer is bound on the
// dialog's query and kept across its searches.
void TF_Entidade2_Pecuarista::SpeedButton1Click() {
    armazenaPecuarista();
    forms::TF_PesquisaGlobal5& pesquisa = *forms::F_PesquisaGlobal5;
    const QString sql = SqlProcessosDisponiveis();
    // The parameter is bound after the text is set, because it belongs to that text; the same SQL
    // is then given to Open.
    pesquisa.Query->close();
    pesquisa.Query->sql().setText(sql);
    pesquisa.Query->paramByName(QStringLiteral("ID_PECUARISTA"))
        .setValue(plat::Value(idPecuarista()));
    const plat::Value escolhido = pesquisa.Open(sql, 1, 2, 3, forms::pgWordSearch);
    if (escolhido.isNull())
        return;
    // A row still in edit is finished and written first, so that it does not get mixed with the
    // new link.
    if (Q_Processos.editing()) {
        Q_Processos.post();
        aplica(Q_Processos);
    }
    // The append fires the after-insert hook, which fills the key and the farmer, so only the
    // chosen lawsuit is left to set.
    Q_Processos.append();
    try {
        Campo(Q_Processos, "ID_REINF_PROCESSO").setValue(escolhido);
        Q_Processos.post();
    } catch (...) {
        Q_Processos.cancel();  // a refused link leaves no row behind
        throw;
    }
    // The post only put the link in the cache; this writes it. The reading that follows fetches
    // the lawsuit's number, type and dates from the joined tables.
    aplica(Q_Processos);
    reabre(Q_Processos);
}

void TF_Entidade2_Pecuarista::SpeedButton2Click() {
    if (chaveAtual(Q_Processos, "ID_PECUARISTA_PROC_JUDICIAL").isNull())
        return;
    if (plat::messageDlg(QStringLiteral("Deseja excluir registro?"), plat::MsgType::Confirmation,
                         plat::Btn::YesNo) != plat::mrYes)
        return;
    // Removal only marks the row in the cache, and aplica then sends the delete to the database.
    // The user has confirmed by now, and the list is known to have a current row.
    Q_Processos.remove();
    aplica(Q_Processos);
}

void TF_Entidade2_Pecuarista::Q_ProcessosAfterInsert() {
    // The link's own key and the farmer's are both set here, so code that appends a link must not
    // depend on setting them itself.
    Campo(Q_Processos, "ID_PECUARISTA_PROC_JUDICIAL")
        .setValue(plat::Value(
            frame::NextSequenceValue(QStringLiteral("TALDA_PEC.SQ_PECUARISTA_PROC_JUDICIAL"))));
    Campo(Q_Processos, "ID_PECUARISTA").setValue(plat::Value(idPecuarista()));
}

void TF_Entidade2_Pecuarista::Q_ProcessosBeforePost() {
    // A refusal aborts the post by exception; SpeedButton1Click catches it, cancels the appended
    // row and passes the exception on.
    if (!ConfereProcessoPecuarista(idPecuarista(),
                                   Campo(Q_Processos, "ID_PECUARISTA_PROC_JUDICIAL").value(),
                                   Campo(Q_Processos, "ID_REINF_PROCESSO").value()))
        frame::aborta();
}

}  // namespace roles
