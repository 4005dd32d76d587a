#include "frame/forms/C_DetailGrid7.h"

namespace forms {

TCF_DetailGrid7::TCF_DetailGrid7(QWidget* owner) : TCF_Global_Form7(owner) {
    B_Novo = ToolBar1->insertButton(QStringLiteral("B_Novo"), QStringLiteral("&Novo"),
                                    QStringLiteral("Gravar e inserir um registro"), nullptr);
    B_Grava = ToolBar1->insertButton(QStringLiteral("B_Grava"), QStringLiteral("&Grava"),
                                     QStringLiteral("Gravar e fechar a tela"), nullptr);
    B_Sair = ToolBar1->insertButton(QStringLiteral("B_Sair"), QStringLiteral("&Sair"),
                                    QStringLiteral("Fechar a janela"), nullptr);
    B_Novo->onClick = [this](QWidget&) { B_NovoClick(); };
    B_Sair->onClick = [this](QWidget&) { closeForm(); };
    Detail_PopupMenu = new plat::PopupMenu(QStringLiteral("Detail_PopupMenu"), this);
    Novo1 = Detail_PopupMenu->addItem(QStringLiteral("Novo1"), QStringLiteral("&Novo"),
                                      QStringLiteral("Ins"), [this] { B_Novo->click(); });
    Grava1 = Detail_PopupMenu->addItem(QStringLiteral("Grava1"), QStringLiteral("&Grava"),
                                       QStringLiteral("Ctrl+S"), [this] { B_Grava->click(); });
    Sair1 = Detail_PopupMenu->addItem(QStringLiteral("Sair1"), QStringLiteral("&Sair"),
                                      QStringLiteral("Ctrl+F4"));
    setPopupMenu(Detail_PopupMenu);
    Child_PopupMenu = new plat::PopupMenu(QStringLiteral("Child_PopupMenu"), this);
    Adiciona1 = Child_PopupMenu->addItem(QStringLiteral("Adiciona1"), QStringLiteral("&Adiciona"),
                                         QStringLiteral("Ctrl+Ins"));
    Modifica1 = Child_PopupMenu->addItem(QStringLiteral("Modifica1"), QStringLiteral("&Modifica"),
                                         QStringLiteral("Ctrl+Enter"));
    Exclui1 = Child_PopupMenu->addItem(QStringLiteral("Exclui1"), QStringLiteral("&Exclui"),
                                       QStringLiteral("Ctrl+Del"));
}

void TCF_DetailGrid7::B_NovoClick() {
    if (onShow)
        onShow(*this);
}

}  // namespace forms
