#include "frame/forms/C_Form5.h"

#include "ui/Application.h"

namespace forms {

TF_Single_Form5::TF_Single_Form5(QWidget* owner) : TF_Global_Form5(owner) {
    B_Sair = ToolBar1->insertButton(QStringLiteral("B_Sair"), QStringLiteral("&Sair"),
                                    QStringLiteral("Fechar a tela"), nullptr);
    B_Sair->onClick = [this](QWidget&) { B_SairClick(); };
    PopupMenu3 = new plat::PopupMenu(QStringLiteral("PopupMenu3"), this);
    Sair1 = PopupMenu3->addItem(QStringLiteral("Sair1"), QStringLiteral("&Sair"),
                                QStringLiteral("Esc"), [this] { B_Sair->click(); });
    setPopupMenu(PopupMenu3);
    setKeyPreview(true);
}

void TF_Single_Form5::B_SairClick() {
    closeForm();
}

void TF_Single_Form5::FormCreate() {
    plat::Application::instance().processMessages();
    FormularioCriado = true;
}

void TF_Single_Form5::FormShow() {
    NomeFormularioAtivo = objectName();
}

void TF_Single_Form5::FormDestroy() {
    NomeFormularioAtivo.clear();
}

void TF_Single_Form5::FormKeyPress(QChar& key) {
    enterAsTab(*this, key, true);
}

}  // namespace forms
