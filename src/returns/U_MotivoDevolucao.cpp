/*
 * Lists the reasons for sales returns, active or inactive by a radio choice, and hands insertion,
 * change and deletion to a separate detail form. Both forms work on the same cached query: the
 * detail form receives it with each request, and the update statements set in the constructor
 * describe how its rows reach the table. Showing the form or changing the radio reopens the query
 * with the chosen state. Events on the query fill in a new row and keep its Sim/Não texts in line
 * with the numeric flags.
 */
#include "returns/U_MotivoDevolucao.h"

#include "db/Field.h"
#include "frame/U_TALDA.h"
#include "returns/U_MotivoDevolucaoDetalhe.h"

namespace returns {

TF_MotivoDevolucao* F_MotivoDevolucao = nullptr;

// Null and zero both give "Não"; other numbers give "Sim".
QString SimNao(const plat::Value& flag) {
    return !flag.isNull() && flag.toDouble() != 0 ? QStringLiteral("Sim") : QStringLiteral("Não");
}

namespace {

// Shortens field access by taking a plain literal, which has to be Latin-1 text.
plat::Field& campo(plat::DataSet& ds, const char* nome) {
    return ds.fieldByName(QString::fromLatin1(nome));
}

}  // namespace

TF_MotivoDevolucao::TF_MotivoDevolucao(QWidget* owner) : TF_EntryGrid2(owner) {
    setObjectName(QStringLiteral("F_MotivoDevolucao"));
    setCaption(QStringLiteral("Motivo Devolução"));
    Query1.setName(QStringLiteral("Query1"));
    Query1.sql().setLines({
        QStringLiteral("SELECT * FROM ("),
        QStringLiteral("SELECT /*PRG #5134*/ M.CODIGO_MOTIVO_DEVOLUCAO_VENDA, M.DESCRICAO,"),
        QStringLiteral(
            "       M.QUEBRA_PESO, M.CONFIRMAR_MOTIVO, M.ID_SETOR_OCORRENCIA_DEVOLUCAO,"),
        QStringLiteral("       M.ATIVO, M.GERA_ENTRADA_ESTOQUE, M.EFETUA_ABATIMENTO_TITULO,"),
        QStringLiteral("       M.CODIGO_BAIXA_DEVOLUCAO, M.DEDUZIR_COTA_VENDA,"),
        QStringLiteral("       M.GERA_DEBITO_COMISSAO_AGENTE, M.INSTRUCAO_COBRANCA_COM_ENVIO,"),
        QStringLiteral("       M.INSTRUCAO_COBRANCA_SEM_ENVIO,"),
        QStringLiteral("       CASE WHEN M.QUEBRA_PESO = 0 THEN 'Não' ELSE 'Sim' END"
                       " DESCRICAO_QUEBRA_PESO,"),
        QStringLiteral("       CASE WHEN M.CONFIRMAR_MOTIVO = 0 THEN 'Não' ELSE 'Sim' END"
                       " DESCRICAO_CONFIRMAR"),
        QStringLiteral("  FROM TALDA_VEN.MOTIVO_DEVOLUCAO_VENDA M"),
        QStringLiteral(" WHERE M.ATIVO = :ATIVO"),
        QStringLiteral(") X"),
        QStringLiteral("/* Clausula ORDER BY */"),
        QStringLiteral("ORDER BY CODIGO_MOTIVO_DEVOLUCAO_VENDA"),
    });
    // Starts with active reasons, matching the radio group's initial index 0; `reabre` sets it
    // again before each opening.
    Query1.paramByName(QStringLiteral("ATIVO")).setAsInteger(1);
    // Only these six columns are written. The query also selects others, such as
    // GERA_ENTRADA_ESTOQUE, and the two computed texts, but values put in those fields are not
    // stored by these statements.
    UpdateSQL1.insertSql().setText(QStringLiteral(
        "INSERT INTO TALDA_VEN.MOTIVO_DEVOLUCAO_VENDA (CODIGO_MOTIVO_DEVOLUCAO_VENDA, DESCRICAO,\n"
        "  QUEBRA_PESO, CONFIRMAR_MOTIVO, ID_SETOR_OCORRENCIA_DEVOLUCAO, ATIVO)\n"
        "VALUES (:CODIGO_MOTIVO_DEVOLUCAO_VENDA, :DESCRICAO, :QUEBRA_PESO, :CONFIRMAR_MOTIVO,\n"
        "  :ID_SETOR_OCORRENCIA_DEVOLUCAO, :ATIVO)"));
    // The OLD_ parameter carries the key as it was read, so the row is found by its original code;
    // the code itself is not among the columns updated.
    UpdateSQL1.modifySql().setText(QStringLiteral(
        "UPDATE TALDA_VEN.MOTIVO_DEVOLUCAO_VENDA\n"
        "   SET DESCRICAO = :DESCRICAO, QUEBRA_PESO = :QUEBRA_PESO,\n"
        "       CONFIRMAR_MOTIVO = :CONFIRMAR_MOTIVO,\n"
        "       ID_SETOR_OCORRENCIA_DEVOLUCAO = :ID_SETOR_OCORRENCIA_DEVOLUCAO, ATIVO = :ATIVO\n"
        " WHERE CODIGO_MOTIVO_DEVOLUCAO_VENDA = :OLD_CODIGO_MOTIVO_DEVOLUCAO_VENDA"));
    UpdateSQL1.deleteSql().setText(QStringLiteral(
        "DELETE FROM TALDA_VEN.MOTIVO_DEVOLUCAO_VENDA\n"
        " WHERE CODIGO_MOTIVO_DEVOLUCAO_VENDA = :OLD_CODIGO_MOTIVO_DEVOLUCAO_VENDA"));
    // Posted changes stay in memory until they are applied through the update object. It is needed
    // because the query selects from a subquery with computed columns, so the statements are
    // supplied by hand.
    Query1.setCachedUpdates(true);
    Query1.setUpdateObject(&UpdateSQL1);
    Query1.afterInsert = [this](plat::DataSet&) { Query1AfterInsert(); };
    Query1.beforePost = [this](plat::DataSet&) { Query1BeforePost(); };

    rdgAtivos = new plat::RadioGroup(QStringLiteral("rdgAtivos"), QString(), body());
    rdgAtivos->setItems({QStringLiteral("Ativo"), QStringLiteral("Inativo")}, 2);
    rdgAtivos->setItemIndex(0);
    rdgAtivos->onClick = [this](QWidget&) { rdgAtivosClick(); };
    bodyLayout()->addWidget(rdgAtivos);
    DBGrid1 = new plat::DBGrid(QStringLiteral("DBGrid1"), body());
    plat::GridColumn quebra{QStringLiteral("DESCRICAO_QUEBRA_PESO"),
                            QStringLiteral("Quebra de Peso"), 100};
    quebra.alignment = Qt::AlignCenter;
    plat::GridColumn confirmar{QStringLiteral("DESCRICAO_CONFIRMAR"),
                               QStringLiteral("Confirmar Motivo"), 110};
    confirmar.alignment = Qt::AlignCenter;
    DBGrid1->setColumns(
        {{QStringLiteral("CODIGO_MOTIVO_DEVOLUCAO_VENDA"), QStringLiteral("Código"), 60},
         {QStringLiteral("DESCRICAO"), QStringLiteral("Descrição"), 300},
         quebra,
         confirmar});
    montaGradeLista(DBGrid1, &DataSource1);
    B_Novo->onClick = [this](QWidget&) { B_NovoClick(); };
    resize(640, 420);
}

// The base creation runs first, then the base is pointed at this form's query. The detail form
// gets this form's data source, so both follow the same current row.
void TF_MotivoDevolucao::FormCreate() {
    TF_EntryGrid2::FormCreate();
    MainTable = &Query1;
    try {
        F_MotivoDevolucaoDetalhe =
            plat::Form::create<TF_MotivoDevolucaoDetalhe>(this, &DataSource1);
    } catch (...) {
        // Without its editor the list still shows the reasons.
        F_MotivoDevolucaoDetalhe = nullptr;
    }
}

void TF_MotivoDevolucao::FormShow() {
    TF_EntryGrid2::FormShow();
    reabre();
}

// Clears the shared pointers so that later code does not reach destroyed forms. The list's own
// pointer is cleared only if it still refers to this instance, leaving one set to another list
// intact.
void TF_MotivoDevolucao::FormDestroy() {
    TF_EntryGrid2::FormDestroy();
    F_MotivoDevolucaoDetalhe = nullptr;
    if (F_MotivoDevolucao == this)
        F_MotivoDevolucao = nullptr;
}

// Turns the radio position into the ATIVO value: index 0 gives 1, index 1 gives 0. No selection
// (-1) also counts as active.
int TF_MotivoDevolucao::ativoEscolhido() const {
    return rdgAtivos->itemIndex() == 1 ? 0 : 1;
}

// The query is closed before its parameter changes, because the rows are selected by ATIVO when it
// opens.
void TF_MotivoDevolucao::reabre() {
    Query1.close();
    Query1.paramByName(QStringLiteral("ATIVO")).setAsInteger(ativoEscolhido());
    Query1.open();
}

void TF_MotivoDevolucao::rdgAtivosClick() {
    reabre();
    // Focus goes back to the grid only when it is visible, as a hidden control cannot usefully
    // take it.
    if (DBGrid1->isVisible())
        DBGrid1->setFocus();
}

void TF_MotivoDevolucao::B_NovoClick() {
    if (F_MotivoDevolucaoDetalhe)
        F_MotivoDevolucaoDetalhe->NovoRegistro(Query1);
}

// The base handler runs first, then the current row is handed to the detail form; without that
// form nothing more happens.
void TF_MotivoDevolucao::B_AlteraClick() {
    TF_EntryGrid2::B_AlteraClick();
    if (F_MotivoDevolucaoDetalhe)
        F_MotivoDevolucaoDetalhe->AlteraRegistro(Query1);
}

void TF_MotivoDevolucao::B_ExcluiClick() {
    TF_EntryGrid2::B_ExcluiClick();
    // Deletion needs a current row, so a closed or empty list stops here as well as a missing
    // detail form.
    if (!F_MotivoDevolucaoDetalhe || !Query1.active() || Query1.isEmpty())
        return;
    F_MotivoDevolucaoDetalhe->ExcluiRegistro(Query1);
}

void TF_MotivoDevolucao::B_PrintClick() {
    // The base class prints whatever `Grid` points to, so it must be set before the base handler
    // is called.
    Grid = DBGrid1;
    TF_EntryGrid2::B_PrintClick();
}

// Fills a new row as soon as it is inserted. The code is drawn from the sequence at this point
// rather than on saving, so abandoning the row leaves a gap in the numbering. The two texts are
// set by hand because the row has not come through the SELECT that computes them. ATIVO starts at
// 1 even when the inactive reasons are being listed.
void TF_MotivoDevolucao::Query1AfterInsert() {
    campo(Query1, "CODIGO_MOTIVO_DEVOLUCAO_VENDA")
        .setValue(plat::Value(
            frame::NextSequenceValue(QStringLiteral("Talda_Ven.Sq_Motivo_Devolucao_Venda"))));
    campo(Query1, "QUEBRA_PESO").setAsInteger(0);
    campo(Query1, "CONFIRMAR_MOTIVO").setAsInteger(1);
    campo(Query1, "DESCRICAO_CONFIRMAR").setAsString(QStringLiteral("Sim"));
    campo(Query1, "DESCRICAO_QUEBRA_PESO").setAsString(QStringLiteral("Não"));
    campo(Query1, "ATIVO").setAsInteger(1);
}

// Recomputes both texts from the flags before the row is posted, since the cached row does not
// pass through the query's CASE expressions again. Changing CONFIRMAR_MOTIVO from 1 to 0, for
// example, turns its text from "Sim" to "Não" in the grid at once.
void TF_MotivoDevolucao::Query1BeforePost() {
    campo(Query1, "DESCRICAO_QUEBRA_PESO")
        .setAsString(SimNao(campo(Query1, "QUEBRA_PESO").value()));
    campo(Query1, "DESCRICAO_CONFIRMAR")
        .setAsString(SimNao(campo(Query1, "CONFIRMAR_MOTIVO").value()));
}

}  // namespace returns
