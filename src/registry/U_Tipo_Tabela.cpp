/*
 * Lists the rows of TALDA_VEN.TIPO_TABELA in a read-only grid and edits them one at a time in a
 * separate form bound to the same data source. The new, change and delete buttons and a
 * double-click on the grid all reach B_NovoClick, which picks the editor's mode from the control
 * that sent the event. The query's own events do the rest: an insert takes its key and defaults
 * there, and a post refreshes the Sim/Não text columns. The update object then writes the real
 * columns back to the table.
 */
#include "registry/U_Tipo_Tabela.h"

#include <QGridLayout>

#include "frame/U_TALDA.h"

namespace registry {

namespace {

// Both texts must stay spelled as in the CASE expressions of the list's SELECT, or a row would
// read differently after a post than after a re-query.
const QString kSim = QStringLiteral("Sim");
const QString kNao = QStringLiteral("Não");

// The grid's "Sim"/"Não" column of each flag.
const std::pair<const char*, const char*> kColunasSimNao[] = {
    {"NECESSITA_APROVACAO", "CONFIRMAR"},
    {"NECESSITA_PERMISSAO", "PERMISSAO"},
    {"PERMITIR_ALTERAR_PRECO", "ALTERACAO"},
    {"TABELA_CUSTO", "CUSTO"},
    {"TABELA_VENDA", "VENDA"}};

}  // namespace

// ---------------------------------------------------------------- the editor

TF_Tipo_Tabela_Detalhe::TF_Tipo_Tabela_Detalhe(plat::DataSource* source, QWidget* owner)
    : TF_DetailGrid2(owner) {
    setObjectName(QStringLiteral("F_Tipo_Tabela_Detalhe"));
    setCaption(QStringLiteral("Detalhes Tipo Tabela"));
    auto* fields = new QWidget(body());
    auto* grid = new QGridLayout(fields);
    Label1 = new plat::Label(QStringLiteral("Label1"), QStringLiteral("Código"), fields);
    DBText1 = new plat::DBText(QStringLiteral("DBText1"), fields);
    // The key is shown in a display-only control, because a new record gets it from a sequence in
    // Q_Tipo_TabelaAfterInsert.
    DBText1->setDataField(source, QStringLiteral("ID_TIPO_TABELA"));
    Label2 = new plat::Label(QStringLiteral("Label2"), QStringLiteral("Descrição"), fields);
    DBEdit1 = new plat::DBEdit(QStringLiteral("DBEdit1"), fields);
    DBEdit1->setDataField(source, QStringLiteral("DESCRICAO"));
    DBEdit1->setMaxLength(60);
    grid->addWidget(Label1, 0, 0);
    grid->addWidget(DBText1, 0, 1);
    grid->addWidget(Label2, 1, 0);
    grid->addWidget(DBEdit1, 1, 1);
    // Binds one flag to a check box. The "1" and "0" match the numbers the insert defaults store
    // and the 0 that the SELECT and BeforePost test for.
    auto box = [&](const char* name, const char* caption, const char* field, int row) {
        auto* b =
            new plat::DBCheckBox(QString::fromLatin1(name), QString::fromUtf8(caption), fields);
        b->valueChecked = QStringLiteral("1");
        b->valueUnchecked = QStringLiteral("0");
        b->setDataField(source, QString::fromLatin1(field));
        grid->addWidget(b, row, 1);
        return b;
    };
    // NECESSITA_PERMISSAO has no box here, so a record made in this editor keeps the 0 given on
    // insert.
    DBCheckBox1 = box("DBCheckBox1", "Necessita Aprovação", "NECESSITA_APROVACAO", 2);
    DBCheckBox2 =
        box("DBCheckBox2", "Desabilitar Visualização do Preço de Tabela na Digitação do Pedido",
            "PERMITIR_ALTERAR_PRECO", 3);
    DBCheckBox3 = box("DBCheckBox3", "Tabela de Custo", "TABELA_CUSTO", 4);
    DBCheckBox4 = box("DBCheckBox4", "Campanha Venda", "CAMPANHA_VENDA", 5);
    DBCheckBox5 = box("DBCheckBox5", "Tabela de Venda", "TABELA_VENDA", 6);
    bodyLayout()->addWidget(fields);
    bodyLayout()->addStretch();
    FirstTabField = DBEdit1;
    resize(520, 280);
}

// ---------------------------------------------------------------- the list

TF_Tipo_Tabela::TF_Tipo_Tabela(QWidget* owner) : TF_EntryGrid2(owner) {
    setObjectName(QStringLiteral("F_Tipo_Tabela"));
    setCaption(QStringLiteral("Tipos Tabela"));
    Q_Tipo_Tabela.setName(QStringLiteral("Q_Tipo_Tabela"));
    // A null flag reads 'Sim', since NULL = 0 is not true and the CASE falls to its ELSE. The LEFT
    // JOIN keeps types whose ID_TIPO_ALCADA is null, as it is on every new record. The outer
    // SELECT turns computed names such as CONFIRMAR into plain columns.
    Q_Tipo_Tabela.sql().setLines({
        QStringLiteral("SELECT * FROM ("),
        QStringLiteral("SELECT T.ID_TIPO_TABELA, T.DESCRICAO, T.NECESSITA_APROVACAO,"),
        QStringLiteral("       T.NECESSITA_PERMISSAO, T.ID_TIPO_ALCADA, T.PERMITIR_ALTERAR_PRECO,"),
        QStringLiteral("       T.TABELA_CUSTO, T.TABELA_VENDA, T.CAMPANHA_VENDA,"),
        QStringLiteral("       A.DESCRICAO DESCRICAO_TIPO_ALCADA,"),
        QStringLiteral(
            "       CASE WHEN T.NECESSITA_APROVACAO = 0 THEN 'Não' ELSE 'Sim' END CONFIRMAR,"),
        QStringLiteral(
            "       CASE WHEN T.NECESSITA_PERMISSAO = 0 THEN 'Não' ELSE 'Sim' END PERMISSAO,"),
        QStringLiteral(
            "       CASE WHEN T.PERMITIR_ALTERAR_PRECO = 0 THEN 'Não' ELSE 'Sim' END ALTERACAO,"),
        QStringLiteral("       CASE WHEN T.TABELA_CUSTO = 0 THEN 'Não' ELSE 'Sim' END CUSTO,"),
        QStringLiteral("       CASE WHEN T.TABELA_VENDA = 0 THEN 'Não' ELSE 'Sim' END VENDA"),
        QStringLiteral("  FROM TALDA_VEN.TIPO_TABELA T"),
        QStringLiteral(
            "  LEFT JOIN TALDA_GER.TIPO_ALCADA A ON A.ID_TIPO_ALCADA = T.ID_TIPO_ALCADA"),
        QStringLiteral(") X"),
        QStringLiteral("/* Clausula ORDER BY */"),
        QStringLiteral("ORDER BY ID_TIPO_TABELA"),
    });
    // Just the table's own columns are written. The Sim/Não columns and DESCRICAO_TIPO_ALCADA
    // exist in the SELECT alone and must stay out of these statements.
    Upd_Tipo_Tabela.insertSql().setText(QStringLiteral(
        "INSERT INTO TALDA_VEN.TIPO_TABELA\n"
        "  (ID_TIPO_TABELA, DESCRICAO, NECESSITA_APROVACAO, NECESSITA_PERMISSAO, ID_TIPO_ALCADA,\n"
        "   PERMITIR_ALTERAR_PRECO, TABELA_CUSTO, TABELA_VENDA, CAMPANHA_VENDA)\n"
        "VALUES\n"
        "  (:ID_TIPO_TABELA, :DESCRICAO, :NECESSITA_APROVACAO, :NECESSITA_PERMISSAO,\n"
        "   :ID_TIPO_ALCADA, :PERMITIR_ALTERAR_PRECO, :TABELA_CUSTO, :TABELA_VENDA,\n"
        "   :CAMPANHA_VENDA)"));
    // The row is found by the key's old value, so the update still hits it when the key itself is
    // among the changed fields.
    Upd_Tipo_Tabela.modifySql().setText(QStringLiteral(
        "UPDATE TALDA_VEN.TIPO_TABELA\n"
        "   SET ID_TIPO_TABELA = :ID_TIPO_TABELA, DESCRICAO = :DESCRICAO,\n"
        "       NECESSITA_APROVACAO = :NECESSITA_APROVACAO,\n"
        "       NECESSITA_PERMISSAO = :NECESSITA_PERMISSAO, ID_TIPO_ALCADA = :ID_TIPO_ALCADA,\n"
        "       PERMITIR_ALTERAR_PRECO = :PERMITIR_ALTERAR_PRECO, TABELA_CUSTO = :TABELA_CUSTO,\n"
        "       TABELA_VENDA = :TABELA_VENDA, CAMPANHA_VENDA = :CAMPANHA_VENDA\n"
        " WHERE ID_TIPO_TABELA = :OLD_ID_TIPO_TABELA"));
    Upd_Tipo_Tabela.deleteSql().setText(
        QStringLiteral("/*PRG #4751*/\nDELETE FROM TALDA_VEN.TIPO_TABELA WHERE ID_TIPO_TABELA = "
                       ":OLD_ID_TIPO_TABELA"));
    Q_Tipo_Tabela.setUpdateObject(&Upd_Tipo_Tabela);
    Q_Tipo_Tabela.afterInsert = [this](plat::DataSet& ds) { Q_Tipo_TabelaAfterInsert(ds); };
    Q_Tipo_Tabela.beforePost = [this](plat::DataSet& ds) { Q_Tipo_TabelaBeforePost(ds); };

    DBGrid1 = new plat::DBGrid(QStringLiteral("DBGrid1"), body());
    std::vector<plat::GridColumn> columns = {
        {QStringLiteral("ID_TIPO_TABELA"), QStringLiteral("Código"), 60},
        {QStringLiteral("DESCRICAO"), QStringLiteral("Descrição"), 220},
        {QStringLiteral("CONFIRMAR"), QStringLiteral("Necessita Aprovação"), 120},
        {QStringLiteral("PERMISSAO"), QStringLiteral("Necessita Permissão"), 120},
        {QStringLiteral("ALTERACAO"), QStringLiteral("Permite Alterar Preço"), 130},
        {QStringLiteral("CUSTO"), QStringLiteral("Tabela Custo"), 90},
        {QStringLiteral("VENDA"), QStringLiteral("Tabela Venda"), 90}};
    // Hides PERMISSAO by its position in the list above. Adding or moving a column before it means
    // changing this index too.
    columns[3].visible = false;
    DBGrid1->setColumns(std::move(columns));
    DBGrid1->setReadOnly(true);
    DBGrid1->setDataSource(&DS_Tipo_Tabela);
    DBGrid1->onTitleClick = [this](plat::DBGrid& g, const plat::GridColumn& c) {
        OnCliqueTitulo(g, c);
    };
    // The grid passes itself as sender, which B_NovoClick treats as a change of the current row.
    DBGrid1->onDblClick = [this](QWidget& sender) { B_NovoClick(sender); };
    bodyLayout()->addWidget(DBGrid1, 1);
    Grid = DBGrid1;
    B_Novo->onClick = [this](QWidget& sender) { B_NovoClick(sender); };
    resize(800, 420);
}

void TF_Tipo_Tabela::FormCreate() {
    TF_EntryGrid2::FormCreate();
    MainTable = &Q_Tipo_Tabela;
}

void TF_Tipo_Tabela::FormShow() {
    TF_EntryGrid2::FormShow();
    // Set after the base FormShow, so both print controls end up enabled whatever state the base
    // left them in.
    B_Print->setEnabled(true);
    Imprime1->setEnabled(true);
}

// The base handler runs first. B_Altera is then passed on as sender, because that identity is what
// selects the change mode.
void TF_Tipo_Tabela::B_AlteraClick() {
    TF_EntryGrid2::B_AlteraClick();
    B_NovoClick(*B_Altera);
}

void TF_Tipo_Tabela::B_ExcluiClick() {
    TF_EntryGrid2::B_ExcluiClick();
    B_NovoClick(*B_Exclui);
}

// Any sender other than B_Novo, B_Altera or DBGrid1 ends in the delete branch, so a new control
// wired to this method needs its own test before the else.
void TF_Tipo_Tabela::B_NovoClick(QWidget& sender) {
    auto* editor = plat::Form::create<TF_Tipo_Tabela_Detalhe>(&DS_Tipo_Tabela, this);
    try {
        if (&sender == B_Novo)
            editor->NovoRegistro(Q_Tipo_Tabela);
        else if (&sender == B_Altera || &sender == DBGrid1)
            editor->AlteraRegistro(Q_Tipo_Tabela);
        else
            editor->ExcluiRegistro(Q_Tipo_Tabela);
    } catch (...) {
        // The editor is released on the failure path as well, then the exception goes on to the
        // caller. Each path releases it once.
        editor->release();
        throw;
    }
    editor->release();
}

// Runs as soon as an insert starts, so the sequence number is drawn before the user confirms, and
// this handler does not give it back on a cancel. With these defaults a posted record shows Não
// for CONFIRMAR, PERMISSAO and CUSTO, and Sim for ALTERACAO and VENDA.
void TF_Tipo_Tabela::Q_Tipo_TabelaAfterInsert(plat::DataSet& ds) {
    ds.fieldByName(QStringLiteral("ID_TIPO_TABELA"))
        .setAsInteger(frame::NextSequenceValue(QStringLiteral("talda_ven.sq_tipo_tabela")));
    ds.fieldByName(QStringLiteral("NECESSITA_APROVACAO")).setAsInteger(0);
    ds.fieldByName(QStringLiteral("NECESSITA_PERMISSAO")).setAsInteger(0);
    ds.fieldByName(QStringLiteral("ID_TIPO_ALCADA")).clear();
    ds.fieldByName(QStringLiteral("PERMITIR_ALTERAR_PRECO")).setAsInteger(1);
    ds.fieldByName(QStringLiteral("TABELA_CUSTO")).setAsInteger(0);
    ds.fieldByName(QStringLiteral("TABELA_VENDA")).setAsInteger(1);
    ds.fieldByName(QStringLiteral("CAMPANHA_VENDA")).setAsInteger(0);
}

void TF_Tipo_Tabela::Q_Tipo_TabelaBeforePost(plat::DataSet& ds) {
    // The grid shows the new flags at once, without a re-query.
    for (const auto& [flag, column] : kColunasSimNao) {
        // Same rule as the SELECT: only a stored 0 gives Não. A flag of 1 gives Sim, and so does a
        // null one. CAMPANHA_VENDA is not in the list because the SELECT has no text column for
        // it.
        const plat::Field& f = ds.fieldByName(QLatin1String(flag));
        ds.fieldByName(QLatin1String(column))
            .setAsString(!f.isNull() && f.asInteger() == 0 ? kNao : kSim);
    }
}

}  // namespace registry
