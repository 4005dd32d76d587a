#pragma once

#include "console/U_Relatorio_Acompanhamento_Operacional.h"

namespace console {

// The statement of the synthetic report as the console keeps it: one row per
// client and agent among the unsettled titles (with the cheques, or
// without), through every user's sales regions or through the user's own.
QString textoRelTodos(bool todasAsRegioes, bool comCheques);

// "Acompanhamento de Inadimplência Gerencial - Sintético": one line per
// client and agent with what he owes in the criteria and overall, grouped
// by agent with his totals, and the grand total.
class TF_Relatorio_Acompanhamento_Operacional_Sintetico : public forms::TF_Relatorio_Default {
  public:
    TF_Relatorio_Acompanhamento_Operacional_Sintetico();

    // Its text is the console's, set by the caller.
    plat::Query Q_Relatorio;

    CriteriosRelatorio criterios;
    plat::report::Label* QRLabelCodigo;
    plat::report::Band* QRBand2;       // criteria and column heads
    plat::report::Band* QRGroup1;      // an agent
    plat::report::Band* DetailBand1;   // a client
    plat::report::Band* QRBand3;       // the agent's totals
    plat::report::Band* SummaryBand1;  // "TOTAL"
    plat::report::Band* QRBand4;       // the footer
    plat::report::Label* QRLabelHora;

    // The grand total, added up line by line.
    plat::Currency total_aberto, total_pendencia, total_atualizado;
    qint64 total_qtde_pendencia = 0;

    void QRBand4BeforePrint();

  private:
    void criaColunas();
    void criaGrupos();
    void criaRodape();
};

}  // namespace console
