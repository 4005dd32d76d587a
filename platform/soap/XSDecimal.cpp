#include "soap/XSDecimal.h"

#include <QRegularExpression>

#include "soap/SoapError.h"

namespace plat::soap {

XSDecimal::XSDecimal(const QString& lexical) : text_(lexical.trimmed()) {
    static const QRegularExpression form(QStringLiteral(R"(^[+-]?(\d+(\.\d*)?|\.\d+)$)"));
    if (!form.match(text_).hasMatch())
        throw SoapError(QStringLiteral("'%1' is not a valid decimal").arg(lexical));
}

std::unique_ptr<XSDecimal> XSDecimal::fromCurrency(Currency value) {
    return std::make_unique<XSDecimal>(value.toPlainString());
}

std::optional<Currency> XSDecimal::toCurrency() const {
    QString text = text_;
    const int point = text.indexOf('.');
    if (point >= 0) {
        while (text.endsWith('0') && text.size() > point + 1)
            text.chop(1);
        if (text.size() - point - 1 > 4)
            return std::nullopt;
    }
    return Currency::parse(text.toStdString());
}

}  // namespace plat::soap
