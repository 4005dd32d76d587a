#include "core/DateTime.h"

namespace plat {

QDateTime makeDateTime(QDate date, QTime time) {
    return QDateTime(date, time, Qt::UTC);
}

QDateTime wallClock(const QDateTime& value) {
    if (!value.isValid())
        return {};
    return makeDateTime(value.date(), value.time());
}

}  // namespace plat
