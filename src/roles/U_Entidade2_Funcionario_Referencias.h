#pragma once

#include "frame/forms/C_DetailGrid5.h"
#include "ui/Buttons.h"
#include "ui/DataControls.h"

namespace roles {

// "Detalhes da Referência": one personal or commercial reference of a
// person of TALDA_RH.FUNCIONARIO, over the list its owner screen holds. The
// record editor's own save stores it.
class TF_Entidade2_Funcionario_Referencias : public forms::TF_DetailGrid5 {
    Q_OBJECT
  public:
    explicit TF_Entidade2_Funcionario_Referencias(QWidget* owner = nullptr);

    // Binds the controls to the owner's references.
    void Liga(plat::DataSource& referencias);

    plat::DBText* txtCodigo;
    plat::DBEdit* edtNome;
    plat::DBRadioGroup* rgReferencia;
    plat::DBEdit* edtFone1;
    plat::DBEdit* edtFone2;
    plat::DBMemo* mmObservacao;
};

}  // namespace roles
