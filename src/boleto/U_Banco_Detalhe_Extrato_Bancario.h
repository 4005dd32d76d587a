#pragma once

#include "frame/forms/C_DetailGrid2.h"
#include "ui/DataControls.h"

namespace boleto {

class TF_Banco_Detalhe;

// "Banco Extrato Bancário": one statement text of a bank and the histories
// its credit and debit lines take. A history must be of the movement kind of
// its edit (credit or debit).
class TF_Banco_Detalhe_Extrato_Bancario : public forms::TF_DetailGrid2 {
    Q_OBJECT
  public:
    explicit TF_Banco_Detalhe_Extrato_Bancario(TF_Banco_Detalhe* editor);

    plat::DBEdit* DBEdit1;  // HISTORICO_CORRESPONDENTE
    plat::DBEdit* DBEdit2;  // CODIGO_HISTORICO_BANCARIO (credit)
    plat::SpeedButton* b_banco;
    plat::DBText* DBText1;  // DESC_HIST_CRE
    plat::DBEdit* DBEdit3;  // CODIGO_HISTORICO_BANCARIO_DEB (debit)
    plat::SpeedButton* b_bancoDeb;
    plat::DBText* DBText2;  // DESC_HIST_DEB
    plat::DBCheckBox* chkAtualizaExtrato;
    plat::DBRadioGroup* rgFormaBusca;

    void b_bancoClick();
    void b_bancoDebClick();
    void DBEdit2Exit();
    void DBEdit3Exit();

  protected:
    void FormShow() override;
    void B_NovoClick() override;

  private:
    void pesquisaHistorico(plat::DBEdit* edit, const QString& tipo);
    void verificaHistorico(plat::DBEdit* edit, const QString& campo, const QString& campoDescricao,
                           const QString& tipo, const QString& palavra);
};

}  // namespace boleto
