#include "billing/boCob479.h"

using namespace Qt::StringLiterals;

namespace billing {

namespace {

const bool registrado479 = RegistrarClasseBanco(u"TboBanco479"_s, MetodosDe<TboBanco479>());

}  // namespace

QString TboBanco479::GetNomeBanco() {
    return u"Bank Boston"_s;
}

QString TboBanco479::CalcularDigitoNossoNumero(const TboTitulo& ATitulo) {
    return Modulo11(Zeros(ATitulo.NossoNumero, 8), 9, false);
}

// Free field (25):
//   1-9    payee code
//   10-23  nosso número (its digit is over the last eight digits only)
//   24     its digit
//   25     "8"
QString TboBanco479::GetCampoLivreCodigoBarra(const TboTitulo& ATitulo) {
    return Zeros(ATitulo.Cedente.CodigoCedente, 9) + Zeros(ATitulo.NossoNumero, 14) +
           CalcularDigitoNossoNumero(ATitulo) + u'8';
}

void TboBanco479::FormatarBoleto(const TboTitulo& ATitulo, QString& AAgenciaCodigoCedente,
                                 QString& ANossoNumero, QString& ACarteira,
                                 QString& AEspecieDocumento, QString& AUsoBanco) {
    const TboContaBancaria& conta = ATitulo.Cedente.ContaBancaria;
    AAgenciaCodigoCedente = conta.CodigoAgencia + u'/' + ATitulo.Cedente.CodigoCedente;
    ANossoNumero =
        Formatar(ATitulo.NossoNumero, 14, false, u' ') + u'-' + CalcularDigitoNossoNumero(ATitulo);
    ACarteira = Formatar(ATitulo.Carteira, 3, true, u' ');
    AEspecieDocumento = u"DM"_s;
    AUsoBanco = conta.UsoBanco.trimmed();
}

bool TboBanco479::GerarRemessa(TboCobranca*, QStringList&) {
    RecusarRemessa(u"479"_s, GetNomeBanco());
}

bool TboBanco479::LerRetorno(TboCobranca*, const QStringList&) {
    RecusarRetorno(u"479"_s, GetNomeBanco());
}

}  // namespace billing
