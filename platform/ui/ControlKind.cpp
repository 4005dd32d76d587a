#include "ui/ControlKind.h"

#include <QVariant>

namespace plat {

ControlKind kindOf(const QObject* object) {
    if (!object)
        return ControlKind::None;
    const QVariant v = object->property("kind");
    return v.isValid() ? ControlKind(v.toInt()) : ControlKind::None;
}

void setKind(QObject* object, ControlKind kind) {
    object->setProperty("kind", int(kind));
}

bool isEditKind(ControlKind k) {
    switch (k) {
        case ControlKind::Edit:
        case ControlKind::DBEdit:
        case ControlKind::Memo:
        case ControlKind::DBMemo:
        case ControlKind::DBRichEdit:
        case ControlKind::MaskEdit:
        case ControlKind::DateEdit:
        case ControlKind::DBDateEdit:
        case ControlKind::CurrencyEdit:
        case ControlKind::DBCurrencyEdit:
        case ControlKind::CalcEdit:
        case ControlKind::DBCalcEdit:
        case ControlKind::NumEdit:
            return true;
        default:
            return false;
    }
}

bool isDataAwareKind(ControlKind k) {
    switch (k) {
        case ControlKind::DBEdit:
        case ControlKind::DBMemo:
        case ControlKind::DBRichEdit:
        case ControlKind::DBDateEdit:
        case ControlKind::DBCurrencyEdit:
        case ControlKind::DBCalcEdit:
        case ControlKind::DBComboBox:
        case ControlKind::DBLookupCombo:
        case ControlKind::DBCheckBox:
        case ControlKind::DBRadioGroup:
        case ControlKind::DBText:
        case ControlKind::DBImage:
        case ControlKind::DBGrid:
        case ControlKind::Navigator:
            return true;
        default:
            return false;
    }
}

}  // namespace plat
