#pragma once

#include "frame/forms/C_Global_Form.h"
#include "ui/DataControls.h"

namespace plat {
class DataSource;
class Query;
}  // namespace plat

namespace settlement {

// The credit detail of one client: registration, block state, credit, debt
// and overdue titles, read from its list's current row.
class TF_Historico_Cliente_Detalhe : public forms::TF_Global_Form {
    Q_OBJECT
  public:
    explicit TF_Historico_Cliente_Detalhe(QWidget* owner = nullptr);

    // The list's query whose current row this window shows.
    plat::Query* MainTable = nullptr;
    void setMainTable(plat::DataSource* source);

    plat::SpeedButton* SpeedButton1;  // the client screen, read-only
    plat::SpeedButton* B_Sair;

    void SpeedButton1Click();

  private:
    plat::DataSource* fonte_ = nullptr;
};

}  // namespace settlement
