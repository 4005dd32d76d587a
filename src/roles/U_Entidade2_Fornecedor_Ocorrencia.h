#pragma once

#include "frame/forms/C_DetailGrid2.h"
#include "ui/DataControls.h"

namespace plat {
class DataSource;
}

namespace roles {

// "Fornecedor Ocorrência": one note on the supplier over the supplier
// screen's occurrence list. A note somebody has read is only looked at.
class TF_Entidade2_Fornecedor_Ocorrencia : public forms::TF_DetailGrid2 {
    Q_OBJECT
  public:
    TF_Entidade2_Fornecedor_Ocorrencia(QWidget* owner, plat::DataSource* lista);
    ~TF_Entidade2_Fornecedor_Ocorrencia() override;

    plat::DBMemo* mmHistorico;
    plat::DBText *txtNumero, *txtUsuario, *txtDataCriacao, *txtUsuarioLeitura, *txtDataLeitura;

  protected:
    void FormShow() override;

  private:
    plat::DataSet& lista_;
};

extern TF_Entidade2_Fornecedor_Ocorrencia* F_Entidade2_Fornecedor_Ocorrencia;

}  // namespace roles
