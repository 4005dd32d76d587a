// Shipped boxes moved between orders: the order and item checks, where each
// box lands, the label-control rows, the four ways between this database and
// the master, and the move inside a goods return (its commit, its failure).
#include <QLabel>
#include <QPlainTextEdit>
#include <algorithm>

#include "db/Field.h"
#include "frame/TelaComum.h"
#include "returns/PedidoFixture.h"
#include "returns/PedidoRefaturado.h"
#include "returns/U_ExportacaoProdutosExpedidos.h"
#include "support/DemoData.h"

using returns::TF_ExportacaoProdutosExpedidos;

namespace devolucaotest {
namespace {

// Orders of client 19801, not invoiced: 99101 (items of the three demo
// products, four boxes) and 99102 (no "Costela"), both here; 99201 and
// 99202 at the master, 99201 with one box. Category 9901 asks for reception
// checks, and boxes 5001 and 5004 have some.
const char* const kPedidos = R"(
UPDATE talda_ven.categoria_pedido SET gera_consistencia_entrada = 1 WHERE sequencial_categoria_pedido = 9901;
INSERT INTO talda_ven.pedido (sequencial_pedido, codigo_empresa, numero_pedido, codigo_cliente,
                              codigo_representante, sequencial_categoria_pedido, situacao, data_emissao)
VALUES (99101, 1, 99101, 19801, 5104, 9901, 'E', current_date),
       (99102, 1, 99102, 19801, 5104, 9901, 'E', current_date),
       (99103, 1, 99103, 19801, 5104, 9901, 'C', current_date);
INSERT INTO talda_ven.item_pedido (sequencial_item_pedido, sequencial_pedido, sequencial_produto, quantidade)
VALUES (9910101, 99101, 99001, 2), (9910102, 99101, 99002, 1), (9910103, 99101, 99003, 1),
       (9910201, 99102, 99001, 2), (9910202, 99102, 99002, 1);
)";
// Boxes 5001 and 5002 share item 9910101, so a move of both must give the receiving item quantity
// 2 and weight 20.5 + 19.5 = 40. The ids stay in the 700001 to 700004 range, away from the box row
// used at the master.
const char* const kCaixas = R"(
INSERT INTO talda_ven.item_pedido_lote (id_item_pedido_lote, sequencial_item_pedido, numero_caixa,
                                        sequencial_produto, peso, quantidade)
VALUES (700001, 9910101, 5001, 99001, 20.5, 1), (700002, 9910101, 5002, 99001, 19.5, 1),
       (700003, 9910102, 5003, 99002, 5, 1), (700004, 9910103, 5004, 99003, 10, 1);
INSERT INTO talda_ven.consistencia_item_recepcao (id_consistencia_item_recepcao, numero_caixa,
                                                  sequencial_pedido, descricao)
VALUES (1, 5001, 99101, 'Peso divergente'), (2, 5004, 99101, 'Etiqueta ilegível');
)";
// Run on the master connection only. Box 6001 has id 800001 and the sequence is set to 900000, so
// ids drawn there next start at 900001 and meet neither this row nor the 7000xx ones of the local
// database.
const char* const kMaster = R"(
INSERT INTO talda_ven.pedido (sequencial_pedido, codigo_empresa, numero_pedido, codigo_cliente,
                              codigo_representante, sequencial_categoria_pedido, situacao, data_emissao)
VALUES (99201, 1, 99201, 19801, 5104, 9901, 'E', current_date),
       (99202, 1, 99202, 19801, 5104, 9901, 'E', current_date);
INSERT INTO talda_ven.item_pedido (sequencial_item_pedido, sequencial_pedido, sequencial_produto, quantidade)
VALUES (9920101, 99201, 99001, 1), (9920201, 99202, 99001, 1);
INSERT INTO talda_ven.item_pedido_lote (id_item_pedido_lote, sequencial_item_pedido, numero_caixa,
                                        sequencial_produto, peso, quantidade)
VALUES (800001, 9920101, 6001, 99001, 21, 1);
SELECT setval('talda_ven.sq_item_pedido_lote', 900000);
)";

