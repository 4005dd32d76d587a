#pragma once

#include "db/DataSource.h"
#include "db/Query.h"
#include "db/UpdateSql.h"
#include "frame/forms/C_DetailGrid2.h"
#include "ui/DataControls.h"

namespace roles {

class AbaFornecimento;

// "Família/Grupo": one material family and group pair a supplier supplies,
// written without a commit inside the party's edit; after a save the
// supplier's family/group grid is read again and stands on the saved pair.
class TF_Entidade2_Fornecedor_Grupo : public forms::TF_DetailGrid2 {
    Q_OBJECT
  public:
    TF_Entidade2_Fornecedor_Grupo(AbaFornecimento& aba, QWidget* owner = nullptr);
    ~TF_Entidade2_Fornecedor_Grupo() override;

    plat::Query qryGrupoFornecedor;
    plat::UpdateSql usqlGrupoFornecedor;
    plat::DataSource dsGrupoFornecedor{&qryGrupoFornecedor};

    plat::DBEdit* dbeFamilia;
    plat::SpeedButton* sbPesquisaFamilia;
    plat::DBText* lblFamilia;
    plat::DBEdit* dbeGrupo;
    plat::SpeedButton* sbPesquisaGrupo;
    plat::DBText* lblGrupo;

    // Opens the one row of the three codes; with Insere, a new row of the
    // supplier instead.
    void PreparaDetalhe(double CFornecedor, double CFamilia, double CGrupo, bool Insere);
    // Writes the pending row without a commit and repositions the supplier's
    // grid; a refused write leaves the row in edit and raises.
    bool GravaGrupoFornecedor();

    void sbPesquisaFamiliaClick();
    void sbPesquisaGrupoClick();
    void dbeFamiliaExit();
    void dbeGrupoExit();

  protected:
    void B_GravaClick() override;
    void B_NovoClick() override;
    void FormCloseQuery(bool& canClose) override;
    void FormClose(plat::CloseAction& action) override;

  private:
    void editaSeNecessario();
    AbaFornecimento& aba_;
    double codigoFornecedor_ = -1;
};

}  // namespace roles
