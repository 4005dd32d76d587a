#include "billing/boCob356.h"

#include "billing/boCob275.h"

using namespace Qt::StringLiterals;

namespace billing {

namespace {

const bool registrado356 = RegistrarClasseBanco(u"TboBanco356"_s, MetodosDe<TboBanco356>());

QString AgenciaConta356(const TboTitulo& ATitulo) {
    const TboContaBancaria& conta = ATitulo.Cedente.ContaBancaria;
    return Zeros(conta.CodigoAgencia, 4) + Zeros(conta.NumeroConta, 7);
}

}  // namespace

QString TboBanco356::GetNomeBanco() {
    return u"Banco Real ABN AMRO"_s;
}

QString TboBanco356::CalcularDigitoNossoNumero(const TboTitulo& ATitulo) {
    return TboBanco275::CalcularDigitoNossoNumero(ATitulo);
}

// Free field (25):
//   1-4    agency
//   5-11   account
//   12     "digitão": modulo 10 of nosso número (13), agency and account
//   13-25  nosso número
QString TboBanco356::GetCampoLivreCodigoBarra(const TboTitulo& ATitulo) {
    const QString agenciaConta = AgenciaConta356(ATitulo);
    const QString nossoNumero = Zeros(ATitulo.NossoNumero, 13);
    return agenciaConta + Modulo10(nossoNumero + agenciaConta) + nossoNumero;
}

void TboBanco356::FormatarBoleto(const TboTitulo& ATitulo, QString& AAgenciaCodigoCedente,
                                 QString& ANossoNumero, QString& ACarteira,
                                 QString& AEspecieDocumento, QString& AUsoBanco) {
    const TboContaBancaria& conta = ATitulo.Cedente.ContaBancaria;
    const QString nossoNumero = Zeros(ATitulo.NossoNumero, 7);
    AAgenciaCodigoCedente = Zeros(conta.CodigoAgencia, 4) + u'/' + Zeros(conta.NumeroConta, 7) +
                            u'-' + Modulo10(nossoNumero + AgenciaConta356(ATitulo));
    ANossoNumero = nossoNumero;
    ACarteira = Zeros(ATitulo.Carteira, 2);
    AEspecieDocumento = u"DM"_s;
    AUsoBanco = conta.UsoBanco.trimmed();
}

bool TboBanco356::GerarRemessa(TboCobranca*, QStringList&) {
    RecusarRemessa(u"356"_s, GetNomeBanco());
}

bool TboBanco356::LerRetorno(TboCobranca*, const QStringList&) {
    RecusarRetorno(u"356"_s, GetNomeBanco());
}

}  // namespace billing