// Holds two databases, the local one of the base fixture and a second one that plays the master,
// and a single screen at a time. Tests fill the screen through prepara, mark boxes with seleciona,
// press a button and then ask pedidoDa in which order, and on which side, the box ended up.
// Expected dialogs are queued before the click that raises them.
class ExportacaoTest : public PedidoTest {
  protected:
    // Orders go in before boxes because the box rows name their items. The master gets its own
    // demo data before kMaster, whose orders name a client, a category and a product that it does
    // not insert itself.
    void beforeClerk() override {
        PedidoTest::beforeClerk();
        sql(kPedidos);
        sql(kCaixas);
        master =
            std::make_unique<testsupport::TestDatabase>(testsupport::TestDatabase::Template::Demo);
        m = master->connect();
        for (const char* f :
             {"db/demo/140_demo_titulo_receber.sql", "db/demo/230_demo_liquidacao.sql",
              "db/demo/250_demo_instrucao.sql", "db/demo/900_demo_devolucao.sql"})
            testsupport::exec(m.get(), testsupport::sourceFile(f));
        testsupport::exec(m.get(), kMaster);
        // The next local box id becomes 700101, above the fixed 700001 to 700004, so a row
        // inserted by a move cannot collide with them.
        sql("SELECT setval('talda_ven.sq_item_pedido_lote', 700100)");
        // Points the foreign server at the master created for this test, whose name is known only
        // at run time. SET replaces an existing option, so the server must already have a dbname.
        // The name is joined into the text because DDL takes no bound parameters.
        admin("ALTER SERVER master OPTIONS (SET dbname '" + master->name() + "')");
    }
    // The screen goes first, while its database is still there. The base teardown comes before the
    // master is dropped because local sessions may still hold connections to it through the
    // foreign server, and m is closed before the database it is connected to.
    void TearDown() override {
        if (t)
            t->release();
        t = nullptr;
        PedidoTest::TearDown();
        m.reset();
        master.reset();
    }

    // Creates the screen on first use and then returns the same one. A test that needs a fresh
    // screen per case must release t and set it to nullptr first, or the next call hands back a
    // dangling or already filled screen.
    TF_ExportacaoProdutosExpedidos& tela() {
        if (!t)
            t = plat::Form::create<TF_ExportacaoProdutosExpedidos>();
        return *t;
    }
    // Both orders and both items typed and left, as a clerk does.
    TF_ExportacaoProdutosExpedidos& prepara(double origem, double destino,
                                            const QString& itemOrigem = QStringLiteral("0"),
                                            const QString& itemDestino = QStringLiteral("0")) {
        // Setting a value here does not stand for leaving the field, so each exit handler is
        // called by hand. The order matters: both orders are resolved before the items are
        // checked. Item "0" takes the whole order; otherwise the text is a product number such as
        // 99001, not the item's own key 9910101. A refusal leaves through SilentAbort, and the
        // later fields are then not filled.
        TF_ExportacaoProdutosExpedidos& f = tela();
        f.nedtPedOrigem->setValue(origem);
        f.nedtPedOrigemExit();
        f.nedtPedDestino->setValue(destino);
        f.nedtPedDestinoExit();
        f.Edt_ItemOrigem->setText(itemOrigem);
        f.Edt_ItemOrigemExit();
        f.Edt_ItemDestino->setText(itemDestino);
        f.Edt_ItemDestinoExit();
        return f;
    }
    // Walks the origin list, because the grid can only mark the row the query stands on. A box
    // that is not listed is skipped without an error, so callers that depend on the mark check the
    // size of selectedRows afterwards.
    void seleciona(TF_ExportacaoProdutosExpedidos& f, const std::vector<int>& caixas) {
        for (f.Q_Origem.first(); !f.Q_Origem.eof(); f.Q_Origem.next())
            if (std::find(caixas.begin(), caixas.end(),
                          f.Q_Origem.fieldByName(QStringLiteral("NUMERO_CAIXA")).asInteger()) !=
                caixas.end())
                f.GridOrigem->setCurrentRowSelected(true);
    }
    // The counterpart of admin for the second database: the same kind of SQL text, run on the
    // master connection.
    std::string master_(const std::string& text) { return testsupport::exec(m.get(), text); }
    // Where a box is now: its order, here or at the master.
    std::string pedidoDa(int caixa, bool remoto = false) {
        // A box row knows only its item, so the order comes through the join. A box that is absent
        // from the database asked gives an empty string, which tests use to prove that it left
        // that side.
        const std::string q =
            "SELECT i.sequencial_pedido FROM talda_ven.item_pedido_lote l"
            " JOIN talda_ven.item_pedido i USING (sequencial_item_pedido)"
            " WHERE l.numero_caixa = " +
            std::to_string(caixa);
        return remoto ? master_(q) : admin(q);
    }

