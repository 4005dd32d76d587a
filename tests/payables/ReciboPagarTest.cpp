// The supplier payment receipt from the payable list: the layout chosen by
// configuration, one page per payee, company and settled state, the paid
// amount in figures and in the same words, the settlement phrase of the
// day's payments, the closing text of a title still open, the prompt's date
// window, and the messages when nothing can be printed.
#include <QProcess>
#include <QTemporaryDir>
#include <ranges>

#include <gtest/gtest.h>

#include "frame/U_TALDA.h"
#include "frame/forms/U_Preview.h"
#include "payables/PagarFixture.h"
#include "payables/ReciboPagarDados.h"
#include "payables/ReciboPagarRelatorio.h"
#include "payables/U_Titulo_Pagar_DataPagamento.h"
#include "report/Page.h"
#include "report/ReportViewer.h"
#include "support/Scripted.h"
#include "ui/DBGrid.h"

using pagartest::PagarTest;
using testsupport::ScriptedDialogs;
using testsupport::ScriptedModalDriver;

namespace {

// Company 1 pays suppliers 9901 and 9902 by write-off type 201 ("B", a
// supplier payment). Titles, relative to the server's today:
//   85001  9901 open, due 10 days ago, 1.000,00, fine 20,00, 1,00 a day; paid 300,00 yesterday
//   85002  9901 open, 500,00; paid 200,00 yesterday
//   85003  9901 settled yesterday by one payment of 400,00
//   85004  9902 open, 800,00; paid 250,00 yesterday
//   85005  9901 settled yesterday: 100,00 five days ago, 150,00 yesterday
//   85006  9901 open, nothing paid
class ReciboPagarTest : public PagarTest {
  protected:
    void SetUp() override {
        PagarTest::SetUp();
        // Dates are offsets from the server's current_date, so the expected fine, interest and
        // phrases hold on whatever day the tests run. The titles carry a paid value of 0 and the
        // payments sit in their own table. 85005 is settled because 100,00 and 150,00 add up to
        // its 250,00.
        admin(R"(
insert into talda_fin.tipo_baixa (codigo_tipo_baixa, descricao, tipo, receber, pagar)
     values (201, 'Pagamento Bancário', 'B', 0, 1);
insert into talda_fin.titulo_pagar
       (sequencial_titulo_pagar, codigo_empresa, codigo_empresa_local, numero_titulo,
        sequencial_especie_titulo, codigo_fornecedor, data_emissao, data_vencimento_original,
        data_vencimento, valor, multa, mora_diaria, data_baixa, valor_pago, origem, codigo_indice,
        usuario_criacao)
select 85000 + n, 1, 1, 'RC-' || n, 821, f, current_date - 40 + n, current_date + v,
       current_date + v, valor, m, md, case when b then current_date - 1 end, 0, 'D', 1, 'demo'
  from (values (1, 9901, -10, 1000.00, 20.00, 1.00, false), (2, 9901, 5, 500.00, 0, 0, false),
               (3, 9901, 5, 400.00, 0, 0, true), (4, 9902, 8, 800.00, 0, 0, false),
               (5, 9901, 5, 250.00, 0, 0, true), (6, 9901, 5, 90.00, 0, 0, false))
       as x(n, f, v, valor, m, md, b);
insert into talda_fin.pagamento_titulo (sequencial_titulo_pagar, data_pagamento, valor,
                                        moeda_pagamento, codigo_tipo_baixa)
select t, current_date - d, v, 1, '201'
  from (values (85001, 1, 300.00), (85002, 1, 200.00), (85003, 1, 400.00), (85004, 1, 250.00),
               (85005, 5, 100.00), (85005, 1, 150.00)) as x(t, d, v);
)");
        // The form and its search come after the inserts, so the list already contains the six
        // titles.
        cria();
        pesquisa(true, true, true, 1);
    }

    // A null pointer stores SQL null, which is the unset configuration and differs from an unknown
    // name.
    void layout(const char* valor) {
        admin(std::string("update talda.config_talda set imprime_recibo_pagar = ") +
              (valor ? "'" + std::string(valor) + "'" : std::string("null")));
    }

