#pragma once

#include "roles/DetalheListaAgente.h"
#include "ui/Buttons.h"
#include "ui/DataControls.h"

namespace roles {

class TRepresentanteListas;

// "Detalhe Cobrança Entidade Representante": one charge kind the agent may
// use, with its minimum order. Whichever way it closes, the agent's list of
// kinds is read again.
class TF_Entidade2_Representante_Detalhe_Especie_Cobranca : public TF_DetalheListaAgente {
    Q_OBJECT
  public:
    TF_Entidade2_Representante_Detalhe_Especie_Cobranca(QWidget* owner,
                                                        TRepresentanteListas& listas);
    ~TF_Entidade2_Representante_Detalhe_Especie_Cobranca() override;

    plat::DBEdit* edtCodigoEspecie;
    plat::SpeedButton* btnPesquisaEspecie;
    plat::DBText* txtDescricaoEspecie;
    plat::DBEdit* edtPedidoMinimo;

    void edtCodigoEspecieExit();
    bool GravaEspecieCobranca() { return GravaLista(); }

  protected:
    void depoisDeGravar() override;

  private:
    void btnPesquisaEspecieClick();
    TRepresentanteListas& listas_;
};

extern TF_Entidade2_Representante_Detalhe_Especie_Cobranca*
    F_Entidade2_Representante_Detalhe_Especie_Cobranca;

}  // namespace roles