    inline static const QString kTodas = QStringLiteral(
        "Deseja transferir todas caixas e atualizar as quantidades dos itens de pedido "
        "origem/destino ?");
    // Declared before m so that, even without TearDown, the connection is destroyed before the
    // database it uses.
    std::unique_ptr<testsupport::TestDatabase> master;
    testsupport::Conn m;
    // A plain pointer: nothing deletes the screen when the fixture goes, so whoever replaces it
    // must call release first.
    TF_ExportacaoProdutosExpedidos* t = nullptr;
};

// Runs the exit handlers one after another and checks three things for each case: the message,
// whether the handler aborted, and which database the destination was found in.
TEST_F(ExportacaoTest, OrderAndItemExitsAcceptOrRefuse) {
    // Marks 99001 as a composed product. Order 99101 has an item of it, so item "0", the whole
    // order, is refused and a transfer item by item is demanded.
    admin("UPDATE talda_ven.produto SET romaneio_composicao = 1 WHERE sequencial_produto = 99001");
    // A null itemOrigem leaves the item field alone. The expected link is empty when the
    // destination was refused or never reached: origin 99001 fails first, so 99102 is not even
    // typed. In the two item cases the destination was already accepted, so the link stays "LOCAL"
    // although the item is refused.
    struct Caso {
        double origem, destino;
        const char* itemOrigem;
        QString erro;  // empty: accepted
        const char* linkDestino;
    } casos[] = {
        {99101, 99201, nullptr, {}, "REMOTO"},
        {99101, 99102, nullptr, {}, "LOCAL"},
        {0, 0, nullptr, QStringLiteral("Pedido de Origem e Destino iguais, verifique!"), ""},
        {99101, 99103, nullptr, QStringLiteral("Pedido Inexistente, Cancelado ou já Faturado!"),
         ""},
        {99001, 99102, nullptr, QStringLiteral("Pedido Inexistente ou já Faturado!"), ""},
        {99101, 99102, "0",
         QStringLiteral("O Pedido Origem possui itens com produto composto! É necessário "
                        "transferir item a item!"),
         "LOCAL"},
        {99101, 99102, "123", QStringLiteral("Item Pedido inexistente!"), "LOCAL"},
    };
    for (const Caso& k : casos) {
        SCOPED_TRACE(k.erro.toStdString());
        // A new screen for each case, so a link or an order accepted in the previous one cannot
        // pass for a result of this one.
        if (t)
            t->release();
        t = nullptr;
        TF_ExportacaoProdutosExpedidos& f = tela();
        if (!k.erro.isEmpty())
            dialogs->expect(k.erro);
        bool recusou = false;
        // A refusal shows its message and then throws SilentAbort, which skips the remaining
        // fields. Other exceptions are not caught and fail the test.
        try {
            f.nedtPedOrigem->setValue(k.origem);
            f.nedtPedOrigemExit();
            f.nedtPedDestino->setValue(k.destino);
            f.nedtPedDestinoExit();
            if (k.itemOrigem) {
                f.Edt_ItemOrigem->setText(QString::fromLatin1(k.itemOrigem));
                f.Edt_ItemOrigemExit();
            }
        } catch (const plat::SilentAbort&) {
            recusou = true;
        }
        EXPECT_EQ(recusou, !k.erro.isEmpty());
        EXPECT_EQ(f.linkPedidoDestino(), QString::fromLatin1(k.linkDestino));
        // Even the accepted cases stop before the destination item is left, so the list of boxes
        // must still be closed.
        EXPECT_FALSE(f.Q_Origem.active());
    }
}

