// Undoing returns from the console: exactly the selected documents, the
// selection rules, the question, a failure halfway, the console's refresh
// afterwards and the right that enables "&Desfazer".
#include <QThread>
#include <thread>

#include "db/Field.h"
#include "frame/U_Erro.h"
#include "returns/DevolucaoFixture.h"
#include "returns/U_DesfazerDevolucaoMercadoria.h"

using testsupport::ScriptedDialogs;
using testsupport::ScriptedModalDriver;

namespace devolucaotest {
namespace {

using Desfazer = returns::TF_DesfazerDevolucaoMercadoria;
const QString kSelecione = QStringLiteral("ATENÇÃO: É necessário selecionar a(s) nota(s) !");
const QString kPergunta = QStringLiteral("Deseja realmente desfazer as Devoluções selecionadas?");

// Records return documents straight through the package, opens the console on the invoice and
// drives the undo dialog from a scripted handler. What remains is then read from the database,
// independently of what the dialog shows.
class DesfazerDevolucaoTest : public DevolucaoTest {
  protected:
    void beforeClerk() override {
        DevolucaoTest::beforeClerk();
        // The console enables "&Desfazer" by this right. Without it, desfaz() would stop at its
        // first check.
        sql("update talda_rh.funcionario set permite_desfazer_dev_pedido = 1 where username = "
            "'demo'");
    }
    void SetUp() override {
        DevolucaoTest::SetUp();
        dialogs = std::make_unique<ScriptedDialogs>();
        driver = std::make_unique<ScriptedModalDriver>();
    }
    void TearDown() override {
        driver.reset();
        dialogs.reset();
        DevolucaoTest::TearDown();
    }
    // A return document of invoice 99001 crediting one product, recorded by
    // the package as the wizard records it; its key.
    std::string documento(int produto, double quantidade, double desconto) {
        // The document comes first because its key is needed to add the item.
        const std::string id =
            admin("select pkg_devolucao_pedido.inclui_devolucao(99001, 99001, 1, 'D', null)");
        // The package takes the credit before the quantity, the reverse of this method's
        // parameters: documento(99002, 1, 4.88) passes 4.88 and then 1.
        admin("select pkg_devolucao_pedido.atualiza_pedido(" + id + ", 99001, 1, " +
              std::to_string(produto) + ", 'D', " + std::to_string(desconto) + ", " +
              std::to_string(quantidade) + ", null)");
        return id;
    }
    std::string restantes() {
        // Keys in ascending order joined by commas, or "" when no document is left, so tests can
        // compare the outcome with a plain string.
        return admin(
            "select coalesce(string_agg(id_devolucao_pedido::text, ',' order by "
            "id_devolucao_pedido), '') from talda_ven.devolucao_pedido");
    }
    // Selects these rows of the dialog's list (0-based) and makes `atual` current.
    static void seleciona(Desfazer& d, const std::vector<int>& linhas, int atual) {
        d.DBGrid1->clearSelection();
        for (int r : linhas) {
            // Record numbers start at 1 and the rows given here at 0. Marking works on the current
            // row, so the cursor has to visit each row to be selected.
            d.Q_DevolucaoPedido.setRecNo(r + 1);
            d.DBGrid1->setCurrentRowSelected(true);
        }
        // Moved last, because marking the rows has dragged the cursor along.
        d.Q_DevolucaoPedido.setRecNo(atual + 1);
    }
    // "&Desfazer" with the dialog driven by `dirige`.
    void desfaz(const std::function<void(Desfazer&)>& dirige) {
        // The form is closed after `dirige` even if an ASSERT inside it returned early, so the
        // click below can return.
        driver->on(QStringLiteral("F_DesfazerDevolucaoMercadoria"), [&](plat::Form& f) {
            dirige(static_cast<Desfazer&>(f));
            f.closeForm();
        });
        ASSERT_TRUE(c->SpeedButton6->isEnabled());
        c->SpeedButton6Click();
    }

