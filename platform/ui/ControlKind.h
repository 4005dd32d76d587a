#pragma once

#include <QObject>

namespace plat {

// The families of controls, after the original ones, since some screens act
// on every control of a family (disable every speed button, make every edit
// read-only…). Each control reports its family in the dynamic property "kind".
enum class ControlKind {
    None,
    Edit,
    DBEdit,
    Memo,
    DBMemo,
    MaskEdit,
    DateEdit,
    DBDateEdit,
    CurrencyEdit,
    DBCurrencyEdit,
    CalcEdit,
    DBCalcEdit,
    NumEdit,
    ComboBox,
    DBComboBox,
    LookupCombo,
    DBLookupCombo,
    CheckBox,
    DBCheckBox,
    RadioButton,
    RadioGroup,
    DBRadioGroup,
    Button,
    SpeedButton,
    Label,
    DBText,
    Panel,
    GroupBox,
    PageControl,
    TabSheet,
    Image,
    DBImage,
    Bevel,
    ToolBar,
    ListBox,
    ListView,
    DBGrid,
    GridView,
    Navigator,
    PopupMenu,
    MenuItem,
    Timer,
    DBRichEdit,
};

ControlKind kindOf(const QObject* object);
void setKind(QObject* object, ControlKind kind);

// Families the screens test for.
bool isEditKind(ControlKind k);  // text edits of every sort, data-aware or not
bool isDataAwareKind(ControlKind k);

}  // namespace plat
