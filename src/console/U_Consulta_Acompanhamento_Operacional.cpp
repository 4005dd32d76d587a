#include "console/U_Consulta_Acompanhamento_Operacional.h"

#include <QLabel>
#include <QVBoxLayout>

#include "ui/Buttons.h"

namespace console {

TF_Consulta_Acompanhamento_Operacional* F_Consulta_Acompanhamento_Operacional = nullptr;

TF_Consulta_Acompanhamento_Operacional::TF_Consulta_Acompanhamento_Operacional(QWidget* owner)
    : plat::Form(owner) {
    setObjectName(QStringLiteral("F_Consulta_Acompanhamento_Operacional"));
    setCaption(QStringLiteral("Acompanhamento de Inadimplência - Operacional"));
    auto* layout = new QVBoxLayout(this);
    auto* bar = new plat::ToolBar(QStringLiteral("ToolBar1"), this);
    auto* sair = bar->addButton(QStringLiteral("B_Sair"), QStringLiteral("&Sair"),
                                QStringLiteral("Fechar a tela"));
    bar->addStretch();
    sair->onClick = [this](QWidget&) { closeForm(); };
    layout->addWidget(bar);
    layout->addWidget(new QLabel(
        QStringLiteral("A consulta de inadimplência ainda não está disponível nesta versão."),
        this));
    resize(640, 240);
}

}  // namespace console
