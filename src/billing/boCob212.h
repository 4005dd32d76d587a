#pragma once

#include "billing/boCob246.h"

namespace billing {

// Banco Original: bank 246's rules under its own name; no remittance files.
//
// Free field (25), bank 707's:
//   1-4    agency
//   5-7    wallet
//   8-14   agreement (convênio)
//   15-24  nosso número
//   25     its digit (modulo 10 of agency, wallet and nosso número)
class TboBanco212 : public TboBanco246 {
  public:
    static TGetNomeBanco GetNomeBanco;
    static TGerarRemessa GerarRemessa;
    static TLerRetorno LerRetorno;
};

}  // namespace billing
