// The move of boxes between two orders, here or at the master database, and
// the label-control rows that record it.
#include <QDateTime>
#include <cstring>
#include <set>

#include "db/Field.h"
#include "db/PgResult.h"
#include "frame/TelaComum.h"
#include "frame/U_TALDA.h"
#include "returns/ExportacaoProdutosSql.h"
#include "returns/PedidoRefaturado.h"
#include "returns/U_ExportacaoProdutosExpedidos.h"

namespace returns {

namespace {

using LoteCaixa = std::vector<plat::Database::Statement>;

// Wraps a statement with its named values so that it can be queued in a batch. An empty value list
// is passed for statements that take no parameters, such as the replication calls.
plat::Database::Statement instrucaoCaixa(
    const QString& sql, const std::vector<std::pair<QString, plat::Value>>& valores) {
    return plat::Database::Statement::bound(sql, valores);
}

// Builds the call that switches replication mode on or off for one database. The master's
// functions sit directly in the schema `master`, the local ones in `pkg_rpl`, so (true, false)
// gives `SELECT master.disable_replication_mode()`.
plat::Database::Statement replicacao(bool master, bool liga) {
    const QString funcao = liga ? QStringLiteral("enable_replication_mode()")
                                : QStringLiteral("disable_replication_mode()");
    return instrucaoCaixa(QStringLiteral("SELECT ") +
                              (master ? QStringLiteral("master.") : QStringLiteral("pkg_rpl.")) +
                              funcao,
                          {});
}

// A copy of a box into the other database under a key drawn there; the
// fields a box gets at its first shipment are left empty.
QString copiaCaixa(bool paraMaster) {
    // The copy always runs from the other schema into the target: with `paraMaster` true it reads
    // `talda_ven` and inserts into `master`, otherwise the reverse.
    const QString de = paraMaster ? QStringLiteral("talda_ven") : QStringLiteral("master");
    const QString para = paraMaster ? QStringLiteral("master") : QStringLiteral("talda_ven");
    // The WHERE clause names both the box and the item it was listed under, so a box that has
    // since left that item inserts zero rows. MoveCaixas depends on that count to notice the loss.
    // The item comes from the parameter, `liberado` is fixed at 1 and the creating user is the
    // current session; the other listed columns are carried over unchanged.
    return QStringLiteral(
               "INSERT INTO %2.item_pedido_lote (id_item_pedido_lote, sequencial_item_pedido,"
               " id_lote, peso, numero_caixa, data_producao, sequencial_produto, quantidade,"
               " data_movimentacao, peso_embalagem, distribuido, id_lote_validade,"
               " id_item_prateleira, codigo_almoxarifado, liberado, usuario_criacao)"
               " SELECT (SELECT id_item_pedido_lote FROM %2.proximo_item_pedido_lote),"
               " :seq_item_pedido_destino, id_lote, peso, numero_caixa, data_producao,"
               " sequencial_produto, quantidade, data_movimentacao, peso_embalagem, distribuido,"
               " id_lote_validade, id_item_prateleira, codigo_almoxarifado, 1, session_user"
               " FROM %1.item_pedido_lote WHERE id_item_pedido_lote = :id_item_pedido_lote"
               " AND sequencial_item_pedido = :seq_item_pedido_origem")
        .arg(de, para);
}

// The statements that move one box, by where the two orders live, and which
// of them moves it. Each acts only while the box is still on the item it was
// listed under: a box another clerk moved meanwhile is not moved again.
struct MoveDeCaixa {
    LoteCaixa lote;
    // Index within `lote` of the statement whose affected-row count proves the move. It must be
    // kept in step whenever statements are inserted before that one.
    size_t movimento = 0;
};

// Picks one of three batches: both orders local, both at the master, or one on each side. `origem`
// and `item` are order items, not orders, and `caixa` is the key of the box row, not the number
// printed in messages.
MoveDeCaixa moveCaixa(const QString& linkOrigem, const QString& linkDestino, double caixa,
                      double origem, double item) {
    // One value list serves the whole batch, although some statements use only part of it; the
    // consistency call, for instance, needs just the box key.
    const std::vector<std::pair<QString, plat::Value>> v = {
        {QStringLiteral("id_item_pedido_lote"), caixa},
        {QStringLiteral("seq_item_pedido_origem"), origem},
        {QStringLiteral("seq_item_pedido_destino"), item}};
    const bool origemLocal = linkOrigem == expedidos::kLocal,
               destinoLocal = linkDestino == expedidos::kLocal;
    if (linkOrigem.isEmpty() || linkDestino.isEmpty())
        return {};
    // Shared condition of the statements that lock, update or delete the box. Dropping the item
    // test would let a stale listing move a box that already belongs to another item.
    const QString daCaixa = QStringLiteral(
        " WHERE id_item_pedido_lote = :id_item_pedido_lote"
        " AND sequencial_item_pedido = :seq_item_pedido_origem");
    // With both orders here, a single UPDATE re-attaches the box and keeps its key. It is the
    // first statement, hence index 0, and the consistency refresh follows because it has to see
    // the new item.
    if (origemLocal && destinoLocal)
        return {
            {instrucaoCaixa(QStringLiteral("UPDATE /*PRG #6174*/ talda_ven.item_pedido_lote SET"
                                           " sequencial_item_pedido = :seq_item_pedido_destino") +
                                daCaixa,
                            v),
             instrucaoCaixa(QStringLiteral("SELECT pkg_item_pedido_lote.atualiza_consist_item_"
                                           "recepcao(:id_item_pedido_lote)"),
                            v)},
            0};
    // Same re-attachment at the master, but enclosed in the master's replication mode. The
    // enabling call takes index 0, which pushes the UPDATE to index 1.
    if (!origemLocal && !destinoLocal)
        return {
            {replicacao(true, true),
             instrucaoCaixa(QStringLiteral("UPDATE /*PRG #6174*/ master.item_pedido_lote SET"
                                           " sequencial_item_pedido = :seq_item_pedido_destino") +
                                daCaixa,
                            v),
             instrucaoCaixa(
                 QStringLiteral(
                     "SELECT master.atualiza_consist_item_recepcao(:id_item_pedido_lote)"),
                 v),
             replicacao(true, false)},
            1};
    // Across the link the box is copied and then deleted: it is locked first,
    // so a second clerk's copy waits and then finds it gone.
    const QString apaga = origemLocal ? QStringLiteral("talda_ven") : QStringLiteral("master");
    // Counting from zero: two replication calls (0, 1), the lock (2), the copy (3), the delete
    // (4), then replication switched off in reverse order. The copy is the statement checked, and
    // it must precede the delete because it reads the row that the delete removes.
    return {
        {replicacao(false, true), replicacao(true, true),
         instrucaoCaixa(QStringLiteral("SELECT 1 FROM %1.item_pedido_lote").arg(apaga) + daCaixa +
                            QStringLiteral(" FOR UPDATE"),
                        v),
         instrucaoCaixa(copiaCaixa(origemLocal), v),
         instrucaoCaixa(QStringLiteral("DELETE FROM %1.item_pedido_lote").arg(apaga) + daCaixa, v),
         replicacao(true, false), replicacao(false, false)},
        3};
}

// Tells whether the order's category generates entry consistency checks. The lookup reads only the
// local schema, and an order or category not found there counts as no.
bool categoriaGeraConsistencia(double pedido) {
    auto q = AbreSql(QStringLiteral("SELECT c.gera_consistencia_entrada"
                                    " FROM talda_ven.pedido p, talda_ven.categoria_pedido c"
                                    " WHERE c.sequencial_categoria_pedido ="
                                    " p.sequencial_categoria_pedido"
                                    " AND p.sequencial_pedido = :sequencial_pedido"),
                     {{"sequencial_pedido", pedido}});
    return !q->isEmpty() && q->field(0).value().toDouble() == 1;
}

// Closing and opening again fetches the rows afresh after a move or a rollback. A list that was
// never given its SQL is left alone, since there is nothing to open.
void reabreLista(plat::Query& lista) {
    if (lista.sql().text().isEmpty())
        return;
    lista.close();
    lista.open();
}

}  // namespace

// Runs a whole transfer: checks the request, moves the boxes, refreshes the items affected,
// records the labels and commits, all in one transaction. The checks come before the transaction
// is touched, so a refusal there leaves a caller's transaction as it was. Code after each
// `abortaEm` relies on that call not returning.
void TF_ExportacaoProdutosExpedidos::TransfereCaixas(const Movimento& m) {
    // List 1 will hold the items that lose boxes and list 2 those that receive them. Values left
    // from an earlier move would make AtualizaItens recalculate unrelated items.
    frame::ClearInList(1);
    frame::ClearInList(2);
    // While undoing a transfer, having nothing left to move is a normal end, so it returns
    // quietly; a clerk pressing a button gets the message instead.
    if (!m.de->active() || m.de->isEmpty()) {
        if (vDesfazerTransferenciaPedido)
            return;
        abortaEm(m.gradeDe, QStringLiteral("Nenhum Registro encontrado para transferir !"));
    }
    // Text that is not a whole number converts to 0 and therefore counts as empty: "", "0" and
    // "12x" all give true, while "15" gives false.
    const auto zeroOuVazio = [](const plat::Edit* e) {
        const QString t = e->text().trimmed();
        return t.isEmpty() || t.toLongLong() == 0;
    };
    // Once the origin is narrowed to one item, the destination item must be named too. Leaving
    // both blank passes this check.
    if (!zeroOuVazio(Edt_ItemOrigem) && zeroOuVazio(Edt_ItemDestino))
        abortaEm(Edt_ItemDestino, QStringLiteral("Selecione o item de destino!"));
    // One selection of every row: row by row the grid would redo its list
    // of selected rows at each step.
    if (m.todos) {
        // The rows are all fetched before being selected, so that the selection does not stop at
        // those already loaded.
        m.de->fetchAll();
        m.gradeDe->selectAll();
    }
    if (m.gradeDe->selectedRows().empty())
        abortaEm(m.gradeDe, QStringLiteral("Selecione a(s) etiqueta(s) mantendo a tecla CTRL "
                                           "pressionada e clicando na linha desejada !"));
    if (m.pedidoOrigem == 0)
        abortaEm(
            m.gradeDe,
            QStringLiteral("É necessário selecionar o pedido onde se encontram as etiquetas !"));
    if (m.pedidoDestino == 0)
        abortaEm(m.gradeDe,
                 QStringLiteral(
                     "É necessário selecionar o pedido para onde serão movidas as etiquetas !"));
    // Boxes may not leave an order in situation 'F' (invoiced) in ordinary use. Returns and
    // invoice cancellations are exempt, as they work on invoiced orders.
    if (!executandoDevolucao && !executandoCancelamentoNFe &&
        ExisteSql(QStringLiteral("SELECT 1 FROM TALDA_VEN.PEDIDO WHERE SEQUENCIAL_PEDIDO ="
                                 " :SEQUENCIAL_PEDIDO AND SITUACAO = 'F'"),
                  {{"SEQUENCIAL_PEDIDO", m.pedidoOrigem}}))
        abortaEm(m.gradeDe,
                 QStringLiteral("Não é permitido exportar caixas de Pedidos já Faturados!"));

    plat::Database& db = frame::db();
    // A caller's transaction (the return's) ends here with the move; the
    // caller gets a fresh one to carry on, so its own commit or rollback
    // still has something to end.
    const bool doChamador = db.inTransaction();
    if (!doChamador)
        db.startTransaction();
    try {
        QStringList recusados;
        std::vector<double> movidas;
        MoveCaixas(m, recusados, movidas);
        // Needs the two lists that MoveCaixas fills at its end, so it cannot run earlier.
        AtualizaItens(m);
        if (!recusados.isEmpty())
            frame::informa(QStringLiteral("Os seguintes produtos não estão cadastrados no pedido "
                                          "destino e não puderam ser transferidos.\r") +
                           recusados.join(QStringLiteral("\r")));
        // Only the boxes actually moved are recorded, in the same transaction, so the label
        // control and the boxes are committed or rolled back together.
        GravaControleEtiquetas(m, movidas);
        db.commit();
    } catch (const std::exception& e) {
        transacaoDesfeita = true;
        // The failed step may already have ended the transaction, so its state is tested before
        // rolling back. A caller still gets a new one, and the lists are read again afterwards to
        // show the boxes where the rollback left them.
        if (db.inTransaction())
            db.rollback();
        if (doChamador)
            db.startTransaction();
        reabreLista(Q_Origem);
        reabreLista(Q_Destino);
        // A silent abort is rethrown as it is, keeping its type so that it can still be told apart
        // from an error to be shown. Other exceptions leave as a `plat::Error` carrying just the
        // message.
        if (dynamic_cast<const plat::SilentAbort*>(&e))
            throw;
        if (const auto* erro = dynamic_cast<const plat::Error*>(&e))
            throw plat::Error(erro->message());
        throw plat::Error(QString::fromUtf8(e.what()));
    }
    if (doChamador)
        db.startTransaction();
    reabreLista(Q_Origem);
    reabreLista(Q_Destino);
}

// Finds an item in the destination order for each selected box and moves the box there with its
// own batch. Product names that found no item go to `recusados`, and the numbers of moved boxes to
// `movidas`. A box found to be gone throws, which makes TransfereCaixas undo the earlier boxes as
// well.
void TF_ExportacaoProdutosExpedidos::MoveCaixas(const Movimento& m, QStringList& recusados,
                                                std::vector<double>& movidas) {
    plat::Query localiza;
    // The query text depends only on where the destination lives, so it is set once; the loop
    // changes just the parameters, closing and reopening the query for each box.
    localiza.sql().setText(expedidos::LocalizaItemDestino(m.linkDestino != expedidos::kLocal));
    const bool consistencia = categoriaGeraConsistencia(m.pedidoOrigem);
    // Sets keep each item once however many boxes it loses or gains: three boxes going from item
    // 10 to item 25 leave one entry in each.
    std::set<double> perderam, receberam;
    QString ultimoRecusado;
    for (const plat::Bookmark& b : m.gradeDe->selectedRows()) {
        m.de->gotoBookmark(b);
        const QString produto = m.de->fieldByName(QStringLiteral("PRODUTO")).asString();
        const double caixa =
            m.de->fieldByName(QStringLiteral("ID_ITEM_PEDIDO_LOTE")).value().toDouble();
        const double numero = m.de->fieldByName(QStringLiteral("NUMERO_CAIXA")).value().toDouble();
        localiza.close();
        localiza.paramByName(QStringLiteral("sequencial_produto_expedido"))
            .setValue(m.de->fieldByName(QStringLiteral("PRODUTO_EXPEDIDO")).value());
        localiza.paramByName(QStringLiteral("sequencial_pedido")).setValue(m.pedidoDestino);
        localiza.paramByName(QStringLiteral("sequencial_item_pedido")).setValue(m.itemDestino);
        localiza.open();
        // A box whose product the destination lacks stays where it is, with
        // its reception checks.
        if (localiza.isEmpty()) {
            // Only consecutive repeats are dropped: rows of products A, A, B are reported as A, B.
            if (produto != ultimoRecusado)
                recusados << produto;
            ultimoRecusado = produto;
            continue;
        }
        const double item = localiza.field(0).value().toDouble();
        const double origem =
            m.de->fieldByName(QStringLiteral("SEQUENCIAL_ITEM_PEDIDO")).value().toDouble();
        MoveDeCaixa move = moveCaixa(m.linkOrigem, m.linkDestino, caixa, origem, item);
        LoteCaixa& lote = move.lote;
        const size_t movimento = move.movimento;
        // Appended after the move statements so that the index in `movimento` stays valid. It
        // clears the reception checks by box number and origin order.
        if (consistencia)
            lote.push_back(
                instrucaoCaixa(QStringLiteral("DELETE FROM talda_ven.consistencia_item_recepcao"
                                              " WHERE numero_caixa = :numero_caixa"
                                              " AND sequencial_pedido = :sequencial_pedido"),
                               {{QStringLiteral("numero_caixa"), numero},
                                {QStringLiteral("sequencial_pedido"), m.pedidoOrigem}}));
        if (!lote.empty())
            frame::db().executeBatch(lote, [&](size_t i, const plat::PgResult& r) {
                // PQcmdTuples gives the affected-row count as text; "0" on the moving statement
                // means the box was no longer on the listed item. The number is cast to an integer
                // for the message because a double such as 1234567 would be printed as
                // 1.23457e+06.
                if (i == movimento && std::strcmp(PQcmdTuples(r.get()), "0") == 0)
                    throw plat::Error(
                        QStringLiteral("A caixa %1 não está mais no pedido de origem: outro "
                                       "usuário a moveu. Verifique!")
                            .arg(qint64(numero)));
            });
        perderam.insert(origem);
        receberam.insert(item);
        // Holds the box number, not the row key, because the control table identifies boxes by
        // NUMERO_CAIXA and a copy across databases gets a new key.
        movidas.push_back(numero);
    }
    for (double i : perderam)
        frame::AddToInList(1, i);
    for (double i : receberam)
        frame::AddToInList(2, i);
}

void TF_ExportacaoProdutosExpedidos::AtualizaItens(const Movimento& m) {
    // Both lists empty means that every selected box was refused, so there is nothing to
    // recalculate.
    if (!ExisteSql(QStringLiteral("SELECT 1 FROM talda.clausula_in WHERE chave IN (1, 2)"), {}))
        return;
    LoteCaixa bloco;
    // The items that lost boxes are recalculated only for a local origin in ordinary use; returns
    // and cancellations skip this step.
    if (m.linkOrigem == expedidos::kLocal && !executandoDevolucao && !executandoCancelamentoNFe)
        bloco.push_back(
            instrucaoCaixa(QStringLiteral("SELECT pkg_item_pedido_lote.atualiza_item_pedido("
                                          "numero) FROM talda.clausula_in WHERE chave = 1"),
                           {}));
    const QString esquema =
        m.linkDestino == expedidos::kLocal ? QStringLiteral("talda_ven") : QStringLiteral("master");
    const QString pacote = m.linkDestino == expedidos::kLocal
                               ? QStringLiteral("pkg_item_pedido_lote")
                               : QStringLiteral("master");
    // Receiving items are marked as shipped before the recalculation below, so that it runs on
    // items already flagged.
    bloco.push_back(instrucaoCaixa(QStringLiteral("UPDATE %1.item_pedido SET expedido = 1 WHERE"
                                                  " sequencial_item_pedido IN (SELECT numero FROM"
                                                  " talda.clausula_in WHERE chave = 2)")
                                       .arg(esquema),
                                   {}));
    bloco.push_back(instrucaoCaixa(QStringLiteral("SELECT %1.atualiza_item_pedido(numero)"
                                                  " FROM talda.clausula_in WHERE chave = 2")
                                       .arg(pacote),
                                   {}));
    frame::db().executeBatch(bloco, nullptr);
}

// Records each moved box, unless the move cancels a recorded one. If box 700 went from order 10 to
// order 20, a row exists; bringing it back from 20 to 10 deletes that row and writes none.
// `caixas` holds box numbers.
void TF_ExportacaoProdutosExpedidos::GravaControleEtiquetas(const Movimento& m,
                                                            const std::vector<double>& caixas) {
    plat::Query grava;
    grava.sql().setText(QStringLiteral(
        "INSERT INTO TALDA_VEN.CONTROLE_ETIQUETA (ID_CONTROLE_ETIQUETA, NUMERO_CAIXA,"
        " SEQUENCIAL_PEDIDO_ORIGEM, SEQUENCIAL_PEDIDO_DESTINO, DATA_TRANSFERENCIA,"
        " USUARIO_TRANSFERENCIA) VALUES (:ID_CONTROLE_ETIQUETA, :NUMERO_CAIXA,"
        " :SEQUENCIAL_PEDIDO_ORIGEM, :SEQUENCIAL_PEDIDO_DESTINO, :DATA_TRANSFERENCIA,"
        " session_user)"));
    for (double caixa : caixas) {
        if (DesfazControleEtiqueta(caixa, m.pedidoOrigem, m.pedidoDestino))
            continue;
        grava.paramByName(QStringLiteral("ID_CONTROLE_ETIQUETA"))
            .setValue(
                double(frame::NextSequenceValue(QStringLiteral("TALDA_VEN.SQ_CONTROLE_ETIQUETA"))));
        grava.paramByName(QStringLiteral("NUMERO_CAIXA")).setValue(caixa);
        grava.paramByName(QStringLiteral("SEQUENCIAL_PEDIDO_ORIGEM")).setValue(m.pedidoOrigem);
        grava.paramByName(QStringLiteral("SEQUENCIAL_PEDIDO_DESTINO")).setValue(m.pedidoDestino);
        grava.paramByName(QStringLiteral("DATA_TRANSFERENCIA"))
            .setValue(QDateTime::currentDateTime());
        grava.execSql();
    }
}

bool TF_ExportacaoProdutosExpedidos::DesfazControleEtiqueta(double caixa, double pedidoA,
                                                            double pedidoB) {
    auto q = AbreSql(QStringLiteral("SELECT ID_CONTROLE_ETIQUETA, SEQUENCIAL_PEDIDO_ORIGEM,"
                                    " SEQUENCIAL_PEDIDO_DESTINO FROM TALDA_VEN.CONTROLE_ETIQUETA"
                                    " WHERE NUMERO_CAIXA = :NUMERO_CAIXA"
                                    " ORDER BY ID_CONTROLE_ETIQUETA"),
                     {{"NUMERO_CAIXA", caixa}});
    if (q->isEmpty())
        return false;
    const double origem = q->field(1).value().toDouble(), destino = q->field(2).value().toDouble();
    // The pair of orders matches in either direction, so the caller need not know which way the
    // recorded transfer went. A row for other orders is left in place and the caller writes a new
    // one.
    if (!((origem == pedidoA && destino == pedidoB) || (origem == pedidoB && destino == pedidoA)))
        return false;
    ExecutaSql(QStringLiteral("DELETE FROM TALDA_VEN.CONTROLE_ETIQUETA"
                              " WHERE ID_CONTROLE_ETIQUETA = :ID_CONTROLE_ETIQUETA"),
               {{"ID_CONTROLE_ETIQUETA", q->field(0).value()}});
    return true;
}

}  // namespace returns
