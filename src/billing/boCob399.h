#pragma once

#include "billing/boCobranca.h"

namespace billing {

// HSBC: registered collection, and the non-registered one with a Julian due date.
class TboBanco399 {
  public:
    static TGetNomeBanco GetNomeBanco;
    static TCalcularDigitoNossoNumero CalcularDigitoNossoNumero;
    static TGetCampoLivreCodigoBarra GetCampoLivreCodigoBarra;
    static TFormatarBoleto FormatarBoleto;
    static TGerarRemessa GerarRemessa;
    static TLerRetorno LerRetorno;
    // The due date as the bank's Julian text DDDA (day of the year and the
    // year's last digit), for callers that fill DataJuliana.
    static int DataJuliano(const QDateTime& DT);
};

}  // namespace billing
