#include "console/U_AcompanhamentoCobranca.h"

#include <QHBoxLayout>
#include <QLabel>

#include "core/Error.h"
#include "db/DataSet.h"
#include "db/Query.h"
#include "ui/Dialogs.h"

namespace console {

TF_AcompanhamentoCobranca::TF_AcompanhamentoCobranca(QWidget* owner, plat::DataSource* comentarios)
    : forms::TF_DetailGrid5(owner) {
    setObjectName(QStringLiteral("F_AcompanhamentoCobranca"));
    setCaption(QStringLiteral("Acompanhamento da Cobrança"));
    bodyLayout()->addWidget(new QLabel(QStringLiteral("Comentários"), body()));
    DBRichEdit1 = new plat::DBRichEdit(QStringLiteral("DBRichEdit1"), body());
    DBRichEdit1->setDataField(comentarios, QStringLiteral("comentario"));
    bodyLayout()->addWidget(DBRichEdit1, 1);

    auto* linha = new QHBoxLayout();
    cbProxAcompanhamento = new plat::CheckBox(QStringLiteral("cbProxAcompanhamento"),
                                              QStringLiteral("Próximo Acompanhamento em"), body());
    DBEDATA_PROX_OCORRENCIA =
        new plat::DBDateEdit(QStringLiteral("DBEDATA_PROX_OCORRENCIA"), body());
    DBEDATA_PROX_OCORRENCIA->setDataField(comentarios, QStringLiteral("DATA_PROX_OCORRENCIA"));
    DBEDATA_PROX_OCORRENCIA->setFixedWidth(100);
    linha->addWidget(cbProxAcompanhamento);
    linha->addWidget(DBEDATA_PROX_OCORRENCIA);
    linha->addStretch(1);
    bodyLayout()->addLayout(linha);
    // Ticking or unticking leaves the date as it is.
    cbProxAcompanhamento->onClick = [this](QWidget&) {
        HabilitaProxAcompanhamento(cbProxAcompanhamento->checked());
    };
    resize(560, 340);
}

void TF_AcompanhamentoCobranca::FormCreate() {
    TF_DetailGrid5::FormCreate();
    FirstTabField = DBRichEdit1;
}

void TF_AcompanhamentoCobranca::FormShow() {
    TF_DetailGrid5::FormShow();
    LeComentarioIntegral();
    const bool data = MainTable && MainTable->active() &&
                      !MainTable->fieldByName(QStringLiteral("DATA_PROX_OCORRENCIA")).isNull();
    {
        const QSignalBlocker bloqueio(cbProxAcompanhamento);
        cbProxAcompanhamento->setChecked(data);
    }
    HabilitaProxAcompanhamento(data);
}

void TF_AcompanhamentoCobranca::HabilitaProxAcompanhamento(bool on) {
    DBEDATA_PROX_OCORRENCIA->setEnabled(on);
    DBEDATA_PROX_OCORRENCIA->setColor(on ? palette().color(QPalette::Base)
                                         : palette().color(QPalette::Button));
}

void TF_AcompanhamentoCobranca::Grava() {
    ExecutaOnExit();
    DBRichEdit1->writePending();
    if (MainTable && MainTable->active() &&
        MainTable->fieldByName(QStringLiteral("COMENTARIO")).asString().trimmed().isEmpty()) {
        plat::messageDlg(QStringLiteral("É necessário digitar o comentário!"),
                         plat::MsgType::Warning, plat::Btn::Ok);
        DBRichEdit1->setFocus();
        throw plat::SilentAbort();
    }
    TF_DetailGrid5::Grava();
}

void TF_AcompanhamentoCobranca::FormKeyPress(QChar& key) {
    // Enter starts a new line of the comment.
    if (key == QChar(13) && activeControl() == DBRichEdit1)
        return;
    TF_DetailGrid5::FormKeyPress(key);
}

void TF_AcompanhamentoCobranca::LeComentarioIntegral() {
    plat::DataSet* t = MainTable;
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
