#pragma once

#include "frame/forms/C_EntryGrid5.h"
#include "ui/Choices.h"
#include "ui/DBGrid.h"
#include "ui/Edits.h"

namespace registry {

// "Histórico de alterações Efetuadas...": the changes the database logged in
// the party and role tables over a period, optionally of one table. Read
// only; the entity detail shows it.
class TF_Historico_Entidade : public forms::TF_EntryGrid5 {
    Q_OBJECT
  public:
    explicit TF_Historico_Entidade(QWidget* owner = nullptr);

    plat::DateEdit* dtAlteracaoInicial;
    plat::DateEdit* dtAlteracaoFinal;
    plat::ComboBox* cboTabela;
    plat::SpeedButton* b_executa;
    plat::DBGrid* DBGrid1;

    // The search over the chosen period and table.
    void b_executaClick();

  protected:
    // Only the focus on the start date: the list opens when the user searches.
    void FormShow() override;
};

extern TF_Historico_Entidade* F_Historico_Entidade;

}  // namespace registry
