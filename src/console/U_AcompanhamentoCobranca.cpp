/*
 * Edits a collection comment over the dataset handed to the base form. On show, the shortened
 * comment is replaced by the stored text without leaving a user change behind. On save, a blank
 * comment raises an abort before the base form's Grava runs.
 */
#include "console/U_AcompanhamentoCobranca.h"

#include "core/Error.h"
#include "db/DataSet.h"
#include "db/Query.h"
#include "ui/Dialogs.h"

namespace console {

TF_AcompanhamentoCobranca::TF_AcompanhamentoCobranca(QWidget* owner, plat::DataSource* comentarios)
    : forms::TF_ComentarioCobranca(owner, QStringLiteral("Comentários"), comentarios) {
    setObjectName(QStringLiteral("F_AcompanhamentoCobranca"));
    setCaption(QStringLiteral("Acompanhamento da Cobrança"));
}

// The list holds only the beginning of a comment: the editor shows its whole
// text.
void TF_AcompanhamentoCobranca::FormShow() {
    forms::TF_ComentarioCobranca::FormShow();
    LeComentarioIntegral();
}

void TF_AcompanhamentoCobranca::Grava() {
    // Text still pending in the editor must reach the field first, or the blank test would read
    // the old value.
    ExecutaOnExit();
    DBRichEdit1->writePending();
    if (MainTable && MainTable->active() &&
        MainTable->fieldByName(QStringLiteral("COMENTARIO")).asString().trimmed().isEmpty()) {
        plat::messageDlg(QStringLiteral("É necessário digitar o comentário!"),
                         plat::MsgType::Warning, plat::Btn::Ok);
        DBRichEdit1->setFocus();
        throw plat::SilentAbort();
    }
    forms::TF_ComentarioCobranca::Grava();
}

void TF_AcompanhamentoCobranca::LeComentarioIntegral() {
    plat::DataSet* t = MainTable;
    // Only an untouched record in edit goes on: the cancel further down would discard changes
    // already made.
    if (!t || t->state() != plat::DataSet::State::Edit || t->modified() || t->updatesPending())
        return;
    plat::Field& comentario = t->fieldByName(QStringLiteral("COMENTARIO"));
    plat::Query q;
    q.sql().setText(
        QStringLiteral("SELECT C.COMENTARIO FROM TALDA_FIN.COMENTARIO_TITULO_RECEBER C "
                       "WHERE C.ID_COMENTARIO_TITULO_RECEBER = :ID_COMENTARIO_TITULO_RECEBER"));
    q.paramByName(QStringLiteral("ID_COMENTARIO_TITULO_RECEBER"))
        .setValue(t->fieldByName(QStringLiteral("ID_COMENTARIO_TITULO_RECEBER")).value());
    q.open();
    if (q.isEmpty() || q.field(0).asString() == comentario.asString())
        return;
    // The record takes the whole text as if it had been read so: it is no
    // change of the user's, and nothing is written for it.
    const QString integral = q.field(0).asString();
    t->cancel();
    const plat::DataSet::Event depois = t->afterPost;
    // The handler is silenced so that this internal post does not run it. Both ways out put it
    // back and leave the record in edit, as it was found.
    t->afterPost = nullptr;
    try {
        t->edit();
        comentario.setAsString(integral);
        t->post();
    } catch (...) {
        t->afterPost = depois;
        if (t->editing())
            t->cancel();
        t->edit();
        throw;
    }
    t->afterPost = depois;
    t->commitUpdates();
    t->edit();
}

}  // namespace console
