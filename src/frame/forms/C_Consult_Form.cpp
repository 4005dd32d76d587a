#include "frame/forms/C_Consult_Form.h"

namespace forms {

TF_Consult_Form::TF_Consult_Form(QWidget* owner) : TF_Single_Form(owner) {
    b_legenda = ToolBar1->insertButton(QStringLiteral("b_legenda"), QStringLiteral("&Legenda"),
                                       QString(), B_Sair);
    b_legenda->setVisible(false);
    b_grafico = ToolBar1->insertButton(QStringLiteral("b_grafico"), QStringLiteral("&Gráfico"),
                                       QStringLiteral("Exibe gráfico"), B_Sair);
    b_grafico->setVisible(false);
    b_detalhe = ToolBar1->insertButton(QStringLiteral("b_detalhe"), QStringLiteral("&Detalhes"),
                                       QStringLiteral("Exibe detalhes"), B_Sair);
    b_imprime = ToolBar1->insertButton(QStringLiteral("b_imprime"), QStringLiteral("&Imprime"),
                                       QStringLiteral("Imprime os dados"), B_Sair);
}

}  // namespace forms
