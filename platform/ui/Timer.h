#pragma once

#include <QTimer>
#include <functional>

namespace plat {

// A timer whose handler runs under the error guard.
class Timer : public QTimer {
  public:
    Timer(const QString& name, QObject* parent, int intervalMs = 1000);
    std::function<void()> onTimer;
    bool enabled() const { return isActive(); }
    void setEnabled(bool on);
};

}  // namespace plat
