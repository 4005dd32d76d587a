/*
 * Fills a bank 104 slip; its constructor's Banco104 tells PreencherBoleto which rules apply.
 */
#include "billing/boBoleto104.h"

namespace billing {

void TboTitulo::PrepararBoleto104(TBoleto104& ABoleto) {
    PreencherBoleto(*this, ABoleto);
}

}  // namespace billing
