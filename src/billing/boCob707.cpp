#include "billing/boCob707.h"

using namespace Qt::StringLiterals;

namespace billing {

namespace {

const bool registrado707 = RegistrarClasseBanco(u"TboBanco707"_s, MetodosDe<TboBanco707>());

}  // namespace

QString TboBanco707::GetNomeBanco() {
    return u"DAYCOVAL"_s;
}

QString TboBanco707::CalcularDigitoNossoNumero(const TboTitulo& ATitulo) {
    return Modulo10(Zeros(ATitulo.Cedente.ContaBancaria.CodigoAgencia, 4) +
                    Zeros(ATitulo.Carteira, 3) + Zeros(ATitulo.NossoNumero, 10));
}

// Free field (25), the same for banks 707, 224, 246, 212, 643 and 604:
//   1-4    agency
//   5-7    wallet
//   8-14   agreement (convênio)
//   15-24  nosso número
//   25     its digit (modulo 10 of agency, wallet and nosso número)
QString TboBanco707::GetCampoLivreCodigoBarra(const TboTitulo& ATitulo) {
    return Zeros(ATitulo.Cedente.ContaBancaria.CodigoAgencia, 4) + Zeros(ATitulo.Carteira, 3) +
           Zeros(ATitulo.Cedente.CodigoConvenio, 7) + Zeros(ATitulo.NossoNumero, 10) +
           CalcularDigitoNossoNumero(ATitulo);
}

void TboBanco707::FormatarBoleto(const TboTitulo& ATitulo, QString& AAgenciaCodigoCedente,
                                 QString& ANossoNumero, QString& ACarteira,
                                 QString& AEspecieDocumento, QString& AUsoBanco) {
    const TboContaBancaria& conta = ATitulo.Cedente.ContaBancaria;
    const QString agencia = Zeros(conta.CodigoAgencia, 4);
    AAgenciaCodigoCedente = agencia + u'-' + conta.DigitoAgencia + u'/' +
                            Zeros(ATitulo.Cedente.CodigoCedente, 7) + u'-' +
                            ATitulo.Cedente.DigitoCodigoCedente;
    ANossoNumero = agencia + conta.DigitoAgencia + u'/' + NossoNumeroFamilia(ATitulo, u"-"_s);
    ACarteira = Zeros(ATitulo.Carteira, 3);
    AEspecieDocumento = u"DM"_s;
    AUsoBanco = conta.UsoBanco;
}

QString TboBanco707::NossoNumeroFamilia(const TboTitulo& ATitulo, const QString& ASeparador) {
    return Zeros(ATitulo.Carteira, 3) + u'/' + Zeros(ATitulo.NossoNumero, 10) + ASeparador +
           CalcularDigitoNossoNumero(ATitulo);
}

bool TboBanco707::GerarRemessa(TboCobranca*, QStringList&) {
    return false;
}

bool TboBanco707::LerRetorno(TboCobranca*, const QStringList&) {
    return false;
}

}  // namespace billing
