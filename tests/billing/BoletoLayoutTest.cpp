// The printed boleto's layouts and their filler, read through the page model.
#include <gtest/gtest.h>

#include <functional>

#include "BoletoDeTeste.h"
#include "TextoNosTestes.h"
#include "billing/boBoleto.h"
#include "billing/boBoletoSaida.h"
#include "core/DateTime.h"
#include "core/Error.h"
#include "report/Band.h"
#include "ui/Clock.h"

using namespace billing;
using namespace Qt::StringLiterals;
using plat::report::mm;

namespace {

class BoletoLayout : public ::testing::Test {
  protected:
    void SetUp() override { plat::Clock::setFixed(plat::makeDateTime(QDate(2029, 4, 25))); }
    void TearDown() override { plat::Clock::setFixed({}); }

    std::unique_ptr<TBoleto> Boleto(const QString& ABanco,
                                    const std::function<void(TboTitulo&)>& AAjustar = {}) {
        titulo = std::make_unique<TboTitulo>();
        boletodeteste::Preencher(*titulo, ABanco);
        if (AAjustar)
            AAjustar(*titulo);
        return CriarBoleto(*titulo);
    }

    std::unique_ptr<TboTitulo> titulo;  // the last one filled
};

// The texts every page of the boleto shows.
QStringList Textos(TBoleto& ABoleto) {
    QStringList textos;
    for (const plat::report::Page& p : ABoleto.pages())
        textos << p.texts();
    return textos;
}

void Ligar(TboTitulo& t, bool AEntrega, bool ARegistro) {
    t.ImprimeComprovanteEntrega = AEntrega ? aSim : aNao;
    t.ImprimeFichaRegistro = ARegistro ? tSim : tNao;
}

}  // namespace

TEST_F(BoletoLayout, SectionsTakeTheirHeightsAndBreakThePageWhenTheyDoNotFit) {
    struct Caso {
        QString banco;
        bool entrega, registro;
        std::vector<std::vector<QString>> paginas;  // bands on each page
        double recibo, compensacao;                 // heights in mm
    };
    const std::vector<Caso> casos = {
        {u"341"_s, false, false, {{u"QRSubDetail1"_s, u"bandDetalhe"_s}}, 97.1, 100.0},
        {u"341"_s,
         true,
         true,
         {{u"QRBandComprovanteEntrega"_s, u"QRSubDetail1"_s, u"QRFichaRegistro"_s},
          {u"bandDetalhe"_s}},
         97.1,
         100.0},
        {u"341"_s,
         true,
         false,
         {{u"QRBandComprovanteEntrega"_s, u"QRSubDetail1"_s, u"bandDetalhe"_s}},
         97.1,
         100.0},
        {u"104"_s, false, false, {{u"QRSubDetail1"_s, u"bandDetalhe"_s}}, 103.2, 100.5},
        {u"104"_s,
         false,
         true,
         {{u"QRSubDetail1"_s, u"QRFichaRegistro"_s}, {u"bandDetalhe"_s}},
         103.2,
         100.5},
        {u"021"_s, false, false, {{u"QRSubDetail1"_s, u"bandDetalhe"_s}}, 97.1, 100.0},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.banco.toStdString() + (c.entrega ? " entrega" : "") +
                     (c.registro ? " registro" : ""));
        auto boleto = Boleto(c.banco, [&](TboTitulo& t) { Ligar(t, c.entrega, c.registro); });
        const auto& paginas = boleto->pages();
        ASSERT_EQ(paginas.size(), c.paginas.size());
        for (size_t i = 0; i < paginas.size(); ++i) {
            std::vector<QString> bandas;
            for (const auto& b : paginas[i].bands)
                bandas.push_back(b.band);
            EXPECT_EQ(bandas, c.paginas[i]) << "page " << i + 1;
            EXPECT_NEAR(paginas[i].size.width(), mm(210), 0.01);
            EXPECT_NEAR(paginas[i].bands.front().rect.top(), mm(5), 0.01);
            EXPECT_NEAR(paginas[i].bands.front().rect.left(), mm(10), 0.01);
            EXPECT_NEAR(paginas[i].bands.front().rect.width(), mm(190), 0.01);
        }
        EXPECT_NEAR(paginas[0].findBand(u"QRSubDetail1"_s)->rect.height(), mm(c.recibo), 0.01);
        EXPECT_NEAR(paginas.back().findBand(u"bandDetalhe"_s)->rect.height(), mm(c.compensacao),
                    0.01);
    }
    auto semRegistro = Boleto(u"399"_s, [](TboTitulo& t) { t.CobrancaRegistrada = 0; });
    EXPECT_NEAR(semRegistro->pages()[0].findBand(u"QRSubDetail1"_s)->rect.height(), mm(102.7),
                0.01);
}

