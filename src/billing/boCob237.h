#pragma once

#include "billing/boCobranca.h"

namespace billing {

// Bradesco: modulo 11 digit with weights 2 to 7 where remainder 1 gives "P",
// and variants for the correspondent banks it bills for.
class TboBanco237 {
  public:
    static TGetNomeBanco GetNomeBanco;
    static TCalcularDigitoNossoNumero CalcularDigitoNossoNumero;
    static TGetCampoLivreCodigoBarra GetCampoLivreCodigoBarra;
    static TFormatarBoleto FormatarBoleto;
    static TGerarRemessa GerarRemessa;
    static TLerRetorno LerRetorno;

    // What the family shares: the digit over wallet and an 11-digit nosso
    // número, the free field with the account, the digit rule (remainder 1
    // gives "P"), the
    // printed payee code (at least seven digits, a longer one whole) with the
    // agency before it, and the bank use zero-filled to seven when given.
    static QString DigitoCarteiraNossoNumero(const TboTitulo& ATitulo);
    static QString CampoLivreConta(const TboTitulo& ATitulo);
    static QString DigitoP(const QString& AValor);
    static QString CodigoCedenteImpresso(const TboTitulo& ATitulo);
    static QString AgenciaCodigoCedente(const TboTitulo& ATitulo);
    static void UsoBancoSeteDigitos(const TboTitulo& ATitulo, QString& AUsoBanco);
};

}  // namespace billing
