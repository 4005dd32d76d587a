/*
 * Lets the user type shipped quantity and weight for the items of one order and writes each row to
 * the database when it is posted. FormShow takes the first order of key list 0, and the order box
 * or its look-up can change it; all three routes end in Edt_PedidoExit, which loads the client's
 * name and reopens the item query. A row still being edited is posted before the items are
 * reopened and when the form closes, so typed values are not left behind in the grid.
 */
#include "returns/U_DevolucaoExportacaoProdutosManual.h"

#include <QHBoxLayout>

#include "db/Field.h"
#include "frame/Pesquisa.h"
#include "frame/TelaComum.h"
#include "returns/PedidoRefaturado.h"

namespace returns {

// Builds the controls, the item query with its update statement, and the handlers. Nothing is
// opened here, because the query needs an order number that arrives later through Edt_PedidoExit.
TF_DevolucaoExportacaoProdutosManual::TF_DevolucaoExportacaoProdutosManual(QWidget* owner)
    : TF_Global_Form(owner) {
    setObjectName(QStringLiteral("F_DevolucaoExportacaoProdutosManual"));
    setCaption(QStringLiteral("Exportação dos Produtos Expedidos - Manual"));
    auto* linha = new QHBoxLayout;
    linha->addWidget(
        new plat::Label(QStringLiteral("Label_Pedido"), QStringLiteral("Pedido"), body()));
    Edt_Pedido = new plat::CurrencyEdit(QStringLiteral("Edt_Pedido"), body());
    Edt_Pedido->setDisplayFormat(QStringLiteral("0"));
    B_Pedido = new plat::SpeedButton(QStringLiteral("B_Pedido"), QStringLiteral("..."), body());
    Lb_Cliente = new plat::Label(QStringLiteral("Lb_Cliente"), QString(), body());
    linha->addWidget(Edt_Pedido);
    linha->addWidget(B_Pedido);
    linha->addWidget(Lb_Cliente, 1);
    bodyLayout()->addLayout(linha);

    Q_Itens.setName(QStringLiteral("Q_Itens"));
    Q_Itens.sql().setText(QStringLiteral(
        "SELECT pr.codigo_produto, pr.descricao, ip.sequencial_item_pedido,"
        " ip.quantidade_expedido, ip.quantidade_peso, ip.quantidade_faturar"
        " FROM talda_ven.item_pedido ip, talda_ven.produto pr"
        " WHERE pr.sequencial_produto = ip.sequencial_produto"
        " AND ip.sequencial_pedido = :sequencial_pedido ORDER BY pr.codigo_produto"));
    // The shipped quantity fills two columns: typing 12.50 sets both QUANTIDADE_EXPEDIDO and
    // QUANTIDADE_FATURAR to 12.50. The item is found by the OLD_ key.
    UPD_Itens.modifySql().setText(QStringLiteral(
        "update talda_ven.item_pedido set QUANTIDADE_EXPEDIDO = :QUANTIDADE_EXPEDIDO,"
        " QUANTIDADE_PESO = :QUANTIDADE_PESO, QUANTIDADE_FATURAR =:QUANTIDADE_EXPEDIDO"
        " where SEQUENCIAL_ITEM_PEDIDO = :OLD_SEQUENCIAL_ITEM_PEDIDO"));
    Q_Itens.setUpdateObject(&UPD_Itens);
    // The display formats are set after each opening, when the query's fields are there to receive
    // them.
    Q_Itens.afterOpen = [](plat::DataSet& d) {
        for (const char* c : {"QUANTIDADE_EXPEDIDO", "QUANTIDADE_PESO"})
            d.fieldByName(QString::fromLatin1(c)).setDisplayFormat(QStringLiteral(",0.00"));
    };
    // Rows come from the order only.
    Q_Itens.beforeInsert = [](plat::DataSet&) { frame::aborta(); };
    // Runs after each post, including the posts made by Edt_PedidoExit and FormClose, which
    // therefore need no update call of their own.
    Q_Itens.afterPost = [](plat::DataSet& d) {
        d.applyUpdates();
        d.commitUpdates();
    };
    GridItens = new plat::DBGrid(QStringLiteral("GridItens"), body());
    std::vector<plat::GridColumn> colunas = {
        {QStringLiteral("CODIGO_PRODUTO"), QStringLiteral("Código"), 70},
        {QStringLiteral("DESCRICAO"), QStringLiteral("Produto"), 260},
        {QStringLiteral("QUANTIDADE_EXPEDIDO"), QStringLiteral("Quantidade"), 90},
        {QStringLiteral("QUANTIDADE_PESO"), QStringLiteral("Peso"), 90},
    };
    // Code and description belong to the product, and the update statement does not write them, so
    // only quantity and weight can be typed.
    colunas[0].readOnly = colunas[1].readOnly = true;
    GridItens->setColumns(std::move(colunas));
    GridItens->setDataSource(&DS_Itens);
    bodyLayout()->addWidget(GridItens, 1);

    Edt_Pedido->onExit = [this](QWidget&) { Edt_PedidoExit(); };
    Edt_Pedido->onKeyDown = [this](QWidget&, int& key, Qt::KeyboardModifiers) {
        if (key == Qt::Key_F3)
            B_Pedido->click();
    };
    // Only the orders typed in this return (key list 0) are offered.
    B_Pedido->onClick = [this](QWidget&) {
        frame::PesquisaCampo c;
        c.edit = Edt_Pedido;
        c.sql = QStringLiteral(
            "SELECT p.sequencial_pedido \"Pedido\", p.data_emissao \"Data Emissão\","
            " c.razao_social \"Cliente\" FROM talda_ven.pedido p JOIN talda_fin.cliente c"
            " ON c.codigo_cliente = p.codigo_cliente WHERE p.sequencial_pedido IN"
            " (SELECT numero FROM talda.clausula_in WHERE chave = 0)");
        c.dialogo = frame::PesquisaDialogo::Global2;
        const plat::Value v = frame::PesquisaValor(c);
        // Null means no order was picked; the current order and its items stay.
        if (v.isNull())
            return;
        Edt_Pedido->setValue(plat::Currency::fromDouble(v.toDouble()));
        // Called by hand so that the picked order is loaded at once, without waiting for the user
        // to leave the box.
        Edt_PedidoExit();
    };
    resize(640, 420);
}

TF_DevolucaoExportacaoProdutosManual::~TF_DevolucaoExportacaoProdutosManual() = default;

void TF_DevolucaoExportacaoProdutosManual::FormShow() {
    auto q = AbreSql(QStringLiteral("SELECT SEQUENCIAL_PEDIDO FROM TALDA_VEN.PEDIDO"
                                    " WHERE SEQUENCIAL_PEDIDO IN (SELECT numero FROM"
                                    " talda.clausula_in WHERE chave = 0) "),
                     {});
    // With an empty list the box shows 0 and no items are loaded, as 0 stands for no order in
    // Edt_PedidoExit.
    Edt_Pedido->setValue(
        plat::Currency::fromDouble(q->isEmpty() ? 0 : q->field(0).value().toDouble()));
    if (!q->isEmpty())
        Edt_PedidoExit();
}

void TF_DevolucaoExportacaoProdutosManual::Edt_PedidoExit() {
    // Must come before the query is closed below: the pending row belongs to the order shown until
    // now, and afterPost writes it.
    if (Q_Itens.active() && Q_Itens.editing())
        Q_Itens.post();
    const double pedido = Edt_Pedido->value().toDouble();
    if (pedido == 0)
        return;
    auto q =
        AbreSql(QStringLiteral("SELECT c.razao_social FROM talda_ven.pedido p"
                               " JOIN talda_fin.cliente c ON c.codigo_cliente = p.codigo_cliente"
                               " WHERE p.sequencial_pedido = :PEDIDO"),
                {{"PEDIDO", pedido}});
    // An order that is not found, or has no client, leaves the caption and the items on screen as
    // they are.
    if (q->isEmpty())
        return;
    Lb_Cliente->setCaption(q->field(0).asString());
    Q_Itens.close();
    Q_Itens.paramByName(QStringLiteral("sequencial_pedido")).setValue(pedido);
    Q_Itens.open();
}

void TF_DevolucaoExportacaoProdutosManual::FormClose(plat::CloseAction&) {
    if (Q_Itens.active() && Q_Itens.editing())
        Q_Itens.post();
}

}  // namespace returns
