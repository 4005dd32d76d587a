// The customer credit list, its credit console and the credit-analysis
// report, over the collections demo (clients 10001…10300; 10001 a head
// office with branches 10002…10004), as the demo user of company 1.
#include <QRegularExpression>
#include <QTest>

#include <gtest/gtest.h>

#include "core/Error.h"
#include "core/Fmt.h"
#include "db/Database.h"
#include "db/Field.h"
#include "frame/NumEdit.h"
#include "frame/U_Notify.h"
#include "frame/U_TALDA.h"
#include "module/Library.h"
#include "registry/U_Entidade2_Cliente.h"
#include "report/Band.h"
#include "report/Page.h"
#include "settlement/U_Cheque.h"
#include "settlement/U_Cheque_Detalhe.h"
#include "settlement/U_Historico_Cliente.h"
#include "settlement/U_Historico_Cliente_Detalhe.h"
#include "settlement/U_Rel_Analise_Credito_Orpel.h"
#include "settlement/U_Relatorio_Analise_Credito_Orpel.h"
#include "support/CreditConsoleFixture.h"
#include "support/DemoData.h"
#include "support/FrameFixture.h"
#include "support/Scripted.h"
#include "ui/Clock.h"

namespace historicoclientetest {
namespace {

using settlement::TF_Historico_Cliente;
using settlement::TF_Historico_Cliente_Detalhe;
using testsupport::ScriptedDialogs;
using testsupport::ScriptedModalDriver;

// The fixture the console, list and report tests below share. Its helpers use the inherited lista,
// sql and mostraConsole. Tests change data through admin and read expected values through sql, so
// the figures come from the database itself and not from constants.
class HistoricoClienteTest : public testsupport::CreditConsoleTest {
  protected:
    // The base class takes its own state down first, then the static wait hook is replaced.
    void TearDown() override {
        CreditConsoleTest::TearDown();
        // Espera is static and outlives the test. The retry test leaves a lambda there that refers
        // to a local counter, so without this no-op a later wait could call into a stack frame
        // that is gone.
        TF_Historico_Cliente_Detalhe::Espera = [](int) {};
    }
    // The connection named Data_Base, looked up on each call. The tests ask it whether a screen
    // has left a transaction open.
    plat::Database& db() { return plat::Database::byName(QStringLiteral("Data_Base")); }

