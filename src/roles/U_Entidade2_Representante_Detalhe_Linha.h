#pragma once

#include "roles/DetalheListaAgente.h"
#include "ui/Buttons.h"
#include "ui/DataControls.h"

namespace roles {

class TRepresentanteListas;

// "Detalhes Linha Entidade Representante": one product line the agent
// sells, with its discount, surcharge and principal mark. A line already
// linked to the agent is neither offered nor accepted.
class TF_Entidade2_Representante_Detalhe_Linha : public TF_DetalheListaAgente {
    Q_OBJECT
  public:
    TF_Entidade2_Representante_Detalhe_Linha(QWidget* owner, TRepresentanteListas& listas);
    ~TF_Entidade2_Representante_Detalhe_Linha() override;

    plat::DBEdit* edtCodigoLinha;
    plat::SpeedButton* btnPesquisaLinha;
    plat::DBText* txtDescricaoLinha;
    plat::DBEdit* edtDesconto;
    plat::DBEdit* edtAcrescimo;
    plat::DBCheckBox* cbPrincipal;

    // The lines not linked to the agent: "Descrição", "Código", "Sigla",
    // "Sequencial".
    QString SqlLinhasLivres() const;
    void edtCodigoLinhaExit();
    bool GravaLinha() { return GravaLista(); }

  private:
    void btnPesquisaLinhaClick();
    TRepresentanteListas& listas_;
};

extern TF_Entidade2_Representante_Detalhe_Linha* F_Entidade2_Representante_Detalhe_Linha;

}  // namespace roles
