#include "core/Fmt.h"

#include <QRegularExpression>
#include <QStringList>
#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <string>

#include "core/DateTime.h"

namespace plat::fmt {

QString floatToStr(double value) {
    if (std::isnan(value))
        return QStringLiteral("NAN");
    if (std::isinf(value))
        return value > 0 ? QStringLiteral("INF") : QStringLiteral("-INF");
    char buf[40];
    std::snprintf(buf, sizeof buf, "%.15G", value);
    QString s = QString::fromLatin1(buf);
    // "1.5E+20" -> "1,5E20", "1E-05" -> "1E-5"
    const qsizetype e = s.indexOf(QLatin1Char('E'));
    if (e >= 0) {
        QString mantissa = s.left(e);
        int exponent = s.mid(e + 1).toInt();
        s = mantissa + QLatin1Char('E') + QString::number(exponent);
    }
    s.replace(QLatin1Char('.'), QLatin1Char(','));
    return s;
}

QString dateTimeToStr(const QDateTime& value) {
    if (!value.isValid())
        return {};
    QString s = value.date().toString(QStringLiteral("dd/MM/yyyy"));
    if (value.time() != QTime(0, 0)) {
        s += QLatin1Char(' ') + value.time().toString(QStringLiteral("HH:mm:ss"));
    }
    return s;
}

QString dateToStr(const QDateTime& value) {
    if (!value.isValid())
        return {};
    return value.date().toString(QStringLiteral("dd/MM/yyyy"));
}

std::optional<double> strToFloat(const QString& text) {
    QString t = text.trimmed();
    if (t.isEmpty())
        return std::nullopt;
    t.replace(QLatin1Char(','), QLatin1Char('.'));
    const QByteArray b = t.toLatin1();
    double v = 0;
    // One sign at most, then digits: "+-1", "nan" and "inf" are not numbers
    // a user types (the parser below would take them).
    const char* begin = b.constData();
    const bool plus = *begin == '+';
    if (plus)
        ++begin;
    const char* first = !plus && *begin == '-' ? begin + 1 : begin;
    if (!((*first >= '0' && *first <= '9') || *first == '.'))
        return std::nullopt;
    auto [end, ec] = std::from_chars(begin, b.constData() + b.size(), v);
    if (ec != std::errc() || end != b.constData() + b.size())
        return std::nullopt;
    return v;
}

std::optional<Currency> strToCurrency(const QString& text) {
    QString t = text.trimmed();
    t.replace(QLatin1Char(','), QLatin1Char('.'));
    return Currency::parse(t.toStdString());
}

std::optional<QDateTime> strToDateTime(const QString& text) {
    static const QRegularExpression re(QStringLiteral(
        R"(^\s*(\d{1,2})/(\d{1,2})/(\d{2}|\d{4})(?:\s+(\d{1,2}):(\d{2})(?::(\d{2}))?)?\s*$)"));
    const auto m = re.match(text);
    if (!m.hasMatch())
        return std::nullopt;
    int year = m.captured(3).toInt();
    if (m.captured(3).size() == 2)
        year += 2000;
    const QDate date(year, m.captured(2).toInt(), m.captured(1).toInt());
    if (!date.isValid())
        return std::nullopt;
    QTime time(0, 0);
    if (m.capturedLength(4) > 0) {
        time = QTime(m.captured(4).toInt(), m.captured(5).toInt(), m.captured(6).toInt());
        if (!time.isValid())
            return std::nullopt;
    }
    return makeDateTime(date, time);
}

}  // namespace plat::fmt

// ---------------------------------------------------------------------------
// Number patterns

namespace plat::fmt {

namespace {

// A number as the old formatter saw it: the value is 0.d1d2d3... x 10^exponent,
// so exponent counts the digits before the decimal point.
struct Decimal {
    bool negative = false;
    std::string digits;  // no leading or trailing zeros; empty for zero
    int exponent = 0;

