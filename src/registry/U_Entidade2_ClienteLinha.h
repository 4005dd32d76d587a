#pragma once

#include <functional>

#include "db/DataSource.h"
#include "db/Query.h"
#include "db/UpdateSql.h"
#include "frame/forms/C_DetailGrid2.h"
#include "ui/DBGrid.h"
#include "ui/DataControls.h"
#include "ui/Menus.h"

namespace registry {

// "Preferências por Linha de Produto": one product line of the client screen's
// Q_Cliente_Linha with the oldest production the client accepts and the SIF
// plants the client refuses for it. Made for each action and released after.
class TF_Entidade2_ClienteLinha : public forms::TF_DetailGrid2 {
    Q_OBJECT
  public:
    // linhas and sifs are the client screen's lists; cliente gives the
    // client's code (null while the client has none).
    TF_Entidade2_ClienteLinha(QWidget* owner, plat::Query& linhas, plat::Query& sifs,
                              std::function<plat::Value()> cliente);
    ~TF_Entidade2_ClienteLinha() override;

    // The client's lines with their code, description and refused plants.
    static QString SqlClienteLinha();
    static QString SqlRestricaoSIF();
    // Makes the client screen's lists write through their update objects
    // with their defaults and checks: lines posted by the editor's save,
    // refused plants written at once as they are posted.
    static void LigaConsultas(plat::Query& linhas, plat::Query& sifs,
                              std::function<plat::Value()> cliente);

    plat::DataSource DS_Cliente_Linha;
    plat::DataSource DS_RestricaoSIFCliente;

    plat::DBEdit* dbCodigoLinha;
    plat::SpeedButton* sbPesquisaLinha;
    plat::DBText* txtDescricaoLinha;
    plat::DBEdit* dbLimiteProducao;
    plat::DBGrid* DBGridSIF;
    plat::SpeedButton* B_AdicionaSIF;
    plat::SpeedButton* B_ExcluiSIF;
    plat::PopupMenu* PopupMenuSIF;

    void dbCodigoLinhaExit();
    void sbPesquisaLinhaClick();
    void B_AdicionaSIFClick();
    void B_ExcluiSIFClick();
    void Grava() override;

  protected:
    void FormShow() override;

  private:
    // The record editor's save, and the line back into editing.
    void gravaLinhaAntes();
    plat::Query& linhas_;
    plat::Query& sifs_;
    std::function<plat::Value()> cliente_;
};

}  // namespace registry
