#pragma once

#include "ui/Form.h"

namespace settlement {
class TF_Instrucao_Titulo;
}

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

// The collection instruction batch as the wizard prepares it for the
// return's order: return mode, the order's titles, the search locked (on
// the wizard's second page only the field, the operator and "&Pesquisar";
// otherwise also the period, the company and "Selecionar &Todos") and the
// return's instruction preset. Stored in F_Instrucao_Titulo; not shown.
settlement::TF_Instrucao_Titulo* PreparaInstrucaoTitulo(QWidget* owner, const QString& instrucao,
                                                        bool segundaPagina);
// Prepares it, shows it modally and releases it.
void AbreInstrucaoTitulo(QWidget* owner, const QString& instrucao, bool segundaPagina);

// Whether the receivable title being entered belongs to a running goods return.
bool TituloDevolucaoEmAndamento();

}  // namespace returns