// Order 99102 has items for 99001 and 99002 but none for 99003. Boxes 5001 to 5003 therefore move
// and 5004 stays, named in a second dialog that follows the question.
TEST_F(ExportacaoTest, MovingAllBoxesKeepsThoseTheDestinationLacks) {
    TF_ExportacaoProdutosExpedidos& f = prepara(99101, 99102);
    ASSERT_EQ(f.Q_Origem.recordCount(), 4);
    ASSERT_TRUE(f.btnOrigemDestinoTodos->isEnabled());
    dialogs->expect(kTodas, plat::mrYes, QStringLiteral(".:: Confirmação ::."));
    dialogs->expect(
        QStringLiteral("Os seguintes produtos não estão cadastrados no pedido destino e "
                       "não puderam ser transferidos.\r 00099003 - Costela"));
    f.btnOrigemDestinoTodosClick();

    for (int caixa : {5001, 5002, 5003})
        EXPECT_EQ(pedidoDa(caixa), "99102") << caixa;
    EXPECT_EQ(pedidoDa(5004), "99101");
    // Each moved box has its label row; the one that stayed has none and
    // keeps its reception checks.
    EXPECT_EQ(admin("SELECT string_agg(numero_caixa || ':' || sequencial_pedido_origem || '>' ||"
                    " sequencial_pedido_destino, ',' ORDER BY numero_caixa)"
                    " FROM talda_ven.controle_etiqueta"),
              "5001:99101>99102,5002:99101>99102,5003:99101>99102");
    // Box 5001 had a reception check too; it is gone because the box moved, and only the row of
    // 5004 is left.
    EXPECT_EQ(admin("SELECT string_agg(numero_caixa::text, ',') FROM"
                    " talda_ven.consistencia_item_recepcao"),
              "5004");
    // The receiving items are marked shipped and refreshed from their boxes.
    EXPECT_EQ(admin("SELECT string_agg(sequencial_item_pedido || '=' || expedido || '/' ||"
                    " quantidade_expedido || '/' || quantidade_peso, ',' ORDER BY 1)"
                    " FROM talda_ven.item_pedido WHERE sequencial_pedido = 99102"),
              "9910201=1/2.000/40.000,9910202=1/1.000/5.000");
    // Both lists are read again after the move, so the four boxes now show as three and one
    // without the orders being typed again.
    EXPECT_EQ(f.Q_Destino.recordCount(), 3);
    EXPECT_EQ(f.Q_Origem.recordCount(), 1);
}

// Two moves on the same screen, out and back. The return trip must delete the label rows of the
// first move, not add three more in the opposite direction.
TEST_F(ExportacaoTest, SelectedBoxesEachGetTheirLabelRowAndAMoveBackErasesIt) {
    TF_ExportacaoProdutosExpedidos& f = prepara(99101, 99102);
    // Box 5004 is left out on purpose: its product is missing in 99102, and selecting it would
    // raise the refusal dialog as well.
    seleciona(f, {5001, 5002, 5003});
    dialogs->expect(QStringLiteral("Deseja transferir as caixas selecionadas e atualizar as "
                                   "quantidades dos itens de pedido origem/destino ?"),
                    plat::mrYes);
    f.btnOrigemDestinoClick();
    EXPECT_EQ(admin("SELECT count(*) FROM talda_ven.controle_etiqueta"), "3");

    dialogs->expect(QStringLiteral("Deseja transferir todas caixas e atualizar as quantidades dos "
                                   "itens de pedido origem/destino ?"),
                    plat::mrYes);
    f.btnDestinoOrigemTodosClick();
    for (int caixa : {5001, 5002, 5003})
        EXPECT_EQ(pedidoDa(caixa), "99101") << caixa;
    EXPECT_EQ(admin("SELECT count(*) FROM talda_ven.controle_etiqueta"), "0");
}

