#include "billing/boCob457.h"

#include "billing/boCob237.h"

using namespace Qt::StringLiterals;

namespace billing {

namespace {

const bool registrado457 = RegistrarClasseBanco(u"TboBanco457"_s, MetodosDe<TboBanco457>());

}  // namespace

QString TboBanco457::GetNomeBanco() {
    return u"UY3"_s;
}

QString TboBanco457::CalcularDigitoNossoNumero(const TboTitulo& ATitulo) {
    return TboBanco237::DigitoCarteiraNossoNumero(ATitulo);
}

// Free field (25), bank 237's without correspondent:
//   1-4    agency
//   5-6    wallet
//   7-17   nosso número
//   18-24  account
//   25     "0"
QString TboBanco457::GetCampoLivreCodigoBarra(const TboTitulo& ATitulo) {
    return TboBanco237::CampoLivreConta(ATitulo);
}

void TboBanco457::FormatarBoleto(const TboTitulo& ATitulo, QString& AAgenciaCodigoCedente,
                                 QString& ANossoNumero, QString& ACarteira,
                                 QString& AEspecieDocumento, QString& AUsoBanco) {
    AAgenciaCodigoCedente = TboBanco237::AgenciaCodigoCedente(ATitulo);
    ACarteira = Zeros(ATitulo.Carteira, 2);
    ANossoNumero = ACarteira + u'/' + Zeros(ATitulo.NossoNumero, 11) + u'-' +
                   CalcularDigitoNossoNumero(ATitulo);
    AEspecieDocumento = u"DM"_s;
    AUsoBanco = ATitulo.Cedente.ContaBancaria.UsoBanco;
}

bool TboBanco457::GerarRemessa(TboCobranca*, QStringList&) {
    return false;
}

bool TboBanco457::LerRetorno(TboCobranca*, const QStringList&) {
    return false;
}

}  // namespace billing
