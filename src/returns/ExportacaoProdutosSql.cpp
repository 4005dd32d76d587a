/*
 * Builds the queries that look up orders, their items and their shipped boxes, either in this
 * database or in its copy under the master schema. The remoto flag passes through tabela and ven,
 * which choose the prefix of the table names, so one SQL text serves both sides. Names written out
 * in full inside a query stay local in both cases.
 */
#include "returns/ExportacaoProdutosSql.h"

namespace returns::expedidos {

namespace {

// A table of this database or its twin at the master.
QString tabela(bool remoto, const char* esquema, const char* nome) {
    // ("talda_ven", "produto") gives talda_ven.produto here and master.produto remotely. The
    // schema is dropped there, so tables of all schemas share one set of names.
    return (remoto ? QStringLiteral("master.") : QString::fromLatin1(esquema) + QLatin1Char('.')) +
           QString::fromLatin1(nome);
}

QString ven(bool remoto, const char* nome) {
    return tabela(remoto, "talda_ven", nome);
}

// A product code of 0 stands for every product.
const char* const porCodigo =
    "CASE WHEN CAST(:codigo_produto AS numeric) = 0 THEN %1.codigo_produto"
    " ELSE CAST(:codigo_produto AS numeric) END";

}  // namespace

// Here p is the product ordered and pr the one in the box, which may differ; the product code
// filters on the ordered one. The codigo_sif subquery reads the local talda_pcp tables even for
// remote boxes, and is null when the box has no entry there.
QString ListaCaixas(bool remoto) {
    return QStringLiteral(
               "SELECT /*PRG #6174*/ '%1' tipo, l.id_item_pedido_lote, l.sequencial_item_pedido,"
               " l.numero_caixa, l.sequencial_produto,"
               " substr(TO_CHAR(pr.codigo_produto,'00000000') || ' - ' || pr.descricao, 1, 250)"
               " produto, l.peso, l.data_producao, l.quantidade, i.sequencial_produto "
               "produto_pedido,"
               " l.sequencial_produto produto_expedido,"
               " (SELECT max(NVL(t.sif, e.codigo_sif)) FROM talda_pcp.lote_entrada e"
               " LEFT JOIN talda_pcp.item_tabela_pcp t ON t.id_item_tabela_pcp = "
               "e.id_item_tabela_pcp"
               " WHERE e.numero_caixa = l.numero_caixa) codigo_sif"
               " FROM %2 l JOIN %3 i ON i.sequencial_item_pedido = l.sequencial_item_pedido"
               " JOIN %4 p ON p.sequencial_produto = i.sequencial_produto"
               " JOIN %4 pr ON pr.sequencial_produto = l.sequencial_produto"
               " WHERE i.sequencial_pedido = :sequencial_pedido AND p.codigo_produto = %5"
               " ORDER BY l.numero_caixa, l.id_item_pedido_lote")
        .arg(remoto ? QStringLiteral("REMOTO") : QStringLiteral("LOCAL"),
             ven(remoto, "item_pedido_lote"), ven(remoto, "item_pedido"), ven(remoto, "produto"),
             QString::fromLatin1(porCodigo).arg(QLatin1Char('p')));
}

// Finds order items that can receive a shipped product: the item for the product itself, or for a
// product that contains it one or two composition levels down. UNION drops items found twice. The
// result is sorted by item number, not by closeness of match, so item 7 found through a
// composition precedes an exact item 12.
QString LocalizaItemDestino(bool remoto) {
    // Pasted into all three branches, so the order and item limits hold in each; an item number of
    // 0 accepts any item.
    const QString item = QStringLiteral(
        " AND i.sequencial_pedido = :sequencial_pedido AND (CAST(:sequencial_item_pedido AS "
        "numeric)"
        " = 0 OR i.sequencial_item_pedido = CAST(:sequencial_item_pedido AS numeric))");
    return QStringLiteral(
               "SELECT /*PRG #6174*/ i.sequencial_item_pedido FROM %1 i"
               " WHERE i.sequencial_produto = :sequencial_produto_expedido%3"
               " UNION SELECT i.sequencial_item_pedido FROM %1 i"
               " JOIN %2 c ON c.sequencial_produto = i.sequencial_produto"
               " WHERE c.sequencial_produto_filho = :sequencial_produto_expedido%3"
               " UNION SELECT i.sequencial_item_pedido FROM %1 i"
               " JOIN %2 c1 ON c1.sequencial_produto = i.sequencial_produto"
               " JOIN %2 c2 ON c2.sequencial_produto = c1.sequencial_produto_filho"
               " WHERE c2.sequencial_produto_filho = :sequencial_produto_expedido%3"
               " ORDER BY 1")
        .arg(ven(remoto, "item_pedido"), ven(remoto, "composicao"), item);
}

QString ItemPedido(bool remoto, bool destinoLocal) {
    const QString codigo = QString::fromLatin1(porCodigo).arg(QStringLiteral("pr"));
    // destinoLocal overrides remoto. The left join with nvl still returns the product's
    // description, with a null item, for an order that has no items yet. If the order has items
    // but none match the code, no row comes back.
    if (destinoLocal)
        return QStringLiteral(
                   "SELECT /*PRG #6174*/ pr.descricao, i.sequencial_item_pedido"
                   " FROM talda_ven.pedido p LEFT JOIN talda_ven.item_pedido i"
                   " ON i.sequencial_pedido = p.sequencial_pedido, talda_ven.produto pr"
                   " WHERE pr.codigo_produto = %1"
                   " AND pr.sequencial_produto = nvl(i.sequencial_produto, pr.sequencial_produto)"
                   " AND p.sequencial_pedido = :sequencial_pedido LIMIT 1")
            .arg(codigo);
    // Requires an existing item, and takes the lowest item number when several match.
    return QStringLiteral(
               "SELECT /*PRG #6174*/ pr.descricao, i.sequencial_item_pedido FROM %1 pr, %2 i, %3 p"
               " WHERE pr.codigo_produto = %4 AND pr.sequencial_produto = i.sequencial_produto"
               " AND i.sequencial_pedido = p.sequencial_pedido"
               " AND p.sequencial_pedido = :sequencial_pedido"
               " ORDER BY i.sequencial_item_pedido LIMIT 1")
        .arg(ven(remoto, "produto"), ven(remoto, "item_pedido"), ven(remoto, "pedido"), codigo);
}

QString ClientePedido(bool remoto) {
    return QStringLiteral(
               "SELECT /*PRG #6174*/ c.razao_social, p.codigo_empresa FROM %1 p, %2 c"
               " WHERE p.codigo_cliente = c.codigo_cliente AND p.sequencial_pedido = "
               ":sequencial_pedido")
        .arg(ven(remoto, "pedido"), tabela(remoto, "talda_fin", "cliente"));
}

// Judges the order by its first item alone. composicao_virtual is called locally even for a remote
// order.
QString ProdutoComposto(bool remoto) {
    return QStringLiteral(
               "SELECT pr.sequencial_produto, pr.romaneio_composicao,"
               " talda_mat.composicao_virtual(pr.codigo_material) composicao_virtual"
               " FROM %1 p, %2 i, %3 pr WHERE i.sequencial_pedido = p.sequencial_pedido"
               " AND pr.sequencial_produto = i.sequencial_produto"
               " AND p.sequencial_pedido = :sequencial_pedido"
               " ORDER BY i.sequencial_item_pedido LIMIT 1")
        .arg(ven(remoto, "pedido"), ven(remoto, "item_pedido"), ven(remoto, "produto"));
}

// The answer is whether a row comes back. An item counts when its product appears in grupo_produto
// on either side, as the product or as the one replaced.
QString ProdutoSimilar(bool remoto) {
    return QStringLiteral(
               "SELECT 1 FROM %1 i WHERE i.sequencial_pedido = :sequencial_pedido"
               " AND EXISTS (SELECT 1 FROM %2 g WHERE g.sequencial_produto = i.sequencial_produto"
               " OR g.produto_substituido = i.sequencial_produto) LIMIT 1")
        .arg(ven(remoto, "item_pedido"), ven(remoto, "grupo_produto"));
}

}  // namespace returns::expedidos
