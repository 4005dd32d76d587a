#include "receivables/U_Acompanhamento_Titulo_Receber.h"

namespace receivables {

TF_Acompanhamento_Titulo_Receber* F_Acompanhamento_Titulo_Receber = nullptr;

TF_Acompanhamento_Titulo_Receber::TF_Acompanhamento_Titulo_Receber(QWidget* owner)
    : forms::TF_DetailGrid5(owner) {
    setObjectName(QStringLiteral("F_Acompanhamento_Titulo_Receber"));
    setCaption(QStringLiteral("Acompanhamento de Cobrança"));
}

void TF_Acompanhamento_Titulo_Receber::FormDestroy() {
    forms::TF_DetailGrid5::FormDestroy();
    if (F_Acompanhamento_Titulo_Receber == this)
        F_Acompanhamento_Titulo_Receber = nullptr;
}

}  // namespace receivables
