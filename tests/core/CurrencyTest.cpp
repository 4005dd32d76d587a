#include <gtest/gtest.h>

#include "core/Currency.h"
#include "core/Error.h"

using plat::Currency;

TEST(Currency, ParsesServerDecimalsExactly) {
    struct Case {
        const char* text;
        int64_t raw;
    } cases[] = {
        {"0", 0},       {"12", 120000},     {"-3.5", -35000}, {"1234.5678", 12345678},
        {"0.00005", 1}, {"0.00004", 0},     {"-0.00005", -1}, {"999999999.99", 9999999999900},
        {".5", 5000},   {"  7.25 ", 72500},
    };
    for (const auto& c : cases) {
        auto v = Currency::parse(c.text);
        ASSERT_TRUE(v) << c.text;
        EXPECT_EQ(v->raw(), c.raw) << c.text;
    }
    for (const char* bad : {"", "-", "1.2.3", "12a", "abc", "99999999999999999999"}) {
        EXPECT_FALSE(Currency::parse(bad)) << bad;
    }
}

TEST(Currency, RoundsHalfAwayFromZeroToCents) {
    EXPECT_EQ(Currency::parse("2.345")->rounded(2), *Currency::parse("2.35"));
    EXPECT_EQ(Currency::parse("-2.345")->rounded(2), *Currency::parse("-2.35"));
    EXPECT_EQ(Currency::parse("2.3449")->rounded(2), *Currency::parse("2.34"));
    EXPECT_EQ(Currency::parse("0.5")->rounded(0), Currency::fromInt(1));
    EXPECT_EQ(Currency::fromDouble(0.125).rounded(2).toPlainString(), "0.13");
}

TEST(Currency, ArithmeticIsExactAndOverflowIsAnError) {
    Currency sum;
    for (int i = 0; i < 10; ++i)
        sum += *Currency::parse("0.1");
    EXPECT_EQ(sum, Currency::fromInt(1));
    EXPECT_EQ((Currency::fromInt(3) - *Currency::parse("0.01")).toPlainString(), "2.99");
    EXPECT_EQ(Currency::fromRaw(-1).toPlainString(), "-0.0001");
    EXPECT_THROW(Currency::fromRaw(INT64_MAX) + Currency::fromRaw(1), plat::ConvertError);
}
