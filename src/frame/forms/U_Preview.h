#pragma once

#include "frame/NumEdit.h"
#include "frame/forms/C_Global_Form.h"
#include "report/ReportViewer.h"
#include "ui/Choices.h"
#include "ui/Edits.h"

namespace forms {

// The preview window: a report's pages, their zoom, the page buttons and the
// page-number box, and print.
class TF_Preview : public TF_Global_Form {
    Q_OBJECT
  public:
    explicit TF_Preview(QWidget* owner = nullptr);

    plat::report::ReportViewer* ppViewer1;
    plat::Label* L_Status;
    plat::SpeedButton* B_Sair;
    plat::SpeedButton* B_Imprime;
    plat::SpeedButton* B_Primeira;
    plat::SpeedButton* B_Anterior;
    plat::SpeedButton* B_Proxima;
    plat::SpeedButton* B_Ultima;
    frame::TNumEdit* NumEdit1;
    plat::ComboBox* cbZoom;
    plat::PopupMenu* PopupMenu1;
    bool Executed = false;

    // Shows the report modally.
    void Execute(plat::report::Report& report);
    // A preview window made for the report (captioned when caption is given),
    // shown modally and released however the showing ends.
    static void Mostra(plat::report::Report& report, QWidget* owner = nullptr,
                       const QString& caption = QString());
    void B_ImprimeClick();

  protected:
    void FormShow() override;

  private:
    void zoomChanged();
    void goToTypedPage();
    void pageKey(int key, Qt::KeyboardModifiers modifiers);
};

}  // namespace forms
