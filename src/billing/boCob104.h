#pragma once

#include "billing/boCobranca.h"

namespace billing {

// Caixa Econômica Federal: 17-digit nosso número spread over the free field.
class TboBanco104 {
  public:
    static TGetNomeBanco GetNomeBanco;
    static TCalcularDigitoNossoNumero CalcularDigitoNossoNumero;
    static TGetCampoLivreCodigoBarra GetCampoLivreCodigoBarra;
    static TFormatarBoleto FormatarBoleto;
    static TGerarRemessa GerarRemessa;
    static TLerRetorno LerRetorno;

  private:
    // The two layouts the published methods choose between.
    static TGerarRemessa GerarRemessaCNAB240;
    static TGerarRemessa GerarRemessaCNAB400;
    static TLerRetorno LerRetornoCNAB240;
    static TLerRetorno LerRetornoCNAB400;
};

}  // namespace billing
