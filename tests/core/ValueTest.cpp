#include <gtest/gtest.h>

#include <cmath>

#include "core/DateTime.h"
#include "core/Error.h"
#include "core/Fmt.h"
#include "core/Value.h"

using plat::Value;

TEST(Value, ConvertsWithPtBrTextRules) {
    EXPECT_EQ(Value().toString(), "");
    EXPECT_EQ(Value(1234.5).toString(), "1234,5");
    EXPECT_EQ(Value(0.1 + 0.2).toString(), "0,3");
    EXPECT_EQ(Value(1e20).toString(), "1E20");
    EXPECT_EQ(Value(42).toString(), "42");
    EXPECT_EQ(Value(*plat::Currency::parse("10.50")).toString(), "10,5");
    EXPECT_EQ(Value(QDate(2024, 2, 29)).toString(), "29/02/2024");
    EXPECT_EQ(Value(plat::makeDateTime(QDate(2024, 2, 29), QTime(8, 5, 1))).toString(),
              "29/02/2024 08:05:01");
    EXPECT_EQ(Value(QStringLiteral("12,5")).toDouble(), 12.5);
    EXPECT_EQ(Value(QStringLiteral(" 17 ")).toInt(), 17);
    EXPECT_EQ(Value(QStringLiteral("31/12/2023")).toDateTime(),
              plat::makeDateTime(QDate(2023, 12, 31)));
    EXPECT_THROW(Value(QStringLiteral("abc")).toInt(), plat::ConvertError);
    EXPECT_THROW(Value(QStringLiteral("31/02/2023")).toDateTime(), plat::ConvertError);
}

TEST(Value, DateTimesAreDayNumbersFrom1899) {
    const Value d(plat::makeDateTime(QDate(1900, 1, 1), QTime(18, 0)));
    EXPECT_DOUBLE_EQ(d.toDouble(), 2.75);
    EXPECT_EQ(Value(2.75).toDateTime(), d.toDateTime());
    // Day numbers from 01/01/0001 to 31/12/9999, as the old run time's.
    EXPECT_EQ(Value(-693593.0).toDateTime(), plat::makeDateTime(QDate(1, 1, 1)));
    EXPECT_EQ(Value(2958465.5).toDateTime(), plat::makeDateTime(QDate(9999, 12, 31), QTime(12, 0)));
    for (const double outside : {-693594.0, 2958466.0, 1e300, -1e300, std::nan(""), HUGE_VAL})
        EXPECT_THROW(Value(outside).toDateTime(), plat::ConvertError) << outside;
}

TEST(Value, FormatsDoNotFollowTheOsLocale) {
    const QLocale saved;
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    EXPECT_EQ(plat::fmt::floatToStr(1234.5), "1234,5");
    EXPECT_EQ(*plat::fmt::strToFloat("1234,5"), 1234.5);
    QLocale::setDefault(saved);
}
