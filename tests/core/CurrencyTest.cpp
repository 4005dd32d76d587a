#include <gtest/gtest.h>

#include <optional>

#include "core/Currency.h"
#include "core/Error.h"
#include "core/Value.h"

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

TEST(Currency, RoundsHalfToEven) {
    const struct {
        const char* value;
        int decimals;
        const char* expected;
    } cases[] = {
        {"0.125", 2, "0.12"},    {"0.135", 2, "0.14"},   {"-0.125", 2, "-0.12"},
        {"-0.135", 2, "-0.14"},  {"0.1251", 2, "0.13"},  {"2.5", 0, "2"},
        {"3.5", 0, "4"},         {"1.2345", 3, "1.234"}, {"1.2355", 3, "1.236"},
        {"7.1234", 4, "7.1234"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Currency::parse(c.value)->roundedHalfEven(c.decimals),
                  *Currency::parse(c.expected))
            << c.value << " to " << c.decimals;
    EXPECT_THROW(Currency::fromRaw(std::numeric_limits<int64_t>::max()).roundedHalfEven(0),
                 plat::ConvertError);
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

// Rounding works on the whole 64-bit range: an amount that rounds past it is
// the overflow error, one that rounds within it is exact.
TEST(Currency, RoundingAtTheEdgesOfTheRange) {
    const struct {
        int64_t raw;
        int decimals;
        std::optional<int64_t> rounded;  // empty: overflow
    } cases[] = {
        {INT64_MAX, 2, INT64_C(9223372036854775800)},
        {INT64_MAX - 20, 2, INT64_C(9223372036854775800)},
        {INT64_MIN, 2, -INT64_C(9223372036854775800)},
        {INT64_MIN + 1, 3, std::nullopt},
        {INT64_MIN + 8, 3, -INT64_C(9223372036854775800)},
        {INT64_MAX, 4, INT64_MAX},
        {INT64_MIN, 4, INT64_MIN},
        {INT64_MAX, 0, std::nullopt},
        {INT64_MIN, 0, std::nullopt},
        {INT64_MAX, 1, std::nullopt},
        {INT64_C(9223372036854770000), 0, INT64_C(9223372036854770000)},
        {INT64_C(9223372036854774999), 0, INT64_C(9223372036854770000)},
        {INT64_C(9223372036854775000), 0, std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.raw << " to " << c.decimals);
        if (c.rounded)
            EXPECT_EQ(Currency::fromRaw(c.raw).rounded(c.decimals).raw(), *c.rounded);
        else
            EXPECT_THROW(Currency::fromRaw(c.raw).rounded(c.decimals), plat::ConvertError);
    }
    EXPECT_THROW(plat::Value(Currency::fromRaw(INT64_MAX)).toInt(), plat::ConvertError);
}