TEST_F(ExportacaoTest, ABoxFindsItsItemThroughUpToTwoLevelsOfComposition) {
    // 99012 holds 99010, which holds 99011, which holds the box's 99003.
    admin(
        "INSERT INTO talda_ven.produto (sequencial_produto, codigo_produto, descricao) VALUES"
        " (99010, 99010, 'Kit churrasco'), (99011, 99011, 'Kit costela'),"
        " (99012, 99012, 'Caixa mista');"
        "INSERT INTO talda_ven.composicao (sequencial_produto, sequencial_produto_filho) VALUES"
        " (99011, 99003), (99010, 99011), (99012, 99010)");
    // The box holds 99003. An order item of 99003 matches directly, 99011 through one level and
    // 99010 through two (99010, 99011, 99003). 99012 would need three levels, so the box must
    // stay.
    const struct {
        int produto;
        bool move;
    } casos[] = {{99003, true}, {99011, true}, {99010, true}, {99012, false}};
    for (const auto& k : casos) {
        SCOPED_TRACE(k.produto);
        // Puts the box back on 9910103 before deleting 9910209, since after a successful case the
        // box still points at that item. The item is then inserted again with the product of this
        // case.
        admin(
            "UPDATE talda_ven.item_pedido_lote SET sequencial_item_pedido = 9910103"
            " WHERE numero_caixa = 5004;"
            "DELETE FROM talda_ven.item_pedido WHERE sequencial_item_pedido = 9910209;"
            "INSERT INTO talda_ven.item_pedido (sequencial_item_pedido, sequencial_pedido,"
            " sequencial_produto, quantidade) VALUES (9910209, 99102, " +
            std::to_string(k.produto) + ", 1)");
        if (t)
            t->release();
        t = nullptr;
        TF_ExportacaoProdutosExpedidos& f = prepara(99101, 99102);
        seleciona(f, {5004});
        dialogs->expect(QStringLiteral("Deseja transferir as caixas selecionadas e atualizar as "
                                       "quantidades dos itens de pedido origem/destino ?"),
                        plat::mrYes);
        if (!k.move)
            dialogs->expect(
                QStringLiteral("Os seguintes produtos não estão cadastrados no pedido "
                               "destino e não puderam ser transferidos.\r 00099003 - "
                               "Costela"));
        f.btnOrigemDestinoClick();
        // Compares the item and not just the order, which shows that the box was attached to the
        // composed product's own item 9910209.
        EXPECT_EQ(admin("SELECT sequencial_item_pedido FROM talda_ven.item_pedido_lote"
                        " WHERE numero_caixa = 5004"),
                  k.move ? "9910209" : "9910103");
    }
}

// The cases cover local to local, local to master, master to local, and master to master. They
// form a chain: the last one moves box 5002 out of 99202, where the second one put it, so they
// cannot be reordered or run alone.
TEST_F(ExportacaoTest, EachPairOfDatabasesMovesABox) {
    struct Caso {
        double origem, destino;
        int caixa;
        bool destinoRemoto;
        const char* pedido;
    } casos[] = {
        {99101, 99102, 5001, false, "99102"},
        {99101, 99202, 5002, true, "99202"},
        {99201, 99102, 6001, false, "99102"},
        {99202, 99201, 5002, true, "99201"},
    };
    for (const Caso& k : casos) {
        SCOPED_TRACE(k.caixa);
        if (t)
            t->release();
        t = nullptr;
        TF_ExportacaoProdutosExpedidos& f =
            prepara(k.origem, k.destino, QStringLiteral("99001"), QStringLiteral("99001"));
        seleciona(f, {k.caixa});
        // Without this check a box missing from the list would only show up later as a confusing
        // failure of the move.
        ASSERT_EQ(f.GridOrigem->selectedRows().size(), 1u);
        dialogs->expect(QStringLiteral("Deseja transferir as caixas selecionadas e atualizar as "
                                       "quantidades dos itens de pedido origem/destino ?"),
                        plat::mrYes);
        f.btnOrigemDestinoClick();
        // The box must be in the expected order on one side and absent on the other, so a copy
        // left behind at the source also fails the test.
        EXPECT_EQ(pedidoDa(k.caixa, k.destinoRemoto), k.pedido);
        EXPECT_EQ(pedidoDa(k.caixa, !k.destinoRemoto), "");
    }
    // Replication mode is off again on both sides.
    EXPECT_EQ(
        returns::AbreSql(QStringLiteral("SELECT current_setting('talda.replication_mode', true)"
                                        " || current_setting('talda.replication_mode_master',"
                                        " true)"),
                         {})
            ->field(0)
            .asString(),
        QStringLiteral("00"));
}

