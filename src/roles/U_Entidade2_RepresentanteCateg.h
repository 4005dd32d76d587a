#pragma once

#include "frame/forms/C_DetailGrid5.h"
#include "ui/Buttons.h"
#include "ui/DataControls.h"

namespace roles {

class TRepresentanteListas;

// "Categorias do Representante": one order category the agent may take,
// and whether it is one of its defaults. Its save commits the party's open
// transaction, as every save of its base does.
class TF_Entidade2_RepresentanteCateg : public forms::TF_DetailGrid5 {
    Q_OBJECT
  public:
    TF_Entidade2_RepresentanteCateg(QWidget* owner, TRepresentanteListas& listas);
    ~TF_Entidade2_RepresentanteCateg() override;

    plat::DBEdit* dbSequencialCateg;
    plat::SpeedButton* btnPesquisaCategoria;
    plat::DBText* txtDescricaoCategoria;
    plat::DBCheckBox* cbCategoriaPadrao;

    void dbSequencialCategExit();
    void btnPesquisaCategoriaClick();

  protected:
    void FormCreate() override;

  private:
    TRepresentanteListas& listas_;
};

extern TF_Entidade2_RepresentanteCateg* F_Entidade2_RepresentanteCateg;

}  // namespace roles
