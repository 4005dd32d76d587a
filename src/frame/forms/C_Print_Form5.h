#pragma once

#include <memory>

#include "frame/forms/C_Global_Form.h"
#include "ui/Dialogs.h"
#include "ui/Menus.h"
#include "ui/Translator.h"

namespace plat {
class DataSet;
}
namespace plat::report {
class Report;
}

namespace forms {

// The print-option dialog of the newer family, with the same guard, hidden
// export and e-mail buttons, and the module's report exports.
class TF_Print_Form5 : public TF_Global_Form {
    Q_OBJECT
  public:
    explicit TF_Print_Form5(QWidget* owner = nullptr);

    plat::SpeedButton* B_Visualiza;
    plat::SpeedButton* B_Imprime;
    plat::SpeedButton* B_Exportar;
    plat::SpeedButton* B_Envia;
    plat::SpeedButton* B_Sair;
    plat::PrintSetup PrintDialog1;
    plat::Control::Handler EventoVisualizaFilho;
    plat::Control::Handler EventoImprimeFilho;
    bool BotaoClicado = false;
    std::unique_ptr<plat::Translator> siLang;

    bool B_ConfiguraClick();
    virtual void B_SairClick();
    // Shows the report in the preview window.
    void Preview(QObject* sender, plat::report::Report& report);

    // Exports. There is no spreadsheet program to drive here: the
    // spreadsheets are written by the module itself and then opened with
    // the desktop's own application.
    // The export dialog over a query and a report (NumeroTotalColunas 0: all columns).
    void exportar_relatorio(plat::DataSet* Q_Registro, plat::report::Report* ppRelatorio,
                            int NumeroTotalColunas);
    // The first NumeroTotalColunas columns (0: all), each value as a number or
    // a date when its text reads as one, else as text; then opened.
    void exportar_excel(plat::DataSet& Q_Registro, const QString& caminho, int NumeroTotalColunas);
    // Every field in its own type, on a sheet named "Relatório".
    void exportar_excel2(plat::DataSet& Q_Registro, const QString& caminho);
    void exportar_pdf(plat::report::Report& ppRelatorio, const QString& caminho);
    // Opens a spreadsheet with the desktop's application for it.
    void AbrePlanilha(const QString& arquivo);

  protected:
    void FormCreate() override;
    void FormKeyPress(QChar& key) override;
};

extern TF_Print_Form5* F_Print_Form5;

}  // namespace forms
