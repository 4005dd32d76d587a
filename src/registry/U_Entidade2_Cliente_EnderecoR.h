#pragma once

#include "frame/forms/C_Global_Form.h"
#include "ui/Buttons.h"
#include "ui/Containers.h"
#include "ui/DBGrid.h"

namespace registry {

// The clients already registered at the address a new client is being given:
// the user confirms registering another one there, or gives up.
class TF_Entidade2_Cliente_EnderecoR : public forms::TF_Global_Form {
    Q_OBJECT
  public:
    explicit TF_Entidade2_Cliente_EnderecoR(QWidget* owner = nullptr);

    plat::Panel* pnlAtencao;
    plat::DBGrid* DBGrid1;
    plat::Button* B_Confirmar;
    plat::Button* B_Cancelar;

    void B_ConfirmarClick();
    void B_CancelarClick();
};

}  // namespace registry
