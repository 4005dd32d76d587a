#include "billing/boCob021.h"

using namespace Qt::StringLiterals;

namespace billing {

namespace {

const bool registrado021 = RegistrarClasseBanco(u"TboBanco021"_s, MetodosDe<TboBanco021>());

}  // namespace

QString TboBanco021::GetNomeBanco() {
    return u"BANESTES"_s;
}

// Two digits: modulo 11 of the nosso número, then modulo 11 (weights 2 to 10)
// of the nosso número followed by the first.
QString TboBanco021::CalcularDigitoNossoNumero(const TboTitulo& ATitulo) {
    const QString nossoNumero = Zeros(ATitulo.NossoNumero, 8);
    const QString primeiro = Modulo11(nossoNumero, 9, false);
    return primeiro + Modulo11(nossoNumero + primeiro, 10, false);
}

// Free field (25), the ASBACE key:
//   1-8    nosso número
//   9-19   account and its digit
//   20     "4"
//   21-23  "021"
//   24-25  the two ASBACE digits of positions 1-23
QString TboBanco021::GetCampoLivreCodigoBarra(const TboTitulo& ATitulo) {
    const TboContaBancaria& conta = ATitulo.Cedente.ContaBancaria;
    const QString chave = Zeros(ATitulo.NossoNumero, 8) +
                          Zeros(conta.NumeroConta.left(11) + conta.DigitoConta, 11) + u"4021"_s;
    return chave + DigitosAsbace(chave);
}

void TboBanco021::FormatarBoleto(const TboTitulo& ATitulo, QString& AAgenciaCodigoCedente,
                                 QString& ANossoNumero, QString& ACarteira,
                                 QString& AEspecieDocumento, QString& AUsoBanco) {
    const TboContaBancaria& conta = ATitulo.Cedente.ContaBancaria;
    AAgenciaCodigoCedente = Zeros(conta.CodigoAgencia, 4) + u'/' +
                            Zeros(ATitulo.Cedente.CodigoCedente, 11) + u'-' +
                            ATitulo.Cedente.DigitoCodigoCedente;
    ANossoNumero = Zeros(ATitulo.NossoNumero, 8) + u'-' + CalcularDigitoNossoNumero(ATitulo);
    ACarteira = Zeros(ATitulo.Carteira, 2);
    AEspecieDocumento = u"DM"_s;
    AUsoBanco = conta.UsoBanco.trimmed();
}

bool TboBanco021::GerarRemessa(TboCobranca*, QStringList&) {
    RecusarRemessa(u"021"_s, GetNomeBanco());
}

bool TboBanco021::LerRetorno(TboCobranca*, const QStringList&) {
    RecusarRetorno(u"021"_s, GetNomeBanco());
}

}  // namespace billing
