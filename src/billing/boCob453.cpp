#include "billing/boCob453.h"

using namespace Qt::StringLiterals;

namespace billing {

namespace {

const bool registrado453 = RegistrarClasseBanco(u"TboBanco453"_s, MetodosDe<TboBanco453>());

// Contract type, number and digit: ten digits.
QString Contrato(const TboTitulo& ATitulo) {
    const TboContaBancaria& conta = ATitulo.Cedente.ContaBancaria;
    return Zeros(conta.TipoContrato, 2) + Zeros(conta.NumeroContrato, 7) +
           Zeros(conta.DigitoContrato, 1);
}

}  // namespace

QString TboBanco453::GetNomeBanco() {
    return u"BANCO RURAL"_s;
}

QString TboBanco453::CalcularDigitoNossoNumero(const TboTitulo& ATitulo) {
    const int resto = Modulo10Peso1973(Zeros(ATitulo.Cedente.ContaBancaria.CodigoAgencia, 4) +
                                       Contrato(ATitulo) + Zeros(ATitulo.NossoNumero, 7))
                          .toInt();
    return QString::number(resto == 0 ? 0 : 10 - resto);
}

// Free field (25):
//   1      "0"
//   2-4    agency (three digits)
//   5-14   contract type, number and digit
//   15-21  nosso número
//   22     its digit
//   23-25  "000"
QString TboBanco453::GetCampoLivreCodigoBarra(const TboTitulo& ATitulo) {
    return u'0' + Zeros(ATitulo.Cedente.ContaBancaria.CodigoAgencia, 3) + Contrato(ATitulo) +
           Zeros(ATitulo.NossoNumero, 7) + CalcularDigitoNossoNumero(ATitulo) + u"000"_s;
}

void TboBanco453::FormatarBoleto(const TboTitulo& ATitulo, QString& AAgenciaCodigoCedente,
                                 QString& ANossoNumero, QString& ACarteira,
                                 QString& AEspecieDocumento, QString& AUsoBanco) {
    const TboContaBancaria& conta = ATitulo.Cedente.ContaBancaria;
    AAgenciaCodigoCedente = Zeros(conta.CodigoAgencia, 4) + u' ' + Zeros(conta.TipoConta, 2) +
                            u'.' + Zeros(conta.NumeroConta, 7) + u'-' + conta.DigitoConta;
    ANossoNumero = Zeros(ATitulo.NossoNumero, 7) + u'-' + CalcularDigitoNossoNumero(ATitulo);
    ACarteira = u"CV"_s;
    AEspecieDocumento = u"DM"_s;
    AUsoBanco = Zeros(conta.UsoBanco, 10);
}

bool TboBanco453::GerarRemessa(TboCobranca*, QStringList&) {
    RecusarRemessa(u"453"_s, GetNomeBanco());
}

bool TboBanco453::LerRetorno(TboCobranca*, const QStringList&) {
    RecusarRetorno(u"453"_s, GetNomeBanco());
}

}  // namespace billing
