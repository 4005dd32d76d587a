// The wizard: its routes by kind, the reason, the order update, the screens
// it opens in return mode, and what concluding and cancelling leave.
#include <QLineEdit>

#include "payables/U_Titulo_Pagar.h"
#include "payables/U_Titulo_Pagar_Detalhe.h"
#include "returns/DevolucaoFixture.h"
#include "settlement/U_Instrucao_Titulo.h"
#include "settlement/U_Recebimento_Titulo.h"
#include "support/DemoData.h"

using testsupport::ScriptedDialogs;
using testsupport::ScriptedModalDriver;

namespace devolucaotest {
namespace {

using Assistente = returns::TF_DevolucaoMercadoriaAssistente;

// Drives the real console and wizard with nobody at the screen. The dialogs object holds the
// messages a test expects with the answers to give, and the driver maps a form's name to the code
// that runs when that form opens. Both have to be set up before the click that leads to them,
// because the click doesn't return until its dialogs and forms are done.
class AssistenteTest : public DevolucaoTest {
  protected:
    // Walks the wizard as a user does, doing each page's action before its
    // forward button, until it closes or stays on a page; the pages seen.
    std::vector<int> percorre(Assistente& a) {
        std::vector<int> paginas;
        // A modalResult other than 0 means the wizard has closed. The limit of 12 ends a walk that
        // goes round in circles; the longest route in the table below has six pages.
        for (int passo = 0; passo < 12 && a.modalResult() == 0; ++passo) {
            const int p = a.pagina();
            paginas.push_back(p);
            acao(a, p);
            a.AvancarClick(p);
            // The forward button was refused and the wizard is still open. The walk ends here, and
            // the caller has to close the wizard, as the route test does for kind 5.
            if (a.modalResult() == 0 && a.pagina() == p)
                break;
        }
        return paginas;
    }
    void acao(Assistente& a, int p) {
        switch (p) {
            case 6:
                a.Edit_Motivo->setText(QStringLiteral("1"));
                // Setting the text from code doesn't move the focus, so the handler for leaving
                // the box is called by hand. It is the one that checks the reason and enables the
                // forward button.
                a.Edit_MotivoExit();
                break;
            case 10:
                a.Edit_PedidoAbatimento->setText(QStringLiteral("99002"));
                a.Edit_PedidoAbatimentoExit();
                break;
            case 0:
                // Kind 7 gets no action on this page; the test of the title steps scripts its
                // update itself.
                if (c->tipo() != 7) {
                    // Queued in the order in which they appear, the question first and the closing
                    // message after it. A test that expects the update to fail can't use this
                    // helper, since the second message would stay pending.
                    dialogs->expect(QStringLiteral("Confirma atualização do pedido?"), plat::mrYes);
                    dialogs->expect(QStringLiteral("Processamento Concluído!"));
                    a.AtualizaPedidoClick();
                }
                break;
            case 1:
            case 5:
            case 9:
                a.InstrucaoClick();
                break;
            case 2:
                a.InstrucaoIntegralClick();
                break;
            case 3:
                a.BaixaTituloClick();
                break;
            case 4:
                // The order entry opens on a new order; closed without items it leaves none.
                driver->on(QStringLiteral("F_DevolucaoDigitacaoPedido"),
                           [](plat::Form& f) { f.closeForm(); });
                a.B_GerarPedido->click();
                break;
            case 7:
                a.TituloReceberClick();
                break;
            default:
                break;
        }
    }
    // Runs "&Executar" with the wizard driven by `dirige`.
    void executa(const std::function<void(Assistente&)>& dirige) {
        // The handler refers to `dirige` and to the caller's locals, so it is good just for the
        // duration of this call. A later run registers a new one under the same name.
        driver->on(kAssistente, [&](plat::Form& f) { dirige(static_cast<Assistente&>(f)); });
        // Opens the wizard modally and returns once it has closed. What a test checks after
        // executa() is therefore the state the wizard left behind.
        c->SpeedButton5Click();
    }
    void SetUp() override {
        DevolucaoTest::SetUp();
        dialogs = std::make_unique<ScriptedDialogs>();
        driver = std::make_unique<ScriptedModalDriver>();
        // Default handlers for the screens the steps open. A test that wants to look inside one
        // registers its own under the same name, which then takes over. `tela` is copied into the
        // handler and points at a string literal, so it outlives the loop.
        for (const char* tela : {"TF_Instrucao_Titulo", "TF_Recebimento_Titulo",
                                 "TF_Titulo_Receber_Novo_Detalhe", "TF_Titulo_Pagar_Detalhe"})
            driver->on(QString::fromLatin1(tela), [this, tela](plat::Form&) { abertas << tela; });
    }
    void TearDown() override {
        // Undone in the reverse order of SetUp, with the base fixture last, so that no scripted
        // handler outlives the console it works on.
        driver.reset();
        dialogs.reset();
        DevolucaoTest::TearDown();
    }

