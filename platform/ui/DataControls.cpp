#include "ui/DataControls.h"

#include "core/DateTime.h"
#include "core/Error.h"
#include "core/Fmt.h"
#include "db/DataSet.h"
#include "db/Field.h"
#include "ui/Dialogs.h"

namespace plat {

namespace {

bool isTypingKey(const QKeyEvent* e) {
    if (e->modifiers() & (Qt::ControlModifier | Qt::AltModifier)) {
        // Cut and paste change the text too.
        return e->matches(QKeySequence::Paste) || e->matches(QKeySequence::Cut);
    }
    switch (e->key()) {
        case Qt::Key_Backspace:
        case Qt::Key_Delete:
            return true;
        default:
            return !e->text().isEmpty() && e->text()[0].isPrint();
    }
}

bool refreshes(DataEvent e, Field* changed, Field* mine) {
    switch (e) {
        case DataEvent::Opened:
        case DataEvent::Closed:
        case DataEvent::Scrolled:
        case DataEvent::DataChanged:
            return true;
        case DataEvent::FieldChanged:
            return changed == mine;
        default:
            return false;
    }
}

}  // namespace

// ---------------------------------------------------------------- DBEdit

DBEdit::DBEdit(const QString& name, QWidget* parent, ControlKind kind)
    : Edit(name, parent, kind), link_([this](DataEvent e, Field* f) {
          if (e == DataEvent::UpdateRecord) {
              writePending();
          } else if (refreshes(e, f, link_.field()) && !keepText_) {
              refresh();
          }
      }) {}

void DBEdit::setDataField(DataSource* source, const QString& field) {
    link_.setFieldName(field);
    link_.setDataSource(source);
    refresh();
}

void DBEdit::refresh() {
    const QSignalBlocker block(this);
    Field* f = link_.field();
    setText(!f ? QString() : hasFocus() ? f->asString() : f->displayText());
    typed_ = false;
}

void DBEdit::store(Field& f) {
    f.setAsString(text());
}

void DBEdit::writePending() {
    if (!typed_)
        return;
    Field* f = link_.field();
    if (!f || !f->dataSet()->editing())
        return;
    store(*f);  // a text the field cannot take throws: the caller keeps the focus
    typed_ = false;
}

void DBEdit::runExit() {
    Field* f = link_.field();
    const bool editing = f && f->dataSet()->editing();
    const Value before = editing ? f->value() : Value();
    writePending();
    try {
        Edit::runExit();
        if (link_.field())
            refresh();
    } catch (...) {
        if (editing && link_.field() == f && f->dataSet()->editing()) {
            // The record keeps what it had; the edit keeps what was typed.
            keepText_ = true;
            f->setValue(before);
            keepText_ = false;
            typed_ = true;
        }
        throw;
    }
}

void DBEdit::keyPressEvent(QKeyEvent* e) {
    if (isTypingKey(e) && !isReadOnly()) {
        if (!link_.edit()) {
            beep();
            return;
        }
        typed_ = true;
    }
    Edit::keyPressEvent(e);
}

void DBEdit::focusInEvent(QFocusEvent* e) {
    if (!typed_ && link_.field())
        refresh();  // the editable form of the value
    Edit::focusInEvent(e);
}

void DBEdit::focusOutEvent(QFocusEvent* e) {
    Edit::focusOutEvent(e);
}

DBDateEdit::DBDateEdit(const QString& name, QWidget* parent)
    : DBEdit(name, parent, ControlKind::DBDateEdit) {
    setInputMask(QStringLiteral("99/99/9999;_"));
}

QDate DBDateEdit::date() const {
    QString t = text();
    if (t.remove(QLatin1Char('/')).trimmed().isEmpty())
        return {};
    return QDate::fromString(text(), QStringLiteral("dd/MM/yyyy"));
}

void DBDateEdit::refresh() {
    const QSignalBlocker block(this);
    Field* f = link_.field();
    setText(f && !f->isNull() ? f->asDateTime().date().toString(QStringLiteral("dd/MM/yyyy"))
                              : QString());
    typed_ = false;
}

void DBDateEdit::store(Field& f) {
    QString t = text();
    if (t.remove(QLatin1Char('/')).trimmed().isEmpty()) {
        f.clear();
        return;
    }
    const QDate d = date();
    if (!d.isValid())
        throw ConvertError(QStringLiteral("'%1' não é uma data válida").arg(text()));
    f.setAsDateTime(makeDateTime(d));
}

DBCurrencyEdit::DBCurrencyEdit(const QString& name, QWidget* parent)
    : DBEdit(name, parent, ControlKind::DBCurrencyEdit) {
    setAlignment(Qt::AlignRight);
}

void DBCurrencyEdit::refresh() {
    const QSignalBlocker block(this);
    Field* f = link_.field();
    if (!f || f->isNull()) {
        setText(QString());
    } else if (hasFocus()) {
        setText(f->asCurrency().toPlainString().replace(QLatin1Char('.'), QLatin1Char(',')));
    } else {
        setText(fmt::formatFloat(
            f->displayFormat().isEmpty() ? QStringLiteral(",0.00") : f->displayFormat(),
            f->asCurrency()));
    }
    typed_ = false;
}

void DBCurrencyEdit::store(Field& f) {
    const QString t = text().trimmed();
    if (t.isEmpty()) {
        f.clear();
        return;
    }
    const auto c = fmt::strToCurrency(t);
    if (!c)
        throw ConvertError(QStringLiteral("'%1' não é um valor válido").arg(t));
    f.setAsCurrency(*c);
}

// ---------------------------------------------------------------- DBMemo

DBMemo::DBMemo(const QString& name, QWidget* parent)
    : Memo(name, parent, ControlKind::DBMemo), link_([this](DataEvent e, Field* f) {
          if (e == DataEvent::UpdateRecord) {
              writePending();
          } else if (refreshes(e, f, link_.field())) {
              refresh();
          }
      }) {}

void DBMemo::setDataField(DataSource* source, const QString& field) {
    link_.setFieldName(field);
    link_.setDataSource(source);
    refresh();
}

void DBMemo::refresh() {
    const QSignalBlocker block(this);
    Field* f = link_.field();
    setPlainText(f ? f->asString() : QString());
    typed_ = false;
}

void DBMemo::writePending() {
    if (!typed_)
        return;
    Field* f = link_.field();
    if (!f || !f->dataSet()->editing())
        return;
    f->setAsString(toPlainText());
    typed_ = false;
}

void DBMemo::runExit() {
    writePending();
    Memo::runExit();
}

void DBMemo::keyPressEvent(QKeyEvent* e) {
    if ((isTypingKey(e) || e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) &&
        !isReadOnly()) {
        if (!link_.edit()) {
            beep();
            return;
        }
        typed_ = true;
    }
    Memo::keyPressEvent(e);
}

// ---------------------------------------------------------------- DBCheckBox

DBCheckBox::DBCheckBox(const QString& name, const QString& caption, QWidget* parent)
    : CheckBox(name, caption, parent, ControlKind::DBCheckBox),
      link_([this](DataEvent e, Field* f) {
          if (refreshes(e, f, link_.field()))
              refresh();
      }) {}

void DBCheckBox::setDataField(DataSource* source, const QString& field) {
    link_.setFieldName(field);
    link_.setDataSource(source);
    refresh();
}

void DBCheckBox::refresh() {
    const QSignalBlocker block(this);
    Field* f = link_.field();
    setChecked(f && f->asString().compare(valueChecked, Qt::CaseInsensitive) == 0);
}

void DBCheckBox::nextCheckState() {
    guard([this] {
        if (!link_.edit()) {
            beep();
            return;
        }
        // The field changes first; the box follows through the notification.
        link_.field()->setAsString(isChecked() ? valueUnchecked : valueChecked);
        if (onClick)
            onClick(*this);
    });
}

// ---------------------------------------------------------------- DBComboBox

DBComboBox::DBComboBox(const QString& name, QWidget* parent)
    : ComboBox(name, parent, ControlKind::DBComboBox), link_([this](DataEvent e, Field* f) {
          if (e == DataEvent::UpdateRecord) {
              writePending();
          } else if (refreshes(e, f, link_.field())) {
              refresh();
          }
      }) {
    QObject::connect(this, &QComboBox::activated, this, [this] {
        chosen_ = true;
        guard([this] { writePending(); });
    });
    QObject::connect(this, &QComboBox::editTextChanged, this, [this] {
        if (!updating_ && hasFocus())
            chosen_ = true;
    });
}

void DBComboBox::setDataField(DataSource* source, const QString& field) {
    link_.setFieldName(field);
    link_.setDataSource(source);
    refresh();
}

void DBComboBox::refresh() {
    if (updating_)
        return;
    const QSignalBlocker block(this);
    Field* f = link_.field();
    setText(f ? f->asString() : QString());
    chosen_ = false;
}

void DBComboBox::writePending() {
    // Only what the user chose reaches the field: a value outside the list
    // shows blank but stays in the record.
    Field* f = link_.field();
    if (!chosen_ || !f || f->asString() == currentText())
        return;
    if (!link_.edit()) {
        refresh();
        return;
    }
    updating_ = true;
    try {
        f->setAsString(currentText());
    } catch (...) {
        updating_ = false;
        throw;
    }
    updating_ = false;
    chosen_ = false;
}

void DBComboBox::runExit() {
    writePending();
    ComboBox::runExit();
}

// ---------------------------------------------------------------- DBLookupCombo

DBLookupCombo::DBLookupCombo(const QString& name, QWidget* parent)
    : ComboBox(name, parent, ControlKind::DBLookupCombo),
      link_([this](DataEvent e, Field* f) {
          if (refreshes(e, f, link_.field()))
              refresh();
      }),
      list_([this](DataEvent e, Field*) {
          if (e == DataEvent::Opened || e == DataEvent::Closed || e == DataEvent::DataChanged)
              reloadList();
      }) {
    QObject::connect(this, &QComboBox::activated, this, [this](int i) {
        guard([this, i] {
            if (updating_ || i < 0 || size_t(i) >= keys_.size())
                return;
            if (!link_.dataSource()) {
                chosen_ = keys_[size_t(i)];
                if (onChange)
                    onChange(*this);
                return;
            }
            if (!link_.edit()) {
                refresh();
                return;
            }
            updating_ = true;
            link_.field()->setValue(keys_[size_t(i)]);
            updating_ = false;
            if (onChange)
                onChange(*this);
        });
    });
}

void DBLookupCombo::setDataField(DataSource* source, const QString& field) {
    link_.setFieldName(field);
    link_.setDataSource(source);
    refresh();
}

void DBLookupCombo::setListSource(DataSource* list, const QString& keyField,
                                  const QString& listField) {
    keyField_ = keyField;
    listField_ = listField;
    list_.setDataSource(list);
    reloadList();
}

void DBLookupCombo::reloadList() {
    const QSignalBlocker block(this);
    clear();
    keys_.clear();
    DataSet* ds = list_.dataSet();
    if (ds && ds->active()) {
        Field& key = ds->fieldByName(keyField_);
        Field& shown = ds->fieldByName(listField_);
        for (int row = 0; row < ds->recordCount(); ++row) {
            keys_.push_back(ds->valueAt(row, key.index()));
            addItem(shown.displayTextOf(ds->valueAt(row, shown.index())));
        }
    }
    refresh();
}

void DBLookupCombo::refresh() {
    if (updating_)
        return;
    const QSignalBlocker block(this);
    Field* f = link_.field();
    int index = -1;
    const bool unbound = !link_.dataSource();
    if (unbound ? !chosen_.isNull() : f && !f->isNull()) {
        const QString want = unbound ? chosen_.toString() : f->asString();
        for (size_t i = 0; i < keys_.size(); ++i) {
            if (keys_[i].toString() == want) {
                index = int(i);
                break;
            }
        }
    }
    setCurrentIndex(index);
}

void DBLookupCombo::setKeyValue(const Value& key) {
    chosen_ = key;
    refresh();
}

Value DBLookupCombo::keyValue() const {
    const int i = currentIndex();
    return i >= 0 && size_t(i) < keys_.size() ? keys_[size_t(i)] : Value();
}

// ---------------------------------------------------------------- DBRadioGroup

DBRadioGroup::DBRadioGroup(const QString& name, const QString& caption, QWidget* parent)
    : RadioGroup(name, caption, parent, ControlKind::DBRadioGroup),
      link_([this](DataEvent e, Field* f) {
          if (refreshes(e, f, link_.field()))
              refresh();
      }) {
    onClick = [this](QWidget&) {
        if (updating_)
            return;
        const int i = itemIndex();
        if (i < 0)
            return;
        if (!link_.edit()) {
            refresh();
            return;
        }
        updating_ = true;
        link_.field()->setAsString(values.isEmpty() ? items().value(i) : values.value(i));
        updating_ = false;
    };
}

void DBRadioGroup::setDataField(DataSource* source, const QString& field) {
    link_.setFieldName(field);
    link_.setDataSource(source);
    refresh();
}

void DBRadioGroup::refresh() {
    if (updating_)
        return;
    Field* f = link_.field();
    const QStringList& options = values.isEmpty() ? items() : values;
    setItemIndex(f ? int(options.indexOf(f->asString())) : -1);
}

// ---------------------------------------------------------------- DBText

DBText::DBText(const QString& name, QWidget* parent)
    : Label(name, QString(), parent, ControlKind::DBText), link_([this](DataEvent e, Field* f) {
          if (refreshes(e, f, link_.field()))
              refresh();
      }) {}

void DBText::setDataField(DataSource* source, const QString& field) {
    link_.setFieldName(field);
    link_.setDataSource(source);
    refresh();
}

void DBText::refresh() {
    Field* f = link_.field();
    setText(f ? f->displayText() : QString());
}

}  // namespace plat
