#pragma once

#include "report/Report.h"

namespace forms {

// The base of the module's reports: the company logo and the report's title
// at the top of each page, the house's name, issue date and time and the page
// number at the bottom.
class TF_Relatorio_Default : public plat::report::Report {
  public:
    TF_Relatorio_Default();

    plat::report::Band* PageHeaderBand1;
    plat::report::Band* PageFooterBand1;
    plat::report::Image* QRImage1;
    plat::report::Label* QRLabel1;        // the report's title
    plat::report::Label* QRLabelEmpresa;  // the company's name, beside its logo
    plat::report::Label* QRLabel4;
    plat::report::Label* QRLabel5;
    plat::report::SysData* QRSysData1;
    plat::report::Label* QRLabel6;
    plat::report::SysData* QRSysData2;
    int QRImage1Tag = 0;

    // Derived reports call it first from their own before-print handler.
    void F_Relatorio_DefaultBeforePrint();
    // Loads the company's logo and name once per report (no logo when there is none).
    void CarregaLogotipo();

  protected:
    TF_Relatorio_Default(const QString& footerText, const QString& title);
};

// The same layout of the newer family, titled "Visualização".
class TF_Relatorio_Default5 : public TF_Relatorio_Default {
  public:
    TF_Relatorio_Default5();
    plat::report::Line* ShapeRodape;
};

}  // namespace forms
