#include "serial/ComLed.h"

namespace plat {

ComLed::ComLed(const QString& name, QWidget* parent)
    : ControlT<QLabel>(ControlKind::Image, name, parent) {
    setFixedSize(14, 14);
    setLit(false);
}

void ComLed::setLit(bool on) {
    lit_ = on;
    setStyleSheet(QStringLiteral("border-radius: 7px; border: 1px solid #404040; background: %1;")
                      .arg(on ? QStringLiteral("#20d020") : QStringLiteral("#205020")));
}

}  // namespace plat
