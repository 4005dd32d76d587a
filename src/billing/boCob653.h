#pragma once

#include "billing/boCobranca.h"

namespace billing {

// Banco Indusval: nosso número and company code.
class TboBanco653 {
  public:
    static TGetNomeBanco GetNomeBanco;
    static TCalcularDigitoNossoNumero CalcularDigitoNossoNumero;
    static TGetCampoLivreCodigoBarra GetCampoLivreCodigoBarra;
    static TFormatarBoleto FormatarBoleto;
    static TGerarRemessa GerarRemessa;
    static TLerRetorno LerRetorno;
};

}  // namespace billing
