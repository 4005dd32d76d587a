/*
 * Builds the screen that keeps a party's carrier record, one row of TALDA_VEN.TRANSPORTADORA. The
 * constructor reads the configuration, prepares the query with its write statements, builds the
 * header and tabs, and only then opens the row for the party held by EntidadeAberta(). The tab
 * objects receive this screen by reference and work on the same row, QryTransportadora. Saving
 * goes through papel_; posting the row runs the checks in QryTransportadoraBeforePost, where any
 * of them can abort. Codes typed for manager and account are turned into stored keys during that
 * post. FormShow fills the tabs and applies the party's active or read-only mode.
 */
#include "roles/U_Entidade2_Transportadora.h"

#include <QGridLayout>
#include <QVBoxLayout>

#include "frame/Pesquisa.h"
#include "frame/TelaComum.h"
#include "frame/U_TALDA.h"
#include "registry/LinhaRotulada.h"
#include "registry/U_Entidade2_Detalhe.h"
#include "roles/U_Entidade2_Transportadora_Apolices.h"
#include "roles/U_Entidade2_Transportadora_Cartao.h"
#include "roles/U_Entidade2_Transportadora_Cte.h"
#include "roles/U_Entidade2_Transportadora_FreteCompra.h"
#include "roles/U_Entidade2_Transportadora_FreteVenda.h"
#include "roles/U_Entidade2_Transportadora_Mdfe.h"
#include "roles/U_Entidade2_Transportadora_Subcontratacao.h"
#include "ui/Menus.h"

