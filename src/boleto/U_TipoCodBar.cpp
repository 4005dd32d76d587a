/*
 * Edits one bar-code type together with the field rows that belong to it. The type is a record of
 * the bank editor's dataset, to which the controls at the top are bound, while the field rows come
 * from this form's own query, filtered by the type's id. The rows are loaded when the form is
 * shown and reloaded after a row is added or changed. The grid is read-only: the buttons pass the
 * query to a separate row editor, and the query's insert and post hooks fill in new rows and check
 * the field name.
 */
#include "boleto/U_TipoCodBar.h"

#include <QGridLayout>
#include <QHBoxLayout>

#include "boleto/U_Banco_Detalhe.h"
#include "boleto/U_Config_Boleto.h"
#include "core/Error.h"
#include "db/Field.h"
#include "frame/U_TALDA.h"
#include "ui/Dialogs.h"

namespace boleto {

// The bank editor is both the owner and the source of the type record, so it must not be null. The
// row editor is not created here but in FormCreate, which has to run before a button is used.
TF_TipoCodBar::TF_TipoCodBar(TF_Banco_Detalhe* editor)
    : TF_DetailGrid2(editor), F_Banco_Detalhe(editor) {
    setObjectName(QStringLiteral("F_TipoCodBar"));
    setCaption(QStringLiteral("Tipo de CodBar"));
    plat::DataSource* ds = &editor->DS_TipoCodBar;
    // Widgets are created with header or body() as parent, and Qt frees them with it; the member
    // pointers do not own them.
    auto* header = new QWidget(body());
    auto* grid = new QGridLayout(header);
    DBText1 = new plat::DBText(QStringLiteral("DBText1"), header);
    DBText1->setDataField(ds, QStringLiteral("ID_TIPO_CODBAR"));
    QFont negrito = DBText1->font();
    negrito.setBold(true);
    DBText1->setFont(negrito);
    DBText1->setStyleSheet(QStringLiteral("color: navy"));
    DBEdit1 = new plat::DBEdit(QStringLiteral("DBEdit1"), header);
    DBEdit1->setDataField(ds, QStringLiteral("DESCRICAO"));
    DBEdit1->setMaxLength(60);
    Chk_Padrao =
        new plat::DBCheckBox(QStringLiteral("Chk_Padrao"), QStringLiteral("Padrão"), header);
    Chk_Padrao->valueChecked = QStringLiteral("1");
    Chk_Padrao->valueUnchecked = QStringLiteral("0");
    Chk_Padrao->setDataField(ds, QStringLiteral("CODIGO_BARRA_PADRAO"));
    grid->addWidget(new plat::Label(QStringLiteral("Label1"), QStringLiteral("Código"), header), 0,
                    0);
    grid->addWidget(DBText1, 0, 1);
    grid->addWidget(new plat::Label(QStringLiteral("Label2"), QStringLiteral("Descrição"), header),
                    1, 0);
    grid->addWidget(DBEdit1, 1, 1);
    grid->addWidget(Chk_Padrao, 1, 2);
    grid->setColumnStretch(1, 1);
    bodyLayout()->addWidget(header);

    Q_Config_Boleto.setName(QStringLiteral("Q_Config_Boleto"));
    // Rows are read from a view and written to the table CONFIG_BOLETO by the statements below.
    // DESCRICAO_TIPO is read for the grid's grouping and is not written back.
    Q_Config_Boleto.sql().setLines({
        QStringLiteral(
            "SELECT V.SEQUENCIAL_CONFIG_BOLETO, V.ID_TIPO_CODBAR, V.CODIGO_BANCO, V.TIPO,"),
        QStringLiteral("       V.ORDEM, V.NOME_CAMPO, V.DESCRICAO, V.POSICAO, V.TAMANHO,"),
        QStringLiteral("       V.DESCRICAO_TIPO"),
        QStringLiteral("  FROM TALDA_FIN.V_CONFIG_BOLETO V"),
        QStringLiteral(" WHERE V.ID_TIPO_CODBAR = :ID_TIPO_CODBAR"),
        QStringLiteral(" ORDER BY V.TIPO, V.ORDEM"),
    });
    UPD_Config_Boleto.insertSql().setText(QStringLiteral(
        "INSERT INTO TALDA_FIN.CONFIG_BOLETO\n"
        "  (SEQUENCIAL_CONFIG_BOLETO, ID_TIPO_CODBAR, CODIGO_BANCO, TIPO, ORDEM, NOME_CAMPO,\n"
        "   DESCRICAO, POSICAO, TAMANHO)\n"
        "VALUES (:SEQUENCIAL_CONFIG_BOLETO, :ID_TIPO_CODBAR, :CODIGO_BANCO, :TIPO, :ORDEM,\n"
        "   :NOME_CAMPO, :DESCRICAO, :POSICAO, :TAMANHO)"));
    // The type and the bank are left out of the SET list, so a change cannot move a row to another
    // type. The key is matched through its OLD_ parameter.
    UPD_Config_Boleto.modifySql().setText(QStringLiteral(
        "UPDATE TALDA_FIN.CONFIG_BOLETO\n"
        "   SET TIPO = :TIPO, ORDEM = :ORDEM, NOME_CAMPO = :NOME_CAMPO, DESCRICAO = :DESCRICAO,\n"
        "       POSICAO = :POSICAO, TAMANHO = :TAMANHO\n"
        " WHERE SEQUENCIAL_CONFIG_BOLETO = :OLD_SEQUENCIAL_CONFIG_BOLETO"));
    UPD_Config_Boleto.deleteSql().setText(
        QStringLiteral("DELETE FROM TALDA_FIN.CONFIG_BOLETO\n"
                       " WHERE SEQUENCIAL_CONFIG_BOLETO = :OLD_SEQUENCIAL_CONFIG_BOLETO"));
    Q_Config_Boleto.setUpdateObject(&UPD_Config_Boleto);
    Q_Config_Boleto.afterInsert = [this](plat::DataSet&) { Q_Config_BoletoAfterInsert(); };
    Q_Config_Boleto.beforePost = [this](plat::DataSet&) { Q_Config_BoletoBeforePost(); };

    grdCfgBoleto = new plat::GridView(QStringLiteral("grdCfgBoleto"), body());
    std::vector<plat::GridViewColumn> colunas = {
        {QStringLiteral("ORDEM"), QStringLiteral("Ordem"), 50},
        {QStringLiteral("NOME_CAMPO"), QStringLiteral("Campo"), 160},
        {QStringLiteral("DESCRICAO"), QStringLiteral("Descrição Campo"), 200},
        {QStringLiteral("POSICAO"), QStringLiteral("Posição"), 60},
        {QStringLiteral("TAMANHO"), QStringLiteral("Tamanho"), 60},
        {QStringLiteral("DESCRICAO_TIPO"), QStringLiteral("Tipo"), 100},
    };
    // DESCRICAO_TIPO serves as the group heading, so its own column is hidden. This relies on it
    // being the last entry of the list and has to happen before the list is moved into the grid.
    colunas.back().visible = false;
    grdCfgBoleto->setColumns(std::move(colunas));
    grdCfgBoleto->setReadOnly(true);
    grdCfgBoleto->setAllowGrouping(true);
    grdCfgBoleto->setDataSource(&DS_Config_Boleto);
    // The index is looked up by field name, which needs the columns to be set already.
    grdCfgBoleto->groupBy(grdCfgBoleto->columnIndex(QStringLiteral("DESCRICAO_TIPO")));
    bodyLayout()->addWidget(grdCfgBoleto, 1);

    bt_Adiciona =
        new plat::SpeedButton(QStringLiteral("bt_Adiciona"), QStringLiteral("Adiciona"), body());
    bt_Modifica =
        new plat::SpeedButton(QStringLiteral("bt_Modifica"), QStringLiteral("Modifica"), body());
    bt_Excluir =
        new plat::SpeedButton(QStringLiteral("bt_Excluir"), QStringLiteral("Exclui"), body());
    auto* botoes = new QHBoxLayout;
    // The buttons share one handler, which tells them apart by the sender's address.
    for (plat::SpeedButton* b : {bt_Adiciona, bt_Modifica, bt_Excluir}) {
        botoes->addWidget(b);
        b->onClick = [this](QWidget& sender) { ChamaCadastroConfigBoleto(&sender); };
    }
    botoes->addStretch();
    bodyLayout()->addLayout(botoes);
    FirstTabField = DBEdit1;
    resize(620, 440);
}

TF_TipoCodBar::~TF_TipoCodBar() = default;

void TF_TipoCodBar::FormCreate() {
    TF_DetailGrid2::FormCreate();
    F_Config_Boleto = plat::Form::create<TF_Config_Boleto>(this);
}

void TF_TipoCodBar::FormDestroy() {
    // Owned by this editor: its release went first.
    F_Config_Boleto = nullptr;
    TF_DetailGrid2::FormDestroy();
}

// Reads the rows again for the type on which the bank editor's query stands. The query is closed
// first so that the new parameter takes effect on open. For a type without an id the parameter is
// null, which the SQL "=" matches with no row, so the grid stays empty.
void TF_TipoCodBar::reabreCampos() {
    Q_Config_Boleto.close();
    Q_Config_Boleto.paramByName(QStringLiteral("ID_TIPO_CODBAR"))
        .setValue(
            F_Banco_Detalhe->Q_TipoCodBar.fieldByName(QStringLiteral("ID_TIPO_CODBAR")).value());
    Q_Config_Boleto.open();
    if (!Q_Config_Boleto.isEmpty())
        grdCfgBoleto->fullExpand();
}

void TF_TipoCodBar::FormShow() {
    FirstTabField = DBEdit1;
    TF_DetailGrid2::FormShow();
    reabreCampos();
}

// Runs the button that was pressed. Deleting returns early; adding and changing share the steps
// around the row editor: save the type, remember the current row, edit, reload and go back to the
// remembered row.
void TF_TipoCodBar::ChamaCadastroConfigBoleto(QWidget* sender) {
    if (sender == bt_Excluir) {
        if (!Q_Config_Boleto.active() || Q_Config_Boleto.isEmpty())
            return;
        F_Config_Boleto->ExcluiRegistro(Q_Config_Boleto);
        // Puts the type into edit mode after the row editor returns. The test for Browse leaves
        // alone a type that is already being edited or inserted.
        if (MainTable && MainTable->state() == plat::DataSet::State::Browse)
            MainTable->edit();
        return;
    }
    // A field row refers to its type by id, so pending changes of the type are saved before the
    // row editor opens. The type is then put back into edit mode, so the user can go on with it.
    if (MainTable && MainTable->editing()) {
        Grava();
        MainTable->edit();
    }
    // Taken before the row editor runs, because the reload loses the cursor. After an add this is
    // the row that was current before: with the cursor on key 12 and a new row 31, the cursor
    // returns to 12. It stays null for an empty grid, and the search is then skipped.
    plat::Value lembrado;
    if (Q_Config_Boleto.active() && !Q_Config_Boleto.isEmpty())
        lembrado = Q_Config_Boleto.fieldByName(QStringLiteral("SEQUENCIAL_CONFIG_BOLETO")).value();
    if (sender == bt_Adiciona) {
        reabreCampos();  // the stored type's key, also for a type saved just now
        F_Config_Boleto->NovoRegistro(Q_Config_Boleto);
    } else {
        // No reload comes before this one, as it would move the cursor off the row that the user
        // chose to change.
        F_Config_Boleto->AlteraRegistro(Q_Config_Boleto);
    }
    reabreCampos();
    if (!lembrado.isNull()) {
        // The row editor has finished by now, so a failing search costs no more than the cursor's
        // place and is not reported.
        try {
            Q_Config_Boleto.locate(QStringLiteral("SEQUENCIAL_CONFIG_BOLETO"), {lembrado});
        } catch (...) {
        }
    }
}

// Fills in a new row before the user sees it: its own key from the sequence, the type and bank
// from the bank editor's current type, layout 0 and the next free position. The key is drawn at
// insert, not at post, so a cancelled insert can leave a gap in the keys.
void TF_TipoCodBar::Q_Config_BoletoAfterInsert() {
    const plat::Value tipo =
        F_Banco_Detalhe->Q_TipoCodBar.fieldByName(QStringLiteral("ID_TIPO_CODBAR")).value();
    Q_Config_Boleto.fieldByName(QStringLiteral("SEQUENCIAL_CONFIG_BOLETO"))
        .setAsInteger(frame::NextSequenceValue(QStringLiteral("TALDA_FIN.SQ_CONFIG_BOLETO")));
    Q_Config_Boleto.fieldByName(QStringLiteral("ID_TIPO_CODBAR")).setValue(tipo);
    // The row belongs to the type's bank, as a copied row does.
    Q_Config_Boleto.fieldByName(QStringLiteral("CODIGO_BANCO"))
        .setValue(
            F_Banco_Detalhe->Q_TipoCodBar.fieldByName(QStringLiteral("CODIGO_BANCO")).value());
    Q_Config_Boleto.fieldByName(QStringLiteral("TIPO")).setAsInteger(0);
    plat::Query q;
    // Takes the highest stored ORDEM of this type's layout 0 and adds one: 1, 2 and 5 give 6, and
    // a type with no such row gives 1. The layout here must match the TIPO set above; ORDEM is not
    // worked out again if the user then picks another layout.
    q.sql().setText(
        QStringLiteral("SELECT COALESCE(MAX(ORDEM), 0) + 1 PROXIMA FROM TALDA_FIN.CONFIG_BOLETO\n"
                       " WHERE ID_TIPO_CODBAR = :ID_TIPO_CODBAR AND TIPO = 0"));
    q.paramByName(QStringLiteral("ID_TIPO_CODBAR")).setValue(tipo);
    q.open();
    Q_Config_Boleto.fieldByName(QStringLiteral("ORDEM"))
        .setAsInteger(q.fieldByName(QStringLiteral("PROXIMA")).asInteger());
}

// Runs before a row is posted, whether new or changed. The throw is what stops the post; the
// message box alone would let the row through.
void TF_TipoCodBar::Q_Config_BoletoBeforePost() {
    if (!NomeCampoValido(Q_Config_Boleto.fieldByName(QStringLiteral("NOME_CAMPO")).asString())) {
        plat::messageDlg(QStringLiteral("Nome de Campo Inválido!"), plat::MsgType::Error,
                         plat::Btn::Ok);
        throw plat::SilentAbort();
    }
}

}  // namespace boleto
