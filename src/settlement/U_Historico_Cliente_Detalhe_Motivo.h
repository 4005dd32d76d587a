#pragma once

#include "frame/forms/C_Form.h"
#include "ui/Containers.h"
#include "ui/Edits.h"

namespace settlement {

// "Motivo Alteração Limite Crédito": the reason and the end of the
// evaluation period of a credit-limit change. The caller presets and reads
// both editors; only the result OK means confirmed.
class TF_Historico_Cliente_Detalhe_Motivo : public forms::TF_Single_Form {
    Q_OBJECT
  public:
    explicit TF_Historico_Cliente_Detalhe_Motivo(QWidget* owner = nullptr);

    plat::Memo* edtMotivo;  // at most 100 characters
    plat::DateEdit* edtPrazoAvaliacao;
    plat::SpeedButton* B_Confirmar;

    void B_ConfirmarClick();

  private:
    void aviso(const QString& texto, QWidget* foco);
};

}  // namespace settlement
