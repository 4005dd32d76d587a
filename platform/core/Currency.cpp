#include "core/Currency.h"

#include <cmath>
#include <limits>

#include "core/Error.h"

namespace plat {

namespace {

int64_t checkedAdd(int64_t a, int64_t b) {
    int64_t r;
    if (__builtin_add_overflow(a, b, &r)) {
        throw ConvertError(QStringLiteral("Currency overflow"));
    }
    return r;
}

int64_t checkedMul(int64_t a, int64_t b) {
    int64_t r;
    if (__builtin_mul_overflow(a, b, &r)) {
        throw ConvertError(QStringLiteral("Currency overflow"));
    }
    return r;
}

}  // namespace

Currency Currency::fromInt(int64_t units) {
    return fromRaw(checkedMul(units, kScale));
}

Currency Currency::fromDouble(double value) {
    const double scaled = std::round(value * kScale);  // std::round: half away from zero
    if (!std::isfinite(scaled) || std::fabs(scaled) >= 9.2e18) {
        throw ConvertError(QStringLiteral("Currency overflow"));
    }
    return fromRaw(static_cast<int64_t>(scaled));
}

std::optional<Currency> Currency::parse(std::string_view text) {
    size_t i = 0;
    while (i < text.size() && text[i] == ' ')
        ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == '-' || text[i] == '+')) {
        negative = text[i] == '-';
        ++i;
    }
    int64_t raw = 0;
    int decimals = -1;  // -1 while in the integer part
    bool anyDigit = false;
    bool roundUp = false;
    for (; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '.') {
            if (decimals >= 0)
                return std::nullopt;
            decimals = 0;
            continue;
        }
        if (c < '0' || c > '9')
            break;
        anyDigit = true;
        if (decimals >= 4) {
            // Only the first dropped digit decides: half away from zero.
            if (decimals == 4)
                roundUp = c >= '5';
            ++decimals;
            continue;
        }
        if (__builtin_mul_overflow(raw, 10, &raw) || __builtin_add_overflow(raw, c - '0', &raw)) {
            return std::nullopt;
        }
        if (decimals >= 0)
            ++decimals;
    }
    while (i < text.size() && text[i] == ' ')
        ++i;
    if (!anyDigit || i != text.size())
        return std::nullopt;
    for (int d = decimals < 0 ? 0 : decimals; d < 4; ++d) {
        if (__builtin_mul_overflow(raw, 10, &raw))
            return std::nullopt;
    }
    if (roundUp && __builtin_add_overflow(raw, 1, &raw))
        return std::nullopt;
    return fromRaw(negative ? -raw : raw);
}

Currency Currency::rounded(int decimals) const {
    if (decimals >= 4)
        return *this;
    int64_t unit = 1;
    for (int d = decimals < 0 ? 0 : decimals; d < 4; ++d)
        unit *= 10;
    // In unsigned, so that the extremes cannot overflow on the way; a result
    // past the range is the overflow error, as in the arithmetic.
    const uint64_t magnitude = raw_ < 0 ? uint64_t(0) - uint64_t(raw_) : uint64_t(raw_);
    const uint64_t r = (magnitude + uint64_t(unit / 2)) / uint64_t(unit) * uint64_t(unit);
    if (r > uint64_t(std::numeric_limits<int64_t>::max()))
        throw ConvertError(QStringLiteral("Currency overflow"));
    return fromRaw(raw_ < 0 ? -int64_t(r) : int64_t(r));
}

Currency Currency::roundedHalfEven(int decimals) const {
    if (decimals >= 4)
        return *this;
    int64_t unit = 1;
    for (int d = decimals < 0 ? 0 : decimals; d < 4; ++d)
        unit *= 10;
    const uint64_t magnitude = raw_ < 0 ? uint64_t(0) - uint64_t(raw_) : uint64_t(raw_);
    const uint64_t u = uint64_t(unit);
    uint64_t q = magnitude / u;
    const uint64_t rest = magnitude % u;
    if (rest * 2 > u || (rest * 2 == u && q % 2 == 1))
        ++q;
    if (q > uint64_t(std::numeric_limits<int64_t>::max()) / u)
        throw ConvertError(QStringLiteral("Currency overflow"));
    const int64_t r = int64_t(q * u);
    return fromRaw(raw_ < 0 ? -r : r);
}

QString Currency::toPlainString() const {
    const bool negative = raw_ < 0;
    // Work in unsigned so the most negative value does not overflow.
    const uint64_t magnitude = negative ? uint64_t(0) - uint64_t(raw_) : uint64_t(raw_);
    QString s = QString::number(magnitude / kScale);
    uint64_t frac = magnitude % kScale;
    if (frac != 0) {
        QString f = QString::number(frac).rightJustified(4, QLatin1Char('0'));
        while (f.endsWith(QLatin1Char('0')))
            f.chop(1);
        s += QLatin1Char('.') + f;
    }
    return negative ? QLatin1Char('-') + s : s;
}

Currency operator+(Currency a, Currency b) {
    return Currency::fromRaw(checkedAdd(a.raw_, b.raw_));
}
Currency operator-(Currency a, Currency b) {
    return Currency::fromRaw(checkedAdd(a.raw_, checkedMul(b.raw_, -1)));
}
Currency operator-(Currency a) {
    return Currency::fromRaw(checkedMul(a.raw_, -1));
}
Currency operator*(Currency a, int64_t n) {
    return Currency::fromRaw(checkedMul(a.raw_, n));
}

}  // namespace plat
