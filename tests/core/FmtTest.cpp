#include <gtest/gtest.h>

#include <QLocale>
#include <clocale>
#include <optional>
#include <string>

#include "core/DateTime.h"
#include "core/Error.h"
#include "core/Fmt.h"
#include "core/Value.h"

using plat::Currency;
using plat::fmt::formatDateTime;
using plat::fmt::formatFloat;

namespace {

struct FloatCase {
    const char* pattern;
    double value;
    const char* expected;
};

const FloatCase kFloatCases[] = {
    {"###,###,##0.00", 1234567.5, "1.234.567,50"},
    {"00000", 7, "00007"},
    {",0.00", -1234.5, "-1.234,50"},
    {",0.00", 0, "0,00"},
    // Rounding works on the 18-digit decimal expansion of the binary value,
    // half away from zero: -0.005 is -0.00500000000000000010 and goes to
    // -0,01; 1.005 and 2.675 are just below the half and stay down.
    {",0.00", -0.005, "-0,01"},
    {",0.00", 0.125, "0,13"},
    {",0.00", 1.005, "1,00"},
    {",0.00", 2.675, "2,67"},
    {"0", 2.5, "3"},
    {"0", -2.5, "-3"},
    // Rounded to nothing, a negative value is written as zero without sign.
    {",0.00", -0.004, "0,00"},
    {"#.## Gb", 1.5, "1,5 Gb"},
    {"#.## Gb", 1024.256, "1024,26 Gb"},
    {"#.## Gb", 0, " Gb"},
    {"#.##", 0.5, ",5"},
    {"000.000", 1.5, "001,500"},
    {"#,##0", 1e15, "1.000.000.000.000.000"},
    {"(00) 0000-0000", 1134567890, "(11) 3456-7890"},
    {"R$ #,##0.00", -5, "-R$ 5,00"},
    {"\"R$\" 0.00 'cada; 0'", 2, "R$ 2,00 cada; 0"},
    {"#,##0.00;(#,##0.00);Zero", -1234.5, "(1.234,50)"},
    {"#,##0.00;(#,##0.00);Zero", 0, "Zero"},
    {"#,##0.00;(#,##0.00);Zero", 5, "5,00"},
    {"0.00;;zero", -3, "-3,00"},
    {"0.00E+00", 1234.5, "1,23E+03"},
    {"0.0e-0", 0.00012, "1,2e-4"},
    {"0.00E+00", 0, "0,00E+00"},
    {"", 1234.5, "1234,5"},
};

void expectFloatCases() {
    for (const auto& c : kFloatCases) {
        EXPECT_EQ(formatFloat(QString::fromUtf8(c.pattern), c.value), QString::fromUtf8(c.expected))
            << c.pattern << " " << c.value;
    }
}

const QDateTime kAfternoon =
    plat::makeDateTime(QDate(2024, 3, 5), QTime(14, 7, 9, 45));  // a Tuesday

struct DateCase {
    const char* pattern;
    const char* expected;
};

const DateCase kDateCases[] = {
    {"dd/mm/yyyy", "05/03/2024"},
    {"hh:nn:ss", "14:07:09"},
    {"hh:mm", "14:07"},  // "mm" after an hour is minutes
    {"hhmm", "1407"},
    {"mm/yyyy hh:mm", "03/2024 14:07"},
    {"d/m/yy", "5/3/24"},
    {"yyyymmdd", "20240305"},
    {"mmm mmmm", "mar março"},
    {"ddd dddd", "ter terça-feira"},
    {"zzz z", "045 45"},
    {"h:nn am/pm", "2:07 pm"},
    {"hh AM/PM", "02 PM"},
    {"dd 'de' mmmm 'de' yyyy", "05 de março de 2024"},
    {"\"mm\" mm", "mm 03"},
    {"ddddd", "05/03/2024"},
    {"dddddd", "terça-feira, 5 de março de 2024"},
    {"t tt", "14:07 14:07:09"},
    {"c", "05/03/2024 14:07:09"},
    {"", "05/03/2024 14:07:09"},
};

void expectDateCases() {
    for (const auto& c : kDateCases) {
        EXPECT_EQ(formatDateTime(QString::fromUtf8(c.pattern), kAfternoon),
                  QString::fromUtf8(c.expected))
            << c.pattern;
    }
}

}  // namespace

TEST(Fmt, FormatsNumbersWithTheOldPatterns) {
    expectFloatCases();
}

