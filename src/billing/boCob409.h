#pragma once

#include "billing/boCobranca.h"

namespace billing {

// Unibanco: due date and nosso número in the free field, with two digits.
class TboBanco409 {
  public:
    static TGetNomeBanco GetNomeBanco;
    static TCalcularDigitoNossoNumero CalcularDigitoNossoNumero;
    static TGetCampoLivreCodigoBarra GetCampoLivreCodigoBarra;
    static TFormatarBoleto FormatarBoleto;
    static TGerarRemessa GerarRemessa;
    static TLerRetorno LerRetorno;
};

}  // namespace billing
