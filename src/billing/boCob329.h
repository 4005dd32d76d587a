#pragma once

#include "billing/boCobranca.h"

namespace billing {

// QI SCD: the bank-237 digit and free field, printed its own way.
class TboBanco329 {
  public:
    static TGetNomeBanco GetNomeBanco;
    static TCalcularDigitoNossoNumero CalcularDigitoNossoNumero;
    static TGetCampoLivreCodigoBarra GetCampoLivreCodigoBarra;
    static TFormatarBoleto FormatarBoleto;
    static TGerarRemessa GerarRemessa;
    static TLerRetorno LerRetorno;
};

}  // namespace billing