TEST(Fmt, FormatsMoneyExactly) {
    auto money = [](const char* text) { return *Currency::parse(text); };
    EXPECT_EQ(formatFloat("#,##0.00", money("1234.565")), "1.234,57");
    EXPECT_EQ(formatFloat("#,##0.00", money("-0.005")), "-0,01");
    EXPECT_EQ(formatFloat("#,##0.00", money("-0.0049")), "0,00");
    EXPECT_EQ(formatFloat("0.0000", money("0.0001")), "0,0001");
    EXPECT_EQ(formatFloat("###,###,##0.00", money("922337203685477.5807")),
              "922.337.203.685.477,58");
    EXPECT_EQ(formatFloat("", money("10.50")), "10,5");
}

TEST(Fmt, FormatsDatesAndTimesWithTheOldPatterns) {
    expectDateCases();
    const QDateTime midnight = plat::makeDateTime(QDate(2024, 12, 1));  // a Sunday
    EXPECT_EQ(formatDateTime("c", midnight), "01/12/2024");
    EXPECT_EQ(formatDateTime("dddd, h a/p", midnight.addSecs(1800)), "domingo, 12 a");
    EXPECT_EQ(formatDateTime("dd/mm/yyyy", QDateTime()), "");
}

TEST(Fmt, ReadsMoneyWithTheDecimalComma) {
    EXPECT_EQ(plat::fmt::strToCurrency(" 1234,56 "), *Currency::parse("1234.56"));
    EXPECT_EQ(plat::fmt::strToCurrency("-0,00005"), Currency::fromRaw(-1));
    EXPECT_EQ(plat::fmt::strToCurrency("0.1"), *Currency::parse("0.1"));
    EXPECT_FALSE(plat::fmt::strToCurrency("1.234,56"));
    EXPECT_FALSE(plat::fmt::strToCurrency("abc"));
    EXPECT_FALSE(plat::fmt::strToCurrency(""));
}

// One sign at most, then digits: what the C++ parser would also take as a
// number ("-1" after a '+', "nan", "inf") is not.
TEST(Fmt, ReadsOnlyPlainNumbers) {
    const struct {
        const char* text;
        std::optional<double> value;
    } cases[] = {
        {"+1", 1},
        {"-1,5", -1.5},
        {" ,5 ", 0.5},
        {"-.5", -0.5},
        {"1e3", 1000},
        {"+-1", std::nullopt},
        {"-+1", std::nullopt},
        {"--1", std::nullopt},
        {"++1", std::nullopt},
        {"nan", std::nullopt},
        {"NaN", std::nullopt},
        {"-nan", std::nullopt},
        {"inf", std::nullopt},
        {"+inf", std::nullopt},
        {"-INF", std::nullopt},
        {"infinity", std::nullopt},
        {"Infinity", std::nullopt},
        {"1e400", std::nullopt},
        {"+", std::nullopt},
        {"-", std::nullopt},
    };
    for (const auto& c : cases)
        EXPECT_EQ(plat::fmt::strToFloat(c.text), c.value) << c.text;
    EXPECT_THROW(plat::Value(QStringLiteral("+-1")).toDouble(), plat::ConvertError);
    EXPECT_THROW(plat::Value(QStringLiteral("nan")).toBool(), plat::ConvertError);
    EXPECT_FALSE(plat::fmt::strToCurrency("+-1"));
    EXPECT_FALSE(plat::fmt::strToCurrency("inf"));
}

// The same results whatever Qt's default locale and the C library's locale
// (locales the machine lacks are skipped by setlocale returning null).
TEST(Fmt, ResultsDoNotFollowTheOsLocale) {
    const QLocale savedQt;
    const std::string savedC = std::setlocale(LC_ALL, nullptr);
    const char* cLocales[] = {"C", "C.UTF-8", "pt_BR.UTF-8", "en_US.UTF-8", "de_DE.UTF-8"};
    const QLocale qtLocales[] = {QLocale::c(), QLocale(QLocale::Portuguese, QLocale::Brazil),
                                 QLocale(QLocale::English, QLocale::UnitedStates),
                                 QLocale(QLocale::German, QLocale::Germany)};
    for (const char* name : cLocales) {
        if (!std::setlocale(LC_ALL, name))
            continue;
        for (const QLocale& locale : qtLocales) {
            QLocale::setDefault(locale);
            SCOPED_TRACE(std::string(name) + " / " + locale.name().toStdString());
            expectFloatCases();
            expectDateCases();
            EXPECT_EQ(*plat::fmt::strToFloat("1234,5"), 1234.5);
            EXPECT_EQ(plat::fmt::floatToStr(0.5), "0,5");
        }
    }
    std::setlocale(LC_ALL, savedC.c_str());
    QLocale::setDefault(savedQt);
}
