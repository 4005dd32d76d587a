#pragma once

#include "db/DataSource.h"
#include "db/Query.h"
#include "db/UpdateSql.h"
#include "roles/SateliteFornecedor.h"

class QWidget;

namespace plat {
class DBGrid;
class SpeedButton;
}  // namespace plat

namespace roles {

// The supplier's tab "Armazém" (agribusiness companies only): its storage
// sites with address and capacity, each edited in
// TF_Entidade2_FornecedorArmazemDetalhe, whose save commits.
class AbaArmazemFornecedor {
  public:
    AbaArmazemFornecedor(QWidget* pagina, FornecedorDaAba& fornecedor);
    AbaArmazemFornecedor(const AbaArmazemFornecedor&) = delete;
    AbaArmazemFornecedor& operator=(const AbaArmazemFornecedor&) = delete;

    void Abre();
    void Fecha();
    void ArmazemClick(OperacaoSatelite operacao);

    plat::Query qryArmazem;
    plat::UpdateSql updArmazem;
    plat::DataSource dsArmazem{&qryArmazem};
    plat::DBGrid* dbgArmazem;
    BotoesSatelite botoes;

  private:
    void garanteAberta();
    void novoArmazem();

    FornecedorDaAba& fornecedor_;
    QWidget* dono_;
};

}  // namespace roles
