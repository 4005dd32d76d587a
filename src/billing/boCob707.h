#pragma once

#include "billing/boCobranca.h"

namespace billing {

// Banco Daycoval: agency, wallet, agreement and a ten-digit nosso número; its
// digit and free field serve the whole family of banks 224, 246, 212, 643 and 604.
class TboBanco707 {
  public:
    static TGetNomeBanco GetNomeBanco;
    static TCalcularDigitoNossoNumero CalcularDigitoNossoNumero;
    static TGetCampoLivreCodigoBarra GetCampoLivreCodigoBarra;
    static TFormatarBoleto FormatarBoleto;
    static TGerarRemessa GerarRemessa;
    static TLerRetorno LerRetorno;

    // "wallet/nosso número" + ASeparador + digit, as every member of the family
    // prints it after its own agency part.
    static QString NossoNumeroFamilia(const TboTitulo& ATitulo, const QString& ASeparador);
};

}  // namespace billing
