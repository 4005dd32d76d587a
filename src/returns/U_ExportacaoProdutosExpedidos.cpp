/*
 * Builds the form that moves boxes of shipped products between the items of two orders, and runs
 * the same moves without questions during an invoice cancellation. Leaving an order edit looks the
 * order up and stores its link; leaving an item edit checks the item and opens that side's box
 * list. Data set events then switch the four move buttons on or off, and a button packs the
 * current state of both sides into a Movimento for TransfereCaixas(). The cancellation entry
 * points fill in the edits, set the mode flags and drive the same exit and click handlers from
 * code, so those handlers must also work while the form is not visible.
 */
#include "returns/U_ExportacaoProdutosExpedidos.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QVBoxLayout>
#include <optional>

#include "db/Field.h"
#include "frame/Pesquisa.h"
#include "frame/TelaComum.h"
#include "frame/forms/U_PesquisaGlobal2.h"
#include "returns/ExportacaoProdutosSql.h"
#include "returns/PedidoRefaturado.h"

namespace returns {

namespace {

// Caption shown in place of a product name when the item code is 0, meaning the whole order.
const QString kTodosItens = QStringLiteral("<Todos>");

plat::SpeedButton* botaoMove(const QString& nome, const QString& texto, const QString& dica,
                             QWidget* pai) {
    auto* b = new plat::SpeedButton(nome, texto, pai);
    b->setHint(dica);
    return b;
}

}  // namespace

TF_ExportacaoProdutosExpedidos::TF_ExportacaoProdutosExpedidos(QWidget* owner)
    : TF_Single_Form(owner) {
    setObjectName(QStringLiteral("F_ExportacaoProdutosExpedidos"));
    setCaption(QStringLiteral("Exportação de Produtos Expedidos"));
    setWindowState(Qt::WindowMaximized);
    // These helpers fill the member pointers that the layout code below uses, so they have to run
    // first.
    criaLados();
    criaListas();
    criaBotoes();
    auto* listas = new QHBoxLayout;
    auto* origem = new QVBoxLayout;
    origem->addWidget(GB_Origem);
    origem->addWidget(GridOrigem, 1);
    auto* destino = new QVBoxLayout;
    destino->addWidget(GB_Destino);
    destino->addWidget(GridDestino, 1);
    listas->addLayout(origem, 1);
    listas->addWidget(P_Botoes);
    listas->addLayout(destino, 1);
    bodyLayout()->addLayout(listas, 1);
    resize(1000, 600);
}

TF_ExportacaoProdutosExpedidos::~TF_ExportacaoProdutosExpedidos() = default;

// Builds one side of the form. The controls come back through reference parameters, so one routine
// fills either the Origem or the Destino members, and sufixo keeps the object names distinct, for
// example nedtPedOrigem and nedtPedDestino. Events other than F3 are connected by the caller.
plat::GroupBox* TF_ExportacaoProdutosExpedidos::lado(const QString& sufixo, const QString& titulo,
                                                     frame::TNumEdit*& pedido,
                                                     plat::SpeedButton*& bPedido,
                                                     plat::Label*& cliente, plat::Edit*& item,
                                                     plat::SpeedButton*& bItem,
                                                     plat::Label*& produto) {
    auto* g = new plat::GroupBox(QStringLiteral("GB_") + sufixo, titulo, body());
    auto* grade = new QGridLayout(g);
    pedido = new frame::TNumEdit(QStringLiteral("nedtPed") + sufixo, g);
    // Order numbers are whole and shown as plain digits, with no thousands separator.
    pedido->setDecimals(0);
    pedido->setShowSeparator(false);
    bPedido = new plat::SpeedButton(QStringLiteral("B_Pedido") + sufixo, QStringLiteral("..."), g);
    cliente = new plat::Label(QStringLiteral("Lb_Cliente") + sufixo, QStringLiteral("-"), g);
    item = new plat::Edit(QStringLiteral("Edt_Item") + sufixo, g);
    bItem = new plat::SpeedButton(QStringLiteral("B_Item") + sufixo, QStringLiteral("..."), g);
    produto = new plat::Label(QStringLiteral("Lb_Item") + sufixo, QString(), g);
    grade->addWidget(
        new plat::Label(QStringLiteral("Lb_Pedido") + sufixo, QStringLiteral("Pedido"), g), 0, 0);
    grade->addWidget(pedido, 0, 1);
    grade->addWidget(bPedido, 0, 2);
    grade->addWidget(cliente, 0, 3);
    grade->addWidget(
        new plat::Label(QStringLiteral("Lb_ItemTitulo") + sufixo, QStringLiteral("Item"), g), 1, 0);
    grade->addWidget(item, 1, 1);
    grade->addWidget(bItem, 1, 2);
    grade->addWidget(produto, 1, 3);
    grade->setColumnStretch(3, 1);
    // F3 in an edit opens its look-up.
    for (const auto& par : {std::pair<plat::Control*, plat::SpeedButton*>{pedido, bPedido},
                            std::pair<plat::Control*, plat::SpeedButton*>{item, bItem}}) {
        // The lambda captures this copy of the pointer; par is gone once the loop ends, so it must
        // not be captured by reference.
        plat::SpeedButton* botao = par.second;
        par.first->onKeyDown = [botao](QWidget&, int& key, Qt::KeyboardModifiers) {
            if (key == Qt::Key_F3)
                botao->click();
        };
    }
    return g;
}

void TF_ExportacaoProdutosExpedidos::criaLados() {
    GB_Origem = lado(QStringLiteral("Origem"), QStringLiteral(" Origem "), nedtPedOrigem,
                     B_PedidoOrigem, Lb_ClienteOrigem, Edt_ItemOrigem, B_ItemOrigem, Lb_ItemOrigem);
    GB_Destino =
        lado(QStringLiteral("Destino"), QStringLiteral(" Destino "), nedtPedDestino,
             B_PedidoDestino, Lb_ClienteDestino, Edt_ItemDestino, B_ItemDestino, Lb_ItemDestino);
    // Connected only after both sides exist, because a handler may touch the other side:
    // nedtPedDestinoExit() compares with the origin order, and Edt_ItemOrigemExit() moves the
    // focus to the destination.
    nedtPedOrigem->onExit = [this](QWidget&) { nedtPedOrigemExit(); };
    nedtPedDestino->onExit = [this](QWidget&) { nedtPedDestinoExit(); };
    Edt_ItemOrigem->onExit = [this](QWidget&) { Edt_ItemOrigemExit(); };
    Edt_ItemDestino->onExit = [this](QWidget&) { Edt_ItemDestinoExit(); };
    B_PedidoOrigem->onClick = [this](QWidget&) { B_PedidoOrigemClick(); };
    B_PedidoDestino->onClick = [this](QWidget&) { B_PedidoDestinoClick(); };
    B_ItemOrigem->onClick = [this](QWidget&) { B_ItemOrigemClick(); };
    B_ItemDestino->onClick = [this](QWidget&) { B_ItemDestinoClick(); };
}

void TF_ExportacaoProdutosExpedidos::criaBotoes() {
    P_Botoes = new plat::Panel(QStringLiteral("P_Botoes"), body());
    auto* coluna = new QVBoxLayout(P_Botoes);
    btnOrigemDestino = botaoMove(QStringLiteral("btnOrigemDestino"), QStringLiteral(">"),
                                 QStringLiteral("Insere o registro selecionado"), P_Botoes);
    btnOrigemDestinoTodos = botaoMove(QStringLiteral("btnOrigemDestinoTodos"), QStringLiteral(">>"),
                                      QStringLiteral("Insere todos registros"), P_Botoes);
    btnDestinoOrigem = botaoMove(QStringLiteral("btnDestinoOrigem"), QStringLiteral("<"),
                                 QStringLiteral("Retorna o registro selecionado"), P_Botoes);
    btnDestinoOrigemTodos = botaoMove(QStringLiteral("btnDestinoOrigemTodos"), QStringLiteral("<<"),
                                      QStringLiteral("Retorna todos registros"), P_Botoes);
    coluna->addStretch();
    for (QWidget* b : std::initializer_list<QWidget*>{btnOrigemDestino, btnOrigemDestinoTodos,
                                                      btnDestinoOrigem, btnDestinoOrigemTodos}) {
        coluna->addWidget(b);
        // Stays off until HabilitaBotoes() finds both lists open and something to move.
        b->setEnabled(false);
    }
    coluna->addStretch();
    btnOrigemDestino->onClick = [this](QWidget&) { btnOrigemDestinoClick(); };
    btnOrigemDestinoTodos->onClick = [this](QWidget&) { btnOrigemDestinoTodosClick(); };
    btnDestinoOrigem->onClick = [this](QWidget&) { btnDestinoOrigemClick(); };
    btnDestinoOrigemTodos->onClick = [this](QWidget&) { btnDestinoOrigemTodosClick(); };
}

void TF_ExportacaoProdutosExpedidos::criaListas() {
    const std::vector<plat::GridColumn> colunas = {
        {QStringLiteral("NUMERO_CAIXA"), QStringLiteral("Número Caixa"), 90},
        {QStringLiteral("PRODUTO"), QStringLiteral("Produto"), 260},
        {QStringLiteral("DATA_PRODUCAO"), QStringLiteral("Data Produção"), 90},
        {QStringLiteral("PESO"), QStringLiteral("Peso"), 80},
        {QStringLiteral("QUANTIDADE"), QStringLiteral("Qtde"), 60},
        {QStringLiteral("CODIGO_SIF"), QStringLiteral("SIF"), 60},
        {QStringLiteral("ID_ITEM_PEDIDO_LOTE"), QStringLiteral("Seq Item LoteCaixa"), 90},
    };
    // Sets up one list: the events of its query and the read-only grid that shows it. Both sides
    // share the same columns and handlers, so a change here affects moves in both directions.
    auto lista = [&](plat::Query& q, plat::DataSource& ds, const QString& nome) {
        q.setName(QStringLiteral("Q_") + nome);
        q.afterOpen = [this](plat::DataSet& d) {
            // The format is set on every open because the field can be looked up only when the
            // query has its result set.
            d.fieldByName(QStringLiteral("PESO")).setDisplayFormat(QStringLiteral("##,###,##0.0"));
            HabilitaBotoes();
        };
        q.afterScroll = [this](plat::DataSet&) { HabilitaBotoes(); };
        q.afterClose = [this](plat::DataSet&) { HabilitaBotoes(); };
        auto* g = new plat::DBGrid(QStringLiteral("Grid") + nome, body());
        g->setColumns(colunas);
        g->setDataSource(&ds);
        g->setReadOnly(true);
        // Several boxes can be marked at once for the moves that take the selected rows.
        g->setMultiSelect(true);
        return g;
    };
    GridOrigem = lista(Q_Origem, DS_Origem, QStringLiteral("Origem"));
    GridDestino = lista(Q_Destino, DS_Destino, QStringLiteral("Destino"));
}

// A move needs both lists open and at least one row on the giving side. With 5 boxes in the origin
// and an open but empty destination, the > and >> buttons are on while < and << are off. It runs
// after open, scroll and close of either query, so it overrides any enabled state set by hand
// before such an event.
void TF_ExportacaoProdutosExpedidos::HabilitaBotoes() {
    const bool origem = Q_Origem.active(), destino = Q_Destino.active();
    const bool paraDestino = origem && !Q_Origem.isEmpty() && destino;
    const bool paraOrigem = destino && !Q_Destino.isEmpty() && origem;
    btnOrigemDestino->setEnabled(paraDestino);
    btnOrigemDestinoTodos->setEnabled(paraDestino);
    btnDestinoOrigem->setEnabled(paraOrigem);
    btnDestinoOrigemTodos->setEnabled(paraOrigem);
}

// Shows the message, returns the focus to the offending edit and ends the operation. Callers have
// no return after this call and go on to use the value that failed, so they depend on
// frame::aborta() not coming back.
void TF_ExportacaoProdutosExpedidos::abortaEm(QWidget* edit, const QString& mensagem) {
    frame::erro(mensagem);
    // The undo path runs these handlers without showing the form, and locked edits are disabled,
    // so focus is moved only when the edit can take it.
    if (edit->isVisible() && edit->isEnabled())
        edit->setFocus();
    frame::aborta();
}

// ------------------------------------------------------------------ orders

QString TF_ExportacaoProdutosExpedidos::procuraPedido(double pedido, bool destino,
                                                      QString& cliente) const {
    // Looks for the order in the local database first, then in the remote one, and returns the
    // link name of the first that has it, or an empty string when neither does. cliente is written
    // only on success. The filter is glued to the end of the statement, so it must begin with AND.
    QString filtro;
    if (destino)
        filtro = QStringLiteral(" AND p.situacao NOT IN ('F', 'C') ");
    else if (!executandoCancelamentoNFe)
        filtro = QStringLiteral(" AND p.situacao <> 'F' ");
    // The order matters: an order number present in both places resolves to the local one.
    for (bool remoto : {false, true}) {
        auto q =
            AbreSql(expedidos::ClientePedido(remoto) + filtro, {{"sequencial_pedido", pedido}});
        if (!q->isEmpty()) {
            cliente = q->field(0).asString();
            return remoto ? expedidos::kRemoto : expedidos::kLocal;
        }
    }
    return {};
}

// Looks the origin order up only when its number differs from the last accepted one, so tabbing
// through an unchanged edit keeps the open list. On a new number the list and link are dropped
// before the search, so a failed look-up can't leave the previous order's boxes on screen under
// the new number.
void TF_ExportacaoProdutosExpedidos::nedtPedOrigemExit() {
    const double pedido = double(nedtPedOrigem->Value());
    if (pedido == 0) {
        Lb_ClienteOrigem->setCaption(QStringLiteral("-"));
    } else if (pedido != pedidoOrigemAntigo) {
        Q_Origem.close();
        link_PedidoOrigem.clear();
        QString cliente;
        const QString link = procuraPedido(pedido, false, cliente);
        if (link.isEmpty()) {
            Lb_ClienteOrigem->setCaption(QString());
            abortaEm(nedtPedOrigem, QStringLiteral("Pedido Inexistente ou já Faturado!"));
        }
        Lb_ClienteOrigem->setCaption(cliente);
        link_PedidoOrigem = link;
    }
    // Reached only when the order was accepted; after a failure the old number stays, and leaving
    // the edit again repeats the search.
    pedidoOrigemAntigo = pedido;
}

// Works as nedtPedOrigemExit() does, but with the stricter filter for a receiving order, which
// also refuses situacao 'C'.
void TF_ExportacaoProdutosExpedidos::nedtPedDestinoExit() {
    const double pedido = double(nedtPedDestino->Value());
    if (pedido == 0) {
        Lb_ClienteDestino->setCaption(QStringLiteral("-"));
    } else if (pedido != pedidoDestinoAntigo) {
        Q_Destino.close();
        link_PedidoDestino.clear();
        QString cliente;
        const QString link = procuraPedido(pedido, true, cliente);
        if (link.isEmpty()) {
            Lb_ClienteDestino->setCaption(QString());
            abortaEm(nedtPedDestino,
                     QStringLiteral("Pedido Inexistente, Cancelado ou já Faturado!"));
        }
        Lb_ClienteDestino->setCaption(cliente);
        link_PedidoDestino = link;
    }
    // Compared even when the destination is unchanged, since the origin may have been edited
    // meanwhile. With destination 20 accepted and the origin later changed to 20, leaving this
    // edit again stops with the message.
    if (pedido == double(nedtPedOrigem->Value()))
        abortaEm(nedtPedDestino, QStringLiteral("Pedido de Origem e Destino iguais, verifique!"));
    pedidoDestinoAntigo = pedido;
}

// ------------------------------------------------------------------- items

namespace {

// The product code typed in an item edit; empty is none, 0 all.
bool codigoItem(const plat::Edit* edit, qint64& codigo) {
    // Blank text returns false and leaves codigo untouched, so the callers quit quietly. " 12 "
    // gives true and 12, "0" gives true and 0, and "12a" throws.
    const QString texto = edit->text().trimmed();
    if (texto.isEmpty())
        return false;
    bool ok = false;
    codigo = texto.toLongLong(&ok);
    if (!ok)
        throw plat::Error(QStringLiteral("'%1' is not a valid integer value").arg(texto));
    return true;
}

}  // namespace

void TF_ExportacaoProdutosExpedidos::abreLista(plat::Query& lista, bool remoto, double pedido,
                                               const QString& produto) {
    // The list is closed before its statement changes, because the local and remote versions are
    // different SQL text. The parameters belong to the new text and so are set after it; open()
    // then fires afterOpen, which refreshes the buttons.
    lista.close();
    lista.sql().setText(expedidos::ListaCaixas(remoto));
    lista.paramByName(QStringLiteral("sequencial_pedido")).setValue(pedido);
    // The callers pass digits, with "0" asking for the whole order. Text that is not a number
    // would also turn into 0 here.
    lista.paramByName(QStringLiteral("codigo_produto")).setValue(produto.toLongLong());
    lista.open();
}

// Reads the first row only; the order counts as composite when either the second or the third
// column is 1.
bool TF_ExportacaoProdutosExpedidos::pedidoComposto(double pedido, bool remoto) const {
    auto q = AbreSql(expedidos::ProdutoComposto(remoto), {{"sequencial_pedido", pedido}});
    return !q->isEmpty() &&
           (q->field(1).value().toDouble() == 1 || q->field(2).value().toDouble() == 1);
}

bool TF_ExportacaoProdutosExpedidos::pedidoSimilar(double pedido, bool remoto) const {
    return ExisteSql(expedidos::ProdutoSimilar(remoto), {{"sequencial_pedido", pedido}});
}

std::unique_ptr<plat::Query> TF_ExportacaoProdutosExpedidos::leItem(plat::Edit* edit, double pedido,
                                                                    qint64 codigo, bool destino,
                                                                    bool& remoto) {
    // Tries the local item first and the remote one second, aborting with the focus on edit when
    // neither exists. remoto reports where the row was found, and the caller must pass it on to
    // abreLista() so that the boxes are read from the same place.
    const ValoresSql chave{{"codigo_produto", codigo}, {"sequencial_pedido", pedido}};
    remoto = false;
    auto q = AbreSql(expedidos::ItemPedido(false, destino), chave);
    if (q->isEmpty()) {
        remoto = true;
        q = AbreSql(expedidos::ItemPedido(true, false), chave);
        if (q->isEmpty())
            abortaEm(edit, QStringLiteral("Item Pedido inexistente!"));
    }
    return q;
}

// Checks the origin item, remembers its sequence number for moves back to the origin, and opens
// the box list. Without an order or an item code it does nothing.
void TF_ExportacaoProdutosExpedidos::Edt_ItemOrigemExit() {
    const double pedido = double(nedtPedOrigem->Value());
    qint64 codigo = 0;
    if (pedido == 0 || !codigoItem(Edt_ItemOrigem, codigo))
        return;
    bool remoto = false;
    const auto q = leItem(Edt_ItemOrigem, pedido, codigo, false, remoto);
    if (codigo != 0) {
        Lb_ItemOrigem->setCaption(q->field(0).asString());
        nSeqItemPedidoOrigem = q->field(1).value().toDouble();
    } else {
        // Code 0 takes the whole order at once, which is refused when the order has composite or
        // similar products; those have to be moved item by item. Both checks come before
        // abreLista(), so a refused order opens no new list.
        if (pedidoComposto(pedido, remoto)) {
            Lb_ItemOrigem->setCaption(QString());
            abortaEm(Edt_ItemOrigem,
                     QStringLiteral("O Pedido Origem possui itens com produto "
                                    "composto! É necessário transferir item a item!"));
        }
        if (pedidoSimilar(pedido, remoto)) {
            Lb_ItemOrigem->setCaption(QString());
            abortaEm(Edt_ItemOrigem,
                     QStringLiteral("O Pedido Origem possui itens com produto "
                                    "similar! É necessário transferir item a item!"));
        }
        Lb_ItemOrigem->setCaption(kTodosItens);
        // 0 means no single item receives the boxes, matching the whole-order choice.
        nSeqItemPedidoOrigem = 0;
    }
    // Kept for FormClose(), which reopens this list without looking the item up again.
    listaOrigemRemota = remoto;
    abreLista(Q_Origem, remoto, pedido, QString::number(codigo));
    if (isVisible() && nedtPedDestino->isEnabled())
        nedtPedDestino->setFocus();
}

// The counterpart for the receiving side. It has no composite or similar check, so code 0 is
// accepted for such orders here.
void TF_ExportacaoProdutosExpedidos::Edt_ItemDestinoExit() {
    const double pedido = double(nedtPedDestino->Value());
    qint64 codigo = 0;
    if (pedido == 0 || !codigoItem(Edt_ItemDestino, codigo))
        return;
    bool remoto = false;
    const auto q = leItem(Edt_ItemDestino, pedido, codigo, true, remoto);
    if (codigo != 0) {
        Lb_ItemDestino->setCaption(q->field(0).asString());
        nSeqItemPedidoDestino = q->field(1).value().toDouble();
    } else {
        Lb_ItemDestino->setCaption(kTodosItens);
        nSeqItemPedidoDestino = 0;
    }
    listaDestinoRemota = remoto;
    abreLista(Q_Destino, remoto, pedido, QString::number(codigo));
}

// ---------------------------------------------------------------- look-ups

namespace {

// The shared word-search dialog over a statement whose :PEDIDO is bound.
plat::Value pesquisaExpedidos(QWidget* edit, const QString& sql,
                              std::optional<double> pedido = {}) {
    frame::PesquisaCampo c;
    c.edit = edit;
    c.sql = sql;
    c.dialogo = frame::PesquisaDialogo::Global2;
    c.operadorPadrao = 4;  // "="
    if (pedido) {
        // The dialog's shared query gets the same text beforehand, so that :PEDIDO exists and can
        // be bound before the search runs. The form F_PesquisaGlobal2 must therefore already exist
        // when an order number is passed.
        plat::Query& q = *forms::F_PesquisaGlobal2->Query;
        q.close();
        q.sql().setText(sql);
        q.paramByName(QStringLiteral("PEDIDO")).setValue(*pedido);
    }
    return frame::PesquisaValor(c);
}

}  // namespace

void TF_ExportacaoProdutosExpedidos::B_PedidoOrigemClick() {
    QString sql = QStringLiteral(
        "SELECT p.sequencial_pedido \"Pedido\", p.numero_pedido \"Nr. Pedido\","
        " p.data_emissao \"Data Emissão\", c.razao_social \"Cliente\""
        " FROM talda_ven.pedido p, talda_fin.cliente c WHERE p.codigo_cliente = c.codigo_cliente");
    // During a cancellation, orders in situacao 'F' are offered too, in line with what
    // procuraPedido() then accepts for the origin.
    if (!executandoCancelamentoNFe)
        sql += QStringLiteral(" AND p.situacao <> 'F'");
    const plat::Value v = pesquisaExpedidos(nedtPedOrigem, sql);
    if (v.isNull())
        return;
    nedtPedOrigem->setValue(v.toDouble());
    // The exit handler is called directly so the client, link and list follow the choice at once,
    // without waiting for the focus to leave the edit.
    nedtPedOrigemExit();
}

void TF_ExportacaoProdutosExpedidos::B_PedidoDestinoClick() {
    const plat::Value v = pesquisaExpedidos(
        nedtPedDestino,
        QStringLiteral("SELECT p.sequencial_pedido \"Pedido\", p.data_emissao \"Data Emissão\","
                       " c.razao_social \"Cliente\" FROM talda_ven.pedido p, talda_fin.cliente c"
                       " WHERE p.codigo_cliente = c.codigo_cliente AND p.situacao <> 'F'"));
    if (v.isNull())
        return;
    nedtPedDestino->setValue(v.toDouble());
    nedtPedDestinoExit();
}

namespace {

// Lists the products of one order for either side's item look-up; the first column is the code
// that goes into the item edit.
const char* const produtosDoPedido =
    "SELECT pr.codigo_produto \"Produto\", pr.descricao \"Descrição\""
    " FROM talda_ven.item_pedido i, talda_ven.produto pr"
    " WHERE pr.sequencial_produto = i.sequencial_produto AND i.sequencial_pedido = :PEDIDO";

}  // namespace

void TF_ExportacaoProdutosExpedidos::B_ItemOrigemClick() {
    const plat::Value v = pesquisaExpedidos(Edt_ItemOrigem, QString::fromLatin1(produtosDoPedido),
                                            double(nedtPedOrigem->Value()));
    if (v.isNull())
        return;
    Edt_ItemOrigem->setText(v.toString());
    Edt_ItemOrigemExit();
}

void TF_ExportacaoProdutosExpedidos::B_ItemDestinoClick() {
    const plat::Value v = pesquisaExpedidos(Edt_ItemDestino, QString::fromLatin1(produtosDoPedido),
                                            double(nedtPedDestino->Value()));
    if (v.isNull())
        return;
    Edt_ItemDestino->setText(v.toString());
    Edt_ItemDestinoExit();
}

// ----------------------------------------------------------------- buttons

TF_ExportacaoProdutosExpedidos::Movimento TF_ExportacaoProdutosExpedidos::movimento(
    bool paraDestino, bool todos) const {
    // Describes a move from the giving side to the receiving side. With origin 10 and destination
    // 20, a forward move yields 10, 20 and the destination's item sequence; a backward move yields
    // 20, 10 and the origin's. The values are matched by position, so they must follow the order
    // in which Movimento takes them.
    const double origem = double(nedtPedOrigem->Value());
    const double destino = double(nedtPedDestino->Value());
    if (paraDestino)
        return {const_cast<plat::Query*>(&Q_Origem),
                GridOrigem,
                const_cast<plat::Query*>(&Q_Destino),
                origem,
                destino,
                nSeqItemPedidoDestino,
                link_PedidoOrigem,
                link_PedidoDestino,
                todos};
    return {const_cast<plat::Query*>(&Q_Destino),
            GridDestino,
            const_cast<plat::Query*>(&Q_Origem),
            destino,
            origem,
            nSeqItemPedidoOrigem,
            link_PedidoDestino,
            link_PedidoOrigem,
            todos};
}

void TF_ExportacaoProdutosExpedidos::Move(bool paraDestino, bool todos) {
    // Records the kind of move: 0 for selected boxes, 1 for all towards the destination, 2 for all
    // back to the origin.
    nTodos = !todos ? 0 : (paraDestino ? 1 : 2);
    // The question is skipped only for a move of all boxes during a cancellation, because
    // FormShow() and the undo click those buttons from code. Moves of selected boxes are always
    // confirmed.
    if (!todos || !executandoCancelamentoNFe) {
        const QString pergunta =
            todos ? QStringLiteral(
                        "Deseja transferir todas caixas e atualizar as quantidades dos "
                        "itens de pedido origem/destino ?")
                  : QStringLiteral(
                        "Deseja transferir as caixas selecionadas e atualizar as "
                        "quantidades dos itens de pedido origem/destino ?");
        if (plat::messageBox(pergunta, QStringLiteral(".:: Confirmação ::."),
                             plat::MsgType::Confirmation, plat::Btn::YesNo) != plat::mrYes)
            return;
    }
    TransfereCaixas(movimento(paraDestino, todos));
}

void TF_ExportacaoProdutosExpedidos::btnOrigemDestinoClick() {
    Move(true, false);
}
void TF_ExportacaoProdutosExpedidos::btnOrigemDestinoTodosClick() {
    Move(true, true);
}
void TF_ExportacaoProdutosExpedidos::btnDestinoOrigemClick() {
    Move(false, false);
}
void TF_ExportacaoProdutosExpedidos::btnDestinoOrigemTodosClick() {
    Move(false, true);
}

// ------------------------------------------------------------ show, close

void TF_ExportacaoProdutosExpedidos::FormShow() {
    TF_Single_Form::FormShow();
    for (QWidget* b : std::initializer_list<QWidget*>{btnOrigemDestino, btnOrigemDestinoTodos,
                                                      btnDestinoOrigem, btnDestinoOrigemTodos})
        b->setEnabled(false);
    // Orders already filled in by the caller are looked up now, which sets their links, and then
    // locked.
    if (nedtPedOrigem->Value() != 0) {
        nedtPedOrigemExit();
        nedtPedOrigem->setEnabled(false);
    }
    if (nedtPedDestino->Value() != 0) {
        nedtPedDestinoExit();
        nedtPedDestino->setEnabled(false);
    }
    // The undo stops here: it needs the look-ups above but not the forward transfer below.
    if (!executandoCancelamentoNFe || vDesfazerTransferenciaPedido)
        return;
    // Without composite or similar products the whole transfer runs by itself: open the origin
    // with code 0, move everything, then open the destination to show the result. Otherwise code 0
    // would be refused, so the user moves item by item.
    if (!vSimilarComposicao) {
        Edt_ItemOrigem->setEnabled(true);
        Edt_ItemOrigemExit();
        // HabilitaBotoes() leaves this button off while the destination list is closed, so it is
        // switched on by hand before the click.
        btnOrigemDestinoTodos->setEnabled(true);
        if (Q_Origem.active() && !Q_Origem.isEmpty())
            btnOrigemDestinoTodos->click();
        Edt_ItemDestino->setEnabled(true);
        Edt_ItemDestinoExit();
    }
    // After an automatic transfer everything is locked; in the item-by-item case these controls
    // are opened to the user. The order look-ups stay off either way.
    for (QWidget* w : std::initializer_list<QWidget*>{
             nedtPedOrigem, nedtPedDestino, Edt_ItemOrigem, Edt_ItemDestino, GB_Origem, GB_Destino,
             P_Botoes, btnDestinoOrigemTodos, btnDestinoOrigem, btnOrigemDestinoTodos, B_ItemOrigem,
             B_ItemDestino})
        w->setEnabled(vSimilarComposicao);
    B_PedidoOrigem->setEnabled(false);
    B_PedidoDestino->setEnabled(false);
}

void TF_ExportacaoProdutosExpedidos::FormClose(plat::CloseAction& action) {
    TF_Single_Form::FormClose(action);
    // Tells the cancellation whether the origin has been emptied. It stays false when the form
    // closes outside a cancellation or without an origin order.
    vFinalizadaTransferencia = false;
    const double origem = double(nedtPedOrigem->Value());
    if (!executandoCancelamentoNFe || origem == 0)
        return;
    if (!vSimilarComposicao) {
        // Rereads the whole origin order; the transfer is finished when no box is left.
        abreLista(Q_Origem, listaOrigemRemota, origem, QStringLiteral("0"));
        vFinalizadaTransferencia = Q_Origem.isEmpty();
        return;
    }
    auto produtos = AbreSql(QStringLiteral("SELECT pr.codigo_produto, pr.descricao"
                                           " FROM talda_ven.item_pedido i, talda_ven.produto pr"
                                           " WHERE pr.sequencial_produto = i.sequencial_produto"
                                           " AND i.sequencial_pedido = :sequencial_pedido"),
                            {{"sequencial_pedido", origem}});
    // Code 0 is refused for these orders, so each product is opened in turn and one with boxes
    // left settles the answer. With 0, 2 and 0 boxes the result becomes false at the second
    // product and stays so. An order without items also gives false.
    vFinalizadaTransferencia = !produtos->isEmpty();
    for (; !produtos->eof(); produtos->next()) {
        Edt_ItemOrigem->setText(produtos->field(0).asString());
        Edt_ItemOrigemExit();
        if (vFinalizadaTransferencia)
            vFinalizadaTransferencia = Q_Origem.isEmpty();
    }
}

// -------------------------------------------------- invoice cancellation

void TF_ExportacaoProdutosExpedidos::AtualizaSimilarComposicao(double pedido) {
    // Decides between the automatic and the item-by-item transfer, looking only at the local
    // statements.
    vSimilarComposicao = pedidoComposto(pedido, false) || pedidoSimilar(pedido, false);
}

void TF_ExportacaoProdutosExpedidos::SetarPedidoOrigemDestino(double origem, double destino) {
    if (origem == 0 || destino == 0)
        return;
    // The flags and edits have to be ready before showModal(), since FormShow() reads them to look
    // the orders up and to choose how to transfer. A zero order number leaves the form untouched.
    executandoCancelamentoNFe = true;
    vSimilarComposicao = false;
    nedtPedOrigem->setValue(origem);
    nedtPedDestino->setValue(destino);
    Edt_ItemOrigem->setText(QStringLiteral("0"));
    Edt_ItemDestino->setText(QStringLiteral("0"));
    AtualizaSimilarComposicao(origem);
    if (!vDesfazerTransferenciaPedido)
        showModal();
}

bool TF_ExportacaoProdutosExpedidos::DesfazerTransferenciaPedidoOrigemDestino(double origem,
                                                                              double destino) {
    // With either order missing there is nothing to undo, which counts as success.
    if (origem == 0 || destino == 0)
        return true;
    // Must be set before SetarPedidoOrigemDestino(), which would otherwise show the form and wait
    // for the user.
    vDesfazerTransferenciaPedido = true;
    executandoCancelamentoNFe = true;
    vSimilarComposicao = false;
    SetarPedidoOrigemDestino(origem, destino);
    for (QWidget* w : std::initializer_list<QWidget*>{nedtPedOrigem, nedtPedDestino, Edt_ItemOrigem,
                                                      Edt_ItemDestino})
        w->setEnabled(true);
    nedtPedOrigem->setValue(origem);
    nedtPedDestino->setValue(destino);
    Edt_ItemOrigem->setText(QStringLiteral("0"));
    Edt_ItemDestino->setText(QStringLiteral("0"));
    // Called directly, as the form is never shown here; it fills both links, which the move back
    // needs.
    FormShow();
    if (vSimilarComposicao) {
        // Such orders can't be moved back as a whole, so the undo only checks that the destination
        // has no boxes left. Any remaining row stops the cancellation with false and tells the
        // user to finish the transfer by hand.
        if (ExisteSql(
                QStringLiteral("SELECT 1 FROM TALDA_VEN.ITEM_PEDIDO_LOTE T, TALDA_VEN.ITEM_PEDIDO I"
                               " WHERE T.SEQUENCIAL_ITEM_PEDIDO = I.SEQUENCIAL_ITEM_PEDIDO"
                               " AND I.SEQUENCIAL_PEDIDO = :SEQUENCIAL_PEDIDO"),
                {{"SEQUENCIAL_PEDIDO", destino}})) {
            frame::erro(QStringLiteral(
                "Não é possível prosseguir com o Cancelamento porque restaram itens da expedição "
                "pra serem transferidos para o Pedido de Destino! Por favor, clique novamente em "
                "\"Transferência Expedição\" de todos os Pedidos de Destino"));
            return false;
        }
        return true;
    }
    // Both lists are opened with code 0, then the button for all boxes is clicked to send them
    // back to the origin. It asks nothing, because executandoCancelamentoNFe is set.
    Edt_ItemOrigemExit();
    Edt_ItemDestinoExit();
    btnDestinoOrigemTodos->setEnabled(true);
    btnDestinoOrigemTodos->click();
    return true;
}

}  // namespace returns
