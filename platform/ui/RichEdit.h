#pragma once

#include <QTextEdit>

#include "ui/Control.h"
#include "ui/DataLink.h"

namespace plat {

// A data-aware edit for long texts, after the old rich edit: several lines,
// Enter starts a new one, and what the user types or pastes reaches the field
// as plain text (pasted formatting is dropped) when the edit loses the focus
// or the record posts. Typing puts the dataset in edit state; a read-only
// field refuses the key with a beep.
class DBRichEdit : public ControlT<QTextEdit> {
  public:
    DBRichEdit(const QString& name, QWidget* parent);
    DataLink& link() { return link_; }
    void setDataField(DataSource* source, const QString& field);
    QString text() const { return toPlainText(); }
    void setColor(const QColor& color);
    void runExit() override;
    void writePending();

  protected:
    void keyPressEvent(QKeyEvent* e) override;
    void insertFromMimeData(const QMimeData* source) override;

  private:
    void refresh();
    // The dataset in edit state before the text changes; false (with a beep) when it cannot be.
    bool startTyping();
    DataLink link_;
    bool typed_ = false;
    bool refreshing_ = false;
    bool storing_ = false;
};

}  // namespace plat
