#pragma once

#include "frame/forms/C_DetailGrid7.h"

namespace receivables {

// "Detalhes Inconsistência": the problems met issuing a title's boletos.
// The title list creates it and owns it.
class TF_Titulo_Receber_Inconsistencias : public forms::TCF_DetailGrid7 {
    Q_OBJECT
  public:
    explicit TF_Titulo_Receber_Inconsistencias(QWidget* owner = nullptr);

  protected:
    void FormDestroy() override;
};

extern TF_Titulo_Receber_Inconsistencias* F_Titulo_Receber_Inconsistencias;

}  // namespace receivables
