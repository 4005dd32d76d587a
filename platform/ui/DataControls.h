#pragma once

#include "core/Value.h"
#include "ui/Choices.h"
#include "ui/Containers.h"
#include "ui/DataLink.h"
#include "ui/Edits.h"

namespace plat {

// Data-aware controls. Each shows its field at the dataset's current row and
// writes what the user typed into the field when it loses the focus (before
// its exit handler runs) or when the dataset posts. Typing puts the dataset in
// edit state; a read-only field refuses the key with a beep. An exit handler
// that refuses puts the field's previous value back and keeps the focus.
class DBEdit : public Edit {
  public:
    DBEdit(const QString& name, QWidget* parent, ControlKind kind = ControlKind::DBEdit);
    DataLink& link() { return link_; }
    void setDataField(DataSource* source, const QString& field);
    void runExit() override;
    void writePending();

  protected:
    void keyPressEvent(QKeyEvent* e) override;
    void focusInEvent(QFocusEvent* e) override;
    void focusOutEvent(QFocusEvent* e) override;
    virtual void refresh();
    virtual void store(Field& f);

    DataLink link_;
    bool typed_ = false;
    bool keepText_ = false;
};

class DBDateEdit : public DBEdit {
  public:
    DBDateEdit(const QString& name, QWidget* parent);
    QDate date() const;

  protected:
    void refresh() override;
    void store(Field& f) override;
};

class DBCurrencyEdit : public DBEdit {
  public:
    DBCurrencyEdit(const QString& name, QWidget* parent);

  protected:
    void refresh() override;
    void store(Field& f) override;
};

class DBMemo : public Memo {
  public:
    DBMemo(const QString& name, QWidget* parent);
    DataLink& link() { return link_; }
    void setDataField(DataSource* source, const QString& field);
    void runExit() override;
    void writePending();

  protected:
    void keyPressEvent(QKeyEvent* e) override;

  private:
    void refresh();
    DataLink link_;
    bool typed_ = false;
};

// Checked when the field holds valueChecked (any case); toggling writes at once.
class DBCheckBox : public CheckBox {
  public:
    DBCheckBox(const QString& name, const QString& caption, QWidget* parent);
    DataLink& link() { return link_; }
    void setDataField(DataSource* source, const QString& field);
    QString valueChecked = QStringLiteral("True");
    QString valueUnchecked = QStringLiteral("False");

  protected:
    void nextCheckState() override;

  private:
    void refresh();
    DataLink link_;
};

// A list of texts written to the field as chosen (or typed, when editable).
class DBComboBox : public ComboBox {
  public:
    DBComboBox(const QString& name, QWidget* parent);
    DataLink& link() { return link_; }
    void setDataField(DataSource* source, const QString& field);
    void runExit() override;

  private:
    void refresh();
    void writePending();
    DataLink link_;
    bool updating_ = false;
    bool chosen_ = false;  // the user picked or typed since the last refresh
};

// Shows the list field of a look-up dataset and writes its key field.
// Without a data field it keeps the chosen key itself (keyValue).
class DBLookupCombo : public ComboBox {
  public:
    DBLookupCombo(const QString& name, QWidget* parent);
    DataLink& link() { return link_; }
    void setDataField(DataSource* source, const QString& field);
    void setListSource(DataSource* list, const QString& keyField, const QString& listField);
    Value keyValue() const;
    // Chooses the list's row with this key (none when no row has it).
    void setKeyValue(const Value& key);

  private:
    void reloadList();
    void refresh();
    DataLink link_;
    DataLink list_;
    QString keyField_, listField_;
    std::vector<Value> keys_;
    Value chosen_;  // the key chosen while no data field is bound
    bool updating_ = false;
};

// Radio buttons whose values (one per item) are written to the field.
class DBRadioGroup : public RadioGroup {
  public:
    DBRadioGroup(const QString& name, const QString& caption, QWidget* parent);
    DataLink& link() { return link_; }
    void setDataField(DataSource* source, const QString& field);
    QStringList values;  // empty: the item texts are the values

  private:
    void refresh();
    DataLink link_;
    bool updating_ = false;
};

// The field's display text as a label.
class DBText : public Label {
  public:
    DBText(const QString& name, QWidget* parent);
    void setDataField(DataSource* source, const QString& field);

  private:
    void refresh();
    DataLink link_;
};

}  // namespace plat
