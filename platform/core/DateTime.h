#pragma once

#include <QDate>
#include <QDateTime>
#include <QTime>

namespace plat {

// Dates and times are wall-clock values without a time zone, like the
// database's timestamp and the old run time's date-time. They are held in
// QDateTime marked Qt::UTC so that no daylight-saving rule shifts them.
QDateTime makeDateTime(QDate date, QTime time = QTime(0, 0));
// The same wall-clock reading of any QDateTime, as a zone-free value.
QDateTime wallClock(const QDateTime& value);

}  // namespace plat
