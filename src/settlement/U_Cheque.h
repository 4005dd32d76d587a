#pragma once

#include <memory>

#include "core/Value.h"
#include "db/DataSource.h"
#include "db/Query.h"
#include "frame/forms/C_Global_Form.h"
#include "ui/DBGrid.h"

namespace settlement {

class TF_Cheque_Detalhe;

// "Cheques Pré-Datados": the received post-dated cheques of the current
// company. Callers close Q_Cheque, set SEQUENCIAL_CHEQUE_PRE and EMPRESA,
// open it and show the detail window, which binds to DS_Cheque. The detail
// is owned by the registry and goes with it.
class TF_Cheque : public forms::TF_Global_Form {
    Q_OBJECT
  public:
    explicit TF_Cheque(QWidget* owner = nullptr);
    ~TF_Cheque() override;

    std::unique_ptr<plat::Query> Q_Cheque;
    std::unique_ptr<plat::DataSource> DS_Cheque;
    plat::DBGrid* DBGrid1;
    plat::SpeedButton* B_Sair;
    plat::Value empresa;  // the company selected on creation
};

extern TF_Cheque_Detalhe* F_Cheque_Detalhe;

}  // namespace settlement
