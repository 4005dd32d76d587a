#pragma once

#include <QVBoxLayout>

#include "ui/Buttons.h"
#include "ui/Containers.h"
#include "ui/Form.h"

namespace forms {

// Set when a plain window is created; the name of the window last shown.
extern bool FormularioCriado;
extern QString NomeFormularioAtivo;

// The look every window shares: a white tool-bar strip at the top with bold
// navy captions, the window's own controls below it, centred on the screen.
class TF_Global_Form : public plat::Form {
    Q_OBJECT
  public:
    explicit TF_Global_Form(QWidget* owner = nullptr);

    plat::Panel* Panel_ToolBar;
    plat::Panel* Panel_TopToolBar;
    plat::ToolBar* ToolBar1;
    plat::Bevel* Bevel_Panel;
    // The area below the tool bar where each window puts its controls.
    QWidget* body() const { return body_; }
    QVBoxLayout* bodyLayout() const { return bodyLayout_; }

  protected:
    void showEvent(QShowEvent* e) override;

  private:
    QWidget* body_;
    QVBoxLayout* bodyLayout_;
    bool centred_ = false;
};

// The same chrome without handlers of its own.
class TF_Global_Form5 : public TF_Global_Form {
    Q_OBJECT
  public:
    explicit TF_Global_Form5(QWidget* owner = nullptr) : TF_Global_Form(owner) {}
};

// The Enter-as-Tab contract of the plain windows. In the classic data grid
// Enter moves to the next column (back to the first after the last) and the
// grid still gets the key; in memos it stays a line break when memosKeepEnter;
// elsewhere it is consumed and the focus moves to the next control.
void enterAsTab(plat::Form& form, QChar& key, bool memosKeepEnter);

}  // namespace forms
