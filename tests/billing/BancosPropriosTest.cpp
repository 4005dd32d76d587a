// Banks 021, 399, 422, 453, 748 and 756: check-digit schemes of their own.
#include <gtest/gtest.h>

#include "TextoNosTestes.h"

#include "Impressao.h"
#include "billing/boCob399.h"
#include "core/DateTime.h"

using namespace billing;
using namespace Qt::StringLiterals;
using impressao::CampoLivre;
using impressao::Impresso;
using impressao::Imprimir;

namespace {

// An eight-digit account 12345678-9 with payee digit 9, wallet 1.
void Base(TboTitulo& t) {
    t.Cedente.ContaBancaria.NumeroConta = u"12345678"_s;
    t.Cedente.ContaBancaria.DigitoConta = u"9"_s;
    t.Cedente.DigitoCodigoCedente = u"9"_s;
    t.Carteira = u"1"_s;
}

TEST(BancosProprios, WorkedExamples) {
    const QString nada = u"~"_s;
    const impressao::Exemplo exemplos[] = {
        {u"021"_s,
         [](TboTitulo& t) {
             Base(t);
             t.Cedente.ContaBancaria.NumeroConta = u"1234567"_s;
             t.Cedente.ContaBancaria.DigitoConta = u"89"_s;
         },
         u"60"_s, u"0000012300123456789402113"_s,
         Impresso{u"1234/00000123456-9"_s, u"00000123-60"_s, u"01"_s, u"DM"_s, u"uso"_s}},
        // 399 registered (1) prints its fields; any other registered value
        // only empties the species.
        {u"399"_s,
         [](TboTitulo& t) {
             Base(t);
             t.Cedente.ContaBancaria.NumeroConta = u"67890"_s;
         },
         u"6"_s, u"0000000123612346789009001"_s,
         Impresso{u"1234/67890-09"_s, u"0000000123-6"_s, nada, QString(), u"uso"_s}},
        {u"399"_s,
         [](TboTitulo& t) {
             Base(t);
             t.Cedente.ContaBancaria.NumeroConta = u"67890"_s;
             t.CobrancaRegistrada = 2;
         },
         u"6"_s, u"0000000123612346789009001"_s, Impresso{nada, nada, nada, QString(), nada}},
        // 399 not registered: payee code, nosso número and the Julian due date.
        {u"399"_s,
         [](TboTitulo& t) {
             Base(t);
             t.CobrancaRegistrada = 0;
             t.NossoNumero = u"1234567890123"_s;
             t.DataJuliana = u"3068"_s;
         },
         u"0"_s, u"0123456000123456789030682"_s, Impresso{nada, nada, nada, QString(), nada}},
        {u"422"_s, Base, u"6"_s, u"7012341234567890000012362"_s,
         Impresso{u"01234/00123456-9"_s, u"00000123-6"_s, u"01"_s, u"DM"_s, u"uso"_s}},
        {u"453"_s,
         [](TboTitulo& t) {
             Base(t);
             TboContaBancaria& conta = t.Cedente.ContaBancaria;
             conta.TipoContrato = u"01"_s;
             conta.NumeroContrato = u"1234567"_s;
             conta.DigitoContrato = u"8"_s;
             conta.TipoConta = u"3"_s;
             conta.UsoBanco = u"77"_s;
         },
         u"8"_s, u"0234011234567800001238000"_s,
         Impresso{u"1234 03.2345678-9"_s, u"0000123-8"_s, u"CV"_s, u"DM"_s, u"0000000077"_s}},
        {u"748"_s,
         [](TboTitulo& t) {
             Base(t);
             t.Cedente.ContaBancaria.CodigoAgencia = u"0123"_s;
             t.Cedente.ContaBancaria.PostoAgencia = u"45"_s;
             t.Cedente.CodigoCedente = u"67890"_s;
             t.NossoNumero = u"24200001"_s;
         },
         u"0"_s, u"1124200001001234567890100"_s,
         Impresso{u"0123.45.67890"_s, u"24/200001-0"_s, u"001"_s, u"DM"_s, u"0000USO"_s}},
        {u"756"_s,
         [](TboTitulo& t) {
             Base(t);
             t.Cedente.ContaBancaria.CodigoAgencia = u"4321"_s;
             t.Cedente.DigitoCodigoCedente = u"7"_s;
             t.NossoNumero = u"1"_s;
             t.Parcela = u"001"_s;
         },
         u"0"_s, u"1432101123456700000010001"_s,
         Impresso{u"4321/1234567"_s, u"0000001"_s, u"1"_s, u"DM"_s, u"uso"_s}},
    };
    for (const impressao::Exemplo& e : exemplos)
        impressao::Conferir(e);
}

TEST(Banco021, TheBarCodeKeepsTheAsbaceKeyForTheLayout) {
    TboTitulo t;
    impressao::DoBanco(t, u"021"_s);
    const QString codigo = t.CodigoBarra().Codigo;
    EXPECT_EQ(t.ChaveASBACE.size(), 25);
    EXPECT_EQ(codigo.mid(19), t.ChaveASBACE);
    // Another bank's bar code clears it.
    t.Cedente.ContaBancaria.Banco.SetCodigo(u"237"_s);
    t.CodigoBarra();
    EXPECT_TRUE(t.ChaveASBACE.isEmpty());
}

TEST(Banco399, Correspondent637WithAOneCharacterAccountDigit) {
    TboTitulo t;
    impressao::DoBanco(t, u"399"_s);
    t.Cedente.ContaBancaria.DigitoConta = u"9"_s;
    t.Cedente.ContaBancaria.BancoCorrespondente = u"637"_s;
    EXPECT_EQ(CampoLivre(t), u"0000000123612340678909001"_s);
    EXPECT_EQ(Imprimir(t).AgenciaCodigoCedente, u"1234/067890-9"_s);
    t.Cedente.ContaBancaria.DigitoConta = u"12"_s;
    EXPECT_EQ(CampoLivre(t), u"0000000123612346789012001"_s);
}

TEST(Banco399, ShortNossoNumeroAndJulianDate) {
    TboTitulo t;
    impressao::DoBanco(t, u"399"_s);
    t.CobrancaRegistrada = 0;
    // Fewer than three characters leave thirteen zeros.
    t.NossoNumero = u"12"_s;
    EXPECT_EQ(CampoLivre(t).mid(7, 13), QString(13, u'0'));
    EXPECT_EQ(TboBanco399::DataJuliano(plat::makeDateTime(QDate(2008, 11, 1))), 3068);
    EXPECT_EQ(TboBanco399::DataJuliano(plat::makeDateTime(QDate(2009, 5, 25))), 1459);
}

TEST(Banco748, NotRegisteredAndAccountInsteadOfPayeeCode) {
    TboTitulo t;
    impressao::DoBanco(t, u"748"_s);
    t.CobrancaRegistrada = 0;
    EXPECT_EQ(CampoLivre(t).left(1), u"3"_s);
    t.Cedente.CodigoCedente.clear();
    t.Cedente.ContaBancaria.NumeroConta = u"54321"_s;
    EXPECT_EQ(CampoLivre(t).mid(17, 5), u"54321"_s);
    t.Cedente.ContaBancaria.UsoBanco = u"  "_s;
    EXPECT_EQ(Imprimir(t).UsoBanco, u"~"_s);
}

TEST(Banco756, InstalmentIsZeroFilledOnTheLeft) {
    TboTitulo t;
    impressao::DoBanco(t, u"756"_s);
    // "1" is the first instalment, never the hundredth.
    for (const auto& [parcela, campo] : {std::pair{u"1"_s, u"001"_s}, std::pair{u"12"_s, u"012"_s},
                                         std::pair{QString(), u"000"_s}}) {
        t.Parcela = parcela;
        EXPECT_EQ(CampoLivre(t).right(3), campo);
    }
    t.Cedente.ContaBancaria.ImprimirDigitoBoleto = 1;
    EXPECT_EQ(Imprimir(t).NossoNumero, u"0000123-"_s + t.DigitoNossoNumero());
}

}  // namespace