    bool isZero() const { return digits.empty(); }
    int size() const { return int(digits.size()); }
};

Decimal normalised(Decimal d) {
    const size_t lead = d.digits.find_first_not_of('0');
    if (lead == std::string::npos)
        return Decimal{d.negative, {}, 0};
    d.digits.erase(0, lead);
    d.exponent -= int(lead);
    d.digits.erase(d.digits.find_last_not_of('0') + 1);
    return d;
}

// The old run time widened a double to its 80-bit float and wrote it with 18
// significant digits before rounding to the pattern's decimals. So -0.005
// (binary -0.005000000000000000104...) is "500000000000000001" and rounds to
// -0,01, while 1.005 (binary 1.00499999999999989...) stays 1,00. The exact
// binary value rounded to 18 digits gives the same digit string.
Decimal decimalOf(double value) {
    char buf[64];
    const auto res =
        std::to_chars(buf, buf + sizeof buf, std::fabs(value), std::chars_format::scientific, 17);
    const std::string text(buf, res.ptr);  // "d.ddddddddddddddddde+XX"
    const size_t e = text.find('e');
    Decimal d;
    d.negative = value < 0;
    d.digits = text.substr(0, 1) + text.substr(2, e - 2);
    d.exponent = std::stoi(text.substr(e + 1)) + 1;
    return normalised(d);
}

Decimal decimalOf(Currency value) {
    const int64_t raw = value.raw();
    const uint64_t magnitude = raw < 0 ? uint64_t(0) - uint64_t(raw) : uint64_t(raw);
    Decimal d;
    d.negative = raw < 0;
    d.digits = std::to_string(magnitude);
    d.exponent = d.size() - 4;
    return normalised(d);
}

// Keeps the first `keep` digits, rounding the dropped part half away from zero
// (the sign is separate, so "half up" on the digits).
Decimal roundedTo(Decimal d, int keep) {
    if (keep >= d.size())
        return d;
    if (keep < 0)
        return Decimal{d.negative, {}, 0};
    const bool up = d.digits[size_t(keep)] >= '5';
    d.digits.resize(size_t(keep));
    if (up) {
        int i = keep - 1;
        while (i >= 0 && d.digits[size_t(i)] == '9')
            d.digits[size_t(i--)] = '0';
        if (i >= 0) {
            ++d.digits[size_t(i)];
        } else {
            d.digits.insert(d.digits.begin(), '1');
            ++d.exponent;
        }
    }
    return normalised(d);
}

// Splits at ";" outside quotes; the old run time looked at three sections.
QStringList sections(const QString& pattern) {
    QStringList out{QString()};
    QChar quote;
    for (const QChar c : pattern) {
        if (!quote.isNull()) {
            if (c == quote)
                quote = QChar();
        } else if (c == QLatin1Char('"') || c == QLatin1Char('\'')) {
            quote = c;
        } else if (c == QLatin1Char(';')) {
            if (out.size() == 3)
                break;
            out.append(QString());
            continue;
        }
        out.last() += c;
    }
    return out;
}

struct Token {
    enum Kind { Digit, Literal, Exponent } kind;
    QString text;       // literal text, or the exponent letter
    bool plus = false;  // exponent: "+" shows the sign of positive exponents
    int width = 0;      // exponent: minimum digits
};

// One section read once: where the digits, the decimal point and the forced
// zeros are.
struct Layout {
    QList<Token> tokens;
    int digitCount = 0;
    int decimalIndex = -1;  // placeholders before the decimal point
    int firstZero = -1;
    int lastZero = -1;
    bool thousands = false;
    bool scientific = false;