namespace roles {

// Points at the current instance: CriaTelaTransportadora sets it, and both FormDestroy and the
// destructor clear it. It is null while no screen exists, so test it before use.
TF_Entidade2_Transportadora* F_Entidade2_Transportadora = nullptr;

namespace {

// Every column the row writes; the first two are its key and party, which
// an update leaves alone. TIPO_EMITENTE is written apart (0 is none).
const QStringList kColunas = {"SEQUENCIAL_TRANSPORTADORA",
                              "ID_ENTIDADE",
                              "RAZAO_SOCIAL",
                              "ENDERECO",
                              "NUMERO",
                              "BAIRRO",
                              "CIDADE",
                              "CEP",
                              "UF",
                              "CGC",
                              "INSCRICAO_ESTADUAL",
                              "TELEFONE",
                              "FAX",
                              "PLACA_VEICULO",
                              "UF_PLACA",
                              "CAPACIDADE_CARGA",
                              "CAPACIDADE_M3",
                              "CODIGO_CONTA_CONTABIL",
                              "ID_ENTIDADE_GERENTE",
                              "ID_CALCULO_FRETE_COMPRA",
                              "GERA_CTRC",
                              "ESPECIE",
                              "SERIE",
                              "SEQUENCIAL_CATEGORIA_ENTRADA",
                              "NATUREZA_OPERACAO_DE",
                              "NATUREZA_OPERACAO_FE",
                              "ACEITA_OBS_SUBCONTRATO",
                              "DESCONTAR_TAXA_MONITORAMENTO",
                              "TAXA_MONITORAMENTO",
                              "FORMA_DESCONTO",
                              "TIPO_COMESTIVEL",
                              "TIPO_NAO_COMESTIVEL",
                              "ENVIAR_EMAIL_TRANSPORTADORA",
                              "ID_AUTO_TEXTO",
                              "SUBCONTRATADO",
                              "TIPO_SUBCONTRATACAO",
                              "EMPRESA_LOCAL_PAGAR",
                              "ESPECIE_TITULO_PAGAR",
                              "CODIGO_EMPENHO_PAGAR",
                              "CODIGO_BANCO",
                              "NUMERO_CARTAO",
                              "TIPO_CARTAO",
                              "NUMERO_CONTROLE",
                              "PORTADOR_NOME",
                              "PORTADOR_CPF",
                              "PORTADOR_RG",
                              "PORTADOR_DATA_NASCIMENTO",
                              "OPERADORA_CELULAR",
                              "TIPO_PROPRIEDADE",
                              "RESIDE_DESDE",
                              "STATUS",
                              "GERAR_CONHECIMENTO_TRANSPORTE",
                              "SERIE_TRANSPORTE",
                              "UTILIZA_SERIE_TRAN_FORA_ESTADO",
                              "SERIE_TRANSPORTE_FORA_ESTADO",
                              "SITUACAO_TRIBUTARIA_PIS_COFINS",
                              "ALIQUOTA_PIS",
                              "ALIQUOTA_COFINS",
                              "RNTRC",
                              "MDFE_GERAR",
                              "MDFE_SERIE",
                              "SEQUENCIAL_CATEGORIA_PEDIDO",
                              "GERA_MDFE_AUTOMATICO",
                              "TIPO_TRANSPORTADOR",
                              "UTILIZA_SISTEMA_MONITORAMENTO"};

// Shared by the insert and the update so that both store the field alike: a 0 from the screen
// becomes NULL, a NULL stays NULL, and 3 is stored as 3. The cast gives the parameter a numeric
// type for the comparison with 0.
const char* const kTipoEmitente = "NULLIF(CAST(:TIPO_EMITENTE AS numeric), 0)";

// The column names double as parameter names, so one list yields both halves of the statement. For
// two columns A and B the joins give "(A, B, TIPO_EMITENTE)" and "VALUES (:A, :B, NULLIF(...))";
// the first colon comes from the template, the others from the separator. A new column therefore
// needs only an entry in kColunas, provided the query also returns it under that name.
QString insertTransportadora() {
    return QStringLiteral(
               "INSERT INTO TALDA_VEN.TRANSPORTADORA (%1, TIPO_EMITENTE)\n"
               "VALUES (:%2, %3)")
        .arg(kColunas.join(QStringLiteral(", ")), kColunas.join(QStringLiteral(", :")),
             QLatin1String(kTipoEmitente));
}

// mid(2) drops the first two entries of kColunas, so their order matters: moving another column to
// the front would silently leave it out of updates and let the key or the party be rewritten. The
// remaining names become pairs such as "CEP = :CEP".
QString modifyTransportadora() {
    QStringList pares;
    for (const QString& c : kColunas.mid(2))
        pares << c + QStringLiteral(" = :") + c;
    // Added by hand because its right side is an expression, not the plain parameter that the loop
    // produces.
    pares << QStringLiteral("TIPO_EMITENTE = ") + QLatin1String(kTipoEmitente);
    return QStringLiteral(
               "UPDATE TALDA_VEN.TRANSPORTADORA\n   SET %1\n"
               " WHERE SEQUENCIAL_TRANSPORTADORA = :OLD_SEQUENCIAL_TRANSPORTADORA")
        .arg(pares.join(QStringLiteral(",\n       ")));
}

plat::Field& campo(plat::DataSet& q, const char* nome) {
    return Campo(q, nome);
}

// The text is trimmed before the comparison, so NULL, "", "  " and " 0 " count as empty. The test
// is textual: "00" or "0.0" would count as filled.
bool vazioOuZero(const plat::Field& f) {
    return f.isNull() || f.asString().trimmed().isEmpty() || f.asString().trimmed() == "0";
}

}  // namespace

// Creator handed to the registry. The global is assigned once create returns, so code running
// inside the constructor can't rely on it yet.
plat::Form* CriaTelaTransportadora() {
    F_Entidade2_Transportadora = plat::Form::create<TF_Entidade2_Transportadora>(nullptr);
    return F_Entidade2_Transportadora;
}

// Ties the class name to its creator without building a screen. It has to run before the registry
// is asked for that name.
void RegistraTelaTransportadora() {
    registry::RegistraTelaEntidade(QStringLiteral("TF_Entidade2_Transportadora"),
                                   &CriaTelaTransportadora);
}

// The order of the steps counts. The query's SQL and events must be in place before the widgets
// bind to it, the tabs must exist before Cartao and Subcontratacao are called, and the party must
// already be open because its ID_ENTIDADE selects the row.
TF_Entidade2_Transportadora::TF_Entidade2_Transportadora(QWidget* owner) : TF_TelaPapel(owner) {
    setObjectName(QStringLiteral("F_Entidade2_Transportadora"));
    setCaption(QStringLiteral("Detalhes Transportadora"));
    leConfiguracao();
    montaConsulta();
    montaCabecalho();
    montaAbas();
    QryTransportadora.paramByName(QStringLiteral("ID_ENTIDADE"))
        .setValue(Campo(EntidadeAberta().qryEntidade, "ID_ENTIDADE").value());
    QryTransportadora.open();
    // Runs after open(), since the formats are set on fields of the opened query. They shape the
    // display alone, not the stored value.
    for (const char* c : {"TAXA_MONITORAMENTO", "ALIQUOTA_PIS", "ALIQUOTA_COFINS"})
        campo(QryTransportadora, c).setDisplayFormat(QStringLiteral("##,###,##0.00"));
    Cartao->Abre();
    Cartao->DefineMascaraCpf(MASK_CPF);
    // Without the session company's CNPJ no card call could name its
    // contractor: the screen does not open.
    if (!leEmpresa())
        frame::aborta();
    PageControl1->setActivePage(tsFreteCompra);
    Subcontratacao->rdgTipoSubcontratoClick();
    FirstTabField = dbePlaca;
}

// Clears the global only if it still refers to this object; if a newer screen has replaced it,
// that pointer must survive the end of the older one.
TF_Entidade2_Transportadora::~TF_Entidade2_Transportadora() {
    if (F_Entidade2_Transportadora == this)
        F_Entidade2_Transportadora = nullptr;
}

// Q_ConfigTalda is a member and stays open after this call, so its other columns remain readable
// while the screen lives. Here only the CPF mask is taken out, for the constructor to pass on to
// Cartao; an empty configuration table gives an empty mask.
void TF_Entidade2_Transportadora::leConfiguracao() {
    Q_ConfigTalda.setName(QStringLiteral("Q_ConfigTalda"));
    Q_ConfigTalda.sql().setText(
        QStringLiteral("SELECT CTE_VALIDA_CAD_SUBCONTRATADO, CTE_CODIGO_EMPENHO_CIOT,\n"
                       "       CTE_CODIGO_EMPENHO_CF, CTE_ESPECIE_TITULO_CIOT,\n"
                       "       CTE_EMPRESA_TITULO_CIOT, CTE_ESPECIE_TITULO_CF,\n"
                       "       CTE_EMPRESA_TITULO_CF, MASCARA_CPF\n"
                       "  FROM TALDA.CONFIG_TALDA"));
    Q_ConfigTalda.open();
    MASK_CPF = Q_ConfigTalda.isEmpty() ? QString() : campo(Q_ConfigTalda, "MASCARA_CPF").asString();
}

// The database session decides which company is meant, through PKG_TALDA.GET_EMPRESA(). False
// means that no company row matched, and CNPJ_Empresa is then left untouched.
bool TF_Entidade2_Transportadora::leEmpresa() {
    plat::Query q;
    q.sql().setText(QStringLiteral(
        "SELECT CGC FROM TALDA_FIS.EMPRESA WHERE CODIGO_EMPRESA = PKG_TALDA.GET_EMPRESA()"));
    q.open();
    if (q.isEmpty())
        return false;
    CNPJ_Empresa = campo(q, "CGC").asString();
    return true;
}

// The joins are LEFT joins so that a carrier with an unset or dangling reference still shows up,
// with blank descriptions. The joined columns serve the screen and are absent from kColunas, so
// editing one of them, such as CODIGO_GERENTE or NUMERO_CONTA, changes nothing in the table by
// itself; the checks before posting translate those two into keys.
void TF_Entidade2_Transportadora::montaConsulta() {
    QryTransportadora.setName(QStringLiteral("QryTransportadora"));
    QryTransportadora.sql().setText(QStringLiteral(
        "SELECT T.*, CF.DESCRICAO AS DESCRICAO_CALCULO_FRETE_COMPRA,\n"
        "       CC.CONTA AS NUMERO_CONTA, CC.DESCRICAO AS DESCRICAO_CONTA_CONTABIL,\n"
        "       ST.DESCRICAO AS DESC_SITUACAO_PIS_COFIS,\n"
        "       EM.RAZAO_SOCIAL AS DESCRICAO_LOCAL_PAGAR,\n"
        "       ET.CODIGO_ESPECIE, ET.DESCRICAO AS DESCRICAO_ESPECIE_TITULO,\n"
        "       EP.DESCRICAO AS DESCRICAO_EMPENHO,\n"
        "       G.CODIGO_ENTIDADE AS CODIGO_GERENTE, G.NOME AS NOME_GERENTE,\n"
        "       B.NOME AS DESCRICAO_BANCO, CE.DESCRICAO AS DESCRICAO_CATEGORIA,\n"
        "       NDE.NOME AS NOME_NATUREZA_DE, NFE.NOME AS NOME_NATUREZA_FE,\n"
        "       CP.DESCRICAO AS DESCRICAO_CATEGORIA_PEDIDO, AT.NOME AS DESCRICAO_AUTO_TEXTO\n"
        "  FROM TALDA_VEN.TRANSPORTADORA T\n"
        "  LEFT JOIN TALDA_VEN.CALCULO_FRETE CF ON CF.ID_CALCULO_FRETE = "
        "T.ID_CALCULO_FRETE_COMPRA\n"
        "  LEFT JOIN TALDA_FIS.CONTA_CONTABIL CC\n"
        "    ON CC.CODIGO_CONTA_CONTABIL = T.CODIGO_CONTA_CONTABIL\n"
        "  LEFT JOIN TALDA_FIS.SITUACAO_TRIBUTARIA_PIS_COFINS ST\n"
        "    ON ST.CODIGO_SITUACAO_PIS_COFINS = T.SITUACAO_TRIBUTARIA_PIS_COFINS\n"
        "  LEFT JOIN TALDA_FIS.EMPRESA EM ON EM.CODIGO_EMPRESA = T.EMPRESA_LOCAL_PAGAR\n"
        "  LEFT JOIN TALDA_FIN.ESPECIE_TITULO ET\n"
        "    ON ET.SEQUENCIAL_ESPECIE_TITULO = T.ESPECIE_TITULO_PAGAR\n"
        "  LEFT JOIN TALDA_GER.EMPENHO EP ON EP.CODIGO_EMPENHO = T.CODIGO_EMPENHO_PAGAR\n"
        "  LEFT JOIN TALDA_VEN.ENTIDADE G ON G.ID_ENTIDADE = T.ID_ENTIDADE_GERENTE\n"
        "  LEFT JOIN TALDA_FIN.BANCO B ON B.CODIGO_BANCO = T.CODIGO_BANCO\n"
        "  LEFT JOIN TALDA_MAT.CATEGORIA_NOTA_ENTRADA CE\n"
        "    ON CE.SEQUENCIAL_CATEGORIA_ENTRADA = T.SEQUENCIAL_CATEGORIA_ENTRADA\n"
        "  LEFT JOIN TALDA_MAT.NATUREZA_OPERACAO NDE\n"
        "    ON NDE.CODIGO_NATUREZA_OPERACAO = T.NATUREZA_OPERACAO_DE\n"
        "  LEFT JOIN TALDA_MAT.NATUREZA_OPERACAO NFE\n"
        "    ON NFE.CODIGO_NATUREZA_OPERACAO = T.NATUREZA_OPERACAO_FE\n"
        "  LEFT JOIN TALDA_VEN.CATEGORIA_PEDIDO CP\n"
        "    ON CP.SEQUENCIAL_CATEGORIA_PEDIDO = T.SEQUENCIAL_CATEGORIA_PEDIDO\n"
        "  LEFT JOIN TALDA.AUTO_TEXTO AT ON AT.ID_AUTO_TEXTO = T.ID_AUTO_TEXTO\n"
        " WHERE T.ID_ENTIDADE = :ID_ENTIDADE"));
    // The OLD_ parameter in the update and the delete carries the key as it was read, so the
    // statements find the stored row whatever the current field holds.
    UpdQryTransportadora.insertSql().setText(insertTransportadora());
    UpdQryTransportadora.modifySql().setText(modifyTransportadora());
    UpdQryTransportadora.deleteSql().setText(
        QStringLiteral("DELETE FROM TALDA_VEN.TRANSPORTADORA\n"
                       " WHERE SEQUENCIAL_TRANSPORTADORA = :OLD_SEQUENCIAL_TRANSPORTADORA"));
    // With cached updates a post keeps the change in memory, and the three statements above run
    // when the cache is applied. This is what lets GuardaLinha post in the middle of an edit.
    QryTransportadora.setCachedUpdates(true);
    QryTransportadora.setUpdateObject(&UpdQryTransportadora);
    QryTransportadora.afterInsert = [this](plat::DataSet&) { QryTransportadoraAfterInsert(); };
    QryTransportadora.beforePost = [this](plat::DataSet&) { QryTransportadoraBeforePost(); };
    // The two event flags follow the row's editing: raised when an edit starts, lowered once the
    // row is posted. FormShow also moves them while it fills the tabs.
    QryTransportadora.afterEdit = [this](plat::DataSet&) {
        AcionaEventoChkBox = true;
        AcionaEventoCbxManifesto = true;
    };
    QryTransportadora.afterPost = [this](plat::DataSet&) {
        AcionaEventoChkBox = false;
        AcionaEventoCbxManifesto = false;
    };
    // Runs as part of the save through papel_. The value matters to an insert; the update
    // statement leaves ID_ENTIDADE out.
    papel_.AoGravar([this] {
        // The party's key every time; its identity was copied when the row
        // was made.
        campo(QryTransportadora, "ID_ENTIDADE")
            .setValue(Campo(EntidadeAberta().qryEntidade, "ID_ENTIDADE").value());
    });
}

// Builds the part above the tabs. The widgets bind to data sources whose row isn't open yet, and
// the plate gets its edit mask only in FormShow, where the party's country is read.
void TF_Entidade2_Transportadora::montaCabecalho() {
    resize(760, 640);
    plat::DataSource* ent = &EntidadeAberta().dsEntidade;
    lblEntidade = new plat::DBText(QStringLiteral("lblEntidade"), body());
    lblEntidade->setDataField(ent, QStringLiteral("DESCRICAO_ENTIDADE"));
    Destaca(lblEntidade);
    bodyLayout()->addWidget(lblEntidade);

    plat::DataSource* ds = &DsqryTransportadora;
    const auto edita = [&](const char* nome, const char* campoNome) {
        auto* e = new plat::DBEdit(QString::fromLatin1(nome), body());
        e->setDataField(ds, QString::fromLatin1(campoNome));
        return e;
    };
    dbePlaca = new registry::TDBMaskEdit(QStringLiteral("dbePlaca"), body());
    dbePlaca->setDataField(ds, QStringLiteral("PLACA_VEICULO"));
    dbePlaca->setCharCase(plat::CharCase::Upper);
    dbeUfPlaca = edita("dbeUfPlaca", "UF_PLACA");
    dbeUfPlaca->setCharCase(plat::CharCase::Upper);
    dbeUfPlaca->setMaxLength(2);
    registry::LinhaRotulada(*this, "Placa", {dbePlaca, dbeUfPlaca});
    dbeCapacidadeCarga = edita("dbeCapacidadeCarga", "CAPACIDADE_CARGA");
    dbeCapacidadeM3 = edita("dbeCapacidadeM3", "CAPACIDADE_M3");
    registry::LinhaRotulada(*this, "Capacidade (Kg)", {dbeCapacidadeCarga});
    registry::LinhaRotulada(*this, "Capacidade (m³)", {dbeCapacidadeM3});

    // The user types the manager's code, but the row stores ID_ENTIDADE_GERENTE. edtGerenteExit
    // refreshes the name beside it, and checaGerente resolves the key when the row is posted.
    edtGerente = edita("edtGerente", "CODIGO_GERENTE");
    btnGerente = new plat::SpeedButton(QStringLiteral("btnGerente"), QStringLiteral("..."), body());
    btnGerente->setHint(QStringLiteral("Pesquisa o gerente"));
    txtNomeGerente = new plat::DBText(QStringLiteral("txtNomeGerente"), body());
    txtNomeGerente->setDataField(ds, QStringLiteral("NOME_GERENTE"));
    Destaca(txtNomeGerente);
    registry::LinhaRotulada(*this, "Gerente", {edtGerente, btnGerente, txtNomeGerente});
    LigaPesquisa(
        edtGerente, btnGerente, [this] { btnGerenteClick(); }, [this] { edtGerenteExit(); });
}

// Creates the pages first and then the objects that fill them. The order of creation is binding,
// because some tabs are placed inside widgets that another tab has made.
void TF_Entidade2_Transportadora::montaAbas() {
    PageControl1 = new plat::PageControl(QStringLiteral("PageControl1"), body());
    tsFreteCompra =
        PageControl1->addPage(QStringLiteral("tsFreteCompra"), QStringLiteral("Frete Compra"));
    tsFreteVenda =
        PageControl1->addPage(QStringLiteral("tsFreteVenda"), QStringLiteral("Frete Venda"));
    tsConhecimento = PageControl1->addPage(QStringLiteral("tsConhecimento"),
                                           QStringLiteral("Conhecimento de Transporte"));
    tsManifesto = PageControl1->addPage(QStringLiteral("tsManifesto"),
                                        QStringLiteral("Manifesto de Documentos Fiscais"));
    tsMonitoramento = PageControl1->addPage(QStringLiteral("tsMonitoramento"),
                                            QStringLiteral("Monitoramento Viagem"));
    bodyLayout()->addWidget(PageControl1, 1);

    FreteCompra = std::make_unique<AbaFreteCompra>(*this, tsFreteCompra);
    // Must come before Cartao and FreteVenda: it creates gbCartao and its own inner tsFreteVenda
    // page, which those two receive as parents. That inner page is not the outer tsFreteVenda of
    // PageControl1, although they share a name.
    Subcontratacao = std::make_unique<AbaSubcontratacao>(*this, tsFreteVenda);
    Cartao = std::make_unique<AbaCartao>(*this, Subcontratacao->gbCartao);
    FreteVenda = std::make_unique<AbaFreteVenda>(*this, Subcontratacao->tsFreteVenda);
    Conhecimento = std::make_unique<AbaConhecimento>(*this, tsConhecimento);
    Manifesto = std::make_unique<AbaManifesto>(*this, tsManifesto);
    // Lives inside two pages made by Conhecimento, so Conhecimento has to be built first.
    Apolices = std::make_unique<AbaApolices>(*this, Conhecimento->tsSeguro, Conhecimento->tsCND);
    // Connected after the tab objects exist, because the handler dereferences them.
    PageControl1->onPageChange = [this](plat::PageControl&) { PageControl1Change(); };

    auto* monitoramento = new QVBoxLayout(tsMonitoramento);
    cbxMonitoramento = new plat::DBCheckBox(
        QStringLiteral("cbxMonitoramento"),
        QStringLiteral("Realizar Integração Automática com Sistema de Monitoramento"),
        tsMonitoramento);
    // The checked and unchecked texts match the 0 that QryTransportadoraAfterInsert gives this
    // column, so a new row shows the box unticked instead of undefined.
    cbxMonitoramento->valueChecked = QStringLiteral("1");
    cbxMonitoramento->valueUnchecked = QStringLiteral("0");
    cbxMonitoramento->setDataField(&DsqryTransportadora,
                                   QStringLiteral("UTILIZA_SISTEMA_MONITORAMENTO"));
    monitoramento->addWidget(cbxMonitoramento);
    monitoramento->addStretch();
}

// Safe to call repeatedly from any handler about to write a field: a row already being edited is
// left alone, which also spares a second afterEdit.
void TF_Entidade2_Transportadora::EditaLinha() {
    if (!QryTransportadora.editing())
        QryTransportadora.edit();
}

// Reads the code from the party and not from the row, so it answers even before a carrier row
// exists. The two agree because a new row takes its SEQUENCIAL_TRANSPORTADORA from the same field.
qint64 TF_Entidade2_Transportadora::CodigoTransportadora() const {
    return Campo(EntidadeAberta().qryEntidade, "CODIGO_ENTIDADE").asInteger();
}

// Posts what was typed and goes straight back to editing. The post runs the full set of checks in
// QryTransportadoraBeforePost; if one aborts, edit() isn't reached. On success afterPost lowers
// the event flags and the new edit raises them again.
void TF_Entidade2_Transportadora::GuardaLinha() {
    if (!QryTransportadora.editing())
        return;
    QryTransportadora.post();
    QryTransportadora.edit();
}

// Gives the tabs the same notion of an empty field that the checks in this unit use.
bool TF_Entidade2_Transportadora::VazioOuZero(const plat::Field& f) {
    return vazioOuZero(f);
}

// Saves only when the query has no row or the row is still being inserted; for a row already
// stored it returns without touching pending edits. Afterwards the row is put back into editing so
// the user can carry on.
void TF_Entidade2_Transportadora::GravaLinhaNova() {
    if (!QryTransportadora.isEmpty() && QryTransportadora.state() != plat::DataSet::State::Insert)
        return;
    EditaLinha();
    GravaTransportadora();
    EditaLinha();
}

// Names are derived from the list: for a list called DBGrid2 the menu is pmDBGrid2 and its items
// are DBGrid21, DBGrid22 and so on, in the order given. Reordering the items therefore renames
// them. Captions are read as UTF-8 because they may hold accents.
void TF_Entidade2_Transportadora::MenuDaLista(QWidget* lista,
                                              std::initializer_list<ItemMenu> itens) {
    auto* menu = new plat::PopupMenu(QStringLiteral("pm") + lista->objectName(), lista);
    int n = 0;
    for (const ItemMenu& i : itens)
        menu->addItem(lista->objectName() + QString::number(++n), QString::fromUtf8(i.legenda),
                      QString::fromLatin1(i.atalho), i.acao);
    plat::attachPopup(lista, menu);
}

// Any widget is enabled or disabled, but the grey or white background is applied only to those
// that are a plat::Edit; for other kinds the cast yields null.
void TF_Entidade2_Transportadora::Libera(QWidget* w, bool ligado) {
    w->setEnabled(ligado);
    if (auto* e = dynamic_cast<plat::Edit*>(w))
        e->setColor(ligado ? QColor(Qt::white) : QColor(0xF0, 0xF0, 0xF0));
}

// Accepts null, and skips a widget that is hidden, disabled or already focused, so callers needn't
// know whether its tab is showing.
void TF_Entidade2_Transportadora::Foca(QWidget* w) {
    if (w && w->isVisible() && w->isEnabled() && !w->hasFocus())
        w->setFocus();
}

// ---------------------------------------------------------------- the row

void TF_Entidade2_Transportadora::QryTransportadoraAfterInsert() {
    // Fills a new row from the open party. The copied name, address and tax data are a snapshot:
    // later changes to the party don't reach the row through this method.
    plat::DataSet& q = QryTransportadora;
    plat::Query& e = EntidadeAberta().qryEntidade;
    campo(q, "ID_ENTIDADE").setValue(Campo(e, "ID_ENTIDADE").value());
    // The carrier code is the party's code; no sequence is drawn.
    campo(q, "SEQUENCIAL_TRANSPORTADORA").setValue(Campo(e, "CODIGO_ENTIDADE").value());
    // Destination column first, party column second; swapping a pair would ask the row for a field
    // of the party, as with CGC and CPF_CNPJ.
    const std::pair<const char*, const char*> copias[] = {{"RAZAO_SOCIAL", "NOME"},
                                                          {"ENDERECO", "ENDERECO"},
                                                          {"NUMERO", "NUMERO"},
                                                          {"BAIRRO", "BAIRRO"},
                                                          {"CIDADE", "CIDADE"},
                                                          {"CEP", "CEP"},
                                                          {"UF", "UF"},
                                                          {"CGC", "CPF_CNPJ"},
                                                          {"INSCRICAO_ESTADUAL", "RG_INSCRICAO"},
                                                          {"TELEFONE", "FONE"},
                                                          {"FAX", "FAX"}};
    for (const auto& [destino, origem] : copias)
        campo(q, destino).setValue(Campo(e, origem).value());
    // Switches and amounts start at 0 so that the row holds a definite "off" instead of NULL from
    // the beginning.
    for (const char* c : {"CAPACIDADE_CARGA", "CAPACIDADE_M3", "GERA_CTRC",
                          "DESCONTAR_TAXA_MONITORAMENTO", "TAXA_MONITORAMENTO", "TIPO_COMESTIVEL",
                          "TIPO_NAO_COMESTIVEL", "GERAR_CONHECIMENTO_TRANSPORTE", "SUBCONTRATADO",
                          "MDFE_GERAR", "GERA_MDFE_AUTOMATICO", "ENVIAR_EMAIL_TRANSPORTADORA",
                          "UTILIZA_SERIE_TRAN_FORA_ESTADO", "UTILIZA_SISTEMA_MONITORAMENTO"})
        campo(q, c).setValue(0);
    campo(q, "ACEITA_OBS_SUBCONTRATO").setValue(1);
    campo(q, "FORMA_DESCONTO").setValue(QStringLiteral("R"));
    campo(q, "TIPO_TRANSPORTADOR").setValue(QStringLiteral("NS"));
}

// Any check can abort, which stops the post and skips the steps after it. They also write: the
// account and manager keys are settled here, so a post that bypassed this event would store stale
// keys.
void TF_Entidade2_Transportadora::QryTransportadoraBeforePost() {
    checaContaContabil();
    checaConhecimento();
    Subcontratacao->ChecaAntesDeGravar();
    checaGerente();
    Manifesto->ChecaAntesDeGravar();
    Cartao->GravaListas();
    checaSemTipo();
}

// The row keeps the key of the account it shows by number; only a leaf
// account takes entries, and a vanished one leaves the row without account.
void TF_Entidade2_Transportadora::checaContaContabil() {
    const plat::Value numero = campo(QryTransportadora, "NUMERO_CONTA").value();
    plat::Value codigo;
    // With no number typed, codigo stays null and the assignment at the end clears the stored key.
    if (!numero.isNull()) {
        plat::Query conta;
        // The same account number may exist in several companies. The ordering puts the current
        // company's account first and otherwise takes the lowest company code: if companies 1 and
        // 3 both have it, company 3 gets its own, while company 2 gets the one of company 1.
        conta.sql().setText(QStringLiteral(
            "SELECT C.CODIGO_CONTA_CONTABIL,\n"
            "       PKG_CONTA_CONTABIL.POSSUI_FILHOS(C.CODIGO_CONTA_CONTABIL) AS POSSUI_FILHOS\n"
            "  FROM TALDA_FIS.CONTA_CONTABIL C\n"
            " WHERE C.CONTA = CAST(:CONTA AS numeric)\n"
            " ORDER BY CASE WHEN C.CODIGO_EMPRESA = CAST(:EMPRESA AS numeric) THEN 0 ELSE 1 END,\n"
            "          C.CODIGO_EMPRESA\n"
            " LIMIT 1"));
        conta.paramByName(QStringLiteral("CONTA")).setValue(numero);
        conta.paramByName(QStringLiteral("EMPRESA")).setValue(frame::CurrentCompany());
        conta.open();
        if (!conta.isEmpty()) {
            // An account with children only groups others, so the post is refused and the key
            // already in the row stays as it was.
            if (campo(conta, "POSSUI_FILHOS").asInteger() > 0) {
                frame::erro(QStringLiteral("A conta contábil não é do último nível !"));
                frame::aborta();
            }
            codigo = campo(conta, "CODIGO_CONTA_CONTABIL").value();
        }
    }
    campo(QryTransportadora, "CODIGO_CONTA_CONTABIL").setValue(codigo);
}

// The transport document fields are required only while the row is set to generate that document;
// otherwise they may stay blank.
void TF_Entidade2_Transportadora::checaConhecimento() {
    plat::DataSet& q = QryTransportadora;
    if (campo(q, "GERAR_CONHECIMENTO_TRANSPORTE").asInteger() != 1)
        return;
    // Shows which field is missing and aborts. The checks below count on aborta not returning, so
    // the user sees one message per attempt.
    const auto falta = [](const char* nomeCampo) {
        frame::informa(QStringLiteral("ATENÇÃO: É necessário informar o campo \"%1\" na aba "
                                      "Conhecimento de Transporte!")
                           .arg(QString::fromUtf8(nomeCampo)));
        frame::aborta();
    };
    if (vazioOuZero(campo(q, "SERIE_TRANSPORTE")))
        falta("Série");
    // The out-of-state series is asked for only when its switch is on, and a series of 0 counts as
    // missing.
    if (campo(q, "UTILIZA_SERIE_TRAN_FORA_ESTADO").asInteger() == 1 &&
        vazioOuZero(campo(q, "SERIE_TRANSPORTE_FORA_ESTADO")))
        falta("Série Fora do Estado");
    if (campo(q, "SITUACAO_TRIBUTARIA_PIS_COFINS").asString().trimmed().isEmpty())
        falta("Situação Tributária");
    if (!ValidaSituacaoTributaria())
        frame::aborta();
}

// Returns true only for a registered tax situation whose OPERACAO isn't "E". An empty code aborts
// instead of returning false, so callers that want a message for it must test beforehand, as
// checaConhecimento does.
bool TF_Entidade2_Transportadora::ValidaSituacaoTributaria() {
    plat::DataSet& q = QryTransportadora;
    const QString codigo = campo(q, "SITUACAO_TRIBUTARIA_PIS_COFINS").asString().trimmed();
    if (codigo.isEmpty())
        frame::aborta();
    plat::Query s;
    s.sql().setText(
        QStringLiteral("SELECT DESCRICAO, OPERACAO FROM TALDA_FIS.SITUACAO_TRIBUTARIA_PIS_COFINS\n"
                       " WHERE CODIGO_SITUACAO_PIS_COFINS = :CODIGO"));
    s.paramByName(QStringLiteral("CODIGO")).setAsString(codigo);
    s.open();
    if (s.isEmpty()) {
        frame::informa(QStringLiteral("ATENÇÃO: Situação Tributária não cadastrada!"));
        return false;
    }
    if (campo(s, "OPERACAO").asString() == QLatin1String("E")) {
        frame::informa(
            QStringLiteral("ATENÇÃO: Situação Tributária inválida! Selecione uma "
                           "Situação Tributária de Saída!"));
        // The rejected code and its description are cleared together so the screen doesn't show
        // one without the other. Editing is ensured first, since the method can be called outside
        // a post. An unregistered code, by contrast, is left in place for correction.
        EditaLinha();
        campo(q, "SITUACAO_TRIBUTARIA_PIS_COFINS").clear();
        campo(q, "DESC_SITUACAO_PIS_COFIS").clear();
        return false;
    }
    return true;
}

// The manager is a natural person; the row keeps its key. An emptied code
// takes the manager away.
void TF_Entidade2_Transportadora::checaGerente() {
    plat::DataSet& q = QryTransportadora;
    const QString codigo = campo(q, "CODIGO_GERENTE").asString().trimmed();
    if (codigo.isEmpty()) {
        campo(q, "ID_ENTIDADE_GERENTE").clear();
        return;
    }
    // The filter on TIPO_ENTIDADE matches the one used by the search and by edtGerenteExit; the
    // three must stay in step, or a manager accepted on screen could fail when the row is posted.
    const plat::Value id = frame::LookupValue(
        QStringLiteral("TALDA_VEN.ENTIDADE E"), QStringLiteral("E.ID_ENTIDADE"),
        QStringLiteral("E.CODIGO_ENTIDADE"), QStringLiteral("E.TIPO_ENTIDADE = 'F'"), codigo);
    if (id.isNull()) {
        // While the cursor is still in the field the post stops without a message, as
        // edtGerenteExit gives the same warning when the field is left. In both cases the abort
        // keeps a null key from being written below.
        if (!edtGerente->hasFocus()) {
            frame::aviso(QStringLiteral("ATENÇÃO! Gerente não localizado, por favor verifique!"));
            Foca(edtGerente);
        }
        frame::aborta();
    }
    campo(q, "ID_ENTIDADE_GERENTE").setValue(id);
}

// A row marked as subcontracted must say which type. The page holding the subcontracting controls
// is brought forward before aborting, so the user lands where the answer is due.
void TF_Entidade2_Transportadora::checaSemTipo() {
    plat::DataSet& q = QryTransportadora;
    if (campo(q, "SUBCONTRATADO").asInteger() == 1 &&
        campo(q, "TIPO_SUBCONTRATACAO").asString().trimmed().isEmpty()) {
        frame::informa(QStringLiteral("ATENÇÃO: É necessário informar o Tipo de Subcontratação."));
        PageControl1->setActivePage(tsFreteVenda);
        frame::aborta();
    }
}

bool TF_Entidade2_Transportadora::GravaTransportadora() {
    return papel_.Grava();
}

// ---------------------------------------------------------------- manager

void TF_Entidade2_Transportadora::btnGerenteClick() {
    // Tested here as well as by the button itself, so that a call arriving by another route can't
    // open the search while the button is locked.
    if (!btnGerente->isEnabled())
        return;
    frame::PesquisaCampo c;
    c.edit = edtGerente;
    c.sql = QStringLiteral(
        "SELECT E.CODIGO_ENTIDADE \"Código\", E.NOME \"Nome\", E.CPF_CNPJ \"CPF\"\n"
        "  FROM TALDA_VEN.ENTIDADE E\n"
        " WHERE E.TIPO_ENTIDADE = 'F'");
    c.campoPadrao = 2;
    c.campo = QStringLiteral("CODIGO_GERENTE");
    // After a choice the same lookup runs as when the field is left, which fills in the manager's
    // name.
    c.saida = [this] { edtGerenteExit(); };
    frame::Pesquisa(QryTransportadora, c);
}

// Refreshes only the name shown; the key is written later by checaGerente. An emptied code clears
// the name and is accepted, since a carrier may have no manager.
void TF_Entidade2_Transportadora::edtGerenteExit() {
    EditaLinha();
    plat::DataSet& q = QryTransportadora;
    const QString codigo = campo(q, "CODIGO_GERENTE").asString().trimmed();
    if (codigo.isEmpty()) {
        campo(q, "NOME_GERENTE").clear();
        return;
    }
    const plat::Value nome = frame::LookupValue(
        QStringLiteral("TALDA_VEN.ENTIDADE E"), QStringLiteral("E.NOME"),
        QStringLiteral("E.CODIGO_ENTIDADE"), QStringLiteral("TIPO_ENTIDADE = 'F'"), codigo);
    // Written before the null test so that an unknown code also wipes the previous manager's name.
    // The focus then returns to the field for another try.
    campo(q, "NOME_GERENTE").setValue(nome);
    if (nome.isNull()) {
        frame::aviso(QStringLiteral("ATENÇÃO! Gerente não localizado, por favor verifique!"));
        edtGerente->setFocus();
    }
}

// ---------------------------------------------------------------- life cycle

void TF_Entidade2_Transportadora::FormShow() {
    TF_DetailGrid2::FormShow();
    const bool brasil = Campo(EntidadeAberta().qryEntidade, "CODIGO_PAIS").asInteger() == 55;
    // The masks differ only in the character after the first digit of the second group: A for
    // country code 55, 0 for the others.
    dbePlaca->setEditMask(brasil ? QStringLiteral("LLL 0A00") : QStringLiteral("LLL 000"));
    PageControl1->setActivePage(tsFreteCompra);
    Subcontratacao->cbxSubcontratadoClick();
    Conhecimento->pcConhecimento->setActivePage(Conhecimento->tsGeral);
    // Both flags are held down while the controls take their values from the row, and raised again
    // on the last lines. An abort or early return added in between would leave them down.
    AcionaEventoChkBox = false;
    AcionaEventoCbxManifesto = false;
    Conhecimento->MostraDaLinha();
    Manifesto->MostraDaLinha();
    FreteCompra->Abre();
    FreteVenda->Abre();
    Conhecimento->Abre();
    Manifesto->Abre();
    Apolices->Abre();
    papel_.AplicaModoEntidade();
    // The read-only mode of an inactive party leaves the tabs' own locks be.
    if (TelaPapel::EntidadeAtiva()) {
        // This second pass comes after AplicaModoEntidade on purpose, so that for an active party
        // the tabs' own state has the last word over the general mode.
        FreteCompra->MostraDaLinha();
        FreteVenda->MostraDaLinha();
        Conhecimento->MostraDaLinha();
        Manifesto->MostraDaLinha();
    }
    AcionaEventoChkBox = true;
    AcionaEventoCbxManifesto = true;
}

// Choosing a document tab shows its switches as the row holds them.
void TF_Entidade2_Transportadora::PageControl1Change() {
    // For an inactive party nothing is refreshed, since showing the switches again could undo the
    // read-only mode set in FormShow.
    if (!TelaPapel::EntidadeAtiva())
        return;
    if (PageControl1->activePage() == tsFreteVenda) {
        // Returning to this tab starts at its inner freight page with the first grid column
        // selected, wherever the user had left it.
        Subcontratacao->PageControlFrete->setActivePage(Subcontratacao->tsFreteVenda);
        FreteVenda->DBGrid2->setSelectedIndex(0);
    } else if (PageControl1->activePage() == tsConhecimento)
        Conhecimento->MostraDaLinha();
    else if (PageControl1->activePage() == tsManifesto)
        Manifesto->MostraDaLinha();
}

// The manifest series typed in their grid are stored first: the row's
// checks look for them in the database.
void TF_Entidade2_Transportadora::B_GravaClick() {
    Manifesto->GravaSeries();
    TF_TelaPapel::B_GravaClick();
}

// Closing leaves the series grid, which stores what was typed there; the
// close question's save then finds it.
void TF_Entidade2_Transportadora::FormCloseQuery(bool& canClose) {
    Manifesto->GravaSeries();
    TF_TelaPapel::FormCloseQuery(canClose);
}

void TF_Entidade2_Transportadora::FormClose(plat::CloseAction&) {
    QryTransportadora.close();
    FreteCompra->PostaPendente();
    FreteVenda->PostaPendente();
}

void TF_Entidade2_Transportadora::FormDestroy() {
    // Makes the same guarded reset as the destructor. Whichever runs second finds the pointer
    // already changed and does nothing.
    if (F_Entidade2_Transportadora == this)
        F_Entidade2_Transportadora = nullptr;
}

}  // namespace roles
