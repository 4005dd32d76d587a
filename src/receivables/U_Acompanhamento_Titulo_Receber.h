#pragma once

#include "frame/forms/C_ComentarioCobranca.h"

namespace receivables {

// "Acompanhamento de Cobrança": the follow-up comment of the title shown in
// the title detail, made anew at every showing of the detail. Its controls
// show the detail's comment list, which holds each comment's whole text.
class TF_Acompanhamento_Titulo_Receber : public forms::TF_ComentarioCobranca {
    Q_OBJECT
  public:
    explicit TF_Acompanhamento_Titulo_Receber(QWidget* owner = nullptr);

  protected:
    void FormDestroy() override;
};

extern TF_Acompanhamento_Titulo_Receber* F_Acompanhamento_Titulo_Receber;

}  // namespace receivables