TEST_F(BoletoLayout, EachBankAndRegistrationGetsItsLayout) {
    struct Caso {
        QString banco;
        int registrada;
        TModeloBoleto modelo;
    };
    for (const Caso& c :
         {Caso{u"399"_s, 0, TModeloBoleto::SemRegistro}, Caso{u"399"_s, 1, TModeloBoleto::Geral},
          Caso{u"104"_s, 1, TModeloBoleto::Banco104}, Caso{u"021"_s, 1, TModeloBoleto::Banco021},
          Caso{u"341"_s, 0, TModeloBoleto::Geral}}) {
        auto boleto = Boleto(c.banco, [&](TboTitulo& t) { t.CobrancaRegistrada = c.registrada; });
        EXPECT_EQ(boleto->Modelo, c.modelo) << c.banco.toStdString();
    }
}

TEST_F(BoletoLayout, Bank399WithoutRegistrationShowsTheOlderSlipWithoutDigitOrDocumentData) {
    auto boleto = Boleto(u"399"_s, [](TboTitulo& t) {
        t.CobrancaRegistrada = 0;
        t.Cedente.ContaBancaria.ImprimirDigitoBoleto = 1;
        t.Cedente.Endereco.Rua = u"Av. Goiás, 100 - Setor Central"_s;
        t.Cedente.Endereco.Complemento = u"74000-000 Goiânia GO"_s;
        t.Parcela = u"2/5"_s;
        Ligar(t, true, true);
    });
    const QStringList textos = Textos(*boleto);
    EXPECT_TRUE(textos.contains(u"CNR - COBRANÇA NÃO REGISTRADA"_s));
    EXPECT_TRUE(textos.contains(u"Recibo do Sacado"_s));
    for (const QString& s : {u""_s, u"2"_s, u"3"_s}) {
        SCOPED_TRACE(s.toStdString());
        EXPECT_EQ(boleto->Lido(u"txtAgenciaCodigoCedente"_s + s), u"123456"_s);
        EXPECT_EQ(boleto->Lido(u"txtNossoNumero"_s + s), u"4567"_s);
        EXPECT_EQ(boleto->Lido(u"txtEspecieDocumento"_s + s), u""_s);
        EXPECT_EQ(boleto->Lido(u"txtAceite"_s + s), u""_s);
        EXPECT_EQ(boleto->Lido(u"txtDataProcessamento"_s + s), u""_s);
        EXPECT_EQ(boleto->Lido(u"txtCodigoBaixa"_s + s), u""_s);
        EXPECT_EQ(boleto->Lido(u"txtEspecieMoeda"_s + s), u"REAL"_s);
        EXPECT_EQ(boleto->Lido(u"txtParcela"_s + s), u"2/5"_s);
        EXPECT_EQ(boleto->Lido(u"txtCodigoBanco"_s + s), u"399-9"_s);
        EXPECT_EQ(boleto->Lido(u"lblLocalPagamento"_s + s),
                  u"Local de Pagamento (Pagar preferencialmente em agência do HSBC)"_s);
        EXPECT_EQ(boleto->Lido(u"txtNomeCedente"_s + s),
                  u"AGROPECUÁRIA BOA VISTA LTDA      CNPJ: 12345678000195"_s);
        EXPECT_FALSE(boleto->Tem(u"txtCIP"_s + s));
    }
    EXPECT_FALSE(boleto->Imagem(u"imgNomeBanco"_s).picture.isNull());
    EXPECT_TRUE(boleto->Imagem(u"imgReal"_s).picture.isNull());
    EXPECT_EQ(boleto->Lido(u"txtNomeCedenteEntrega"_s), u"AGROPECUÁRIA BOA VISTA LTDA"_s);
    EXPECT_EQ(boleto->Lido(u"txtDataProcessamentoEntrega"_s), u"25/04/2029"_s);
    EXPECT_EQ(boleto->Lido(u"txtCedenteRuaNumeroComplementoBairro"_s),
              u"Av. Goiás, 100 - Setor Central"_s);
    EXPECT_EQ(boleto->Lido(u"txtCedenteCEPEstado"_s), u"74000-000 Goiânia GO"_s);
    EXPECT_EQ(boleto->title, u"Cobrança - NF-1020/1 - HSBC - Sacado: José da Conceição"_s);
}