    // Selects the titles in the grid, the first one current.
    void seleciona(const QList<qint64>& chaves) {
        plat::Query& q = titulo();
        l->Grid->clearSelection();
        // Goes through the keys backwards, so the first one is selected last and stays current:
        // for 85001 and 85002 the cursor ends on 85001.
        for (auto it = chaves.crbegin(); it != chaves.crend(); ++it) {
            const qint64 c = *it;
            for (q.first(); !q.eof(); q.next())
                if (q.fieldByName("SEQUENCIAL_TITULO_PAGAR").asInteger() == c)
                    break;
            // Reaching the end means the key is not in the list. Stopping here avoids selecting a
            // wrong row, though the assertion leaves only this helper and not the test.
            ASSERT_FALSE(q.eof()) << c;
            l->Grid->setCurrentRowSelected(true);
        }
    }

    // The pages previewed by "&Recibo" (none when no preview opened); a
    // prompt, when one opens, gets the date.
    std::vector<plat::report::Page> recibo(std::optional<QDate> data = std::nullopt) {
        // Filled inside the preview's handler, because the report is reached through the preview
        // form and may not outlive it.
        std::vector<plat::report::Page> paginas;
        ScriptedModalDriver driver;
        driver.on("TF_Preview", [&](plat::Form& f) {
            auto* r = static_cast<forms::TF_Preview&>(f).ppViewer1->report();
            paginas = r->pages();
            // The export has to happen while the preview is up, so a test that wants the file sets
            // pdf_ before calling recibo().
            if (pdf_)
                r->exportPdf(*pdf_);
        });
        // Layouts that ask for no date never reach this handler. When no date is given, the prompt
        // is confirmed with whatever it shows.
        driver.on("TF_Titulo_Pagar_DataPagamento", [&](plat::Form& f) {
            auto& p = static_cast<payables::TF_Titulo_Pagar_DataPagamento&>(f);
            if (data)
                p.data_pagamento->setDate(*data);
            p.B_OKClick();
        });
        l->B_ReciboClick();
        return paginas;
    }

    // Collects the texts of one named item in page order, from all pages when the page is
    // negative. A layout printing two copies on a page yields two entries for it.
    static QStringList textos(const std::vector<plat::report::Page>& paginas, const char* item,
                              int pagina = -1) {
        QStringList out;
        for (size_t i = 0; i < paginas.size(); ++i)
            if (pagina < 0 || size_t(pagina) == i)
                for (const auto& e : paginas[i].elements)
                    if (e.kind == plat::report::PageElement::Kind::Text &&
                        e.item == QLatin1String(item))
                        out << e.text;
        return out;
    }

