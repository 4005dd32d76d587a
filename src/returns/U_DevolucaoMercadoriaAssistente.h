#pragma once

#include "ui/Form.h"

namespace returns {

// "Assistente - Devolução Mercadoria": the goods-return wizard. It records
// one prepared return inside the transaction the return console opened; its
// "Título a Receber" step enters the return's receivable title through the
// title list with titulo_devolucao set, so the title detail saves into that
// transaction without committing it.
class TF_DevolucaoMercadoriaAssistente : public plat::Form {
    Q_OBJECT
  public:
    explicit TF_DevolucaoMercadoriaAssistente(QWidget* owner = nullptr);

    bool titulo_devolucao = false;

  protected:
    void FormDestroy() override;
};

// The wizard that is running, if any; the title detail reads its flag.
extern TF_DevolucaoMercadoriaAssistente* F_DevolucaoMercadoriaAssistente;

// Whether the receivable title being entered belongs to a running goods return.
bool TituloDevolucaoEmAndamento();

}  // namespace returns
