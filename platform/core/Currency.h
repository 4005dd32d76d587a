#pragma once

#include <QString>
#include <compare>
#include <cstdint>
#include <optional>
#include <string_view>

namespace plat {

// Fixed-point money with four decimal places, like the old run time's currency
// type: stored amounts never go through binary floating point.
class Currency {
  public:
    static constexpr int64_t kScale = 10000;

    constexpr Currency() = default;
    static constexpr Currency fromRaw(int64_t raw) {
        Currency c;
        c.raw_ = raw;
        return c;
    }
    static Currency fromInt(int64_t units);
    // Rounds half away from zero to four places; throws ConvertError when out of range.
    static Currency fromDouble(double value);
    // Plain decimal text ("-1234.5678", "0.005", "12"), '.' as separator; more than
    // four decimals round half away from zero. Empty when the text is not a number.
    static std::optional<Currency> parse(std::string_view text);

    constexpr int64_t raw() const { return raw_; }
    double toDouble() const { return double(raw_) / kScale; }
    // Rounds half away from zero to the given number of decimals (0..4);
    // throws ConvertError when the result is out of range.
    Currency rounded(int decimals = 2) const;
    // Rounds half to even ("banker's rounding") to the given number of
    // decimals (0..4): 0.125 -> 0.12, 0.135 -> 0.14, -0.125 -> -0.12.
    Currency roundedHalfEven(int decimals = 2) const;
    // Decimal text with '.' and no trailing zeros beyond the units ("12.5", "-3", "0.0001").
    QString toPlainString() const;

    friend constexpr auto operator<=>(Currency, Currency) = default;
    friend Currency operator+(Currency a, Currency b);
    friend Currency operator-(Currency a, Currency b);
    friend Currency operator-(Currency a);
    friend Currency operator*(Currency a, int64_t n);
    Currency& operator+=(Currency b) { return *this = *this + b; }
    Currency& operator-=(Currency b) { return *this = *this - b; }

  private:
    int64_t raw_ = 0;
};

}  // namespace plat
