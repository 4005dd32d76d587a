#pragma once

#include <functional>

#include "core/Value.h"
#include "db/Query.h"
#include "db/UpdateSql.h"
#include "frame/forms/C_DetailGrid2.h"
#include "ui/DataControls.h"

namespace registry {

// "Categorias do Cliente": one order category of the client, edited on the
// client screen's list and saved with the record editor's commit. Made for
// each action and released after it.
class TF_Entidade2_ClienteCateg : public forms::TF_DetailGrid2 {
    Q_OBJECT
  public:
    explicit TF_Entidade2_ClienteCateg(QWidget* owner = nullptr);
    ~TF_Entidade2_ClienteCateg() override;

    // The client screen's list: its statements, the key and default of a new
    // row, and the check of the category before a row is posted.
    static void PreparaLista(plat::Query& lista, plat::UpdateSql& atualizacao,
                             std::function<plat::Value()> cliente);
    // The list this editor works on, with its data source.
    void usaLista(plat::Query& lista, plat::DataSource& fonte);

    plat::DBEdit* dbSequencialCateg;
    plat::SpeedButton* btnPesquisaCategoria;
    plat::Label* lblDescricaoCategoria;
    plat::DBCheckBox* cbCategoriaPadrao;

    void dbSequencialCategExit();
    void btnPesquisaCategoriaClick();

  protected:
    void FormShow() override;

  private:
    plat::Query* lista_ = nullptr;
};

extern TF_Entidade2_ClienteCateg* F_Entidade2_ClienteCateg;

}  // namespace registry
