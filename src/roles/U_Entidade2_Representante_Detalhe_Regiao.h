#pragma once

#include "roles/DetalheListaAgente.h"
#include "ui/Buttons.h"
#include "ui/DataControls.h"

namespace roles {

class TF_Entidade2_Representante;

// One sales region of an agent ("Detalhes Entidade Região Venda"): the
// sector and a region of it the agent is not linked to yet, written through
// the region view into the party's open transaction.
class TF_Entidade2_Representante_Detalhe_Regiao : public TF_DetalheListaAgente {
    Q_OBJECT
  public:
    TF_Entidade2_Representante_Detalhe_Regiao(QWidget* owner, TF_Entidade2_Representante* tela);
    ~TF_Entidade2_Representante_Detalhe_Regiao() override;

    plat::DBEdit* edtSetor;
    plat::SpeedButton* btnSetor;
    plat::DBEdit* edtRegiao;
    plat::SpeedButton* btnRegiao;

    // The sector look-up: "Descrição", "Código".
    QString SqlSetores() const;
    bool GravaRegiaoVenda() { return GravaLista(); }

  private:
    void btnSetorClick();
    void btnRegiaoClick();
    TF_Entidade2_Representante& tela_;
};

extern TF_Entidade2_Representante_Detalhe_Regiao* F_Entidade2_Representante_Detalhe_Regiao;

}  // namespace roles
