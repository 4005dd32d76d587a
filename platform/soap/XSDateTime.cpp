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

}  // namespace

XSDateTime::XSDateTime(const QString& lexical) : text_(lexical.trimmed()) {
    if (!lexicalForm().match(text_).hasMatch())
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
    const QDate date = QDate::fromString(match.captured(1), Qt::ISODate);
    // Milliseconds are as far as QTime goes; the text keeps any finer fraction.
    const QTime time = QTime::fromString(match.captured(2).left(12), Qt::ISODateWithMs);
    const QString zone = match.captured(3);
    if (zone.isEmpty())
        return makeDateTime(date, time);
    if (zone == QLatin1String("Z"))
        return QDateTime(date, time, Qt::UTC);
    const int minutes = zone.mid(1, 2).toInt() * 60 + zone.mid(4, 2).toInt();
    return QDateTime(date, time, Qt::OffsetFromUTC, (zone[0] == '-' ? -60 : 60) * minutes);
}

}  // namespace plat::soap
