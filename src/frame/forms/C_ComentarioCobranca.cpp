#include "frame/forms/C_ComentarioCobranca.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QSignalBlocker>

#include "core/Value.h"
#include "db/DataSet.h"
#include "db/Query.h"
#include "frame/U_TALDA.h"
#include "ui/Dialogs.h"

namespace forms {

TF_ComentarioCobranca::TF_ComentarioCobranca(QWidget* owner, const QString& rotulo,
                                             plat::DataSource* comentarios)
    : TF_DetailGrid5(owner) {
    bodyLayout()->addWidget(new QLabel(rotulo, body()));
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
    if (comentarios) {
        DBRichEdit1->setDataField(comentarios, QStringLiteral("COMENTARIO"));
        DBEDATA_PROX_OCORRENCIA->setDataField(comentarios, QStringLiteral("DATA_PROX_OCORRENCIA"));
    }
    // Ticking or unticking leaves the date in the row as it is.
    cbProxAcompanhamento->onClick = [this](QWidget&) {
        HabilitaProxAcompanhamento(cbProxAcompanhamento->checked());
    };
    resize(560, 340);
}

void TF_ComentarioCobranca::FormCreate() {
    TF_DetailGrid5::FormCreate();
    FirstTabField = DBRichEdit1;
}

void TF_ComentarioCobranca::FormShow() {
    TF_DetailGrid5::FormShow();
    const bool data = MainTable && MainTable->active() &&
                      !MainTable->fieldByName(QStringLiteral("DATA_PROX_OCORRENCIA")).isNull();
    {
        const QSignalBlocker bloqueio(cbProxAcompanhamento);
        cbProxAcompanhamento->setChecked(data);
    }
    HabilitaProxAcompanhamento(data);
}

void TF_ComentarioCobranca::HabilitaProxAcompanhamento(bool on) {
    DBEDATA_PROX_OCORRENCIA->setEnabled(on);
    DBEDATA_PROX_OCORRENCIA->setColor(on ? palette().color(QPalette::Base)
                                         : palette().color(QPalette::Button));
}

void TF_ComentarioCobranca::FormKeyPress(QChar& key) {
    // Enter starts a new line of the comment.
    if (key == QChar(13) && activeControl() == DBRichEdit1)
        return;
    TF_DetailGrid5::FormKeyPress(key);
}

void TF_ComentarioCobranca::AlteraComentario(plat::DataSet& comentario) {
    if (comentario.fieldByName(QStringLiteral("USUARIO")).asString() != frame::CurrentDbUser()) {
        plat::messageBox(QStringLiteral("Não foi possível alterar o comentário. Apenas o usuário "
                                        "de criação poderá altera-lo!"),
                         QStringLiteral("Mensagem do Sistema"), plat::MsgType::Information,
                         plat::Btn::Ok);
        return;
    }
    AlteraRegistro(comentario);
}

void TF_ComentarioCobranca::ExcluiComentario(plat::DataSet& comentario, bool permitido) {
    if (!permitido) {
        plat::messageBox(QStringLiteral("Não foi possível excluir o comentário. Por favor, "
                                        "verifique os parametros de \"Crédito e Cobrança\" nos "
                                        "Parâmetros de Vendas!"),
                         QStringLiteral("Mensagem do Sistema"), plat::MsgType::Information,
                         plat::Btn::Ok);
        return;
    }
    ExcluiRegistro(comentario, true, plat::mrNone);
}

bool TF_ComentarioCobranca::PodeExcluirComentario(plat::Query& parametroVenda,
                                                  const plat::Value& empresa,
                                                  const plat::DataSet& comentario) {
    plat::Query& r = parametroVenda;
    r.close();
    r.paramByName(QStringLiteral("CODIGO_EMPRESA")).setValue(empresa);
    r.open();
    if (r.isEmpty())
        return false;
    const bool autor =
        comentario.fieldByName(QStringLiteral("USUARIO")).asString() == frame::CurrentDbUser();
    if (r.fieldByName(QStringLiteral("BO_PERMITE_USUARIO_EXCLUIR")).asInteger() == 1 && autor)
        return true;
    return r.fieldByName(QStringLiteral("BO_PERMITE_OUTROS_EXCLUIR")).asInteger() == 1 &&
           !r.fieldByName(QStringLiteral("USUARIO")).isNull();
}

}  // namespace forms
