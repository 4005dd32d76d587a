#pragma once

#include <QString>
#include <memory>
#include <optional>

#include "core/Currency.h"

namespace plat::soap {

// A decimal value kept in its lexical form: no digit is lost to binary
// floating point, and a peer's "10.50" goes back as "10.50".
class XSDecimal {
  public:
    // Throws SoapError when the text is not an xsd:decimal.
    explicit XSDecimal(const QString& lexical);
    static std::unique_ptr<XSDecimal> fromCurrency(Currency value);

    const QString& text() const { return text_; }
    // Empty when the value has more than four decimals that are not zero or is out of range.
    std::optional<Currency> toCurrency() const;

    friend bool operator==(const XSDecimal& a, const XSDecimal& b) { return a.text_ == b.text_; }

  private:
    QString text_;
};

}  // namespace plat::soap
