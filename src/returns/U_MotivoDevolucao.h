#pragma once

#include "db/DataSource.h"
#include "db/Query.h"
#include "db/UpdateSql.h"
#include "frame/forms/C_EntryGrid2.h"
#include "ui/Choices.h"
#include "ui/DBGrid.h"

namespace returns {

class TF_MotivoDevolucaoDetalhe;

// "Motivo Devolução": the reasons a goods return may name, active or
// inactive, and the road to their one record editor. The flags that decide
// what a reason does to stock, titles and commissions are read with the row
// but kept outside this list.
class TF_MotivoDevolucao : public forms::TF_EntryGrid2 {
    Q_OBJECT
  public:
    explicit TF_MotivoDevolucao(QWidget* owner = nullptr);

    plat::Query Query1;
    plat::UpdateSql UpdateSQL1;
    plat::DataSource DataSource1{&Query1};
    plat::RadioGroup* rdgAtivos;  // "Ativo" (1), "Inativo" (0)
    plat::DBGrid* DBGrid1;
    TF_MotivoDevolucaoDetalhe* F_MotivoDevolucaoDetalhe = nullptr;

    // The value of the activity chosen: 1 active, 0 inactive.
    int ativoEscolhido() const;
    // Reads the list again for the activity chosen.
    void reabre();
    void rdgAtivosClick();
    void B_NovoClick();
    void B_AlteraClick() override;
    void B_ExcluiClick() override;
    void B_PrintClick() override;
    void Query1AfterInsert();
    void Query1BeforePost();

  protected:
    void FormCreate() override;
    void FormShow() override;
    void FormDestroy() override;
};

// The reasons list the wizard opened, if any.
extern TF_MotivoDevolucao* F_MotivoDevolucao;

// "Sim" for a flag that is set, "Não" otherwise.
QString SimNao(const plat::Value& flag);

}  // namespace returns
