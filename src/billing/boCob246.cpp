#include "billing/boCob246.h"

using namespace Qt::StringLiterals;

namespace billing {

namespace {

const bool registrado246 = RegistrarClasseBanco(u"TboBanco246"_s, MetodosDe<TboBanco246>());

}  // namespace

QString TboBanco246::GetNomeBanco() {
    return u"ABC do Brasil"_s;
}

void TboBanco246::FormatarBoleto(const TboTitulo& ATitulo, QString& AAgenciaCodigoCedente,
                                 QString& ANossoNumero, QString& ACarteira,
                                 QString& AEspecieDocumento, QString& AUsoBanco) {
    const TboContaBancaria& conta = ATitulo.Cedente.ContaBancaria;
    const QString agencia = Zeros(conta.CodigoAgencia, 4);
    AAgenciaCodigoCedente = Zeros(conta.CodigoAgencia, 5) + u'/' +
                            Zeros(ATitulo.Cedente.CodigoCedente, 8) +
                            ATitulo.Cedente.DigitoCodigoCedente;
    ANossoNumero = agencia + Zeros(conta.DigitoAgencia, 1) + u'/' +
                   TboBanco707::NossoNumeroFamilia(ATitulo, u"-"_s);
    ACarteira = Zeros(ATitulo.Carteira, 3);
    AEspecieDocumento = u"DM"_s;
    AUsoBanco = conta.UsoBanco.trimmed();
}

bool TboBanco246::GerarRemessa(TboCobranca*, QStringList&) {
    RecusarRemessa(u"246"_s, GetNomeBanco());
}

bool TboBanco246::LerRetorno(TboCobranca*, const QStringList&) {
    RecusarRetorno(u"246"_s, GetNomeBanco());
}

}  // namespace billing
