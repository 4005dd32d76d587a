#pragma once

#include <memory>

#include "db/Query.h"
#include "frame/forms/C_Print_Form.h"
#include "ui/Choices.h"
#include "ui/Edits.h"

namespace settlement {

class TF_Rel_Analise_Credito_Orpel;

// "Análise de Crédito": the period, the client (by CNPJ) and the options of
// the credit-analysis report, with every dataset its bands read. The report
// selects its clients through key list 1: the client, or its network.
class TF_Relatorio_Analise_Credito_Orpel : public forms::TF_Print_Form {
    Q_OBJECT
  public:
    explicit TF_Relatorio_Analise_Credito_Orpel(QWidget* owner = nullptr);
    ~TF_Relatorio_Analise_Credito_Orpel() override;

    plat::DateEdit* DateEdit1;
    plat::DateEdit* DateEdit2;
    plat::Edit* Edit_Cliente;
    plat::Label* Label1;
    plat::SpeedButton* b_cliente;
    plat::RadioGroup* RG_Titulos;
    plat::CheckBox* CheckBox_Ocorrencia;

    plat::Query Q_Cliente;
    plat::Query Q_Representante;
    plat::Query Q_Titulo;
    plat::Query Q_Cheque;
    plat::Query qryMatrizFilial;
    plat::Query Q_Ocorrencia;

    bool ConsiderarRede() const { return FConsiderarRede; }
    void setConsiderarRede(bool on) { FConsiderarRede = on; }

    void Edit_ClienteExit();
    void b_clienteClick();
    void MontaListaClientes();
    // Preview (true) or print of the report.
    void Imprime(bool visualizar);
    // The report over the filter's datasets, opened for the period and the
    // options (the key list already filled).
    std::unique_ptr<TF_Rel_Analise_Credito_Orpel> CriaRelatorio();
    // 'A', 'L' or 'T' by the titles' radio group.
    QString Situacao() const;

  private:
    bool FConsiderarRede = false;
};

extern TF_Relatorio_Analise_Credito_Orpel* F_Relatorio_Analise_Credito_Orpel;

}  // namespace settlement
