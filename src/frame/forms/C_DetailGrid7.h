#pragma once

#include "frame/forms/C_Global_Form7.h"
#include "ui/Menus.h"

namespace forms {

// A simple detail editor shell: new, save and exit, and a menu for child grids.
class TCF_DetailGrid7 : public TCF_Global_Form7 {
    Q_OBJECT
  public:
    explicit TCF_DetailGrid7(QWidget* owner = nullptr);

    plat::SpeedButton* B_Novo;
    plat::SpeedButton* B_Grava;
    plat::SpeedButton* B_Sair;
    plat::PopupMenu* Detail_PopupMenu;
    plat::MenuItem* Novo1;
    plat::MenuItem* Grava1;
    plat::MenuItem* Sair1;
    plat::PopupMenu* Child_PopupMenu;
    plat::MenuItem* Adiciona1;
    plat::MenuItem* Modifica1;
    plat::MenuItem* Exclui1;

    // Runs the window's show handler, where children reset their fields.
    virtual void B_NovoClick();
};

}  // namespace forms
