#pragma once

#include <QStringList>

#include "frame/forms/U_Relatorio_Default.h"

namespace plat {
class BandedGridView;
class DBGrid;
class GridView;
}  // namespace plat

namespace forms {

// Listings made from a grid at run time: one column per grid column, turned
// to landscape when the columns do not fit in portrait. A column that fits in
// neither is left out and the user is told which.
class TF_Listagem : public TF_Relatorio_Default {
  public:
    TF_Listagem();
    plat::report::Band* ColumnHeaderBand1;
    plat::report::Band* DetailBand1;
    // The columns left out, after CriaRelatorio.
    QStringList omitidas;

    void CriaRelatorio(plat::DBGrid& Grid);
};

class TF_Listagem5 : public TF_Relatorio_Default5 {
  public:
    TF_Listagem5();
    plat::report::Band* ColumnHeaderBand1;
    plat::report::Band* DetailBand1;
    QStringList omitidas;

    void CriaRelatorio(plat::DBGrid& Grid);
    void CriaRelatorio(plat::GridView& View);
    void CriaRelatorio(plat::BandedGridView& View);
};

}  // namespace forms