TEST_F(BoletoLayout, Bank021PrintsTheAsbaceKeyOnThreeSectionsAndItsLogoEverywhere) {
    const QString chave = [] {
        TboTitulo t;
        boletodeteste::Preencher(t, u"021"_s);
        return t.CodigoBarra().Codigo.mid(19);
    }();
    auto boleto = Boleto(u"021"_s, [](TboTitulo& t) {
        Ligar(t, true, true);
        t.CodigoBarra();  // as the issuing service does before asking for the PDF
    });
    ASSERT_EQ(chave.size(), 25);
    for (const QString& n : {u"1"_s, u"2"_s, u"3"_s})
        EXPECT_EQ(boleto->Lido(u"txtChaveASBACE"_s + n), u"CHAVE ASBACE: "_s + chave);
    for (const QString& s : {u"Entrega"_s, u""_s, u"2"_s, u"3"_s})
        EXPECT_EQ(boleto->Lido(u"txtCodigoBanco"_s + s), u"021-3"_s);
    for (const QString& n : {u"imgNomeBancoEntregaBanestes"_s, u"imgNomeBancoBanestes1"_s,
                             u"imgNomeBancoBanestes2"_s, u"imgNomeBancoBanestes3"_s})
        EXPECT_FALSE(boleto->Imagem(n).picture.isNull()) << n.toStdString();
    EXPECT_FALSE(boleto->Tem(u"txtNomeBanco"_s));
    EXPECT_NEAR(boleto->Componente(u"txtInstrucoes"_s).rect().height(), mm(25.4), 0.01);
}

