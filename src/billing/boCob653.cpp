#include "billing/boCob653.h"

#include "billing/boCob341.h"

using namespace Qt::StringLiterals;

namespace billing {

namespace {

const bool registrado653 = RegistrarClasseBanco(u"TboBanco653"_s, MetodosDe<TboBanco653>());

}  // namespace

QString TboBanco653::GetNomeBanco() {
    return u"Banco Indusval S. A. - Voiter"_s;
}

QString TboBanco653::CalcularDigitoNossoNumero(const TboTitulo& ATitulo) {
    return Modulo10(Zeros(ATitulo.NossoNumero, 8));
}

// Free field (25):
//   1-5    "30000"
//   6-13   nosso número
//   14-21  company code at the bank
//   22-25  "0000"
QString TboBanco653::GetCampoLivreCodigoBarra(const TboTitulo& ATitulo) {
    return u"30000"_s + Zeros(ATitulo.NossoNumero, 8) +
           Zeros(ATitulo.Cedente.CodigoEmpresaBanco, 8) + u"0000"_s;
}

void TboBanco653::FormatarBoleto(const TboTitulo& ATitulo, QString& AAgenciaCodigoCedente,
                                 QString& ANossoNumero, QString& ACarteira,
                                 QString& AEspecieDocumento, QString& AUsoBanco) {
    const TboContaBancaria& conta = ATitulo.Cedente.ContaBancaria;
    AAgenciaCodigoCedente = Zeros(conta.CodigoAgencia, 4) + u'/' +
                            Zeros(ATitulo.Cedente.CodigoCedente, 9) + u'-' +
                            ATitulo.Cedente.DigitoCodigoCedente;
    ANossoNumero = Zeros(ATitulo.NossoNumero, 8);
    ACarteira = Zeros(ATitulo.Carteira, 3);
    AEspecieDocumento = u"DM"_s;
    AUsoBanco = conta.UsoBanco.trimmed();
}

// Its CNAB 400 files are Itaú's, record for record.
bool TboBanco653::GerarRemessa(TboCobranca* ACobranca, QStringList& Remessa) {
    return GerarRemessaCNAB400Itau(ACobranca, Remessa, u"653"_s, GetNomeBanco());
}

bool TboBanco653::LerRetorno(TboCobranca* ACobranca, const QStringList& Retorno) {
    return LerRetornoCNAB400Itau(ACobranca, Retorno, u"653"_s, GetNomeBanco());
}

}  // namespace billing
