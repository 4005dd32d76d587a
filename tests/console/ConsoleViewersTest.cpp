// The console's viewers: the row's title or cheque read-only, the client's
// credit console, the earlier-due titles and the title search.
#include <QRegularExpression>
#include <QTest>

#include <gtest/gtest.h>

#include "console/ConsoleFixture.h"
#include "console/U_Consulta_Acompanhamento_Operacional_Titulo.h"
#include "console/U_Consulta_Inadimplente.h"
#include "frame/forms/U_PesquisaGlobal.h"
#include "receivables/U_Titulo_Receber_Novo.h"
#include "receivables/U_Titulo_Receber_Novo_Detalhe.h"
#include "registry/U_Entidade2_Cliente.h"
#include "settlement/U_Cheque.h"
#include "settlement/U_Cheque_Detalhe.h"
#include "settlement/U_Historico_Cliente_Detalhe.h"
#include "support/DemoData.h"
#include "support/Scripted.h"

using consoletest::ConsoleTest;
using testsupport::ScriptedDialogs;
using testsupport::ScriptedModalDriver;

namespace {

// Fixture for the viewer tests. Its helpers read the console's live dataset through f, so a test
// logs in with entraComo, opens the console with abre and runs pesquisaDias before calling them.
// Their answers belong to the current row and change whenever the cursor moves.
class ConsoleViewersTest : public ConsoleTest {
  protected:
    void SetUp() override {
        // The base set-up runs first because the script below goes through conn, which this class
        // doesn't set itself.
        ConsoleTest::SetUp();
        // The title screens' own registers and rights.
        testsupport::exec(conn.get(),
                          testsupport::sourceFile("db/demo/140_demo_titulo_receber.sql"));
    }
    plat::Query& q() { return *f->Q_Acompanhamento_Operacional; }
    // Reads the current row only. A value needed after the cursor moves or a viewer opens has to
    // be copied first, as the tests do with the key, the document and the client.
    QString campo(const char* nome) { return q().fieldByName(QLatin1String(nome)).asString(); }
    // Puts the grid's dataset on the first row of the species; false when none.
    bool vaiPara(const char* especie) {
        // The scan reads through valueAt, which leaves the cursor alone, so when no row matches
        // the console stays on the row it was on.
        const int c = q().fieldByName(QStringLiteral("ESPECIE")).index();
        for (int r = 0; r < q().recordCount(); ++r) {
            if (q().valueAt(r, c).toString() == QLatin1String(especie)) {
                // valueAt counts rows from 0 and setRecNo from 1, so a match at r = 0 becomes
                // record 1.
                q().setRecNo(r + 1);
                return true;
            }
        }
        return false;
    }
    // The earlier-due check as the database answers it for the row's client.
    bool temAnteriores(int dias) {
        // Counts the client's unsettled titles due between 1 and dias - 1 days before the fixed
        // reference date: with dias = 10, those 1 to 9 days late. The day on which the test runs
        // plays no part. The client must lie in a region of the session's user, and the title's
        // agent must serve both that client and that region. Being tied to session_user, the
        // answer changes with the login.
        return sql("select count(*) from talda_fin.titulo_receber t join talda_fin.cliente c "
                   "using (codigo_cliente) where t.codigo_cliente = " +
                   campo("CODIGO_CLIENTE").toStdString() + " and t.data_baixa is null and cast('" +
                   consoletest::kDataReferencia +
                   "' as pg_catalog.date) - cast(t.data_vencimento as pg_catalog.date) between 1 "
                   "and " +
                   std::to_string(dias - 1) +
                   " and exists (select 1 from talda_fin.regiao_usuario ru where ru.usuario = "
                   "session_user and ru.sequencial_regiao_venda = c.sequencial_regiao_venda) "
                   "and exists (select 1 from talda_fin.cliente_representante cr join "
                   "talda_fin.regiao_representante rr using (codigo_representante) where "
                   "cr.codigo_cliente = t.codigo_cliente and cr.codigo_representante = "
                   "t.codigo_representante and rr.sequencial_regiao_venda = "
                   "c.sequencial_regiao_venda)") != "0";
    }
};

}  // namespace

