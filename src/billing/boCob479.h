#pragma once

#include "billing/boCobranca.h"

namespace billing {

// BankBoston: payee code and a 14-digit nosso número.
class TboBanco479 {
  public:
    static TGetNomeBanco GetNomeBanco;
    static TCalcularDigitoNossoNumero CalcularDigitoNossoNumero;
    static TGetCampoLivreCodigoBarra GetCampoLivreCodigoBarra;
    static TFormatarBoleto FormatarBoleto;
    static TGerarRemessa GerarRemessa;
    static TLerRetorno LerRetorno;
};

}  // namespace billing
