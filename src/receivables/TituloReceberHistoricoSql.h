#pragma once

#include <QString>

// The statements of the title detail's history tabs. Parameters named after
// columns of the title record take their values from it.
namespace receivables::sql {

// Settlements of every kind, pending invoice receipts and, without any of
// them, the title's own write-off; :SEQUENCIAL is the title's key.
QString baixa();
// The configured currencies and the title's first and second foreign
// receipt currencies, in the order of their bank movements.
QString configTalda();
// Net settled per currency: national, first and second foreign, and the
// foreign-currency column.
QString resumo();
// The exchange figures of a title being entered: one row, always.
QString cotacao();
QString bordero();
QString conversao();
// Origins of the conversions in key list 50.
QString origem();
QString destino();
QString origemSerasa();
QString boletoSerasa();
QString boletoSerasaModifica();
QString comissao();
QString comissaoTransferida();
QString histCancelamentoBaixa();

}  // namespace receivables::sql
