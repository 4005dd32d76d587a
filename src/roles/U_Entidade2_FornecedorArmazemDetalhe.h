#pragma once

#include "frame/forms/C_DetailGrid2.h"
#include "ui/Buttons.h"
#include "ui/DataControls.h"

namespace plat {
class DataSource;
}

namespace roles {

// "Armazém Detalhe": one warehouse of the supplier screen's list. The
// supplier code is shown, never changed; the postcode fills the address,
// city and state; the unit must be one of the register's.
class TF_Entidade2_FornecedorArmazemDetalhe : public forms::TF_DetailGrid2 {
    Q_OBJECT
  public:
    TF_Entidade2_FornecedorArmazemDetalhe(QWidget* owner, plat::DataSource* lista);

    plat::DBEdit* edtFornecedor;
    plat::SpeedButton* btnFornecedor;
    plat::Label* lblFornecedor;
    plat::DBEdit *edtNome, *edtEndereco, *edtBairro, *edtCep, *edtFone, *edtUnidade;
    plat::SpeedButton *btnCep, *btnCadastrarCep, *btnUnidade, *btnCadastrarUnidade;
    plat::DBText *txtCidade, *txtEstado;
    plat::DBCurrencyEdit* edtCapacidade;
    plat::DBMemo* mmObservacao;

    void btnCepClick();
    void edtCepExit();
    void btnCadastrarCepClick();
    void btnUnidadeClick();
    void edtUnidadeExit();
    void btnCadastrarUnidadeClick();

  protected:
    void FormShow() override;

  private:
    plat::DBEdit* caixa(const char* nome, const char* campo);
    plat::DataSet& lista_;
    plat::DataSource* fonte_;
};

}  // namespace roles
