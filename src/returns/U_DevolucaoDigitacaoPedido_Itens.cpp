// The item side of the re-billed order entry: the grid, the returned items
// added to the order, compositions, and the checks and price rules every
// stored item passes.
#include <QHBoxLayout>
#include <cmath>

#include "core/Currency.h"
#include "db/Field.h"
#include "frame/TelaComum.h"
#include "frame/U_TALDA.h"
#include "returns/U_DevolucaoDigitacaoPedido.h"
#include "returns/U_DevolucaoMercadoria.h"
#include "returns/U_DevolucaoMercadoriaAssistente.h"

namespace returns {

// Scaling by 100 first lets nearbyint round at the cent under the current rounding mode, which by
// default sends exact halves to the even neighbour: 0.125 becomes 12.5, then 12, giving 0.12,
// while 0.375 gives 0.38. A decimal half with no exact binary form follows its stored value, so
// 1.005 gives 1.00.
double Arredonda(double x) {
    return std::nearbyint(x * 100.0) / 100.0;
}

namespace {

// A column that the result does not have yields an empty value instead of an error. A misspelled
// name therefore goes unnoticed here and shows up later as an empty text or number in the rule
// that reads it.
plat::Value colItem(plat::DataSet& d, const char* nome) {
    plat::Field* f = d.findField(QString::fromLatin1(nome));
    return f ? f->value() : plat::Value();
}

void poeItem(plat::DataSet& d, const char* nome, const plat::Value& v) {
    d.fieldByName(QString::fromLatin1(nome)).setValue(v);
}

// Control does not come back from here, so the checks below need no else branch: code after a
// refusal runs only when the check passed. Called during the before-post event, it stops the row
// before it is stored.
[[noreturn]] void recusaItem(const QString& texto, plat::MsgType tipo) {
    plat::messageDlg(texto, tipo, plat::Btn::Ok);
    frame::aborta();
}

}  // namespace

// Builds the tab, the item queries and their events in one go. It has to run before abreItens,
// which fills the two labels and opens the queries whose text is set here.
void TF_DevolucaoDigitacaoPedido::criaItens() {
    auto* layout = new QVBoxLayout(TS_Produtos);
    GridItens = new plat::DBGrid(QStringLiteral("GridItens"), TS_Produtos);
    std::vector<plat::GridColumn> colunas = {
        {QStringLiteral("CODIGO_PRODUTO"), QStringLiteral("Produto"), 70},
        {QStringLiteral("NOME"), QStringLiteral("Descrição"), 220},
        {QStringLiteral("DATA_VALIDADE"), QStringLiteral("Validade"), 80},
        {QStringLiteral("QUANTIDADE"), QStringLiteral("Quantidade"), 80},
        {QStringLiteral("TIPO_UNIDADE_MEDIDA"), QStringLiteral("Und"), 40},
        {QStringLiteral("VALOR_UNITARIO"), QStringLiteral("Unitário"), 80},
        {QStringLiteral("VALOR_TOTAL"), QStringLiteral("Total"), 90},
        {QStringLiteral("UNIDADE_MEDIDA_FATURAMENTO"), QStringLiteral("Unidade Faturamento"), 80},
        {QStringLiteral("QUANTIDADE_FATURAMENTO"), QStringLiteral("Quantidade Faturamento"), 90},
        {QStringLiteral("VALOR_UNITARIO_FATURAMENTO"), QStringLiteral("Vr. Unitário Faturamento"),
         90},
    };
    // These are positions in the list above, leaving quantity (3), unit price (5) and the three
    // billing columns (7 to 9) open to typing. Inserting or moving a column shifts them, as well
    // as the index 3 that the other methods use to put the cursor on the quantity.
    for (int i : {0, 1, 2, 4, 6})
        colunas[size_t(i)].readOnly = true;
    GridItens->setColumns(std::move(colunas));
    GridItens->setDataSource(&DS_Itens);
    layout->addWidget(GridItens, 1);
    auto* rodape = new QHBoxLayout;
    LbTotalPedido = new plat::Label(QStringLiteral("LbTotalPedido"), QString(), TS_Produtos);
    LbPesoPedido = new plat::Label(QStringLiteral("LbPesoPedido"), QString(), TS_Produtos);
    B_AdicionaItens = new plat::SpeedButton(QStringLiteral("B_AdicionaItens"),
                                            QStringLiteral("&Adiciona Itens"), TS_Produtos);
    B_Composicao = new plat::SpeedButton(QStringLiteral("B_Composicao"),
                                         QStringLiteral("&Composição"), TS_Produtos);
    B_Composicao->setToolTip(QStringLiteral("Inclui Produto Composição"));
    // Stays disabled until B_AdicionaItensClick has run, because a composition replaces an item
    // that is already in the order.
    B_Composicao->setEnabled(false);
    B_ExcluiItem = new plat::SpeedButton(QStringLiteral("B_ExcluiItem"), QStringLiteral("Exclui"),
                                         TS_Produtos);
    for (QWidget* w : std::initializer_list<QWidget*>{
             new plat::Label(QStringLiteral("Label_Total"), QStringLiteral("Valor Total Pedido"),
                             TS_Produtos),
             LbTotalPedido,
             new plat::Label(QStringLiteral("Label_Peso"), QStringLiteral("Peso Total Pedido"),
                             TS_Produtos),
             LbPesoPedido, B_AdicionaItens, B_Composicao, B_ExcluiItem})
        rodape->addWidget(w);
    layout->addLayout(rodape);
    B_AdicionaItens->onClick = [this](QWidget&) { B_AdicionaItensClick(); };
    B_Composicao->onClick = [this](QWidget&) { B_ComposicaoClick(); };
    B_ExcluiItem->onClick = [this](QWidget&) { ExcluiItem(); };

    Q_Itens.setName(QStringLiteral("Q_Itens"));
    // Units come out as UN and KG for display, while the table holds U and P, so Q_ItensBeforePost
    // has to turn them back before storing. A U item is priced by net weight: 10 units of 2.5 kg
    // at 4.00 total 100.00, whereas 10 under P total 40.00. Each line is rounded before the sum,
    // and the windowed grand total repeats on every row, so any row can supply it.
    Q_Itens.sql().setText(QStringLiteral(
        "SELECT /*PRG #5122*/ i.sequencial_item_pedido, i.sequencial_produto,"
        " i.sequencial_pedido, i.quantidade, i.valor_unitario, i.valor_unitario_tabela,"
        " i.acrescimo_financeiro, i.desconto, i.data_validade, i.modo_embarque, i.preco_custo,"
        " i.rotulo, i.expedido expedido_item, i.quantidade_faturamento,"
        " i.unidade_medida_faturamento, i.valor_unitario_faturamento, i.peso_minimo_negociado,"
        " i.valor_unitario_minimo,"
        " CASE i.tipo_unidade_medida WHEN 'U' THEN 'UN' WHEN 'P' THEN 'KG'"
        "      ELSE i.tipo_unidade_medida END tipo_unidade_medida,"
        " CASE WHEN i.tipo_unidade_medida = 'U' THEN 'UNIDADE' ELSE 'QUILOS' END desc_unidade,"
        " p.codigo_produto, p.descricao nome, p.codigo_linha sequencial_linha, p.peso_bruto,"
        " CASE WHEN i.tipo_unidade_medida = 'U'"
        "      THEN talda.arredonda_par(i.quantidade * p.peso_liquido * i.valor_unitario, 2)"
        "      ELSE talda.arredonda_par(i.quantidade * i.valor_unitario, 2) END valor_total,"
        " talda.arredonda_par(SUM(CASE WHEN i.tipo_unidade_medida = 'U'"
        "      THEN talda.arredonda_par(i.quantidade * p.peso_liquido * i.valor_unitario, 2)"
        "      ELSE talda.arredonda_par(i.quantidade * i.valor_unitario, 2) END) OVER (), 2)"
        "   valor_total_geral"
        " FROM talda_ven.item_pedido i JOIN talda_ven.produto p"
        "   ON p.sequencial_produto = i.sequencial_produto"
        " WHERE i.sequencial_item_pedido > 0 AND i.sequencial_pedido = :SEQUENCIAL_PEDIDO"));
    // Only the columns named here reach the table. A further grid column opened to typing must be
    // added to this statement too, or its edits are lost at the next reread. The OLD_ key finds
    // the stored row.
    UPD_Itens.modifySql().setText(QStringLiteral(
        "update /*PRG #5122*/ TALDA_VEN.ITEM_PEDIDO set QUANTIDADE = :QUANTIDADE,"
        " VALOR_UNITARIO = :VALOR_UNITARIO, VALOR_UNITARIO_TABELA = :VALOR_UNITARIO_TABELA,"
        " PRECO_CUSTO = :PRECO_CUSTO, TIPO_UNIDADE_MEDIDA = :TIPO_UNIDADE_MEDIDA,"
        " VALOR_UNITARIO_FATURAMENTO = :VALOR_UNITARIO_FATURAMENTO,"
        " UNIDADE_MEDIDA_FATURAMENTO = :UNIDADE_MEDIDA_FATURAMENTO,"
        " QUANTIDADE_FATURAMENTO = :QUANTIDADE_FATURAMENTO,"
        " PESO_MINIMO_NEGOCIADO = :PESO_MINIMO_NEGOCIADO,"
        " VALOR_UNITARIO_MINIMO = :VALOR_UNITARIO_MINIMO"
        " where SEQUENCIAL_ITEM_PEDIDO = :OLD_SEQUENCIAL_ITEM_PEDIDO"));
    UPD_Itens.deleteSql().setText(
        QStringLiteral("delete /*PRG #5122*/ from TALDA_VEN.ITEM_PEDIDO"
                       " where SEQUENCIAL_ITEM_PEDIDO = :OLD_SEQUENCIAL_ITEM_PEDIDO"));
    Q_Itens.setUpdateObject(&UPD_Itens);
    // Rows cannot be appended through the grid. New items are written straight to the table by
    // insereItem, which supplies the key and the product's own data, and appear once abreItens
    // rereads.
    Q_Itens.beforeInsert = [](plat::DataSet&) { frame::aborta(); };
    Q_Itens.beforePost = [this](plat::DataSet&) { Q_ItensBeforePost(); };
    Q_Itens.afterPost = [this](plat::DataSet&) { Q_ItensAfterPost(); };
    // The unit column is read-only for typing, so this handler is what changes it, and only while
    // the row is being edited. One key picks the unit: G, K or P sets KG, N or U sets UN. Any
    // other key leaves the unit alone, and the key is zeroed in either case.
    GridItens->onKeyDown = [this](QWidget&, int& key, Qt::KeyboardModifiers) {
        if (!Q_Itens.editing())
            return;
        plat::Field* f = GridItens->selectedField();
        // compare returns zero on a match, so a nonzero result means another column is selected
        // and the key is left untouched.
        if (!f || f->fieldName().compare(QLatin1String("TIPO_UNIDADE_MEDIDA"), Qt::CaseInsensitive))
            return;
        if (key == Qt::Key_G || key == Qt::Key_K || key == Qt::Key_P)
            f->setAsString(QStringLiteral("KG"));
        else if (key == Qt::Key_N || key == Qt::Key_U)
            f->setAsString(QStringLiteral("UN"));
        key = 0;
    };
    // A P quantity already is a weight and is added as it stands; any other unit is multiplied by
    // the product's net weight, so 5 kg plus 10 units of 2.5 kg give 30. Without a GROUP BY the
    // sum returns one row even for an order with no items, so there is a row to read.
    Q_Peso.sql().setText(QStringLiteral(
        "select /*PRG #5122*/ sum(case i.tipo_unidade_medida when 'P' then i.quantidade"
        " else p.peso_liquido * i.quantidade end) PESO_BRUTO from talda_ven.item_pedido i,"
        " talda_ven.produto p where i.sequencial_pedido = :sequencial_pedido"
        " and p.sequencial_produto = i.sequencial_produto"));
}

// Rereads the items and both footer figures from the database. The totals are computed by the
// queries and not by the grid, so the methods that add or change items call this after writing.
void TF_DevolucaoDigitacaoPedido::abreItens() {
    const plat::Value chave =
        pedido().active() ? pedido().fieldByName(QStringLiteral("SEQUENCIAL_PEDIDO")).value()
                          : plat::Value();
    Q_Itens.close();
    Q_Itens.paramByName(QStringLiteral("SEQUENCIAL_PEDIDO")).setValue(chave);
    Q_Itens.open();
    Q_Peso.close();
    Q_Peso.paramByName(QStringLiteral("sequencial_pedido")).setValue(chave);
    Q_Peso.open();
    // Fixes the Brazilian format whatever the machine's locale: 1234.5 with two places shows as
    // 1.234,50.
    const auto br = [](double v, int casas) {
        return QLocale(QLocale::Portuguese, QLocale::Brazil).toString(v, 'f', casas);
    };
    // The grand total is the same on every row, so the current row is enough; with no rows there
    // is nothing to read and 0 is shown.
    LbTotalPedido->setCaption(
        br(Q_Itens.isEmpty() ? 0 : colItem(Q_Itens, "VALOR_TOTAL_GERAL").toDouble(), 2));
    LbPesoPedido->setCaption(br(Q_Peso.field(0).value().toDouble(), 3));
}

// Inserts by selecting from the product, so an unknown product key adds no row and raises no error
// by itself. With a work row, the billing data is copied from it and the item is marked as
// expedido; a null trabalho, as passed for compositions, leaves those columns empty. The row goes
// under the wizard's order, which both callers save first when it is being edited.
void TF_DevolucaoDigitacaoPedido::insereItem(const plat::Value& produto,
                                             const plat::Value& tipoUnidade,
                                             const plat::Value& quantidade,
                                             const plat::Value& valorUnitario,
                                             plat::DataSet* trabalho) {
    // For return kind 1 the new item takes over the table price of the returned one, and
    // precoTabela later preserves it. For other kinds, or without a work row, it starts at 0.
    const bool refaturamento = F_DevolucaoMercadoria->tipo() == 1;
    const qint64 chave = frame::NextSequenceValue(QStringLiteral("TALDA_VEN.SQ_ITEM_PEDIDO"));
    ExecutaSql(
        QStringLiteral(
            "INSERT INTO /*PRG #5122*/ talda_ven.item_pedido (sequencial_item_pedido,"
            " sequencial_pedido, sequencial_produto, quantidade, valor_unitario, "
            "tipo_unidade_medida,"
            " modo_embarque, permite_carregar_producao_dia, expedido, unidade_medida_faturamento,"
            " valor_unitario_faturamento, quantidade_faturamento, valor_unitario_tabela)"
            " SELECT :ID, :PEDIDO, pr.sequencial_produto, :QUANTIDADE,"
            " :VALOR_UNITARIO, :TIPO, 'B', pr.permite_carregar_producao_dia, :EXPEDIDO,"
            " :UNIDADE_FAT, :VALOR_FAT, :QUANTIDADE_FAT,") +
            (refaturamento && trabalho ? QStringLiteral(" :VALOR_TABELA") : QStringLiteral(" 0")) +
            QStringLiteral(" FROM talda_ven.produto pr WHERE pr.sequencial_produto = :PRODUTO"),
        {{"ID", chave},
         {"PEDIDO", assistente_->pedido},
         {"QUANTIDADE", quantidade},
         {"VALOR_UNITARIO", valorUnitario},
         {"TIPO", tipoUnidade},
         {"EXPEDIDO", trabalho ? plat::Value(1) : plat::Value()},
         {"UNIDADE_FAT",
          trabalho ? colItem(*trabalho, "UNIDADE_MEDIDA_FATURAMENTO") : plat::Value()},
         {"VALOR_FAT", trabalho ? colItem(*trabalho, "VALOR_UNITARIO_FATURAMENTO") : plat::Value()},
         {"QUANTIDADE_FAT",
          trabalho ? colItem(*trabalho, "QUANTIDADE_FATURAMENTO") : plat::Value()},
         {"VALOR_TABELA", trabalho ? colItem(*trabalho, "VALOR_UNITARIO_TABELA") : plat::Value()},
         {"PRODUTO", produto}});
}

// Copies the returned items into the order, then shows them. The copy is skipped when the button
// is disabled or hidden, but the reread and the cursor placement below still happen. Running it
// again does not duplicate anything, since products already in the order are passed over.
void TF_DevolucaoDigitacaoPedido::B_AdicionaItensClick() {
    if (B_AdicionaItens->isEnabled() && B_AdicionaItens->isVisibleTo(this)) {
        const bool jaLigado =
            ExisteSql(QStringLiteral("SELECT 1 FROM talda_ven.devolucao_pedido_refaturado"
                                     " WHERE sequencial_pedido = :PEDIDO"
                                     " AND id_devolucao_pedido = :DEVOLUCAO"),
                      {{"PEDIDO", assistente_->pedido},
                       {"DEVOLUCAO", F_DevolucaoMercadoria->id_devolucao_pedido}});
        // The order is saved before the link row and the items that carry its key are written,
        // then put back into edit so that typing can go on.
        if (pedido().editing()) {
            gravaPedido();
            // One link row per order and return document, however often items are added.
            if (!jaLigado)
                ExecutaSql(
                    QStringLiteral("INSERT INTO /*PRG #5122*/ talda_ven.devolucao_pedido_refaturado"
                                   " (id_devolucao_pedido_refaturado, id_devolucao_pedido,"
                                   " sequencial_pedido ) VALUES"
                                   " (nextval('talda_ven.sq_devolucao_pedido_refaturado'),"
                                   " :id_devolucao_pedido, :sequencial_pedido) "),
                    {{"id_devolucao_pedido", F_DevolucaoMercadoria->id_devolucao_pedido},
                     {"sequencial_pedido", assistente_->pedido}});
            pedido().edit();
        }
        // This is the return screen's own dataset, not a copy: the loop moves its cursor and
        // leaves it at the end.
        plat::DataSet& trabalho = *F_DevolucaoMercadoria->Q_WorkItemPedido;
        trabalho.first();
        while (!trabalho.eof()) {
            // The test is by product and not by work row. If a product occurs in two work rows,
            // the first one is inserted and the second finds it already there and is skipped.
            const plat::Value produto = colItem(trabalho, "SEQUENCIAL_PRODUTO");
            // The order key is bound, never pasted into the condition.
            const bool tem = ExisteSql(QStringLiteral("SELECT 1 FROM talda_ven.item_pedido"
                                                      " WHERE sequencial_produto = :PRODUTO"
                                                      " AND sequencial_pedido = :PEDIDO"),
                                       {{"PRODUTO", produto}, {"PEDIDO", assistente_->pedido}});
            if (!tem) {
                const QString tipo = colItem(trabalho, "TIPO_UNIDADE_MEDIDA").toString();
                // A U item takes its quantity from the box count, any other unit from QUANTIDADE.
                // Without a billing unit the price starts at 0 instead of the returned price,
                // leaving it to be entered in the grid.
                insereItem(produto, tipo,
                           tipo == QLatin1String("U") ? colItem(trabalho, "QUANTIDADE_CAIXAS")
                                                      : colItem(trabalho, "QUANTIDADE"),
                           colItem(trabalho, "UNIDADE_MEDIDA_FATURAMENTO").isNull()
                               ? plat::Value(0)
                               : colItem(trabalho, "VALOR_UNITARIO"),
                           &trabalho);
            }
            trabalho.next();
        }
    }
    abreItens();
    // The first item opens in edit on the quantity column, so its next post passes through
    // Q_ItensBeforePost.
    if (!Q_Itens.isEmpty()) {
        Q_Itens.edit();
        GridItens->setSelectedIndex(3);
    }
    if (GridItens->isVisible())
        GridItens->setFocus();
    // The two buttons take turns: adding is closed until ExcluiItem opens it again, and
    // compositions become available.
    B_AdicionaItens->setEnabled(false);
    B_Composicao->setEnabled(true);
}

// Replaces the current item by the components of its product. The components enter with quantity 0
// and price 0, and the grid is then left in edit on the quantity.
void TF_DevolucaoDigitacaoPedido::B_ComposicaoClick() {
    if (!Q_Itens.active() || Q_Itens.isEmpty() || Q_Itens.state() == plat::DataSet::State::Insert)
        return;
    if (pedido().editing()) {
        gravaPedido();
        pedido().edit();
    }
    // The product key and its components are read while the item still exists. A product without
    // components returns before anything has been deleted.
    const plat::Value produto = colItem(Q_Itens, "SEQUENCIAL_PRODUTO");
    auto filhos = AbreSql(QStringLiteral("SELECT /*PRG #5122*/ C.SEQUENCIAL_PRODUTO_FILHO,"
                                         " C.QUANTIDADE FROM TALDA_VEN.COMPOSICAO C"
                                         " WHERE SEQUENCIAL_PRODUTO = :SEQUENCIAL_PRODUTO"),
                          {{"SEQUENCIAL_PRODUTO", produto}});
    if (filhos->isEmpty()) {
        frame::informa(QStringLiteral("Este produto não possui composição!"));
        return;
    }
    // The components take the unit of the work row the return's cursor is on, and U when there are
    // no work rows. It is the stored code, not the UN or KG shown in the grid.
    QString tipo = QStringLiteral("U");
    if (F_DevolucaoMercadoria->Q_WorkItemPedido->active() &&
        !F_DevolucaoMercadoria->Q_WorkItemPedido->isEmpty())
        tipo = colItem(*F_DevolucaoMercadoria->Q_WorkItemPedido, "TIPO_UNIDADE_MEDIDA").toString();
    // Besides removing the parent item, this enables B_AdicionaItens again.
    ExcluiItem();
    for (filhos->first(); !filhos->eof(); filhos->next())
        insereItem(filhos->field(0).value(), tipo, 0, 0, nullptr);
    abreItens();
    if (!Q_Itens.isEmpty()) {
        Q_Itens.edit();
        GridItens->setSelectedIndex(3);
    }
}

// Deletes the current item for good within the surrounding transaction. An unfinished edit is
// cancelled first, so half-typed values are dropped instead of going through the post checks.
void TF_DevolucaoDigitacaoPedido::ExcluiItem() {
    if (!Q_Itens.active() || Q_Itens.isEmpty())
        return;
    if (Q_Itens.editing())
        Q_Itens.cancel();
    Q_Itens.remove();
    // Applying sends the pending delete through UPD_Itens; commitUpdates then settles the
    // dataset's pending changes.
    Q_Itens.applyUpdates();
    Q_Itens.commitUpdates();
    B_AdicionaItens->setEnabled(true);
}

// The gate for each item edit: unit, item limit, membership of the price table, then price. The
// unit must come first because precoTabela compares it with P. A value that is neither KG nor UN,
// such as an already converted P, passes unchanged, so posting again after a refusal works.
void TF_DevolucaoDigitacaoPedido::Q_ItensBeforePost() {
    plat::Field& unidade = Q_Itens.fieldByName(QStringLiteral("TIPO_UNIDADE_MEDIDA"));
    if (unidade.asString() == QLatin1String("KG"))
        unidade.setAsString(QStringLiteral("P"));
    else if (unidade.asString() == QLatin1String("UN"))
        unidade.setAsString(QStringLiteral("U"));
    // The count is taken from the table and so includes the row being edited. With a limit of 10,
    // an order holding 9 items passes and one holding 10 is refused; a limit of 0 or less turns
    // the check off.
    const qint64 itens =
        AbreSql(QStringLiteral("select /*PRG#4189*/ count(*) QTD_ITENS from TALDA_VEN.ITEM_PEDIDO"
                               " where SEQUENCIAL_PEDIDO = :PEDIDO"),
                {{"PEDIDO", colItem(Q_Itens, "SEQUENCIAL_PEDIDO")}})
            ->field(0)
            .asInteger();
    // At the limit and above no item may change.
    if (LimiteItensPedido > 0 && itens >= LimiteItensPedido)
        recusaItem(QStringLiteral("Quantidade de itens maior que a quantidade permitida."),
                   plat::MsgType::Warning);
    // The product needs a price entry in the table chosen on the order header, so changing the
    // header's table can make an item already stored fail at its next post.
    if (!ExisteSql(QStringLiteral(" select /*PRG #5122*/ * from talda_ven.item_preco"
                                  " where sequencial_produto = :sequencial_produto"
                                  " and sequencial_tabela_preco = :sequencial_tabela_preco "),
                   {{"sequencial_produto", colItem(Q_Itens, "SEQUENCIAL_PRODUTO")},
                    {"sequencial_tabela_preco", colItem(pedido(), "SEQUENCIAL_TABELA_PRECO")}}))
        recusaItem(QStringLiteral("Este produto não pertence à esta tabela! "),
                   plat::MsgType::Error);
    precoTabela();
}

namespace {

// Only the value 1 switches the price rules on. If reading the setting throws a standard
// exception, it counts as off, and the item is posted without the minimum price checks.
bool validaTabelaPreco() {
    try {
        return frame::ConfigValue(QStringLiteral("UTILIZA_TABELA_PRECO")).toDouble() == 1;
    } catch (const std::exception&) {
        return false;
    }
}

[[noreturn]] void recusaPreco(double limite) {
    recusaItem(QStringLiteral("Valor unitário não pode ser menor que %1 !")
                   .arg(QString::number(limite, 'f', 2)),
               plat::MsgType::Warning);
}

}  // namespace

// The table price rules of a stored item: a base table's product, its
// released or promotional price, else the table minimum; what the item keeps
// as table price depends on the return kind and the agent's commission.
void TF_DevolucaoDigitacaoPedido::precoTabela() {
    plat::DataSet& p = pedido();
    // Kept before anything is written, because the price rules overwrite this column and return
    // kind 1 has to put the old value back.
    const plat::Value lembrado = colItem(Q_Itens, "VALOR_UNITARIO_TABELA");
    // Stays 0 when the price rules are off, and the last branch of this method then stores that 0.
    double minimo = 0;
    if (validaTabelaPreco()) {
        auto t =
            AbreSql(QStringLiteral("select /*PRG #5122*/ t.tipo_preco,"
                                   " t.sequencial_tabela_base, c.condicao_pagamento_vista"
                                   " from talda_ven.tabela_preco t, talda.config_talda c"
                                   " where sequencial_tabela_preco = :sequencial_tabela_preco "),
                    {{"sequencial_tabela_preco", colItem(p, "SEQUENCIAL_TABELA_PRECO")}});
        // For table types CA and CO the configured condition replaces the order's own in the price
        // lookup. Zero means no replacement.
        double vista = 0;
        if (!t->isEmpty()) {
            const QString tipo = t->field(0).asString();
            if (tipo == QLatin1String("CA") || tipo == QLatin1String("CO"))
                vista = t->field(2).value().toDouble();
        }
        // Relies on Q_ItensBeforePost having already turned KG into P. A P quantity is passed on
        // as the weight; otherwise it is multiplied by the gross weight, so 10 units of 2.6 kg go
        // in as 26. The item total, by contrast, uses net weight.
        const bool porPeso =
            colItem(Q_Itens, "TIPO_UNIDADE_MEDIDA").toString() == QLatin1String("P");
        const double quantidade = colItem(Q_Itens, "QUANTIDADE").toDouble();
        auto ppl = AbreSql(
            QStringLiteral(
                "SELECT PPL.* FROM pkg_tabela_preco.ppl_tabela_preco(:SEQ_TABELA_PRECO,"
                " :SEQ_PRODUTO, :CODIGO_EMPRESA, :CODIGO_CLIENTE, :SEQ_CONDICAO_PAGAMENTO,"
                " CAST(:DATA AS timestamp), :SEQUENCIAL_LINHA, :SEQUENCIAL_REGIAO_VENDA,"
                " :CODIGO_REPRESENTANTE, :SEQ_ESPECIE_COBRANCA, :ID_SECAO_COMERCIAL, :PESO) PPL"),
            {{"SEQ_TABELA_PRECO", colItem(p, "SEQUENCIAL_TABELA_PRECO")},
             {"SEQ_PRODUTO", colItem(Q_Itens, "SEQUENCIAL_PRODUTO")},
             {"CODIGO_EMPRESA", colItem(p, "CODIGO_EMPRESA")},
             {"CODIGO_CLIENTE", colItem(p, "CODIGO_CLIENTE")},
             {"SEQ_CONDICAO_PAGAMENTO",
              vista != 0 ? plat::Value(vista) : colItem(p, "SEQUENCIAL_CONDICAO_PAGAMENTO")},
             {"DATA", colItem(p, "DATA_EMISSAO")},
             {"SEQUENCIAL_LINHA", sequencial_linha},
             {"SEQUENCIAL_REGIAO_VENDA", colItem(p, "SEQUENCIAL_REGIAO_VENDA")},
             {"CODIGO_REPRESENTANTE", colItem(p, "CODIGO_REPRESENTANTE")},
             {"SEQ_ESPECIE_COBRANCA", colItem(p, "ID_ESPECIE_COBRANCA")},
             {"ID_SECAO_COMERCIAL", colItem(p, "ID_SECAO_COMERCIAL")},
             {"PESO",
              porPeso ? quantidade : quantidade * colItem(Q_Itens, "PESO_BRUTO").toDouble()}});
        auto v = [&](const char* nome) { return colItem(*ppl, nome); };
        minimo = v("preco_minimo").toDouble();
        // Both sides of each comparison are rounded to cents, so a fraction of a cent does not
        // cause a refusal: 9.996 counts as 10.00 and meets a limit of 10.00.
        const double unitario = Arredonda(colItem(Q_Itens, "VALOR_UNITARIO").toDouble());
        // With a base table the base price rules and the table minimum is not checked; the minimum
        // decides only in the else branch.
        if (v("tabela_preco_base").toDouble() != 0) {
            if (v("sequencial_produto_base").isNull())
                recusaItem(QStringLiteral("O Produto ") +
                               colItem(Q_Itens, "CODIGO_PRODUTO").toString() +
                               QStringLiteral(" não está informado na Tabela Base ") +
                               v("numero_tabela_base").toString() + QStringLiteral(" .Verifique!"),
                           plat::MsgType::Warning);
            const double base = v("preco_base").toDouble();
            // Below the base price, a released price above zero decides alone, and only without
            // one does the promotional price count. With base 10.00 and a typed 9.00, a release of
            // 8.50 accepts and one of 9.50 refuses. With no release, a promotion of 8.90 accepts,
            // and no promotion refuses with 10.00 as the limit.
            if (Arredonda(base) > unitario) {
                const double liberado = v("preco_liberado").toDouble();
                if (liberado > 0) {
                    if (Arredonda(liberado) > unitario)
                        recusaPreco(liberado);
                } else {
                    const double promocao = Arredonda(v("preco_promocao").toDouble());
                    if (promocao <= 0)
                        recusaPreco(base);
                    if (promocao > unitario)
                        recusaPreco(promocao);
                }
            }
        } else if (Arredonda(minimo) > unitario) {
            recusaPreco(minimo);
        }
        // Reached only when no price check refused the item, so a refused one keeps its earlier
        // table price and minimum.
        poeItem(Q_Itens, "VALOR_UNITARIO_TABELA", minimo);
        poeItem(Q_Itens, "PESO_MINIMO_NEGOCIADO", v("peso_minimo_negociado"));
        poeItem(Q_Itens, "VALOR_UNITARIO_MINIMO", minimo);
    }
    // Kind 1 keeps the table price the item had before this post. The negotiated weight and the
    // minimum written above remain, and the commission rule below does not apply.
    if (F_DevolucaoMercadoria->tipo() == 1) {
        poeItem(Q_Itens, "VALOR_UNITARIO_TABELA", lembrado);
        return;
    }
    auto comissao =
        AbreSql(QStringLiteral("select /*PRG #5122*/ t.composicao"
                               " from talda_fin.tipo_comissao t, talda_fin.representante r"
                               " where t.id_tipo_comissao = r.id_tipo_comissao"
                               " and r.codigo_representante = :codigo_representante"),
                {{"codigo_representante", colItem(p, "CODIGO_REPRESENTANTE")}});
    // Without a commission type, or with a composition other than O, the item keeps what it has by
    // now: the minimum if the price rules ran, otherwise its earlier table price.
    if (comissao->isEmpty() || comissao->field(0).asString() != QLatin1String("O"))
        return;
    if (frame::ConfigValue(QStringLiteral("VALOR_UNITARIO_TABELA_PRECO")).toString() ==
        QLatin1String("T")) {
        // This lookup uses the order's own payment condition, even where the one above was given
        // the configured replacement.
        poeItem(
            Q_Itens, "VALOR_UNITARIO_TABELA",
            AbreSql(QStringLiteral("SELECT /*PRG #5122*/ pkg_tabela_preco.valor_unitario_tabela("
                                   ":SEQUENCIAL_TABELA_PRECO, :SEQUENCIAL_PRODUTO,"
                                   " :SEQUENCIAL_LINHA, :SEQUENCIAL_CONDICAO_PAGAMENTO,"
                                   " :CODIGO_CLIENTE, :SEQUENCIAL_REGIAO_VENDA) valor_tabela"),
                    {{"SEQUENCIAL_TABELA_PRECO", colItem(p, "SEQUENCIAL_TABELA_PRECO")},
                     {"SEQUENCIAL_PRODUTO", colItem(Q_Itens, "SEQUENCIAL_PRODUTO")},
                     {"SEQUENCIAL_LINHA", sequencial_linha},
                     {"SEQUENCIAL_CONDICAO_PAGAMENTO", colItem(p, "SEQUENCIAL_CONDICAO_PAGAMENTO")},
                     {"CODIGO_CLIENTE", colItem(p, "CODIGO_CLIENTE")},
                     {"SEQUENCIAL_REGIAO_VENDA", colItem(p, "SEQUENCIAL_REGIAO_VENDA")}})
                ->field(0)
                .value());
    } else {
        poeItem(Q_Itens, "VALOR_UNITARIO_TABELA", minimo);
    }
}

// Writes the posted row to the table, rereads so that line total, order total and weight reflect
// it, and reopens the row in edit. The key is taken first because the reread closes the dataset
// and loses the position.
void TF_DevolucaoDigitacaoPedido::Q_ItensAfterPost() {
    const plat::Value chave = colItem(Q_Itens, "SEQUENCIAL_ITEM_PEDIDO");
    Q_Itens.applyUpdates();
    Q_Itens.commitUpdates();
    abreItens();
    try {
        // Returning to the same row is only a convenience: if the search throws, the item is
        // already stored, and editing goes on from the row the cursor is on.
        Q_Itens.locate(QStringLiteral("SEQUENCIAL_ITEM_PEDIDO"), {chave});
    } catch (const std::exception&) {
    }
    GridItens->setSelectedIndex(3);
    if (!Q_Itens.isEmpty())
        Q_Itens.edit();
}

}  // namespace returns
