// The statements of the goods-return console: its item lists, work list,
// parameter rows and the look-ups its rules read.
#pragma once

#include <QString>

namespace returns::sql {

// The items of one order (SEQUENCIAL_PEDIDO), or of one invoice
// (SEQUENCIAL_NOTA_SAIDA), not yet in the work list; both with EMPRESA,
// CLIENTE (0 = any), DATA_INICIAL, DATA_FINAL.
QString itensPedido();
QString itensNota();
// The session's work list with its totals; INTEGRAL, TIPO, TIPO_REPRESENTANTE,
// SEQUENCIAL_PEDIDO.
QString workItemPedido();
QString representante();
QString parametros();
QString parametroVen();
QString empresas();
QString tituloAberto();
QString instrucaoTitulo();
// The orders of the same distribution with invoices and receivable titles.
QString pedidoAgrupado();

}  // namespace returns::sql
