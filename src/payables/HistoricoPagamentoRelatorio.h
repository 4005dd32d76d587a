#pragma once

#include "frame/forms/U_Relatorio_Default.h"

namespace plat {
class DataSet;
}

namespace payables {

// "Histórico Pagamento": the payments of one title as the detail lists them,
// under the title's identity, with its balances below. The title comes from
// the list's record, the payments from the detail's history, the settled
// national and foreign totals from its summary.
class RelatorioHistoricoPagamento : public forms::TF_Relatorio_Default {
  public:
    RelatorioHistoricoPagamento(plat::DataSet& titulo, plat::DataSet& baixas,
                                plat::DataSet& resumo);

    plat::report::Band* ColumnHeaderBand1;
    plat::report::Band* DetailBand1;
    plat::report::Band* SummaryBand1;
    plat::report::Label* lbLiquidadoNacional;
    plat::report::Label* lbLiquidadoEstrangeiro;
    plat::report::DataText* txLiquidadoEstrangeiro;
    plat::report::Label* lbEmAberto;
    plat::report::DataText* txEmAberto;

    // The foreign "Liquidado" line hidden: "Em Aberto" takes its place.
    void SemLinhaEstrangeira(const QString& legendaNacional);
};

}  // namespace payables
