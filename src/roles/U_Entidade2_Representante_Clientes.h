#pragma once

#include "db/DataSource.h"
#include "db/Query.h"
#include "db/UpdateSql.h"
#include "ui/Buttons.h"
#include "ui/Choices.h"
#include "ui/DBGrid.h"

namespace roles {

class TF_Entidade2_Representante;

// The agent screen's tab "Clientes": the clients the agent serves, active or
// excluded. A client is detached by stamping its link, never by deleting
// it, and comes back with "Ativa"; attaching, detaching and reactivating
// need the right to maintain sales agents.
class TRepresentanteClientes {
  public:
    TRepresentanteClientes(TF_Entidade2_Representante& tela, QWidget* pagina);
    TRepresentanteClientes(const TRepresentanteClientes&) = delete;
    TRepresentanteClientes& operator=(const TRepresentanteClientes&) = delete;

    plat::Query Q_Cliente_Representante;
    plat::UpdateSql Upd_Cliente_Representante;
    plat::DataSource DS_Cliente_Representante{&Q_Cliente_Representante};

    plat::RadioButton *rbAtivo, *rbExcluido;
    plat::DBGrid* grdClientes;
    plat::SpeedButton *btnAdicionaCliente, *btnExcluiCliente, *btnAtivaCliente;
    plat::SpeedButton *btnSelecionarTodos, *btnDesmarcarTodos, *btnInverterSelecao;

    // The list of the active or the excluded links, read again.
    void MostraClientes(bool ativos);
    // Every row marked (1), unmarked (0) or the other way round (2).
    void MarcaClientes(int modo);
    void AplicaBotoes();
    // The document column's caption by the party's legal form.
    void LegendaDocumento();
    void btnAdicionaClienteClick();
    void btnExcluiClienteClick();
    void btnAtivaClienteClick();

  private:
    TF_Entidade2_Representante& tela_;
    bool ativos_ = true;
};

}  // namespace roles
