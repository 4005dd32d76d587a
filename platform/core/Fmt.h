#pragma once

#include <QDateTime>
#include <QString>
#include <optional>

namespace plat::fmt {

// pt-BR conversions that never depend on the OS locale: decimal comma, dates
// as dd/mm/yyyy.

// General number text with up to 15 significant digits ("1234,5", "1E20").
QString floatToStr(double value);
// "dd/mm/yyyy", plus " hh:nn:ss" when the time is not midnight.
QString dateTimeToStr(const QDateTime& value);
QString dateToStr(const QDateTime& value);
// Text with a decimal comma (a point is accepted as well) to a number.
std::optional<double> strToFloat(const QString& text);
// "dd/mm/yyyy" with an optional " hh:nn[:ss]"; two-digit years are 20xx.
std::optional<QDateTime> strToDateTime(const QString& text);

}  // namespace plat::fmt
