// Boletos that real banks issued, computed again from their inputs. Each bank
// names its fields its own way; the comments say where each input goes.
#include <gtest/gtest.h>

#include "TextoNosTestes.h"

#include "billing/boCobranca.h"
#include "core/DateTime.h"

using namespace billing;
using namespace Qt::StringLiterals;

namespace {

struct Boleto {
    const char* banco;
    QDate vencimento;
    const char* valor;
    const char* codigo;
    const char* linha;
};

TboCobCodBar CodigoDe(TboTitulo& t, const Boleto& b) {
    t.Cedente.ContaBancaria.Banco.SetCodigo(QString::fromLatin1(b.banco));
    t.DataVencimento = plat::makeDateTime(b.vencimento);
    t.ValorDocumento = *plat::Currency::parse(b.valor);
    return t.CodigoBarra();
}

void Conferir(TboTitulo& t, const Boleto& b) {
    const TboCobCodBar codigo = CodigoDe(t, b);
    if (*b.codigo) {
        EXPECT_EQ(codigo.Codigo, QString::fromLatin1(b.codigo)) << b.banco;
    }
    if (*b.linha) {
        EXPECT_EQ(codigo.LinhaDigitavel(), QString::fromLatin1(b.linha)) << b.banco;
    }
}

// The published inputs, each where this engine reads it; an empty text
// leaves the title's own value.
struct Entradas {
    const char* agencia = "";
    const char* posto = "";
    const char* conta = "";
    const char* digitoConta = "";
    const char* codigoCedente = "";
    const char* digitoCedente = "";
    const char* convenio = "";
    const char* carteira = "";
    const char* nossoNumero = "";
    const char* parcela = "";
    const char* dataJuliana = "";
    bool semRegistro = false;
};

void PoeEntradas(TboTitulo& t, const Entradas& e) {
    const auto poe = [](QString& campo, const char* valor) {
        if (*valor)
            campo = QString::fromLatin1(valor);
    };
    TboContaBancaria& conta = t.Cedente.ContaBancaria;
    poe(conta.CodigoAgencia, e.agencia);
    poe(conta.PostoAgencia, e.posto);
    poe(conta.NumeroConta, e.conta);
    poe(conta.DigitoConta, e.digitoConta);
    poe(t.Cedente.CodigoCedente, e.codigoCedente);
    poe(t.Cedente.DigitoCodigoCedente, e.digitoCedente);
    poe(t.Cedente.CodigoConvenio, e.convenio);
    poe(t.Carteira, e.carteira);
    poe(t.NossoNumero, e.nossoNumero);
    poe(t.Parcela, e.parcela);
    poe(t.DataJuliana, e.dataJuliana);
    if (e.semRegistro)
        t.CobrancaRegistrada = 0;
}

struct Referencia {
    Entradas entradas;
    Boleto boleto;
};

void Conferir(const Referencia& r) {
    TboTitulo t;
    PoeEntradas(t, r.entradas);
    Conferir(t, r.boleto);
}

// Itaú: agência 1248, conta 02124, carteira 109, nosso número 00010152.
TEST(BoletosPublicados, Itau341) {
    Conferir({{.agencia = "1248", .conta = "02124", .carteira = "109", .nossoNumero = "00010152"},
              {"341",
               {2029, 5, 20},
               "6757.87",
               "34194254800006757871090001015271248021246000",
               "34191.09008 01015.271248 80212.460002 4 25480000675787"}});
}

// Safra: agência 0040-0, conta 00027824-7, nosso número 26173001. Safra's
// agency has five positions, its four digits and their digit, all in
// CodigoAgencia; the account's digit goes in DigitoCodigoCedente.
TEST(BoletosPublicados, Safra422) {
    Conferir(
        {{.agencia = "00400", .conta = "00027824", .digitoCedente = "7", .nossoNumero = "26173001"},
         {"422", {2025, 2, 23}, "180.84", "42296100100000180847004000002782472617300112", ""}});
}

// Banco do Brasil: convênio 7777777, carteira 18, nosso número 87654. With a
// seven-digit agreement the 17-digit nosso número is the agreement followed
// by the ten-digit sequence.
TEST(BoletosPublicados, BancoDoBrasil001) {
    Conferir({{.convenio = "7777777",
               .carteira = "18",
               .nossoNumero = "7777777"
                              "0000087654"},
              {"001",
               {2011, 3, 8},
               "2952.95",
               "",
               "00190.00009 07777.777009 00087.654182 6 49000000295295"}});
}

// Test values published with other implementations of the banks' layouts,
// computed again here.
TEST(BoletosPublicados, ReferenceValuesOfOtherBanks) {
    const Referencia casos[] = {
        // Bradesco: agência 0278-0, conta 0039232-4, carteira 06, nosso número 2125525.
        {{.agencia = "0278", .conta = "0039232", .carteira = "06", .nossoNumero = "2125525"},
         {"237",
          {2011, 2, 5},
          "8280",
          "23794486900008280000278060000212552500392320",
          "23790.27804 60000.212559 25003.923205 4 48690000828000"}},
        // Santander: código do cedente 0707077, carteira 102, nosso número 1234567.
        {{.codigoCedente = "0707077", .carteira = "102", .nossoNumero = "1234567"},
         {"033",
          {2012, 7, 22},
          "2952.95",
          "03395540200002952959070707700000123456790102",
          "03399.07073 07700.000123 34567.901029 5 54020000295295"}},
        // Real ABN AMRO: agência 0531, conta 5705853, nosso número 123.
        {{.agencia = "0531", .conta = "5705853", .nossoNumero = "123"},
         {"356",
          {2011, 2, 5},
          "355",
          "35698486900000355000531570585390000000000123",
          "35690.53154 70585.390001 00000.001230 8 48690000035500"}},
        // HSBC without registration: código 3903036, nosso número with its three
        // digits 0100010103120947, Julian due date 1459.
        {{.codigoCedente = "3903036",
          .nossoNumero = "0100010103120947",
          .dataJuliana = "1459",
          .semRegistro = true},
         {"399",
          {2009, 5, 25},
          "35",
          "39993424800000035003903036010001010312014592",
          "39993.90309 36010.001018 03120.145929 3 42480000003500"}},
        // HSBC registered: agência 0141, conta 50002-52, nosso número 1716057195.
        {{.agencia = "0141", .conta = "50002", .digitoConta = "52", .nossoNumero = "1716057195"},
         {"399",
          {2010, 11, 6},
          "335.85",
          "39991477800000335851716057195001415000252001",
          "39991.71600 57195.001417 50002.520018 1 47780000033585"}},
        // Sicredi: agência 1234, posto 18, código 12345, nosso número 12213871
        // (year, byte and sequence), carteira simples 1, without registration.
        {{.agencia = "1234",
          .posto = "18",
          .codigoCedente = "12345",
          .carteira = "1",
          .nossoNumero = "12213871",
          .semRegistro = true},
         {"748",
          {2012, 1, 24},
          "2952.95",
          "",
          "74893.11220 13871.512342 18123.451009 1 52220000295295"}},
        // Banestes: conta 2720129-2, nosso número 00000032.
        {{.conta = "2720129", .digitoConta = "2", .nossoNumero = "00000032"},
         {"021", {2016, 12, 26}, "80", "02191702000000080000000003200027201292402179", ""}},
        // Citibank: convênio 0305080446, portfolio 621 as the wallet, nosso número 2.
        {{.convenio = "0305080446", .carteira = "621", .nossoNumero = "00000000002"},
         {"745",
          {2012, 9, 10},
          "9.99",
          "74595545200000009993621305080446000000000027",
          "74593.62138 05080.446007 00000.000273 5 54520000000999"}},
        // Sicoob: agência 4327, cliente 022938-5, carteira 1, nosso número 2, parcela 1.
        {{.agencia = "4327",
          .codigoCedente = "22938",
          .digitoCedente = "5",
          .carteira = "1",
          .nossoNumero = "2",
          .parcela = "1"},
         {"756",
          {2016, 2, 18},
          "50",
          "",
          "75691.43279 01022.938508 00000.240010 2 67080000005000"}},
        // Banco do Nordeste: agência 0275, conta 0000253-5, carteira 21, nosso número 5.
        {{.agencia = "0275",
          .conta = "0000253",
          .digitoConta = "5",
          .carteira = "21",
          .nossoNumero = "0000005"},
         {"004",
          {2016, 7, 28},
          "2807.75",
          "00491686900002807750275000025350000005121000",
          "00490.27501 00025.350000 00051.210003 1 68690000280775"}},
    };
    for (const Referencia& r : casos)
        Conferir(r);
}

// Caixa (SIGCB): beneficiário 245274-0, nosso número 14000000000000001
// (carteira 1, emissão 4 and the sequence).
TEST(BoletosPublicados, CaixaFreeFieldAndDigit) {
    TboTitulo t;
    t.Cedente.ContaBancaria.Banco.SetCodigo(u"104"_s);
    t.Cedente.CodigoCedente = u"245274"_s;
    t.Cedente.DigitoCodigoCedente = u"0"_s;
    t.NossoNumero = u"14000000000000001"_s;
    EXPECT_EQ(ClasseDoBanco(u"104"_s)->GetCampoLivreCodigoBarra(t), u"2452740000100040000000017"_s);
    EXPECT_EQ(t.DigitoNossoNumero(), u"4"_s);
}

}  // namespace
