#include "billing/boCob033.h"

using namespace Qt::StringLiterals;

namespace billing {

namespace {

const bool registrado033 = RegistrarClasseBanco(u"TboBanco033"_s, MetodosDe<TboBanco033>());

// A nosso número of more than seven characters is the 12-digit kind.
bool NossoNumeroLongo(const TboTitulo& ATitulo) {
    return ATitulo.NossoNumero.size() > 7;
}

QString NossoNumero(const TboTitulo& ATitulo) {
    return Zeros(ATitulo.NossoNumero, NossoNumeroLongo(ATitulo) ? 12 : 7);
}

}  // namespace

QString TboBanco033::GetNomeBanco() {
    return u"Santander"_s;
}

QString TboBanco033::CalcularDigitoNossoNumero(const TboTitulo& ATitulo) {
    return Modulo11(NossoNumero(ATitulo), 9, false);
}

// Free field (25):
//   1      "9"
//   2-8    payee code
//   9-20   nosso número (a seven-digit one after "00000")
//   21     its digit
//   22     "0"
//   23-25  wallet
QString TboBanco033::GetCampoLivreCodigoBarra(const TboTitulo& ATitulo) {
    const QString enchimento = NossoNumeroLongo(ATitulo) ? QString() : u"00000"_s;
    return u'9' + Zeros(ATitulo.Cedente.CodigoCedente, 7) + enchimento + NossoNumero(ATitulo) +
           CalcularDigitoNossoNumero(ATitulo) + u'0' + Zeros(ATitulo.Carteira, 3);
}

void TboBanco033::FormatarBoleto(const TboTitulo& ATitulo, QString& AAgenciaCodigoCedente,
                                 QString& ANossoNumero, QString& ACarteira,
                                 QString& AEspecieDocumento, QString& AUsoBanco) {
    const TboContaBancaria& conta = ATitulo.Cedente.ContaBancaria;
    const QString& cedente = ATitulo.Cedente.CodigoCedente;
    AAgenciaCodigoCedente =
        Zeros(conta.CodigoAgencia, 4) + u'/' + Zeros(cedente, cedente.size() > 7 ? 9 : 7);
    ANossoNumero = NossoNumero(ATitulo) + u'-' + CalcularDigitoNossoNumero(ATitulo);
    ACarteira = Zeros(ATitulo.Carteira, 3);
    AEspecieDocumento = u"DM"_s;
    AUsoBanco = conta.UsoBanco.trimmed();
}

bool TboBanco033::GerarRemessa(TboCobranca*, QStringList&) {
    RecusarRemessa(u"033"_s, GetNomeBanco());
}

bool TboBanco033::LerRetorno(TboCobranca*, const QStringList&) {
    RecusarRetorno(u"033"_s, GetNomeBanco());
}

}  // namespace billing
