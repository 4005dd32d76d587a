#pragma once

#include "ui/Form.h"

namespace console {

// The collection follow-up console.
class TF_Consulta_Acompanhamento_Operacional : public plat::Form {
    Q_OBJECT
  public:
    explicit TF_Consulta_Acompanhamento_Operacional(QWidget* owner = nullptr);
};

extern TF_Consulta_Acompanhamento_Operacional* F_Consulta_Acompanhamento_Operacional;

}  // namespace console
