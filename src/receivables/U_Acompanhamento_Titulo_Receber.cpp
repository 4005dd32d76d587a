/*
 * Ties the shared collection-comment form to the comment source of the title detail that owns it;
 * any other owner, or none, gives it a null source.
 */
#include "receivables/U_Acompanhamento_Titulo_Receber.h"

#include "receivables/U_Titulo_Receber_Novo_Detalhe.h"

namespace receivables {

TF_Acompanhamento_Titulo_Receber* F_Acompanhamento_Titulo_Receber = nullptr;

namespace {

// A free function because the base constructor needs the source before this object exists. The
// detail keeps ownership of it.
plat::DataSource* comentariosDo(QWidget* owner) {
    auto* detalhe = qobject_cast<TF_Titulo_Receber_Novo_Detalhe*>(owner);
    return detalhe ? detalhe->Ds_Comentario.get() : nullptr;
}

}  // namespace

TF_Acompanhamento_Titulo_Receber::TF_Acompanhamento_Titulo_Receber(QWidget* owner)
    : forms::TF_ComentarioCobranca(owner, QStringLiteral("Comentário"), comentariosDo(owner)) {
    setObjectName(QStringLiteral("F_Acompanhamento_Titulo_Receber"));
    setCaption(QStringLiteral("Acompanhamento de Cobrança"));
}

void TF_Acompanhamento_Titulo_Receber::FormDestroy() {
    forms::TF_ComentarioCobranca::FormDestroy();
    if (F_Acompanhamento_Titulo_Receber == this)
        F_Acompanhamento_Titulo_Receber = nullptr;
}

}  // namespace receivables