    // Empty unless a test asks for the file, so the other tests only read the pages.
    std::optional<QString> pdf_;
};

// Taken from the client's clock, while the payments were dated by the server. Both have to agree
// on the day for the dated tests to hold.
QDate ontem() {
    return QDate::currentDate().addDays(-1);
}

// Null, an unknown name and a lower-case "layout_b" all fall back to the same default, so the
// names are compared with their case.
TEST_F(ReciboPagarTest, AnUnsetOrUnknownLayoutPrintsOneReceiptPerTitle) {
    const struct {
        const char* config;
        const char* titulo;
    } casos[] = {{nullptr, "R E C I B O"},
                 {"LAYOUT_Z", "R E C I B O"},
                 {"layout_b", "R E C I B O"},
                 {"LAYOUT_B", "  Recibo"}};
    for (const auto& c : casos) {
        SCOPED_TRACE(c.config ? c.config : "null");
        layout(c.config);
        seleciona({85001, 85002});
        const auto paginas = recibo();
        // The default layout gives each of the two titles a page. LAYOUT_B joins them on one,
        // since they share payee, company and open state.
        EXPECT_EQ(paginas.size(), QString(c.titulo) == "  Recibo" ? 1u : 2u);
        EXPECT_EQ(textos(paginas, "Titulo", 0),
                  QStringList(2, QString::fromUtf8(c.titulo)));  // both copies
    }
}

// Ten days late at 1,00 a day plus the fine of 20,00 make 30,00, and with the title's 1.000,00 the
// total is 1.030,00. The 300,00 already paid is not taken off.
TEST_F(ReciboPagarTest, LayoutAChargesTheFineOnceAndTheInterestByDay) {
    layout(nullptr);
    seleciona({85001});
    const auto paginas = recibo();
    ASSERT_EQ(paginas.size(), 1u);
    EXPECT_EQ(textos(paginas, "Valor"), QStringList(2, "1.000,00"));
    EXPECT_EQ(textos(paginas, "Acrescimos"), QStringList(2, "30,00"));
    EXPECT_EQ(textos(paginas, "Descontos"), QStringList(2, "0,00"));
    EXPECT_EQ(textos(paginas, "Liquido"), QStringList(2, "1.030,00"));
    // In this layout the words follow the title's own value and not the total with fine and
    // interest.
    EXPECT_EQ(textos(paginas, "Extenso"), QStringList(2, "mil reais"));
    EXPECT_EQ(textos(paginas, "RecebemosDe").value(0),
              QStringLiteral("Recebemos de AGROPECUÁRIA BOA VISTA LTDA"));
}

// 85001 and 85002 share a page and add up to 300,00 + 200,00 = 500,00. 85003 has the same supplier
// but is settled, so it goes to a second page, and 85004 does so because its supplier differs.
TEST_F(ReciboPagarTest, PagesFollowPayeeAndSettledStateWithTheirOwnPaidAmountInWords) {
    const struct {
        const char* layout;
        QList<qint64> chaves;
        QStringList valores;  // per page
        QStringList extensos;
    } casos[] = {
        {"LAYOUT_B", {85001, 85002}, {"500,00"}, {"(quinhentos reais)"}},
        {"LAYOUT_B",
         {85001, 85003},
         {"300,00", "400,00"},
         {"(trezentos reais)", "(quatrocentos reais)"}},
        {"LAYOUT_E",
         {85001, 85004},
         {"300,00", "250,00"},
         {"(trezentos reais)", "(duzentos e cinquenta reais)"}},
        {"LAYOUT_F", {85002}, {"200,00"}, {"(duzentos reais)"}},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.layout);
        layout(c.layout);
        seleciona(c.chaves);
        const auto paginas = recibo();
        // Fatal, because the loop below reads the expected lists by page.
        ASSERT_EQ(paginas.size(), size_t(c.valores.size()));
        QStringList valores, extensos;
        for (int i = 0; i < int(paginas.size()); ++i) {
            const QStringList v = textos(paginas, "ValorRecebido", i);
            ASSERT_EQ(v.size(), 2);  // two copies alike
            EXPECT_EQ(v[0], v[1]);
            // With payments made, the net amount has to repeat the received amount on both copies.
            EXPECT_EQ(textos(paginas, "ValorLiquido", i), v);
            valores << v[0];
            extensos << textos(paginas, "Extenso", i).value(0);
        }
        // The supplier names order the pages.
        EXPECT_EQ(valores, c.valores);
        EXPECT_EQ(extensos, c.extensos);
    }
}

TEST_F(ReciboPagarTest, LayoutEListsEachSuppliersOwnDueDates) {
    layout("LAYOUT_E");
    seleciona({85001, 85004});
    const auto paginas = recibo();
    ASSERT_EQ(paginas.size(), 2u);
    // 85001 fell due ten days ago and 85004 falls due in eight. Each date must appear on its own
    // supplier's page, so a list shared between pages would fail here.
    const QString d1 = QDate::currentDate().addDays(-10).toString("dd/MM/yyyy");
    const QString d4 = QDate::currentDate().addDays(8).toString("dd/MM/yyyy");
    EXPECT_EQ(textos(paginas, "Vencimentos", 0).value(0), d1);
    EXPECT_EQ(textos(paginas, "Vencimentos", 1).value(0), d4);
}

