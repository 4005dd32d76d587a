/*
 * Edits one collection instruction in the list held by the open client screen, and supplies the
 * statements that list runs on. LigaConsulta prepares the query, its cached writes and its insert
 * defaults, and has to run before a row is added here. The window keeps no data of its own: its
 * controls are bound to the client screen's data source and so act on the list's current row.
 * Saving goes through GravaItemSatelite and closing through PerguntaGravar. A new code, typed or
 * picked, passes through DBEdit3Exit, which refreshes the description and then the rule for the
 * complement.
 */
#include "registry/U_Entidade2_Cliente_Itens_Instrucao_Cobranca.h"

#include "core/Error.h"
#include "frame/U_TALDA.h"
#include "registry/LinhaRotulada.h"
#include "registry/PesquisaComValores.h"
#include "registry/U_Entidade2_Cliente.h"
#include "ui/Dialogs.h"

namespace registry {

TF_Entidade2_Cliente_Itens_Instrucao_Cobranca* F_Entidade2_Cliente_Itens_Instrucao_Cobranca =
    nullptr;

namespace {

// Raises instead of returning null, so callers use the reference without a check and the
// constructor cannot finish without an open client screen.
TF_Entidade2_Cliente& telaInstrucao() {
    if (!F_Entidade2_Cliente)
        throw plat::Error(QStringLiteral("A tela do cliente não está aberta."));
    return *F_Entidade2_Cliente;
}

plat::DataSet& instrucoes() {
    return telaInstrucao().Q_Instrucao_Cliente;
}

}  // namespace

void TF_Entidade2_Cliente_Itens_Instrucao_Cobranca::LigaConsulta(TF_Entidade2_Cliente& tela) {
    plat::Query& q = tela.Q_Instrucao_Cliente;
    // The LEFT JOIN keeps a row whose instruction code has no match, with an empty DESCRICAO.
    // RAZAO_SOCIAL and DESCRICAO come from joined tables and are left out of the write statements
    // below.
    q.sql().setText(QStringLiteral(
        "SELECT IC.CODIGO_CLIENTE, C.RAZAO_SOCIAL, IC.CODIGO_INSTRUCAO_COBRANCA, I.DESCRICAO,\n"
        "       IC.COMPLEMENTO, IC.ID_INSTRUCAO_CLIENTE\n"
        "  FROM TALDA_FIN.INSTRUCAO_CLIENTE IC\n"
        "  JOIN TALDA_FIN.CLIENTE C ON C.CODIGO_CLIENTE = IC.CODIGO_CLIENTE\n"
        "  LEFT JOIN TALDA_FIN.INSTRUCAO_COBRANCA I\n"
        "         ON I.CODIGO_INSTRUCAO_COBRANCA = IC.CODIGO_INSTRUCAO_COBRANCA\n"
        " WHERE IC.CODIGO_CLIENTE = :CODIGO_CLIENTE\n"
        " ORDER BY IC.ID_INSTRUCAO_CLIENTE"));
    // With cached updates a post only changes the row in memory; applyUpdates later runs the
    // statements of the update object.
    q.setCachedUpdates(true);
    q.setUpdateObject(&tela.UPD_Instrucao_Cliente);
    tela.UPD_Instrucao_Cliente.insertSql().setText(QStringLiteral(
        "INSERT INTO TALDA_FIN.INSTRUCAO_CLIENTE\n"
        "  (CODIGO_CLIENTE, CODIGO_INSTRUCAO_COBRANCA, COMPLEMENTO, ID_INSTRUCAO_CLIENTE)\n"
        "VALUES (:CODIGO_CLIENTE, :CODIGO_INSTRUCAO_COBRANCA, :COMPLEMENTO, "
        ":ID_INSTRUCAO_CLIENTE)"));
    // The client code is not in the SET list, so an update cannot move a row to another client.
    // OLD_ binds the key as it was read.
    tela.UPD_Instrucao_Cliente.modifySql().setText(
        QStringLiteral("UPDATE TALDA_FIN.INSTRUCAO_CLIENTE\n"
                       "   SET CODIGO_INSTRUCAO_COBRANCA = :CODIGO_INSTRUCAO_COBRANCA, COMPLEMENTO "
                       "= :COMPLEMENTO\n"
                       " WHERE ID_INSTRUCAO_CLIENTE = :OLD_ID_INSTRUCAO_CLIENTE"));
    tela.UPD_Instrucao_Cliente.deleteSql().setText(
        QStringLiteral("DELETE FROM TALDA_FIN.INSTRUCAO_CLIENTE\n"
                       " WHERE ID_INSTRUCAO_CLIENTE = :OLD_ID_INSTRUCAO_CLIENTE"));
    // The key is drawn when the row is inserted, not when it is saved, so a cancelled insert
    // leaves a gap in the sequence. The lambda holds the screen by reference, which works because
    // the query is a member of that same screen.
    q.afterInsert = [&tela](plat::DataSet& ds) {
        ds.fieldByName(QStringLiteral("ID_INSTRUCAO_CLIENTE"))
            .setValue(plat::Value(double(
                frame::NextSequenceValue(QStringLiteral("TALDA_FIN.SQ_INSTRUCAO_CLIENTE")))));
        ds.fieldByName(QStringLiteral("CODIGO_CLIENTE"))
            .setValue(tela.qryCliente.fieldByName(QStringLiteral("CODIGO_CLIENTE")).value());
    };
}

bool TF_Entidade2_Cliente_Itens_Instrucao_Cobranca::GravaItemSatelite(plat::DataSet& q) {
    try {
        if (q.editing())
            q.post();
        q.applyUpdates();
    } catch (...) {
        // When applyUpdates fails, the post before it has already ended the edit, so the row is
        // reopened for correction. When the post itself fails, the row may still be in edit and is
        // left so.
        if (!q.editing())
            q.edit();
        throw;
    }
    // Reached only after a successful apply; without it the same changes would stay pending and be
    // sent again by the next save.
    q.commitUpdates();
    return true;
}

bool TF_Entidade2_Cliente_Itens_Instrucao_Cobranca::EscolheItemSatelite(plat::DataSet& q,
                                                                        const QString& sql,
                                                                        const QString& campo) {
    const plat::Value v = PesquisaComValores(sql, 2, {}, false);
    if (!v.isNull()) {
        // The row is put into edit only once a value was chosen, so cancelling the list does not
        // turn a browsed row into a changed one.
        if (!q.editing())
            q.edit();
        q.fieldByName(campo).setValue(v);
    }
    return !v.isNull();
}

// A row that is not in edit closes without a question. On Yes the answer is true or an exception,
// since GravaItemSatelite has no false result.
bool TF_Entidade2_Cliente_Itens_Instrucao_Cobranca::PerguntaGravar(plat::DataSet& q) {
    if (!q.editing())
        return true;
    switch (plat::messageBox(QStringLiteral("Deseja gravar os dados?"), QStringLiteral("Mensagem"),
                             plat::MsgType::Confirmation, plat::Btn::YesNoCancel)) {
        case plat::mrYes:
            return GravaItemSatelite(q);
        case plat::mrNo:
            // cancel drops the edit in progress, then cancelUpdates drops changes already posted
            // to the cache but not applied.
            q.cancel();
            q.cancelUpdates();
            return true;
        default:
            return false;
    }
}

TF_Entidade2_Cliente_Itens_Instrucao_Cobranca::TF_Entidade2_Cliente_Itens_Instrucao_Cobranca(
    QWidget* owner)
    : forms::TF_DetailGrid2(owner) {
    setObjectName(QStringLiteral("F_Entidade2_Cliente_Itens_Instrucao_Cobranca"));
    setCaption(QStringLiteral("Itens das Instruções de Cobrança"));
    F_Entidade2_Cliente_Itens_Instrucao_Cobranca = this;
    plat::DataSource* ds = &telaInstrucao().DS_Instrucao_Cliente;

    DBEdit3 = new plat::DBEdit(QStringLiteral("DBEdit3"), nullptr);
    b_familia = new plat::SpeedButton(QStringLiteral("b_familia"), QStringLiteral("..."), nullptr);
    DBText1 = new plat::DBText(QStringLiteral("DBText1"), nullptr);
    LinhaRotulada(*this, "Instrução", {DBEdit3, b_familia, DBText1});
    DBEdit5 = new plat::DBEdit(QStringLiteral("DBEdit5"), nullptr);
    LinhaRotulada(*this, "Complemento", {DBEdit5});
    bodyLayout()->addStretch();
    DBEdit3->setDataField(ds, QStringLiteral("CODIGO_INSTRUCAO_COBRANCA"));
    DBText1->setDataField(ds, QStringLiteral("DESCRICAO"));
    DBEdit5->setDataField(ds, QStringLiteral("COMPLEMENTO"));

    b_familia->onClick = [this](QWidget&) { b_familiaClick(); };
    DBEdit3->onExit = [this](QWidget&) { DBEdit3Exit(); };
    DBEdit3->onKeyDown = [this](QWidget&, int& key, Qt::KeyboardModifiers) {
        if (key == Qt::Key_F3 && b_familia->isEnabled())
            b_familia->click();
    };
    resize(520, 160);
}

TF_Entidade2_Cliente_Itens_Instrucao_Cobranca::~TF_Entidade2_Cliente_Itens_Instrucao_Cobranca() {
    // The body's widgets go while this object is still whole, because their handlers capture this
    // and call its methods.
    delete body();
    // A newer window may have taken the global pointer, and then it must stay.
    if (F_Entidade2_Cliente_Itens_Instrucao_Cobranca == this)
        F_Entidade2_Cliente_Itens_Instrucao_Cobranca = nullptr;
}

// The instruction is the first field, but the window opens without focusing it.
void TF_Entidade2_Cliente_Itens_Instrucao_Cobranca::FormShow() {
    FirstTabField = DBEdit3;
    // An existing row arrives with its code filled in and no exit from the edit to trigger the
    // rule, so it is applied here.
    regraComplemento();
}

void TF_Entidade2_Cliente_Itens_Instrucao_Cobranca::b_familiaClick() {
    DBEdit3->setFocus();
    // The choice is written straight to the field, so the exit step is called by hand to bring the
    // description and complement into line.
    if (EscolheItemSatelite(
            instrucoes(),
            QStringLiteral("SELECT descricao \"Descrição\", codigo_instrucao_cobranca "
                           "\"Código\" \nFROM TALDA_FIN.INSTRUCAO_COBRANCA"),
            QStringLiteral("CODIGO_INSTRUCAO_COBRANCA")))
        DBEdit3Exit();
}

// The description follows the code; an instruction whose complement is a
// value ('V') takes none typed here.
void TF_Entidade2_Cliente_Itens_Instrucao_Cobranca::DBEdit3Exit() {
    plat::DataSet& q = instrucoes();
    const plat::Value codigo = q.fieldByName(QStringLiteral("CODIGO_INSTRUCAO_COBRANCA")).value();
    // A null code gives Null without a look-up, so clearing the code also clears the description.
    const auto valor = [&](const char* coluna) {
        return codigo.isNull() ? plat::Value()
                               : frame::LookupValue(QStringLiteral("TALDA_FIN.INSTRUCAO_COBRANCA"),
                                                    QString::fromLatin1(coluna),
                                                    QStringLiteral("CODIGO_INSTRUCAO_COBRANCA"),
                                                    QString(), codigo);
    };
    if (q.editing())
        q.fieldByName(QStringLiteral("DESCRICAO")).setValue(valor("DESCRICAO"));
    regraComplemento();
}

void TF_Entidade2_Cliente_Itens_Instrucao_Cobranca::regraComplemento() {
    const plat::Value codigo =
        instrucoes().fieldByName(QStringLiteral("CODIGO_INSTRUCAO_COBRANCA")).value();
    // A null code leaves the complement open. With TIPO_COMPLEMENTO 'V' the edit turns grey and
    // disabled, but a COMPLEMENTO already in the row is not erased.
    const bool valorFixo =
        !codigo.isNull() &&
        frame::LookupValue(QStringLiteral("TALDA_FIN.INSTRUCAO_COBRANCA"),
                           QStringLiteral("TIPO_COMPLEMENTO"),
                           QStringLiteral("CODIGO_INSTRUCAO_COBRANCA"), QString(), codigo)
                .toString() == QLatin1String("V");
    DBEdit5->setEnabled(!valorFixo);
    DBEdit5->setColor(valorFixo ? QColor(0xF0, 0xF0, 0xF0) : QColor(Qt::white));
}

void TF_Entidade2_Cliente_Itens_Instrucao_Cobranca::B_GravaClick() {
    ExecutaOnExit();
    if (GravaItemSatelite(instrucoes()))
        setModalResult(plat::mrOk);
}

// The row in edit is written before the insert, and a failed write raises, so no new row is
// started over it. The closing DBEdit3Exit then sees the new row's code, normally null, and
// empties the description and reopens the complement.
void TF_Entidade2_Cliente_Itens_Instrucao_Cobranca::B_NovoClick() {
    ExecutaOnExit();
    plat::DataSet& q = instrucoes();
    if (q.editing() && !GravaItemSatelite(q))
        return;
    q.insert();
    DBEdit3Exit();
}

void TF_Entidade2_Cliente_Itens_Instrucao_Cobranca::FormCloseQuery(bool& canClose) {
    canClose = PerguntaGravar(instrucoes());
}

// What was left unsaved is dropped by the caller (the record editor's entry).
void TF_Entidade2_Cliente_Itens_Instrucao_Cobranca::FormClose(plat::CloseAction&) {}

}  // namespace registry
