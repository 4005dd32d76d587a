#pragma once

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QListWidget>
#include <QTreeWidget>

#include "ui/Control.h"

namespace plat {

// A drop-down list; editable (text typed) or a fixed list of items.
class ComboBox : public ControlT<QComboBox> {
  public:
    ComboBox(const QString& name, QWidget* parent, ControlKind kind = ControlKind::ComboBox);
    void setItems(const QStringList& items);
    QStringList items() const;
    int itemIndex() const { return currentIndex(); }
    void setItemIndex(int i) { setCurrentIndex(i); }
    QString text() const { return currentText(); }
    void setText(const QString& text);
    // true: a fixed list (no typing); false: the text may be typed.
    void setDropDownList(bool fixed) { setEditable(!fixed); }
};

class CheckBox : public ControlT<QCheckBox> {
  public:
    CheckBox(const QString& name, const QString& caption, QWidget* parent,
             ControlKind kind = ControlKind::CheckBox);
    bool checked() const { return isChecked(); }
    void setChecked(bool on) { QCheckBox::setChecked(on); }
};

// Radio buttons in a box; itemIndex -1 when none is chosen.
class RadioGroup : public ControlT<QGroupBox> {
  public:
    RadioGroup(const QString& name, const QString& caption, QWidget* parent,
               ControlKind kind = ControlKind::RadioGroup);
    void setItems(const QStringList& items, int columns = 1);
    QStringList items() const { return items_; }
    int itemIndex() const;
    void setItemIndex(int i);

  private:
    QButtonGroup* group_;
    QStringList items_;
};

class ListBox : public ControlT<QListWidget> {
  public:
    ListBox(const QString& name, QWidget* parent);
    void setItems(const QStringList& items);
    QStringList items() const;
    int itemIndex() const { return currentRow(); }
    void setItemIndex(int i) { setCurrentRow(i); }
};

// Rows of columns (the report-style list view).
class ListView : public ControlT<QTreeWidget> {
  public:
    ListView(const QString& name, QWidget* parent);
    void setColumns(const QStringList& captions);
    QTreeWidgetItem* addRow(const QStringList& values);
};

}  // namespace plat
