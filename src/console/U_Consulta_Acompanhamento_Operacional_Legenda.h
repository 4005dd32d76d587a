#pragma once

#include "frame/forms/C_Global_Form.h"

namespace console {

// "Legenda": what the colours of the console's rows mean.
class TF_Consulta_Acompanhamento_Operacional_Legenda : public forms::TF_Global_Form {
    Q_OBJECT
  public:
    explicit TF_Consulta_Acompanhamento_Operacional_Legenda(QWidget* owner = nullptr);

    plat::SpeedButton* B_Sair;
};

}  // namespace console
