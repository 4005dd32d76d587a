#pragma once

#include "frame/forms/C_DetailGrid5.h"
#include "ui/Choices.h"
#include "ui/DataControls.h"
#include "ui/RichEdit.h"

namespace receivables {

// "Acompanhamento de Cobrança": the follow-up comment of the title shown in
// the title detail, made anew at every showing of the detail. Its controls
// show the detail's comment list, which holds each comment's whole text.
class TF_Acompanhamento_Titulo_Receber : public forms::TF_DetailGrid5 {
    Q_OBJECT
  public:
    explicit TF_Acompanhamento_Titulo_Receber(QWidget* owner = nullptr);

    plat::DBRichEdit* DBRichEdit1;  // the comment
    plat::CheckBox* cbProxAcompanhamento;
    plat::DBDateEdit* DBEDATA_PROX_OCORRENCIA;

    // The date edit open (window colour) or closed (button-face colour).
    void HabilitaProxAcompanhamento(bool on);

  protected:
    void FormCreate() override;
    void FormShow() override;
    void FormDestroy() override;
    void FormKeyPress(QChar& key) override;
};

extern TF_Acompanhamento_Titulo_Receber* F_Acompanhamento_Titulo_Receber;

}  // namespace receivables
