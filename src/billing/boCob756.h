#pragma once

#include "billing/boCobranca.h"

namespace billing {

// Sicoob: weights 3, 1, 9, 7 and the instalment number.
class TboBanco756 {
  public:
    static TGetNomeBanco GetNomeBanco;
    static TCalcularDigitoNossoNumero CalcularDigitoNossoNumero;
    static TGetCampoLivreCodigoBarra GetCampoLivreCodigoBarra;
    static TFormatarBoleto FormatarBoleto;
    static TGerarRemessa GerarRemessa;
    static TLerRetorno LerRetorno;

  private:
    static QString CalcularDigitoSicoob(const QString& AAgencia, const QString& ACodigoCedente,
                                        const QString& ANossoNumero);
};

}  // namespace billing
