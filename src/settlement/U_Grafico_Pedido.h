#pragma once

#include "db/Query.h"
#include "frame/forms/C_Form.h"
#include "ui/Chart.h"

namespace settlement {

// "Gráfico Pedido": the clients' invoice totals month by month as a line.
// The opener binds :EMPRESA, :DATA_INI and :DATA_FIM and sets the title;
// the months come from the database when the window shows.
class TF_Grafico_Pedido : public forms::TF_Single_Form {
    Q_OBJECT
  public:
    explicit TF_Grafico_Pedido(QWidget* owner = nullptr);

    plat::Query Q_Grafico;
    plat::Chart* DBChart1;
    plat::SpeedButton* B_Imprime;

    void B_ImprimeClick();

  protected:
    void FormShow() override;
};

}  // namespace settlement
