// The credit console's history tabs over the network 19971 (head office) and
// 19972 (branch) of db/demo/500, whose dates follow today, as the demo user
// of company 1: invoiced orders and their items, products, titles and
// cheques with their colours and comments, statistics, network, agents,
// partners and the two charts.
#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>
#include <map>
#include <optional>

#include <gtest/gtest.h>

#include "db/Database.h"
#include "db/Field.h"
#include "frame/NumEdit.h"
#include "frame/U_TALDA.h"
#include "module/Library.h"
#include "settlement/U_Consulta_Titulo_Receber_Comentarios_Historico.h"
#include "settlement/U_Grafico_Pedido.h"
#include "settlement/U_Grafico_Produto.h"
#include "settlement/U_Historico_Cliente.h"
#include "settlement/U_Historico_Cliente_Detalhe.h"
#include "settlement/U_Historico_Cliente_Detalhe_Notas.h"
#include "support/CreditConsoleFixture.h"
#include "support/DemoData.h"
#include "support/FrameFixture.h"
#include "support/Scripted.h"
#include "ui/Chart.h"
#include "ui/Clock.h"

namespace historicoclientehistoricoabastest {
namespace {

using settlement::TF_Historico_Cliente;
using settlement::TF_Historico_Cliente_Detalhe;
using testsupport::ScriptedDialogs;
using testsupport::ScriptedModalDriver;

// Each test opens the console through the console helper and checks it from inside the callback,
// while the form is showing. The static helpers read whole columns by row number or single fields
// of the current row, so most expectations are one line of text or one number.
class HistoricoAbasTest : public testsupport::CreditConsoleTest {
  protected:
    // None of the tests inserts rows of its own, so the orders, titles and cheques they expect
    // have to be in place before a console opens.
    void beforeClerk() override {
        admin(testsupport::sourceFile("db/demo/500_demo_historico_abas.sql"));
    }
    // Espera and the printer factory are static, so whatever a test leaves there would reach the
    // next one. Espera gets a function that does nothing, so a later call still has something to
    // run. The factory is emptied because the chart test's one writes into a temporary folder that
    // goes away with that test.
    void TearDown() override {
        CreditConsoleTest::TearDown();
        TF_Historico_Cliente_Detalhe::Espera = [](int) {};
        plat::Chart::setPrinterFactory({});
    }

