#include "billing/boCob748.h"

using namespace Qt::StringLiterals;

namespace billing {

namespace {

const bool registrado748 = RegistrarClasseBanco(u"TboBanco748"_s, MetodosDe<TboBanco748>());

QString CodigoCedente(const TboTitulo& ATitulo) {
    return Zeros(ATitulo.Cedente.CodigoCedente, 5);
}

// Agency, post and payee code; an account without payee code is known by its
// account number instead.
QString AgenciaPostoCedente(const TboTitulo& ATitulo) {
    const TboContaBancaria& conta = ATitulo.Cedente.ContaBancaria;
    QString cedente = CodigoCedente(ATitulo);
    if (cedente == u"00000"_s)
        cedente = Zeros(conta.NumeroConta, 5);
    return Zeros(conta.CodigoAgencia, 4) + Zeros(conta.PostoAgencia, 2) + cedente;
}

}  // namespace

QString TboBanco748::GetNomeBanco() {
    return u"SICREDI"_s;
}

// The nosso número already carries its two-digit year; the rule adds nothing.
QString TboBanco748::CalcularDigitoNossoNumero(const TboTitulo& ATitulo) {
    return Modulo11(AgenciaPostoCedente(ATitulo) + Zeros(ATitulo.NossoNumero, 8), 9, false);
}

// Free field (25):
//   1      "1" registered, "3" not
//   2      wallet
//   3-11   nosso número and its digit
//   12-15  agency
//   16-17  agency post
//   18-22  payee code (or account)
//   23-24  "10"
//   25     modulo 11 of positions 1-24
QString TboBanco748::GetCampoLivreCodigoBarra(const TboTitulo& ATitulo) {
    const QString campo = (ATitulo.CobrancaRegistrada == 1 ? u"1"_s : u"3"_s) +
                          Zeros(ATitulo.Carteira, 1) +
                          Zeros(ATitulo.NossoNumero + CalcularDigitoNossoNumero(ATitulo), 9) +
                          AgenciaPostoCedente(ATitulo) + u"10"_s;
    return campo + Modulo11(campo, 9, false);
}

void TboBanco748::FormatarBoleto(const TboTitulo& ATitulo, QString& AAgenciaCodigoCedente,
                                 QString& ANossoNumero, QString& ACarteira,
                                 QString& AEspecieDocumento, QString& AUsoBanco) {
    const TboContaBancaria& conta = ATitulo.Cedente.ContaBancaria;
    AAgenciaCodigoCedente =
        Zeros(conta.CodigoAgencia, 4) + u'.' + conta.PostoAgencia + u'.' + CodigoCedente(ATitulo);
    ANossoNumero = Zeros(ATitulo.NossoNumero.left(2), 2) + u'/' +
                   Zeros(ATitulo.NossoNumero.mid(2, 6), 6) + u'-' +
                   CalcularDigitoNossoNumero(ATitulo);
    ACarteira = Zeros(ATitulo.Carteira, 3);
    AEspecieDocumento = u"DM"_s;
    if (!conta.UsoBanco.trimmed().isEmpty())
        AUsoBanco = Zeros(conta.UsoBanco, 7);
}

bool TboBanco748::GerarRemessa(TboCobranca*, QStringList&) {
    return false;
}

bool TboBanco748::LerRetorno(TboCobranca*, const QStringList&) {
    return false;
}

}  // namespace billing
