#pragma once

#include "db/DataSource.h"
#include "db/Query.h"
#include "frame/forms/C_DetailGrid2.h"
#include "ui/DataControls.h"

namespace returns {

class TF_MotivoDevolucao;

// "Motivo Devolução Detalhe": one reason of the list. A reason stored as a
// weight loss stays one; a reason without it may become one.
class TF_MotivoDevolucaoDetalhe : public forms::TF_DetailGrid2 {
    Q_OBJECT
  public:
    TF_MotivoDevolucaoDetalhe(QWidget* owner, plat::DataSource* lista);

    plat::DBText* DBTextCodigo;
    plat::DBEdit* DBEditDescricao;
    plat::DBLookupCombo* DBLookupSetor;
    plat::DBCheckBox* DBCheckQuebraPeso;
    plat::DBCheckBox* DBCheckConfirmar;
    plat::DBCheckBox* DBCheckAtivo;
    plat::Query qrySetorOcorrenciaDevolucao;
    plat::DataSource dsSetorOcorrenciaDevolucao{&qrySetorOcorrenciaDevolucao};

  protected:
    void FormShow() override;
    void FormClose(plat::CloseAction& action) override;

  private:
    plat::DataSet& lista_;
    // The list that made the editor, when no wizard named one.
    TF_MotivoDevolucao* dono_;
};

}  // namespace returns
