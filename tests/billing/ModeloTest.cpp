// The boleto model: bank code setter and digit, defaults, Assign and the title list.
#include <QPointer>

#include <gtest/gtest.h>

#include "TextoNosTestes.h"

#include "billing/boCobranca.h"
#include "core/DateTime.h"
#include "core/Error.h"

using namespace billing;
using namespace Qt::StringLiterals;

namespace {

TEST(TboBanco, CodeIsEmptyOrThreeCharacters) {
    struct Caso {
        QString escrito;
        QString guardado;
    } casos[] = {{u"0"_s, QString()},    {u"000"_s, QString()}, {QString(), QString()},
                 {u"7"_s, u"007"_s},     {u"1"_s, u"001"_s},    {u"0237"_s, u"237"_s},
                 {u"12345"_s, u"345"_s}, {u" 341 "_s, u"341"_s}};
    for (const Caso& c : casos) {
        TboBanco banco;
        banco.SetCodigo(u"999"_s);
        banco.SetCodigo(c.escrito);
        EXPECT_EQ(banco.Codigo(), c.guardado) << c.escrito.toStdString();
    }
}

TEST(TboBanco, DigitIsModuloElevenOfTheCode) {
    const std::pair<const char*, const char*> casos[] = {
        {"001", "9"}, {"237", "2"}, {"341", "7"}, {"104", "0"},
        {"033", "7"}, {"399", "9"}, {"748", "0"}, {"", ""},
    };
    for (const auto& [codigo, digito] : casos) {
        TboBanco banco;
        banco.SetCodigo(QString::fromLatin1(codigo));
        EXPECT_EQ(banco.Digito(), QString::fromLatin1(digito)) << codigo;
    }
    TboBanco letras;
    letras.SetCodigo(u"abc"_s);
    EXPECT_EQ(letras.Codigo(), u"ABC"_s);
    EXPECT_THROW(letras.Digito(), plat::ConvertError);
}

TEST(TboEndereco, StateAndPostcodeAreCutToTheirWidth) {
    TboEndereco e;
    e.CEP = u"12345678901"_s;
    e.Estado = u"SPX"_s;
    EXPECT_EQ(e.CEP.Texto(), u"12345678"_s);
    EXPECT_EQ(e.Estado.Texto(), u"SP"_s);
}

TEST(TboTitulo, FreshTitleDefaults) {
    TboTitulo t;
    EXPECT_EQ(t.LocalPagamento, u"PAGÁVEL EM QUALQUER BANCO ATÉ O VENCIMENTO"_s);
    EXPECT_EQ(t.TipoOcorrencia, toRemessaRegistrar);
    EXPECT_EQ(t.EspecieDocumento, edRecibo);
    EXPECT_EQ(t.AceiteDocumento, adNao);
    EXPECT_EQ(t.ImprimeComprovanteEntrega, aNao);
    EXPECT_EQ(t.ImprimeFichaRegistro, tNao);
    EXPECT_EQ(t.EmissaoBoleto, ebClienteEmite);
    EXPECT_EQ(t.CobrancaRegistrada, 1);
    EXPECT_EQ(t.TipoIdentificadorBoleto, 4);
    EXPECT_TRUE(t.NossoNumero.isEmpty());
    EXPECT_FALSE(t.DataVencimento.isValid());
    EXPECT_EQ(t.ValorDocumento, plat::Currency());
    EXPECT_TRUE(t.Cedente.ContaBancaria.Banco.Codigo().isEmpty());
    EXPECT_FALSE(t.Cedente.Cedente7posicoes);
    EXPECT_EQ(toRetornoOutrasOcorrencias, 70);
    EXPECT_EQ(edWarrant, 30);
}

TEST(TboTitulo, IsOwnedByItsParentLikeAComponent) {
    auto* dono = new QObject;
    QPointer<TboTitulo> titulo = new TboTitulo(dono);
    titulo->setObjectName(u"boBoleto"_s);
    EXPECT_EQ(titulo->Name(), u"boBoleto"_s);
    delete dono;
    EXPECT_TRUE(titulo.isNull());
}

void PreencherTudo(TboTitulo& t) {
    t.setObjectName(u"origem"_s);
    t.Tag = 7;
    t.OcorrenciaOriginal = u"06"_s;
    t.TipoOcorrencia = toRetornoLiquidado;
    t.NossoNumero = u"123"_s;
    t.Carteira = u"109"_s;
    t.Parcela = u"2"_s;
    t.DataVencimento = plat::makeDateTime(QDate(2029, 5, 20));
    t.DataBaixa = plat::makeDateTime(QDate(2029, 6, 1));
    t.ValorDocumento = plat::Currency::fromInt(10);
    t.ValorOutrosCreditos = plat::Currency::fromInt(3);
    t.Instrucoes = QStringList{u"linha 1"_s, u"linha 2"_s};
    t.CobrancaRegistrada = 0;
    t.GeraObsevacaoPadraoVariaveis = 1;
    t.DataJuliana = u"1409"_s;
    t.ChaveASBACE = u"chave"_s;
    t.Sacado.Nome = u"Pagador"_s;
    t.Sacado.Endereco.CEP = u"01310100"_s;
    t.SacadoAvalista.TipoInscricao = tiPessoaJuridica;
    TboCedente& c = t.Cedente;
    c.Nome = u"Beneficiário"_s;
    c.CodigoCedente = u"12345"_s;
    c.Cedente7posicoes = true;
    c.IdentificacaoEmpresa = u"IDENT"_s;
    c.CodigoEmpresaBanco = u"4567"_s;
    TboContaBancaria& conta = c.ContaBancaria;
    conta.Banco.SetCodigo(u"341"_s);
    conta.CodigoAgencia = u"0057"_s;
    conta.NumeroConta = u"12345"_s;
    conta.UsoBanco = u"USO"_s;
    conta.BancoCorrespondente = u"422"_s;
    conta.CodigoAgenciaCorrespondente = u"12"_s;
    conta.CIP = u"130"_s;
    conta.ImprimirDigitoBoleto = 1;
    conta.NossoNumeroRegraPadrao = 1;
    conta.BoletoResponsabilidade = u"S"_s;
}

TEST(TboTitulo, AssignCopiesTheTitleButNotWhatBelongsToOneBoleto) {
    TboTitulo origem;
    PreencherTudo(origem);
    TboTitulo copia;
    copia.DataJuliana = u"0001"_s;
    copia.ChaveASBACE = u"minha"_s;
    copia.Cedente.ContaBancaria.BancoCorrespondente = u"707"_s;
    copia.Assign(origem);

    EXPECT_EQ(copia.OcorrenciaOriginal, u"06"_s);
    EXPECT_EQ(copia.TipoOcorrencia, toRetornoLiquidado);
    EXPECT_EQ(copia.NossoNumero, u"123"_s);
    EXPECT_EQ(copia.Parcela, u"2"_s);
    EXPECT_EQ(copia.DataVencimento, origem.DataVencimento);
    EXPECT_EQ(copia.DataBaixa, origem.DataBaixa);
    EXPECT_EQ(copia.ValorOutrosCreditos, plat::Currency::fromInt(3));
    EXPECT_EQ(copia.Instrucoes, origem.Instrucoes);
    EXPECT_EQ(copia.CobrancaRegistrada, 0);
    EXPECT_EQ(copia.GeraObsevacaoPadraoVariaveis, 1);
    EXPECT_EQ(copia.Sacado.Nome, u"Pagador"_s);
    EXPECT_EQ(copia.Sacado.Endereco.CEP.Texto(), u"01310100"_s);
    EXPECT_EQ(copia.SacadoAvalista.TipoInscricao, tiPessoaJuridica);
    EXPECT_EQ(copia.Cedente.Nome, u"Beneficiário"_s);
    EXPECT_EQ(copia.Cedente.CodigoCedente, u"12345"_s);
    EXPECT_TRUE(copia.Cedente.Cedente7posicoes);
    EXPECT_EQ(copia.Cedente.ContaBancaria.Banco.Codigo(), u"341"_s);
    EXPECT_EQ(copia.Cedente.ContaBancaria.CodigoAgencia, u"0057"_s);
    EXPECT_EQ(copia.Cedente.ContaBancaria.UsoBanco, u"USO"_s);

    // Left as they were.
    EXPECT_EQ(copia.DataJuliana, u"0001"_s);
    EXPECT_EQ(copia.ChaveASBACE, u"minha"_s);
    EXPECT_TRUE(copia.objectName().isEmpty());
    EXPECT_EQ(copia.Tag, 0);
    EXPECT_TRUE(copia.Cedente.IdentificacaoEmpresa.isEmpty());
    EXPECT_TRUE(copia.Cedente.CodigoEmpresaBanco.isEmpty());
    const TboContaBancaria& conta = copia.Cedente.ContaBancaria;
    EXPECT_EQ(conta.BancoCorrespondente, u"707"_s);
    EXPECT_TRUE(conta.CodigoAgenciaCorrespondente.isEmpty());
    EXPECT_TRUE(conta.CIP.isEmpty());
    EXPECT_EQ(conta.ImprimirDigitoBoleto, 0);
    EXPECT_EQ(conta.NossoNumeroRegraPadrao, 0);
    EXPECT_TRUE(conta.BoletoResponsabilidade.isEmpty());
}

class TituloDerivado : public TboTitulo {};

TEST(TboTituloList, OwnsWhatItHoldsAndCopiesWhatItIsGiven) {
    TboTituloList lista;
    TboTitulo meu;
    meu.NossoNumero = u"1"_s;
    EXPECT_EQ(lista.Add(meu), 0);
    EXPECT_NE(&lista.Items(0), &meu);
    EXPECT_EQ(lista.Items(0).NossoNumero, u"1"_s);

    auto derivado = std::make_unique<TituloDerivado>();
    QPointer<TboTitulo> inserido = derivado.get();
    lista.Insert(0, std::move(derivado));
    EXPECT_EQ(lista.Count(), 2);
    EXPECT_EQ(lista.IndexOf(inserido.data()), 0);
    EXPECT_EQ(lista.IndexOf(&meu), -1);

    EXPECT_EQ(lista.FindInstanceOf<TituloDerivado>(true, 0), 0);
    EXPECT_EQ(lista.FindInstanceOf<TituloDerivado>(true, 1), -1);
    EXPECT_EQ(lista.FindInstanceOf<TboTitulo>(true, 0), 1);
    EXPECT_EQ(lista.FindInstanceOf<TboTitulo>(false, 0), 0);
    EXPECT_EQ(lista.FindInstanceOf<TboTitulo>(false, 5), -1);

    EXPECT_EQ(lista.Remove(inserido.data()), 0);
    EXPECT_TRUE(inserido.isNull());
    EXPECT_EQ(lista.Remove(&meu), -1);

    QPointer<TboTitulo> substituido = &lista.Items(0);
    lista.SetItem(0, std::make_unique<TboTitulo>());
    EXPECT_TRUE(substituido.isNull());

    try {
        lista.Items(1);
        FAIL();
    } catch (const plat::Error& e) {
        EXPECT_EQ(e.message(), u"List index out of bounds (1)"_s);
    }
    EXPECT_THROW(lista.Insert(3, std::make_unique<TboTitulo>()), plat::Error);
}

}  // namespace
