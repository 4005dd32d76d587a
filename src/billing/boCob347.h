#pragma once

#include "billing/boCobranca.h"

namespace billing {

// Sudameris: the "digitão" over nosso número, agency and payee code.
class TboBanco347 {
  public:
    static TGetNomeBanco GetNomeBanco;
    static TCalcularDigitoNossoNumero CalcularDigitoNossoNumero;
    static TGetCampoLivreCodigoBarra GetCampoLivreCodigoBarra;
    static TFormatarBoleto FormatarBoleto;
    static TGerarRemessa GerarRemessa;
    static TLerRetorno LerRetorno;
};

}  // namespace billing
