#pragma once

#include "frame/forms/C_Global_Form.h"
#include "ui/Menus.h"

namespace forms {

// The plain screen: an exit button, Esc through the exit item, Enter as Tab.
class TF_Single_Form : public TF_Global_Form {
    Q_OBJECT
  public:
    explicit TF_Single_Form(QWidget* owner = nullptr);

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