TEST_F(ConsoleViewersTest, TheTitleRowShowsItsTitleReadOnlyAndComesBackOnTheSameRow) {
    entraComo("demo");
    abre();
    pesquisaDias(1, 30);
    ASSERT_TRUE(vaiPara("TIT"));
    EXPECT_EQ(f->SpeedButton3->text(), QStringLiteral("&Título"));
    // Position and key are both kept from before the viewer opens. The same record number alone
    // would not prove that the same title is still there.
    const int linha = q().recNo();
    const QString chave = campo("SEQUENCIAL_TITULO_RECEBER");
    ScriptedDialogs dialogs;
    ScriptedModalDriver driver;
    // The expectations below live in a handler that runs only if the form appears. Without this
    // flag a viewer that never opened would pass unnoticed.
    bool visto = false;
    driver.on(QStringLiteral("TF_Titulo_Receber_Novo_Detalhe"), [&](plat::Form& form) {
        auto& d = dynamic_cast<receivables::TF_Titulo_Receber_Novo_Detalhe&>(form);
        visto = true;
        EXPECT_TRUE(d.modoConsulta());
        EXPECT_EQ(
            receivables::F_Titulo_Receber_Novo->Q_Titulo_Receber->fieldByName("CHAVE").asString(),
            chave);
        EXPECT_FALSE(d.Novo1->isVisible());
        EXPECT_FALSE(d.Grava1->isVisible());
        EXPECT_TRUE(d.Novo1->shortCut().isNull());
        EXPECT_TRUE(d.B_Sair->isEnabled());
        // Either way of locking the editor is accepted: disabled, or enabled but read-only. Only
        // an editor that is both enabled and writable fails.
        EXPECT_FALSE(d.DBEdit4->isEnabled() && !d.DBEdit4->isReadOnly());
        // The keys are sent although both buttons are hidden, since a key can act without a
        // visible button. The form must still close through B_Sair afterwards, and the console
        // must come back to the same row and key.
        QTest::keyClick(&d, Qt::Key_Insert);
        QTest::keyClick(&d, Qt::Key_S, Qt::ControlModifier);
        d.B_Sair->click();
    });
    f->SpeedButton3->click();
    EXPECT_TRUE(visto);
    EXPECT_EQ(receivables::F_Titulo_Receber_Novo, nullptr);  // released
    EXPECT_EQ(q().recNo(), linha);
    EXPECT_EQ(campo("SEQUENCIAL_TITULO_RECEBER"), chave);
}

TEST_F(ConsoleViewersTest, ADemoTitleLookedThroughUntouchedClosesWithoutAQuestion) {
    // The demo's settled title "HIST-05": going through its tabs works out
    // values it shows and never writes.
    carregaDemo("200_demo_titulo_historico.sql");
    entraComo("demo");
    // The list form is created and put in its global by hand, because this test reaches the
    // title's detail without going through the console.
    auto* lista = plat::Form::create<receivables::TF_Titulo_Receber_Novo>(nullptr);
    receivables::F_Titulo_Receber_Novo = lista;
    plat::Query& t = *lista->Q_Titulo_Receber;
    // The query is closed before its parameters change and then opened again, so that it runs with
    // the new values. All three situation flags are set, leaving CHAVE to narrow the result to one
    // title.
    t.close();
    t.paramByName(QStringLiteral("EMPRESA")).setAsInteger(0);
    for (const char* p : {"ABERTO", "LIQUIDADO", "VENCIDO"})
        t.paramByName(QString::fromLatin1(p)).setAsString(QStringLiteral("S"));
    t.paramByName(QStringLiteral("CHAVE")).setAsInteger(90105);
    t.open();
    ASSERT_EQ(t.recordCount(), 1);
    receivables::TF_Titulo_Receber_Novo_Detalhe* d = lista->detalhe();
    ScriptedDialogs nenhumaPergunta;
    ScriptedModalDriver driver;
    int abas = 0;
    driver.on(QStringLiteral("TF_Titulo_Receber_Novo_Detalhe"), [&](plat::Form& form) {
        // The record is already in edit state while the tabs are walked, so a tab that wrote a
        // value to it would be changing a record under edit. The empty dialog log checked at the
        // end shows that closing raised no question.
        EXPECT_EQ(t.state(), plat::DataSet::State::Edit);
        for (plat::TabSheet* aba : d->PageControl1->pages()) {
            // Hidden tabs are skipped and not counted, so the minimum checked after the walk
            // refers to pages really activated.
            if (!aba->tabVisible())
                continue;
            d->PageControl1->setActivePage(aba);
            ++abas;
        }
        form.closeForm();
        // A modal result other than mrNone shows that the close request was accepted; a refused
        // one would leave the form running.
        EXPECT_NE(form.modalResult(), plat::mrNone);
    });
    d->AlteraRegistro(t);
    EXPECT_GT(abas, 3);
    EXPECT_TRUE(nenhumaPergunta.log.empty());
    lista->release();
}

