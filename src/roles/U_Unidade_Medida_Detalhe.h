#pragma once

#include "frame/forms/C_DetailGrid2.h"
#include "ui/Buttons.h"
#include "ui/DataControls.h"

namespace plat {
class DataSource;
}

namespace roles {

// "Detalhe de Unidade de Medida": one unit of the register's list.
class TF_Unidade_Medida_Detalhe : public forms::TF_DetailGrid2 {
    Q_OBJECT
  public:
    TF_Unidade_Medida_Detalhe(QWidget* owner, plat::DataSource* lista);

    plat::DBEdit *DBEdit1, *DBEdit2;
    plat::DBRadioGroup* DBRadioGroup1;
    plat::DBEdit* DBUnidMedCte;
    plat::SpeedButton* b_unidadeCTE;
    plat::DBText* txtUnidadeCte;

    void b_unidadeCTEClick();
    // The CT-e code left: its description, or cleared with a warning when
    // the CT-e standard has no such unit.
    void DBUnidMedCteExit();

  private:
    plat::DataSet& lista_;
};

}  // namespace roles
