#pragma once

#include "frame/forms/C_DetailGrid5.h"
#include "ui/Buttons.h"
#include "ui/DataControls.h"

namespace plat {
class DataSource;
}

namespace roles {

// One share of an agent's commission ("Critério Pagamento Comissão"): the
// company, the title species, the percentage and the party that receives
// it, over the agent screen's list of shares. Its save commits.
class TF_CriterioPagamentoComissao : public forms::TF_DetailGrid5 {
    Q_OBJECT
  public:
    TF_CriterioPagamentoComissao(QWidget* owner, plat::DataSource* lista);
    ~TF_CriterioPagamentoComissao() override;

    plat::DBEdit* edtEspecie;
    plat::SpeedButton* btnEspecie;
    plat::DBEdit* edtPercentual;
    plat::DBEdit* edtEntidade;
    plat::SpeedButton* btnEntidade;
    plat::DBEdit* edtEmpresa;
    plat::SpeedButton* btnEmpresa;

    void edtEspecieExit();
    void edtEntidadeExit();
    void edtEmpresaExit();

  private:
    plat::DataSet& lista_;
};

extern TF_CriterioPagamentoComissao* F_CriterioPagamentoComissao;

}  // namespace roles
