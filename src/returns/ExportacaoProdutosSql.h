#pragma once

#include <QString>

// The statements of the shipped-box screen, each in its two forms: over this
// database's tables, or over the master database's through the link (the
// foreign tables of the schema "master").
namespace returns::expedidos {

// Where an order was found.
inline const QString kLocal = QStringLiteral("LOCAL");
inline const QString kRemoto = QStringLiteral("REMOTO");

// The boxes of an order (:sequencial_pedido), all or those under the items
// of one product code (:codigo_produto, 0 = all).
QString ListaCaixas(bool remoto);
// The items of an order (:sequencial_pedido) holding the box's product
// (:sequencial_produto_expedido) directly or through one or two levels of
// composition, restricted to one item unless :sequencial_item_pedido is 0;
// the lowest key first.
QString LocalizaItemDestino(bool remoto);
// An order's items of a product code (0 = all): description and key. The
// local destination form keeps an order without items.
QString ItemPedido(bool remoto, bool destinoLocal);
// The client's name and company of an order.
QString ClientePedido(bool remoto);
// The first product row of an order with its composite marks.
QString ProdutoComposto(bool remoto);
// Whether an order holds a product that stands in for another.
QString ProdutoSimilar(bool remoto);

}  // namespace returns::expedidos
