#pragma once

#include <QString>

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

// The supplier's purchase block and its notes: the toolbar button that
// blocks or unblocks purchases (each click a row of the block history,
// whose newest row is the supplier's state), the history's tab, and the
// tab "Ocorrência" with its list and buttons. Blocks are written into the
// party's transaction; a note's save commits (record editor).
class AbaBloqueioFornecedor {
  public:
    AbaBloqueioFornecedor(plat::SpeedButton* botaoBloqueio, QWidget* abaHistorico,
                          QWidget* abaOcorrencia, FornecedorDaAba& fornecedor);
    AbaBloqueioFornecedor(const AbaBloqueioFornecedor&) = delete;
    AbaBloqueioFornecedor& operator=(const AbaBloqueioFornecedor&) = delete;

    // Both lists read for the stored supplier, the button's caption by its
    // newest block; Fecha closes them.
    void Abre();
    void Fecha();
    // "B" while the supplier is blocked for purchases.
    QString UltimoTipo() const;
    void B_BloquearCompraClick();
    void OcorrenciaClick(OperacaoSatelite operacao);

    plat::Query qryHistoricoBloqueio, qryOcorrencia;
    plat::UpdateSql updOcorrencia;
    plat::DataSource dsHistoricoBloqueio{&qryHistoricoBloqueio};
    plat::DataSource dsOcorrencia{&qryOcorrencia};
    plat::DBGrid *dbgHistoricoBloqueio, *dbgOcorrencia;
    plat::SpeedButton *btnAdicionaOcorrencia, *btnModificaOcorrencia, *btnExcluiOcorrencia;

  private:
    void montaHistorico(QWidget* pagina);
    void montaOcorrencia(QWidget* pagina);
    void ajustaLegenda();
    void novaOcorrencia();
    // The occurrence list read again unless it is read for the stored supplier.
    void garanteOcorrencias();

    plat::SpeedButton* botaoBloqueio_;
    FornecedorDaAba& fornecedor_;
    QWidget* dono_;
};

}  // namespace roles
