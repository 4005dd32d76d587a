#include "frame/forms/C_Print_Form.h"

#include "core/Error.h"
#include "frame/U_TALDA.h"
#include "ui/Application.h"

namespace forms {

TF_Print_Form::TF_Print_Form(QWidget* owner) : TF_Global_Form(owner) {
    setObjectName(QStringLiteral("F_Print_Form"));
    setCaption(QStringLiteral("Relatorio"));
    B_Visualiza =
        ToolBar1->insertButton(QStringLiteral("B_Visualiza"), QStringLiteral("&Visualiza"),
                               QStringLiteral("Exibe o relatório no vídeo"), nullptr);
    B_Imprime = ToolBar1->insertButton(QStringLiteral("B_Imprime"), QStringLiteral("&Imprime"),
                                       QStringLiteral("Imprime o relatório"), nullptr);
    B_Sair = ToolBar1->insertButton(QStringLiteral("B_Sair"), QStringLiteral("&Sair"),
                                    QStringLiteral("Fecha a tela"), nullptr);
    B_Sair->onClick = [this](QWidget&) { B_SairClick(); };
    // The shortcuts press the buttons, and only those the window left enabled
    // (printing may be refused to the user): Esc closes, as in every window.
    auto pressiona = [](plat::SpeedButton* b) {
        return [b] {
            if (b->isEnabled())
                b->click();
        };
    };
    PopupMenu1 = new plat::PopupMenu(QStringLiteral("PopupMenu1"), this);
    Visualiza1 = PopupMenu1->addItem(QStringLiteral("Visualiza1"), QStringLiteral("&Visualiza"),
                                     QStringLiteral("Ctrl+L"), pressiona(B_Visualiza));
    Imprime1 = PopupMenu1->addItem(QStringLiteral("Imprime1"), QStringLiteral("&Imprime"),
                                   QStringLiteral("Ctrl+P"), pressiona(B_Imprime));
    Sair1 = PopupMenu1->addItem(QStringLiteral("Sair1"), QStringLiteral("&Sair"),
                                QStringLiteral("Esc"), pressiona(B_Sair));
    setPopupMenu(PopupMenu1);
    setKeyPreview(true);
    PrintDialog1.allPages = true;
}

void ProtegeBotoesImpressao(plat::Form& form, plat::SpeedButton* visualiza,
                            plat::SpeedButton* imprime, plat::Control::Handler& eventoVisualiza,
                            plat::Control::Handler& eventoImprime, bool& botaoClicado) {
    eventoVisualiza = visualiza->onClick;
    eventoImprime = imprime->onClick;
    botaoClicado = false;
    auto wrap = [&form, &botaoClicado](plat::Control::Handler* kept) {
        return [&form, &botaoClicado, kept](QWidget& sender) {
            form.defocusControl();
            if (botaoClicado)
                throw plat::SilentAbort();
            botaoClicado = true;
            try {
                if (*kept)
                    (*kept)(sender);
            } catch (...) {
                botaoClicado = false;
                throw;
            }
            botaoClicado = false;
        };
    };
    visualiza->onClick = wrap(&eventoVisualiza);
    imprime->onClick = wrap(&eventoImprime);
}

void TF_Print_Form::FormCreate() {
    plat::Application::instance().processMessages();
    ProtegeBotoesImpressao(*this, B_Visualiza, B_Imprime, EventoVisualizaFilho, EventoImprimeFilho,
                           BotaoClicado);
}

void TF_Print_Form::FormShow() {
    const bool allowed = frame::PermissaoImpressao(objectName());
    B_Imprime->setEnabled(allowed);
    B_Visualiza->setEnabled(allowed);
}

bool TF_Print_Form::B_ConfiguraClick() {
    return plat::Dialogs::current().printSetup(PrintDialog1);
}

void TF_Print_Form::B_SairClick() {
    closeForm();
}

void TF_Print_Form::FormKeyPress(QChar& key) {
    enterAsTab(*this, key, false);
}

}  // namespace forms
