// The net value of a payable title: lateness with the weekend rule, the two
// kinds of discount and how an abatement lets only one of them count, the
// bank-slip fee, settled titles and titles without an original due date.
#include <gtest/gtest.h>

#include "payables/ValorLiquido.h"

using payables::TermosValorLiquido;
using payables::ValorLiquidoCalculado;
using plat::Currency;

namespace {

// Dereferences the parse result unchecked, so the text has to be a decimal literal that
// Currency::parse accepts.
Currency c(const char* text) {
    return *Currency::parse(text);
}

struct Caso {
    const char* nome;
    TermosValorLiquido termos;
    QDate hoje;
    const char* esperado;
};

// Saturday 2026-12-05, Sunday 2026-12-06, Monday 2026-12-07, Tuesday 2026-12-08.
TermosValorLiquido atrasavel(QDate vence) {
    // The fine counts once and the interest per day. Due on Saturday and seen on Tuesday, the days
    // run from the Saturday itself: 1000 + 20 + 3 x 1.5 = 1024.5.
    TermosValorLiquido t;
    t.valor = c("1000");
    t.multa = c("20");
    t.moraDiaria = c("1.5");
    t.vencimentoOriginal = vence;
    return t;
}

TermosValorLiquido comDescontos(bool percentual, const char* abatimento, const char* desconto) {
    TermosValorLiquido t;
    t.valor = c("1000");
    t.abatimento = c(abatimento);
    t.desconto = c(desconto);
    t.descontoPercentual = percentual;
    // On the 10th itself the fixed discount still counts; on the 11th just the daily one is left,
    // 1000 - 9 x 2 = 982.
    t.dataDesconto = QDate(2026, 12, 10);
    // Two for each day left until the original due date, so 20 on the 10th: 10 percent gives 1000
    // - 100 - 20 = 880. With an abatement of 50 the fixed discount displaces the daily one (850);
    // without a fixed one the daily 20 comes in (930).
    t.descontoDiario = c("2");
    t.vencimentoOriginal = QDate(2026, 12, 20);
    return t;
}

// valor keeps its default, so the fee is the whole result: 3.5 while open, 0 once settled.
TermosValorLiquido taxa(bool liquidado) {
    TermosValorLiquido t;
    t.taxaBoleto = c("3.50");
    t.liquidado = liquidado;
    return t;
}

TermosValorLiquido semVencimento() {
    TermosValorLiquido t = atrasavel(QDate(2026, 12, 1));
    // The date removed was seven days before the one in the table, so a fine of 20 or daily
    // interest still being charged would show beside the 7 of valorJuros.
    t.vencimentoOriginal.reset();
    t.valorJuros = c("7");
    return t;
}

const Caso kCasos[] = {
    {"SaturdaySeenOnMondayIsNotLate", atrasavel({2026, 12, 5}), {2026, 12, 7}, "1000"},
    {"SundaySeenOnMondayIsNotLate", atrasavel({2026, 12, 6}), {2026, 12, 7}, "1000"},
    {"SaturdaySeenOnTuesdayIsThreeDaysLate", atrasavel({2026, 12, 5}), {2026, 12, 8}, "1024.5"},
    {"DueTodayIsNotLate", atrasavel({2026, 12, 8}), {2026, 12, 8}, "1000"},
    {"PercentDiscountAndDailyDiscountBothApplyWithoutAbatement",
     comDescontos(true, "0", "10"),
     {2026, 12, 10},
     "880"},
    {"ValueDiscountIsTheAmountItself", comDescontos(false, "0", "10"), {2026, 12, 10}, "970"},
    {"WithAbatementOnlyTheFixedDiscountCounts",
     comDescontos(true, "50", "10"),
     {2026, 12, 10},
     "850"},
    {"WithAbatementAndNoFixedDiscountTheDailyOneCounts",
     comDescontos(true, "50", "0"),
     {2026, 12, 10},
     "930"},
    {"DiscountDateIsTheLastDayItApplies", comDescontos(false, "0", "10"), {2026, 12, 11}, "982"},
    {"DailyDiscountStopsOnTheOriginalDueDate",
     comDescontos(false, "0", "0"),
     {2026, 12, 20},
     "1000"},
    {"FeeIsAddedToANetOfZero", taxa(false), {2026, 12, 8}, "3.5"},
    {"SettledTitleCostsNothingFeeIncluded", taxa(true), {2026, 12, 8}, "0"},
    {"NoOriginalDueDateMeansNoFineNoInterest", semVencimento(), {2026, 12, 8}, "1007"},
};

class ValorLiquidoTest : public ::testing::TestWithParam<Caso> {};

TEST_P(ValorLiquidoTest, NetValue) {
    const Caso& caso = GetParam();
    EXPECT_EQ(ValorLiquidoCalculado(caso.termos, caso.hoje), c(caso.esperado))
        << ValorLiquidoCalculado(caso.termos, caso.hoje).toPlainString().toStdString();
}

// GoogleTest builds the test names from nome, so each must be unique and free of spaces and
// punctuation.
INSTANTIATE_TEST_SUITE_P(Casos, ValorLiquidoTest, ::testing::ValuesIn(kCasos),
                         [](const auto& info) { return std::string(info.param.nome); });

// 0.0001 x 0.5 is 0.00005, a tie at four decimal places. It goes to 0.0001, and its negative to
// -0.0001, where rounding to even would give zero.
TEST(MultiplicaDivideTest, RoundsHalfAwayFromZeroToTheCurrencyPlaces) {
    EXPECT_EQ(payables::MultiplicaDivide(c("10"), c("1000"), 100), c("100"));
    EXPECT_EQ(payables::MultiplicaDivide(c("0.0001"), c("0.5"), 1), c("0.0001"));
    EXPECT_EQ(payables::MultiplicaDivide(c("-0.0001"), c("0.5"), 1), c("-0.0001"));
}

}  // namespace