// A box another clerk moved after it was listed is not moved again: the move
// stops with a message and leaves everything as the other clerk left it.
TEST_F(ExportacaoTest, ABoxMovedMeanwhileByAnotherClerkIsNotMovedAgain) {
    // The same conflict is tried with the destination in the local database and at the master.
    struct Caso {
        double destino;
        bool destinoRemoto;
    } casos[] = {{99102, false}, {99202, true}};
    for (const Caso& k : casos) {
        SCOPED_TRACE(k.destino);
        if (t)
            t->release();
        t = nullptr;
        // The previous case ends with the box on 9910201, so it is returned to its origin item
        // before the screen lists it again.
        admin(
            "UPDATE talda_ven.item_pedido_lote SET sequencial_item_pedido = 9910101"
            " WHERE numero_caixa = 5001");
        TF_ExportacaoProdutosExpedidos& f =
            prepara(99101, k.destino, QStringLiteral("99001"), QStringLiteral("99001"));
        seleciona(f, {5001});
        ASSERT_EQ(f.GridOrigem->selectedRows().size(), 1u);
        // Done after the box was listed and selected, so the screen still shows it in 99101 while
        // its row already belongs to an item of 99102.
        admin(
            "UPDATE talda_ven.item_pedido_lote SET sequencial_item_pedido = 9910201"
            " WHERE numero_caixa = 5001");
        dialogs->expect(QStringLiteral("Deseja transferir as caixas selecionadas e atualizar as "
                                       "quantidades dos itens de pedido origem/destino ?"),
                        plat::mrYes);
        // The question is answered Yes first; the conflict is found only during the move and comes
        // out as a plat::Error with a message, not as a SilentAbort. ADD_FAILURE does not stop the
        // test, so the state checks below still run.
        try {
            f.btnOrigemDestinoClick();
            ADD_FAILURE() << "the move went on";
        } catch (const plat::Error& e) {
            EXPECT_TRUE(e.message().contains(QStringLiteral("outro usuário a moveu")))
                << e.message().toStdString();
        }
        // In the first case the other clerk's order is also the destination, so the order alone
        // cannot tell whether the box was moved twice. The label count can: the direct update
        // above writes no row there, while a move by the screen would.
        EXPECT_EQ(pedidoDa(5001), "99102");
        EXPECT_EQ(pedidoDa(5001, true), "");
        EXPECT_EQ(admin("SELECT count(*) FROM talda_ven.controle_etiqueta"), "0");
    }
}

TEST_F(ExportacaoTest, AnInvoiceCancellationMovesEveryBoxBackWithoutAsking) {
    TF_ExportacaoProdutosExpedidos& f = prepara(99101, 99102);
    seleciona(f, {5001, 5002, 5003});
    dialogs->expect(QStringLiteral("Deseja transferir as caixas selecionadas e atualizar as "
                                   "quantidades dos itens de pedido origem/destino ?"),
                    plat::mrYes);
    f.btnOrigemDestinoClick();
    ASSERT_EQ(pedidoDa(5003), "99102");

    // A second screen with no orders typed: the method gets them as arguments. TearDown releases
    // only t, so this one is handed to a local guard.
    auto* desfaz = plat::Form::create<TF_ExportacaoProdutosExpedidos>();
    frame::LiberaJanela libera(desfaz);
    // The orders are passed in the direction of the original transfer, origin 99101 and
    // destination 99102, and the method itself moves the boxes the other way.
    EXPECT_TRUE(desfaz->DesfazerTransferenciaPedidoOrigemDestino(99101, 99102));
    for (int caixa : {5001, 5002, 5003})
        EXPECT_EQ(pedidoDa(caixa), "99101") << caixa;
    EXPECT_EQ(admin("SELECT count(*) FROM talda_ven.controle_etiqueta"), "0");
    // The single logged dialog is the question of the first move, which shows that the undo asked
    // nothing.
    EXPECT_TRUE(dialogs->log.size() == 1u) << dialogs->log.back().text.toStdString();
}

