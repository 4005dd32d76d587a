#include "frame/forms/C_Print_Form5.h"

#include "core/Error.h"
#include "frame/U_DataModule_Library.h"
#include "frame/forms/C_Print_Form.h"
#include "frame/forms/U_Preview.h"
#include "ui/Application.h"

namespace forms {

TF_Print_Form5* F_Print_Form5 = nullptr;

TF_Print_Form5::TF_Print_Form5(QWidget* owner) : TF_Global_Form(owner) {
    setObjectName(QStringLiteral("F_Print_Form5"));
    setCaption(QStringLiteral("Relatorio"));
    B_Visualiza =
        ToolBar1->insertButton(QStringLiteral("B_Visualiza"), QStringLiteral("&Visualiza"),
                               QStringLiteral("Exibir o relatório em vídeo"), nullptr);
    B_Imprime = ToolBar1->insertButton(QStringLiteral("B_Imprime"), QStringLiteral("&Imprime"),
                                       QStringLiteral("Imprimir o relatório"), nullptr);
    B_Exportar = ToolBar1->insertButton(QStringLiteral("B_Exportar"), QStringLiteral("E&xportar"),
                                        QString(), nullptr);
    B_Exportar->setVisible(false);
    B_Envia = ToolBar1->insertButton(QStringLiteral("B_Envia"), QStringLiteral("&Envia"),
                                     QStringLiteral("Enviar E-mail"), nullptr);
    B_Envia->setVisible(false);
    B_Sair = ToolBar1->insertButton(QStringLiteral("B_Sair"), QStringLiteral("&Sair"),
                                    QStringLiteral("Fechar a janela"), nullptr);
    B_Sair->onClick = [this](QWidget&) { B_SairClick(); };
    siLang = std::make_unique<plat::Translator>(
        frame::DataModule_Library ? &frame::DataModule_Library->siLangDispatcher_Main : nullptr,
        this);
    siLang->addCaption(
        QStringLiteral("B_Visualiza"),
        {QStringLiteral("&Visualiza"), QStringLiteral("&Visualiza"), QStringLiteral("&Preview")});
    siLang->addCaption(
        QStringLiteral("B_Imprime"),
        {QStringLiteral("&Imprime"), QStringLiteral("&Imprime"), QStringLiteral("&Print")});
    siLang->addCaption(QStringLiteral("B_Sair"), {QStringLiteral("&Sair"), QStringLiteral("&Salir"),
                                                  QStringLiteral("E&xit")});
    siLang->apply();
    setKeyPreview(true);
}

void TF_Print_Form5::FormCreate() {
    plat::Application::instance().processMessages();
    ProtegeBotoesImpressao(*this, B_Visualiza, B_Imprime, EventoVisualizaFilho, EventoImprimeFilho,
                           BotaoClicado);
}

bool TF_Print_Form5::B_ConfiguraClick() {
    return plat::Dialogs::current().printSetup(PrintDialog1);
}

void TF_Print_Form5::B_SairClick() {
    closeForm();
}

void TF_Print_Form5::FormKeyPress(QChar& key) {
    enterAsTab(*this, key, true);
}

void TF_Print_Form5::Preview(QObject*, plat::report::Report& report) {
    auto* preview = plat::Form::create<TF_Preview>();
    try {
        preview->Execute(report);
    } catch (...) {
        preview->release();
        throw;
    }
    preview->release();
}

}  // namespace forms
