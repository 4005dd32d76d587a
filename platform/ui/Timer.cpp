#include "ui/Timer.h"

#include "ui/Application.h"
#include "ui/ControlKind.h"

namespace plat {

Timer::Timer(const QString& name, QObject* parent, int intervalMs) : QTimer(parent) {
    setObjectName(name);
    setKind(this, ControlKind::Timer);
    setInterval(intervalMs);
    connect(this, &QTimer::timeout, this, [this] {
        if (onTimer)
            guard(onTimer);
    });
}

void Timer::setEnabled(bool on) {
    if (on) {
        start();
    } else {
        stop();
    }
}

}  // namespace plat
