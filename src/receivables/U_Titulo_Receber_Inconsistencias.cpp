#include "receivables/U_Titulo_Receber_Inconsistencias.h"

namespace receivables {

TF_Titulo_Receber_Inconsistencias* F_Titulo_Receber_Inconsistencias = nullptr;

TF_Titulo_Receber_Inconsistencias::TF_Titulo_Receber_Inconsistencias(QWidget* owner)
    : forms::TCF_DetailGrid7(owner) {
    setObjectName(QStringLiteral("F_Titulo_Receber_Inconsistencias"));
    setCaption(QStringLiteral("Detalhes Inconsistência"));
}

void TF_Titulo_Receber_Inconsistencias::FormDestroy() {
    forms::TCF_DetailGrid7::FormDestroy();
    if (F_Titulo_Receber_Inconsistencias == this)
        F_Titulo_Receber_Inconsistencias = nullptr;
}

}  // namespace receivables
