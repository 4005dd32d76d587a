#pragma once

#include "frame/forms/C_Global_Form.h"

namespace forms {

// A small detail dialog with OK (its action the child's) and Cancel.
class TDetail_Form : public TF_Global_Form {
    Q_OBJECT
  public:
    explicit TDetail_Form(QWidget* owner = nullptr);
    plat::SpeedButton* B_OK;
    plat::SpeedButton* B_Sair;
};

}  // namespace forms
