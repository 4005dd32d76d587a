#pragma once

#include "db/DataSource.h"
#include "db/Query.h"
#include "db/UpdateSql.h"
#include "frame/forms/C_Global_Form.h"
#include "ui/Buttons.h"
#include "ui/Containers.h"
#include "ui/DBGrid.h"
#include "ui/Edits.h"

namespace returns {

// "Exportação dos Produtos Expedidos - Manual": the shipped quantity and
// weight of the re-billed order's items typed by hand; each row is written
// as soon as it is posted (the quantity to invoice follows the shipped one).
class TF_DevolucaoExportacaoProdutosManual : public forms::TF_Global_Form {
    Q_OBJECT
  public:
    explicit TF_DevolucaoExportacaoProdutosManual(QWidget* owner = nullptr);
    ~TF_DevolucaoExportacaoProdutosManual() override;

    plat::CurrencyEdit* Edt_Pedido;
    plat::SpeedButton* B_Pedido;
    plat::Label* Lb_Cliente;
    plat::Query Q_Itens;
    plat::UpdateSql UPD_Itens;
    plat::DataSource DS_Itens{&Q_Itens};
    plat::DBGrid* GridItens;

    void Edt_PedidoExit();

  protected:
    void FormShow() override;
    void FormClose(plat::CloseAction& action) override;
};

}  // namespace returns
