#pragma once

#include "frame/forms/C_Filter.h"
#include "ui/DataControls.h"

namespace receivables {

// "Observação Instrução": the whole observation of the instruction chosen in
// the title detail's instruction list, in a memo, with a single exit.
class TF_Titulo_Receber_Novo_Observacao_Instrucao : public forms::TFilter {
    Q_OBJECT
  public:
    // The data source is the detail's instruction list.
    TF_Titulo_Receber_Novo_Observacao_Instrucao(QWidget* owner, plat::DataSource* instrucoes);

    plat::DBMemo* DBMemo1;
    plat::SpeedButton* B_Sair;

  protected:
    void FormShow() override;
};

}  // namespace receivables
