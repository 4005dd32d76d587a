#pragma once

#include "frame/forms/C_FiltroGlobal.h"
#include "frame/forms/C_Global_Form.h"
#include "ui/Menus.h"

namespace plat {
class BandedGridView;
class DataSource;
class DBGrid;
class GridView;
class Query;
struct GridColumn;
}  // namespace plat

namespace forms {

// The tool bar, menu and rights every list window has. The list edits
// nothing itself: its child hands the list's query to its one record editor.
struct BarraLista {
    plat::SpeedButton* B_Novo;
    plat::SpeedButton* B_Altera;
    plat::SpeedButton* B_Exclui;
    plat::SpeedButton* B_Filtro;
    plat::SpeedButton* B_Print;
    plat::SpeedButton* B_Sair;
    plat::PopupMenu* PopupMenu1;
    plat::MenuItem* Novo1;
    plat::MenuItem* Altera1;
    plat::MenuItem* Exclui1;
    plat::MenuItem* Filtro1;
    plat::MenuItem* Imprime1;
    plat::MenuItem* Sair1;
    plat::MenuItem* Permisses1;
    bool NO_Insert = false;
    bool NO_Update = false;
    bool NO_Delete = false;
    // The grid the listing prints; the child sets one.
    plat::DBGrid* Grid = nullptr;
    plat::GridView* cxGridTV = nullptr;
    plat::BandedGridView* cxGridBandTV = nullptr;
    QString Log_Talda;

    virtual ~BarraLista() = default;
    // Children call these first and then open their editor.
    virtual void B_AlteraClick() {}
    virtual void B_ExcluiClick() {}
    virtual void B_FiltroClick() = 0;
    virtual void B_PrintClick() = 0;

  protected:
    void montaBarraLista(TF_Global_Form& form, const QString& sairHint);
    // Reads the user's rights on the screen and sets the bar's buttons by them.
    void leDireitos();
    // The listing of the grid the child set, previewed under the title.
    void imprimeListagem(const QString& titulo, bool classicoPrimeiro);
};

// The list window over one query of its child's, with the classic data grid:
// rights, the free filter, sorting by a click on a column title, a printed
// listing, and the road to the child's record editor.
class TF_EntryGrid2 : public TF_Global_Form, public BarraLista {
    Q_OBJECT
  public:
    explicit TF_EntryGrid2(QWidget* owner = nullptr);

    plat::Query* MainTable = nullptr;
    plat::Query* MainTableFiltro = nullptr;  // MainTable unless set
    QString SQL_INICIAL_Filtro;
    QString ULTIMO_CRITERIO_Filtro;
    QString ULTIMO_ORDER_BY_Filtro;  // comma text
    QString ULTIMA_CONDICAO_EXTRA;

    void SetMaintableFiltro(plat::Query* query) { MainTableFiltro = query; }
    QString GetCriterioFiltro() const { return ULTIMO_CRITERIO_Filtro; }
    QString GetSQLPrincipal() const { return SQL_INICIAL_Filtro; }
    // Filters from code: the condition is ANDed to the user's criterion.
    void AplicaFiltro(const QString& Condicao);
    // Reloads the current row of MainTable from the database by its key field.
    void AtualizaValueFields(const QString& pChaveUnica);
    // Title click of the children's grids: ascending, then descending.
    void OnCliqueTitulo(plat::DBGrid& grid, const plat::GridColumn& column);
    // A child's classic grid over `ds`, filling the body: read-only, sorted
    // by a title click, a double click opening the row as "&Altera" does.
    void montaGradeLista(plat::DBGrid* grid, plat::DataSource* ds);

    void B_FiltroClick() override;
    void B_PrintClick() override;

  protected:
    void FormShow() override;
    void FormDestroy() override;
    void FormKeyPress(QChar& key) override;

  private:
    void filtra(const QString* condicaoExtra);
};

// Orders the grid's query by the column, ascending.
void CliqueTituloColuna(plat::DBGrid& grid, const plat::GridColumn& column);

// The comma text of a list, as the filter dialog's sort list is kept: items
// holding blanks, commas or quotes go in double quotes.
QString TextoVirgulas(const QStringList& items);
QStringList ItensVirgulas(const QString& text);

}  // namespace forms
