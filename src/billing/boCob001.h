#pragma once

#include "billing/boCobranca.h"

namespace billing {

// Banco do Brasil: nosso número of 17 digits (agreements of seven digits) or 11.
class TboBanco001 {
  public:
    static TGetNomeBanco GetNomeBanco;
    static TCalcularDigitoNossoNumero CalcularDigitoNossoNumero;
    static TGetCampoLivreCodigoBarra GetCampoLivreCodigoBarra;
    static TFormatarBoleto FormatarBoleto;
    static TGerarRemessa GerarRemessa;
    static TLerRetorno LerRetorno;
};

}  // namespace billing
