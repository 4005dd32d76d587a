#pragma once

#include <QLabel>

#include "ui/Control.h"

namespace plat {

class SerialPort;

// The status lamp of a port: lit while the port is connected.
class ComLed : public ControlT<QLabel> {
  public:
    ComLed(const QString& name, QWidget* parent);
    bool lit() const { return lit_; }
    void setLit(bool on);

  private:
    bool lit_ = false;
};

}  // namespace plat
