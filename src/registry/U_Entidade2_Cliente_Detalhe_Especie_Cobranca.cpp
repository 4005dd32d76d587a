/*
 * Edits one row of the client screen's collection-species list through bound controls, and gives
 * that list its SQL and its insert and post hooks. The editor keeps no row of its own: its helpers
 * reach the client screen's query through the global F_Entidade2_Cliente, so that screen must
 * exist before the editor is built and while it is used. A typed or picked code ends in
 * DBEdit3Exit, which refills the display columns. Saving posts the row, and the post runs the
 * checks that LigaConsulta installed. The query uses cached updates, so a post by itself changes
 * the cached row and not the table.
 */
#include "registry/U_Entidade2_Cliente_Detalhe_Especie_Cobranca.h"

#include <QHBoxLayout>

#include "core/Error.h"
#include "db/Param.h"
#include "frame/U_TALDA.h"
#include "registry/U_Entidade2_Cliente.h"
#include "registry/U_Entidade2_Cliente_Itens_Instrucao_Cobranca.h"
#include "ui/Dialogs.h"

namespace registry {

// Set by the constructor and cleared by the destructor; it does not own the window.
TF_Entidade2_Cliente_Detalhe_Especie_Cobranca* F_Entidade2_Cliente_Detalhe_Especie_Cobranca =
    nullptr;

namespace {

using Itens = TF_Entidade2_Cliente_Itens_Instrucao_Cobranca;

// Gives the client screen as a reference, or throws a readable error when there is none, so the
// callers need no null check of their own.
TF_Entidade2_Cliente& telaEspecie() {
    if (!F_Entidade2_Cliente)
        throw plat::Error(QStringLiteral("A tela do cliente não está aberta."));
    return *F_Entidade2_Cliente;
}

plat::DataSet& especies() {
    return telaEspecie().Q_Especie_Cobranca;
}

plat::Field& campoEspecie(plat::DataSet& q, const char* nome) {
    return q.fieldByName(QString::fromLatin1(nome));
}

// A default species must be allowed to be one.
void antesDeGravarEspecie(plat::DataSet& q) {
    // A null PADRAO, or one other than 1, is stored as 0, so the column leaves here as 0 or 1.
    plat::Field& padrao = campoEspecie(q, "PADRAO");
    const bool ePadrao = !padrao.isNull() && padrao.asInteger() == 1;
    if (!ePadrao)
        padrao.setValue(plat::Value(0));
    // DESCRICAO_PADRAO is worked out by the SELECT when the rows are read. Setting it here keeps
    // the cached row's text in step with the check box.
    campoEspecie(q, "DESCRICAO_PADRAO")
        .setValue(ePadrao ? QStringLiteral("Sim") : QStringLiteral("Não"));
    // A row with no species yet has nothing to look up and passes this check.
    const plat::Value especie = campoEspecie(q, "ID_ESPECIE_COBRANCA").value();
    if (especie.isNull())
        return;
    const std::unique_ptr<plat::ParamList> linha = frame::LookupRow(
        QStringLiteral("TALDA_FIN.ESPECIE_COBRANCA"), QStringLiteral("DESCRICAO, PERMITE_PADRAO"),
        QStringLiteral("ID_ESPECIE_COBRANCA"), QString(), especie);
    // Permission matters only for a default row, and a species that the look-up does not find is
    // let through too.
    if (!linha || !ePadrao)
        return;
    // Only a trimmed "0" refuses the species; another value lets it be the default.
    if (linha->byName(QStringLiteral("PERMITE_PADRAO")).asString().trimmed() ==
        QLatin1String("0")) {
        plat::messageDlg(QStringLiteral("A Espécie de cobrança ") +
                             campoEspecie(q, "ID_ESPECIE_COBRANCA").asString() +
                             QStringLiteral(" - ") +
                             linha->byName(QStringLiteral("DESCRICAO")).asString() +
                             QStringLiteral(", não possui permissão para ser utilizada como "
                                            "padrão! Por favor, verifique!"),
                         plat::MsgType::Error, plat::Btn::Ok);
        // Throwing from the beforePost hook keeps the row from being posted. The user has already
        // been told why, so the exception carries no text.
        throw plat::SilentAbort();
    }
}

}  // namespace

// Sets up the query and update object that belong to tela. The insert and afterPost hooks hold
// tela by reference, so they must not run after that screen is gone.
void TF_Entidade2_Cliente_Detalhe_Especie_Cobranca::LigaConsulta(TF_Entidade2_Cliente& tela) {
    plat::Query& q = tela.Q_Especie_Cobranca;
    // DESCRICAO_ESPECIE_COBRANCA, TIPO_COBRANCA and DESCRICAO_PADRAO exist only in this result,
    // not in the client's table, so the write statements leave them out and the code fills them by
    // hand after a change. The LEFT JOIN keeps a client's row even when its species is not found.
    // A TIPO outside the three codes, null included, reads 'À Vista'.
    q.sql().setText(QStringLiteral(
        "SELECT EC.*, E.DESCRICAO AS DESCRICAO_ESPECIE_COBRANCA,\n"
        "       CASE E.TIPO WHEN 'CO' THEN 'Cobrança' WHEN 'CA' THEN 'Carteira'\n"
        "            WHEN 'CH' THEN 'Cheque-Pré' ELSE 'À Vista' END AS TIPO_COBRANCA,\n"
        "       CASE WHEN EC.PADRAO = 1 THEN 'Sim' ELSE 'Não' END AS DESCRICAO_PADRAO\n"
        "  FROM TALDA_FIN.ESPECIE_COBRANCA_CLIENTE EC\n"
        "  LEFT JOIN TALDA_FIN.ESPECIE_COBRANCA E ON E.ID_ESPECIE_COBRANCA = "
        "EC.ID_ESPECIE_COBRANCA\n"
        " WHERE EC.CODIGO_CLIENTE = :CODIGO_CLIENTE\n"
        " ORDER BY E.DESCRICAO"));
    q.setCachedUpdates(true);
    q.setUpdateObject(&tela.Upd_Especie_Cobranca);
    tela.Upd_Especie_Cobranca.insertSql().setText(QStringLiteral(
        "INSERT INTO TALDA_FIN.ESPECIE_COBRANCA_CLIENTE\n"
        "  (ID_ESPECIE_COBRANCA_CLIENTE, CODIGO_CLIENTE, ID_ESPECIE_COBRANCA, PADRAO)\n"
        "VALUES (:ID_ESPECIE_COBRANCA_CLIENTE, :CODIGO_CLIENTE, :ID_ESPECIE_COBRANCA, :PADRAO)"));
    // The row is found by the key value it was read with. The client's code is not among the
    // columns changed, so an edit cannot move a row to another client.
    tela.Upd_Especie_Cobranca.modifySql().setText(
        QStringLiteral("UPDATE TALDA_FIN.ESPECIE_COBRANCA_CLIENTE\n"
                       "   SET ID_ESPECIE_COBRANCA = :ID_ESPECIE_COBRANCA, PADRAO = :PADRAO\n"
                       " WHERE ID_ESPECIE_COBRANCA_CLIENTE = :OLD_ID_ESPECIE_COBRANCA_CLIENTE"));
    tela.Upd_Especie_Cobranca.deleteSql().setText(
        QStringLiteral("DELETE FROM TALDA_FIN.ESPECIE_COBRANCA_CLIENTE\n"
                       " WHERE ID_ESPECIE_COBRANCA_CLIENTE = :OLD_ID_ESPECIE_COBRANCA_CLIENTE"));
    // The key is drawn from the sequence as soon as the row is inserted, so a cancelled row leaves
    // a gap in the numbers.
    q.afterInsert = [&tela](plat::DataSet& ds) {
        campoEspecie(ds, "ID_ESPECIE_COBRANCA_CLIENTE")
            .setValue(plat::Value(double(frame::NextSequenceValue(
                QStringLiteral("TALDA_FIN.sq_especie_cobranca_cliente")))));
        campoEspecie(ds, "CODIGO_CLIENTE")
            .setValue(tela.qryCliente.fieldByName(QStringLiteral("CODIGO_CLIENTE")).value());
        campoEspecie(ds, "PADRAO").setValue(plat::Value(0));
    };
    q.beforePost = [](plat::DataSet& ds) { antesDeGravarEspecie(ds); };
    // A second default is refused after the post: the row goes back into
    // edit and the save stops, so the editor stays on it.
    q.afterPost = [&tela](plat::DataSet& ds) {
        if (!tela.ValidaEspeciePadrao()) {
            ds.edit();
            throw plat::SilentAbort();
        }
    };
}

TF_Entidade2_Cliente_Detalhe_Especie_Cobranca::TF_Entidade2_Cliente_Detalhe_Especie_Cobranca(
    QWidget* owner)
    : forms::TF_DetailGrid2(owner) {
    setObjectName(QStringLiteral("F_Entidade2_Cliente_Detalhe_Especie_Cobranca"));
    setCaption(QStringLiteral("Detalhes Espécie Cobrança "));
    F_Entidade2_Cliente_Detalhe_Especie_Cobranca = this;
    // The controls bind to the client screen's own data source, so typing changes the list's
    // current row directly.
    plat::DataSource* ds = &telaEspecie().DS_Especie_Cobranca;

    auto* w = new QWidget(body());
    auto* h = new QHBoxLayout(w);
    h->setContentsMargins(0, 0, 0, 0);
    h->addWidget(new plat::Label(QString(), QStringLiteral("Espécie"), w));
    DBEdit3 = new plat::DBEdit(QStringLiteral("DBEdit3"), w);
    b_especie = new plat::SpeedButton(QStringLiteral("b_especie"), QStringLiteral("..."), w);
    DBText1 = new plat::DBText(QStringLiteral("DBText1"), w);
    h->addWidget(DBEdit3);
    h->addWidget(b_especie);
    h->addWidget(DBText1, 1);
    bodyLayout()->addWidget(w);
    DBCheckBox1 =
        new plat::DBCheckBox(QStringLiteral("DBCheckBox1"), QStringLiteral("Padrão"), body());
    // These texts match what antesDeGravarEspecie tests: checked gives 1, a default, and unchecked
    // gives 0.
    DBCheckBox1->valueChecked = QStringLiteral("1");
    DBCheckBox1->valueUnchecked = QStringLiteral("0");
    bodyLayout()->addWidget(DBCheckBox1);
    bodyLayout()->addStretch();
    DBEdit3->setDataField(ds, QStringLiteral("ID_ESPECIE_COBRANCA"));
    DBText1->setDataField(ds, QStringLiteral("DESCRICAO_ESPECIE_COBRANCA"));
    DBCheckBox1->setDataField(ds, QStringLiteral("PADRAO"));

    b_especie->onClick = [this](QWidget&) { b_especieClick(); };
    DBEdit3->onExit = [this](QWidget&) { DBEdit3Exit(); };
    // F3 in the code field does the same as the button, and nothing while the button is disabled.
    DBEdit3->onKeyDown = [this](QWidget&, int& key, Qt::KeyboardModifiers) {
        if (key == Qt::Key_F3 && b_especie->isEnabled())
            b_especie->click();
    };
    resize(520, 160);
}

TF_Entidade2_Cliente_Detalhe_Especie_Cobranca::~TF_Entidade2_Cliente_Detalhe_Especie_Cobranca() {
    // The controls' handlers capture this, so the controls are destroyed while the object is still
    // whole.
    delete body();
    if (F_Entidade2_Cliente_Detalhe_Especie_Cobranca == this)
        F_Entidade2_Cliente_Detalhe_Especie_Cobranca = nullptr;
}

// The species is the first field, but the window opens without focusing it.
void TF_Entidade2_Cliente_Detalhe_Especie_Cobranca::FormShow() {
    FirstTabField = DBEdit3;
}

// The exit handler is called directly after a choice, so the description and type follow the new
// code without waiting for the focus to leave the field.
void TF_Entidade2_Cliente_Detalhe_Especie_Cobranca::b_especieClick() {
    if (Itens::EscolheItemSatelite(
            especies(),
            QStringLiteral("SELECT descricao \"Descrição\", id_especie_cobranca "
                           "\"Código\" \nFROM TALDA_FIN.ESPECIE_COBRANCA"),
            QStringLiteral("ID_ESPECIE_COBRANCA")))
        DBEdit3Exit();
}

// Refills the two joined columns for the code now in the row, since the list's query is not run
// again. An unknown or empty code blanks both but stays in the field without a message. Outside an
// edit nothing is looked up or written.
void TF_Entidade2_Cliente_Detalhe_Especie_Cobranca::DBEdit3Exit() {
    plat::DataSet& q = especies();
    if (!q.editing())
        return;
    plat::Query c;
    c.sql().setText(QStringLiteral(
        "SELECT DESCRICAO,\n"
        "       CASE TIPO WHEN 'CO' THEN 'Cobrança' WHEN 'CA' THEN 'Carteira'\n"
        "            WHEN 'CH' THEN 'Cheque-Pré' ELSE 'À Vista' END AS TIPO_COBRANCA\n"
        "  FROM TALDA_FIN.ESPECIE_COBRANCA WHERE ID_ESPECIE_COBRANCA = :ID"));
    c.paramByName(QStringLiteral("ID")).setValue(campoEspecie(q, "ID_ESPECIE_COBRANCA").value());
    c.open();
    campoEspecie(q, "DESCRICAO_ESPECIE_COBRANCA")
        .setValue(c.isEmpty() ? plat::Value() : campoEspecie(c, "DESCRICAO").value());
    campoEspecie(q, "TIPO_COBRANCA")
        .setValue(c.isEmpty() ? plat::Value() : campoEspecie(c, "TIPO_COBRANCA").value());
}

// ExecutaOnExit runs before the save, so what it changes in the row is still posted. The window
// closes with mrOk only when the save reports success.
void TF_Entidade2_Cliente_Detalhe_Especie_Cobranca::B_GravaClick() {
    ExecutaOnExit();
    if (Itens::GravaItemSatelite(especies()))
        setModalResult(plat::mrOk);
}

void TF_Entidade2_Cliente_Detalhe_Especie_Cobranca::B_NovoClick() {
    ExecutaOnExit();
    plat::DataSet& q = especies();
    // The row in hand is saved before another is started; if that fails, the editor stays on it
    // and no new row is made.
    if (q.editing() && !Itens::GravaItemSatelite(q))
        return;
    q.insert();
}

void TF_Entidade2_Cliente_Detalhe_Especie_Cobranca::FormCloseQuery(bool& canClose) {
    canClose = Itens::PerguntaGravar(especies());
}

// What was left unsaved is dropped by the caller (the record editor's entry).
void TF_Entidade2_Cliente_Detalhe_Especie_Cobranca::FormClose(plat::CloseAction&) {}

}  // namespace registry
