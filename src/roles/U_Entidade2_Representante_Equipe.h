#pragma once

#include "db/DataSource.h"
#include "db/Query.h"
#include "db/UpdateSql.h"
#include "ui/Buttons.h"
#include "ui/DBGrid.h"

namespace roles {

class TF_Entidade2_Representante;
class TF_Entidade2_Representante_Detalhe_Suplente;

// The agent's relations to other agents: its sales team ("Equipe Vendas",
// members written and deleted at once), the look-up of its manager, and the
// substitutes that stand in for it ("Suplente"), edited in their own form.
class TRepresentanteEquipe {
  public:
    explicit TRepresentanteEquipe(TF_Entidade2_Representante& tela);
    ~TRepresentanteEquipe();
    TRepresentanteEquipe(const TRepresentanteEquipe&) = delete;
    TRepresentanteEquipe& operator=(const TRepresentanteEquipe&) = delete;

    plat::Query Q_AgenteVendedor;
    plat::UpdateSql Upd_AgenteVendedor;
    plat::DataSource DS_AgenteVendedor{&Q_AgenteVendedor};
    plat::Query Q_Suplente;
    plat::UpdateSql Upd_Suplente;
    plat::DataSource DS_Suplente{&Q_Suplente};

    plat::DBGrid* grdAgenteVendedor;
    plat::SpeedButton *btnAdicionaVendedor, *btnExcluiVendedor;
    plat::DBGrid* grdSuplente;
    plat::SpeedButton *btnAdicionaSuplente, *btnModificaSuplente, *btnExcluiSuplente;

    // The agents that may manage another: "Código", "Razão Social", "Nome
    // Fantasia".
    static QString SqlGerentes();
    // The agents this agent's team does not hold yet: "Fantasia", "Código",
    // "CPF/CNPJ".
    QString SqlVendedoresLivres() const;

    void Abre();
    void btnAdicionaVendedorClick();
    void btnExcluiVendedorClick();
    void btnGerenteClick();
    void btnAdicionaSuplenteClick();
    void btnModificaSuplenteClick();
    void btnExcluiSuplenteClick();
    qint64 codigoRepresentante() const;

  private:
    void montaConsultas();
    void montaAbas();
    void reabre(plat::Query& q);

    TF_Entidade2_Representante& tela_;
    TF_Entidade2_Representante_Detalhe_Suplente* suplente_ = nullptr;
};

}  // namespace roles
