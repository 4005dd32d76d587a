#include "billing/boCob341.h"

using namespace Qt::StringLiterals;

namespace billing {

namespace {

const bool registrado = RegistrarClasseBanco(u"TboBanco341"_s, MetodosDe<TboBanco341>());

QString AgenciaConta(const TboTitulo& ATitulo) {
    const TboContaBancaria& conta = ATitulo.Cedente.ContaBancaria;
    return Zeros(conta.CodigoAgencia, 4) + Zeros(conta.NumeroConta, 5);
}

}  // namespace

QString TboBanco341::GetNomeBanco() {
    return u"Banco Itaú S.A."_s;
}

QString TboBanco341::CalcularDigitoNossoNumero(const TboTitulo& ATitulo) {
    return Modulo10(AgenciaConta(ATitulo) + Zeros(ATitulo.Carteira, 3) +
                    Zeros(ATitulo.NossoNumero, 8));
}

// Free field (25):
//   1-3    wallet
//   4-11   nosso número
//   12     its digit (agency, account, wallet and nosso número)
//   13-16  agency
//   17-21  account
//   22     modulo 10 of agency and account
//   23-25  "000"
QString TboBanco341::GetCampoLivreCodigoBarra(const TboTitulo& ATitulo) {
    const QString agenciaConta = AgenciaConta(ATitulo);
    return Zeros(ATitulo.Carteira, 3) + Zeros(ATitulo.NossoNumero, 8) +
           CalcularDigitoNossoNumero(ATitulo) + agenciaConta + Modulo10(agenciaConta) + u"000"_s;
}

void TboBanco341::FormatarBoleto(const TboTitulo& ATitulo, QString& AAgenciaCodigoCedente,
                                 QString& ANossoNumero, QString& ACarteira,
                                 QString& AEspecieDocumento, QString& AUsoBanco) {
    const TboContaBancaria& conta = ATitulo.Cedente.ContaBancaria;
    AAgenciaCodigoCedente = Zeros(conta.CodigoAgencia, 4) + u'/' +
                            Zeros(ATitulo.Cedente.CodigoCedente, 5) + u'-' +
                            ATitulo.Cedente.DigitoCodigoCedente;
    ACarteira = Zeros(ATitulo.Carteira, 3);
    ANossoNumero = ACarteira + u'/' + Zeros(ATitulo.NossoNumero, 8) + u'-' +
                   CalcularDigitoNossoNumero(ATitulo);
    AEspecieDocumento = u"DM"_s;
    AUsoBanco = conta.UsoBanco.trimmed();
}

// No CNAB 400 writer or reader yet: refused like the banks that have none.
bool TboBanco341::GerarRemessa(TboCobranca*, QStringList&) {
    RecusarRemessa(u"341"_s, GetNomeBanco());
}

bool TboBanco341::LerRetorno(TboCobranca*, const QStringList&) {
    RecusarRetorno(u"341"_s, GetNomeBanco());
}

}  // namespace billing
