#pragma once

#include <functional>

#include "db/DataSource.h"
#include "db/Query.h"
#include "db/UpdateSql.h"
#include "frame/forms/C_DetailGrid2.h"
#include "ui/DataControls.h"

namespace registry {

// "Conta Categoria": the client's ledger account for the sales of one order
// category (and company), a row of the client screen's Q_CategoriaSaida.
class TF_Entidade2ClienteContaCategoria : public forms::TF_DetailGrid2 {
    Q_OBJECT
  public:
    explicit TF_Entidade2ClienteContaCategoria(QWidget* owner = nullptr);
    ~TF_Entidade2ClienteContaCategoria() override;

    // The client's rows with the category, account, history and company.
    static QString SqlCategoriaSaida();

    // Makes the client screen's list this editor's table: its statement,
    // update object, new-row defaults, checks before post and write errors.
    void LigaConsulta(plat::Query& q, std::function<plat::Value()> cliente);

    plat::UpdateSql upd_CategoriaSaida;
    plat::DataSource dsCategoriaSaida;

    plat::DBEdit *dbeCategoria, *dbeConta, *dbeHistorico, *dbeEmpresa;
    plat::SpeedButton *sbCategoria, *sbConta, *sbHistorico, *sbEmpresa;
    plat::DBText *txtCategoria, *txtConta, *txtHistorico, *txtEmpresa;

    void sbCategoriaClick();
    void sbContaClick();
    void sbHistoricoClick();
    void sbEmpresaClick();
    void dbeCategoriaExit();
    // False when the number is not an active account of the row's company.
    bool dbeContaExit();
    void dbeHistoricoExit();
    void dbeEmpresaExit();
    // Tells the user when no usable client account exists (of the row's
    // company when one is typed); the search goes on anyway.
    void VerificaContasCliente();

  private:
    plat::DataSet& linha();
    void novaLinha();
    void antesDeGravar();
    plat::Value empresaDaLinha();
    std::function<plat::Value()> cliente_;
};

extern TF_Entidade2ClienteContaCategoria* F_Entidade2ClienteContaCategoria;

}  // namespace registry
