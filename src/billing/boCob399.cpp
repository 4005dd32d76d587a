#include "billing/boCob399.h"

#include <algorithm>

using namespace Qt::StringLiterals;

namespace billing {

namespace {

const bool registrado399 = RegistrarClasseBanco(u"TboBanco399"_s, MetodosDe<TboBanco399>());

bool Registrada(const TboTitulo& ATitulo) {
    return ATitulo.CobrancaRegistrada != 0;
}

QString DigitoRegistrada(const TboTitulo& ATitulo) {
    return Modulo11(Zeros(ATitulo.NossoNumero, 10), 7, false);
}

// The account as the registered free field and the printed code carry it:
// five digits and a two-digit digit, or, for correspondent 637 with a
// one-character digit, six digits and that digit.
QString ParteConta(const TboTitulo& ATitulo, const QString& ASeparador) {
    const TboContaBancaria& conta = ATitulo.Cedente.ContaBancaria;
    if (conta.BancoCorrespondente == u"637"_s && conta.DigitoConta.size() == 1) {
        return Zeros(conta.NumeroConta, 6) + ASeparador + conta.DigitoConta;
    }
    return Zeros(conta.NumeroConta, 5) + ASeparador + Zeros(conta.DigitoConta, 2);
}

// The nosso número without its last three characters; empty when it is shorter.
QString SemUltimosTres(const QString& ANossoNumero) {
    return ANossoNumero.left(std::max<qsizetype>(ANossoNumero.size() - 3, 0));
}

}  // namespace

QString TboBanco399::GetNomeBanco() {
    return u"HSBC"_s;
}

QString TboBanco399::CalcularDigitoNossoNumero(const TboTitulo& ATitulo) {
    if (Registrada(ATitulo))
        return DigitoRegistrada(ATitulo);
    return Modulo11(ATitulo.NossoNumero, 9, false);
}

// Free field (25), registered collection:
//   1-10   nosso número
//   11     its digit (modulo 11, weights 2 to 7)
//   12-15  agency
//   16-22  account and its digit
//   23-25  "001"
// not registered:
//   1-7    payee code
//   8-20   nosso número without its last three characters
//   21-24  Julian due date
//   25     "2"
QString TboBanco399::GetCampoLivreCodigoBarra(const TboTitulo& ATitulo) {
    if (Registrada(ATitulo)) {
        return Zeros(ATitulo.NossoNumero, 10) + DigitoRegistrada(ATitulo) +
               Zeros(ATitulo.Cedente.ContaBancaria.CodigoAgencia, 4) + ParteConta(ATitulo, {}) +
               u"001"_s;
    }
    return Zeros(ATitulo.Cedente.CodigoCedente, 7) +
           Zeros(SemUltimosTres(ATitulo.NossoNumero), 13) + Zeros(ATitulo.DataJuliana, 4) + u'2';
}

void TboBanco399::FormatarBoleto(const TboTitulo& ATitulo, QString& AAgenciaCodigoCedente,
                                 QString& ANossoNumero, QString&, QString& AEspecieDocumento,
                                 QString& AUsoBanco) {
    AEspecieDocumento.clear();
    if (ATitulo.CobrancaRegistrada != 1)
        return;
    const TboContaBancaria& conta = ATitulo.Cedente.ContaBancaria;
    AAgenciaCodigoCedente = Zeros(conta.CodigoAgencia, 4) + u'/' + ParteConta(ATitulo, u"-"_s);
    ANossoNumero = Zeros(ATitulo.NossoNumero, 10) + u'-' + CalcularDigitoNossoNumero(ATitulo);
    AUsoBanco = conta.UsoBanco.trimmed();
}

bool TboBanco399::GerarRemessa(TboCobranca*, QStringList&) {
    RecusarRemessa(u"399"_s, GetNomeBanco());
}

bool TboBanco399::LerRetorno(TboCobranca*, const QStringList&) {
    RecusarRetorno(u"399"_s, GetNomeBanco());
}

int TboBanco399::DataJuliano(const QDateTime& DT) {
    const QDate data = DataDoCampo(DT);
    return data.dayOfYear() * 10 + data.year() % 10;
}

}  // namespace billing
