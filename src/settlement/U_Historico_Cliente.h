#pragma once

#include <memory>

#include "db/DataSource.h"
#include "db/Query.h"
#include "frame/forms/C_Global_Form.h"
#include "ui/DBGrid.h"

namespace settlement {

class TF_Historico_Cliente_Detalhe;

// "Histórico de Crédito do Cliente": the clients with their block state and
// credit. A caller may replace the text of Q_Cliente, sets its parameters
// and opens it; "&Histórico" shows the current client's credit detail.
class TF_Historico_Cliente : public forms::TF_Global_Form {
    Q_OBJECT
  public:
    explicit TF_Historico_Cliente(QWidget* owner = nullptr);
    ~TF_Historico_Cliente() override;

    std::unique_ptr<plat::Query> Q_Cliente;
    std::unique_ptr<plat::DataSource> DS_Cliente;
    plat::DBGrid* DBGrid1;
    plat::SpeedButton* B_Novo;  // "&Histórico"
    plat::SpeedButton* B_Sair;
    TF_Historico_Cliente_Detalhe* F_Historico_Cliente_Detalhe = nullptr;

    void B_NovoClick();
};

}  // namespace settlement
