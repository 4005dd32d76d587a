#include "frame/forms/C_Filter.h"

namespace forms {

TFilter::TFilter(QWidget* owner) : TF_Global_Form(owner) {
    B_OK =
        ToolBar1->insertButton(QStringLiteral("B_OK"), QStringLiteral("&OK"), QString(), nullptr);
    B_Cancela = ToolBar1->insertButton(QStringLiteral("B_Cancela"), QStringLiteral("&Cancela"),
                                       QString(), nullptr);
    B_OK->onClick = [this](QWidget&) { B_OKClick(); };
    B_Cancela->onClick = [this](QWidget&) { B_CancelaClick(); };
    setKeyPreview(true);
}

void TFilter::B_OKClick() {
    closeForm();
}
void TFilter::B_CancelaClick() {
    closeForm();
}
void TFilter::FormKeyPress(QChar& key) {
    enterAsTab(*this, key, true);
}

}  // namespace forms
