#pragma once

#include "frame/forms/C_DetailGrid2.h"
#include "ui/Buttons.h"
#include "ui/DataControls.h"

namespace roles {

class TRepresentanteEquipe;

// "Detalhes Suplente": an agent of type "P" who stands in for this one from
// an initial to a final date; its phones and e-mail are copied from its row.
// The period is kept as typed. Its save commits, as its base's does.
class TF_Entidade2_Representante_Detalhe_Suplente : public forms::TF_DetailGrid2 {
    Q_OBJECT
  public:
    TF_Entidade2_Representante_Detalhe_Suplente(QWidget* owner, TRepresentanteEquipe& equipe);
    ~TF_Entidade2_Representante_Detalhe_Suplente() override;

    plat::DBEdit* edtCodigoSuplente;
    plat::SpeedButton* btnPesquisaSuplente;
    plat::DBText* txtRazaoSocial;
    plat::DBDateEdit* edtDataInicial;
    plat::DBDateEdit* edtDataFinal;
    plat::DBText *txtFone, *txtCelular, *txtEmail;

    // The look-up: agents of type "P" with a party, not yet substitutes of
    // this one, by the typed part of their name.
    QString SqlSuplentesLivres() const;
    void edtCodigoSuplenteExit();

  private:
    void btnPesquisaSuplenteClick();
    TRepresentanteEquipe& equipe_;
};

extern TF_Entidade2_Representante_Detalhe_Suplente* F_Entidade2_Representante_Detalhe_Suplente;

}  // namespace roles
