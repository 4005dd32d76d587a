#include "billing/boCob329.h"

#include "billing/boCob237.h"

using namespace Qt::StringLiterals;

namespace billing {

namespace {

const bool registrado329 = RegistrarClasseBanco(u"TboBanco329"_s, MetodosDe<TboBanco329>());

}  // namespace

QString TboBanco329::GetNomeBanco() {
    return u"QI SCD"_s;
}

QString TboBanco329::CalcularDigitoNossoNumero(const TboTitulo& ATitulo) {
    return TboBanco237::DigitoCarteiraNossoNumero(ATitulo);
}

// Free field (25), bank 237's without correspondent:
//   1-4    agency
//   5-6    wallet
//   7-17   nosso número
//   18-24  account
//   25     "0"
QString TboBanco329::GetCampoLivreCodigoBarra(const TboTitulo& ATitulo) {
    return TboBanco237::CampoLivreConta(ATitulo);
}

void TboBanco329::FormatarBoleto(const TboTitulo& ATitulo, QString& AAgenciaCodigoCedente,
                                 QString& ANossoNumero, QString& ACarteira,
                                 QString& AEspecieDocumento, QString& AUsoBanco) {
    AAgenciaCodigoCedente = Zeros(ATitulo.Cedente.ContaBancaria.CodigoAgencia, 4) + u'/' +
                            TboBanco237::CodigoCedenteImpresso(ATitulo);
    ANossoNumero =
        Zeros(ATitulo.NossoNumero.left(11), 11) + u'-' + CalcularDigitoNossoNumero(ATitulo);
    ACarteira = Zeros(ATitulo.Carteira, 3);
    AEspecieDocumento = u"DM"_s;
    TboBanco237::UsoBancoSeteDigitos(ATitulo, AUsoBanco);
}

bool TboBanco329::GerarRemessa(TboCobranca*, QStringList&) {
    return false;
}

bool TboBanco329::LerRetorno(TboCobranca*, const QStringList&) {
    return false;
}

}  // namespace billing
