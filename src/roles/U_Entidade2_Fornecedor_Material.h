#pragma once

#include "db/DataSource.h"
#include "db/Query.h"
#include "db/UpdateSql.h"
#include "frame/forms/C_DetailGrid2.h"
#include "ui/DataControls.h"

namespace plat {
class Label;
}

namespace roles {

class AbaFornecimento;

// "Material": one material a supplier delivers, with the supplier's own code,
// description, unit and classification; written without a commit inside the
// party's edit. Opened from "Modifica", the material itself stays as it is.
class TF_Entidade2_Fornecedor_Material : public forms::TF_DetailGrid2 {
    Q_OBJECT
  public:
    TF_Entidade2_Fornecedor_Material(AbaFornecimento& aba, QWidget* owner = nullptr);
    ~TF_Entidade2_Fornecedor_Material() override;

    plat::Query qryMaterialFornecedor, qryUnidadeMedida;
    plat::UpdateSql usqlMaterialFornecedor;
    plat::DataSource dsMaterialFornecedor{&qryMaterialFornecedor};
    plat::DataSource dsUnidadeMedida{&qryUnidadeMedida};

    plat::DBEdit* dbeMaterial;
    plat::SpeedButton* sbPesquisaMaterial;
    plat::Label* lblMaterial;
    plat::DBEdit* dbeCodigoMaterialFornecedor;
    plat::DBEdit* dbeDescricao;
    plat::DBLookupCombo* cbUnidadeMedida;
    plat::DBEdit *dbeCategoria, *dbeSubcategoria, *dbeGrupo, *dbeSubgrupo;

    // Opens the supplier's row of the material; with Insere, a new row of
    // the supplier instead. The look-up offers the family and group's
    // materials.
    void PreparaDetalhe(double CFornecedor, double CFamilia, double CGrupo, double CMaterial,
                        bool Insere);
    // Writes the pending row without a commit and repositions the supplier's
    // material grid; a refused write leaves the row in edit and raises.
    bool GravaMaterialFornecedor();

    void sbPesquisaMaterialClick();
    void dbeMaterialExit();

  protected:
    void FormShow() override;
    void B_GravaClick() override;
    void B_NovoClick() override;
    void FormCloseQuery(bool& canClose) override;
    void FormClose(plat::CloseAction& action) override;

  private:
    void editaSeNecessario();
    void atualizaRotulo();
    AbaFornecimento& aba_;
    double codigoFornecedor_ = -1, codigoFamilia_ = -1, codigoGrupo_ = -1;
};

}  // namespace roles
