/*
 * Lists the units of measure and guards what is posted to them. The grid and the detail form share
 * Query1 through DataSource1, so an edit in the detail form is an edit of the list's current row.
 * The buttons hand Query1 to the detail form, which FormCreate must have created first. Posting
 * runs Query1BeforePost, and the changed rows are written by the statements in UpdateSQL1.
 */
#include "roles/U_Unidade_Medida.h"

#include "core/Error.h"
#include "db/Field.h"
#include "roles/TelaPapel.h"
#include "roles/U_Unidade_Medida_Detalhe.h"
#include "ui/Dialogs.h"

namespace roles {

TF_Unidade_Medida* F_Unidade_Medida = nullptr;

TF_Unidade_Medida::TF_Unidade_Medida(QWidget* owner) : TF_EntryGrid2(owner) {
    setObjectName(QStringLiteral("F_Unidade_Medida"));
    setCaption(QStringLiteral("Unidade de Medida"));
    Query1.setName(QStringLiteral("Query1"));
    // The left join keeps units that have no CT-e unit. The outer SELECT turns the joined
    // description into a plain column, so the text after it can name any column without the
    // aliases U and C.
    Query1.sql().setLines({
        QStringLiteral("SELECT * FROM ("),
        QStringLiteral(
            "SELECT U.CODIGO_UNIDADE_MEDIDA, U.DESCRICAO, U.FATOR, U.UNIDADE_MEDIDA_CTE,"),
        QStringLiteral("       C.DESCRICAO AS DESCRICAO_UNIDADE_CTE"),
        QStringLiteral("  FROM TALDA_MAT.UNIDADE_MEDIDA U"),
        QStringLiteral("  LEFT JOIN TALDA_FIS.V_CTE_UNIDADE_MEDIDA C"),
        QStringLiteral("    ON C.CODIGO_UNIDADE_MEDIDA = U.UNIDADE_MEDIDA_CTE"),
        QStringLiteral(") X"),
        QStringLiteral("/* Clausula ORDER BY */"),
        QStringLiteral("ORDER BY CODIGO_UNIDADE_MEDIDA"),
    });
    // DESCRICAO_UNIDADE_CTE is absent from the insert and the update because it belongs to the
    // joined view, not to this table.
    UpdateSQL1.insertSql().setText(QStringLiteral(
        "INSERT INTO TALDA_MAT.UNIDADE_MEDIDA (CODIGO_UNIDADE_MEDIDA, DESCRICAO, FATOR,\n"
        "  UNIDADE_MEDIDA_CTE)\n"
        "VALUES (:CODIGO_UNIDADE_MEDIDA, :DESCRICAO, :FATOR, :UNIDADE_MEDIDA_CTE)"));
    // The code is the key and can itself be edited, so the row is found by its value before the
    // edit: changing KG to KGM sets KGM where the code is still KG.
    UpdateSQL1.modifySql().setText(QStringLiteral(
        "UPDATE TALDA_MAT.UNIDADE_MEDIDA\n"
        "   SET CODIGO_UNIDADE_MEDIDA = :CODIGO_UNIDADE_MEDIDA, DESCRICAO = :DESCRICAO,\n"
        "       FATOR = :FATOR, UNIDADE_MEDIDA_CTE = :UNIDADE_MEDIDA_CTE\n"
        " WHERE CODIGO_UNIDADE_MEDIDA = :OLD_CODIGO_UNIDADE_MEDIDA"));
    UpdateSQL1.deleteSql().setText(
        QStringLiteral("DELETE FROM TALDA_MAT.UNIDADE_MEDIDA\n"
                       " WHERE CODIGO_UNIDADE_MEDIDA = :OLD_CODIGO_UNIDADE_MEDIDA"));
    // Query1 reads a join, so its rows are written through the statements of UpdateSQL1; posted
    // rows wait in the cache until they are applied.
    Query1.setCachedUpdates(true);
    Query1.setUpdateObject(&UpdateSQL1);
    Query1.afterInsert = [this](plat::DataSet&) { Query1AfterInsert(); };
    Query1.beforePost = [this](plat::DataSet&) { Query1BeforePost(); };
    DBGrid1 = new plat::DBGrid(QStringLiteral("DBGrid1"), body());
    DBGrid1->setColumns({{QStringLiteral("CODIGO_UNIDADE_MEDIDA"), QStringLiteral("Sigla"), 70},
                         {QStringLiteral("DESCRICAO"), QStringLiteral("Descrição"), 300}});
    montaGradeLista(DBGrid1, &DataSource1);
    B_Novo->onClick = [this](QWidget&) { B_NovoClick(); };
    resize(520, 400);
}

void TF_Unidade_Medida::FormCreate() {
    TF_EntryGrid2::FormCreate();
    MainTable = &Query1;
    // The detail form takes DataSource1 and binds to its data set at once, so it is created here
    // and owned by this list.
    F_Unidade_Medida_Detalhe = plat::Form::create<TF_Unidade_Medida_Detalhe>(this, &DataSource1);
}

void TF_Unidade_Medida::FormDestroy() {
    TF_EntryGrid2::FormDestroy();
    // The editor is owned by the list: its release went first.
    F_Unidade_Medida_Detalhe = nullptr;
    if (F_Unidade_Medida == this)
        F_Unidade_Medida = nullptr;
}

void TF_Unidade_Medida::B_NovoClick() {
    F_Unidade_Medida_Detalhe->NovoRegistro(Query1);
}

void TF_Unidade_Medida::B_AlteraClick() {
    TF_EntryGrid2::B_AlteraClick();
    F_Unidade_Medida_Detalhe->AlteraRegistro(Query1);
}

void TF_Unidade_Medida::B_ExcluiClick() {
    TF_EntryGrid2::B_ExcluiClick();
    // With the list closed or empty there is no current row to delete.
    if (!Query1.active() || Query1.isEmpty())
        return;
    F_Unidade_Medida_Detalhe->ExcluiRegistro(Query1);
}

void TF_Unidade_Medida::B_PrintClick() {
    // Set before the base handler runs, so that it finds the grid of this screen.
    Grid = DBGrid1;
    TF_EntryGrid2::B_PrintClick();
}

void TF_Unidade_Medida::Query1AfterInsert() {
    // A new unit starts as D, the value the detail form's radio group shows as Decimal.
    Campo(Query1, "FATOR").setAsString(QStringLiteral("D"));
}

void TF_Unidade_Medida::Query1BeforePost() {
    plat::Field& codigo = Campo(Query1, "CODIGO_UNIDADE_MEDIDA");
    // Done before the search below, so the comparison uses the code in the form it will be stored
    // in.
    codigo.setAsString(codigo.asString().toUpper());
    const plat::Value cte = Campo(Query1, "UNIDADE_MEDIDA_CTE").value();
    // A unit without a CT-e unit skips the check, so many units may leave the link blank.
    if (cte.isNull() || cte.toString().trimmed().isEmpty())
        return;
    plat::Query outra;
    // If KG holds CT-e unit 01, posting TON with 01 finds KG and is refused, while posting KG
    // again with 01 finds nothing, as its own code is excluded.
    outra.sql().setText(
        QStringLiteral("SELECT CODIGO_UNIDADE_MEDIDA, DESCRICAO FROM TALDA_MAT.UNIDADE_MEDIDA\n"
                       " WHERE UNIDADE_MEDIDA_CTE = :CTE\n"
                       "   AND CODIGO_UNIDADE_MEDIDA <> :CODIGO"));
    outra.paramByName(QStringLiteral("CTE")).setValue(cte);
    outra.paramByName(QStringLiteral("CODIGO")).setValue(codigo.value());
    outra.open();
    if (outra.isEmpty())
        return;
    plat::messageDlg(
        QStringLiteral("Operação Não Permitida! A Unidade de Medida \"") +
            Campo(outra, "CODIGO_UNIDADE_MEDIDA").asString() + QStringLiteral("-") +
            Campo(outra, "DESCRICAO").asString() +
            QStringLiteral("\" já está vinculada a esta Unidade de Medida CTe.\r\n"
                           "Somente é permitido vincular a Unidade de Medida de CTe a apenas "
                           "uma Unidade de Medida!"),
        plat::MsgType::Warning, plat::Btn::Ok);
    // The exception leaves the hook before the row is posted; the user has already read the reason
    // in the warning above.
    throw plat::SilentAbort();
}

}  // namespace roles
