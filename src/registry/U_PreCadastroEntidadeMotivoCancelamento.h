#pragma once

#include "frame/forms/C_Global_Form.h"
#include "ui/Edits.h"
#include "ui/Menus.h"

namespace registry {

// "Motivo Cancelamento Pré Cadastro de Cliente": the reason a pre-registration
// is cancelled. OK carries the reason in mmMotivoCancelamento.
class TF_PreCadastroEntidadeMotivoCancelamento : public forms::TF_Global_Form {
    Q_OBJECT
  public:
    explicit TF_PreCadastroEntidadeMotivoCancelamento(QWidget* owner = nullptr);

    plat::Memo* mmMotivoCancelamento;
    plat::SpeedButton* B_Confirmar;
    plat::SpeedButton* B_Sair;
    plat::PopupMenu* PopupMenu1;

    void B_ConfirmarClick();

  protected:
    void FormShow() override;
};

}  // namespace registry
