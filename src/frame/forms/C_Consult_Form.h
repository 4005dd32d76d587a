#pragma once

#include "frame/forms/C_Form.h"
#include "ui/Dialogs.h"

namespace forms {

// A consultation screen: detail, print, chart and legend buttons whose actions
// the screen supplies.
class TF_Consult_Form : public TF_Single_Form {
    Q_OBJECT
  public:
    explicit TF_Consult_Form(QWidget* owner = nullptr);

    plat::SpeedButton* b_legenda;
    plat::SpeedButton* b_grafico;
    plat::SpeedButton* b_detalhe;
    plat::SpeedButton* b_imprime;
    plat::PrintSetup PrintDialog1;
};

}  // namespace forms
