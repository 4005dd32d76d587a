/*
 * Lists the return documents of an invoice or an order and undoes the ones the user marks, through
 * a database function. Showing the window takes its keys from the console behind
 * F_DevolucaoMercadoria, settles whether to search by invoice, by order or by both, and loads the
 * list. Moving through the list reloads the items of the current document below it. After an undo
 * the list is read again with the same keys, so nota_ and pedido_ must stay as FormShow left them.
 */
#include "returns/U_DesfazerDevolucaoMercadoria.h"

#include <QGridLayout>
#include <QVBoxLayout>

#include "db/Field.h"
#include "returns/DevolucaoSql.h"
#include "returns/U_DevolucaoMercadoria.h"
#include "ui/Buttons.h"
#include "ui/Dialogs.h"

namespace returns {

TF_DesfazerDevolucaoMercadoria* F_DesfazerDevolucaoMercadoria = nullptr;

namespace {

// Without an invoice the documents are those of the order, as the console
// counts them when it enables "&Desfazer".
const char* const kDevolucoes =
    "SELECT /*PRG#4327*/ D.ID_DEVOLUCAO_PEDIDO,\n"
    "       CASE D.TIPO_DEVOLUCAO WHEN 'D' THEN 'Devolução' WHEN 'R' THEN 'Refaturamento'\n"
    "            WHEN 'Q' THEN 'Quebra de Peso' WHEN 'B' THEN 'Bonificação'\n"
    "            WHEN 'O' THEN 'Devolução com Abatimento Outra Venda' END TIPO,\n"
    "       M.DESCRICAO MOTIVO, D.USUARIO,\n"
    "       TO_CHAR(D.DATA_DEVOLUCAO, 'DD/MM/YYYY HH24:MI:SS') DATA\n"
    "  FROM TALDA_VEN.DEVOLUCAO_PEDIDO D\n"
    "  LEFT JOIN TALDA_VEN.MOTIVO_DEVOLUCAO_VENDA M\n"
    "         ON M.CODIGO_MOTIVO_DEVOLUCAO_VENDA = D.CODIGO_MOTIVO_DEVOLUCAO\n"
    " WHERE (CAST(:sequencial_nota_saida AS numeric) <> 0\n"
    "        AND D.SEQUENCIAL_NOTA_SAIDA = :sequencial_nota_saida\n"
    "        AND (CAST(:sequencial_pedido AS numeric) = 0\n"
    "             OR D.SEQUENCIAL_PEDIDO_DEVOLVIDO = :sequencial_pedido))\n"
    "    OR (CAST(:sequencial_nota_saida AS numeric) = 0\n"
    "        AND D.SEQUENCIAL_PEDIDO_DEVOLVIDO = :sequencial_pedido)\n"
    " ORDER BY D.DATA_DEVOLUCAO, D.ID_DEVOLUCAO_PEDIDO";

// Items come in the order of their own keys. The inner join means an item is listed only when its
// product row exists.
const char* const kItens =
    "SELECT /*PRG#4327*/ P.CODIGO_PRODUTO, P.DESCRICAO PRODUTO, I.QUANTIDADE_DEVOLVIDA,\n"
    "       I.DESCONTO\n"
    "  FROM TALDA_VEN.ITEM_DEVOLUCAO_PEDIDO I\n"
    "  JOIN TALDA_VEN.PRODUTO P ON P.SEQUENCIAL_PRODUTO = I.SEQUENCIAL_PRODUTO\n"
    " WHERE I.ID_DEVOLUCAO_PEDIDO = :id_devolucao_pedido\n"
    " ORDER BY I.ID_ITEM_DEVOLUCAO_PEDIDO";

// Puts a fixed caption and an empty value label side by side and returns the value label, the one
// mostraCabecalho fills. Each logical column takes two grid columns: coluna 1 uses grid columns 2
// and 3.
plat::Label* rotulado(QGridLayout* grade, int coluna, const char* nome, const char* rotulo,
                      QWidget* pai) {
    grade->addWidget(new plat::Label(QString::fromLatin1(nome) + QStringLiteral("_Rotulo"),
                                     QString::fromUtf8(rotulo), pai),
                     0, coluna * 2);
    auto* l = new plat::Label(QString::fromLatin1(nome), QString(), pai);
    grade->addWidget(l, 0, coluna * 2 + 1);
    return l;
}

}  // namespace

TF_DesfazerDevolucaoMercadoria::TF_DesfazerDevolucaoMercadoria(QWidget* owner)
    : TF_Single_Form(owner) {
    setObjectName(QStringLiteral("F_DesfazerDevolucaoMercadoria"));
    setCaption(QStringLiteral("Desfazer Devolução"));
    Q_DevolucaoPedido.setName(QStringLiteral("Q_DevolucaoPedido"));
    Q_DevolucaoPedido.sql().setText(QString::fromUtf8(kDevolucoes));
    // Keeps the item grid on the document under the cursor; marking several documents does not
    // merge their items.
    Q_DevolucaoPedido.afterScroll = [this](plat::DataSet&) { AbreItens(); };
    Q_ItemDevolucaoPedido.setName(QStringLiteral("Q_ItemDevolucaoPedido"));
    Q_ItemDevolucaoPedido.sql().setText(QString::fromUtf8(kItens));
    // Quantities show three decimals and values two. fieldByName fits here because kItens selects
    // both columns in every case.
    Q_ItemDevolucaoPedido.afterOpen = [](plat::DataSet& ds) {
        ds.fieldByName(QStringLiteral("QUANTIDADE_DEVOLVIDA"))
            .setDisplayFormat(QStringLiteral(",0.000"));
        ds.fieldByName(QStringLiteral("DESCONTO")).setDisplayFormat(QStringLiteral(",0.00"));
    };
    Q_PedidoAgrupado.setName(QStringLiteral("Q_PedidoAgrupado"));
    Q_PedidoAgrupado.sql().setText(sql::pedidoAgrupado());

    SpeedButton1 = ToolBar1->insertButton(QStringLiteral("SpeedButton1"),
                                          QStringLiteral("&Executar"), QString(), B_Sair);
    SpeedButton1->onClick = [this](QWidget&) { SpeedButton1Click(); };
    auto* grade = new QGridLayout;
    Lb_Nota = rotulado(grade, 0, "Lb_Nota", "Nota Fiscal", body());
    Lb_Pedido = rotulado(grade, 1, "Lb_Pedido", "Pedido", body());
    Lb_Cliente = rotulado(grade, 2, "Lb_Cliente", "Cliente", body());
    bodyLayout()->addLayout(grade);
    DBGrid1 = new plat::DBGrid(QStringLiteral("DBGrid1"), body());
    DBGrid1->setDataSource(&DS_DevolucaoPedido);
    DBGrid1->setReadOnly(true);
    // Several documents can be marked, and SpeedButton1Click undoes them in one run.
    DBGrid1->setMultiSelect(true);
    DBGrid1->setColumns({{QStringLiteral("ID_DEVOLUCAO_PEDIDO"), QStringLiteral("Código")},
                         {QStringLiteral("TIPO"), QStringLiteral("Tipo"), 200},
                         {QStringLiteral("MOTIVO"), QStringLiteral("Motivo"), 200},
                         {QStringLiteral("USUARIO"), QStringLiteral("Usuário"), 100},
                         {QStringLiteral("DATA"), QStringLiteral("Data"), 130}});
    bodyLayout()->addWidget(DBGrid1, 1);
    DBGrid2 = new plat::DBGrid(QStringLiteral("DBGrid2"), body());
    DBGrid2->setDataSource(&DS_ItemDevolucaoPedido);
    DBGrid2->setReadOnly(true);
    DBGrid2->setColumns({{QStringLiteral("CODIGO_PRODUTO"), QStringLiteral("Código")},
                         {QStringLiteral("PRODUTO"), QStringLiteral("Produto"), 260},
                         {QStringLiteral("QUANTIDADE_DEVOLVIDA"), QStringLiteral("Peso")},
                         {QStringLiteral("DESCONTO"), QStringLiteral("Valor")}});
    bodyLayout()->addWidget(DBGrid2, 1);
    resize(760, 480);
}

// Resets the global pointer only if it still names this window, so another instance registered
// since then keeps its place.
void TF_DesfazerDevolucaoMercadoria::FormDestroy() {
    TF_Single_Form::FormDestroy();
    if (F_DesfazerDevolucaoMercadoria == this)
        F_DesfazerDevolucaoMercadoria = nullptr;
}

// Chooses the search keys. Normally the console's invoice is used with order 0, which lists every
// document of that invoice. For pedido_plataforma 1 a row in Q_PedidoAgrupado replaces the invoice
// and narrows the list to the order: with console invoice 500, order 70 and a row naming invoice
// 900, the keys become 900 and 70. Without such a row they stay 500 and 0.
void TF_DesfazerDevolucaoMercadoria::FormShow() {
    TF_Single_Form::FormShow();
    mostraCabecalho();
    const TF_DevolucaoMercadoria* c = F_DevolucaoMercadoria;
    nota_ = c ? c->sequencial_nota_saida : 0;
    pedido_ = 0;
    if (c && c->pedido_plataforma == 1) {
        Q_PedidoAgrupado.close();
        Q_PedidoAgrupado.paramByName(QStringLiteral("SEQUENCIAL_PEDIDO"))
            .setAsFloat(c->sequencial_pedido);
        Q_PedidoAgrupado.open();
        if (!Q_PedidoAgrupado.isEmpty()) {
            nota_ = Q_PedidoAgrupado.fieldByName(QStringLiteral("SEQUENCIAL_NOTA_SAIDA")).asFloat();
            pedido_ = c->sequencial_pedido;
        }
        Q_PedidoAgrupado.close();
    }
    // Has to come after the grouped lookup, which may still supply an invoice. With none found,
    // the order alone is the key and kDevolucoes uses its second branch.
    if (c && nota_ == 0)
        pedido_ = c->sequencial_pedido;
    AbreDevolucoes();
}

// Shows what the console displays, not the keys FormShow settles on, so the invoice here can
// differ from the one searched for a grouped order.
void TF_DesfazerDevolucaoMercadoria::mostraCabecalho() {
    const TF_DevolucaoMercadoria* c = F_DevolucaoMercadoria;
    if (!c)
        return;
    // The cast to a whole number keeps long keys readable: QString::number on a double keeps six
    // significant digits, so 1234567 would read 1.23457e+06.
    Lb_Nota->setCaption(QString::number(qint64(c->CurrencyEdit2->value().toDouble())));
    Lb_Pedido->setCaption(QString::number(qint64(c->sequencial_pedido)));
    const QString cliente = c->Label10->caption();
    // A caption of "-" on the console stands for no client there, and the name held in
    // v_razao_cliente is shown instead.
    Lb_Cliente->setCaption(cliente == QLatin1String("-") ? c->v_razao_cliente : cliente);
}

// Runs on showing and after every undo, successful or not. The closing call to AbreItens refreshes
// the items without relying on the open to trigger afterScroll, which matters when the list comes
// back empty.
void TF_DesfazerDevolucaoMercadoria::AbreDevolucoes() {
    Q_DevolucaoPedido.close();
    Q_DevolucaoPedido.paramByName(QStringLiteral("sequencial_nota_saida")).setAsFloat(nota_);
    Q_DevolucaoPedido.paramByName(QStringLiteral("sequencial_pedido")).setAsFloat(pedido_);
    Q_DevolucaoPedido.open();
    AbreItens();
}

// Uses key 0 when the list is closed or has no rows, so that the items of a document no longer
// listed do not stay on screen.
void TF_DesfazerDevolucaoMercadoria::AbreItens() {
    Q_ItemDevolucaoPedido.close();
    const plat::Value chave =
        Q_DevolucaoPedido.active() && !Q_DevolucaoPedido.isEmpty()
            ? Q_DevolucaoPedido.fieldByName(QStringLiteral("ID_DEVOLUCAO_PEDIDO")).value()
            : plat::Value(0);
    Q_ItemDevolucaoPedido.paramByName(QStringLiteral("id_devolucao_pedido")).setValue(chave);
    Q_ItemDevolucaoPedido.open();
}

void TF_DesfazerDevolucaoMercadoria::SpeedButton1Click() {
    const std::vector<plat::Bookmark> marcadas = DBGrid1->selectedRows();
    // Marked rows are not enough: the current row must be among the selected ones. With rows 1 and
    // 2 marked and the cursor on an unmarked row 3, the message appears and nothing is undone.
    if (marcadas.empty() || !DBGrid1->currentRowSelected()) {
        plat::messageDlg(QStringLiteral("ATENÇÃO: É necessário selecionar a(s) nota(s) !"),
                         plat::MsgType::Information, plat::Btn::Ok);
        DBGrid1->setFocus();
        return;
    }
    if (plat::messageDlg(QStringLiteral("Deseja realmente desfazer as Devoluções selecionadas? "),
                         plat::MsgType::Confirmation,
                         plat::Btn::Yes | plat::Btn::No) != plat::mrYes)
        return;
    // The keys are copied out of the list before the first undo, so the loop works from plain
    // values and no longer needs the bookmarks or the dataset.
    std::vector<plat::Value> chaves;
    const int coluna = Q_DevolucaoPedido.fieldByName(QStringLiteral("ID_DEVOLUCAO_PEDIDO")).index();
    for (const plat::Bookmark& b : marcadas)
        chaves.push_back(Q_DevolucaoPedido.valueAt(Q_DevolucaoPedido.findRow(b), coluna));
    // Each document is undone and committed on its own; a failure leaves the
    // ones before it undone, and the list shows what is left.
    try {
        for (const plat::Value& chave : chaves) {
            // Every document gets its own query object. The function is called inside a SELECT, so
            // open() is what runs it, and its result is not read.
            plat::Query desfaz(QStringLiteral("Data_Base"));
            desfaz.sql().setText(
                QStringLiteral("SELECT /*PRG#4327*/ PKG_DEVOLUCAO_PEDIDO.DESFAZER_DEVOLUCAO(\n"
                               "  CAST(:id_devolucao_pedido AS numeric))"));
            desfaz.paramByName(QStringLiteral("id_devolucao_pedido")).setValue(chave);
            desfaz.open();
        }
    } catch (...) {
        // The list is reloaded before the error goes on to the caller, so documents already undone
        // are gone from the grid by the time the error is reported.
        AbreDevolucoes();
        throw;
    }
    AbreDevolucoes();
}

}  // namespace returns
