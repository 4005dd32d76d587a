#include "receivables/U_GerarParcelasContasReceber.h"

namespace receivables {

TF_GerarParcelasContasReceber* F_GerarParcelasContasReceber = nullptr;

TF_GerarParcelasContasReceber::TF_GerarParcelasContasReceber(QWidget* owner)
    : forms::TF_Single_Form(owner) {
    setObjectName(QStringLiteral("F_GerarParcelasContasReceber"));
    setCaption(QStringLiteral("Gerar Parcelas Contas Receber"));
}

void TF_GerarParcelasContasReceber::FormDestroy() {
    forms::TF_Single_Form::FormDestroy();
    if (F_GerarParcelasContasReceber == this)
        F_GerarParcelasContasReceber = nullptr;
}

}  // namespace receivables
