#pragma once

#include "billing/boBoleto.h"

namespace billing {

// The printed boleto of bank 021 (Banestes): its logo in every section and the ASBACE key line.
class TBoleto021 : public TBoleto {
  public:
    TBoleto021() : TBoleto(TModeloBoleto::Banco021) {}
};

}  // namespace billing
