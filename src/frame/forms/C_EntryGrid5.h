#pragma once

#include <memory>

#include "db/DataSource.h"
#include "db/Query.h"
#include "db/UpdateSql.h"
#include "frame/forms/C_EntryGrid2.h"
#include "ui/Translator.h"

namespace plat {
struct GridViewColumn;
}

namespace forms {

class TF_FiltroGlobal2;

// The list window of the newer family: its own main query with cached
// updates, buttons that follow whether there is a current row, the row
// filter whose criteria are offered again next time, and sorting by a click
// on a column title of a classic grid or a grid view.
class TF_EntryGrid5 : public TF_Global_Form5, public BarraLista {
    Q_OBJECT
  public:
    explicit TF_EntryGrid5(QWidget* owner = nullptr);
    ~TF_EntryGrid5() override;

    plat::UpdateSql UPD_MainTable;
    plat::Query MainTable;
    plat::DataSource DS_MainTable;
    plat::UpdateSql Upd_Criterio;
    plat::Query Q_Criterio_Filtro2;  // the last accepted criteria, in memory
    TF_FiltroGlobal2* F_FiltroGlobal2 = nullptr;
    plat::SpeedButton* B_Localiza;
    plat::SpeedButton* B_Pesquisa_Principal;
    std::unique_ptr<plat::Translator> siLang_F_EntryGrid5;

    // Change, delete and print need a current row; new and delete follow the rights.
    void Ativa_Desativa_Botoes();
    // Takes the focus away from the active control; children search after it.
    virtual void B_LocalizaClick();
    void CliqueTitulo(plat::DBGrid& grid, const plat::GridColumn& column);
    void CliqueTituloCxGrid(plat::GridView& view, const plat::GridViewColumn& column);
    void B_FiltroClick() override;
    void B_PrintClick() override;

  protected:
    void FormShow() override;
    void FormClose(plat::CloseAction& action) override;
    void FormDestroy() override;
    void FormKeyPress(QChar& key) override;
};

}  // namespace forms
