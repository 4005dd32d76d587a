#pragma once

#include "ui/DataControls.h"

namespace plat {

// A whole number of a field, typed or stepped with the arrow keys (Up adds
// the increment, Down takes it away, never below minValue). It is a data edit
// like the others: the value reaches the field when the edit loses the focus.
class DBSpinEdit : public DBEdit {
  public:
    DBSpinEdit(const QString& name, QWidget* parent);
    int minValue = 0;
    int maxValue = 99999;
    int increment = 1;
    int value() const { return text().toInt(); }

  protected:
    void keyPressEvent(QKeyEvent* e) override;
    void store(Field& f) override;

  private:
    void step(int by);
};

}  // namespace plat
