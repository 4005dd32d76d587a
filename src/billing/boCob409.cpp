#include "billing/boCob409.h"

using namespace Qt::StringLiterals;

namespace billing {

namespace {

const bool registrado409 = RegistrarClasseBanco(u"TboBanco409"_s, MetodosDe<TboBanco409>());

// The nosso número with its digit, and the second digit over "1" + both.
QString NossoNumeroComDigito(const TboTitulo& ATitulo) {
    return Zeros(ATitulo.NossoNumero, 10) + TboBanco409::CalcularDigitoNossoNumero(ATitulo);
}

QString SegundoDigito(const QString& ANossoNumeroComDigito) {
    return Modulo11(u'1' + ANossoNumeroComDigito, 9, false);
}

}  // namespace

QString TboBanco409::GetNomeBanco() {
    return u"UNIBANCO"_s;
}

QString TboBanco409::CalcularDigitoNossoNumero(const TboTitulo& ATitulo) {
    return Modulo11(Zeros(ATitulo.NossoNumero, 10), 9, false);
}

// Free field (25):
//   1-2    "04"
//   3-8    due date YYMMDD
//   9-12   agency
//   13     agency digit
//   14-23  nosso número
//   24     its digit
//   25     modulo 11 of "1" + positions 14-24
QString TboBanco409::GetCampoLivreCodigoBarra(const TboTitulo& ATitulo) {
    const TboContaBancaria& conta = ATitulo.Cedente.ContaBancaria;
    const QString nossoNumero = NossoNumeroComDigito(ATitulo);
    return u"04"_s + DataDoCampo(ATitulo.DataVencimento).toString(u"yyMMdd"_s) +
           Zeros(conta.CodigoAgencia, 4) + Zeros(conta.DigitoAgencia, 1) + nossoNumero +
           SegundoDigito(nossoNumero);
}

void TboBanco409::FormatarBoleto(const TboTitulo& ATitulo, QString& AAgenciaCodigoCedente,
                                 QString& ANossoNumero, QString& ACarteira,
                                 QString& AEspecieDocumento, QString& AUsoBanco) {
    const TboContaBancaria& conta = ATitulo.Cedente.ContaBancaria;
    AAgenciaCodigoCedente = Formatar(conta.CodigoAgencia, 4, false, u' ') + u'-' +
                            Zeros(conta.DigitoAgencia, 1) + u'/' +
                            Zeros(ATitulo.Cedente.CodigoCedente, 6) + u'-' +
                            Zeros(ATitulo.Cedente.DigitoCodigoCedente, 1);
    const QString nossoNumero = NossoNumeroComDigito(ATitulo);
    ANossoNumero = u"1/"_s + nossoNumero + u'/' + SegundoDigito(nossoNumero);
    ACarteira = Formatar(ATitulo.Carteira, 3, true, u' ');
    AEspecieDocumento = u"DM"_s;
    AUsoBanco = conta.UsoBanco.trimmed();
}

bool TboBanco409::GerarRemessa(TboCobranca*, QStringList&) {
    RecusarRemessa(u"409"_s, GetNomeBanco());
}

bool TboBanco409::LerRetorno(TboCobranca*, const QStringList&) {
    RecusarRetorno(u"409"_s, GetNomeBanco());
}

}  // namespace billing
