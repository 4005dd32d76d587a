#include "billing/boCob224.h"

using namespace Qt::StringLiterals;

namespace billing {

namespace {

const bool registrado224 = RegistrarClasseBanco(u"TboBanco224"_s, MetodosDe<TboBanco224>());

}  // namespace

QString TboBanco224::GetNomeBanco() {
    return u"BANCO FIBRA"_s;
}

void TboBanco224::FormatarBoleto(const TboTitulo& ATitulo, QString& AAgenciaCodigoCedente,
                                 QString& ANossoNumero, QString& ACarteira,
                                 QString& AEspecieDocumento, QString& AUsoBanco) {
    const TboContaBancaria& conta = ATitulo.Cedente.ContaBancaria;
    const QString agencia = Zeros(conta.CodigoAgencia, 4);
    AAgenciaCodigoCedente = agencia + u'/' + Zeros(ATitulo.Cedente.CodigoCedente, 9) +
                            ATitulo.Cedente.DigitoCodigoCedente;
    ANossoNumero = agencia + u'/' + TboBanco707::NossoNumeroFamilia(ATitulo, u"-"_s);
    ACarteira = Zeros(ATitulo.Carteira, 3);
    AEspecieDocumento = u"DM"_s;
    AUsoBanco = conta.UsoBanco;
}

}  // namespace billing
