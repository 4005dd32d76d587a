#include "frame/forms/C_Filter5.h"

#include "ui/DBGrid.h"

namespace forms {

TFilter5::TFilter5(QWidget* owner) : TF_Global_Form(owner) {
    SpeedButton2 = ToolBar1->insertButton(QStringLiteral("SpeedButton2"), QStringLiteral("&OK"),
                                          QString(), nullptr);
    SpeedButton1 = ToolBar1->insertButton(QStringLiteral("SpeedButton1"),
                                          QStringLiteral("&Cancela"), QString(), nullptr);
    SpeedButton2->onClick = [this](QWidget&) { SpeedButton2Click(); };
    SpeedButton1->onClick = [this](QWidget&) { SpeedButton1Click(); };
    setKeyPreview(true);
}

void TFilter5::SpeedButton2Click() {
    defocusControl();
    setModalResult(plat::mrOk);
}

void TFilter5::SpeedButton1Click() {
    defocusControl();
    setModalResult(plat::mrCancel);
}

void TFilter5::FormKeyPress(QChar& key) {
    if (key != QChar(13))
        return;
    QWidget* focused = activeControl();
    if (!focused)
        return;
    if (dynamic_cast<plat::DBGrid*>(focused)) {
        enterAsTab(*this, key, false);
        return;
    }
    key = QChar();
    try {
        selectNext(focused);
    } catch (...) {
        // A move the next control refuses is left at that.
    }
}

}  // namespace forms