    std::unique_ptr<ScriptedDialogs> dialogs;
    std::unique_ptr<ScriptedModalDriver> driver;
    QStringList abertas;
};

TEST_F(AssistenteTest, EachKindWalksItsRoute) {
    // One return and the outcome expected of it. `paginas` holds the pages in the order visited,
    // and `conclui` is the value of the console's `transacao` afterwards.
    struct Caso {
        int tipo;
        bool integral;
        int categoria;
        std::vector<int> paginas;
        bool conclui;
        const char* documento;  // the code recorded, "" for none
    };
    // Page 6 asks for the reason and page 0 updates the order, so {6, 0, 1} is reason, update,
    // instruction. Kind 2 goes straight to page 5 and concludes without a document. Kind 5 gets no
    // further than page 6. Kind 4 depends on the order's category: 9901 goes on to pages 1 and 7,
    // while 9902 ends after the update.
    const std::vector<Caso> casos = {
        {0, false, 9901, {6, 0, 1}, true, "D"},
        {0, true, 9901, {6, 0, 2, 3}, true, "D"},
        {1, false, 9901, {6, 0, 4, 8, 11, 1}, true, "R"},
        {2, false, 9901, {5}, true, ""},
        {3, false, 9901, {6, 0, 1}, true, "B"},
        {4, false, 9901, {6, 0, 1, 7}, true, "B"},
        {4, false, 9902, {6, 0}, true, "B"},
        {5, false, 9901, {6}, false, ""},
        {6, false, 9901, {6, 0, 9}, true, "D"},
        {8, false, 9901, {6, 10, 0, 5}, true, "O"},
    };
    for (const Caso& k : casos) {
        // Each case starts from an order with nothing returned: a quantity left by the case before
        // would stop move(), and its document would show up in the codes read below. Items are
        // deleted before the documents they belong to.
        admin(
            "delete from talda_ven.item_devolucao_pedido; delete from talda_ven.devolucao_pedido; "
            "update talda_ven.item_pedido set quantidade_devolvida = 0, desconto = 0; "
            "update talda_ven.pedido set sequencial_categoria_pedido = " +
            std::to_string(k.categoria) + " where sequencial_pedido = 99001");
        abre(k.tipo, k.integral);
        move();
        std::vector<int> vistas;
        executa([&](Assistente& a) {
            vistas = percorre(a);
            // A walk that stopped early leaves the wizard open, and it is cancelled so that the
            // modal call can return.
            if (a.modalResult() == 0)
                a.CancelarClick(6);
        });
        EXPECT_EQ(vistas, k.paginas) << k.tipo << " " << k.integral;
        EXPECT_FALSE(dialogs->pending()) << k.tipo;
        EXPECT_EQ(c->transacao, k.conclui) << k.tipo;
        // string_agg gives null when there are no rows, and coalesce turns that into the "" used
        // in the table. Two documents would read "D,D", so the comparison also proves that one was
        // recorded.
        const std::string codigo = admin(
            "select coalesce(string_agg(tipo_devolucao, ','), '') from talda_ven.devolucao_pedido");
        EXPECT_EQ(codigo, k.documento) << k.tipo << " " << k.integral;
    }
}

TEST_F(AssistenteTest, TheReasonMustBeGivenButMayBeUnknown) {
    abre();
    move();
    executa([&](Assistente& a) {
        a.Edit_Motivo->setText(QStringLiteral("0"));
        // The message comes from the exit handler, so it is queued just before that call.
        dialogs->expect(QStringLiteral("É necessário informar o motivo da Devolução!"));
        a.Edit_MotivoExit();
        EXPECT_FALSE(a.B_Avancar[6]->isEnabled());
        // A code without a description leaves the caption empty and still enables the forward
        // button.
        a.Edit_Motivo->setText(QStringLiteral("77"));
        a.Edit_MotivoExit();
        EXPECT_EQ(a.Lb_Motivo->caption(), QString());
        EXPECT_TRUE(a.B_Avancar[6]->isEnabled());
        // Cancelling asks nothing here, because no update has been made yet; after one, the wizard
        // first warns that the work will be undone.
        a.CancelarClick(6);
    });
    EXPECT_FALSE(dialogs->pending());
}

// The instruction batch lists the order's titles with the preset the return
// gives; weight loss records "Q" with the classification code.
TEST_F(AssistenteTest, TheInstructionStepPresetsByKind) {
    struct Caso {
        bool quebra;
        const char* instrucao;
        const char* codigo;
    };
    for (const Caso& k : {Caso{false, "30", "D"}, Caso{true, "34", "Q"}}) {
        admin(
            "delete from talda_ven.item_devolucao_pedido; delete from talda_ven.devolucao_pedido;"
            "update talda_ven.item_pedido set quantidade_devolvida = 0, desconto = 0");
        abre();
        // Weight loss is chosen before move(), because the work rows are filled according to it.
        c->CheckBox1->setChecked(k.quebra);
        c->RG_ExtensaoClick();
        move();
        QString preset;
        QStringList titulos;
        // Takes the place of the default handler from SetUp. The values are copied out so that
        // they can be compared after the wizard and this screen have closed.
        driver->on(QStringLiteral("TF_Instrucao_Titulo"), [&](plat::Form& f) {
            auto& i = static_cast<settlement::TF_Instrucao_Titulo&>(f);
            preset = i.Edit_Instrucao->text();
            EXPECT_TRUE(i.devolucao);
            plat::Query& q = *i.Q_Titulo;
            for (int r = 0; r < q.recordCount(); ++r)
                titulos << q.valueAt(r, 0).toString();
        });
        // The walk passes the reason and the update, and the instruction on page 1 opens the
        // screen handled above.
        executa([&](Assistente& a) { percorre(a); });
        EXPECT_EQ(preset, QString::fromLatin1(k.instrucao)) << k.quebra;
        EXPECT_EQ(titulos, QStringList{"980002"}) << k.quebra;
        EXPECT_EQ(admin("select tipo_devolucao from talda_ven.devolucao_pedido"), k.codigo);
    }
}

// A full return reaches the settlement workbench for the client's titles.
TEST_F(AssistenteTest, AFullReturnSettlesTheClientsTitles) {
    // As a full return, kind 0 takes the route 6, 0, 2, 3, and page 3 opens the settlement screen.
    abre(0, true);
    move();
    bool integral = false;
    QString cliente;
    driver->on(QStringLiteral("TF_Recebimento_Titulo"), [&](plat::Form& f) {
        auto& w = static_cast<settlement::TF_Recebimento_Titulo&>(f);
        integral = w.devolucao && w.devolucao_integral;
        cliente = w.Edit2->text();
        // The client comes from the return, so the box is filled in and locked.
        EXPECT_FALSE(w.Edit2->isEnabled());
    });
    executa([&](Assistente& a) { percorre(a); });
    EXPECT_TRUE(integral);
    EXPECT_EQ(cliente, QStringLiteral("19801"));
    EXPECT_TRUE(c->transacao);
}

// Concluding commits the document, its items and the order update;
// cancelling after the update leaves every table as it was.
TEST_F(AssistenteTest, ConcludingCommitsAndCancellingLeavesNothing) {
    // Quantity and credit of each item as one string. The fixed order of the items makes two
    // readings comparable as plain text.
    const std::string antes = admin(
        "select string_agg(quantidade_devolvida || '/' || desconto, ',' order by "
        "sequencial_item_pedido) "
        "from talda_ven.item_pedido where sequencial_pedido = 99001");
    abre();
    move();
    executa([&](Assistente& a) { percorre(a); });
    EXPECT_EQ(conta("talda_ven.devolucao_pedido"), "1");
    EXPECT_EQ(conta("talda_ven.item_devolucao_pedido"), "3");
    EXPECT_NE(
        admin("select string_agg(quantidade_devolvida || '/' || desconto, ',' order by "
              "sequencial_item_pedido) from talda_ven.item_pedido where sequencial_pedido = 99001"),
        antes);

    // Puts the order back to where `antes` was read, so the same string serves the second half.
    // Without this, the quantities just returned would stop the next move().
    admin(
        "delete from talda_ven.item_devolucao_pedido; delete from talda_ven.devolucao_pedido;"
        "update talda_ven.item_pedido set quantidade_devolvida = 0, desconto = 0");
    abre();
    move();
    // Stops right after the order update, the point at which there is work to undo.
    executa([&](Assistente& a) {
        acao(a, 6);
        a.AvancarClick(6);
        acao(a, 0);
        // Queued after acao(), whose own two messages have been used up by then.
        dialogs->expect(QStringLiteral("Todo processo já realizado será desfeito!"), plat::mrYes);
        a.CancelarClick(0);
    });
    EXPECT_FALSE(dialogs->pending());
    EXPECT_EQ(conta("talda_ven.devolucao_pedido"), "0");
    EXPECT_EQ(conta("talda_ven.item_devolucao_pedido"), "0");
    EXPECT_EQ(
        admin("select string_agg(quantidade_devolvida || '/' || desconto, ',' order by "
              "sequencial_item_pedido) from talda_ven.item_pedido where sequencial_pedido = 99001"),
        antes);
    // The work rows of the session have to go as well, both in the table and in the console's
    // list.
    EXPECT_EQ(conta("talda_ven.temp_item_pedido_rows"), "0");
    EXPECT_EQ(c->Q_WorkItemPedido->recordCount(), 0);
}

// A package failure on the second row is shown and undone; the repeat
// records one document.
TEST_F(AssistenteTest, AFailedOrderUpdateIsShownUndoneAndRepeatable) {
    abre();
    move();
    // Done after move(), so the work row still holds the old product while the order's item now
    // has another. The update then finds no match on the second row, after the first has gone
    // through.
    admin(
        "update talda_ven.item_pedido set sequencial_produto = 99003 where sequencial_item_pedido "
        "= "
        "9900102");
    bool erro = false;
    driver->on(QStringLiteral("TF_Erro"), [&](plat::Form&) { erro = true; });
    executa([&](Assistente& a) {
        acao(a, 6);
        a.AvancarClick(6);
        // Just the question is expected: the message that the work is finished must not appear
        // after a failure.
        dialogs->expect(QStringLiteral("Confirma atualização do pedido?"), plat::mrYes);
        a.AtualizaPedidoClick();
        EXPECT_TRUE(erro);
        // The wizard stays on the page with the way forward closed and the update button still
        // enabled, so the user can try again.
        EXPECT_FALSE(a.atualiza_item);
        EXPECT_FALSE(a.B_Avancar[0]->isEnabled());
        EXPECT_TRUE(a.B_AtualizaPedido->isEnabled());
        // Gives the item its former product back, so the second attempt meets the data the work
        // list was built from.
        admin(
            "update talda_ven.item_pedido set sequencial_produto = 99002 "
            "where sequencial_item_pedido = 9900102");
        dialogs->expect(QStringLiteral("Confirma atualização do pedido?"), plat::mrYes);
        dialogs->expect(QStringLiteral("Processamento Concluído!"));
        a.AtualizaPedidoClick();
        a.AvancarClick(0);
        acao(a, 1);
        a.AvancarClick(1);
    });
    EXPECT_FALSE(dialogs->pending());
    EXPECT_TRUE(c->transacao);
    // One document with three items shows that the failed attempt left no rows of its own.
    EXPECT_EQ(conta("talda_ven.devolucao_pedido"), "1");
    EXPECT_EQ(conta("talda_ven.item_devolucao_pedido"), "3");
}

// Kind 7 enters a payable title for the client as a supplier, linked to the
// return; kind 4 enters a receivable title while the wizard says so.
TEST_F(AssistenteTest, TitleStepsEnterTheirTitlesInReturnMode) {
    admin(testsupport::sourceFile("db/demo/820_demo_titulo_pagar.sql"));
    // Supplier 99801 is tied to the client's entity 9801, and the title form is expected to come
    // up with that supplier filled in.
    admin(
        "insert into talda_mat.fornecedor (codigo_fornecedor, id_entidade, razao_social) "
        "values (99801, 9801, 'Cooperativa Agrícola Vale do Sapucaí')");
    abre(7);
    move();
    driver->on(QStringLiteral("TF_Titulo_Pagar_Detalhe"), [&](plat::Form& f) {
        auto& d = static_cast<payables::TF_Titulo_Pagar_Detalhe&>(f);
        plat::Query& q = *payables::F_Titulo_Pagar->Q_TituloPagar;
        EXPECT_EQ(q.fieldByName(QStringLiteral("CODIGO_FORNECEDOR")).asInteger(), 99801);
        // The detail form saves the current record of this query, so the number is written into
        // the field and not typed into a box.
        q.fieldByName(QStringLiteral("NUMERO_TITULO")).setAsString(QStringLiteral("DEV-99001"));
        testsupport::userClick(d.B_Grava);
    });
    // Written out by hand because page 0 needs its forward button twice. The first click leaves a
    // title entered and the button renamed to "&Concluir", and the second concludes; percorre()
    // would give up on seeing the same page again.
    executa([&](Assistente& a) {
        acao(a, 6);
        a.AvancarClick(6);
        dialogs->expect(QStringLiteral("Confirma atualização do pedido?"), plat::mrYes);
        dialogs->expect(QStringLiteral("Processamento Concluído!"));
        a.AtualizaPedidoClick();
        a.AvancarClick(0);
        EXPECT_NE(a.gerou_titulo, 0);
        EXPECT_EQ(a.B_Avancar[0]->text(), QStringLiteral("&Concluir"));
        a.AvancarClick(0);
    });
    EXPECT_TRUE(c->transacao);
    // The join runs through the table that links returns to titles, so a title saved without its
    // link would count as 0.
    EXPECT_EQ(conta("talda_ven.devolucao_pedido_pagar p join talda_fin.titulo_pagar t "
                    "using (sequencial_titulo_pagar)",
                    "t.numero_titulo = 'DEV-99001'"),
              "1");

    bool emDevolucao = false;
    // The flag is read while the title form is open. It has to be true at that moment and false
    // again once the wizard has closed.
    driver->on(QStringLiteral("TF_Titulo_Receber_Novo_Detalhe"),
               [&](plat::Form&) { emDevolucao = returns::TituloDevolucaoEmAndamento(); });
    // The first half returned the items of the order, and move() takes them again once the
    // quantities are back at 0.
    admin("update talda_ven.item_pedido set quantidade_devolvida = 0, desconto = 0");
    abre(4);
    move();
    executa([&](Assistente& a) { percorre(a); });
    EXPECT_TRUE(emDevolucao);
    EXPECT_FALSE(returns::TituloDevolucaoEmAndamento());
}

}  // namespace
}  // namespace devolucaotest
