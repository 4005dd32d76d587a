#pragma once

#include <functional>

#include "db/DataSource.h"
#include "db/Query.h"
#include "db/UpdateSql.h"
#include "frame/forms/C_DetailGrid2.h"
#include "ui/DataControls.h"

namespace registry {

// "Detalhe Dependentes": one dependant of the client screen's list. The
// client screen makes it once and reuses it for every row.
class TF_Entidade2_Cliente_Dependente : public forms::TF_DetailGrid2 {
    Q_OBJECT
  public:
    explicit TF_Entidade2_Cliente_Dependente(QWidget* owner = nullptr);
    ~TF_Entidade2_Cliente_Dependente() override;

    // Every column of the client's dependants with the sex and kinship names.
    static QString SqlDependentes();
    // Makes the client screen's list this editor's table: statements, update
    // object and new-row defaults. cliente gives the client's code.
    void LigaConsulta(plat::Query& q, std::function<plat::Value()> cliente);

    plat::UpdateSql Upd_Dependentes;
    plat::DataSource DS_Dependentes;

    plat::DBEdit* DBEdit1;  // name
    plat::DBDateEdit* dedtDataNascimento;
    plat::DBEdit* DBEdit2;  // RG
    plat::DBEdit* DBEdit3;  // CPF
    plat::DBRadioGroup* rgSexo;
    plat::DBRadioGroup* rgGrauParentesco;
    plat::DBRadioGroup* rgSituacao;

    // An invalid CPF only warns and gives the focus back.
    void DBEdit3Exit();
    // While a stored row is being changed, leaving saves it.
    void B_SairClick();

  private:
    void novaLinha();
    std::function<plat::Value()> cliente_;
};

}  // namespace registry
