/*
 * Fills a bank 021 slip through the shared filler, which follows Modelo.
 */
#include "billing/boBoleto021.h"

namespace billing {

void TboTitulo::PrepararBoleto021(TBoleto021& ABoleto) {
    PreencherBoleto(*this, ABoleto);
}

}  // namespace billing
