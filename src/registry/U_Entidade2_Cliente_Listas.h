#pragma once

#include <QString>

#include "db/Query.h"
#include "db/UpdateSql.h"

namespace plat {
class DBGrid;
class DataSet;
}  // namespace plat

namespace registry {

class TF_Entidade2_Cliente;

// The client screen's small lists that are picked from a look-up or typed in
// their grids, each change written at once inside the party's transaction
// and never committed here: label models, CNAE codes, price tables,
// commercial sections and contacts. The SIF codes refused per product line
// belong to the product-line editor.
class TClienteListas {
  public:
    explicit TClienteListas(TF_Entidade2_Cliente& tela);
    TClienteListas(const TClienteListas&) = delete;
    TClienteListas& operator=(const TClienteListas&) = delete;

    plat::UpdateSql Upd_Modelo_Etiqueta, UPD_CNAECliente, updTabelaPreco, Upd_Secao,
        updtContatoCliente;

    void B_AdicionaEtiquetaClick();
    void B_ExcluiEtiquetaClick();
    void B_AddCNAEClick();
    void B_ExcluiCNAEClick();
    void btnAdicionaTabelaPrecoClick();
    void btnExcluiTabelaPrecoClick();
    void b_add_secaoClick();
    void b_del_secaoClick();
    void DBGrid17Lookup(int coluna);
    void DBGrid17ColExit(int coluna);
    void SpeedButton27Click();
    void SpeedButton28Click();
    void SpeedButton29Click();

  private:
    void montaConsultas();
    void ligaGrades();
    void ligaBotoes();
    // After a CNAE change: the list again, the final-consumer refresh, and
    // the client read again and put in edit.
    void atualizaCNAE();
    // False, after the warning, when the client's type keeps the price tables.
    bool tabelaLivre();
    void reabreTabelaPreco();
    void antesDoPostTabela(plat::DataSet& q);
    void descricaoSecao();
    void descricaoTabela();
    void antesDoPostSecao();
    void antesDoPostContato();
    plat::Value codigoCliente() const;

    TF_Entidade2_Cliente& tela_;
};

}  // namespace registry
