#pragma once

#include "db/DataSource.h"
#include "db/Query.h"
#include "db/UpdateSql.h"
#include "ui/Buttons.h"
#include "ui/Choices.h"
#include "ui/Containers.h"
#include "ui/DBGrid.h"
#include "ui/DataControls.h"

namespace roles {

class TF_Entidade2_Representante;

// The agent screen's tab "Preferências": how the agent sells, its order
// discounts and surcharge limit, accounting account and cost object, the
// handheld password (kept as typed, shown masked), the wholesale or retail
// grouping (written and committed when chosen) and the agent's one block of
// order numbers.
class TRepresentantePreferencias {
  public:
    TRepresentantePreferencias(TF_Entidade2_Representante& tela, QWidget* pagina);
    TRepresentantePreferencias(const TRepresentantePreferencias&) = delete;
    TRepresentantePreferencias& operator=(const TRepresentantePreferencias&) = delete;

    plat::Query Q_Numeracao_Pedidos;
    plat::UpdateSql UPD_Numeracao_Pedidos;
    plat::DataSource DS_Numeracao_Pedidos{&Q_Numeracao_Pedidos};

    plat::DBRadioGroup* rgVendaPadrao;
    plat::DBCheckBox *cbVendaBalcao, *cbVendaTelefone, *cbVendaVisita;
    plat::DBCheckBox* cbDescontoPromocional;
    plat::GroupBox* gbAcrescimoMaximo;
    plat::DBEdit* edtPercentualLimite;
    plat::GroupBox* gbContabilidade;
    plat::DBEdit* edtContaContabil;
    plat::SpeedButton* btnContaContabil;
    plat::DBEdit* edtObjetoCusto;
    plat::SpeedButton* btnObjetoCusto;
    plat::DBEdit* edtSenhaPocket;
    plat::DBCheckBox* cbAbatimentoAutomatico;
    plat::DBRadioGroup* rgCobranca;
    plat::DBCheckBox* cbParticipaCampanha;
    plat::RadioGroup* rgTipoAgente;  // the grouping: "Atacado", "Varejo"
    plat::SpeedButton *b_adiciona_pedidos, *b_exclui_pedidos;
    plat::DBGrid* grdNumeracaoPedidos;

    // The numbering row and the grouping of the agent, read again.
    void Abre();
    // "Adiciona" of the numbering only while the agent has none.
    void AplicaNumeracao();
    void rgTipoAgenteClick();
    void b_adiciona_pedidosClick();
    void b_exclui_pedidosClick();

  private:
    TF_Entidade2_Representante& tela_;
};

}  // namespace roles
