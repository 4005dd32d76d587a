#pragma once

#include "frame/forms/C_Global_Form.h"

namespace forms {

// A small dialog whose buttons first let the typed value reach its record,
// then set the modal result.
class TFilter5 : public TF_Global_Form {
    Q_OBJECT
  public:
    explicit TFilter5(QWidget* owner = nullptr);
    plat::SpeedButton* SpeedButton2;  // OK
    plat::SpeedButton* SpeedButton1;  // Cancel
    virtual void SpeedButton2Click();
    virtual void SpeedButton1Click();

  protected:
    void FormKeyPress(QChar& key) override;
};

}  // namespace forms
