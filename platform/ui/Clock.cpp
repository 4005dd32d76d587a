#include "ui/Clock.h"

#include "core/DateTime.h"

namespace plat {

namespace {
QDateTime& fixed() {
    static QDateTime moment;
    return moment;
}
}  // namespace

QDateTime Clock::now() {
    if (fixed().isValid())
        return fixed();
    return wallClock(QDateTime::currentDateTime());
}

void Clock::setFixed(const QDateTime& moment) {
    fixed() = moment.isValid() ? wallClock(moment) : QDateTime();
}

}  // namespace plat
