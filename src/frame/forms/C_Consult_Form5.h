#pragma once

#include "frame/forms/C_Form5.h"
#include "ui/Dialogs.h"

namespace plat {
class DBGrid;
class Query;
struct GridColumn;
}  // namespace plat

namespace forms {

// A consultation screen of the newer family: a search button and sorting by
// a click on a column title.
class TF_Consult_Form5 : public TF_Single_Form5 {
    Q_OBJECT
  public:
    explicit TF_Consult_Form5(QWidget* owner = nullptr);

    plat::SpeedButton* B_Localiza;
    plat::SpeedButton* b_detalhe;
    plat::SpeedButton* b_imprime;
    plat::SpeedButton* b_grafico;
    plat::PrintSetup PrintDialog1;

    // Takes the focus away from the active control; screens search after it.
    virtual void B_LocalizaClick();
    // Orders the grid's query by the clicked column, ascending.
    void CliqueTitulo(plat::DBGrid& grid, const plat::GridColumn& column);
};

// Rewrites a query to order by one field: the last line holding
// "/* Clausula ORDER BY */" and every line after it go; when the text had no
// such line and addWhereMarker says so, a "/* Clausula WHERE */" line comes
// first; then the marker and "ORDER BY" the quoted field (and direction).
void OrdenaPorCampo(plat::Query& query, const QString& field, const QString& direction,
                    bool whereOnlyWhenNoMarker);

}  // namespace forms