TEST_F(BoletoLayout, Bank104HasItsServiceBoxCaptionsAndNoCip) {
    auto boleto = Boleto(u"104"_s, [](TboTitulo& t) {
        Ligar(t, true, true);
        t.Cedente.ContaBancaria.CIP = u"865"_s;
        t.Cedente.ContaBancaria.BoletoResponsabilidade = u"S"_s;
    });
    const QStringList textos = Textos(*boleto);
    EXPECT_TRUE(
        boleto->Linhas(u"QRMemo1"_s)
            .contains(
                u"SAC CAIXA: 0800 726 0101 (informações, reclamações, sugestões e elogios)"_s));
    for (const QString& texto : textos)
        EXPECT_FALSE(texto.contains(u"CIP"_s)) << texto.toStdString();
    for (const QString& s : {u"Entrega"_s, u""_s, u"2"_s, u"3"_s}) {
        EXPECT_EQ(boleto->Lido(u"txtCodigoBanco"_s + s), u"104-0"_s);
        EXPECT_EQ(boleto->Lido(u"txtNomeBanco"_s + s), u""_s);
        EXPECT_FALSE(boleto->Imagem(u"imgNomeBanco"_s + s).picture.isNull());
    }
    EXPECT_EQ(boleto->Lido(u"lblInstrucoes"_s),
              u"Instruções (Texto de Responsabilidade do Sacador/Avalista)"_s);
    EXPECT_EQ(boleto->Lido(u"lblInstrucoes2"_s),
              u"Instruções (Texto de Responsabilidade do Sacador/Avalista.)"_s);
    EXPECT_EQ(boleto->Lido(u"lblInstrucoes3"_s),
              u"Instruções (Texto de Responsabilidade do Sacador/Avalista)"_s);
    const QString linha = titulo->CodigoBarra().LinhaDigitavel();
    EXPECT_EQ(boleto->Lido(u"txtLinhaDigitavel4"_s), linha);
    EXPECT_EQ(boleto->Lido(u"txtLinhaDigitavel3"_s), linha);
    EXPECT_TRUE(textos.contains(u"Recibo do Pagador"_s));
    EXPECT_EQ(boleto->Lido(u"lblEspecieMoeda"_s), u"Espécie Moeda"_s);
    EXPECT_EQ(boleto->Lido(u"lblLocalPagamento3"_s), u"Local de Pagamento"_s);
    const auto& barras = boleto->Componente(u"imgCodigoBarras3"_s).rect();
    EXPECT_NEAR(barras.x(), mm(5.6), 0.01);
    EXPECT_NEAR(barras.width(), mm(405 * 0.28), 0.01);
    EXPECT_NEAR(barras.height(), mm(15.0), 0.01);
}

