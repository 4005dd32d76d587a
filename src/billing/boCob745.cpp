#include "billing/boCob745.h"

using namespace Qt::StringLiterals;

namespace billing {

namespace {

const bool registrado745 = RegistrarClasseBanco(u"TboBanco745"_s, MetodosDe<TboBanco745>());

QString Convenio(const TboTitulo& ATitulo) {
    return Zeros(ATitulo.Cedente.CodigoConvenio.trimmed(), 9);
}

}  // namespace

QString TboBanco745::GetNomeBanco() {
    return u"CITIBANK"_s;
}

QString TboBanco745::CalcularDigitoNossoNumero(const TboTitulo& ATitulo) {
    return Modulo11Peso9(Zeros(ATitulo.NossoNumero, 11));
}

// Free field (25):
//   1      "3"
//   2-4    wallet
//   5-13   agreement
//   14-24  nosso número
//   25     its digit
QString TboBanco745::GetCampoLivreCodigoBarra(const TboTitulo& ATitulo) {
    return u'3' + Zeros(ATitulo.Carteira, 3) + Convenio(ATitulo) + Zeros(ATitulo.NossoNumero, 11) +
           CalcularDigitoNossoNumero(ATitulo);
}

void TboBanco745::FormatarBoleto(const TboTitulo& ATitulo, QString& AAgenciaCodigoCedente,
                                 QString& ANossoNumero, QString&, QString& AEspecieDocumento,
                                 QString& AUsoBanco) {
    const TboContaBancaria& conta = ATitulo.Cedente.ContaBancaria;
    AAgenciaCodigoCedente = Zeros(conta.CodigoAgencia, 4) + u'/' + Convenio(ATitulo);
    // The printed nosso número carries the eleven digits its digit is computed
    // over, so that the two verify each other.
    ANossoNumero = Zeros(ATitulo.NossoNumero, 11) + u'-' + CalcularDigitoNossoNumero(ATitulo);
    if (ATitulo.EspecieDocumento == edDuplicataMercantil)
        AEspecieDocumento = u"DM"_s;
    if (ATitulo.EspecieDocumento == edDuplicataMercantialIndicacao)
        AEspecieDocumento = u"DMI"_s;
    AUsoBanco = conta.UsoBanco.trimmed();
}

bool TboBanco745::GerarRemessa(TboCobranca*, QStringList&) {
    RecusarRemessa(u"745"_s, GetNomeBanco());
}

bool TboBanco745::LerRetorno(TboCobranca*, const QStringList&) {
    RecusarRetorno(u"745"_s, GetNomeBanco());
}

}  // namespace billing
