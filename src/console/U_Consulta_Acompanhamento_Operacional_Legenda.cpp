#include "console/U_Consulta_Acompanhamento_Operacional_Legenda.h"

#include <QGridLayout>

#include "console/FechaComEsc.h"
#include "ui/Containers.h"

namespace console {

TF_Consulta_Acompanhamento_Operacional_Legenda::TF_Consulta_Acompanhamento_Operacional_Legenda(
    QWidget* owner)
    : forms::TF_Global_Form(owner) {
    setObjectName(QStringLiteral("F_Consulta_Acompanhamento_Operacional_Legenda"));
    setCaption(QStringLiteral("Legenda"));
    B_Sair = ToolBar1->insertButton(QStringLiteral("B_Sair"), QStringLiteral("&Sair"),
                                    QStringLiteral("Fechar a legenda"), nullptr);
    B_Sair->onClick = [this](QWidget&) { closeForm(); };
    FechaComEsc(*this);
    auto* painel = new QWidget(body());
    auto* grade = new QGridLayout(painel);
    const struct {
        const char* nome;
        QColor cor;
        const char* texto;
    } kCores[] = {
        {"shpNegativado", QColor(Qt::red), "Negativado"},
        {"shpBloqueado", QColor(Qt::blue), "Bloqueado"},
        {"shpDuvidoso", QColor(Qt::darkGreen), "Crédito Duvidoso"},
        {"shpLiberado", QColor(Qt::black), "Liberado"},
    };
    int linha = 0;
    for (const auto& c : kCores) {
        auto* amostra = new plat::Panel(QString::fromLatin1(c.nome), painel);
        amostra->setColor(c.cor);
        amostra->setFixedSize(24, 16);
        auto* texto = new plat::Label(QStringLiteral("lb") + QString::fromLatin1(c.nome).mid(3),
                                      QString::fromUtf8(c.texto), painel);
        QPalette p = texto->palette();
        p.setColor(QPalette::WindowText, c.cor);
        texto->setPalette(p);
        grade->addWidget(amostra, linha, 0);
        grade->addWidget(texto, linha, 1);
        ++linha;
    }
    bodyLayout()->addWidget(painel);
    resize(260, 200);
}

}  // namespace console
