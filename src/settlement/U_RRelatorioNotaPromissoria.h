#pragma once

#include <QStringList>

#include "db/Query.h"
#include "frame/forms/U_Relatorio_Default.h"

namespace settlement {

// One promissory note ("NOTA PROMISSÓRIA") per receivable title of key list
// 0, due date and amount written out in words, each followed by the titles
// it was given for. Previewed only; the preview prints.
class TF_RRelatorioNotaPromissoria : public forms::TF_Relatorio_Default {
  public:
    TF_RRelatorioNotaPromissoria();

    plat::Query Q_Relatorio;
    plat::Query Q_Titulos;

    plat::report::Band* DetailBand1;
    plat::report::Band* QRSubDetail1;
    plat::report::Band* GroupHeaderBand1;
    plat::report::Band* GroupFooterBand1;
    plat::report::Label* Linha1ExtensoData;
    plat::report::Label* Linha2ExtensoData;
    plat::report::Label* Linha1ValorExtenso;
    plat::report::Label* Linha2ValorExtenso;
    plat::report::Label* QRLabelReferente;

    void DetailBand1BeforePrint();

  private:
    plat::report::DataText& campo(plat::report::Band& b, const char* nome, const QRectF& r,
                                  plat::DataSet* ds, const char* field);
};

// A text split into two lines of a label's width, each ending in a fill of
// " *" up to the edge. A text longer than two lines is given a smaller font
// until it fits: the amount of a note is never cut. The font used is
// returned in fonte.
QStringList DuasLinhasExtenso(const QString& texto, double largura, QFont& fonte);

// Previews the notes of the titles now in key list 0.
void ImprimeNotasPromissorias();

}  // namespace settlement
