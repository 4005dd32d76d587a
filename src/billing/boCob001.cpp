#include "billing/boCob001.h"

using namespace Qt::StringLiterals;

namespace billing {

namespace {

const bool registrado001 = RegistrarClasseBanco(u"TboBanco001"_s, MetodosDe<TboBanco001>());

// Agreements of seven digits go with a 17-digit nosso número that starts with
// the agreement itself; any other agreement with an 11-digit one.
bool ConvenioDeSete(const TboTitulo& ATitulo) {
    return ATitulo.Cedente.CodigoConvenio.size() == 7;
}

QString NossoNumero(const TboTitulo& ATitulo) {
    return Zeros(ATitulo.NossoNumero, ConvenioDeSete(ATitulo) ? 17 : 11);
}

}  // namespace

QString TboBanco001::GetNomeBanco() {
    return u"Banco do Brasil SA"_s;
}

QString TboBanco001::CalcularDigitoNossoNumero(const TboTitulo& ATitulo) {
    return Modulo11(NossoNumero(ATitulo), 9, false);
}

// Free field (25), agreement of seven digits:
//   1-6    "000000"
//   7-23   nosso número (17)
//   24-25  wallet
// any other agreement:
//   1-11   nosso número (11)
//   12-15  agency
//   16-23  payee code
//   24-25  wallet
QString TboBanco001::GetCampoLivreCodigoBarra(const TboTitulo& ATitulo) {
    const QString carteira = Zeros(ATitulo.Carteira, 2);
    if (ConvenioDeSete(ATitulo))
        return u"000000"_s + NossoNumero(ATitulo) + carteira;
    return NossoNumero(ATitulo) + Zeros(ATitulo.Cedente.ContaBancaria.CodigoAgencia, 4) +
           Zeros(ATitulo.Cedente.CodigoCedente, 8) + carteira;
}

void TboBanco001::FormatarBoleto(const TboTitulo& ATitulo, QString& AAgenciaCodigoCedente,
                                 QString& ANossoNumero, QString& ACarteira,
                                 QString& AEspecieDocumento, QString& AUsoBanco) {
    const TboContaBancaria& conta = ATitulo.Cedente.ContaBancaria;
    AAgenciaCodigoCedente = Zeros(conta.CodigoAgencia, 4) + u'-' + conta.DigitoAgencia + u'/' +
                            Zeros(ATitulo.Cedente.CodigoCedente, 8) + u'-' +
                            ATitulo.Cedente.DigitoCodigoCedente;
    ANossoNumero = NossoNumero(ATitulo);
    if (conta.ImprimirDigitoBoleto == 1)
        ANossoNumero += u'-' + CalcularDigitoNossoNumero(ATitulo);
    ACarteira = Zeros(ATitulo.Carteira, 2);
    AEspecieDocumento = u"DM"_s;
    AUsoBanco = conta.UsoBanco.trimmed();
}

bool TboBanco001::GerarRemessa(TboCobranca*, QStringList&) {
    RecusarRemessa(u"001"_s, GetNomeBanco());
}

bool TboBanco001::LerRetorno(TboCobranca*, const QStringList&) {
    RecusarRetorno(u"001"_s, GetNomeBanco());
}

}  // namespace billing
