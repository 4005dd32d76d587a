#pragma once

#include "billing/boBoleto.h"

namespace billing {

// The printed boleto of bank 104: its logo, no CIP box, the customer-service box and its own
// captions.
class TBoleto104 : public TBoleto {
  public:
    TBoleto104() : TBoleto(TModeloBoleto::Banco104) {}
};

}  // namespace billing