// 85005 had an earlier payment and was settled by yesterday's, hence "final". 85003 was settled by
// its only payment, hence "total". 85002 is still open, hence "parcial". The amount is the chosen
// day's alone: 150,00 for 85005, without the 100,00 paid before.
TEST_F(ReciboPagarTest, LayoutCPhrasesTheDaysPaymentAsFinalTotalOrPartial) {
    layout("LAYOUT_C");
    const struct {
        qint64 chave;
        const char* frase;
        const char* valor;
    } casos[] = {
        {85005, "referente ao pagamento final do(s):", "150,00"},
        {85003, "referente ao pagamento total do(s):", "400,00"},
        {85002, "referente ao pagamento parcial do(s):", "200,00"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.chave);
        seleciona({c.chave});
        const auto paginas = recibo(ontem());
        ASSERT_EQ(paginas.size(), 1u);
        EXPECT_EQ(textos(paginas, "Referente").value(0), QString::fromUtf8(c.frase));
        EXPECT_EQ(textos(paginas, "ValorRecebido").value(0), c.valor);
        const QStringList formas = textos(paginas, "Formas");
        ASSERT_FALSE(formas.isEmpty());
        // Only the beginning is compared, because the number that follows is not fixed by the test
        // data.
        EXPECT_TRUE(formas[0].startsWith("Pagamento Bancário Nº ")) << formas[0].toStdString();
    }
}

// The settled title gets the full discharge and the open one only the short sentence. The space at
// the end belongs to both texts and is compared too.
TEST_F(ReciboPagarTest, LayoutFClosesShortForAnOpenTitleAndFullForASettledOne) {
    layout("LAYOUT_F");
    const struct {
        qint64 chave;
        QString fecho;
    } casos[] = {
        {85002, "Por ser verdade, firmo o presente recibo. "},
        {85003,
         "Por ser verdade, firmo o presente recibo, dando ampla, geral e irrevogável quitação, "
         "nada mais tendo a receber. "},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.chave);
        seleciona({c.chave});
        const auto paginas = recibo();
        EXPECT_EQ(textos(paginas, "Quitacao"), QStringList(2, c.fecho));
        ASSERT_EQ(textos(paginas, "Formas").size(), 2);
        EXPECT_TRUE(textos(paginas, "Formas")[0].contains("Tipo: Pagamento Bancário"));
    }
}

// Ten years are counted as 3650 days. One day more is treated as if no date had been given, so the
// receipt stops with the message for a title without payments although 85002 was paid yesterday.
TEST_F(ReciboPagarTest, APromptDateBeyondTenYearsIsNoDate) {
    layout("LAYOUT_C");
    seleciona({85002});
    ScriptedDialogs dialogs;
    dialogs.expect("Não existe pagamento para o título RC-2!");
    EXPECT_TRUE(recibo(QDate::currentDate().addDays(3651)).empty());

    auto* p = plat::Form::create<payables::TF_Titulo_Pagar_DataPagamento>();
    // Read once, so the cases and the argument to DataInformada stay on the same day even if
    // midnight passes.
    const QDate hoje = QDate::currentDate();
    const struct {
        QDate data;
        bool vale;
    } casos[] = {{hoje.addDays(3650), true},
                 {hoje.addDays(3651), false},
                 {QDate(1970, 1, 1), true},
                 {QDate(1969, 12, 31), false}};
    for (const auto& c : casos) {
        p->data_pagamento->setDate(c.data);
        EXPECT_EQ(p->DataInformada(hoje).has_value(), c.vale) << c.data.toString().toStdString();
    }
    // The test created this prompt itself and never showed it, so it also has to release it.
    p->release();
}

// Each block has its own ScriptedDialogs, so a message left over from one stop cannot satisfy the
// next.
TEST_F(ReciboPagarTest, NothingSelectedNothingPaidOrNoDateEachStopWithItsMessage) {
    {
        layout("LAYOUT_B");
        l->Grid->clearSelection();
        ScriptedDialogs dialogs;
        dialogs.expect("ATENÇÃO: É necessário selecionar o(s) Título(s) !");
        EXPECT_TRUE(recibo().empty());
    }
    {
        seleciona({85006});
        ScriptedDialogs dialogs;
        dialogs.expect("Não existe pagamento para o título RC-6!");
        EXPECT_TRUE(recibo().empty());
    }
    {
        // Title 85006 has no payment at all, yet this layout reports the day and not the title's
        // number.
        layout("LAYOUT_D");
        seleciona({85006});
        ScriptedDialogs dialogs;
        dialogs.expect("Não existe Pagamento nesta data!");
        EXPECT_TRUE(recibo().empty());
    }
    {
        // The prompt refuses an empty date and stays open.
        auto* p = plat::Form::create<payables::TF_Titulo_Pagar_DataPagamento>();
        ScriptedDialogs dialogs;
        dialogs.expect("Informe uma data válida !");
        p->B_OKClick();
        // The prompt must not be left with an OK result, which a caller would take as a confirmed
        // date.
        EXPECT_NE(p->modalResult(), plat::mrOk);
        p->release();
    }
}