TEST_F(ConsoleViewersTest, TheChequeRowShowsItsChequeWithEveryEditorOff) {
    entraComo("demo");
    abre();
    pesquisaDias(1, 30);
    ASSERT_TRUE(vaiPara("CHE"));
    EXPECT_EQ(f->SpeedButton3->text(), QStringLiteral("&Cheque"));
    const QString numero = campo("DOCUMENTO");
    ScriptedModalDriver driver;
    bool visto = false;
    driver.on(QStringLiteral("TF_Cheque_Detalhe"), [&](plat::Form& form) {
        auto& d = dynamic_cast<settlement::TF_Cheque_Detalhe&>(form);
        visto = true;
        EXPECT_EQ(d.DBEdit7->text(), numero);
        // Each editor is checked on its own and named in the failure message, so one left enabled
        // can be identified straight away.
        for (QWidget* w : std::initializer_list<QWidget*>{
                 d.DBEdit8, d.DBEdit20, d.DBEdit12, d.DBEdit7, d.DBEdit9, d.DBEdit2, d.DBEdit3,
                 d.DBEdit6, d.b_Empresa, d.B_Especie, d.DBCheckBox1})
            EXPECT_FALSE(w->isEnabled()) << w->objectName().toStdString();
        EXPECT_TRUE(d.B_Sair->isEnabled());
        d.B_Sair->click();
    });
    f->SpeedButton3->click();
    EXPECT_TRUE(visto);
    EXPECT_EQ(settlement::F_Cheque_Detalhe, nullptr);
}

TEST_F(ConsoleViewersTest, HistoricoShowsTheRowClientsCreditDetail) {
    entraComo("demo");
    abre();
    pesquisaDias(1, 30);
    ASSERT_FALSE(q().isEmpty());
    const QString cliente = campo("CODIGO_CLIENTE");
    // The expected limit comes from the database function, with null turned into 0, so a client
    // without a limit is compared as zero.
    const std::string credito =
        sql("select coalesce(pkg_cliente.limite_credito(" + cliente.toStdString() + "), 0)");
    ScriptedDialogs dialogs;
    ScriptedModalDriver driver;
    bool visto = false;
    QString clienteNaTela;
    // This handler runs inside the next one: the credit detail's SpeedButton1 opens the client
    // form while the detail is still up. Both must be registered before b_Historico is clicked.
    driver.on(QStringLiteral("F_Entidade2_Cliente"), [&](plat::Form& form) {
        auto& c = dynamic_cast<registry::TF_Entidade2_Cliente&>(form);
        clienteNaTela = c.qryCliente.fieldByName("CODIGO_CLIENTE").asString();
        EXPECT_FALSE(c.B_Grava->isEnabled());
        c.B_Sair->click();
    });
    driver.on(QStringLiteral("TF_Historico_Cliente_Detalhe"), [&](plat::Form& form) {
        auto& d = dynamic_cast<settlement::TF_Historico_Cliente_Detalhe&>(form);
        visto = true;
        // A failed ASSERT here leaves only the handler, not the test.
        ASSERT_NE(d.MainTable, nullptr);
        EXPECT_EQ(d.MainTable->recordCount(), 1);
        EXPECT_EQ(d.MainTable->fieldByName("CODIGO_CLIENTE").asString(), cliente);
        // Both sides are compared as Currency, so the number of decimals in the database's text
        // doesn't matter.
        EXPECT_EQ(d.MainTable->fieldByName("VALOR_CREDITO_TOTAL").asCurrency(),
                  *plat::Currency::parse(credito));
        // Amounts read as money.
        EXPECT_TRUE(d.MainTable->fieldByName("SALDO_LIMITE")
                        .displayText()
                        .contains(QRegularExpression(QStringLiteral(",\\d\\d$"))));
        EXPECT_FALSE(d.MainTable->fieldByName("MOTIVO_BLOQUEIO").asString().isEmpty());
        // "Detalhe &Cliente": the row's client, read-only.
        d.SpeedButton1->click();
        // clienteNaTela starts empty and is filled only by the client form's handler, so this also
        // fails if that form never opened.
        EXPECT_EQ(clienteNaTela, cliente);
        d.B_Sair->click();
    });
    f->b_Historico->click();
    EXPECT_TRUE(visto);
    EXPECT_TRUE(dialogs.log.empty());
}

