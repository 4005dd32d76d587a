#pragma once

#include "db/DataSet.h"
#include "frame/forms/C_Form.h"
#include "ui/Chart.h"

namespace settlement {

// "Gráfico Produto": the quantity bought of each product as horizontal
// bars, over the console's products query as it stands.
class TF_Grafico_Produto : public forms::TF_Single_Form {
    Q_OBJECT
  public:
    explicit TF_Grafico_Produto(QWidget* owner = nullptr);

    plat::Chart* DBChart1;
    plat::SpeedButton* B_Imprime;

    // Bars from the rows of the products query (LABEL, QUANTIDADE).
    void setProdutos(plat::DataSet& produtos);
    void B_ImprimeClick();

  protected:
    void FormShow() override;
};

}  // namespace settlement