// This layout prints only the first copy. The two payments share one text, separated by a single
// line break, and sum to 300,00 + 200,00 = 500,00.
TEST_F(ReciboPagarTest, LayoutDListsEveryPaymentOfTheDayOnOneCopyPerPage) {
    layout("LAYOUT_D");
    seleciona({85001, 85002});
    const auto paginas = recibo(ontem());
    ASSERT_EQ(paginas.size(), 1u);
    EXPECT_EQ(textos(paginas, "Via"), QStringList{QString::fromUtf8("1ª Via")});
    const QStringList formas = textos(paginas, "Formas");
    ASSERT_EQ(formas.size(), 1);
    EXPECT_EQ(formas[0].count('\n'), 1) << formas[0].toStdString();
    EXPECT_EQ(textos(paginas, "ValorRecebido"), QStringList{"500,00"});
}

TEST_F(ReciboPagarTest, TheExportedPdfCarriesTheReceiptsTexts) {
    // The directory is deleted with this object, so it has to live until pdftotext has read the
    // file.
    QTemporaryDir dir;
    // Set before recibo(), whose preview handler does the export.
    pdf_ = dir.filePath("recibo.pdf");
    layout("LAYOUT_B");
    seleciona({85001, 85002});
    ASSERT_EQ(recibo().size(), 1u);
    QProcess p;
    // The dash sends the text to standard output. The program must be installed on the machine,
    // otherwise the wait below fails.
    p.start("pdftotext", {*pdf_, "-"});
    ASSERT_TRUE(p.waitForFinished(30000));
    // Runs of blanks and line breaks become one space, so a sentence that wraps in the PDF is
    // still found whole.
    const QString texto = QString::fromUtf8(p.readAllStandardOutput()).simplified();
    for (const char* s : {"DECLARO, para os devidos fins de direito, ter recebido da firma",
                          "(quinhentos reais)", "RC-1, RC-2", "2ª Via", "Assinatura"})
        EXPECT_TRUE(texto.contains(QString::fromUtf8(s))) << s << "\n" << texto.toStdString();
}

// Tests the rule alone, without database or forms. No payment gives no phrase, even when settled.
// An unsettled title is "parcial" whatever the count, and a settled one is "total" with one
// payment and "final" with two.
TEST(ReciboPagarDados, TheSettlementPhraseFollowsTheCountOfPaymentsAndTheSettlementDay) {
    const struct {
        int baixas;
        bool liquidadoNoDia;
        const char* frase;
    } casos[] = {
        {0, true, ""},
        {1, true, "referente ao pagamento total do(s):"},
        {1, false, "referente ao pagamento parcial do(s):"},
        {2, true, "referente ao pagamento final do(s):"},
        {2, false, "referente ao pagamento parcial do(s):"},
    };
    for (const auto& c : casos)
        EXPECT_EQ(payables::FraseQuitacao(c.baixas, c.liquidadoNoDia), QString::fromUtf8(c.frase))
            << c.baixas << c.liquidadoNoDia;
}

