#include "billing/boCob604.h"

using namespace Qt::StringLiterals;

namespace billing {

namespace {

const bool registrado604 = RegistrarClasseBanco(u"TboBanco604"_s, MetodosDe<TboBanco604>());

}  // namespace

QString TboBanco604::GetNomeBanco() {
    return u"BANCO INDUSTRIAL DO BRASIL"_s;
}

void TboBanco604::FormatarBoleto(const TboTitulo& ATitulo, QString& AAgenciaCodigoCedente,
                                 QString& ANossoNumero, QString& ACarteira,
                                 QString& AEspecieDocumento, QString& AUsoBanco) {
    const TboContaBancaria& conta = ATitulo.Cedente.ContaBancaria;
    const QString agencia = Zeros(conta.CodigoAgencia, 4);
    const QString agenciaDigito = agencia + Zeros(conta.DigitoAgencia, 1);
    AAgenciaCodigoCedente = agenciaDigito + u'/' + Zeros(ATitulo.Cedente.CodigoCedente, 8) +
                            Zeros(ATitulo.Cedente.DigitoCodigoCedente, 1);
    ANossoNumero = agenciaDigito + u'/' + TboBanco707::NossoNumeroFamilia(ATitulo, u"-"_s);
    ACarteira = Zeros(ATitulo.Carteira, 3);
    AEspecieDocumento = u"DM"_s;
    AUsoBanco = conta.UsoBanco.trimmed();
}

bool TboBanco604::GerarRemessa(TboCobranca*, QStringList&) {
    RecusarRemessa(u"604"_s, GetNomeBanco());
}

bool TboBanco604::LerRetorno(TboCobranca*, const QStringList&) {
    RecusarRetorno(u"604"_s, GetNomeBanco());
}

}  // namespace billing
