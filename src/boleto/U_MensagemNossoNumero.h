#pragma once

#include "core/Value.h"
#include "frame/forms/C_Form5.h"
#include "ui/Buttons.h"
#include "ui/Containers.h"

namespace boleto {

// Tells the user that the nosso-número range of a bank or account is ending
// or used up, and how to stop the warning until the bank grants a new range.
class TF_MensagemNossoNumero : public forms::TF_Single_Form5 {
    Q_OBJECT
  public:
    explicit TF_MensagemNossoNumero(QWidget* owner = nullptr);

    plat::Label* lblMensagem;
    plat::Label* lblObservacao;
    plat::Button* btnOk;
    plat::Value SeqNumeroConta;

    void btnOkClick();
};

}  // namespace boleto
