#pragma once

#include <QString>

// The statements of a payable title's payment history: its payments,
// reversals and pending invoice payments, the currencies it was paid in and
// the totals settled per currency.
namespace payables::sql {

// Parameters sequencial, HOJE. The title's own payments end in the line
// "/*FILTRO*/", where the modality tab narrows them.
QString baixa();
// Parameter sequencial.
QString configTalda();
// Parameters sequencial, moeda_internacional1, moeda_internacional2.
QString resumo();
// Parameter sequencial: the currency symbols the history tab's captions show.
QString cifras();

}  // namespace payables::sql
