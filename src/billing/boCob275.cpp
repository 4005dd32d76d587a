#include "billing/boCob275.h"

using namespace Qt::StringLiterals;

namespace billing {

namespace {

const bool registrado275 = RegistrarClasseBanco(u"TboBanco275"_s, MetodosDe<TboBanco275>());

}  // namespace

QString TboBanco275::GetNomeBanco() {
    return u"Banco Real S.A."_s;
}

QString TboBanco275::CalcularDigitoNossoNumero(const TboTitulo& ATitulo) {
    const TboContaBancaria& conta = ATitulo.Cedente.ContaBancaria;
    return Modulo10(Zeros(ATitulo.NossoNumero, 15) + Zeros(conta.CodigoAgencia, 4) +
                    Zeros(conta.NumeroConta, 7));
}

// Free field (25):
//   1-4    agency
//   5-11   account
//   12     account digit
//   13-25  nosso número
QString TboBanco275::GetCampoLivreCodigoBarra(const TboTitulo& ATitulo) {
    const TboContaBancaria& conta = ATitulo.Cedente.ContaBancaria;
    return Zeros(conta.CodigoAgencia, 4) + Zeros(conta.NumeroConta, 7) +
           Zeros(conta.DigitoConta, 1) + Zeros(ATitulo.NossoNumero, 13);
}

void TboBanco275::FormatarBoleto(const TboTitulo& ATitulo, QString& AAgenciaCodigoCedente,
                                 QString& ANossoNumero, QString& ACarteira,
                                 QString& AEspecieDocumento, QString& AUsoBanco) {
    const TboContaBancaria& conta = ATitulo.Cedente.ContaBancaria;
    AAgenciaCodigoCedente = Zeros(conta.CodigoAgencia, 4) + u'/' + Zeros(conta.NumeroConta, 7) +
                            u'-' + conta.DigitoConta;
    ANossoNumero = Zeros(ATitulo.NossoNumero, 15) + u'-' + CalcularDigitoNossoNumero(ATitulo);
    ACarteira = Zeros(ATitulo.Carteira, 1);
    AEspecieDocumento.clear();
    AUsoBanco = conta.UsoBanco.trimmed();
}

bool TboBanco275::GerarRemessa(TboCobranca*, QStringList&) {
    RecusarRemessa(u"275"_s, GetNomeBanco());
}

bool TboBanco275::LerRetorno(TboCobranca*, const QStringList&) {
    RecusarRetorno(u"275"_s, GetNomeBanco());
}

}  // namespace billing
