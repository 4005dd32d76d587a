#include "ui/RichEdit.h"

#include <QMimeData>

#include "db/DataSet.h"
#include "db/Field.h"
#include "ui/Dialogs.h"

namespace plat {

namespace {

bool changesText(const QKeyEvent* e) {
    if (e->modifiers() & (Qt::ControlModifier | Qt::AltModifier))
        return e->matches(QKeySequence::Cut) || e->matches(QKeySequence::Undo) ||
               e->matches(QKeySequence::Redo);
    switch (e->key()) {
        case Qt::Key_Backspace:
        case Qt::Key_Delete:
        case Qt::Key_Return:
        case Qt::Key_Enter:
            return true;
        default:
            return !e->text().isEmpty() && e->text()[0].isPrint();
    }
}

}  // namespace

DBRichEdit::DBRichEdit(const QString& name, QWidget* parent)
    : ControlT<QTextEdit>(ControlKind::DBRichEdit, name, parent),
      link_([this](DataEvent e, Field* f) {
          if (storing_)
              return;
          switch (e) {
              case DataEvent::UpdateRecord:
                  writePending();
                  break;
              case DataEvent::Opened:
              case DataEvent::Closed:
              case DataEvent::Scrolled:
              case DataEvent::DataChanged:
                  refresh();
                  break;
              case DataEvent::FieldChanged:
                  if (f == link_.field())
                      refresh();
                  break;
              default:
                  break;
          }
      }) {
    setAcceptRichText(false);
    setTabChangesFocus(true);
    QObject::connect(this, &QTextEdit::textChanged, this, [this] {
        if (refreshing_)
            return;
        typed_ = true;
        if (onChange)
            guard([this] { onChange(*this); });
    });
}

void DBRichEdit::setDataField(DataSource* source, const QString& field) {
    link_.setFieldName(field);
    link_.setDataSource(source);
    refresh();
}

void DBRichEdit::setColor(const QColor& color) {
    QPalette p = palette();
    p.setColor(QPalette::Base, color);
    setPalette(p);
}

void DBRichEdit::refresh() {
    refreshing_ = true;
    Field* f = link_.field();
    setPlainText(f ? f->asString() : QString());
    refreshing_ = false;
    typed_ = false;
}

void DBRichEdit::writePending() {
    if (!typed_)
        return;
    Field* f = link_.field();
    if (!f || !f->dataSet()->editing())
        return;
    // The field's own notification would put the same text back, moving the caret.
    storing_ = true;
    try {
        f->setAsString(toPlainText());
    } catch (...) {
        storing_ = false;
        throw;
    }
    storing_ = false;
    typed_ = false;
}

void DBRichEdit::runExit() {
    writePending();
    ControlT<QTextEdit>::runExit();
}

bool DBRichEdit::startTyping() {
    if (isReadOnly())
        return true;  // the edit refuses the key itself
    if (link_.edit())
        return true;
    beep();
    return false;
}

void DBRichEdit::keyPressEvent(QKeyEvent* e) {
    if (changesText(e) && !startTyping())
        return;
    ControlT<QTextEdit>::keyPressEvent(e);
}

void DBRichEdit::insertFromMimeData(const QMimeData* source) {
    if (!startTyping())
        return;
    ControlT<QTextEdit>::insertFromMimeData(source);
}

}  // namespace plat