// The wizard's "Exportação dos Produtos Expedidos" of an integral
// re-billing, inside the return's transaction.
class ExportacaoAssistenteTest : public ExportacaoTest {
  protected:
    // Opens the transaction and writes the return's row without committing it. Until the export
    // commits, admin cannot see that row from its own session, and the tests rely on this to tell
    // commit from rollback.
    void SetUp() override {
        ExportacaoTest::SetUp();
        assistente();
        c->sequencial_pedido = 99101;
        a->pedido = 99102;
        frame::db().startTransaction();
        // What the return wrote before page 8.
        frame::db().execute(
            QStringLiteral("INSERT INTO talda_ven.devolucao_pedido (id_devolucao_pedido, "
                           "sequencial_pedido_devolvido,"
                           " tipo_devolucao) VALUES (99101, 99101, '1')"));
    }
    // Queues two questions in the order they appear: the wizard's own, which names both orders,
    // and then the one of the transfer that moves all boxes.
    void exporta() {
        dialogs->expect(QStringLiteral("Deseja exportar todas as caixas do pedido origem (99101) "
                                       "para o pedido destino (99102) gerado?"),
                        plat::mrYes);
        dialogs->expect(kTodas, plat::mrYes, QStringLiteral(".:: Confirmação ::."));
        a->ExportaClick();
    }
};

// The added item for 99003 gives box 5004 a place in 99102, so all four boxes move and no refusal
// dialog is expected.
TEST_F(ExportacaoAssistenteTest, IntegralRebillingMovesEveryBoxAndCommitsTheReturn) {
    admin(
        "INSERT INTO talda_ven.item_pedido (sequencial_item_pedido, sequencial_pedido,"
        " sequencial_produto, quantidade) VALUES (9910203, 99102, 99003, 1)");
    exporta();
    EXPECT_EQ(admin("SELECT count(*) FROM talda_ven.item_pedido_lote l JOIN talda_ven.item_pedido i"
                    " USING (sequencial_item_pedido) WHERE i.sequencial_pedido = 99102"),
              "4");
    // The other clerk sees the return, which a later cancel no longer undoes.
    EXPECT_EQ(admin("SELECT count(*) FROM talda_ven.devolucao_pedido WHERE id_devolucao_pedido ="
                    " 99101"),
              "1");
    // Zero means that the wizard was not closed by the export.
    EXPECT_EQ(a->modalResult(), 0);
    // A transaction is open again after the commit. Rolling it back stands for a later cancel, and
    // the return's row must survive it.
    ASSERT_TRUE(frame::db().inTransaction());
    frame::db().rollback();
    EXPECT_EQ(admin("SELECT count(*) FROM talda_ven.devolucao_pedido"), "1");
}

// The trigger refuses only box 5003, so other boxes may already have been updated when the error
// comes; 5001 must still be back in 99101 at the end. Order 99102 has no item for 99003 here, but
// no refusal dialog is queued because the error ends the move first.
TEST_F(ExportacaoAssistenteTest, AFailingMoveShowsItsErrorAndEndsTheReturnCancelled) {
    admin(R"(CREATE FUNCTION talda_ven.recusa_caixa() RETURNS trigger LANGUAGE plpgsql AS $$
BEGIN RAISE EXCEPTION 'Caixa bloqueada'; END $$;
CREATE TRIGGER recusa_caixa BEFORE UPDATE ON talda_ven.item_pedido_lote
    FOR EACH ROW WHEN (NEW.numero_caixa = 5003) EXECUTE FUNCTION talda_ven.recusa_caixa())");
    QString erro;
    // Collects the text of labels and text boxes alike, so the check does not depend on which
    // control of the error window shows the database message.
    driver->on(QStringLiteral("TF_Erro"), [&](plat::Form& janela) {
        for (const QLabel* l : janela.findChildren<QLabel*>())
            erro += l->text();
        for (const QPlainTextEdit* m : janela.findChildren<QPlainTextEdit*>())
            erro += m->toPlainText();
    });
    // Set before the export so that the check for false afterwards proves that the failure path
    // cleared it.
    c->transacao = true;
    exporta();
    EXPECT_TRUE(erro.contains(QStringLiteral("Caixa bloqueada"))) << erro.toStdString();
    EXPECT_EQ(a->modalResult(), plat::mrCancel);
    EXPECT_FALSE(c->transacao);
    // The row written in SetUp must not have been committed along with the failed move.
    EXPECT_EQ(admin("SELECT count(*) FROM talda_ven.devolucao_pedido"), "0");
    EXPECT_EQ(pedidoDa(5001), "99101");
    EXPECT_EQ(admin("SELECT count(*) FROM talda_ven.controle_etiqueta"), "0");
    frame::db().rollback();
}

}  // namespace
}  // namespace devolucaotest
