#pragma once

#include "billing/boCob707.h"

namespace billing {

// Banco Fibra: bank 707's digit, free field and files, printed its own way.
//
// Free field (25), bank 707's:
//   1-4    agency
//   5-7    wallet
//   8-14   agreement (convênio)
//   15-24  nosso número
//   25     its digit (modulo 10 of agency, wallet and nosso número)
class TboBanco224 : public TboBanco707 {
  public:
    static TGetNomeBanco GetNomeBanco;
    static TFormatarBoleto FormatarBoleto;
};

}  // namespace billing
