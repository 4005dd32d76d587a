#include "receivables/U_Acompanhamento_Titulo_Receber.h"

#include <QHBoxLayout>
#include <QLabel>

#include "db/DataSet.h"
#include "receivables/U_Titulo_Receber_Novo_Detalhe.h"

namespace receivables {

TF_Acompanhamento_Titulo_Receber* F_Acompanhamento_Titulo_Receber = nullptr;

TF_Acompanhamento_Titulo_Receber::TF_Acompanhamento_Titulo_Receber(QWidget* owner)
    : forms::TF_DetailGrid5(owner) {
    setObjectName(QStringLiteral("F_Acompanhamento_Titulo_Receber"));
    setCaption(QStringLiteral("Acompanhamento de Cobrança"));
    auto* detalhe = qobject_cast<TF_Titulo_Receber_Novo_Detalhe*>(owner);
    plat::DataSource* ds = detalhe ? detalhe->Ds_Comentario.get() : nullptr;

    bodyLayout()->addWidget(new QLabel(QStringLiteral("Comentário"), body()));
    DBRichEdit1 = new plat::DBRichEdit(QStringLiteral("DBRichEdit1"), body());
    bodyLayout()->addWidget(DBRichEdit1, 1);
    auto* linha = new QHBoxLayout();
    cbProxAcompanhamento = new plat::CheckBox(QStringLiteral("cbProxAcompanhamento"),
                                              QStringLiteral("Próximo Acompanhamento em"), body());
    DBEDATA_PROX_OCORRENCIA =
        new plat::DBDateEdit(QStringLiteral("DBEDATA_PROX_OCORRENCIA"), body());
    DBEDATA_PROX_OCORRENCIA->setFixedWidth(100);
    linha->addWidget(cbProxAcompanhamento);
    linha->addWidget(DBEDATA_PROX_OCORRENCIA);
    linha->addStretch(1);
    bodyLayout()->addLayout(linha);
    if (ds) {
        DBRichEdit1->setDataField(ds, QStringLiteral("COMENTARIO"));
        DBEDATA_PROX_OCORRENCIA->setDataField(ds, QStringLiteral("DATA_PROX_OCORRENCIA"));
    }
    // Ticking or unticking leaves the date in the row as it is.
    cbProxAcompanhamento->onClick = [this](QWidget&) {
        HabilitaProxAcompanhamento(cbProxAcompanhamento->checked());
    };
    resize(560, 340);
}

void TF_Acompanhamento_Titulo_Receber::FormCreate() {
    forms::TF_DetailGrid5::FormCreate();
    FirstTabField = DBRichEdit1;
}

void TF_Acompanhamento_Titulo_Receber::FormDestroy() {
    forms::TF_DetailGrid5::FormDestroy();
    if (F_Acompanhamento_Titulo_Receber == this)
        F_Acompanhamento_Titulo_Receber = nullptr;
}

void TF_Acompanhamento_Titulo_Receber::FormShow() {
    forms::TF_DetailGrid5::FormShow();
    const bool data = MainTable && MainTable->active() &&
                      !MainTable->fieldByName(QStringLiteral("DATA_PROX_OCORRENCIA")).isNull();
    {
        const QSignalBlocker bloqueio(cbProxAcompanhamento);
        cbProxAcompanhamento->setChecked(data);
    }
    HabilitaProxAcompanhamento(data);
}

void TF_Acompanhamento_Titulo_Receber::HabilitaProxAcompanhamento(bool on) {
    DBEDATA_PROX_OCORRENCIA->setEnabled(on);
    DBEDATA_PROX_OCORRENCIA->setColor(on ? palette().color(QPalette::Base)
                                         : palette().color(QPalette::Button));
}

void TF_Acompanhamento_Titulo_Receber::FormKeyPress(QChar& key) {
    // Enter starts a new line of the comment.
    if (key == QChar(13) && activeControl() == DBRichEdit1)
        return;
    forms::TF_DetailGrid5::FormKeyPress(key);
}

}  // namespace receivables
