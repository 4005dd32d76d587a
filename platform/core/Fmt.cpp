#include "core/Fmt.h"

#include <QRegularExpression>
#include <charconv>
#include <cmath>
#include <cstdio>

#include "core/DateTime.h"

namespace plat::fmt {

QString floatToStr(double value) {
    if (std::isnan(value)) return QStringLiteral("NAN");
    if (std::isinf(value)) return value > 0 ? QStringLiteral("INF") : QStringLiteral("-INF");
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
    if (!value.isValid()) return {};
    QString s = value.date().toString(QStringLiteral("dd/MM/yyyy"));
    if (value.time() != QTime(0, 0)) {
        s += QLatin1Char(' ') + value.time().toString(QStringLiteral("HH:mm:ss"));
    }
    return s;
}

QString dateToStr(const QDateTime& value) {
    if (!value.isValid()) return {};
    return value.date().toString(QStringLiteral("dd/MM/yyyy"));
}

std::optional<double> strToFloat(const QString& text) {
    QString t = text.trimmed();
    if (t.isEmpty()) return std::nullopt;
    t.replace(QLatin1Char(','), QLatin1Char('.'));
    const QByteArray b = t.toLatin1();
    double v = 0;
    const char* begin = b.constData();
    if (*begin == '+') ++begin;
    auto [end, ec] = std::from_chars(begin, b.constData() + b.size(), v);
    if (ec != std::errc() || end != b.constData() + b.size()) return std::nullopt;
    return v;
}

std::optional<QDateTime> strToDateTime(const QString& text) {
    static const QRegularExpression re(QStringLiteral(
        R"(^\s*(\d{1,2})/(\d{1,2})/(\d{2}|\d{4})(?:\s+(\d{1,2}):(\d{2})(?::(\d{2}))?)?\s*$)"));
    const auto m = re.match(text);
    if (!m.hasMatch()) return std::nullopt;
    int year = m.captured(3).toInt();
    if (m.captured(3).size() == 2) year += 2000;
    const QDate date(year, m.captured(2).toInt(), m.captured(1).toInt());
    if (!date.isValid()) return std::nullopt;
    QTime time(0, 0);
    if (m.capturedLength(4) > 0) {
        time = QTime(m.captured(4).toInt(), m.captured(5).toInt(), m.captured(6).toInt());
        if (!time.isValid()) return std::nullopt;
    }
    return makeDateTime(date, time);
}

}  // namespace plat::fmt
