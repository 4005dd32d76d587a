#pragma once

#include "db/DataSource.h"
#include "db/Query.h"
#include "db/UpdateSql.h"
#include "frame/forms/C_EntryGrid2.h"
#include "ui/DBGrid.h"

namespace boleto {

class TF_Banco_Detalhe;

// The bank register: the banks of the company group with their default
// account, and the road to the bank editor. The bank code may be changed: the
// row is written back by its old code, and what points at the bank follows.
class TF_Banco : public forms::TF_EntryGrid2 {
    Q_OBJECT
  public:
    explicit TF_Banco(QWidget* owner = nullptr);

    plat::Query Q_Banco;
    plat::UpdateSql UPD_Banco;
    plat::DataSource DS_Banco{&Q_Banco};
    plat::DBGrid* DBGrid1;
    TF_Banco_Detalhe* F_Banco_Detalhe = nullptr;

    void B_NovoClick();
    void B_AlteraClick() override;
    void B_ExcluiClick() override;
    void B_PrintClick() override;
    void Q_BancoAfterInsert();
    void Q_BancoBeforePost();

  protected:
    void FormCreate() override;
    void FormDestroy() override;
};

// The list the payment-modality screen creates, shows and releases.
extern TF_Banco* F_Banco;

}  // namespace boleto
