#pragma once

#include <QPointer>

#include "frame/forms/C_Consult_Form5.h"
#include "frame/forms/C_Print_Form5.h"
#include "ui/Choices.h"
#include "ui/Edits.h"

namespace forms {

// The export dialog: the user picks the format (a spreadsheet of the query or
// a PDF of the report) and the file.
class TF_RelatorioExportar : public TF_Consult_Form5 {
    Q_OBJECT
  public:
    explicit TF_RelatorioExportar(QWidget* owner = nullptr);

    plat::ComboBox* cxComboFormaExportar;
    plat::Edit* caminho;
    plat::SpeedButton* b_arquivo;

    plat::DataSet* Q_Registro = nullptr;
    plat::report::Report* ppRelatorio = nullptr;
    int NumeroTotalColunas = 0;

    void B_LocalizaClick() override;
    void b_arquivoClick();

  protected:
    void FormCreate() override;
    void FormShow() override;
    void FormDestroy() override;

  private:
    QPointer<TF_Print_Form5> anterior_;
};

}  // namespace forms
