#pragma once

#include "frame/forms/C_DetailGrid5.h"
#include "ui/Buttons.h"
#include "ui/DataControls.h"

namespace roles {

class AbaApolices;

// "Detalhes Transportadora Seguro": one cargo insurance policy of the
// carrier, its insurer chosen among the registered ones. Its save commits,
// as its base's does.
class TF_Entidade2_Transportadora_Seguro : public forms::TF_DetailGrid5 {
    Q_OBJECT
  public:
    TF_Entidade2_Transportadora_Seguro(QWidget* owner, AbaApolices& aba);
    ~TF_Entidade2_Transportadora_Seguro() override;

    plat::DBText* txtCodigo;
    plat::DBEdit* edtSeguradora;
    plat::SpeedButton* btnSeguradora;
    plat::DBText* txtNomeSeguradora;
    plat::DBEdit* edtNumeroApolice;
    plat::DBDateEdit *edtDataContrato, *edtDataValidade;
    plat::DBEdit *edtValorLimiteApolice, *edtValorLimiteFracionado;

    void btnSeguradoraClick();
    void edtSeguradoraExit();

  private:
    AbaApolices& aba_;
};

extern TF_Entidade2_Transportadora_Seguro* F_Entidade2_Transportadora_Seguro;

}  // namespace roles
