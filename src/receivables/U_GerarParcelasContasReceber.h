#pragma once

#include "frame/forms/C_Form.h"

namespace receivables {

// "Gerar Parcelas Contas Receber": creates further instalments of the title
// shown in the title detail. Created with the detail form and owned by it.
class TF_GerarParcelasContasReceber : public forms::TF_Single_Form {
    Q_OBJECT
  public:
    explicit TF_GerarParcelasContasReceber(QWidget* owner = nullptr);

    // Key of the last instalment inserted (0 when none) and the number of
    // the one being made.
    double v_new_sequencial = 0;
    QString v_numero_titulo;

  protected:
    void FormDestroy() override;
};

extern TF_GerarParcelasContasReceber* F_GerarParcelasContasReceber;

}  // namespace receivables
