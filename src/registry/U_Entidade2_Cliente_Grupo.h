#pragma once

#include "db/DataSource.h"
#include "db/Query.h"
#include "db/UpdateSql.h"
#include "frame/forms/C_DetailGrid2.h"
#include "ui/DataControls.h"

namespace registry {

// "Família/Grupo": one product family and group pair of a client, edited in
// a query of its own and written without a commit; after a save the client
// screen's list is read again and stands on the saved pair.
class TF_Entidade2_Cliente_Grupo : public forms::TF_DetailGrid2 {
    Q_OBJECT
  public:
    explicit TF_Entidade2_Cliente_Grupo(QWidget* owner = nullptr);
    ~TF_Entidade2_Cliente_Grupo() override;

    plat::Query qryGrupoCliente;
    plat::UpdateSql usqlGrupoCliente;
    plat::DataSource dsGrupoCliente{&qryGrupoCliente};

    plat::DBEdit* dbeFamilia;
    plat::SpeedButton* sbPesquisaFamilia;
    plat::DBText* DBText2;
    plat::DBEdit* dbegrupo;
    plat::SpeedButton* sbPesquisaGrupo;
    plat::DBText* DBText1;

    // Opens the one row of the three codes; with Insere, a new row of the
    // client instead.
    void PreparaDetalhe(double CCliente, double CFamilia, bool Insere, double CGrupo);
    // Writes the pending row without a commit and repositions the client
    // screen's list; a failed write leaves the row in edit and raises.
    bool GravaItemSatelite();

    void sbPesquisaFamiliaClick();
    void sbPesquisaGrupoClick();
    void dbeFamiliaExit();
    void dbegrupoExit();

  protected:
    void B_GravaClick() override;
    void B_NovoClick() override;
    void FormCloseQuery(bool& canClose) override;
    void FormClose(plat::CloseAction& action) override;
    void FormDestroy() override;

  private:
    void editaGrupoSeNecessario();
    void limpaGrupo();
    double codigoCliente_ = -1, codigoFamilia_ = -1, codigoGrupo_ = -1;
};

extern TF_Entidade2_Cliente_Grupo* F_Entidade2_Cliente_Grupo;

}  // namespace registry