// Payment transactions of titles 85001, 85002 (selected) and 85004 (not):
//   efetuada 7001  85001 120,00 today      7002  85004 999,00      7003  85001 55,00
//   temp     7101  85002  80,00 today
class ReciboTransacoesTest : public ReciboPagarTest {
  protected:
    void SetUp() override {
        ReciboPagarTest::SetUp();
        // These transactions are not in the payment history, so a receipt that reads the history
        // must not count them. They are dated today, while the history's last payments are from
        // yesterday.
        admin(R"(
insert into talda_fin.transacao_pagar_efetuada
       (id_transacao_pagar_efetuada, sequencial_titulo_pagar, codigo_tipo_baixa, data_pagamento, valor)
values (7001, 85001, '201', current_date, 120.00), (7002, 85004, '201', current_date, 999.00),
       (7003, 85001, '201', current_date, 55.00);
insert into talda_fin.temp_transacao_titulo_pagar
       (id_temp_transacao_titulo_pagar, sequencial_titulo_pagar, codigo_tipo_baixa, data_pagamento, valor)
values (7101, 85002, '201', current_date, 80.00);
)");
    }

    // The receipt of titles 85001 and 85002 (85001 current) printed by a
    // prompt whose list flag is `lista`, with key lists 12 and 99 as given.
    std::vector<plat::report::Page> reciboDaLista(const QString& lista, const QList<int>& l12,
                                                  const QList<int>& l99) {
        // List 0 carries the selected titles, 12 the keys of carried-out transactions and 99 those
        // of temporary ones. The lists live outside the fixture, so each is cleared first to drop
        // the keys of the previous case.
        const std::pair<int, QList<int>> listas[] = {{0, {85001, 85002}}, {12, l12}, {99, l99}};
        for (const auto& [chave, valores] : listas) {
            frame::ClearInList(chave);
            for (int v : valores)
                frame::AddToInList(chave, plat::Value(v));
        }
        std::vector<plat::report::Page> paginas;
        ScriptedModalDriver driver;
        driver.on("TF_Preview", [&](plat::Form& f) {
            paginas = static_cast<forms::TF_Preview&>(f).ppViewer1->report()->pages();
        });
        // Confirms the date as the prompt offers it, for the layouts that ask for one.
        driver.on("TF_Titulo_Pagar_DataPagamento", [](plat::Form& f) {
            static_cast<payables::TF_Titulo_Pagar_DataPagamento&>(f).B_OKClick();
        });
        auto* p = plat::Form::create<payables::TF_Titulo_Pagar_DataPagamento>();
        // Has to be set before ImprimeRecibo, which takes the source of the amounts from it.
        p->v_lista_valor_liquidado = lista;
        p->ImprimeRecibo(85001, QStringLiteral("RC-1"), 1);
        p->release();
        return paginas;
    }
};

TEST_F(ReciboTransacoesTest, AnotherListFlagPrintsTheSelectedTitlesTransactionsOfLists12And99) {
    // With "N" the lists are ignored and the history gives 300,00 + 200,00 = 500,00. With "S" 7001
    // and 7101 make 120,00 + 80,00 = 200,00, and 7001 and 7003 make 175,00. 7002 is listed but
    // belongs to a title that is not selected, so its 999,00 stays out. Two empty lists mean that
    // nothing was paid.
    const struct {
        const char* layout;
        const char* lista;
        QList<int> l12, l99;
        const char* valor;  // "" when nothing is paid
        const char* extenso;
    } casos[] = {
        {"LAYOUT_B", "N", {7001}, {7101}, "500,00", "(quinhentos reais)"},  // the history
        {"LAYOUT_B", "S", {7001}, {7101}, "200,00", "(duzentos reais)"},
        {"LAYOUT_B", "S", {7001, 7002}, {}, "120,00", "(cento e vinte reais)"},  // 85004 not
                                                                                 // selected
        {"LAYOUT_E", "S", {}, {7101}, "80,00", "(oitenta reais)"},
        {"LAYOUT_F", "S", {7001, 7003}, {}, "175,00", "(cento e setenta e cinco reais)"},
        {"LAYOUT_C", "S", {7001}, {7101}, "200,00", "(duzentos reais)"},  // today's run
        {"LAYOUT_B", "S", {}, {}, "", ""},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(std::string(c.layout) + " " + c.lista);
        layout(c.layout);
        // Filled only for the case that expects a message, and destroyed at the end of each round.
        std::optional<ScriptedDialogs> dialogs;
        if (!*c.valor) {
            dialogs.emplace();
            dialogs->expect("Não existe pagamento para o título RC-1!");
        }
        const auto paginas = reciboDaLista(QString::fromLatin1(c.lista), c.l12, c.l99);
        if (!*c.valor) {
            EXPECT_TRUE(paginas.empty());
            continue;
        }
        ASSERT_EQ(paginas.size(), 1u);
        EXPECT_EQ(textos(paginas, "ValorRecebido").value(0), c.valor);
        EXPECT_EQ(textos(paginas, "Extenso").value(0), QString::fromUtf8(c.extenso));
    }
}

