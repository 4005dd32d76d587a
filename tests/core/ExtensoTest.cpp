// Numbers and amounts in Portuguese words.
#include <gtest/gtest.h>

#include "core/Extenso.h"

namespace extensotest {

namespace {

plat::Currency valor(const char* texto) {
    return *plat::Currency::parse(texto);
}

QString reais(const char* texto) {
    return plat::Extenso(valor(texto), QStringLiteral("real"), QStringLiteral("reais"),
                         QStringLiteral("centavo"), QStringLiteral("centavos"));
}

QString semMoeda(qint64 n) {
    const QString b = QStringLiteral(" ");
    return plat::Extenso(plat::Currency::fromInt(n), b, b, b, b);
}

TEST(Extenso, WholeNumbers) {
    const struct {
        qint64 n;
        const char* texto;
    } casos[] = {
        {0, "zero"},
        {1, "um"},
        {5, "cinco"},
        {14, "quatorze"},
        {16, "dezesseis"},
        {21, "vinte e um"},
        {31, "trinta e um"},
        {100, "cem"},
        {101, "cento e um"},
        {110, "cento e dez"},
        {999, "novecentos e noventa e nove"},
        {1000, "mil"},
        {1001, "mil e um"},
        {1100, "mil e cem"},
        {1234, "mil duzentos e trinta e quatro"},
        {1999, "mil novecentos e noventa e nove"},
        {2000, "dois mil"},
        {2030, "dois mil e trinta"},
        {2100, "dois mil e cem"},
        {10500, "dez mil e quinhentos"},
        {100000, "cem mil"},
        {1000000, "um milhão"},
        {2000001, "dois milhões e um"},
        {1234567, "um milhão duzentos e trinta e quatro mil quinhentos e sessenta e sete"},
        {3000000000LL, "três bilhões"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.n);
        EXPECT_EQ(plat::NumeroPorExtenso(c.n), QString::fromUtf8(c.texto));
    }
}

TEST(Extenso, AmountsTakeTheCurrencyWords) {
    const struct {
        const char* valor;
        const char* texto;
    } casos[] = {
        {"0", "zero reais"},
        {"1", "um real"},
        {"2", "dois reais"},
        {"0.01", "um centavo"},
        {"0.50", "cinquenta centavos"},
        {"1.01", "um real e um centavo"},
        {"100.00", "cem reais"},
        {"1234.56", "mil duzentos e trinta e quatro reais e cinquenta e seis centavos"},
        {"1000000", "um milhão de reais"},
        {"2500000.10", "dois milhões e quinhentos mil reais e dez centavos"},
        {"21.005", "vinte e um reais e um centavo"},  // rounded to cents
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.valor);
        EXPECT_EQ(reais(c.valor), QString::fromUtf8(c.texto));
    }
}

TEST(Extenso, BlankCurrencyWordsLeaveOneBlankBehind) {
    EXPECT_EQ(semMoeda(5), QStringLiteral("cinco "));
    EXPECT_EQ(semMoeda(1), QStringLiteral("um "));
    EXPECT_EQ(semMoeda(2030), QStringLiteral("dois mil e trinta "));
    EXPECT_EQ(semMoeda(1000000), QStringLiteral("um milhão "));
}

}  // namespace

}  // namespace extensotest
