#pragma once

#include "frame/forms/C_DetailGrid2.h"

namespace receivables {

// "Detalhes Instrução": the editor of one collection instruction of the
// title shown in the title detail. Created with the detail form and owned
// by it.
class TF_Titulo_Receber_Novo_Detalhe_Instrucao : public forms::TF_DetailGrid2 {
    Q_OBJECT
  public:
    explicit TF_Titulo_Receber_Novo_Detalhe_Instrucao(QWidget* owner = nullptr);

  protected:
    void FormDestroy() override;
};

extern TF_Titulo_Receber_Novo_Detalhe_Instrucao* F_Titulo_Receber_Novo_Detalhe_Instrucao;

}  // namespace receivables
