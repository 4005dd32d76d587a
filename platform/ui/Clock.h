#pragma once

#include <QDateTime>

namespace plat {

// The local computer's clock, as a zone-free wall-clock value. Tests may put
// it at a fixed moment.
class Clock {
  public:
    static QDateTime now();
    static void setFixed(const QDateTime& moment);  // an invalid moment restores the real clock
};

}  // namespace plat