    int decimals() const { return digitCount - decimalIndex; }
    // Integer places always written: from the first "0" to the point.
    int intForced() const {
        return firstZero >= 0 && firstZero < decimalIndex ? decimalIndex - firstZero : 0;
    }
    // Decimal places always written: from the point to the last "0".
    int fracForced() const { return lastZero >= decimalIndex ? lastZero - decimalIndex + 1 : 0; }
};

Layout scan(const QString& section) {
    Layout l;
    auto literal = [&](const QString& text) {
        if (!l.tokens.isEmpty() && l.tokens.last().kind == Token::Literal) {
            l.tokens.last().text += text;
        } else {
            l.tokens.append(Token{Token::Literal, text});
        }
    };
    for (qsizetype i = 0; i < section.size(); ++i) {
        const QChar c = section[i];
        if (c == QLatin1Char('0') || c == QLatin1Char('#')) {
            if (c == QLatin1Char('0')) {
                if (l.firstZero < 0)
                    l.firstZero = l.digitCount;
                l.lastZero = l.digitCount;
            }
            ++l.digitCount;
            l.tokens.append(Token{Token::Digit, {}});
        } else if (c == QLatin1Char('.')) {
            if (l.decimalIndex < 0)
                l.decimalIndex = l.digitCount;
        } else if (c == QLatin1Char(',')) {
            l.thousands = true;
        } else if (c == QLatin1Char('"') || c == QLatin1Char('\'')) {
            const qsizetype end = section.indexOf(c, i + 1);
            const qsizetype stop = end < 0 ? section.size() : end;
            literal(section.mid(i + 1, stop - i - 1));
            i = stop;
        } else if ((c == QLatin1Char('E') || c == QLatin1Char('e')) && !l.scientific &&
                   i + 1 < section.size() &&
                   (section[i + 1] == QLatin1Char('+') || section[i + 1] == QLatin1Char('-'))) {
            l.scientific = true;
            Token t{Token::Exponent, QString(c), section[i + 1] == QLatin1Char('+')};
            i += 2;
            while (i < section.size() && section[i] == QLatin1Char('0') && t.width < 4) {
                ++t.width;
                ++i;
            }
            --i;
            l.tokens.append(t);
        } else {
            literal(QString(c));
        }
    }
    if (l.decimalIndex < 0)
        l.decimalIndex = l.digitCount;
    return l;
}

// Writes the digits of `d` into the placeholders of `l`. Placeholder i stands
// for the power decimalIndex - 1 - i; integer digits beyond the placeholders
// all go where the first placeholder is.
QString apply(const Layout& l, Decimal d, bool minus) {
    int shownExponent = 0;
    if (l.scientific && !d.isZero()) {
        shownExponent = d.exponent - l.decimalIndex;
        d.exponent = l.decimalIndex;
    }
    const int intForced = l.intForced();
    const int fracForced = l.fracForced();
    const bool hasFraction = d.size() > d.exponent || fracForced > 0;
    QString out = minus ? QStringLiteral("-") : QString();
    bool pointDone = false;
    auto point = [&] {
        if (!pointDone && hasFraction)
            out += QLatin1Char(',');
        pointDone = true;
    };
    auto digit = [&](int power) {
        const int i = d.exponent - 1 - power;  // index into d.digits
        if (power >= 0) {
            if (power < d.exponent || power < intForced) {
                out += i >= 0 && i < d.size() ? QLatin1Char(d.digits[size_t(i)]) : QLatin1Char('0');
                if (l.thousands && power > 0 && power % 3 == 0)
                    out += QLatin1Char('.');
            }
            if (power == 0)
                point();
            return;
        }
        point();
        if (i < d.size()) {
            out += i >= 0 ? QLatin1Char(d.digits[size_t(i)]) : QLatin1Char('0');
        } else if (-power <= fracForced) {
            out += QLatin1Char('0');
        }
    };
    int power = l.decimalIndex - 1;
    bool first = true;
    for (const Token& t : l.tokens) {
        switch (t.kind) {
            case Token::Digit:
                if (first) {
                    for (int p = std::max(d.exponent, l.decimalIndex) - 1; p > power; --p)
                        digit(p);
                    first = false;
                }
                digit(power--);
                break;
            case Token::Literal:
                out += t.text;
                break;
            case Token::Exponent: {
                out += t.text;
                if (shownExponent < 0) {
                    out += QLatin1Char('-');
                } else if (t.plus) {
                    out += QLatin1Char('+');
                }
                out += QString::number(std::abs(shownExponent))
                           .rightJustified(t.width, QLatin1Char('0'));
                break;
            }
        }
    }
    return out;
}

// The section for the value's sign (positive, negative, zero); an empty one
// falls back to the first. Returns the index actually used.
int pick(const QStringList& all, int wanted) {
    return wanted < all.size() && !all[wanted].isEmpty() ? wanted : 0;
}

// Empty text when the pattern has no usable section (the caller then writes
// the general form).
std::optional<QString> formatDecimal(const QString& pattern, const Decimal& value) {
    const QStringList all = sections(pattern);
    const int wanted = value.isZero() ? 2 : value.negative ? 1 : 0;
    int used = pick(all, wanted);
    if (all[used].isEmpty())
        return std::nullopt;
    Layout layout = scan(all[used]);
    const int keep = layout.scientific ? layout.digitCount : value.exponent + layout.decimals();
    const Decimal rounded = roundedTo(value, keep);
    if (rounded.isZero() && wanted != 2) {
        // A value that rounds to nothing is written as zero, without a sign.
        used = pick(all, 2);
        if (all[used].isEmpty())
            return std::nullopt;
        layout = scan(all[used]);
        return apply(layout, rounded, false);
    }
    return apply(layout, rounded, wanted == 1 && used == 0);
}

}  // namespace

QString formatFloat(const QString& pattern, double value) {
    if (!std::isfinite(value))
        return floatToStr(value);
    if (auto s = formatDecimal(pattern, decimalOf(value)))
        return *s;
    return floatToStr(value);
}

QString formatFloat(const QString& pattern, Currency value) {
    if (auto s = formatDecimal(pattern, decimalOf(value)))
        return *s;
    return value.toPlainString().replace(QLatin1Char('.'), QLatin1Char(','));
}

// ---------------------------------------------------------------------------
// Date and time patterns

namespace {

const char* const kShortDays[] = {"dom", "seg", "ter", "qua", "qui", "sex", "sáb"};
const char* const kLongDays[] = {"domingo",      "segunda-feira", "terça-feira", "quarta-feira",
                                 "quinta-feira", "sexta-feira",   "sábado"};
const char* const kShortMonths[] = {"jan", "fev", "mar", "abr", "mai", "jun",
                                    "jul", "ago", "set", "out", "nov", "dez"};
const char* const kLongMonths[] = {"janeiro",  "fevereiro", "março",    "abril",
                                   "maio",     "junho",     "julho",    "agosto",
                                   "setembro", "outubro",   "novembro", "dezembro"};

const QString kShortDate = QStringLiteral("dd/mm/yyyy");
const QString kLongDate = QStringLiteral("dddd, d' de 'mmmm' de 'yyyy");
const QString kShortTime = QStringLiteral("hh:nn");
const QString kLongTime = QStringLiteral("hh:nn:ss");

QString padded(int n, int width) {
    return QString::number(n).rightJustified(width, QLatin1Char('0'));
}

// Length of an am/pm marker at `i` ("am/pm" or "a/p", any case), 0 when none.
int ampmLength(const QString& f, qsizetype i) {
    if (f.mid(i, 5).compare(QLatin1String("am/pm"), Qt::CaseInsensitive) == 0)
        return 5;
    if (f.mid(i, 3).compare(QLatin1String("a/p"), Qt::CaseInsensitive) == 0)
        return 3;
    return 0;
}

// An hour is on the 12-hour clock when an am/pm marker follows it anywhere.
bool twelveHourClock(const QString& f, qsizetype from) {
    for (qsizetype i = from; i < f.size(); ++i) {
        const QChar c = f[i];
        if (c == QLatin1Char('"') || c == QLatin1Char('\'')) {
            const qsizetype end = f.indexOf(c, i + 1);
            if (end < 0)
                return false;
            i = end;
        } else if (ampmLength(f, i) > 0) {
            return true;
        }
    }
    return false;
}

void appendDateTime(QString& out, const QString& f, const QDate& date, const QTime& time) {
    QChar lastToken;
    for (qsizetype i = 0; i < f.size();) {
        const QChar c = f[i];
        qsizetype run = 1;
        while (i + run < f.size() && f[i + run] == c)
            ++run;
        QChar token = c.toUpper();
        if (token.isLetter() && token.unicode() < 128) {
            // "m" right after an hour means minutes ("hh:mm").
            if (token == QLatin1Char('M') && lastToken == QLatin1Char('H'))
                token = QLatin1Char('N');
            lastToken = token;
        }
        const int count = int(run);
        switch (token.unicode()) {
            case 'Y':
                out += count <= 2 ? padded(date.year() % 100, 2) : padded(date.year(), 4);
                break;
            case 'M':
                if (count <= 2) {
                    out += padded(date.month(), count);
                } else {
                    out += QString::fromUtf8(
                        (count == 3 ? kShortMonths : kLongMonths)[date.month() - 1]);
                }
                break;
            case 'D': {
                const int weekday = date.dayOfWeek() % 7;  // 0 = Sunday
                if (count <= 2)
                    out += padded(date.day(), count);
                if (count == 3)
                    out += QString::fromUtf8(kShortDays[weekday]);
                if (count == 4)
                    out += QString::fromUtf8(kLongDays[weekday]);
                if (count == 5)
                    appendDateTime(out, kShortDate, date, time);
                if (count >= 6)
                    appendDateTime(out, kLongDate, date, time);
                break;
            }
            case 'H': {
                int hour = time.hour();
                if (twelveHourClock(f, i + run)) {
                    hour %= 12;
                    if (hour == 0)
                        hour = 12;
                }
                out += padded(hour, std::min(count, 2));
                break;
            }
            case 'N':
                out += padded(time.minute(), std::min(count, 2));
                break;
            case 'S':
                out += padded(time.second(), std::min(count, 2));
                break;
            case 'Z':
                out += padded(time.msec(), count >= 3 ? 3 : 1);
                break;
            case 'T':
                appendDateTime(out, count == 1 ? kShortTime : kLongTime, date, time);
                break;
            case 'C':
                appendDateTime(out, kShortDate, date, time);
                if (time.hour() != 0 || time.minute() != 0 || time.second() != 0) {
                    out += QLatin1Char(' ');
                    appendDateTime(out, kLongTime, date, time);
                }
                break;
            case 'A': {
                const int len = ampmLength(f, i);
                if (len == 0) {
                    out += c;
                    run = 1;
                    break;
                }
                // The marker keeps the letter case it was written in.
                const bool pm = time.hour() >= 12;
                if (len == 5)
                    out += pm ? f.mid(i + 3, 2) : f.mid(i, 2);
                if (len == 3)
                    out += pm ? f.mid(i + 2, 1) : f.mid(i, 1);
                run = len;
                break;
            }
            case '"':
            case '\'': {
                const qsizetype end = f.indexOf(c, i + 1);
                const qsizetype stop = end < 0 ? f.size() : end;
                out += f.mid(i + 1, stop - i - 1);
                run = stop + 1 - i;
                break;
            }
            default:
                out += c;
                run = 1;
                break;
        }
        i += run;
    }
}

}  // namespace

QString formatDateTime(const QString& pattern, const QDateTime& value) {
    if (!value.isValid())
        return {};
    QString out;
    appendDateTime(out, pattern.isEmpty() ? QStringLiteral("c") : pattern, value.date(),
                   value.time());
    return out;
}

}  // namespace plat::fmt