TEST_F(ConsoleViewersTest, EarlierDueTitlesFollowTheirCheckAndHideUnderTheRuler) {
    entraComo("demo");
    abre();
    pesquisaDias(10, 30);
    ASSERT_FALSE(q().isEmpty());
    // Walks the rows until one with earlier-due titles and one without have been seen, checking
    // the button and the menu item on each. com and sem keep the last row of their kind: if rows 0
    // to 2 have such titles and row 3 has none, the loop ends with com = 2 and sem = 3.
    int com = -1, sem = -1;
    for (int r = 0; r < q().recordCount() && (com < 0 || sem < 0); ++r) {
        q().setRecNo(r + 1);
        const bool esperado = temAnteriores(10);
        EXPECT_EQ(f->b_Vencimento->isEnabled(), esperado) << "row " << r;
        EXPECT_EQ(f->VencimentosAnteriores1->isEnabled(), esperado) << "row " << r;
        (esperado ? com : sem) = r;
    }
    ASSERT_GE(com, 0);
    // The walk leaves the cursor on the last row visited, which may be one whose button is
    // disabled, so it goes back to a row that has something to show.
    q().setRecNo(com + 1);
    ScriptedModalDriver driver;
    driver.on(QStringLiteral("TF_Consulta_Inadimplente"), [&](plat::Form& form) {
        auto& w = dynamic_cast<console::TF_Consulta_Inadimplente&>(form);
        plat::Query& t = *w.Q_Acompanhamento_Operacional;
        ASSERT_FALSE(t.isEmpty());
        EXPECT_EQ(w.lbData->caption(), QStringLiteral("Data:"));
        EXPECT_EQ(w.lbDias->caption(), QStringLiteral("10"));
        EXPECT_EQ(w.lbRegiao->caption(), QStringLiteral("<Todas>"));
        // The total is added up from the rows and compared with the one the query carries in
        // SALDO_DEVEDOR_TOTAL.
        plat::Currency soma;
        const int c = t.fieldByName("SALDO_DEVEDOR").index();
        for (int r = 0; r < t.recordCount(); ++r) {
            soma += t.valueAt(r, c).toCurrency();
            const qint64 atraso = t.valueAt(r, t.fieldByName("ATRASO").index()).toInt();
            // The delay must lie between 1 and 9 days, the same range temAnteriores(10) uses. A
            // title 10 days late already belongs to the console's own search.
            EXPECT_GT(atraso, 0);
            EXPECT_LT(atraso, 10);
        }
        EXPECT_EQ(t.fieldByName("SALDO_DEVEDOR_TOTAL").asCurrency(), soma);
        EXPECT_TRUE(w.lbTotal->caption().startsWith(QStringLiteral("Total ")));
        w.B_Sair->click();
    });
    QTest::keyClick(f, Qt::Key_V, Qt::ControlModifier);
    // Exactly one form shown proves that the shortcut opened the viewer and that the handler's
    // checks ran.
    EXPECT_EQ(driver.shown.size(), 1u);

    f->CBCriterio->setItemIndex(2);
    EXPECT_FALSE(f->b_Vencimento->isVisible() && !f->b_Vencimento->isHidden());
    // isHidden tells that the button itself was hidden, whereas isVisible is also false when just
    // a parent isn't on screen.
    EXPECT_TRUE(f->b_Vencimento->isHidden());
}

