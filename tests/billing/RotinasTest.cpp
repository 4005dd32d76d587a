// The check-digit and field routines every bank rule and layout builds on.
#include <gtest/gtest.h>

#include "TextoNosTestes.h"

#include "billing/boCobranca.h"
#include "core/DateTime.h"
#include "core/Error.h"

using namespace billing;
using namespace Qt::StringLiterals;

namespace {

TEST(FatorVencimento, CountsDaysAndRestartsAt1000AfterTheFirst9999) {
    struct Caso {
        QDate data;
        const char* fator;
    } casos[] = {
        {{1997, 10, 7}, "0"},    {{2000, 7, 3}, "1000"},   {{2009, 8, 14}, "4329"},
        {{2025, 2, 21}, "9999"}, {{2025, 2, 22}, "1000"},  {{2025, 2, 23}, "1001"},
        {{2029, 5, 20}, "2548"}, {{2049, 10, 13}, "9999"}, {{2049, 10, 14}, "1000"},
        {{1997, 10, 6}, "-1"},
    };
    for (const Caso& c : casos) {
        EXPECT_EQ(FatorVencimento(plat::makeDateTime(c.data)), QString::fromLatin1(c.fator))
            << c.data.toString(Qt::ISODate).toStdString();
    }
    // The time of day never moves the factor.
    EXPECT_EQ(FatorVencimento(plat::makeDateTime(QDate(2025, 2, 22), QTime(23, 59))), u"1000"_s);
}

TEST(CheckDigits, ModuloTenAndEleven) {
    struct Caso {
        const char* valor;
        const char* m10;
        const char* m11base9;
    } casos[] = {
        {"0", "0", "0"},   {"12", "5", "4"}, {"9", "1", "4"},         {"001", "8", "9"},
        {"237", "8", "2"}, {"6", "7", "0"},  {"341917512", "4", "6"},
    };
    for (const Caso& c : casos) {
        const QString v = QString::fromLatin1(c.valor);
        EXPECT_EQ(Modulo10(v), QString::fromLatin1(c.m10)) << c.valor;
        EXPECT_EQ(Modulo11(v, 9, false), QString::fromLatin1(c.m11base9)) << c.valor;
        EXPECT_EQ(Modulo11Peso9(v), Modulo11(v, 9, false)) << c.valor;
    }
    // With the flag the remainder itself comes back, two characters when it is 10.
    EXPECT_EQ(Modulo11(u"5"_s, 9, true), u"10"_s);
    // Weights cycle back to 2 after the base: 2..7,2,3 sums 32; 2..9 sums 44.
    EXPECT_EQ(Modulo11(u"11111111"_s, 7, true), u"10"_s);
    EXPECT_EQ(Modulo11(u"11111111"_s, 9, true), u"0"_s);
    EXPECT_EQ(Modulo11(u"11111111111"_s, 10, true),
              QString::number((2 + 3 + 4 + 5 + 6 + 7 + 8 + 9 + 10 + 2 + 3) % 11));
}

TEST(CheckDigits, SafraAnd1973Variants) {
    EXPECT_EQ(Modulo11Safra(u"0"_s, 9, false), u"1"_s);  // sum a multiple of 11
    EXPECT_EQ(Modulo11Safra(u"6"_s, 9, false), u"0"_s);  // remainder 1
    EXPECT_EQ(Modulo11Safra(u"001"_s, 9, false), u"9"_s);
    EXPECT_EQ(Modulo11Safra(u"5"_s, 9, true), u"10"_s);
    // Weights 0,1,9,7,3… from the left; the sum modulo 10 as it is.
    EXPECT_EQ(Modulo10Peso1973(u"123401123456780000123"_s), u"2"_s);
    EXPECT_EQ(Modulo10Peso1973(u"91"_s), u"1"_s);
    EXPECT_THROW(Modulo10Peso1973(QString(22, u'1')), plat::ConvertError);
}

TEST(CheckDigits, AsbaceKeyOfBank021) {
    EXPECT_EQ(DigitosAsbace(u"00000123001234567894021"_s), u"13"_s);
    // Here the first digit 6 leaves remainder 1 and moves on to 7.
    EXPECT_EQ(DigitosAsbace(u"00000016"_s), u"78"_s);
}

TEST(CheckDigits, ANonDigitIsAConversionErrorNeverSkipped) {
    for (const QString& v : {u"12a"_s, u"-1"_s, u" 1"_s}) {
        EXPECT_THROW(Modulo10(v), plat::ConvertError);
        EXPECT_THROW(Modulo11(v, 9, false), plat::ConvertError);
        EXPECT_THROW(Modulo11Safra(v, 9, false), plat::ConvertError);
        EXPECT_THROW(Modulo10Peso1973(v), plat::ConvertError);
        EXPECT_THROW(DigitosAsbace(v), plat::ConvertError);
    }
    try {
        Modulo10(u"1x"_s);
        FAIL();
    } catch (const plat::ConvertError& e) {
        EXPECT_EQ(e.message(), u"'x' is not a valid integer value"_s);
    }
}

TEST(Formatar, FixedWidthFields) {
    struct Caso {
        QString valor;
        int tamanho;
        bool esquerda;
        QChar preencher;
        QString esperado;
    } casos[] = {
        {u"12345"_s, 3, false, u'0', u"345"_s},
        {u"7"_s, 3, false, u'0', u"007"_s},
        {u"ação"_s, 6, true, u' ', u"ACAO  "_s},
        {u"  abc \t"_s, 5, false, u' ', u"  ABC"_s},
        {u"abc"_s, 5, true, u'*', u"ABC  "_s},
        {u"abc"_s, 5, true, QChar(), u"ABC  "_s},
        {u"abc"_s, 5, true, u'x', u"ABCXX"_s},
        {u"a?b"_s, 3, true, u' ', u"A B"_s},
        {u"Ñoño Øre Çà"_s, 11, true, u' ', u"NONO  RE CA"_s},
        {u"longo demais"_s, 5, true, u' ', u"LONGO"_s},
        {u"ÀÁÂÃÄÅÆÇÈÉÊËÌÍÎÏÐÑÒÓÔÕÖ×ØÙÚÛÜÝÞ€"_s, 32, true, u' ',
         u"AAAAA  CEEEEIIII NOOOOO  UUUU   "_s},
        {u"123"_s, 0, false, u'0', QString()},
    };
    for (const Caso& c : casos) {
        EXPECT_EQ(Formatar(c.valor, c.tamanho, c.esquerda, c.preencher), c.esperado)
            << c.valor.toStdString();
    }
}

TEST(FormatarMascara, LaysDigitsIntoTheLayoutsMasks) {
    EXPECT_EQ(FormatarMascara(u"00000-000;0; "_s, u"12345678"_s), u"12345-678"_s);
    EXPECT_EQ(FormatarMascara(u"!000\\.000\\.000\\-00;0; "_s, u"12345678901"_s),
              u"123.456.789-01"_s);
    EXPECT_EQ(FormatarMascara(u"!00\\.000\\.000\\/0000\\-00;0; "_s, u"12345678000190"_s),
              u"12.345.678/0001-90"_s);
    // A short value: "!" fills the missing positions on the left, otherwise on the right.
    EXPECT_EQ(FormatarMascara(u"!000\\.000\\.000\\-00;0; "_s, u"1234567890"_s),
              u" 12.345.678-90"_s);
    EXPECT_EQ(FormatarMascara(u"00000-000;0; "_s, u"123"_s), u"123  -   "_s);
    // A mask whose value already carries its literals leaves the value as it is.
    EXPECT_EQ(FormatarMascara(u"00000-000;1;_"_s, u"12345-678"_s), u"12345-678"_s);
}

TEST(ExtrairNumero, DropsLeadingZerosAndLetters) {
    EXPECT_EQ(ExtrairNumero(u"AB0012-3"_s), u"12-3"_s);
    EXPECT_EQ(ExtrairNumero(u"0000"_s), QString());
    EXPECT_EQ(ExtrairNumero(u"x-05"_s), u"-05"_s);
    EXPECT_EQ(ExtrairNumero(u"00A7B"_s), u"7B"_s);
    EXPECT_EQ(ExtrairNumero(QString()), QString());
}

}  // namespace
