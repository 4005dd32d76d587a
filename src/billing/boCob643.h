#pragma once

#include "billing/boCob707.h"

namespace billing {

// Banco Pine: bank 707's digit and free field, printed its own way; no remittance files.
//
// Free field (25), bank 707's:
//   1-4    agency
//   5-7    wallet
//   8-14   agreement (convênio)
//   15-24  nosso número
//   25     its digit (modulo 10 of agency, wallet and nosso número)
class TboBanco643 : public TboBanco707 {
  public:
    static TGetNomeBanco GetNomeBanco;
    static TFormatarBoleto FormatarBoleto;
    static TGerarRemessa GerarRemessa;
    static TLerRetorno LerRetorno;
};

}  // namespace billing