TEST_F(ConsoleViewersTest, TheEarlierDueCheckAsksTheServerOncePerClientWalkedThrough) {
    entraComo("demo");
    abre();
    int perguntas = 0;
    // Counts each opening of the form's check query, which is how a question to the server is
    // recognised here.
    f->Q_Vencimentos_Anteriores->afterOpen = [&](plat::DataSet&) { ++perguntas; };
    for (int busca = 0; busca < 2; ++busca) {
        SCOPED_TRACE(busca == 0 ? "first search" : "the same search again");
        pesquisaDias(10, 30);
        ASSERT_GT(q().recordCount(), 3);
        // Reset after the search, because the first row's check belongs to the search and the walk
        // starts from the second row.
        perguntas = 0;
        int clientes = 0;
        QString anterior = campo("CODIGO_CLIENTE");
        for (int r = 1; r < q().recordCount(); ++r) {
            q().setRecNo(r + 1);
            // Counts changes of client between neighbouring rows, not distinct clients. For rows
            // A, A, B, A it gives 2, and two questions are expected: only the latest client's
            // answer is held, so returning to A asks again.
            if (campo("CODIGO_CLIENTE") != anterior)
                ++clientes;
            anterior = campo("CODIGO_CLIENTE");
            EXPECT_EQ(f->b_Vencimento->isEnabled(), temAnteriores(10)) << "row " << r;
        }
        ASSERT_GT(clientes, 0);
        // There are recordCount - 1 steps, so fewer changes than steps means at least one step
        // stayed on the same client. Without such a step the test could not tell one question per
        // client from one per row.
        ASSERT_LT(clientes, q().recordCount() - 1);
        EXPECT_EQ(perguntas, clientes);
    }
    // Another result asks again, even on the same client.
    perguntas = 0;
    pesquisaDias(10, 30);
    EXPECT_EQ(perguntas, 1);
}