// The two transactions come from different tables but appear as entries of the same text, with one
// line break between them.
TEST_F(ReciboTransacoesTest, LayoutFListsEachTransactionAsAPaymentForm) {
    layout("LAYOUT_F");
    const auto paginas = reciboDaLista(QStringLiteral("S"), {7001}, {7101});
    ASSERT_EQ(paginas.size(), 1u);
    const QString formas = textos(paginas, "Formas").value(0);
    EXPECT_EQ(formas.count('\n'), 1) << formas.toStdString();
    EXPECT_TRUE(formas.contains("Valor : 120,00")) << formas.toStdString();
    EXPECT_TRUE(formas.contains("Valor : 80,00")) << formas.toStdString();
}

// Punctuation is removed before the digits are counted, and the state is accepted in either case.
// Twelve digits in SP are grouped by threes and ten in PR as eight and two. A wrong count, a
// letter, a state without a rule or a null state returns the text as typed, merely trimmed, and so
// does a person's document. A null number gives an empty text.
TEST_F(ReciboPagarTest, TheStateRegistrationIsGroupedForTheKnownStates) {
    const struct {
        const char* inscricao;
        const char* tipo;
        const char* uf;
        const char* esperado;
    } casos[] = {
        {"110042490114", "J", "SP", "110.042.490.114"},
        {" 110.042.490-114 ", "J", "sp", "110.042.490.114"},
        {"0623079040081", "J", "MG", "062.307.904/0081"},
        {"1234567850", "J", "PR", "12345678-50"},
        {"109876547", "J", "GO", "10.987.654-7"},
        {"280405383", "J", "MS", "28.040.538-3"},
        {"11004249011", "J", "SP", "11004249011"},            // a digit short
        {"  ISENTO ", "J", "SP", "ISENTO"},                   // not a number
        {"P-01100424.3/002", "J", "SP", "P-01100424.3/002"},  // rural producer
        {"5337786-92", "J", "BA", "5337786-92"},              // state not grouped here
        {"110042490114", "J", nullptr, "110042490114"},
        {" 12.345.678-9", "F", "SP", "12.345.678-9"},  // a person's identity card
        {nullptr, "J", "SP", ""},
    };
    // Quotes inside a value are not escaped, so a new case must not contain one.
    auto literal = [](const char* v) {
        return v ? "'" + std::string(v) + "'" : std::string("null");
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.inscricao ? c.inscricao : "null");
        EXPECT_EQ(sql("select talda.formata_rg_inscricao(" + literal(c.inscricao) + ", " +
                      literal(c.tipo) + ", " + literal(c.uf) + ")"),
                  c.esperado);
    }
}

// Both layouts print the same stored number, so the grouping belongs to LAYOUT_F's output and the
// company's record stays as typed.
TEST_F(ReciboPagarTest, LayoutFPrintsTheFormattedStateRegistrationTheOthersItAsTyped) {
    admin(
        "update talda_fis.empresa set inscricao_estadual = '110042490114', uf = 'SP', "
        "tipo_pessoa = 'J' where codigo_empresa = 1");
    const struct {
        const char* layout;
        const char* inscricao;
    } casos[] = {{"LAYOUT_F", "110.042.490.114"}, {"LAYOUT_B", "110042490114"}};
    for (const auto& c : casos) {
        SCOPED_TRACE(c.layout);
        layout(c.layout);
        seleciona({85002});
        // Two equal entries are expected, one for each copy on the page.
        EXPECT_EQ(textos(recibo(), "Inscricao"), QStringList(2, c.inscricao));
    }
}

}  // namespace
