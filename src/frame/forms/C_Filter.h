#pragma once

#include "frame/forms/C_Global_Form.h"

namespace forms {

// A small dialog with OK and Cancel; the buttons only close it, children set
// the modal result.
class TFilter : public TF_Global_Form {
    Q_OBJECT
  public:
    explicit TFilter(QWidget* owner = nullptr);
    plat::SpeedButton* B_OK;
    plat::SpeedButton* B_Cancela;
    virtual void B_OKClick();
    virtual void B_CancelaClick();

  protected:
    void FormKeyPress(QChar& key) override;
};

}  // namespace forms
