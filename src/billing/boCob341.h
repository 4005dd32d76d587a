#pragma once

#include "billing/boCobranca.h"

namespace billing {

// Itaú: modulo 10 digits over agency, account, wallet and nosso número.
class TboBanco341 {
  public:
    static TGetNomeBanco GetNomeBanco;
    static TCalcularDigitoNossoNumero CalcularDigitoNossoNumero;
    static TGetCampoLivreCodigoBarra GetCampoLivreCodigoBarra;
    static TFormatarBoleto FormatarBoleto;
    static TGerarRemessa GerarRemessa;
    static TLerRetorno LerRetorno;
};

// The CNAB 400 collection files of Itaú, which bank 653 writes and reads
// record for record as well: the two differ only in the bank code demanded
// (ACodigo) and the bank name their messages carry (ANome).
bool GerarRemessaCNAB400Itau(TboCobranca* ACobranca, QStringList& Remessa, const QString& ACodigo,
                             const QString& ANome);
bool LerRetornoCNAB400Itau(TboCobranca* ACobranca, const QStringList& Retorno,
                           const QString& ACodigo, const QString& ANome);

}  // namespace billing
