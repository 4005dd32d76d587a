#pragma once

#include <QHBoxLayout>
#include <QPushButton>
#include <QToolButton>

#include "ui/Control.h"

namespace plat {

// Buttons. click() runs the click handler at once, errors going to the
// caller, as the old run time's Click did; a user's click goes through the
// error guard. The caption's "&" marks the accelerator; the hint is the tooltip.
class Button : public ControlT<QPushButton> {
  public:
    Button(const QString& name, const QString& caption, QWidget* parent);
    void click();
    void setHint(const QString& hint) { setToolTip(hint); }
    QString hint() const { return toolTip(); }
};

class SpeedButton : public ControlT<QToolButton> {
  public:
    SpeedButton(const QString& name, const QString& caption, QWidget* parent);
    void click();
    void setHint(const QString& hint) { setToolTip(hint); }
    QString hint() const { return toolTip(); }
};

// The windows' white tool-bar strip with bold navy captions (grey when off).
class ToolBar : public QWidget {
  public:
    ToolBar(const QString& name, QWidget* parent);
    SpeedButton* addButton(const QString& name, const QString& caption, const QString& hint);
    // A button placed before another one (children put theirs before the exit button).
    SpeedButton* insertButton(const QString& name, const QString& caption, const QString& hint,
                              QWidget* before);
    void addStretch();

  private:
    SpeedButton* newButton(const QString& name, const QString& caption, const QString& hint);
    QHBoxLayout* layout_;
};

}  // namespace plat
