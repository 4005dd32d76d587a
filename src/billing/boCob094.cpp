#include "billing/boCob094.h"

#include "billing/boCob237.h"

using namespace Qt::StringLiterals;

namespace billing {

namespace {

const bool registrado094 = RegistrarClasseBanco(u"TboBanco094"_s, MetodosDe<TboBanco094>());

}  // namespace

QString TboBanco094::GetNomeBanco() {
    return u"Banco FINAXIS"_s;
}

QString TboBanco094::CalcularDigitoNossoNumero(const TboTitulo& ATitulo) {
    return TboBanco237::DigitoP(Zeros(ATitulo.Carteira, 2) + Zeros(ATitulo.NossoNumero, 10));
}

// Free field (25), with no check digit of its own:
//   1-12   payee code
//   13-22  nosso número
//   23-24  wallet
//   25     "3"
QString TboBanco094::GetCampoLivreCodigoBarra(const TboTitulo& ATitulo) {
    return Zeros(ATitulo.Cedente.CodigoCedente, 12) + Zeros(ATitulo.NossoNumero, 10) +
           Zeros(ATitulo.Carteira, 2) + u'3';
}

void TboBanco094::FormatarBoleto(const TboTitulo& ATitulo, QString& AAgenciaCodigoCedente,
                                 QString& ANossoNumero, QString& ACarteira,
                                 QString& AEspecieDocumento, QString& AUsoBanco) {
    AAgenciaCodigoCedente = TboBanco237::AgenciaCodigoCedente(ATitulo);
    ANossoNumero =
        Zeros(ATitulo.NossoNumero.left(10), 10) + u'-' + CalcularDigitoNossoNumero(ATitulo);
    ACarteira = Zeros(ATitulo.Carteira, 2);
    AEspecieDocumento = u"DM"_s;
    TboBanco237::UsoBancoSeteDigitos(ATitulo, AUsoBanco);
}

bool TboBanco094::GerarRemessa(TboCobranca*, QStringList&) {
    return false;
}

bool TboBanco094::LerRetorno(TboCobranca*, const QStringList&) {
    return false;
}

}  // namespace billing
