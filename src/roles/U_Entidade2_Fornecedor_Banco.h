#pragma once

#include "db/DataSource.h"
#include "db/Query.h"
#include "db/UpdateSql.h"
#include "roles/SateliteFornecedor.h"

class QWidget;

namespace plat {
class DBGrid;
}

namespace roles {

// The supplier's tab "Contas Bancárias": the party's bank accounts (they
// belong to the entity, not to the supplier code), each perhaps a favoured
// third party's, edited in TF_Entidade2_Fornecedor_ContasBancarias, whose
// save commits. One account per favoured party.
class AbaContasBancarias {
  public:
    AbaContasBancarias(QWidget* pagina, FornecedorDaAba& fornecedor);
    AbaContasBancarias(const AbaContasBancarias&) = delete;
    AbaContasBancarias& operator=(const AbaContasBancarias&) = delete;

    void Abre();
    void Fecha();
    void ContaClick(OperacaoSatelite operacao);

    plat::Query qryContaBancaria;
    plat::UpdateSql updContaBancaria;
    plat::DataSource dsContaBancaria{&qryContaBancaria};
    plat::DBGrid* dbgContaBancaria;
    BotoesSatelite botoes;

  private:
    plat::Value entidade() const;
    void garanteAberta();
    void novaConta();
    void antesDeGravar();

    FornecedorDaAba& fornecedor_;
    QWidget* dono_;
};

}  // namespace roles
