#include "billing/boCnabCampos.h"

#include "core/Error.h"

using namespace Qt::StringLiterals;

namespace billing {

namespace {

// Inscription type (400), both ways; any other type is written "03".
constexpr TCodigoEnum<TTipoInscricao> kInscricao400[] = {
    {tiPessoaFisica, u"01"},
    {tiPessoaJuridica, u"02"},
};

}  // namespace

QString InscricaoCNAB400(TTipoInscricao ATipo) {
    return CodigoDoValor(kInscricao400, ATipo, u"03");
}

TTipoInscricao InscricaoRetorno400(const QString& ACodigo) {
    return ValorDoCodigo(kInscricao400, ACodigo, tiOutro);
}

QString InicioCabecalhoRemessa400(const TboTitulo& ATitulo) {
    return u"01REMESSA01"_s + Esquerda(u"COBRANCA"_s, 15) +
           Zeros(ATitulo.Cedente.ContaBancaria.CodigoAgencia, 4);
}

QString CedenteCabecalhoRemessa400(const TboTitulo& ATitulo, const QString& ABanco,
                                   const QDateTime& AData) {
    return Esquerda(ATitulo.Cedente.Nome, 30) +
           Zeros(ATitulo.Cedente.ContaBancaria.Banco.Codigo(), 3) + Esquerda(ABanco, 15) +
           DataDDMMAA(AData);
}

QString InicioDetalheRemessa400(const TboTitulo& ATitulo) {
    const TboCedente& cedente = ATitulo.Cedente;
    return u'1' + InscricaoCNAB400(cedente.TipoInscricao) + Zeros(cedente.NumeroCPFCGC, 14) +
           Zeros(cedente.ContaBancaria.CodigoAgencia, 4);
}

QString ContaRemessa400(const TboContaBancaria& AConta, int ATamanho) {
    return Zeros(AConta.NumeroConta, ATamanho) + Esquerda(AConta.DigitoConta, 1);
}

QString VencimentoValorRemessa400(const TboTitulo& ATitulo) {
    return DataDDMMAA(ATitulo.DataVencimento) +
           CampoCentavos(ATitulo, ATitulo.ValorDocumento, 13, u"ValorDocumento"_s) +
           Zeros(ATitulo.Cedente.ContaBancaria.Banco.Codigo(), 3) + u"00000"_s;
}

QString SacadoRemessa400(const TboPessoa& ASacado, int ANome) {
    return InscricaoCNAB400(ASacado.TipoInscricao) + Zeros(ASacado.NumeroCPFCGC, 14) +
           Esquerda(ASacado.Nome, ANome) + Brancos(40 - ANome) +
           EnderecoSacado(ASacado.Endereco, 12);
}

QString TrailerRemessa400(int ATitulos) {
    return u'9' + Brancos(393) + Zeros(QString::number(ATitulos + 2), 6);
}

QString EnderecoSacado(const TboEndereco& AEndereco, int ABairro) {
    return Esquerda(AEndereco.Rua + u' ' + AEndereco.Numero + u' ' + AEndereco.Complemento, 40) +
           Esquerda(AEndereco.Bairro, ABairro) + Formatar(AEndereco.CEP, 8, true, u'0') +
           Esquerda(AEndereco.Cidade, 15) + Formatar(AEndereco.Estado, 2, false, u' ');
}

void IniciarRetorno(TboCobranca& ACobranca, const QStringList& ARetorno, int ATamanho,
                    TLayoutArquivo ALayout) {
    ACobranca.Titulos().Clear();
    if (ARetorno.isEmpty())
        throw plat::Error(u"O retorno está vazio. Não há dados para processar"_s);
    if (ARetorno[0].size() != ATamanho) {
        ACobranca.LayoutArquivo = laOutro;
        throw plat::Error(u"Tamanho de registro diferente de %1 bytes. Tamanho = %2 bytes"_s.arg(
            QString::number(ATamanho), QString::number(ARetorno[0].size())));
    }
    ACobranca.LayoutArquivo = ALayout;
}

std::unique_ptr<TboTitulo> TituloRetorno400(const TRegistroRetorno& ADetalhe,
                                            const QString& ANomeCedente, const QString& ABanco) {
    auto t = std::make_unique<TboTitulo>();
    TboCedente& cedente = t->Cedente;
    cedente.Nome = ANomeCedente;
    cedente.ContaBancaria.Banco.SetCodigo(ABanco);
    cedente.TipoInscricao = InscricaoRetorno400(ADetalhe.Texto(2, 2));
    cedente.NumeroCPFCGC = ADetalhe.Texto(4, 14);
    cedente.ContaBancaria.CodigoAgencia = ADetalhe.Texto(18, 4);
    t->SeuNumero = ADetalhe.Texto(38, 25);
    t->Sacado.Nome = ADetalhe.Texto(325, 30);
    return t;
}

void LerValoresRetorno400(const TRegistroRetorno& ADetalhe, TboTitulo& ATitulo) {
    ATitulo.ValorDespesaCobranca = ADetalhe.Centavos(176, 13, "ValorDespesaCobranca");
    ATitulo.ValorIOF = ADetalhe.Centavos(215, 13, "ValorIOF");
    ATitulo.ValorAbatimento = ADetalhe.Centavos(228, 13, "ValorAbatimento");
    ATitulo.ValorDesconto = ADetalhe.Centavos(241, 13, "ValorDesconto");
    ATitulo.ValorMoraJuros = ADetalhe.Centavos(267, 13, "ValorMoraJuros");
    ATitulo.ValorOutrosCreditos = ADetalhe.Centavos(280, 13, "ValorOutrosCreditos");
}

}  // namespace billing
