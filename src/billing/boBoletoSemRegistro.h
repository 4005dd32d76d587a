#pragma once

#include "billing/boBoleto.h"

namespace billing {

// The printed boleto of bank 399 without registration: the older captions, the instalment box and
// the payee's address lines.
class TBoletoSemRegistro : public TBoleto {
  public:
    TBoletoSemRegistro() : TBoleto(TModeloBoleto::SemRegistro) {}
};

}  // namespace billing
