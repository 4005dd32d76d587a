// Numbers, money and dates as users and files write them (pt-BR), the
// variant conversions over them, and the number and date patterns.
#include <cmath>

#include "Entries.h"
#include "Input.h"
#include "core/Error.h"
#include "core/Fmt.h"
#include "core/Value.h"

namespace fuzz {

namespace {

using namespace plat;

void number(const QString& text, const QString& pattern) {
    const auto value = fmt::strToFloat(text);
    if (!value)
        return;
    require(std::isfinite(*value), "a text read as NaN or infinity");
    // Plain decimal text that money reads too must give the same amount.
    if (!text.contains(QLatin1Char('e'), Qt::CaseInsensitive) && std::fabs(*value) < 1e14) {
        const auto money = fmt::strToCurrency(text);
        require(money.has_value(), "a number that money does not read");
        require(std::fabs(money->toDouble() - *value) <= 1e-4 + std::fabs(*value) * 1e-15,
                "a number and its money differ");
    }
    fmt::formatFloat(pattern, *value);
    fmt::floatToStr(*value);
    refusable([&] { Value(*value).toDateTime(); });
    refusable([&] { Value(*value).toCurrency(); });
}

void money(const QString& text, const QString& pattern) {
    const auto value = fmt::strToCurrency(text);
    if (!value)
        return;
    require(Currency::parse(value->toPlainString().toStdString()) == value,
            "money does not read back");
    for (int decimals = 0; decimals <= 4; ++decimals)
        refusable([&] { value->rounded(decimals); });
    fmt::formatFloat(pattern, *value);
}

void date(const QString& text, const QString& pattern) {
    const auto value = fmt::strToDateTime(text);
    if (!value)
        return;
    require(fmt::strToDateTime(fmt::dateTimeToStr(*value)) == value, "a date does not read back");
    fmt::formatDateTime(pattern, *value);
}

void variant(const QString& text) {
    const Value value(text);
    refusable([&] { value.toInt(); });
    refusable([&] { value.toDouble(); });
    refusable([&] { value.toCurrency(); });
    refusable([&] { value.toBool(); });
    refusable([&] { value.toDateTime(); });
}

}  // namespace

// Parts: the text, then a number or date pattern.
int ptBrText(const std::uint8_t* data, std::size_t size) {
    Input in(data, size);
    const QString text = in.text();
    const QString pattern = in.text();
    number(text, pattern);
    money(text, pattern);
    date(text, pattern);
    variant(text);
    return 0;
}

}  // namespace fuzz
