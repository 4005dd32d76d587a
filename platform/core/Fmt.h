#pragma once

#include <QDateTime>
#include <QString>
#include <optional>

#include "core/Currency.h"

namespace plat::fmt {

// pt-BR conversions that never depend on the OS locale: decimal comma, dates
// as dd/mm/yyyy.

// General number text with up to 15 significant digits ("1234,5", "1E20").
QString floatToStr(double value);
// "dd/mm/yyyy", plus " hh:nn:ss" when the time is not midnight.
QString dateTimeToStr(const QDateTime& value);
QString dateToStr(const QDateTime& value);
// Text with a decimal comma (a point is accepted as well) to a number: one
// optional sign, digits, an optional exponent; no "nan" or "inf".
std::optional<double> strToFloat(const QString& text);
// The same for money, exactly: more than four decimals round half away from zero.
std::optional<Currency> strToCurrency(const QString& text);
// "dd/mm/yyyy" with an optional " hh:nn[:ss]"; two-digit years are 20xx.
std::optional<QDateTime> strToDateTime(const QString& text);

// Number patterns of the old run time, output with "." between thousands and
// "," before the decimals:
//   "0" a digit, zero when the value has none there; "#" a digit, nothing when
//   the value has none there; "." where the decimal point goes; "," anywhere
//   asks for thousands separators; "E+0", "E-0", "e+00"... scientific form;
//   text in '...' or "..." and any other character are copied;
//   "positive;negative;zero" sections (the negative one carries its own sign).
// "###,###,##0.00" gives 1234567.5 as "1.234.567,50"; "#.## Gb" gives 0 as " Gb".
// An empty pattern gives the general form of floatToStr.
QString formatFloat(const QString& pattern, double value);
QString formatFloat(const QString& pattern, Currency value);

// Date and time patterns of the old run time: d dd ddd dddd (Portuguese day
// names) ddddd dddddd, m mm mmm mmmm (Portuguese month names; m and mm right
// after an hour are minutes), yy yyyy, h hh, n nn, s ss, z zzz, t tt, c,
// am/pm and a/p (12-hour clock), quoted literals '...' and "...". An empty
// pattern means "c". An invalid date-time gives an empty text.
QString formatDateTime(const QString& pattern, const QDateTime& value);

}  // namespace plat::fmt
