#pragma once

#include <memory>
#include <vector>

#include "core/Value.h"
#include "db/DataSource.h"
#include "db/Query.h"
#include "frame/forms/C_Global_Form.h"
#include "frame/forms/LazyForm.h"
#include "ui/Choices.h"
#include "ui/DBGrid.h"
#include "ui/Edits.h"
#include "ui/Menus.h"

namespace forms {

// What the shared look-up dialogs have in common: a read-only grid over their
// query, "OK" and "Cancela" on the tool bar, Enter or a double click on the
// grid to accept, Esc to cancel, F3 to search, and Enter in the search panel
// to search and move to the grid. The query opens with its first rows only,
// so a look-up over a large table shows at once.
class TF_PesquisaBase : public TF_Global_Form {
    Q_OBJECT
  public:
    ~TF_PesquisaBase() override;

    plat::Query* Query;
    plat::DataSource* DataSource1;
    plat::SpeedButton* B_OK;
    plat::SpeedButton* B_Cancela;
    plat::PopupMenu* PopupMenu1;  // the window's: search and cancel
    plat::MenuItem* Pesquisar1;
    plat::MenuItem* Cancela1;
    plat::PopupMenu* PopupMenu2;  // the grid's: accept
    plat::MenuItem* OK1;

  protected:
    TF_PesquisaBase(QWidget* owner, const QString& name);
    // The grid the rows show in (a classic grid or a grid view), below the
    // window's other controls.
    void setGrid(QWidget* grid);
    QWidget* grid() const { return grid_; }
    // The classic read-only grid most look-ups use.
    plat::DBGrid* addDBGrid();
    // The panel whose Enter key searches.
    void setSearchPanel(QWidget* panel) { searchPanel_ = panel; }
    virtual void Pesquisa() = 0;
    virtual void GridDblClick();
    // The 1-based column of the current row; Null when there is no row.
    plat::Value columnValue(int column) const;
    // Shows the dialog modally; on OK the 1-based column of the chosen row
    // (and, when asked, all of it), else Null. The query is closed after.
    plat::Value showModalFor(int column, std::vector<plat::Value>* row = nullptr);
    // Replaces the statement and opens it.
    void openStatement(const QStringList& lines);
    void FormKeyPress(QChar& key) override;

  private:
    std::unique_ptr<plat::Query> query_;
    std::unique_ptr<plat::DataSource> source_;
    QWidget* grid_ = nullptr;
    QWidget* searchPanel_ = nullptr;
};

// The look-up over a statement the caller writes whole, with a ":WordSearch"
// parameter that the typed word fills.
class TF_PesquisaGlobal : public TF_PesquisaBase {
    Q_OBJECT
  public:
    explicit TF_PesquisaGlobal(QWidget* owner = nullptr);

    int ResultField = 1;      // the column returned, 1-based
    bool WordSearch = false;  // show the search panel and bind the word
    std::vector<plat::Value> Results;

    plat::DBGrid* DBGrid1;
    plat::Panel* Panel1;
    plat::Edit* Word_Search;
    plat::RadioButton* RadioButton1;  // "Conteúdo"
    plat::RadioButton* RadioButton2;  // "Iniciado por"
    plat::RadioButton* RadioButton3;  // "Finalizado por"
    plat::Button* B_Pesquisa;

    // Shows the rows; the chosen row's ResultField column, or Null on cancel.
    plat::Value Open();
    // Every column of the row chosen last, 1-based; Null beyond them.
    plat::Value GetResults(int index) const;
    void B_PesquisaClick();

  protected:
    void FormShow() override;
    void Pesquisa() override { B_PesquisaClick(); }

  private:
    void bindWord();
};

extern LazyForm<TF_PesquisaGlobal> F_PesquisaGlobal;

// Sorts a grid's query by a clicked column title: ascending, then descending
// on the next click. The query's own condition and parameters stay. A grid
// whose dataset is not a query is left alone.
void CliqueTituloGrid(plat::DBGrid& grid, const plat::GridColumn& column);

}  // namespace forms
