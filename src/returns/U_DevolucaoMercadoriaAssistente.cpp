#include "returns/U_DevolucaoMercadoriaAssistente.h"

namespace returns {

TF_DevolucaoMercadoriaAssistente* F_DevolucaoMercadoriaAssistente = nullptr;

TF_DevolucaoMercadoriaAssistente::TF_DevolucaoMercadoriaAssistente(QWidget* owner)
    : plat::Form(owner) {
    setObjectName(QStringLiteral("F_DevolucaoMercadoriaAssistente"));
    setCaption(QStringLiteral("Assistente - Devolução Mercadoria"));
}

void TF_DevolucaoMercadoriaAssistente::FormDestroy() {
    if (F_DevolucaoMercadoriaAssistente == this)
        F_DevolucaoMercadoriaAssistente = nullptr;
}

bool TituloDevolucaoEmAndamento() {
    return F_DevolucaoMercadoriaAssistente && F_DevolucaoMercadoriaAssistente->titulo_devolucao;
}

}  // namespace returns
