// Boletos that real banks issued, computed again from their inputs. Each bank
// names its fields its own way; the comments say where each input goes.
#include <gtest/gtest.h>

#include "TextoNosTestes.h"

#include <functional>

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

// Itaú: agência 1248, conta 02124, carteira 109, nosso número 00010152.
TEST(BoletosPublicados, Itau341) {
    TboTitulo t;
    t.Cedente.ContaBancaria.CodigoAgencia = u"1248"_s;
    t.Cedente.ContaBancaria.NumeroConta = u"02124"_s;
    t.Carteira = u"109"_s;
    t.NossoNumero = u"00010152"_s;
    Conferir(t, {"341",
                 {2029, 5, 20},
                 "6757.87",
                 "34194254800006757871090001015271248021246000",
                 "34191.09008 01015.271248 80212.460002 4 25480000675787"});
}

// Safra: agência 0040-0, conta 00027824-7, nosso número 26173001. Safra's
// agency has five positions, its four digits and their digit, all in
// CodigoAgencia; the account's digit goes in DigitoCodigoCedente.
TEST(BoletosPublicados, Safra422) {
    TboTitulo t;
    t.Cedente.ContaBancaria.CodigoAgencia = u"00400"_s;
    t.Cedente.ContaBancaria.NumeroConta = u"00027824"_s;
    t.Cedente.DigitoCodigoCedente = u"7"_s;
    t.NossoNumero = u"26173001"_s;
    Conferir(t,
             {"422", {2025, 2, 23}, "180.84", "42296100100000180847004000002782472617300112", ""});
}

// Banco do Brasil: convênio 7777777, carteira 18, nosso número 87654. With a
// seven-digit agreement the 17-digit nosso número is the agreement followed
// by the ten-digit sequence.
TEST(BoletosPublicados, BancoDoBrasil001) {
    TboTitulo t;
    t.Cedente.CodigoConvenio = u"7777777"_s;
    t.Carteira = u"18"_s;
    t.NossoNumero = u"7777777"_s + u"0000087654"_s;
    Conferir(t, {"001",
                 {2011, 3, 8},
                 "2952.95",
                 "",
                 "00190.00009 07777.777009 00087.654182 6 49000000295295"});
}

// Test values published with other implementations of the banks' layouts,
// computed again here. Each setter puts the published inputs where this
// engine reads them.
struct Referencia {
    std::function<void(TboTitulo&)> preencher;
    Boleto boleto;
};