    // The codes of key list 1, in order.
    std::string lista1() {
        // The order by sits inside the aggregate, so the result does not depend on the order of
        // insertion. A key stored twice would appear twice and fail the comparison.
        return sql(
            "select string_agg(numero::text, ',' order by numero) from talda.clausula_in "
            "where chave = 1");
    }
    // Runs the console on the loaded client; the check runs while it shows.
    void console(const std::function<void(TF_Historico_Cliente_Detalhe&)>& check) {
        // The driver lives for this one call, and so does the reference handed to check. An ASSERT
        // that fails inside the lambda leaves the lambda alone: the lines after console() in the
        // test still run.
        ScriptedModalDriver driver;
        mostraConsole(driver, check);
    }
    // The list shown, searched with the criteria as they stand.
    void mostraLista() {
        // The show handler is called by hand on the new form. Opening must not search by itself,
        // so the query has to be empty until btnLocalizarClick runs.
        lista = plat::Form::create<TF_Historico_Cliente>();
        lista->onShow(*lista);
        EXPECT_TRUE(lista->Q_Cliente->isEmpty());
    }
    // Fetches the rest of the result first, so that the count covers the whole search and can be
    // compared with a count(*) from the database.
    int linhas() {
        lista->Q_Cliente->fetchAll();
        return lista->Q_Cliente->recordCount();
    }
};

// Follows one branch through the console: figures, boxes shown, default period, and then key list
// 1 as the network box changes. The steps build on each other, as the last check expects the list
// the tick before it produced.
TEST_F(HistoricoClienteTest, TheConsoleShowsTheClientsCreditAndFillsKeyListOneWithItsNetwork) {
    carrega(10002);  // a branch of 10001
    // Coalesce turns a null limit or debt into 0, because the text is parsed below and the result
    // is dereferenced at once.
    const std::string limite = sql("select coalesce(pkg_cliente.limite_credito(10002), 0)");
    const std::string debito = sql("select coalesce(pkg_cliente.valor_debito(10002), 0)");
    console([&](TF_Historico_Cliente_Detalhe& d) {
        EXPECT_EQ(d.v_DEFAULT_COMPANY.toInt(), 1);
        EXPECT_EQ(d.MainTable->fieldByName(QStringLiteral("CODIGO_CLIENTE")).asInteger(), 10002);
        plat::Query& c = d.Q_Credito_Cliente;
        ASSERT_FALSE(c.isEmpty());
        EXPECT_EQ(c.fieldByName(QStringLiteral("VALOR_CREDITO_TOTAL")).asCurrency(),
                  *plat::Currency::parse(limite));
        EXPECT_EQ(c.fieldByName(QStringLiteral("VALOR_DEBITO_FINANCEIRO")).asCurrency(),
                  *plat::Currency::parse(debito));
        // A branch shows the network's figures and the head-office box.
        EXPECT_FALSE(d.txCreditoRede->isHidden());
        EXPECT_TRUE(d.txCreditoCliente->isHidden());
        EXPECT_FALSE(d.ckIgnorarLimiteMatriz->isHidden());
        // isVisibleTo also counts hidden parents between the panel and the console, while isHidden
        // tells only whether the widget itself was hidden.
        EXPECT_FALSE(d.pnlObservacao->isVisibleTo(&d));
        // No period settings: 180 days either side of today.
        const QDate hoje = plat::Clock::now().date();
        // Today comes from the platform clock and not from Qt's.
        EXPECT_EQ(d.dtInicial->date(), hoje.addDays(-180));
        EXPECT_EQ(d.dtFinal->date(), hoje.addDays(180));
        EXPECT_FALSE(d.ckbxConsiderarRede->isHidden());
        // With the box not ticked the list holds the client's own code alone.
        EXPECT_EQ(lista1(), "10002");
        d.ckbxConsiderarRede->setChecked(true);
        // Setting the box in code makes no mouse event, so the handler that refills the key list
        // is called directly. The branch 10002 then brings in its head office 10001 and its sister
        // branches.
        d.ckbxConsiderarRedeMouseUp();
        EXPECT_EQ(lista1(), "10001,10002,10003,10004");
        ScriptedDialogs dialogs;
        dialogs.expect(QStringLiteral("Data não pode estar vazia!"));
        // An empty end date must stop the run with the message before the key list is rebuilt, so
        // the four codes of the network are still there afterwards.
        d.dtFinal->setText(QString());
        d.B_ExecutarClick();
        EXPECT_EQ(lista1(), "10001,10002,10003,10004");
    });
    EXPECT_FALSE(db().inTransaction());
}

TEST_F(HistoricoClienteTest, ClientsOutsideANetworkStandAloneAndWithoutCnpjLoseTheNetworkBox) {
    // Of the two clients tried, 10006 loses its cgc and 10005 keeps it. The network box is
    // expected for 10005 alone, although neither belongs to a network.
    admin("update talda_fin.cliente set cgc = null where codigo_cliente = 10006");
    struct Caso {
        int cliente;
        bool redeVisivel;
    };
    for (const Caso& caso : {Caso{10005, true}, Caso{10006, false}}) {
        carrega(caso.cliente);
        console([&](TF_Historico_Cliente_Detalhe& d) {
            // The message carries the client's code, as the same check runs for both cases and a
            // failure would not otherwise tell which one broke.
            EXPECT_EQ(!d.ckbxConsiderarRede->isHidden(), caso.redeVisivel) << caso.cliente;
            EXPECT_FALSE(d.ckbxConsiderarRede->isChecked());
            EXPECT_FALSE(d.txCreditoCliente->isHidden());
            EXPECT_TRUE(d.txCreditoRede->isHidden());
            EXPECT_TRUE(d.ckIgnorarLimiteMatriz->isHidden());
            // Only a visible box can be ticked.
            d.ckbxConsiderarRede->setChecked(caso.redeVisivel);
            d.B_ExecutarClick();
            // For 10005 the box is ticked and the list still holds just 10005, since the network
            // of a client without branches is the client itself.
            EXPECT_EQ(lista1(), std::to_string(caso.cliente));
        });
        // The form goes before the next client is loaded, and the pointer is cleared so that
        // nothing reaches the released form.
        lista->release();
        lista = nullptr;
    }
}

// Replaces the refresh procedure with two stubs, one that reports no update and one that raises an
// error, and counts calls and waits. At the end the real procedure is put back and must succeed.
TEST_F(HistoricoClienteTest, TheReplicatedBoxTriesItsRefreshThreeTimesAndLeavesNoTransaction) {
    // This setting of company 1 switches the console to the replicated figures, and with them to
    // the refresh and the note panel.
    admin(
        "update talda_ven.parametros set utiliza_limite_credito_rpl = 1 where codigo_empresa = 1");
    // Each call that commits leaves one row here, so the row count shows how many tries were kept.
    admin("create table public.chamadas (n serial)");
    // A plpgsql procedure runs with the caller's rights unless told otherwise. The application's
    // user therefore needs rights on the table and also on the sequence behind the serial column.
    admin("grant all on public.chamadas to public; grant all on public.chamadas_n_seq to public");
    // One stub body and the waits it should cause. The waits also settle the row count: 0 waits
    // means three committed tries and 3 rows, 3 waits means three failed tries and 0 rows.
    struct Caso {
        const char* corpo;
        int esperas;
    };
    const Caso casos[] = {
        {"insert into public.chamadas default values; p_atualizou := 0;", 0},
        {"insert into public.chamadas default values; raise exception 'fora do ar';", 3},
    };
    for (const Caso& caso : casos) {
        // Starts each case from zero rows, or the second would still count the three of the first.
        admin("truncate public.chamadas");
        admin(std::string("create or replace procedure talda_ven.atualiza_hist_credito_cliente("
                          "p_codigo_cliente numeric, inout p_atualizou numeric, inout "
                          "p_empresa_local numeric) language plpgsql as $$ begin ") +
              caso.corpo + " end $$");
        int esperas = 0;
        // Takes the place of the real pause, so the test does not sleep. It checks that each wait
        // asks for 1000 ms and counts it.
        TF_Historico_Cliente_Detalhe::Espera = [&](int ms) {
            EXPECT_EQ(ms, 1000);
            ++esperas;
        };
        carrega(10005);
        console([&](TF_Historico_Cliente_Detalhe& d) {
            // Even when no try updated anything the console opens: the note panel shows, the query
            // has a row, and the total credit is zero.
            EXPECT_TRUE(d.pnlObservacao->isVisibleTo(&d));
            ASSERT_FALSE(d.Q_Credito_Cliente.isEmpty());
            EXPECT_EQ(
                d.Q_Credito_Cliente.fieldByName(QStringLiteral("VALOR_CREDITO_TOTAL")).asCurrency(),
                plat::Currency());
            EXPECT_FALSE(db().inTransaction());
        });
        // Checked after the console has closed, once the tries are over. An answer of p_atualizou
        // = 0 is tried again without a pause; an error is followed by one, the third included.
        EXPECT_EQ(esperas, caso.esperas);
        // Committed tries stay; a failed one leaves nothing.
        EXPECT_EQ(admin("select count(*) from public.chamadas"), caso.esperas ? "0" : "3");
        lista->release();
        lista = nullptr;
    }
    // The real refresh writes the row the box then shows, at the first try.
    admin("drop procedure talda_ven.atualiza_hist_credito_cliente");
    testsupport::exec(admin_.get(), testsupport::sourceFile("db/schema/390_historico_cliente.sql"));
    carrega(10005);
    console([&](TF_Historico_Cliente_Detalhe& d) {
        EXPECT_EQ(
            d.Q_Credito_Cliente.fieldByName(QStringLiteral("VALOR_CREDITO_TOTAL")).asCurrency(),
            *plat::Currency::parse(sql("select pkg_cliente.limite_credito(10005)")));
    });
    EXPECT_EQ(admin("select count(*) from talda_ven.historico_limite_credito_rpl where "
                    "codigo_cliente = 10005"),
              "1");
}

// The detail button picks its screen by the TIPO of the current row: TIT opens the title, CHE the
// cheque. One console serves for both, with the period moved in between.
TEST_F(HistoricoClienteTest, DetailsShowTheTitleOrTheChequeReadOnly) {
    testsupport::exec(admin_.get(), testsupport::sourceFile("db/demo/140_demo_titulo_receber.sql"));
    testsupport::exec(admin_.get(), testsupport::sourceFile("db/demo/320_demo_cheque.sql"));
    carrega(10005);
    console([&](TF_Historico_Cliente_Detalhe& d) {
        // The demo's titles fall due in 2023 to 2025.
        d.dtInicial->setDate(QDate(2023, 1, 1));
        d.dtFinal->setDate(QDate(2025, 12, 31));
        d.B_ExecutarClick();
        d.PageControl1->setActivePage(d.tsTitulos);
        // The page is changed in code, so its change handler is called explicitly before the
        // detail button is checked.
        d.PageControl1Change();
        EXPECT_FALSE(d.b_detalhe->isHidden());
        ASSERT_FALSE(d.Q_Titulo.isEmpty());
        EXPECT_EQ(d.Q_Titulo.fieldByName(QStringLiteral("TIPO")).asString(), QStringLiteral("TIT"));
        // A second driver, inside the one that runs the console, answers the detail screens. It
        // lasts for both clicks, so the size of shown grows from 1 to 2.
        ScriptedModalDriver driver;
        driver.on(QStringLiteral("TF_Titulo_Receber_Novo_Detalhe"), [](plat::Form& f) {
            // The button is found by its object name through the general form type. If the name
            // changed, the cast would give null and the next line would crash.
            auto* sair =
                dynamic_cast<plat::SpeedButton*>(f.findChild<QObject*>(QStringLiteral("B_Sair")));
            EXPECT_TRUE(sair->isEnabled());
            sair->click();
        });
        d.b_detalhe->click();
        EXPECT_EQ(driver.shown.size(), 1u);
        // Today's window holds the client's cheque 96005.
        const QDate hoje = plat::Clock::now().date();
        // The new period takes effect through B_ExecutarClick, which runs the query again. The row
        // then current is a cheque.
        d.dtInicial->setDate(hoje.addDays(-30));
        d.dtFinal->setDate(hoje.addDays(30));
        d.B_ExecutarClick();
        ASSERT_FALSE(d.Q_Titulo.isEmpty());
        EXPECT_EQ(d.Q_Titulo.fieldByName(QStringLiteral("TIPO")).asString(), QStringLiteral("CHE"));
        driver.on(QStringLiteral("TF_Cheque_Detalhe"), [](plat::Form& f) {
            auto& c = dynamic_cast<settlement::TF_Cheque_Detalhe&>(f);
            EXPECT_EQ(c.DBEdit7->text(), QStringLiteral("461"));
            // Read-only here means that inputs, the company button and the check box are disabled
            // while the exit button still works; otherwise the screen could not be closed.
            for (QWidget* w :
                 std::initializer_list<QWidget*>{c.DBEdit2, c.DBEdit7, c.b_Empresa, c.DBCheckBox1})
                EXPECT_FALSE(w->isEnabled()) << w->objectName().toStdString();
            EXPECT_TRUE(c.B_Sair->isEnabled());
            c.B_Sair->click();
        });
        d.b_detalhe->click();
        EXPECT_EQ(driver.shown.size(), 2u);
        // The global pointer must be null again once the modal screen has closed.
        EXPECT_EQ(settlement::F_Cheque_Detalhe, nullptr);
    });
    EXPECT_FALSE(db().inTransaction());
}

TEST_F(HistoricoClienteTest, DetalheClienteShowsTheClientScreenReadOnlyAndChangesNothing) {
    carrega(10005);
    // The hash covers each column of each client row, so a change to any client shows, not just
    // one to 10005.
    const std::string antes = sql("select md5(string_agg(t::text, '')) from talda_fin.cliente t");
    // Counts the limit requests as well, since opening the client screen must not add one.
    const std::string pedidos = sql("select count(*) from talda_fin.limite_solicitacao");
    console([&](TF_Historico_Cliente_Detalhe& d) {
        ScriptedDialogs dialogs;
        ScriptedModalDriver driver;
        // Proves that the lambda ran. If the screen never opened, the expectations inside it would
        // be skipped without a failure.
        bool visto = false;
        driver.on(QStringLiteral("F_Entidade2_Cliente"), [&](plat::Form& f) {
            visto = true;
            auto& c = dynamic_cast<registry::TF_Entidade2_Cliente&>(f);
            EXPECT_EQ(c.qryCliente.fieldByName(QStringLiteral("CODIGO_CLIENTE")).asInteger(),
                      10005);
            // The client is loaded but not in edit mode, which goes with the disabled save button
            // and lets the exit button close without a question.
            EXPECT_FALSE(c.qryCliente.editing());
            EXPECT_FALSE(c.B_Grava->isEnabled());
            EXPECT_TRUE(c.B_Sair->isEnabled());
            c.B_Sair->click();
        });
        d.SpeedButton1->click();
        EXPECT_TRUE(visto);
        EXPECT_TRUE(dialogs.log.empty());  // closing asks nothing
        EXPECT_FALSE(db().inTransaction());
        EXPECT_EQ(registry::F_Entidade2_Cliente, nullptr);
    });
    EXPECT_EQ(sql("select md5(string_agg(t::text, '')) from talda_fin.cliente t"), antes);
    EXPECT_EQ(sql("select count(*) from talda_fin.limite_solicitacao"), pedidos);
}

// ------------------------------------------------------------------ list

TEST_F(HistoricoClienteTest, TheRegionRuleFollowsTheUsersRight) {
    // The expected count for a user without the wider right: the client's region must be among the
    // user's regions, and one of the client's representatives must serve that region. It depends
    // on session_user, so it has to run as the application's user and not through admin.
    const std::string restrita = sql(
        "select count(*) from talda_fin.cliente c where c.codigo_cliente > 0 and "
        "c.sequencial_regiao_venda in (select sequencial_regiao_venda from "
        "talda_fin.regiao_usuario "
        "where usuario = session_user) and exists (select 1 from talda_fin.cliente_representante "
        "cr join talda_fin.regiao_representante rr on rr.codigo_representante = "
        "cr.codigo_representante and rr.sequencial_regiao_venda = c.sequencial_regiao_venda "
        "where cr.codigo_cliente = c.codigo_cliente)");
    mostraLista();
    lista->btnLocalizarClick();
    EXPECT_EQ(std::to_string(linhas()), restrita);
    lista->release();
    lista = nullptr;
    // The flag lifts the region rule. A new list is opened after the change, and the search must
    // then find each client with a code above 0.
    admin("update talda_rh.funcionario set visualizar_regioes = 1 where username = 'demo'");
    mostraLista();
    lista->btnLocalizarClick();
    EXPECT_EQ(std::to_string(linhas()),
              sql("select count(*) from talda_fin.cliente where codigo_cliente > 0"));
}

TEST_F(HistoricoClienteTest, SearchValuesAreBoundAndNumbersCompareAsNumbers) {
    // Lifts the region rule, so that a client missing from the result can be put down to the
    // search value and not to its region.
    admin("update talda_rh.funcionario set visualizar_regioes = 1 where username = 'demo'");
    admin(
        "update talda_fin.cliente set razao_social = 'D''Ávila Agro' where codigo_cliente = 10012");
    mostraLista();
    // One search: field, operator, text typed and the client it should find.
    struct Caso {
        const char* campo;
        const char* operador;
        const char* texto;
        int esperado;  // code of the only client found, -1 none
    };
    // As numbers 010012 equals 10012, where a text comparison would find nothing. The lower-case
    // d'ávila finds D'Ávila, so case is ignored and the apostrophe is plain data. The third text
    // is compared as a whole and matches no name; read as SQL, its condition would hold for each
    // client.
    const Caso casos[] = {
        {"Código", "=", "010012", 10012},
        {"Razão Social", "Contendo", "d'ávila", 10012},
        {"Razão Social", "=", "x' or '1' = '1", -1},
    };
    for (const Caso& c : casos) {
        lista->ComboCampo->setText(QString::fromUtf8(c.campo));
        lista->ComboCampoChange();
        lista->ComboBox2->setText(QString::fromUtf8(c.operador));
        lista->edPesquisa->setText(QString::fromUtf8(c.texto));
        lista->btnLocalizarClick();
        if (c.esperado < 0) {
            EXPECT_EQ(linhas(), 0) << c.texto;
        } else {
            // A fatal check, because the field read next needs a current row.
            ASSERT_EQ(linhas(), 1) << c.texto;
            EXPECT_EQ(lista->Q_Cliente->fieldByName(QStringLiteral("CODIGO_CLIENTE")).asInteger(),
                      c.esperado);
        }
    }
    // Letters in a numeric field must bring up the message and leave no transaction open. The
    // operator is still the one from the last case.
    ScriptedDialogs dialogs;
    dialogs.expect(QStringLiteral("Valor Inválido!"));
    lista->ComboCampo->setText(QStringLiteral("Código"));
    lista->edPesquisa->setText(QStringLiteral("abc"));
    lista->btnLocalizarClick();
    EXPECT_FALSE(dialogs.pending());
    EXPECT_FALSE(db().inTransaction());
}

TEST_F(HistoricoClienteTest, BlockedAndDaysOverdueCriteriaMatchTheDatabase) {
    admin("update talda_rh.funcionario set visualizar_regioes = 1 where username = 'demo'");
    mostraLista();
    lista->CheckBox2->setChecked(true);
    lista->CheckBox2Click();
    lista->btnLocalizarClick();
    // The lateral join keeps the latest history row of each client, by date and then by id. A
    // client blocked once and released later is therefore not counted, nor is one whose block has
    // no reason.
    EXPECT_EQ(std::to_string(linhas()),
              sql("select count(*) from talda_fin.cliente c join lateral (select h.tipo, "
                  "h.tipo_motivo from talda_fin.historico_bloqueio_cliente h where "
                  "h.codigo_cliente = c.codigo_cliente order by h.data desc, "
                  "h.id_historico_bloqueio desc limit 1) h on true where h.tipo = 'B' and "
                  "h.tipo_motivo is not null"));
    // Clears the first criterion, so that the next search tests the days overdue alone.
    lista->CheckBox2->setChecked(false);
    lista->CheckBox2Click();
    lista->CheckBox1->setChecked(true);
    lista->CheckBox1Click();
    EXPECT_FALSE(lista->SpinEdit1->isHidden());
    lista->btnLocalizarClick();
    // With the day limits untouched, the client's oldest open title must fall due today. A client
    // with one title due today and one three days late has a maximum of 3 and is left out.
    EXPECT_EQ(std::to_string(linhas()),
              sql("select count(*) from talda_fin.cliente c where (select max(cast(sysdate() as "
                  "pg_catalog.date) - cast(t.data_vencimento as pg_catalog.date)) from "
                  "talda_fin.titulo_receber t where t.codigo_cliente = c.codigo_cliente and "
                  "t.data_baixa is null) = 0"));
    ScriptedDialogs dialogs;
    dialogs.expect(QStringLiteral("Dias atraso inicial não pode ser maior que o final"));
    // The final limit stays as it was, so an initial 5 lies above it and the search is refused.
    lista->SpinEdit1->setValue(5);
    lista->btnLocalizarClick();
    EXPECT_FALSE(dialogs.pending());
}

// Goes from marking a client in the list, through the notice form, to the queued message, and
// checks the tag values on the way and in the stored text.
TEST_F(HistoricoClienteTest, TheNoticeCarriesTheStatisticsTagsOfTheMarkedClients) {
    admin("update talda_rh.funcionario set visualizar_regioes = 1 where username = 'demo'");
    admin("update talda.processo_notificacao set remetente_default = 'cobranca@talda.com.br'");
    admin(
        "insert into talda_ven.entidade_email select nextval('talda_ven.sq_entidade_email'), "
        "id_entidade, 'FI', 'financeiro@riopardo.com.br' from talda_fin.cliente "
        "where codigo_cliente = 10005");
    mostraLista();
    lista->edPesquisa->setText(QStringLiteral("10005"));
    lista->ComboCampo->setText(QStringLiteral("Código"));
    lista->ComboBox2->setText(QStringLiteral("="));
    lista->btnLocalizarClick();
    ASSERT_EQ(linhas(), 1);
    // The button inverts the marks. The search has left one unmarked client, so 10005 becomes the
    // only one to be notified.
    lista->btnInverterTodosImportarClick();
    EXPECT_EQ(lista->Q_Cliente->fieldByName(QStringLiteral("NOTIFICAR")).asInteger(), 1);
    // The figure the tag should carry: titles of the client with an open value other than zero, in
    // the companies the user may see.
    const std::string abertos =
        sql("select count(*) from talda_fin.titulo_receber t where t.codigo_cliente = 10005 and "
            "pkg_titulo_receber.valor_aberto(t.sequencial_titulo_receber, sysdate()) <> 0 and "
            "t.codigo_empresa in (select codigo_empresa from talda.empresas_permitidas)");
    ScriptedDialogs dialogs;
    dialogs.expect(QStringLiteral("Deseja Gerar Notificações para os Clientes Selecionados?"),
                   plat::mrYes);
    // Must exist before btnNotificarClick, which opens the notice form modally; the lambda does
    // its work while that call is still waiting.
    ScriptedModalDriver driver;
    driver.on(QStringLiteral("TF_Notify"), [&](plat::Form& f) {
        auto& n = dynamic_cast<frame::TF_Notify&>(f);
        // Fatal, since front() on an empty list is undefined.
        ASSERT_EQ(n.ListaEntidades.size(), 1u);
        frame::TEntidade& e = *n.ListaEntidades.front();
        EXPECT_EQ(e.ListaTags.size(), 17u);
        // The tag exists for a company without a CNPJ value and is simply empty.
        EXPECT_EQ(e.tag(QStringLiteral("<EMPRESA_CNPJ>"))->valor.toString(), QString());
        // The count is printed like an amount, with two decimals: 3 open titles read 3,00.
        EXPECT_EQ(e.tag(QStringLiteral("<CLIENTE_LISTA_ABERTOS>"))->valor.toString(),
                  QString::fromStdString(abertos) + QStringLiteral(",00"));
        EXPECT_TRUE(e.tag(QStringLiteral("<CLIENTE_TOTAL_ABERTOS>"))
                        ->valor.toString()
                        .contains(QLatin1Char(',')));
        n.edtAssunto->setText(QStringLiteral("Títulos em aberto"));
        n.meMensagens->setText(QStringLiteral("Abertos: <CLIENTE_LISTA_ABERTOS>"));
        // A separate script for the questions asked while sending, so that pending() here speaks
        // of these two alone.
        ScriptedDialogs envio;
        envio.expect(QStringLiteral("Deseja Enviar as Notificações?"), plat::mrYes)
            .expect(QStringLiteral("Notificações Geradas com Sucesso!"));
        n.btnEnviar->click();
        EXPECT_FALSE(envio.pending());
    });
    lista->btnNotificarClick();
    EXPECT_EQ(driver.shown.size(), 1u);
    // The queued message carries the client's figure in place of its tag.
    EXPECT_EQ(sql("select count(*) from talda.notificacao"), "1");
    // Looks for the text with the tag already replaced, for example Abertos: 3,00.
    EXPECT_NE(sql("select mensagem from talda.notificacao").find("Abertos: " + abertos + ",00"),
              std::string::npos);
}

// ------------------------------------------------------------------ report

TEST(HistoricoClienteAtraso, DelayTextsAndTheAverage) {
    using R = settlement::TF_Rel_Analise_Credito_Orpel;
    // Days of delay (negative means early), the status letter, whether the item is a cheque, and
    // the text expected.
    struct Caso {
        int atraso;
        const char* situacao;
        bool cheque;
        const char* texto;
    };
    // The dash before the number belongs to the wording and is no minus sign: -3 and 4 both print
    // without their sign. Status D has a text for cheques only, and a delay of zero on a settled
    // title prints nothing.
    const Caso casos[] = {
        {-3, "A", false, "a vencer em - 3 dias"},
        {4, "A", false, "atrasado - 4 dias"},
        {-2, "L", false, "c/antec.de 2 dias"},
        {9, "L", false, "c/atraso de 9 dias"},
        {-2, "L", true, "pago c/antec.de 2 dias"},
        {9, "L", true, "pago c/atraso de 9 dias"},
        {5, "D", true, "devolvido a - 5 dias"},
        {5, "D", false, ""},
        {0, "L", false, ""},
    };
    for (const Caso& c : casos)
        EXPECT_EQ(R::TextoAtraso(QVariant(c.atraso), QString::fromLatin1(c.situacao), c.cheque),
                  QString::fromUtf8(c.texto));
    // A null delay gives an empty text, not the text for zero days.
    EXPECT_EQ(R::TextoAtraso(QVariant(), QStringLiteral("A"), false), QString());
    // Two items, 3 days early and 9 late, give 6 / 2 = 3,00. The reverse gives -3, and a negative
    // average prints as a dash. With no items the dash also stands in for a division by zero.
    EXPECT_EQ(R::AtrasoMedio(-3 + 9, 2), QStringLiteral("3,00"));
    EXPECT_EQ(R::AtrasoMedio(-9 + 3, 2), QStringLiteral(" - "));
    EXPECT_EQ(R::AtrasoMedio(0, 0), QStringLiteral(" - "));
}

// Adds a reader for printed pages to the client fixture, so the report tests can use lista1() and
// the same demo data.
class AnaliseCreditoTest : public HistoricoClienteTest {
  protected:
    // Every text printed, in page order.
    static QStringList textos(plat::report::Report& r) {
        // Labels and values are separate elements in the order they were printed, which lets a
        // test find a value right after its label. The pages are there once prepare() has run.
        QStringList t;
        for (const plat::report::Page& p : r.pages())
            for (const plat::report::PageElement& e : p.elements)
                if (e.kind == plat::report::PageElement::Kind::Text)
                    t << e.text;
        return t;
    }
};

TEST_F(AnaliseCreditoTest, ATitleWithTwoSettlementsPrintsOnceAndCountsItsOpenValueOnce) {
    const std::string titulo = sql(
        "select min(sequencial_titulo_receber) from talda_fin.titulo_receber where codigo_cliente "
        "= 10005 and data_baixa is null");
    const std::string numero =
        sql("select numero_titulo from talda_fin.titulo_receber where "
            "sequencial_titulo_receber = " +
            titulo);
    // Two settlements, of 10 and 20, for the same title. The report's query then returns that
    // title twice, which is the case under test.
    admin(
        "insert into talda_fin.recebimento_titulo (sequencial_titulo_receber, data, "
        "valor_bruto, valor_liquido) values (" +
        titulo + ", current_date - 2, 10, 10), (" + titulo + ", current_date - 1, 20, 20)");
    // Without any block history the report prints NADA CONSTA for the client.
    admin("delete from talda_fin.historico_bloqueio_cliente where codigo_cliente = 10005");
    // The issue date serves as both ends of the period, which narrows the report to titles issued
    // that day. The totals below are compared with this one title's open value.
    const std::string emissao =
        sql("select to_char(data_emissao, 'DD/MM/YYYY') from talda_fin.titulo_receber where "
            "sequencial_titulo_receber = " +
            titulo);
    auto* f = plat::Form::create<settlement::TF_Relatorio_Analise_Credito_Orpel>();
    f->DateEdit1->setText(QString::fromStdString(emissao));
    f->DateEdit2->setText(QString::fromStdString(emissao));
    f->Edit_Cliente->setText(QString::fromStdString(
        sql("select cgc from talda_fin.cliente where codigo_cliente = 10005")));
    // Setting the text does not leave the field, so the exit handler is called by hand; it looks
    // up the client and fills Label1.
    f->Edit_ClienteExit();
    EXPECT_FALSE(f->Label1->caption().isEmpty());
    // The key list has to be filled before the report is created and prepared, as it tells which
    // clients to cover.
    f->MontaListaClientes();
    EXPECT_EQ(lista1(), "10005");
    auto rel = f->CriaRelatorio();
    rel->prepare();
    const QStringList t = textos(*rel);
    EXPECT_TRUE(t.contains(QStringLiteral("NADA CONSTA")));
    EXPECT_EQ(t.count(QString::fromStdString(numero)), 1) << t.join(QLatin1Char('|')).toStdString();
    // The query does hold a row per settlement, so printing the number once is the report's work
    // and not a matter of the data.
    EXPECT_GE(f->Q_Titulo.recordCount(), 2);
    // Sections in order; no cheques, no cheque section.
    const int cliente = int(t.indexOf(QStringLiteral("Cliente: ")));
    const int titulos = int(t.indexOf(QStringLiteral("Títulos a Receber")));
    const int media = int(t.indexOf(QRegularExpression(QStringLiteral("^Atraso médio.*"))));
    EXPECT_TRUE(cliente >= 0 && cliente < titulos && titulos < media)
        << cliente << " " << titulos << " " << media << " "
        << t.join(QLatin1Char('|')).toStdString();
    EXPECT_FALSE(t.contains(QStringLiteral("Cheques Pré-Datados")));
    // PostgreSQL writes a decimal point and strToFloat is given a comma: 1500.5 becomes 1500,5. If
    // the text cannot be read, -1 stands in and the comparison fails.
    const double aberto =
        plat::fmt::strToFloat(
            QString::fromStdString(sql("select replace(pkg_titulo_receber.valor_aberto(" + titulo +
                                       ", sysdate())::text, '.', ',')")))
            .value_or(-1);
    // Counted once per row, an open value of 1500 with two settlements would come out as 3000.
    EXPECT_DOUBLE_EQ(rel->Total_Aberto_Titulos, aberto);
    EXPECT_DOUBLE_EQ(f->Q_Titulo.fieldByName(QStringLiteral("TOTAL_SALDO_ABERTO")).asFloat(),
                     aberto);
    // The report is destroyed before the form that created it.
    rel.reset();
    f->release();
}

TEST_F(AnaliseCreditoTest, ChequesPrintTheirSectionAndTheirOpenValueByDueDate) {
    testsupport::exec(admin_.get(), testsupport::sourceFile("db/demo/140_demo_titulo_receber.sql"));
    testsupport::exec(admin_.get(), testsupport::sourceFile("db/demo/320_demo_cheque.sql"));
    const QDate hoje = plat::Clock::now().date();
    auto* f = plat::Form::create<settlement::TF_Relatorio_Analise_Credito_Orpel>();
    f->DateEdit1->setDate(hoje.addDays(-30));
    f->DateEdit2->setDate(hoje.addDays(30));
    f->Edit_Cliente->setText(QString::fromStdString(
        sql("select cgc from talda_fin.cliente where codigo_cliente = 10005")));
    // Here the list is built straight from the text in the field, without the exit handler.
    f->MontaListaClientes();
    auto rel = f->CriaRelatorio();
    rel->prepare();
    const QStringList t = textos(*rel);
    // No title issued in the window: the cheques alone, after the client.
    EXPECT_FALSE(t.contains(QStringLiteral("Títulos a Receber")));
    const int cliente = int(t.indexOf(QStringLiteral("Cliente: ")));
    const int cheques = int(t.indexOf(QStringLiteral("Cheques Pré-Datados")));
    EXPECT_TRUE(cliente >= 0 && cliente < cheques);
    // Cheque 96005 fell due five days ago, open.
    const QString aberto =
        QString::fromStdString(sql("select to_char(pkg_cheque_pre.valor_aberto(96005, sysdate()), "
                                   "'FM999G999G990D00')"))
            .replace(QLatin1Char('.'), QLatin1Char('#'))
            .replace(QLatin1Char(','), QLatin1Char('.'))
            .replace(QLatin1Char('#'), QLatin1Char(','));
    // The expected text is now in Brazilian form: the swap by way of # turned a figure like
    // 1,234.50 into 1.234,50.
    const int vencidos = int(t.indexOf(QStringLiteral("Cheques Vencidos:")));
    ASSERT_GE(vencidos, 0);
    EXPECT_EQ(t.value(vencidos + 1), aberto);
    // If the label were missing, indexOf would give -1 and this would compare the first text of
    // the report, which fails without reading out of range.
    EXPECT_EQ(t.value(t.indexOf(QStringLiteral("Total Vencidos:")) + 1), aberto);
    EXPECT_TRUE(
        t.contains(QStringLiteral("Situação: A - Aberto     L - Liquidado     D - Devolução")));
    rel.reset();
    f->release();
}

TEST_F(AnaliseCreditoTest, BadPeriodAndUnknownClientsAreRefused) {
    auto* f = plat::Form::create<settlement::TF_Relatorio_Analise_Credito_Orpel>();
    ScriptedDialogs dialogs;
    // The messages are listed in the order the three steps below cause them: no period set, start
    // after end, then an unknown client.
    dialogs.expect(QStringLiteral("Período inicial e/ou final inválido"))
        .expect(QStringLiteral("Período inicial não pode ser maior que o final"))
        .expect(QStringLiteral("Cliente inexistente !"));
    // Expects no form at all, so a report window opened in spite of a bad period would show up in
    // its list.
    ScriptedModalDriver nada;
    f->Imprime(true);
    f->DateEdit1->setDate(QDate(2025, 2, 1));
    f->DateEdit2->setDate(QDate(2025, 1, 1));
    f->Imprime(true);
    f->Edit_Cliente->setText(QStringLiteral("00.000.000/0000-00"));
    // After its message the handler throws, which keeps the caller from going on with a client
    // that was not found.
    EXPECT_THROW(f->Edit_ClienteExit(), plat::SilentAbort);
    EXPECT_FALSE(dialogs.pending());
    EXPECT_TRUE(nada.shown.empty());
    f->release();
}

TEST_F(AnaliseCreditoTest, WithTheNetworkABranchCoversItsHeadOfficeAndEveryBranch) {
    auto* f = plat::Form::create<settlement::TF_Relatorio_Analise_Credito_Orpel>();
    f->Edit_Cliente->setText(QString::fromStdString(
        sql("select cgc from talda_fin.cliente where codigo_cliente = 10003")));
    // Starting from branch 10003, the network takes in the head office above it and the other
    // branches, not just what lies below the client.
    f->setConsiderarRede(true);
    f->MontaListaClientes();
    EXPECT_EQ(lista1(), "10001,10002,10003,10004");
    // The second call must replace the key list and not add to it, or the three other codes would
    // remain.
    f->setConsiderarRede(false);
    f->MontaListaClientes();
    EXPECT_EQ(lista1(), "10003");
    f->release();
}

}  // namespace
}  // namespace historicoclientetest