// Bank and correspondent rules of the general layout.
TEST_F(BoletoLayout, GeneralLayoutFollowsTheBankAndCorrespondentRules) {
    struct Caso {
        const char* nome;
        QString banco;
        std::function<void(TboTitulo&)> ajustar;
        std::vector<std::pair<QString, QString>> textos;  // component, text in every section
    };
    const std::vector<Caso> casos = {
        {"033 wallet 101",
         u"033"_s,
         [](TboTitulo& t) { t.Carteira = u"101"_s; },
         {{u"txtCarteira"_s, u"RCR"_s}}},
        {"237 through 707",
         u"237"_s,
         [](TboTitulo& t) { t.Cedente.ContaBancaria.BancoCorrespondente = u"707"_s; },
         {{u"txtCodigoBanco"_s, u"237-4"_s}, {u"lblLocalPagamento"_s, u"Local de Pagamento"_s}}},
        {"237 through 229",
         u"237"_s,
         [](TboTitulo& t) { t.Cedente.ContaBancaria.BancoCorrespondente = u"229"_s; },
         {{u"txtCodigoBanco"_s, u"237-2"_s}, {u"lblLocalPagamento"_s, u"Local de Pagamento"_s}}},
        {"237 alone",
         u"237"_s,
         {},
         {{u"txtCodigoBanco"_s, u"237-2"_s},
          {u"lblLocalPagamento"_s,
           u"Local de Pagamento (Pagável preferencialmente em qualquer Agência BRADESCO S.A.)"_s}}},
        {"341 unregistered",
         u"341"_s,
         [](TboTitulo& t) {
             t.CobrancaRegistrada = 0;
             t.ValorCobrado = plat::Currency::fromInt(10);
         },
         {{u"txtCarteira"_s, u""_s},
          {u"txtValorCobrado"_s, u""_s},
          {u"lblOutrasDeducoes"_s, u""_s},
          {u"lblOutrosAcrescimos"_s, u""_s},
          {u"txtNomeBanco"_s, u""_s},
          {u"lblLocalPagamento"_s,
           u"Local de Pagamento (ATÉ O VENCIMENTO PAGUE PREFERENCIALMENTE NO ITAU)"_s}}},
        {"341 registered",
         u"341"_s,
         [](TboTitulo& t) { t.ValorCobrado = plat::Currency::fromInt(1234); },
         {{u"txtCarteira"_s, u"018"_s},
          {u"txtValorCobrado"_s, u"1.234,00"_s},
          {u"lblOutrosAcrescimos"_s, u"(+) Outros Acréscimos"_s}}},
        {"004",
         u"004"_s,
         {},
         {{u"lblLocalPagamento"_s,
           u"Local de Pagamento (Pagável preferencialmente em qualquer Agência BANCO DO NORDESTE)"_s}}},
        {"748", u"748"_s, {}, {{u"txtCodigoBanco"_s, u"748-X"_s}}},
        {"correspondent 637 with a tax number",
         u"001"_s,
         [](TboTitulo& t) { t.Cedente.ContaBancaria.BancoCorrespondente = u"637"_s; },
         {{u"txtNomeCedente"_s, u"AGROPECUÁRIA BOA VISTA LTDA      CNPJ: 12345678000195"_s},
          {u"lblLocalPagamento"_s, u"Local de Pagamento"_s}}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        auto boleto = Boleto(c.banco, [&](TboTitulo& t) {
            if (c.ajustar)
                c.ajustar(t);
            Ligar(t, false, true);
        });
        for (const auto& [componente, texto] : c.textos)
            for (const QString& s : {u""_s, u"2"_s, u"3"_s})
                EXPECT_EQ(boleto->Lido(componente + s), texto) << (componente + s).toStdString();
    }
}

TEST_F(BoletoLayout, DeliveryReceiptOfBank707LeavesTheBankBoxBlank) {
    auto boleto = Boleto(u"707"_s, [](TboTitulo& t) { Ligar(t, true, true); });
    EXPECT_EQ(boleto->Lido(u"txtNomeBancoEntrega"_s), u""_s);
    EXPECT_TRUE(boleto->Imagem(u"imgNomeBancoEntrega"_s).picture.isNull());
    EXPECT_EQ(boleto->Lido(u"lblLocalPagamentoEntrega"_s),
              u"Local de Pagamento (Pagável preferencialmente em qualquer Agência )"_s);
    EXPECT_EQ(boleto->Lido(u"txtNomeBanco"_s), u""_s);
    EXPECT_FALSE(boleto->Imagem(u"imgDaycoval"_s).picture.isNull());
    // Registration and compensation slips keep the name beside the logo.
    EXPECT_FALSE(boleto->Lido(u"txtNomeBanco2"_s).isEmpty());
    EXPECT_FALSE(boleto->Imagem(u"imgDaycoval2"_s).picture.isNull());
}

TEST_F(BoletoLayout, InstructionLinesComeInTheBanksOrder) {
    const auto padrao = [](TboTitulo& t) {
        t.GeraObsevacaoPadraoVariaveis = 1;
        t.DataProtesto = plat::makeDateTime(QDate(2029, 6, 10));
        t.ValorAbatimento = plat::Currency::fromInt(5);
        t.ValorDesconto = *plat::Currency::parse("1234.5");
        t.ValorMoraJuros = *plat::Currency::parse("0.41");
        t.DataMoraJuros = plat::makeDateTime(QDate(2029, 5, 21));
    };
    const QStringList proprias = {u"Não receber após 30 dias do vencimento"_s,
                                  u"Multa de 2% após o vencimento"_s};
    const QStringList padroes = {
        u"Protestar em 10/06/2029"_s,
        u"Conceder abatimento de R$ 5,00 para pagamento até 20/05/2029"_s,
        u"Conceder desconto de R$ 1.234,50"_s,
        u"Cobrar juros de R$ 0,41 por dia de atraso para pagamento a partir de 21/05/2029"_s};
    auto geral = Boleto(u"001"_s, padrao);
    EXPECT_EQ(geral->Linhas(u"txtInstrucoes"_s), padroes + proprias);
    EXPECT_EQ(geral->Linhas(u"txtInstrucoes3"_s), padroes + proprias);
    auto qi = Boleto(u"329"_s, padrao);
    EXPECT_EQ(qi->Linhas(u"txtInstrucoes"_s), proprias + padroes);

    const auto correspondente320 = [](TboTitulo& t) {
        t.Cedente.ContaBancaria.BancoCorrespondente = u"320"_s;
        t.Cedente.Endereco.Rua = u"Av. Goiás"_s;
        t.Cedente.Endereco.Numero = u"100"_s;
        t.Cedente.Endereco.CEP = u"74000000"_s;
        t.Cedente.Endereco.Bairro = u"Centro"_s;
        t.Cedente.Endereco.Cidade = u"Goiânia"_s;
        t.Cedente.Endereco.Estado = u"GO"_s;
    };
    const QStringList cessao = {
        u"Titulo cedido fiduciariamente, não pagar diretamente a Agropecuária Boa Vista Ltda"_s,
        u"Agropecuária Boa Vista Ltda CNPJ: 12345678000195"_s,
        u"Av. Goiás, 100 - 74000000 Centro Goiânia GO"_s};
    EXPECT_EQ(Boleto(u"237"_s, correspondente320)->Linhas(u"txtInstrucoes"_s), proprias + cessao);
    EXPECT_EQ(Boleto(u"104"_s, correspondente320)->Linhas(u"txtInstrucoes"_s), proprias + cessao);
    EXPECT_EQ(Boleto(u"399"_s,
                     [&](TboTitulo& t) {
                         correspondente320(t);
                         t.CobrancaRegistrada = 0;
                     })
                  ->Linhas(u"txtInstrucoes"_s),
              proprias + cessao.mid(1));
    EXPECT_EQ(Boleto(u"021"_s, correspondente320)->Linhas(u"txtInstrucoes"_s), proprias);
}

TEST_F(BoletoLayout, PayerGuarantorAndPayeeAddressLines) {
    auto boleto = Boleto(u"001"_s, [](TboTitulo& t) {
        t.SacadoAvalista.Nome = u"Fiadora Ltda"_s;
        t.SacadoAvalista.TipoInscricao = tiPessoaFisica;
        t.SacadoAvalista.NumeroCPFCGC = u"12345678000195"_s;
        t.Cedente.EnderecoCedente = u"Av. Goiás, 100, Goiânia"_s;
    });
    EXPECT_EQ(boleto->Lido(u"txtSacadoNome"_s), u"JOSÉ DA CONCEIÇÃO"_s);
    EXPECT_EQ(boleto->Lido(u"txtSacadoCPFCGC3"_s), u"CPF: 123.456.789-09"_s);
    EXPECT_EQ(boleto->Lido(u"txtSacadoRuaNumeroComplemento"_s), u"RUA DAS ACÁCIAS, 120   SALA 3"_s);
    EXPECT_EQ(boleto->Lido(u"txtSacadoCEPBairroCidadeEstado"_s),
              u"74000-100    CENTRO    GOIÂNIA    GO"_s);
    EXPECT_EQ(boleto->Lido(u"txtSacadoAvalistaNome3"_s), u"FIADORA LTDA"_s);
    EXPECT_EQ(boleto->Lido(u"txtSacadoAvalistaCPFCGC"_s), u"CNPJ: 12.345.678/0001-95"_s);
    EXPECT_EQ(boleto->Lido(u"txtEnderecoCedente"_s), u"Av. Goiás, 100, Goiânia"_s);
    EXPECT_TRUE(boleto->Componente(u"txtEnderecoCedente"_s).enabled);
    EXPECT_GT(boleto->Componente(u"txtNomeCedente"_s).rect().left(), mm(10));

    auto outro = Boleto(u"001"_s, [](TboTitulo& t) {
        t.Sacado.TipoInscricao = tiOutro;
        t.SacadoAvalista.Nome.clear();
        t.Cedente.EnderecoCedente.clear();
    });
    EXPECT_EQ(outro->Lido(u"txtSacadoCPFCGC"_s), u"12345678909"_s);
    EXPECT_EQ(outro->Lido(u"lblSacadoAvalista"_s), u""_s);
    EXPECT_FALSE(outro->Componente(u"txtEnderecoCedente"_s).enabled);
    EXPECT_LT(outro->Componente(u"txtNomeCedente"_s).rect().left(), mm(1));
}

TEST_F(BoletoLayout, TypedLineOnThePayersReceiptOnlyWhenThePayeeAsksForIt) {
    auto com =
        Boleto(u"341"_s, [](TboTitulo& t) { t.Cedente.LinhaDigitavelRecibPagador = u"1"_s; });
    EXPECT_EQ(com->Lido(u"txtLinhaDigitavel"_s), titulo->CodigoBarra().LinhaDigitavel());
    EXPECT_EQ(com->Lido(u"lblReciboPagador"_s), u"Recibo Pagador"_s);
    EXPECT_FALSE(com->Componente(u"lblReciboSacado"_s).enabled);
    auto sem =
        Boleto(u"341"_s, [](TboTitulo& t) { t.Cedente.LinhaDigitavelRecibPagador = u"0"_s; });
    EXPECT_FALSE(sem->Componente(u"txtLinhaDigitavel"_s).enabled);
    EXPECT_FALSE(sem->Componente(u"lblReciboPagador"_s).enabled);
    EXPECT_TRUE(sem->Componente(u"lblReciboSacado"_s).enabled);
}

TEST_F(BoletoLayout, TheFillStopsOnAMissingNossoNumeroOrBank) {
    for (const QString& nosso : {u"0"_s, u"000"_s, u""_s}) {
        try {
            Boleto(u"341"_s, [&](TboTitulo& t) { t.NossoNumero = nosso; });
            ADD_FAILURE() << "no error for " << nosso.toStdString();
        } catch (const plat::Error& e) {
            EXPECT_EQ(e.message(), u"Nosso Número em branco ou Inválido (%1)!"_s.arg(nosso));
        }
    }
    EXPECT_THROW(Boleto(u"341"_s, [](TboTitulo& t) { t.NossoNumero = u"12A"_s; }),
                 plat::ConvertError);
    try {
        Boleto(u"341"_s, [](TboTitulo& t) { t.Cedente.ContaBancaria.Banco.SetCodigo(u"999"_s); });
        ADD_FAILURE() << "no error for bank 999";
    } catch (const plat::Error& e) {
        EXPECT_EQ(e.message(), u"O banco 999 não está disponível"_s);
    }
    try {
        Boleto(u"341"_s, [](TboTitulo& t) {
            t.Cedente.ContaBancaria.Banco.SetCodigo(u"999"_s);
            t.Cedente.ContaBancaria.ImprimirDigitoBoleto = 1;
        });
        ADD_FAILURE() << "no error for bank 999";
    } catch (const plat::Error& e) {
        EXPECT_EQ(e.message(), u"Os boletos para o banco 999 não estão disponíveis"_s);
    }
}

TEST_F(BoletoLayout, TheBarCodeIsPaintedAsBarsIntoItsBox) {
    auto boleto = Boleto(u"341"_s);
    const QString codigo = titulo->CodigoBarra().Codigo;
    const plat::report::PageElement* barras = nullptr;
    for (const auto& e : boleto->pages()[0].elements)
        if (e.item == u"imgCodigoBarras3"_s)
            barras = &e;
    ASSERT_NE(barras, nullptr);
    EXPECT_EQ(barras->kind, plat::report::PageElement::Kind::Painted);
    EXPECT_EQ(barras->text, codigo);
    // 405 narrow-bar widths of 0.28 mm and 15 mm high: above the banks'
    // minimums of 0.254 mm and 13 mm.
    EXPECT_NEAR(barras->rect.width(), mm(405 * 0.28), 0.01);
    EXPECT_NEAR(barras->rect.height(), mm(15.0), 0.01);
    // Quiet zones: nothing else drawn within 3 mm either side of the bars.
    const QRectF zona = barras->rect.adjusted(-mm(3), 0, mm(3), 0);
    for (const auto& e : boleto->pages()[0].elements) {
        if (&e != barras && e.kind != plat::report::PageElement::Kind::Line) {
            EXPECT_FALSE(zona.intersects(e.rect) && !e.text.isEmpty()) << e.item.toStdString();
        }
    }
}
