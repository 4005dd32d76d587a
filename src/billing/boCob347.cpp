#include "billing/boCob347.h"

#include <utility>

using namespace Qt::StringLiterals;

namespace billing {

namespace {

const bool registrado347 = RegistrarClasseBanco(u"TboBanco347"_s, MetodosDe<TboBanco347>());

QString AgenciaCedente(const TboTitulo& ATitulo) {
    return Zeros(ATitulo.Cedente.ContaBancaria.CodigoAgencia, 4) +
           Zeros(ATitulo.Cedente.CodigoCedente, 7);
}

// The "digitão": modulo 10 of nosso número, agency and payee code.
QString Digitao(const TboTitulo& ATitulo) {
    return Modulo10(Zeros(ATitulo.NossoNumero, 13) + AgenciaCedente(ATitulo));
}

QString Especie(TEspecieDocumento AEspecie) {
    switch (AEspecie) {
        case edDuplicataMercantil:
        case edDuplicataMercantialIndicacao:
            return u"01"_s;
        case edDuplicataServico:
        case edDuplicataServicoIndicacao:
            return u"08"_s;
        case edNotaSeguro:
            return u"03"_s;
        case edRecibo:
            return u"05"_s;
        default:
            return {};
    }
}

}  // namespace

QString TboBanco347::GetNomeBanco() {
    return u"SUDAMERIS"_s;
}

// Only DigitoNossoNumero shows it: neither the free field nor the printed
// fields carry this digit.
QString TboBanco347::CalcularDigitoNossoNumero(const TboTitulo& ATitulo) {
    return Modulo11(Zeros(ATitulo.Carteira, 2) + Zeros(ATitulo.NossoNumero, 6), 9, false);
}

// Free field (25):
//   1-4    agency
//   5-11   payee code
//   12     "digitão" (nosso número, agency and payee code)
//   13-25  nosso número
QString TboBanco347::GetCampoLivreCodigoBarra(const TboTitulo& ATitulo) {
    return AgenciaCedente(ATitulo) + Digitao(ATitulo) + Zeros(ATitulo.NossoNumero, 13);
}

void TboBanco347::FormatarBoleto(const TboTitulo& ATitulo, QString& AAgenciaCodigoCedente,
                                 QString& ANossoNumero, QString& ACarteira,
                                 QString& AEspecieDocumento, QString& AUsoBanco) {
    AAgenciaCodigoCedente = Zeros(ATitulo.Cedente.ContaBancaria.CodigoAgencia, 4) + u'.' +
                            Zeros(ATitulo.Cedente.CodigoCedente, 7) + u'.' + Digitao(ATitulo);
    ANossoNumero = Zeros(ATitulo.NossoNumero, 13);
    ACarteira = Formatar(ATitulo.Carteira, 2, true, u' ');
    AEspecieDocumento = Especie(ATitulo.EspecieDocumento);
    AUsoBanco = ATitulo.Cedente.ContaBancaria.UsoBanco.trimmed();
}

bool TboBanco347::GerarRemessa(TboCobranca*, QStringList&) {
    RecusarRemessa(u"347"_s, GetNomeBanco());
}

bool TboBanco347::LerRetorno(TboCobranca*, const QStringList&) {
    RecusarRetorno(u"347"_s, GetNomeBanco());
}

}  // namespace billing
