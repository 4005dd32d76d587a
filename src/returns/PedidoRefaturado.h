#pragma once

#include <QString>
#include <functional>
#include <initializer_list>
#include <memory>
#include <utility>

#include "core/Value.h"

namespace plat {
class DataSet;
class Query;
class UpdateSql;
}  // namespace plat

namespace returns {

// The re-billed order of a "Refaturamento" return as one record: the read
// (orders without and with a sales team), the writes, the defaults of a new
// order and the checks every save of it passes. The wizard owns the
// dataset; the order entry is the one screen that saves it and answers the
// checks' questions about its own state.
struct EntradaPedido {
    QString filtroDigitacao;  // "E" by sales team, "R" by region
    int especiePagamentoCliente = 0;
    bool tabelaHabilitada = false;  // the price-table look-up button is enabled
    bool todasRegioes = false;      // VISUALIZAR_PEDIDOS of the user
    std::function<void()> focaEquipe;
};

// Statements of the order screens with their values bound by name; a name
// the text does not hold is skipped, so optional clauses share one list.
using ValoresSql = std::initializer_list<std::pair<const char*, plat::Value>>;
std::unique_ptr<plat::Query> AbreSql(const QString& sql, ValoresSql valores);
void ExecutaSql(const QString& sql, ValoresSql valores);
bool ExisteSql(const QString& sql, ValoresSql valores);

void PreparaPedido(plat::Query& pedido, plat::UpdateSql& gravacao);

// Numbers a new order from the company's sequence and fills its defaults;
// returns the key. With controlled numbering the order's event row is
// written at once.
double NovoPedido(plat::DataSet& pedido, int empresa);

// The checks before every save; a refusal shows its message and aborts.
void ValidaPedido(plat::DataSet& pedido, const EntradaPedido& entrada);

}  // namespace returns
