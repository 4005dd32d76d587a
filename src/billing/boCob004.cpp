#include "billing/boCob004.h"

using namespace Qt::StringLiterals;

namespace billing {

namespace {

const bool registrado004 = RegistrarClasseBanco(u"TboBanco004"_s, MetodosDe<TboBanco004>());

}  // namespace

QString TboBanco004::GetNomeBanco() {
    return u"BANCO DO NORDESTE"_s;
}

QString TboBanco004::CalcularDigitoNossoNumero(const TboTitulo& ATitulo) {
    return Modulo11(Zeros(ATitulo.NossoNumero, 7), 9, false);
}

// Free field (25):
//   1-4    agency
//   5-11   account
//   12     account digit
//   13-19  nosso número
//   20     its digit
//   21-22  wallet
//   23-25  "000"
QString TboBanco004::GetCampoLivreCodigoBarra(const TboTitulo& ATitulo) {
    const TboContaBancaria& conta = ATitulo.Cedente.ContaBancaria;
    return Zeros(conta.CodigoAgencia, 4) + Zeros(conta.NumeroConta, 7) +
           Zeros(conta.DigitoConta, 1) + Zeros(ATitulo.NossoNumero, 7) +
           CalcularDigitoNossoNumero(ATitulo) + Zeros(ATitulo.Carteira, 2) + u"000"_s;
}

void TboBanco004::FormatarBoleto(const TboTitulo& ATitulo, QString& AAgenciaCodigoCedente,
                                 QString& ANossoNumero, QString& ACarteira,
                                 QString& AEspecieDocumento, QString& AUsoBanco) {
    const TboContaBancaria& conta = ATitulo.Cedente.ContaBancaria;
    AAgenciaCodigoCedente = Zeros(conta.CodigoAgencia, 4) + u'-' + conta.DigitoAgencia + u'/' +
                            Zeros(ATitulo.Cedente.CodigoCedente, 7) + u'-' +
                            ATitulo.Cedente.DigitoCodigoCedente;
    ANossoNumero = Zeros(ATitulo.NossoNumero, 7) + u'-' + CalcularDigitoNossoNumero(ATitulo);
    ACarteira = Zeros(ATitulo.Carteira, 2);
    AEspecieDocumento = u"DM"_s;
    AUsoBanco = conta.UsoBanco.trimmed();
}

bool TboBanco004::GerarRemessa(TboCobranca*, QStringList&) {
    RecusarRemessa(u"004"_s, GetNomeBanco());
}

bool TboBanco004::LerRetorno(TboCobranca*, const QStringList&) {
    RecusarRetorno(u"004"_s, GetNomeBanco());
}

}  // namespace billing