TEST(BoletosPublicados, ReferenceValuesOfOtherBanks) {
    const Referencia casos[] = {
        // Bradesco: agência 0278-0, conta 0039232-4, carteira 06, nosso número 2125525.
        {[](TboTitulo& t) {
             t.Cedente.ContaBancaria.CodigoAgencia = u"0278"_s;
             t.Cedente.ContaBancaria.NumeroConta = u"0039232"_s;
             t.Carteira = u"06"_s;
             t.NossoNumero = u"2125525"_s;
         },
         {"237",
          {2011, 2, 5},
          "8280",
          "23794486900008280000278060000212552500392320",
          "23790.27804 60000.212559 25003.923205 4 48690000828000"}},
        // Santander: código do cedente 0707077, carteira 102, nosso número 1234567.
        {[](TboTitulo& t) {
             t.Cedente.CodigoCedente = u"0707077"_s;
             t.Carteira = u"102"_s;
             t.NossoNumero = u"1234567"_s;
         },
         {"033",
          {2012, 7, 22},
          "2952.95",
          "03395540200002952959070707700000123456790102",
          "03399.07073 07700.000123 34567.901029 5 54020000295295"}},
        // Real ABN AMRO: agência 0531, conta 5705853, nosso número 123.
        {[](TboTitulo& t) {
             t.Cedente.ContaBancaria.CodigoAgencia = u"0531"_s;
             t.Cedente.ContaBancaria.NumeroConta = u"5705853"_s;
             t.NossoNumero = u"123"_s;
         },
         {"356",
          {2011, 2, 5},
          "355",
          "35698486900000355000531570585390000000000123",
          "35690.53154 70585.390001 00000.001230 8 48690000035500"}},
        // HSBC without registration: código 3903036, nosso número with its three
        // digits 0100010103120947, Julian due date 1459.
        {[](TboTitulo& t) {
             t.CobrancaRegistrada = 0;
             t.Cedente.CodigoCedente = u"3903036"_s;
             t.NossoNumero = u"0100010103120947"_s;
             t.DataJuliana = u"1459"_s;
         },
         {"399",
          {2009, 5, 25},
          "35",
          "39993424800000035003903036010001010312014592",
          "39993.90309 36010.001018 03120.145929 3 42480000003500"}},
        // HSBC registered: agência 0141, conta 50002-52, nosso número 1716057195.
        {[](TboTitulo& t) {
             t.Cedente.ContaBancaria.CodigoAgencia = u"0141"_s;
             t.Cedente.ContaBancaria.NumeroConta = u"50002"_s;
             t.Cedente.ContaBancaria.DigitoConta = u"52"_s;
             t.NossoNumero = u"1716057195"_s;
         },
         {"399",
          {2010, 11, 6},
          "335.85",
          "39991477800000335851716057195001415000252001",
          "39991.71600 57195.001417 50002.520018 1 47780000033585"}},
        // Sicredi: agência 1234, posto 18, código 12345, nosso número 12213871
        // (year, byte and sequence), carteira simples 1, without registration.
        {[](TboTitulo& t) {
             t.CobrancaRegistrada = 0;
             t.Carteira = u"1"_s;
             t.Cedente.ContaBancaria.CodigoAgencia = u"1234"_s;
             t.Cedente.ContaBancaria.PostoAgencia = u"18"_s;
             t.Cedente.CodigoCedente = u"12345"_s;
             t.NossoNumero = u"12213871"_s;
         },
         {"748",
          {2012, 1, 24},
          "2952.95",
          "",
          "74893.11220 13871.512342 18123.451009 1 52220000295295"}},
        // Banestes: conta 2720129-2, nosso número 00000032.
        {[](TboTitulo& t) {
             t.Cedente.ContaBancaria.NumeroConta = u"2720129"_s;
             t.Cedente.ContaBancaria.DigitoConta = u"2"_s;
             t.NossoNumero = u"00000032"_s;
         },
         {"021", {2016, 12, 26}, "80", "02191702000000080000000003200027201292402179", ""}},
        // Citibank: convênio 0305080446, portfolio 621 as the wallet, nosso número 2.
        {[](TboTitulo& t) {
             t.Cedente.CodigoConvenio = u"0305080446"_s;
             t.Carteira = u"621"_s;
             t.NossoNumero = u"00000000002"_s;
         },
         {"745",
          {2012, 9, 10},
          "9.99",
          "74595545200000009993621305080446000000000027",
          "74593.62138 05080.446007 00000.000273 5 54520000000999"}},
        // Sicoob: agência 4327, cliente 022938-5, carteira 1, nosso número 2, parcela 1.
        {[](TboTitulo& t) {
             t.Carteira = u"1"_s;
             t.Cedente.ContaBancaria.CodigoAgencia = u"4327"_s;
             t.Cedente.CodigoCedente = u"22938"_s;
             t.Cedente.DigitoCodigoCedente = u"5"_s;
             t.NossoNumero = u"2"_s;
             t.Parcela = u"1"_s;
         },
         {"756",
          {2016, 2, 18},
          "50",
          "",
          "75691.43279 01022.938508 00000.240010 2 67080000005000"}},
        // Banco do Nordeste: agência 0275, conta 0000253-5, carteira 21, nosso número 5.
        {[](TboTitulo& t) {
             t.Cedente.ContaBancaria.CodigoAgencia = u"0275"_s;
             t.Cedente.ContaBancaria.NumeroConta = u"0000253"_s;
             t.Cedente.ContaBancaria.DigitoConta = u"5"_s;
             t.Carteira = u"21"_s;
             t.NossoNumero = u"0000005"_s;
         },
         {"004",
          {2016, 7, 28},
          "2807.75",
          "00491686900002807750275000025350000005121000",
          "00490.27501 00025.350000 00051.210003 1 68690000280775"}},
    };
    for (const Referencia& r : casos) {
        TboTitulo t;
        r.preencher(t);
        Conferir(t, r.boleto);
    }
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
