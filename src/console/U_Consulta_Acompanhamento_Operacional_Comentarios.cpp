/*
 * Edits one new comment through the data source the caller passes in. Showing the window puts the
 * dataset into insert mode, and the ways out either post that record through grava or cancel it.
 * grava raises when the text is blank, so whatever follows it runs only after a successful write.
 */
#include "console/U_Consulta_Acompanhamento_Operacional_Comentarios.h"

#include <QLabel>
#include <QTextCursor>

#include "console/FechaComEsc.h"
#include "core/Error.h"
#include "db/DataSet.h"
#include "frame/TelaComum.h"
#include "ui/Dialogs.h"

namespace console {

TF_Consulta_Acompanhamento_Operacional_Comentarios::
    TF_Consulta_Acompanhamento_Operacional_Comentarios(QWidget* owner,
                                                       plat::DataSource* comentarios)
    : forms::TF_Global_Form(owner), comentarios_(comentarios) {
    setObjectName(QStringLiteral("F_Consulta_Acompanhamento_Operacional_Comentarios"));
    setCaption(QStringLiteral("Comentários sobre cobrança"));
    B_OK = ToolBar1->insertButton(QStringLiteral("B_OK"), QStringLiteral("&OK"),
                                  QStringLiteral("Gravar o comentário"), nullptr);
    B_Cancela = ToolBar1->insertButton(QStringLiteral("B_Cancela"), QStringLiteral("&Cancela"),
                                       QStringLiteral("Desistir do comentário"), nullptr);
    B_OK->onClick = [this](QWidget&) { B_OKClick(); };
    B_Cancela->onClick = [this](QWidget&) { B_CancelaClick(); };
    bodyLayout()->addWidget(new QLabel(QStringLiteral("Comentário"), body()));
    DBMemo1 = new plat::DBMemo(QStringLiteral("DBMemo1"), body());
    DBMemo1->setDataField(comentarios, QStringLiteral("COMENTARIO"));
    // No more than the memo holds: what goes beyond is cut as it is typed or pasted.
    DBMemo1->onChange = [this](QWidget&) {
        const QString texto = DBMemo1->text();
        if (texto.size() <= kTamanhoMaximo)
            return;
        // Without the blocker, setText would signal a change from inside the change handler.
        const QSignalBlocker bloqueio(DBMemo1);
        DBMemo1->setText(texto.left(kTamanhoMaximo));
        // Replacing the text sends the cursor to the start, so it is put back at the end for
        // typing to go on.
        DBMemo1->moveCursor(QTextCursor::End);
    };
    bodyLayout()->addWidget(DBMemo1, 1);
    FechaComEsc(*this);
    resize(480, 260);
}

void TF_Consulta_Acompanhamento_Operacional_Comentarios::FormShow() {
    TF_Global_Form::FormShow();
    // A read-only memo only displays comments, so no record is begun.
    if (DBMemo1->isReadOnly())
        return;
    plat::DataSet* q = comentarios_->dataSet();
    if (!q->active())
        q->open();
    q->insert();
    DBMemo1->setFocus();
}

void TF_Consulta_Acompanhamento_Operacional_Comentarios::B_OKClick() {
    // A blank text raises here, termina is not reached and the window stays open.
    grava();
    termina(plat::mrOk);
}

void TF_Consulta_Acompanhamento_Operacional_Comentarios::grava() {
    plat::DataSet* q = comentarios_->dataSet();
    // Hands the memo's text to the dataset first, as post() writes what the record holds.
    DBMemo1->writePending();
    // Spaces and line breaks alone count as empty; the trimming serves this test only.
    if (DBMemo1->text().trimmed().isEmpty()) {
        plat::messageDlg(QStringLiteral("É necessário digitar o comentário!"),
                         plat::MsgType::Warning, plat::Btn::Ok);
        DBMemo1->setFocus();
        frame::aborta();
    }
    q->post();
    q->commitUpdates();
}

// Closed another way than OK or Cancel (Escape, the window's button) with a
// text typed: asked, as every editor asks.
void TF_Consulta_Acompanhamento_Operacional_Comentarios::FormCloseQuery(bool& canClose) {
    // The base form decides first, and its refusal stands without a question. A blank text isn't
    // asked about either: the window closes and FormClose drops the record.
    TF_Global_Form::FormCloseQuery(canClose);
    plat::DataSet* q = comentarios_->dataSet();
    if (!canClose || !q || !q->active() || !q->editing() || DBMemo1->isReadOnly() ||
        DBMemo1->text().trimmed().isEmpty()) {
        return;
    }
    switch (plat::messageDlg(QStringLiteral("Dados alterados. Deseja gravar o registro?"),
                             plat::MsgType::Confirmation, plat::Btn::YesNoCancel)) {
        case plat::mrYes:
            grava();  // refused: raises, and the window stays
            break;
        case plat::mrNo:
            q->cancelUpdates();
            break;
        // Cancel, or any answer but Yes and No, keeps the window open with the text still in it.
        default:
            canClose = false;
    }
}

void TF_Consulta_Acompanhamento_Operacional_Comentarios::B_CancelaClick() {
    plat::DataSet* q = comentarios_->dataSet();
    // cancelUpdates drops the record begun in FormShow, before the window closes.
    if (q->active())
        q->cancelUpdates();
    termina(plat::mrCancel);
}

void TF_Consulta_Acompanhamento_Operacional_Comentarios::FormClose(plat::CloseAction& action) {
    TF_Global_Form::FormClose(action);
    // Closed by the window's own button: the comment begun is dropped.
    plat::DataSet* q = comentarios_->dataSet();
    // Tested for editing, so a record already posted or cancelled is left alone.
    if (q && q->active() && q->editing())
        q->cancelUpdates();
}

// The result reaches the caller only when the window is modal; otherwise it is ignored and the
// form simply closes.
void TF_Consulta_Acompanhamento_Operacional_Comentarios::termina(int resultado) {
    if (showingModal())
        setModalResult(resultado);
    else
        closeForm();
}

}  // namespace console
