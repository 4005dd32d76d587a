#pragma once

#include "frame/forms/C_DetailGrid5.h"
#include "ui/Buttons.h"
#include "ui/DataControls.h"

namespace plat {
class DataSource;
class Label;
}  // namespace plat

namespace registry {
class TDBMaskEdit;
}

namespace roles {

// "Contas Bancárias": one bank account of the party over the supplier
// screen's account list. A third party's account names an active supplier
// as favoured, whose holder data and bank details are copied in.
class TF_Entidade2_Fornecedor_ContasBancarias : public forms::TF_DetailGrid5 {
    Q_OBJECT
  public:
    TF_Entidade2_Fornecedor_ContasBancarias(QWidget* owner, plat::DataSource* lista);

    plat::DBCheckBox* cbTerceiro;
    plat::DBEdit* edtFavorecido;
    plat::SpeedButton* btnFavorecido;
    plat::DBEdit* edtNome;
    plat::DBRadioGroup* rgTipoPessoa;
    plat::Label* lblCnpjCpf;
    registry::TDBMaskEdit* edtCnpjCpf;
    plat::DBEdit* edtBanco;
    plat::SpeedButton* btnBanco;
    plat::DBText* txtBanco;
    plat::DBEdit *edtAgencia, *edtDigitoAgencia, *edtConta, *edtDigitoConta;
    plat::DBRadioGroup *rgAtiva, *rgTipoConta;

    // Caption and mask of the document box by the favoured person kind.
    void setarMascara();
    // Ticked: the favoured party's code is typed, the holder is the
    // favoured's; unticked: the holder is typed and no party is favoured.
    void RegraFavorecido();
    void btnFavorecidoClick();
    void edtFavorecidoExit();
    void btnBancoClick();
    void edtBancoExit();

  protected:
    void FormShow() override;

  private:
    plat::DBEdit* caixa(const char* nome, const char* campo);
    plat::DBRadioGroup* opcoes(const char* nome, const char* legenda, const char* campo,
                               const QStringList& itens, const QStringList& valores);
    plat::DataSet& lista_;
    plat::DataSource* fonte_;
};

}  // namespace roles
