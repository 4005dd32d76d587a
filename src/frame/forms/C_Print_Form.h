#pragma once

#include "frame/forms/C_Global_Form.h"
#include "ui/Dialogs.h"
#include "ui/Menus.h"

namespace forms {

// The print-option dialog: preview and print buttons whose handlers the
// derived form supplies, guarded against a second click while the first one
// runs.
class TF_Print_Form : public TF_Global_Form {
    Q_OBJECT
  public:
    explicit TF_Print_Form(QWidget* owner = nullptr);

    plat::SpeedButton* B_Visualiza;
    plat::SpeedButton* B_Imprime;
    plat::SpeedButton* B_Sair;
    plat::PrintSetup PrintDialog1;
    plat::PopupMenu* PopupMenu1;
    plat::MenuItem* Visualiza1;
    plat::MenuItem* Imprime1;
    plat::MenuItem* Sair1;
    plat::Control::Handler EventoVisualizaFilho;
    plat::Control::Handler EventoImprimeFilho;
    bool BotaoClicado = false;

    // The print set-up; true when confirmed.
    bool B_ConfiguraClick();
    virtual void B_SairClick();

  protected:
    void FormCreate() override;
    void FormShow() override;
    void FormKeyPress(QChar& key) override;
};

// Keeps the derived form's handlers of the preview and print buttons and puts
// wrappers in their place: a pending edit is finished first, and a click while
// the last one still runs is ignored.
void ProtegeBotoesImpressao(plat::Form& form, plat::SpeedButton* visualiza,
                            plat::SpeedButton* imprime, plat::Control::Handler& eventoVisualiza,
                            plat::Control::Handler& eventoImprime, bool& botaoClicado);

}  // namespace forms