TEST_F(ConsoleViewersTest, TitleSearchByDocumentReachesTheUsersRegionsUnlessACompanyIsChosen) {
    // A document number that the same title number has in regions the
    // region user reaches and in one he does not.
    entraComo("demo_regiao");
    abre();
    // Picks an open, already due title of company 1 whose client lies in none of the user's
    // regions. The ordering makes the choice repeatable.
    const std::string fora =
        sql("select t.numero_titulo from talda_fin.titulo_receber t join talda_fin.cliente c using "
            "(codigo_cliente) where t.data_baixa is null and t.codigo_empresa = 1 and "
            "t.data_vencimento <= localtimestamp and not exists (select 1 from "
            "talda_fin.regiao_usuario ru where ru.usuario = 'demo_regiao' and "
            "ru.sequencial_regiao_venda = c.sequencial_regiao_venda) order by 1 limit 1");
    ASSERT_FALSE(fora.empty());
    // Opens the search with Ctrl+T, fills it in, confirms and returns the keys of the console's
    // new result. An empresa of 0 stands for no company chosen.
    auto busca = [&](const QString& documento, qint64 empresa) {
        ScriptedModalDriver driver;
        driver.on(
            QStringLiteral("TF_Consulta_Acompanhamento_Operacional_Titulo"), [&](plat::Form& form) {
                auto& d =
                    dynamic_cast<console::TF_Consulta_Acompanhamento_Operacional_Titulo&>(form);
                EXPECT_EQ(d.DBLookupComboBox1->keyValue().toInt(), 1);  // current company
                d.DBLookupComboBox1->setKeyValue(plat::Value(empresa));
                d.Edit1->setText(documento);
                d.B_OK->click();
            });
        QTest::keyClick(f, Qt::Key_T, Qt::ControlModifier);
        return chavesDoResultado();
    };
    // Builds the expected keys straight from the database, with extra adding the restriction under
    // test. They are sorted as text, so TIT:10 comes before TIT:9, and the lists are compared in
    // order.
    auto esperado = [&](const std::string& extra) {
        const std::string s =
            sql("select coalesce(string_agg('TIT:' || t.sequencial_titulo_receber, ',' order by "
                "'TIT:' || t.sequencial_titulo_receber), '') from talda_fin.titulo_receber t join "
                "talda_fin.cliente c using (codigo_cliente) where upper(t.numero_titulo) = '" +
                fora +
                "' and t.data_baixa is null and t.data_vencimento <= localtimestamp and "
                "pkg_titulo_receber.aberto(t) <> 0 and t.codigo_empresa in (select "
                "codigo_empresa from talda.empresas_permitidas) " +
                extra);
        // Splitting an empty string gives a list with one empty element, so no titles has to be
        // turned into an empty list explicitly.
        return s.empty() ? QStringList() : QString::fromStdString(s).split(QLatin1Char(','));
    };
    // Only the document: the user's regions, through the title's agent.
    const QStringList semEmpresa = busca(QString::fromStdString(fora), 0);
    EXPECT_EQ(semEmpresa,
              esperado("and exists (select 1 from talda_fin.regiao_representante rr join "
                       "talda_fin.regiao_usuario ru using (sequencial_regiao_venda) where "
                       "rr.codigo_representante = t.codigo_representante and "
                       "rr.sequencial_regiao_venda = c.sequencial_regiao_venda and ru.usuario "
                       "= 'demo_regiao')"));
    // A company chosen: the region restriction is dropped.
    const QStringList comEmpresa = busca(QString::fromStdString(fora), 1);
    EXPECT_EQ(comEmpresa, esperado("and t.codigo_empresa = 1"));
    // The document was taken from a company 1 title outside the user's regions, so this search
    // must find at least one title the first could not. Equal sizes would mean the region
    // restriction still applied.
    EXPECT_GT(comEmpresa.size(), semEmpresa.size());
}

TEST_F(ConsoleViewersTest, TheTitleSearchsClientLookUpNamesTheClient) {
    entraComo("demo");
    abre();
    const std::string codigo = sql("select min(codigo_cliente) from talda_fin.cliente");
    const std::string nome =
        sql("select razao_social from talda_fin.cliente where codigo_cliente = " + codigo);
    // The form is created directly and its handlers are called by hand, so no focus or key events
    // are relied on.
    auto* d = plat::Form::create<console::TF_Consulta_Acompanhamento_Operacional_Titulo>(
        f, f->Q_Acompanhamento_Operacional.get());
    EXPECT_EQ(d->lbCliente->caption(), QStringLiteral("Todos"));
    ScriptedModalDriver driver;
    driver.on(QStringLiteral("F_PesquisaGlobal"), [&](plat::Form& form) {
        auto& p = dynamic_cast<forms::TF_PesquisaGlobal&>(form);
        p.Word_Search->setText(QString::fromStdString(nome));
        p.B_Pesquisa->click();
        // Several clients may match the name, so the row is chosen by its code before confirming.
        ASSERT_TRUE(p.Query->locate(QStringLiteral("Código"), {plat::Value(std::stoll(codigo))}));
        p.B_OK->click();
    });
    int f3 = Qt::Key_F3;
    d->NumEdit2KeyDown(f3);
    EXPECT_EQ(d->lbCliente->caption().toStdString(), nome);
    EXPECT_EQ(static_cast<qint64>(d->NumEdit2->Value()), std::stoll(codigo));
    d->NumEdit2->setValue(0);
    // Setting the value does not stand for leaving the field, so the exit handler is called
    // explicitly. With code 0 the caption must return to the one for all clients.
    d->NumEdit2Exit();
    EXPECT_EQ(d->lbCliente->caption(), QStringLiteral("Todos"));
    d->release();
}
