// Banks 001, 004, 033, 104, 409, 479 and 745: a plain modulo 11 digit over
// the nosso número, each with its own free field and printed fields.
#include <gtest/gtest.h>

#include "TextoNosTestes.h"

#include "Impressao.h"
#include "core/DateTime.h"

using namespace billing;
using namespace Qt::StringLiterals;
using impressao::Impresso;
using impressao::Imprimir;

namespace {

TEST(BancosModulo11, WorkedExamples) {
    const impressao::Exemplo exemplos[] = {
        // 001 with a seven-digit agreement: a 17-digit nosso número.
        {u"001"_s,
         [](TboTitulo& t) {
             t.Cedente.CodigoConvenio = u"1234567"_s;
             t.NossoNumero = u"12345670000000001"_s;
             t.Cedente.ContaBancaria.ImprimirDigitoBoleto = 1;
         },
         u"3"_s, u"0000001234567000000000118"_s,
         Impresso{u"1234-5/00123456-7"_s, u"12345670000000001-3"_s, u"18"_s, u"DM"_s, u"uso"_s}},
        // 001 with any other agreement: eleven digits, agency and payee code.
        {u"001"_s, [](TboTitulo& t) { t.Cedente.CodigoConvenio = u"123456"_s; }, u"6"_s,
         u"0000000012312340012345618"_s,
         Impresso{u"1234-5/00123456-7"_s, u"00000000123"_s, u"18"_s, u"DM"_s, u"uso"_s}},
        {u"004"_s, [](TboTitulo&) {}, u"6"_s, u"1234006789010000123618000"_s,
         Impresso{u"1234-5/0123456-7"_s, u"0000123-6"_s, u"18"_s, u"DM"_s, u"uso"_s}},
        // 033: seven digits after "00000", or twelve.
        {u"033"_s,
         [](TboTitulo& t) {
             t.Carteira = u"101"_s;
             t.NossoNumero = u"1234567"_s;
         },
         u"9"_s, u"9012345600000123456790101"_s,
         Impresso{u"1234/0123456"_s, u"1234567-9"_s, u"101"_s, u"DM"_s, u"uso"_s}},
        {u"033"_s,
         [](TboTitulo& t) {
             t.Carteira = u"101"_s;
             t.NossoNumero = u"12345678"_s;
             t.Cedente.CodigoCedente = u"12345678"_s;
         },
         u"9"_s, u"9234567800001234567890101"_s,
         Impresso{u"1234/012345678"_s, u"000012345678-9"_s, u"101"_s, u"DM"_s, u"uso"_s}},
        // 104: the nosso número spread over the free field.
        {u"104"_s, [](TboTitulo& t) { t.NossoNumero = u"14000000000000123"_s; }, u"1"_s,
         u"1234567000100040000001231"_s,
         Impresso{u"1234/123456-7"_s, u"14000000000000123-1"_s, u"18"_s, u"RC"_s, u"uso"_s}},
        {u"104"_s,
         [](TboTitulo& t) {
             t.NossoNumero = u"14000000000000123"_s;
             t.Cedente.Cedente7posicoes = true;
             t.Cedente.CodigoCedente = u"7654321"_s;
             t.Carteira = u"1"_s;
         },
         u"1"_s, u"7654321000100040000001230"_s,
         Impresso{u"1234/7654321"_s, u"14000000000000123-1"_s, u"1 "_s, u"RC"_s, u"uso"_s}},
        // 409: due date in the free field, and a second digit.
        {u"409"_s,
         [](TboTitulo& t) {
             t.NossoNumero = u"1234"_s;
             t.Carteira = u"ab"_s;
         },
         u"3"_s, u"0429052012345000000123434"_s,
         Impresso{u"1234-5/123456-7"_s, u"1/00000012343/4"_s, u"AB "_s, u"DM"_s, u"uso"_s}},
        // 479: the digit over the last eight digits of fourteen.
        {u"479"_s, [](TboTitulo& t) { t.NossoNumero = u"12345678901"_s; }, u"4"_s,
         u"0001234560001234567890148"_s,
         Impresso{u"1234/123456"_s, u"   12345678901-4"_s, u"18 "_s, u"DM"_s, u"uso"_s}},
        // 745 prints the eleven digits its digit verifies; the wallet and, for
        // other than duplicates, the species are the caller's.
        {u"745"_s,
         [](TboTitulo& t) {
             t.Cedente.CodigoConvenio = u" 98765 "_s;
             t.Carteira = u"1"_s;
         },
         u"6"_s, u"3001000098765000000001236"_s,
         Impresso{u"1234/000098765"_s, u"00000000123-6"_s, u"~"_s, u"~"_s, u"uso"_s}},
    };
    for (const impressao::Exemplo& e : exemplos)
        impressao::Conferir(e);
}

TEST(Banco104, SpeciesCodes) {
    const std::pair<TEspecieDocumento, const char*> casos[] = {
        {edApoliceSeguro, "AP"},
        {edDuplicataMercantialIndicacao, "DMI"},
        {edFatura, "FAT"},
        {edNotaPromissoriaRural, "NPR"},
        {edTriplicataServico, "TS"},
        {edAluguel, ""},
        {edWarrant, ""},
    };
    for (const auto& [especie, sigla] : casos) {
        TboTitulo t;
        impressao::DoBanco(t, u"104"_s);
        t.EspecieDocumento = especie;
        EXPECT_EQ(Imprimir(t).Especie, QString::fromLatin1(sigla)) << especie;
    }
}

TEST(Banco409, UnsetDueDateAndShortAgency) {
    TboTitulo t;
    impressao::DoBanco(t, u"409"_s);
    // An unset due date is the run time's day zero.
    t.DataVencimento = QDateTime();
    EXPECT_EQ(impressao::CampoLivre(t).mid(2, 6), u"991230"_s);
    t.Cedente.ContaBancaria.CodigoAgencia = u"12"_s;
    EXPECT_EQ(Imprimir(t).AgenciaCodigoCedente, u"  12-5/123456-7"_s);
}

TEST(Banco745, DuplicateSpeciesArePrinted) {
    TboTitulo t;
    impressao::DoBanco(t, u"745"_s);
    t.EspecieDocumento = edDuplicataMercantil;
    EXPECT_EQ(Imprimir(t).Especie, u"DM"_s);
    t.EspecieDocumento = edDuplicataMercantialIndicacao;
    EXPECT_EQ(Imprimir(t).Especie, u"DMI"_s);
}

}  // namespace
