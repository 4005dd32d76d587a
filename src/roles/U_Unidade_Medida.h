#pragma once

#include "db/DataSource.h"
#include "db/Query.h"
#include "db/UpdateSql.h"
#include "frame/forms/C_EntryGrid2.h"
#include "ui/DBGrid.h"

namespace roles {

class TF_Unidade_Medida_Detalhe;

// The register of units of measure: code, description, whole or decimal
// quantities, and the CT-e unit each stands for (one unit per CT-e unit).
class TF_Unidade_Medida : public forms::TF_EntryGrid2 {
    Q_OBJECT
  public:
    explicit TF_Unidade_Medida(QWidget* owner = nullptr);

    plat::Query Query1;
    plat::UpdateSql UpdateSQL1;
    plat::DataSource DataSource1{&Query1};
    plat::DBGrid* DBGrid1;
    TF_Unidade_Medida_Detalhe* F_Unidade_Medida_Detalhe = nullptr;

    void B_NovoClick();
    void B_AlteraClick() override;
    void B_ExcluiClick() override;
    void B_PrintClick() override;
    void Query1AfterInsert();
    // Upper-case code; a CT-e unit another unit holds is refused.
    void Query1BeforePost();

  protected:
    void FormCreate() override;
    void FormDestroy() override;
};

extern TF_Unidade_Medida* F_Unidade_Medida;

}  // namespace roles
