#include "billing/boCob643.h"

using namespace Qt::StringLiterals;

namespace billing {

namespace {

const bool registrado643 = RegistrarClasseBanco(u"TboBanco643"_s, MetodosDe<TboBanco643>());

}  // namespace

QString TboBanco643::GetNomeBanco() {
    return u"Banco Pine S/A"_s;
}

void TboBanco643::FormatarBoleto(const TboTitulo& ATitulo, QString& AAgenciaCodigoCedente,
                                 QString& ANossoNumero, QString& ACarteira,
                                 QString& AEspecieDocumento, QString& AUsoBanco) {
    const TboContaBancaria& conta = ATitulo.Cedente.ContaBancaria;
    const QString agencia = Zeros(conta.CodigoAgencia, 4);
    AAgenciaCodigoCedente = agencia + u'/' + Zeros(ATitulo.Cedente.CodigoCedente, 7);
    ANossoNumero = agencia + u'/' + TboBanco707::NossoNumeroFamilia(ATitulo, QString());
    ACarteira = Zeros(ATitulo.Carteira, 3);
    AEspecieDocumento = u"DM"_s;
    AUsoBanco = conta.UsoBanco;
}

bool TboBanco643::GerarRemessa(TboCobranca*, QStringList&) {
    RecusarRemessa(u"643"_s, GetNomeBanco());
}

bool TboBanco643::LerRetorno(TboCobranca*, const QStringList&) {
    RecusarRetorno(u"643"_s, GetNomeBanco());
}

}  // namespace billing
