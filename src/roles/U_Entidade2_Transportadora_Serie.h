#pragma once

#include "frame/forms/C_DetailGrid5.h"
#include "ui/Buttons.h"
#include "ui/DataControls.h"

namespace roles {

class AbaConhecimento;

// "Detalhes Configuração por Empresa": one company's transport-document and
// cargo-manifest series of the carrier. The out-of-state series is open only
// while the carrier uses one. Its save commits, as its base's does.
class TF_Entidade2_Transportadora_Serie : public forms::TF_DetailGrid5 {
    Q_OBJECT
  public:
    TF_Entidade2_Transportadora_Serie(QWidget* owner, AbaConhecimento& aba);
    ~TF_Entidade2_Transportadora_Serie() override;

    plat::DBText* txtCodigo;
    plat::DBEdit* edtNomeEmpresa;
    plat::SpeedButton* SpeedButton3;
    plat::DBText* txtRazaoSocial;
    plat::DBEdit *edtSerie, *edtSerieForaEstado, *edtMDFE;

    void SpeedButton3Click();
    void edtNomeEmpresaExit();
    void edtMDFEExit();

  protected:
    void FormShow() override;

  private:
    AbaConhecimento& aba_;
};

extern TF_Entidade2_Transportadora_Serie* F_Entidade2_Transportadora_Serie;

}  // namespace roles
