#include "soap/XSDateTime.h"

#include <QRegularExpression>

#include "core/DateTime.h"
#include "soap/SoapError.h"

namespace plat::soap {

namespace {

const QRegularExpression& lexicalForm() {
    static const QRegularExpression form(
        QStringLiteral(R"(^(-?\d{4,}-\d\d-\d\d)T(\d\d:\d\d:\d\d(?:\.\d+)?)(Z|[+-]\d\d:\d\d)?$)"));
    return form;
}

bool leapYear(qint64 year) {
    return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
}

int daysInMonth(qint64 year, int month) {
    static const int days[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    return month == 2 && leapYear(year) ? 29 : days[month - 1];
}

// "24:00:00" is the end of a day: the next day's midnight.
bool endOfDay(const QString& time) {
    static const QRegularExpression form(QStringLiteral(R"(^24:00:00(?:\.0+)?$)"));
    return form.match(time).hasMatch();
}

// The calendar and the clock hold what the text names: no 31 November, no
// month 13, no minute 60, no offset past 14 hours.
bool possible(const QRegularExpressionMatch& m) {
    const QString date = m.captured(1);
    bool ok = false;
    const qint64 year = date.left(date.size() - 6).toLongLong(&ok);
    const int month = date.mid(date.size() - 5, 2).toInt();
    const int day = date.right(2).toInt();
    if (!ok || month < 1 || month > 12 || day < 1 || day > daysInMonth(year, month))
        return false;
    const QString time = m.captured(2);
    const int hour = time.left(2).toInt();
    if ((hour > 23 && !endOfDay(time)) || time.mid(3, 2).toInt() > 59 ||
        time.mid(6, 2).toInt() > 59)
        return false;
    const QString zone = m.captured(3);
    if (zone.size() == 6) {
        const int zoneMinutes = zone.mid(1, 2).toInt() * 60 + zone.mid(4, 2).toInt();
        if (zone.mid(4, 2).toInt() > 59 || zoneMinutes > 14 * 60)
            return false;
    }
    return true;
}

}  // namespace

XSDateTime::XSDateTime(const QString& lexical) : text_(lexical.trimmed()) {
    const auto match = lexicalForm().match(text_);
    if (!match.hasMatch() || !possible(match))
        throw SoapError(QStringLiteral("'%1' is not a valid dateTime").arg(lexical));
}

std::unique_ptr<XSDateTime> XSDateTime::fromDateTime(const QDateTime& value) {
    QString text = value.toString(value.time().msec() ? QStringLiteral("yyyy-MM-ddTHH:mm:ss.zzz")
                                                      : QStringLiteral("yyyy-MM-ddTHH:mm:ss"));
    // The system's own values are zone-free wall-clock readings (held with the
    // Qt::UTC mark); only a value that carries an explicit offset sends one.
    if (value.timeSpec() == Qt::OffsetFromUTC) {
        const int minutes = value.offsetFromUtc() / 60;
        text += QStringLiteral("%1%2:%3")
                    .arg(minutes < 0 ? '-' : '+')
                    .arg(qAbs(minutes) / 60, 2, 10, QChar('0'))
                    .arg(qAbs(minutes) % 60, 2, 10, QChar('0'));
    }
    return std::make_unique<XSDateTime>(text);
}

QDateTime XSDateTime::toDateTime() const {
    const auto match = lexicalForm().match(text_);
    QDate date = QDate::fromString(match.captured(1), Qt::ISODate);
    // Milliseconds are as far as QTime goes; the text keeps any finer fraction.
    QTime time = QTime::fromString(match.captured(2).left(12), Qt::ISODateWithMs);
    if (endOfDay(match.captured(2))) {
        date = date.addDays(1);
        time = QTime(0, 0);
    }
    const QString zone = match.captured(3);
    if (zone.isEmpty())
        return makeDateTime(date, time);
    if (zone == QLatin1String("Z"))
        return QDateTime(date, time, Qt::UTC);
    const int minutes = zone.mid(1, 2).toInt() * 60 + zone.mid(4, 2).toInt();
    return QDateTime(date, time, Qt::OffsetFromUTC, (zone[0] == '-' ? -60 : 60) * minutes);
}

}  // namespace plat::soap
