#pragma once

#include "db/DataSource.h"
#include "db/Query.h"
#include "frame/forms/C_Filter.h"
#include "ui/Containers.h"
#include "ui/DataControls.h"
#include "ui/Edits.h"

namespace settlement {

// "Detalhes Bloqueio": blocks or releases one role of a party. "Ação" tells
// which, from the role's latest row.
class TF_Historico_Cliente_Detalhe_Bloqueio_Entidade : public forms::TFilter {
    Q_OBJECT
  public:
    explicit TF_Historico_Cliente_Detalhe_Bloqueio_Entidade(QWidget* owner = nullptr);

    plat::Query Q_Tipos;  // the party's roles, by :ID_ENTIDADE
    plat::DataSource DS_Tipos{&Q_Tipos};
    plat::Query Q_Ultimo;  // the latest row of the party and the chosen role
    plat::DBLookupCombo* cbTipoEntidade;
    plat::Edit* edMotivo;
    plat::Label* lbAcao;

    // Opens the roles of the party and chooses the first.
    void AbreTipos(const plat::Value& idEntidade);
    void cbTipoEntidadeExit();
    // 'B' when the chosen role's latest row is a block.
    bool Bloqueado() const;
    void B_OKClick() override;

  private:
    plat::Value idEntidade_;
};

}  // namespace settlement
