// Banks 275, 356, 341, 347 and 653: modulo 10 digits.
#include <gtest/gtest.h>

#include "TextoNosTestes.h"

#include "Impressao.h"

using namespace billing;
using namespace Qt::StringLiterals;
using impressao::Impresso;
using impressao::Imprimir;

namespace {

TEST(BancosModulo10, WorkedExamples) {
    const impressao::Exemplo exemplos[] = {
        {u"341"_s,
         [](TboTitulo& t) {
             t.Cedente.ContaBancaria.CodigoAgencia = u"0057"_s;
             t.Cedente.ContaBancaria.NumeroConta = u"12345"_s;
             t.Carteira = u"110"_s;
             t.NossoNumero = u"12345678"_s;
         },
         u"8"_s, u"1101234567880057123457000"_s,
         Impresso{u"0057/23456-7"_s, u"110/12345678-8"_s, u"110"_s, u"DM"_s, u"uso"_s}},
        {u"653"_s, [](TboTitulo& t) { t.Cedente.CodigoEmpresaBanco = u"4567"_s; }, u"0"_s,
         u"3000000000123000045670000"_s,
         Impresso{u"1234/000123456-7"_s, u"00000123"_s, u"018"_s, u"DM"_s, u"uso"_s}},
        // 275 prints no species whatever the title's.
        {u"275"_s, [](TboTitulo& t) { t.EspecieDocumento = edDuplicataMercantil; }, u"2"_s,
         u"1234006789010000000000123"_s,
         Impresso{u"1234/0067890-1"_s, u"000000000000123-2"_s, u"8"_s, QString(), u"uso"_s}},
        // 356 puts the digitão in the free field and prints seven digits.
        {u"356"_s, [](TboTitulo&) {}, u"2"_s, u"1234006789020000000000123"_s,
         Impresso{u"1234/0067890-2"_s, u"0000123"_s, u"18"_s, u"DM"_s, u"uso"_s}},
        // 347's own digit is shown nowhere but DigitoNossoNumero.
        {u"347"_s, [](TboTitulo& t) { t.EspecieDocumento = edDuplicataMercantil; }, u"0"_s,
         u"1234012345640000000000123"_s,
         Impresso{u"1234.0123456.4"_s, u"0000000000123"_s, u"18"_s, u"01"_s, u"uso"_s}},
    };
    for (const impressao::Exemplo& e : exemplos)
        impressao::Conferir(e);
}

TEST(Banco356, PrintsTheLastSevenDigits) {
    TboTitulo t;
    impressao::DoBanco(t, u"356"_s);
    t.NossoNumero = u"987654321"_s;
    EXPECT_EQ(Imprimir(t).NossoNumero, u"7654321"_s);
}

TEST(Banco347, SpeciesCodes) {
    const std::pair<TEspecieDocumento, const char*> especies[] = {
        {edDuplicataMercantil, "01"},
        {edDuplicataMercantialIndicacao, "01"},
        {edDuplicataServico, "08"},
        {edDuplicataServicoIndicacao, "08"},
        {edNotaSeguro, "03"},
        {edRecibo, "05"},
        {edFatura, ""},
    };
    for (const auto& [especie, codigo] : especies) {
        TboTitulo t;
        impressao::DoBanco(t, u"347"_s);
        t.EspecieDocumento = especie;
        EXPECT_EQ(Imprimir(t).Especie, QString::fromLatin1(codigo)) << especie;
    }
}

}  // namespace
