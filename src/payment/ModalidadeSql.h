#pragma once

#include "core/Currency.h"
#include "core/Value.h"

namespace plat {
class Query;
class UpdateSql;
}  // namespace plat

namespace payment {

// The modality rows of one title (parameter SEQUENCIAL_TITULO_PAGAR), cached
// and written through `upd` keyed by ID_TITULO_PAGAR_MODALIDADE, with the
// payee's bank data falling back on the supplier's, the bank names, the INSS
// parameter and the title's launched, settled and rejected totals.
void PreparaConsultaModalidade(plat::Query& q, plat::UpdateSql& upd);

// What the stored rows of a title already cover.
struct TotalModalidade {
    plat::Currency valorTotal;    // launched minus rejected
    plat::Currency valorBaixada;  // rows with a settlement
};
void PreparaTotalModalidade(plat::Query& q);
// Reopens the totals for the title and reads them.
TotalModalidade LeTotalModalidade(plat::Query& q, const plat::Value& titulo);

}  // namespace payment
