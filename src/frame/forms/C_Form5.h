#pragma once

#include "frame/forms/C_Global_Form.h"
#include "ui/Menus.h"

namespace forms {

// The plain screen of the newer family: Enter as Tab, except in memos.
class TF_Single_Form5 : public TF_Global_Form5 {
    Q_OBJECT
  public:
    explicit TF_Single_Form5(QWidget* owner = nullptr);

    plat::SpeedButton* B_Sair;
    plat::PopupMenu* PopupMenu3;
    plat::MenuItem* Sair1;

    virtual void B_SairClick();

  protected:
    void FormCreate() override;
    void FormShow() override;
    void FormDestroy() override;
    void FormKeyPress(QChar& key) override;
};

}  // namespace forms
