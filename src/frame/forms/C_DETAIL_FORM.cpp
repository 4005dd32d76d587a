#include "frame/forms/C_DETAIL_FORM.h"

namespace forms {

TDetail_Form::TDetail_Form(QWidget* owner) : TF_Global_Form(owner) {
    B_OK = ToolBar1->insertButton(QStringLiteral("B_OK"), QStringLiteral("&OK"),
                                  QStringLiteral("Grava e insere um novo registro"), nullptr);
    B_Sair = ToolBar1->insertButton(QStringLiteral("B_Sair"), QStringLiteral("&Cancela"),
                                    QStringLiteral("Fechar a tela"), nullptr);
    B_Sair->onClick = [this](QWidget&) { closeForm(); };
}

}  // namespace forms
