#pragma once

#include "db/DataSource.h"
#include "db/Query.h"
#include "db/UpdateSql.h"
#include "frame/forms/C_DetailGrid2.h"
#include "ui/DataControls.h"
#include "ui/GridView.h"

namespace boleto {

class TF_Banco_Detalhe;
class TF_Config_Boleto;

// "Tipo de CodBar": one bar-code type of a bank with its field rows, grouped
// by layout (bar code, typed line). A field row is only added or changed
// under a stored type.
class TF_TipoCodBar : public forms::TF_DetailGrid2 {
    Q_OBJECT
  public:
    explicit TF_TipoCodBar(TF_Banco_Detalhe* editor);
    ~TF_TipoCodBar() override;

    TF_Banco_Detalhe* F_Banco_Detalhe;
    plat::DBText* DBText1;  // ID_TIPO_CODBAR
    plat::DBEdit* DBEdit1;  // DESCRICAO
    plat::DBCheckBox* Chk_Padrao;
    plat::Query Q_Config_Boleto;
    plat::UpdateSql UPD_Config_Boleto;
    plat::DataSource DS_Config_Boleto{&Q_Config_Boleto};
    plat::GridView* grdCfgBoleto;
    plat::SpeedButton* bt_Adiciona;
    plat::SpeedButton* bt_Modifica;
    plat::SpeedButton* bt_Excluir;
    TF_Config_Boleto* F_Config_Boleto = nullptr;

    void ChamaCadastroConfigBoleto(QWidget* sender);

  protected:
    void FormCreate() override;
    void FormShow() override;
    void FormDestroy() override;

  private:
    void reabreCampos();
    void Q_Config_BoletoAfterInsert();
    void Q_Config_BoletoBeforePost();
};

}  // namespace boleto
