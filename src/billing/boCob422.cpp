#include "billing/boCob422.h"

using namespace Qt::StringLiterals;

namespace billing {

namespace {

const bool registrado422 = RegistrarClasseBanco(u"TboBanco422"_s, MetodosDe<TboBanco422>());

}  // namespace

QString TboBanco422::GetNomeBanco() {
    return u"Banco Safra"_s;
}

QString TboBanco422::CalcularDigitoNossoNumero(const TboTitulo& ATitulo) {
    return Modulo11Safra(Zeros(ATitulo.NossoNumero, 8), 9, false);
}

// Free field (25):
//   1      "7"
//   2-6    agency (five digits: Safra's four and their digit)
//   7-14   account
//   15     account digit (the payee code's digit)
//   16-23  nosso número
//   24     its digit
//   25     "2"
QString TboBanco422::GetCampoLivreCodigoBarra(const TboTitulo& ATitulo) {
    const TboContaBancaria& conta = ATitulo.Cedente.ContaBancaria;
    return u'7' + Zeros(conta.CodigoAgencia, 5) + Zeros(conta.NumeroConta, 8) +
           Zeros(ATitulo.Cedente.DigitoCodigoCedente, 1) + Zeros(ATitulo.NossoNumero, 8) +
           CalcularDigitoNossoNumero(ATitulo) + u'2';
}

void TboBanco422::FormatarBoleto(const TboTitulo& ATitulo, QString& AAgenciaCodigoCedente,
                                 QString& ANossoNumero, QString& ACarteira,
                                 QString& AEspecieDocumento, QString& AUsoBanco) {
    const TboContaBancaria& conta = ATitulo.Cedente.ContaBancaria;
    AAgenciaCodigoCedente = Zeros(conta.CodigoAgencia, 5) + u'/' +
                            Zeros(ATitulo.Cedente.CodigoCedente, 8) + u'-' +
                            Zeros(ATitulo.Cedente.DigitoCodigoCedente, 1);
    ANossoNumero = Zeros(ATitulo.NossoNumero, 8) + u'-' + CalcularDigitoNossoNumero(ATitulo);
    ACarteira = Zeros(ATitulo.Carteira, 2);
    AEspecieDocumento = u"DM"_s;
    AUsoBanco = conta.UsoBanco.trimmed();
}

bool TboBanco422::GerarRemessa(TboCobranca*, QStringList&) {
    RecusarRemessa(u"422"_s, GetNomeBanco());
}

bool TboBanco422::LerRetorno(TboCobranca*, const QStringList&) {
    RecusarRetorno(u"422"_s, GetNomeBanco());
}

}  // namespace billing
