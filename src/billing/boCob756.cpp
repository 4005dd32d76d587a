#include "billing/boCob756.h"

using namespace Qt::StringLiterals;

namespace billing {

namespace {

const bool registrado756 = RegistrarClasseBanco(u"TboBanco756"_s, MetodosDe<TboBanco756>());

QString CodigoCliente(const TboTitulo& ATitulo) {
    return Zeros(ExtrairNumero(ATitulo.Cedente.CodigoCedente), 6);
}

}  // namespace

QString TboBanco756::GetNomeBanco() {
    return u"SICOOB"_s;
}

// Agency, payee code with its digit and nosso número, weighted 3, 1, 9, 7…
// from the left.
QString TboBanco756::CalcularDigitoSicoob(const QString& AAgencia, const QString& ACodigoCedente,
                                          const QString& ANossoNumero) {
    static constexpr int kPesos[] = {3, 1, 9, 7};
    const QString digitos = AAgencia + ACodigoCedente + ANossoNumero;
    int soma = 0;
    for (qsizetype i = 0; i < digitos.size(); ++i) {
        soma += ValorDigito(digitos[i]) * kPesos[i % 4];
    }
    const int resto = soma % 11;
    return QString::number(resto <= 1 ? 0 : 11 - resto);
}

QString TboBanco756::CalcularDigitoNossoNumero(const TboTitulo& ATitulo) {
    const TboCedente& cedente = ATitulo.Cedente;
    return CalcularDigitoSicoob(
        Zeros(cedente.ContaBancaria.CodigoAgencia, 4),
        Zeros(cedente.CodigoCedente, 9) + Zeros(cedente.DigitoCodigoCedente, 1),
        Zeros(ATitulo.NossoNumero, 7));
}

// Free field (25):
//   1      wallet
//   2-5    agency
//   6-7    wallet (modality)
//   8-13   payee code
//   14     its digit
//   15-21  nosso número
//   22     its digit
//   23-25  instalment, zero-filled on the left ("001")
QString TboBanco756::GetCampoLivreCodigoBarra(const TboTitulo& ATitulo) {
    const TboCedente& cedente = ATitulo.Cedente;
    return Zeros(ATitulo.Carteira, 1) + Zeros(cedente.ContaBancaria.CodigoAgencia, 4) +
           Zeros(ATitulo.Carteira, 2) + CodigoCliente(ATitulo) +
           Zeros(cedente.DigitoCodigoCedente, 1) + Zeros(ATitulo.NossoNumero, 7) +
           CalcularDigitoNossoNumero(ATitulo) + Zeros(ATitulo.Parcela, 3);
}

void TboBanco756::FormatarBoleto(const TboTitulo& ATitulo, QString& AAgenciaCodigoCedente,
                                 QString& ANossoNumero, QString& ACarteira,
                                 QString& AEspecieDocumento, QString& AUsoBanco) {
    const TboContaBancaria& conta = ATitulo.Cedente.ContaBancaria;
    AAgenciaCodigoCedente = Zeros(conta.CodigoAgencia, 4) + u'/' + CodigoCliente(ATitulo) +
                            ATitulo.Cedente.DigitoCodigoCedente;
    ANossoNumero = Zeros(ATitulo.NossoNumero, 7);
    if (conta.ImprimirDigitoBoleto == 1)
        ANossoNumero += u'-' + CalcularDigitoNossoNumero(ATitulo);
    ACarteira = Zeros(ATitulo.Carteira, 1);
    AEspecieDocumento = u"DM"_s;
    AUsoBanco = conta.UsoBanco.trimmed();
}

bool TboBanco756::GerarRemessa(TboCobranca*, QStringList&) {
    return false;
}

bool TboBanco756::LerRetorno(TboCobranca*, const QStringList&) {
    return false;
}

}  // namespace billing