    // Runs the console on the client over a period of 60 days around today,
    // with or without the network; the check runs while it shows.
    void console(int cliente, bool rede,
                 const std::function<void(TF_Historico_Cliente_Detalhe&)>& check,
                 ScriptedModalDriver* driver = nullptr) {
        carrega(cliente);
        // Built only when the caller passed no driver. The optional lives in this scope so that
        // the driver outlasts the whole mostraConsole call.
        std::optional<ScriptedModalDriver> proprio;
        if (!driver)
            proprio.emplace();
        mostraConsole(driver ? *driver : *proprio, [&](TF_Historico_Cliente_Detalhe& h) {
            // Taken from plat::Clock, as the expected chart months are. With today at 10/03/2025
            // the period runs from 09/01/2025 to 09/05/2025.
            const QDate hoje = plat::Clock::now().date();
            h.dtInicial->setDate(hoje.addDays(-60));
            h.dtFinal->setDate(hoje.addDays(60));
            h.ckbxConsiderarRede->setChecked(rede);
            // Runs after the dates and the network box are set, so the check starts from a console
            // already filtered by them.
            h.B_ExecutarClick();
            check(h);
        });
    }
    // Sets the page and then calls the change handler by hand, since the handler is what loads the
    // tab's queries. Calling it again for a loaded tab opens nothing, which
    // ALoadedTabIsNotQueriedAgainUntilFiltrar counts.
    static void aba(TF_Historico_Cliente_Detalhe& d, plat::TabSheet* t) {
        d.PageControl1->setActivePage(t);
        d.PageControl1Change();
    }
    // The column's values of every row, as texts joined by ",".
    static std::string coluna(plat::DataSet& q, const char* campo) {
        // Fetched in full first, so that recordCount covers the whole result. The join follows the
        // query's own order, so a comparison checks the sorting as well as the content. No rows
        // give "", and so does a single row whose value is empty.
        q.fetchAll();
        const int i = q.fieldByName(QLatin1String(campo)).index();
        QStringList v;
        for (int r = 0; r < q.recordCount(); ++r)
            v << q.valueAt(r, i).toString();
        return v.join(QLatin1Char(',')).toStdString();
    }
    // Gives the first row with that value, counted from 0, or -1 when there is none. valueAt takes
    // this number as it is; setRecNo counts from 1 and needs one more.
    static int linhaDe(plat::DataSet& q, const char* campo, int valor) {
        q.fetchAll();
        const int i = q.fieldByName(QLatin1String(campo)).index();
        for (int r = 0; r < q.recordCount(); ++r)
            if (q.valueAt(r, i).toDouble() == valor)
                return r;
        return -1;
    }
    // Reads the row the dataset stands on, unlike coluna, so it suits one-row results and totals
    // carried by the current row.
    static double campo(plat::DataSet& q, const char* nome) {
        return q.fieldByName(QLatin1String(nome)).asFloat();
    }
};

// Starts from the unfiltered list of seven rows, runs five combinations of the boxes through
// "Filtrar", then reopens the list from a box alone and ends with a reversed range of days that
// must be refused.
TEST_F(HistoricoAbasTest, TitlesAndChequesFollowTheStateBoxesAndTheDaysOverdue) {
    console(19971, true, [&](TF_Historico_Cliente_Detalhe& d) {
        aba(d, d.tsTitulos);
        plat::Query& t = d.Q_Titulo;
        ASSERT_TRUE(t.active());
        // Latest due date first; every part of the union is there.
        EXPECT_EQ(coluna(t, "CHAVE"), "91104,91101,96201,91102,96203,96202,91103");
        // The totals are fields of the query itself, read from its current row; the 7 matches the
        // seven keys listed above.
        EXPECT_EQ(campo(t, "QUANTIDADE_TITULO"), 7);
        // All seven amounts, 3050 in sum.
        EXPECT_EQ(campo(t, "VALOR_TOTAL_TITULO"), 100 + 200 + 1000 + 300 + 450 + 620 + 380);
        // The same sum without 1000 and 620, the amounts of the two settled rows: 3050 - 1620 =
        // 1430, which the label below shows with a point for thousands and a comma for decimals.
        EXPECT_EQ(campo(t, "TOTAL_ABERTO"), 100 + 200 + 300 + 450 + 380);
        EXPECT_EQ(d.txTotalAberto->text(), QStringLiteral("1.430,00"));
        // The invoice through the title's link, and the one the cheque paid.
        EXPECT_EQ(t.valueAt(linhaDe(t, "CHAVE", 91103),
                            t.fieldByName(QStringLiteral("NOTA_SAIDA")).index())
                      .toDouble(),
                  815000);
        // Kept because two columns of this cheque's row are checked.
        const int ch = linhaDe(t, "CHAVE", 96202);
        EXPECT_EQ(t.valueAt(ch, t.fieldByName(QStringLiteral("NOTA_SAIDA")).index()).toDouble(),
                  815001);
        // The latest of two returns.
        EXPECT_EQ(
            t.valueAt(ch, t.fieldByName(QStringLiteral("MOTIVO_DEVOLUCAO")).index()).toString(),
            QStringLiteral("Cheque sem fundos - 2ª apresentação"));

        // The three boxes, the range of days overdue and the keys expected in query order. The
        // range counts only while atrasados is on: the second and third cases carry 0 to 0 and
        // still list rows of any delay.
        struct Caso {
            bool liquidados, abertos, atrasados;
            int de, ate;
            const char* chaves;
        };
        // Settled and open split the seven rows into two and five. From 1 to 10 days only 91102
        // and 96203 are late. From 0 to 5 the two due today, 91101 and 96201, come in, and 96203
        // drops out because it is more than 5 days late. 91104 is open but not yet due, so neither
        // range finds it.
        const Caso casos[] = {
            {false, false, false, 0, 0, ""},
            {true, false, false, 0, 0, "96202,91103"},
            {false, true, false, 0, 0, "91104,91101,96201,91102,96203"},
            // Due today is not overdue; settled rows never are.
            {false, false, true, 1, 10, "91102,96203"},
            {false, false, true, 0, 5, "91101,96201,91102"},
        };
        for (const Caso& c : casos) {
            d.ckLiquidados->setChecked(c.liquidados);
            d.ckAbertos->setChecked(c.abertos);
            d.ckAtrasados->setChecked(c.atrasados);
            // Called by hand after the boxes are set; the visibility of the day fields checked
            // next depends on it.
            d.ckAtrasadosClick();
            // isVisibleTo asks whether the field would show inside the form, so the answer doesn't
            // depend on the form itself being on screen.
            EXPECT_EQ(d.edAtrasoInicial->isVisibleTo(&d), c.atrasados);
            d.edAtrasoInicial->setValue(c.de);
            d.edAtrasoFinal->setValue(c.ate);
            d.B_ExecutarClick();
            // The three flags are printed on failure, so "010" points to the case with only the
            // open box on.
            EXPECT_EQ(coluna(t, "CHAVE"), c.chaves) << c.liquidados << c.abertos << c.atrasados;
        }
        // The two boxes reopen the titles at once.
        d.ckAtrasados->setChecked(false);
        d.ckLiquidados->setChecked(true);
        d.ckAbertos->setChecked(false);
        // No "Filtrar" here. The last case left 91101, 96201 and 91102 in the list, so finding the
        // settled pair proves that the click itself reopened the query.
        d.ckLiquidadosClick();
        EXPECT_EQ(coluna(t, "CHAVE"), "96202,91103");
        ScriptedDialogs dialogs;
        d.edAtrasoInicial->setValue(9);
        d.edAtrasoFinal->setValue(3);
        d.ckAtrasados->setChecked(true);
        // The answer is scripted before the click because the message appears during it. The range
        // 9 to 3 is looked at only with the overdue box on, hence the setChecked above.
        dialogs.expect(QStringLiteral("Dias atraso inicial não pode ser maior que o final"));
        d.B_ExecutarClick();
        EXPECT_FALSE(dialogs.pending());
    });
}

// Calls corTitulo directly with a row, a column and a style, so no grid has to be painted. The
// text colour tells returned cheques apart; the background of two columns tells whether the row is
// overdue.
TEST_F(HistoricoAbasTest, ReturnedChequesAndOverdueCellsArePainted) {
    console(19971, true, [&](TF_Historico_Cliente_Detalhe& d) {
        aba(d, d.tsTitulos);
        plat::Query& t = d.Q_Titulo;
        // corTitulo goes by the column, so a bare field name is enough. TIPO stands for a column
        // without a background of its own.
        const plat::GridColumn vencimento(QStringLiteral("DATA_VENCIMENTO"));
        const plat::GridColumn valor(QStringLiteral("VALOR"));
        const plat::GridColumn tipo(QStringLiteral("TIPO"));
        struct Caso {
            int chave;
            QColor texto, fundoVencimento, fundoValor;
        };
        // The V colours belong to the due date cell and the lighter R ones to the amount cell.
        const QColor vencidoV(255, 74, 74), vencidoR(255, 128, 128), emDiaV(117, 185, 185),
            emDiaR(170, 213, 213);
        // Only returned cheques leave black: blue once settled, red while open. An overdue title
        // such as 91102 keeps black text and changes only its background. Settled rows and rows
        // due today share the on-time colours.
        const Caso casos[] = {
            {96202, Qt::blue, emDiaV, emDiaR},     // returned, settled later
            {96203, Qt::red, vencidoV, vencidoR},  // returned, still open, overdue
            {91102, Qt::black, vencidoV, vencidoR},
            {91101, Qt::black, emDiaV, emDiaR},  // due today
            {91103, Qt::black, emDiaV, emDiaR},  // settled
        };
        for (const Caso& c : casos) {
            const int r = linhaDe(t, "CHAVE", c.chave);
            // linhaDe gives -1 for an unknown key; stopping here keeps that from being used as a
            // row.
            ASSERT_GE(r, 0) << c.chave;
            // One style serves the three calls, so their order matters: TIPO goes first, while the
            // background is still unset, and the next two calls each put their own colour in it.
            plat::CellStyle s;
            d.corTitulo(r, tipo, s);
            EXPECT_EQ(s.foreground, c.texto) << c.chave;
            EXPECT_FALSE(s.background.isValid()) << c.chave;
            d.corTitulo(r, vencimento, s);
            EXPECT_EQ(s.background, c.fundoVencimento) << c.chave;
            d.corTitulo(r, valor, s);
            EXPECT_EQ(s.background, c.fundoValor) << c.chave;
        }
    });
}

// Counts how often the queries open by hooking their afterOpen, then visits each tab, leaves it,
// returns and filters.
TEST_F(HistoricoAbasTest, ALoadedTabIsNotQueriedAgainUntilFiltrar) {
    console(19971, true, [&](TF_Historico_Cliente_Detalhe& d) {
        int aberturas = 0;
        for (plat::Query* q : {&d.Q_Pedido, &d.Q_Produtos, &d.Q_Titulo, &d.Q_Titulo_Estat,
                               &d.Q_Cheque_Estat, &d.Q_DadosCredito}) {
            // The handler already there is kept and called after the count, so the console's own
            // work on opening still happens. It is captured by value because this variable ends
            // with each turn of the loop.
            auto antes = q->afterOpen;
            q->afterOpen = [antes, &aberturas](plat::DataSet& ds) {
                ++aberturas;
                if (antes)
                    antes(ds);
            };
        }
        // The number is how many of the hooked queries a tab opens: one each for orders, products
        // and titles, three for statistics.
        const std::pair<plat::TabSheet*, int> abas[] = {
            {d.tsFaturamento, 1}, {d.tsProdutos, 1}, {d.tsTitulos, 1}, {d.tsEstatisticas, 3}};
        for (const auto& [t, n] : abas) {
            // Zeroed for each tab. For statistics the count goes 3 on the first visit, stays 3
            // after leaving and returning, and reaches 6 after "Filtrar". Had the filter reopened
            // other loaded tabs as well, it would pass 2 * n.
            aberturas = 0;
            aba(d, t);
            EXPECT_EQ(aberturas, n) << t->caption().toStdString();
            aba(d, d.tsEndereco);
            aba(d, t);
            EXPECT_EQ(aberturas, n) << t->caption().toStdString();
            d.B_ExecutarClick();
            EXPECT_EQ(aberturas, 2 * n) << t->caption().toStdString();
        }
        // "Filtrar" closes every loaded period tab; only the one shown reopens.
        EXPECT_FALSE(d.Q_Pedido.active());
        // The statistics tab was the one on screen at the last filter, so orders and titles are
        // left closed until their tabs are visited again.
        EXPECT_FALSE(d.Q_Titulo.active());
    });
}

// Opens the items form twice, first from the button on the newest order and then by a double click
// on the next one.
TEST_F(HistoricoAbasTest, InvoicedOrdersShowTheirReturnsAndTheirItems) {
    ScriptedModalDriver driver;
    console(
        19971, true,
        [&](TF_Historico_Cliente_Detalhe& d) {
            aba(d, d.tsFaturamento);
            plat::Query& p = d.Q_Pedido;
            // Cancelled invoices and transfers are left out; newest first.
            EXPECT_EQ(coluna(p, "NOTA_FISCAL"), "815001,815000");
            // The columns line up by position: invoice 815001 has the return 907002, and 815000
            // has 907001.
            EXPECT_EQ(coluna(p, "SITUACAO"), "FATURADO,FATURADO");
            // A bulletin of the order; a client return not cancelled.
            EXPECT_EQ(coluna(p, "NUMERO_NOTA_ENTRADA"), "907002,907001");
            EXPECT_TRUE(d.bt_Grafico->isEnabled());
            EXPECT_TRUE(d.B_Detalhes_Itens_Notas->isEnabled());
            // What the items form should show for one order: its row count and the three totals as
            // the formatted texts of the labels.
            struct Esperado {
                int linhas;
                QString quantidade, peso, total;
            };
            // In opening order: 815001 has no items and must show zeros, not blanks; 815000 has
            // two, worth 600 + 402 = 1.002,00.
            std::vector<Esperado> esperados = {
                {0, QStringLiteral("0"), QStringLiteral("0,00"), QStringLiteral("0,00")},
                {2, QStringLiteral("140"), QStringLiteral("300,50"), QStringLiteral("1.002,00")}};
            // Picks the expectation for each opening. at() throws on an unexpected third opening,
            // and the check after the clicks proves there were two.
            size_t vez = 0;
            driver.on(QStringLiteral("F_Historico_Cliente_Detalhe_Notas"), [&](plat::Form& f) {
                auto& n = dynamic_cast<settlement::TF_Historico_Cliente_Detalhe_Notas&>(f);
                // The global pointer refers to the form while it is open and is null again once it
                // has closed, as checked at the end.
                EXPECT_EQ(settlement::F_Historico_Cliente_Detalhe_Notas, &n);
                EXPECT_EQ(n.caption(), QStringLiteral("Detalhes"));
                const Esperado& e = esperados.at(vez++);
                EXPECT_EQ(n.Q_Itens_Nota.recordCount(), e.linhas);
                EXPECT_EQ(n.lbTotalQuantidade->caption(), e.quantidade);
                EXPECT_EQ(n.lbTotalPeso->caption(), e.peso);
                EXPECT_EQ(n.lbTotalValor->caption(), e.total);
                if (e.linhas == 2) {
                    // Sold by the unit: 40 x 15; by weight: 100.5 x 4.
                    EXPECT_EQ(coluna(n.Q_Itens_Nota, "VALOR_TOTAL"), "600,402");
                    EXPECT_EQ(coluna(n.Q_Itens_Nota, "QUANTIDADE_DEVOLVIDA"), "2,0");
                }
                // The handler closes the form itself, so that the call that opened it can return.
                n.B_Sair->click();
            });
            d.B_Detalhes_Itens_NotasClick();
            p.next();
            // Same form through the grid's own double-click handler, now on invoice 815000, where
            // next() left the query.
            d.grdPedido->onDblClick(*d.grdPedido);
            EXPECT_EQ(vez, 2u);
            EXPECT_EQ(settlement::F_Historico_Cliente_Detalhe_Notas, nullptr);
        },
        &driver);
}

// Compares each chart with the query behind it, prints one to a PDF through a replaced printer
// factory, and reads the page size from the file after the console has closed.
TEST_F(HistoricoAbasTest, ProductsAndTheChartsFollowTheQueries) {
    QTemporaryDir pasta;
    const QString pdf = pasta.filePath(QStringLiteral("grafico.pdf"));
    // Must be in place before the print button is clicked. The path is captured by value and the
    // output goes to a file, so no real printer is needed.
    plat::Chart::setPrinterFactory([pdf] {
        auto p = std::make_unique<QPrinter>(QPrinter::HighResolution);
        p->setOutputFormat(QPrinter::PdfFormat);
        p->setOutputFileName(pdf);
        return p;
    });
    ScriptedModalDriver driver;
    console(
        19971, true,
        [&](TF_Historico_Cliente_Detalhe& d) {
            aba(d, d.tsProdutos);
            // Summed over the network's orders not cancelled, smallest first.
            EXPECT_EQ(coluna(d.Q_Produtos, "CODIGO_PRODUTO"), "5002,5000,5001");
            EXPECT_EQ(coluna(d.Q_Produtos, "QUANTIDADE"), "10,65,100");
            // The column is joined into one text, so the first 31 characters are exactly the start
            // of the first row's label.
            EXPECT_EQ(coluna(d.Q_Produtos, "LABEL").substr(0, 31),
                      "OLEO DE SOJA 900 ML - 5002 - CX");
            // Built from the dates in the form, so it holds on any day; both charts must carry it.
            const QString titulo =
                QStringLiteral("Cliente: REDE BOA MESA COMERCIO LTDA - Periodo: ") +
                d.dtInicial->date().toString(QStringLiteral("dd/MM/yyyy")) + QStringLiteral(" a ") +
                d.dtFinal->date().toString(QStringLiteral("dd/MM/yyyy"));
            driver.on(QStringLiteral("F_Grafico_Produto"), [&](plat::Form& f) {
                auto& g = dynamic_cast<settlement::TF_Grafico_Produto&>(f);
                EXPECT_EQ(g.DBChart1->kind(), plat::Chart::Kind::HorizontalBar);
                EXPECT_EQ(g.DBChart1->title, titulo);
                ASSERT_EQ(g.DBChart1->points().size(), 3u);
                // Points keep the query's order, so the third is product 5001 with 100.
                EXPECT_EQ(g.DBChart1->points()[2].y, 100);
                g.B_Sair->click();
            });
            // The same button opens the product chart here and the order chart below, according to
            // the tab on screen; the handler for each form has to be registered before the click.
            d.bt_GraficoClick();

            aba(d, d.tsFaturamento);
            // The months of the invoices 5000, 5001 and 5003 (5002 was cancelled).
            std::map<double, QString> porMes;
            const QDate hoje = plat::Clock::now().date();
            for (int dias : {39, 9, 4}) {
                const QDate e = hoje.addDays(-dias);
                // Invoices of one month fall on one key, so the number of points depends on today:
                // from 20/03/2025 the dates are 09/02, 11/03 and 16/03, giving 202502 and 202503.
                // Year times 100 plus month also sorts across a year's end, 202412 before 202501.
                porMes[e.year() * 100 + e.month()] = e.toString(QStringLiteral("MM/yyyy"));
            }
            const std::vector<std::pair<double, QString>> meses(porMes.begin(), porMes.end());
            driver.on(QStringLiteral("F_Grafico_Pedido"), [&](plat::Form& f) {
                auto& g = dynamic_cast<settlement::TF_Grafico_Pedido&>(f);
                EXPECT_EQ(g.caption(), QStringLiteral("Gráfico Pedido"));
                EXPECT_EQ(g.DBChart1->kind(), plat::Chart::Kind::Line);
                EXPECT_EQ(g.DBChart1->title, titulo);
                ASSERT_EQ(g.DBChart1->points().size(), meses.size());
                for (size_t i = 0; i < meses.size(); ++i) {
                    EXPECT_EQ(g.DBChart1->points()[i].x, meses[i].first);
                    EXPECT_EQ(g.DBChart1->points()[i].label, meses[i].second);
                }
                // Cancelled: nothing printed.
                ScriptedDialogs dialogs;
                dialogs.expectPrintSetup(std::nullopt);
                g.B_Imprime->click();
                // The cancelled print has to come first: once the second one has written the file,
                // this check could tell nothing.
                EXPECT_FALSE(QFile::exists(pdf));
                dialogs.expectPrintSetup(plat::PrintSetup{});
                g.B_Imprime->click();
                EXPECT_FALSE(dialogs.pending());
                g.B_Sair->click();
            });
            d.bt_GraficoClick();
            EXPECT_EQ(driver.shown.size(), 3u);  // the console and both charts
        },
        &driver);
    // One landscape page.
    QFile f(pdf);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    // Latin-1 turns each byte into one character, so the binary parts of the PDF can't upset the
    // search.
    const QString texto = QString::fromLatin1(f.readAll());
    const QRegularExpressionMatch m =
        QRegularExpression(QStringLiteral("/MediaBox \\[0 0 ([0-9.]+) ([0-9.]+)\\]")).match(texto);
    ASSERT_TRUE(m.hasMatch());
    // The two captures are the page's width and height, so wider than high means landscape.
    EXPECT_GT(m.captured(1).toDouble(), m.captured(2).toDouble());
}

// Runs the statistics for the head office alone and then with its branch, so the differences
// between the two come from the branch's rows.
TEST_F(HistoricoAbasTest, StatisticsCountTodayAsDueForTitlesAndOverdueForCheques) {
    // Set before the console opens, for the "Maior Exposição" caption checked below.
    admin("update talda_ven.parametros set processa_maior_exposicao = 1 where codigo_empresa = 1");
    console(19971, false, [&](TF_Historico_Cliente_Detalhe& d) {
        aba(d, d.tsEstatisticas);
        plat::Query& t = d.Q_Titulo_Estat;
        ASSERT_FALSE(t.isEmpty());
        // The three open titles fall one into each group: 200 overdue, 100 due today and 300 still
        // to come, which add up to the 600 open. None has been received, since the branch is left
        // out.
        const std::pair<const char*, double> titulos[] = {
            {"VALOR_VENCIDO", 200}, {"QTDE_VENCIDO", 1},     {"VALOR_VINCENDO", 100},
            {"QTDE_VINCENDO", 1},   {"VALOR_A_VENCER", 300}, {"QTDE_A_VENCER", 1},
            {"VALOR_ABERTO", 600},  {"QTDE_ABERTO", 3},      {"QTDE_RECEBIDO", 0}};
        for (const auto& [c, v] : titulos)
            EXPECT_EQ(campo(t, c), v) << c;
        plat::Query& c = d.Q_Cheque_Estat;
        // The open cheque of 450 counts as overdue, so nothing is left to come. The received one,
        // 620, was late: received 1 = late 1 + on time 0.
        const std::pair<const char*, double> cheques[] = {
            {"QTDE_VENCIDO", 1},  {"VALOR_VENCIDO", 450}, {"QTDE_A_VENCER", 0},
            {"QTDE_ATRASO", 1},   {"VALOR_ATRASO", 620},  {"QTDE_EM_DIA", 0},
            {"QTDE_RECEBIDO", 1}, {"VALOR_ABERTO", 450}};
        for (const auto& [n, v] : cheques)
            EXPECT_EQ(campo(c, n), v) << n;
        plat::Query& k = d.Q_DadosCredito;
        ASSERT_EQ(k.recordCount(), 1);
        EXPECT_EQ(k.fieldByName(QStringLiteral("DATA_CADASTRO")).asDateTime().date(),
                  QDate(2019, 5, 6));
        // The greatest title of the network, the branch's.
        EXPECT_EQ(campo(k, "MAIOR_COMPRA"), 1000);
        EXPECT_EQ(campo(k, "VALOR_ACUMULO"), 9500);
        EXPECT_EQ(d.lbMaiorAcumulo->caption(), QStringLiteral("Maior Exposição"));
        // The CISP tab's header shows the greatest accumulation itself, not the exposure.
        EXPECT_EQ(d.lbMaiorAcumuloCisp->caption(), QStringLiteral("8.000,00"));
        EXPECT_EQ(d.findChild<plat::Label*>(QStringLiteral("lbDataMaiorAcumuloCisp"))->caption(),
                  QStringLiteral("10/03/2025"));
        // These three repeat the title groups checked above, now from the credit data query.
        EXPECT_EQ(campo(k, "VENCIDO"), 200);
        EXPECT_EQ(campo(k, "VINCENDO"), 100);
        EXPECT_EQ(campo(k, "A_VENCER"), 300);
    });
    // With the branch, its title received late counts.
    console(19971, true, [&](TF_Historico_Cliente_Detalhe& d) {
        aba(d, d.tsEstatisticas);
        // This received title of 1000 is the only change in these counts: without the branch
        // QTDE_RECEBIDO was 0.
        EXPECT_EQ(campo(d.Q_Titulo_Estat, "QTDE_ATRASO"), 1);
        EXPECT_EQ(campo(d.Q_Titulo_Estat, "VALOR_ATRASO"), 1000);
        EXPECT_EQ(campo(d.Q_Titulo_Estat, "QTDE_RECEBIDO"), 1);
        // One row for each client of the network, against the single row without it.
        EXPECT_EQ(d.Q_DadosCredito.recordCount(), 2);
    });
}

// Walks the remaining tabs without the network box, then turns it on and opens the comments of two
// titles and one cheque.
TEST_F(HistoricoAbasTest, NetworkAgentsPartnersAndComments) {
    ScriptedModalDriver driver;
    console(
        19971, false,
        [&](TF_Historico_Cliente_Detalhe& d) {
            aba(d, d.tsRede);
            // The branch is listed although the network box is off, and the head office itself is
            // not.
            EXPECT_EQ(coluna(d.Q_Rede, "CODIGO_CLIENTE"), "19972");
            EXPECT_EQ(coluna(d.Q_Rede, "RAZAO_SOCIAL_MATRIZ"), "REDE BOA MESA COMERCIO LTDA");
            EXPECT_TRUE(d.B_DetalhesRede->isEnabled());
            aba(d, d.tsAgentes);
            EXPECT_EQ(coluna(d.Q_Representante, "CODIGO_REPRESENTANTE"), "5101");
            EXPECT_FALSE(
                d.Q_Representante.fieldByName(QStringLiteral("NOME")).asString().isEmpty());
            aba(d, d.tsSocios);
            EXPECT_EQ(coluna(d.Q_Proprietario, "NOME"),
                      "MARIA DAS DORES PEREIRA,JOSE CARLOS PEREIRA");
            EXPECT_EQ(d.Q_Proprietario.fieldByName(QStringLiteral("PERCENTUAL")).displayText(),
                      QStringLiteral("60,00"));

            // Turned on and filtered before the titles tab is opened, so the list holds the rows
            // of the whole network.
            d.ckbxConsiderarRede->setChecked(true);
            d.B_ExecutarClick();
            aba(d, d.tsTitulos);
            std::vector<std::string> vistos;
            driver.on(
                QStringLiteral("F_Consulta_Titulo_Receber_Comentarios_Historico"),
                [&](plat::Form& f) {
                    auto& c =
                        dynamic_cast<settlement::TF_Consulta_Titulo_Receber_Comentarios_Historico&>(
                            f);
                    EXPECT_EQ(c.caption(), QStringLiteral("Comentários sobre cobrança"));
                    vistos.push_back(coluna(c.Q_Comentarios, "COMENTARIO"));
                    c.B_OK->click();
                });
            for (int chave : {91102, 96203, 91104}) {
                // linhaDe counts from 0 and setRecNo from 1: title 91102 is at index 3 of the
                // list, so record 4.
                d.Q_Titulo.setRecNo(linhaDe(d.Q_Titulo, "CHAVE", chave) + 1);
                d.B_ComentarioClick();
            }
            ASSERT_EQ(vistos.size(), 3u);
            EXPECT_EQ(vistos[0],
                      "Enviado lembrete por e-mail,Cliente promete pagar na sexta-feira");
            // A cheque's own comments, not a title's of the same number.
            EXPECT_EQ(vistos[1], "Cheque devolvido: cliente vai trocar por depósito");
            // A row without comments still opens the form, with an empty list.
            EXPECT_EQ(vistos[2], "");
        },
        &driver);
}

}  // namespace
}  // namespace historicoclientehistoricoabastest
