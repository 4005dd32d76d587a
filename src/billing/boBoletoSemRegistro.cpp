#include "billing/boBoletoSemRegistro.h"

namespace billing {

void TboTitulo::PrepararBoletoSemRegistro(TBoletoSemRegistro& ABoleto) {
    PreencherBoleto(*this, ABoleto);
}

}  // namespace billing
