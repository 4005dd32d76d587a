#include "frame/forms/C_Form.h"

#include "ui/Application.h"

namespace forms {

TF_Single_Form::TF_Single_Form(QWidget* owner) : TF_Global_Form(owner) {
    B_Sair = ToolBar1->insertButton(QStringLiteral("B_Sair"), QStringLiteral("&Sair"),
                                    QStringLiteral("Cerra la pantalla"), nullptr);
    B_Sair->onClick = [this](QWidget&) { B_SairClick(); };
    PopupMenu3 = new plat::PopupMenu(QStringLiteral("PopupMenu3"), this);
    // The item clicks the button, so a child's own exit logic also runs on Esc.
    Sair1 = PopupMenu3->addItem(QStringLiteral("Sair1"), QStringLiteral("&Salir"),
                                QStringLiteral("Esc"), [this] { B_Sair->click(); });
    setPopupMenu(PopupMenu3);
    setKeyPreview(true);
}

void TF_Single_Form::B_SairClick() {
    closeForm();
}

void TF_Single_Form::FormCreate() {
    plat::Application::instance().processMessages();
    FormularioCriado = true;
}

void TF_Single_Form::FormShow() {
    NomeFormularioAtivo = objectName();
}

void TF_Single_Form::FormDestroy() {
    NomeFormularioAtivo.clear();
}

void TF_Single_Form::FormKeyPress(QChar& key) {
    enterAsTab(*this, key, false);
}

}  // namespace forms