    std::unique_ptr<ScriptedDialogs> dialogs;
    std::unique_ptr<ScriptedModalDriver> driver;
};

TEST_F(DesfazerDevolucaoTest, TheSelectedDocumentsAndNoOtherAreUndoneWhateverRowIsCurrent) {
    // The cursor rests in turn on the first, second and third of the selected rows. The outcome
    // must follow the selection and be the same for each.
    for (int atual : {0, 2, 3}) {
        admin(
            "delete from talda_ven.item_devolucao_pedido; delete from "
            "talda_ven.devolucao_pedido; update talda_ven.item_pedido set "
            "quantidade_devolvida = 0, desconto = 0");
        // Product 99001 is credited twice, 2 for 60 and 1 for 30. Both documents are selected, so
        // the item has to come back to 0.0/0.00. Document `b` is the second row, the one left out,
        // and keeps its 1.0/4.88.
        documento(99001, 2, 60);
        const std::string b = documento(99002, 1, 4.88);
        documento(99003, 3, 37);
        documento(99001, 1, 30);
        abre();
        desfaz([&](Desfazer& f) {
            EXPECT_EQ(f.Lb_Nota->caption(), QStringLiteral("99001"));
            EXPECT_EQ(f.Lb_Pedido->caption(), QStringLiteral("99001"));
            ASSERT_EQ(f.Q_DevolucaoPedido.recordCount(), 4);
            EXPECT_EQ(f.Q_DevolucaoPedido.fieldByName(QStringLiteral("TIPO")).asString(),
                      QStringLiteral("Devolução"));
            seleciona(f, {0, 2, 3}, atual);
            // The items follow the current document.
            EXPECT_EQ(f.Q_ItemDevolucaoPedido.recordCount(), 1);
            dialogs->expect(kPergunta, plat::mrYes);
            f.SpeedButton1Click();
            EXPECT_EQ(f.Q_DevolucaoPedido.recordCount(), 1);
        });
        EXPECT_EQ(restantes(), b) << atual;
        // What the undone documents credited is taken off the order's items.
        EXPECT_EQ(admin("select string_agg(quantidade_devolvida::numeric(9,1) || '/' || "
                        "desconto::numeric(9,2), ' ' order by sequencial_produto) from "
                        "talda_ven.item_pedido where sequencial_pedido = 99001"),
                  "0.0/0.00 1.0/4.88 0.0/0.00")
            << atual;
    }
    EXPECT_FALSE(dialogs->pending());
}

TEST_F(DesfazerDevolucaoTest, NothingIsUndoneWithoutASelectionOfTheCurrentRowOrAYes) {
    documento(99001, 2, 60);
    documento(99002, 1, 4.88);
    const std::string antes = restantes();
    abre();
    struct Caso {
        std::vector<int> linhas;
        int atual;
        QString mensagem;
        int resposta;
    };
    // With nothing selected, or with row 1 selected while row 0 is current, the dialog asks for a
    // selection. The third case has the current row among those selected and gets as far as the
    // question, which is answered with no.
    for (const Caso& k : {Caso{{}, 0, kSelecione, plat::mrOk}, Caso{{1}, 0, kSelecione, plat::mrOk},
                          Caso{{0, 1}, 1, kPergunta, plat::mrNo}}) {
        desfaz([&](Desfazer& f) {
            seleciona(f, k.linhas, k.atual);
            dialogs->expect(k.mensagem, k.resposta);
            f.SpeedButton1Click();
            EXPECT_EQ(f.Q_DevolucaoPedido.recordCount(), 2);
        });
        EXPECT_EQ(restantes(), antes) << k.mensagem.toStdString();
    }
    EXPECT_FALSE(dialogs->pending());
}

TEST_F(DesfazerDevolucaoTest, AFailureOnTheSecondKeepsTheFirstUndoneAndTheListIsReadAgain) {
    documento(99001, 2, 60);
    const std::string b = documento(99002, 1, 4.88), d = documento(99003, 3, 37);
    // The trigger refuses the deletion of `b` alone. For other documents it returns the old row,
    // which lets the delete go on; a null from a BEFORE trigger would skip it without an error.
    admin(
        "create function talda_ven.recusa_desfazer() returns trigger language plpgsql as $$ "
        "begin if old.id_devolucao_pedido = " +
        b +
        " then raise exception 'Devolução conferida pela expedição'; end if; return old; end "
        "$$");
    admin(
        "create trigger recusa_desfazer before delete on talda_ven.devolucao_pedido for each "
        "row execute function talda_ven.recusa_desfazer()");
    abre();
    QString erro;
    driver->on(QStringLiteral("TF_Erro"), [&](plat::Form& f) {
        // Copied while the error form is open, since the text is checked after it has closed.
        erro = static_cast<frame::TF_Erro&>(f).Memo1->text();
        f.closeForm();
    });
    desfaz([&](Desfazer& f) {
        // The refusal hits the second of three documents: the first is already undone and stays
        // so, and the third is left in place.
        seleciona(f, {0, 1, 2}, 0);
        dialogs->expect(kPergunta, plat::mrYes);
        testsupport::userClick(f.SpeedButton1);
        EXPECT_EQ(f.Q_DevolucaoPedido.recordCount(), 2);
    });
    EXPECT_TRUE(erro.contains(QStringLiteral("Devolução conferida pela expedição")))
        << erro.toStdString();
    EXPECT_EQ(restantes(), b + "," + d);
}

// Two clerks undoing one document at once: the second waits for the first,
// is told the document is gone, and the item is credited back once.
TEST_F(DesfazerDevolucaoTest, ADocumentUndoneByTwoClerksAtOnceIsCreditedBackOnce) {
    const std::string item =
        "select quantidade_devolvida || '/' || desconto from talda_ven.item_pedido "
        "where sequencial_item_pedido = 9900102";
    // Read before the document is recorded, so it is the state a single undo has to restore.
    // Crediting back twice would end below it.
    const std::string antes = admin(item);
    const std::string id = documento(99002, 1, 4.88);
    const std::string desfaz = "select pkg_devolucao_pedido.desfazer_devolucao(" + id + ")";
    // The first connection holds the document, the second runs into it, and the third watches for
    // the wait.
    testsupport::Conn um = testDb->connect(), outro = testDb->connect(), vigia = testDb->connect();
    // The transaction is left open, so its locks stay in place until the COMMIT below.
    testsupport::exec(um.get(), "BEGIN; " + desfaz);
    std::string erro;
    // Needs a thread of its own because the call blocks until the first transaction ends. `erro`
    // is written there and read after join(), so the two threads don't touch it at the same time.
    std::thread segundo([&] {
        try {
            testsupport::exec(outro.get(), desfaz);
        } catch (const std::exception& e) {
            erro = e.what();
        }
    });
    // Waits until a session of this database is seen blocked on a lock, for at most 200 × 25 ms =
    // 5 seconds. Committing sooner could let the two calls simply run one after the other, and the
    // wait would go untested.
    for (int i = 0; i < 200; ++i) {
        if (testsupport::exec(vigia.get(),
                              "SELECT count(*) FROM pg_stat_activity WHERE "
                              "wait_event_type = 'Lock' AND datname = current_database()") != "0")
            break;
        QThread::msleep(25);
    }
    testsupport::exec(um.get(), "COMMIT");
    segundo.join();
    EXPECT_NE(erro.find("já foi desfeita"), std::string::npos) << erro;
    EXPECT_EQ(admin(item), antes);
}

TEST_F(DesfazerDevolucaoTest, AfterAnUndoTheConsoleShowsTheItemReturnableAgain) {
    documento(99002, 5, 24.38);
    abre();
    ASSERT_EQ(c->Q_ItemNota->recordCount(), 3);
    // Record 2 counts from 1 and itemDevolvido(1) from 0; both mean the second item, the one just
    // returned in full.
    c->Q_ItemNota->setRecNo(2);
    EXPECT_TRUE(c->itemDevolvido(1));
    desfaz([&](Desfazer& f) {
        seleciona(f, {0}, 0);
        dialogs->expect(kPergunta, plat::mrYes);
        f.SpeedButton1Click();
    });
    EXPECT_FALSE(c->itemDevolvido(1));
    EXPECT_FALSE(c->SpeedButton6->isEnabled()) << "no document is left to undo";
}

TEST_F(DesfazerDevolucaoTest, OnlyTheUserWhoseRowHoldsTheRightMayUndo) {
    documento(99001, 2, 60);
    struct Caso {
        const char* preparo;
        bool habilitado;
    };
    // The cases build on each other. The first changes nothing and keeps the right given in
    // beforeClerk(), and the second takes it away. In the third, a different user holds it under
    // the name 'dem_', which as a LIKE pattern would match 'demo', so the button stays disabled
    // only if names are compared exactly.
    for (const Caso& k :
         {Caso{"select 1", true},
          Caso{"update talda_rh.funcionario set permite_desfazer_dev_pedido = 0 where username = "
               "'demo'",
               false},
          Caso{"insert into talda_rh.funcionario (codigo_empresa, codigo_funcionario, nome, "
               "username, permite_desfazer_dev_pedido) values (1, 990099, 'Curinga', 'dem_', 1)",
               false}}) {
        admin(k.preparo);
        // The console is opened again for each case, so the button reflects the rows as they are
        // now.
        abre();
        EXPECT_EQ(c->SpeedButton6->isEnabled(), k.habilitado) << k.preparo;
    }
}

}  // namespace
}  // namespace devolucaotest
