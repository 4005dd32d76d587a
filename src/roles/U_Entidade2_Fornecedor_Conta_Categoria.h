#pragma once

#include <functional>

#include "db/DataSource.h"
#include "db/Query.h"
#include "db/UpdateSql.h"
#include "frame/forms/C_DetailGrid2.h"
#include "ui/Buttons.h"
#include "ui/DataControls.h"

namespace roles {

// "Conta Categoria": the supplier's ledger account and history for one
// category of incoming invoice, for one company or (none) for every one.
// Its save writes the row into the party's transaction.
class TF_Entidade2_Fornecedor_Conta_Categoria : public forms::TF_DetailGrid2 {
    Q_OBJECT
  public:
    // `atualiza` reads the supplier screen's category list again.
    TF_Entidade2_Fornecedor_Conta_Categoria(QWidget* owner, std::function<void()> atualiza);
    ~TF_Entidade2_Fornecedor_Conta_Categoria() override;

    plat::Query qryContaCategoria;
    plat::UpdateSql updContaCategoria;
    plat::DataSource dsContaCategoria{&qryContaCategoria};
    plat::DBEdit *dbeEmpresa, *dbeCategoria, *dbeConta, *dbeHistorico;
    plat::SpeedButton *sbEmpresa, *sbCategoria, *sbConta, *sbHistorico;
    plat::DBText *txtEmpresa, *txtCategoria, *txtConta, *txtHistorico;

    // The row of that key of the supplier; a new one when `insere`.
    void PreparaDetalhe(const plat::Value& fornecedor, const plat::Value& chave, bool insere);
    void GravaContaCategoria();
    void sbEmpresaClick();
    void sbCategoriaClick();
    void sbContaClick();
    void sbHistoricoClick();
    void dbeEmpresaExit();
    void dbeCategoriaExit();
    void dbeContaExit();
    void dbeHistoricoExit();
    // Tells the user when no usable supplier account exists (of the row's
    // company when one is typed); the look-up goes on.
    void VerificaContasParametrizadas();

    void Grava() override;

  protected:
    void FormClose(plat::CloseAction& action) override;

  private:
    plat::Value empresaEmVigor();
    void novaLinha();
    void antesDeGravar();
    void atualizaEstado();
    plat::Value fornecedor_;
    std::function<void()> atualiza_;
    int escuta_ = 0;
};

extern TF_Entidade2_Fornecedor_Conta_Categoria* F_Entidade2_Fornecedor_Conta_Categoria;

}  // namespace roles
