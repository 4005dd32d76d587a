// The console's two reports as a clerk prints them: "Imprimir" / Ctrl+P,
// the type dialog, the preview. What they list is checked against the
// database, written apart from the reports' own statements.
#include <QRegularExpression>
#include <QTest>
#include <map>
#include <set>

#include <gtest/gtest.h>

#include "console/ConsoleFixture.h"
#include "console/U_Relatorio_Acompanhamento_Operacional.h"
#include "core/Fmt.h"
#include "frame/forms/U_Preview.h"
#include "frame/forms/U_Tipos_Relatorio.h"
#include "support/Scripted.h"

using consoletest::ConsoleTest;
using plat::report::PageElement;

namespace {

// The titles and cheques of the analytic report for the session's user, 1
// to 30 days overdue at the demo's reference date: unsettled with something
// open, in his companies, reached through his teams ('E') or through his
// regions when the agent also serves the client's region ('R').
std::string analitico(const std::string& colunas, const std::string& resto = {}) {
    // colunas becomes the select list and resto follows the alias x, so a caller may open an outer
    // select in the first and close it in the second, as somasPorAgente does. The rights hang on
    // session_user: run it through sql() after entraComo, because admin() would ask for the rows
    // of another user. The window runs from 2025-05-31 to 2025-06-29, the same as pesquisaDias(1,
    // 30), and the two must change together.
    return "select " + colunas + R"( from (
  select r.* from (
    select 'TIT' especie, t.sequencial_titulo_receber chave, t.codigo_empresa, t.codigo_cliente,
           t.codigo_representante, t.data_vencimento, t.valor, coalesce(t.valor_recebido, 0) recebido,
           round(pkg_titulo_receber.valor_aberto(t.sequencial_titulo_receber), 2) aberto,
           round(pkg_titulo_receber.valor_atualizado(t.sequencial_titulo_receber), 2) atualizado
      from talda_fin.titulo_receber t
     where t.data_baixa is null and pkg_titulo_receber.valor_aberto(t.sequencial_titulo_receber) <> 0
    union all
    select 'CHE', c.sequencial_cheque_pre, c.codigo_empresa, c.codigo_cliente, c.codigo_representante,
           c.vencimento, c.valor, pkg_cheque_pre.valor_recebido(c.sequencial_cheque_pre),
           round(pkg_cheque_pre.valor_aberto(c.sequencial_cheque_pre), 2),
           round(pkg_cheque_pre.valor_atualizado(c.sequencial_cheque_pre), 2)
      from talda_fin.cheque_pre c
     where c.data_baixa is null and pkg_cheque_pre.valor_aberto(c.sequencial_cheque_pre) <> 0) r
  join talda_fin.cliente cl on cl.codigo_cliente = r.codigo_cliente
  join talda_ven.parametros v on v.codigo_empresa = r.codigo_empresa
 where r.codigo_empresa in (select codigo_empresa from talda.usuario_empresa where username = session_user)
   and cast(r.data_vencimento as date) between date '2025-06-30' - 30 and date '2025-06-30' - 1
   and ((v.filtro_digitacao_pedido = 'E' and r.codigo_representante in
          (select m.codigo_representante from talda_ven.equipe_venda_membro m
             join talda_ven.equipe_venda_usuario u on u.codigo_equipe_venda = m.codigo_equipe_venda
            where u.username = session_user))
     or (v.filtro_digitacao_pedido = 'R' and cl.sequencial_regiao_venda in
          (select ru.sequencial_regiao_venda from talda_fin.regiao_usuario ru where ru.usuario = session_user)
         and exists (select 1 from talda_fin.regiao_representante rr
                      where rr.codigo_representante = r.codigo_representante
                        and rr.sequencial_regiao_venda = cl.sequencial_regiao_venda)))) x )" +
           resto;
}

// What a printed report showed: the rows of its dataset and its pages.
struct Impresso {
    // Lower-cased field names in dataset order; a name's position here is also its column in each
    // row of linhas.
    QStringList campos;
    std::vector<std::vector<plat::Value>> linhas;
    std::vector<plat::report::Page> paginas;
    // Stays false when the preview did not open. The other members are then empty, so a test
    // checks this before it reads them.
    bool mostrado = false;

    // Finds a column whatever the case of the name, and gives -1 when the dataset lacks it.
    // Callers cast the result to size_t for indexing, so the column must exist.
    int campo(const char* nome) const {
        return int(campos.indexOf(QString::fromLatin1(nome).toLower()));
    }
    // "TIT:123" / "CHE:45" of every row, each once.
    std::set<QString> chaves() const {
        std::set<QString> out;
        // The species tells which key column holds the row's number. The set folds repeated rows
        // into one, so it cannot show that a line was printed twice; Analitico reads the pages for
        // that.
        const int e = campo("ESPECIE"), t = campo("SEQUENCIAL_TITULO_RECEBER"),
                  c = campo("SEQUENCIAL_CHEQUE_PRE");
        for (const auto& l : linhas) {
            const QString especie = l[size_t(e)].toString();
            out.insert(especie + QLatin1Char(':') +
                       l[size_t(especie == QLatin1String("TIT") ? t : c)].toString());
        }
        return out;
    }
    // The texts of one item of one band, in print order.
    QStringList textos(const QString& band, const QString& item) const {
        QStringList out;
        // Goes page by page and keeps the order of the elements, which lets a caller pair the i-th
        // text of one band with the i-th text of another.
        for (const auto& p : paginas)
            for (const PageElement& e : p.elements)
                if (e.kind == PageElement::Kind::Text && e.band == band && e.item == item)
                    out << e.text;
        return out;
    }
};

// The analytic report's lines as printed: per title or cheque line its
// comment lines, per agent his five sums, and the grand total.
struct Analitico {
    QStringList linhas;                          // "TIT:123" / "CHE:<documento>"
    std::map<QString, QStringList> comentarios;  // by line
    std::map<QString, QStringList> somasAgente;  // by agent code
    QStringList total;

    // Rebuilds the report's structure from the flat run of printed texts. The agent, species and
    // line last seen are remembered, and comments and sums met later are filed under them, so it
    // relies on a header being printed before what belongs to it.
    explicit Analitico(const Impresso& impresso) {
        QString agente, linha, especie;
        // The remembered values live outside the page loop, so a comment or an agent's footer that
        // falls on the next page still goes to the right owner.
        for (const auto& p : impresso.paginas) {
            for (const PageElement& e : p.elements) {
                if (e.kind != PageElement::Kind::Text)
                    continue;
                // The species has to come before the key within a line, since it decides which
                // item names the line: the title's key for TIT, the document for CHE. Cheque lines
                // therefore carry the document and cannot be compared with Impresso::chaves(),
                // which uses the cheque's key. In the summary band the item named exactly
                // QRLabelTotal is left out and the longer names starting with it are gathered as
                // the totals.
                if (e.band == QLatin1String("QRGroup2") &&
                    e.item == QLatin1String("QRDBTextCodigoRepresentante"))
                    agente = e.text;
                else if (e.band == QLatin1String("QRGroup1") &&
                         e.item == QLatin1String("QRDBText_ESPECIE"))
                    especie = e.text;
                else if (e.band == QLatin1String("QRGroup1") &&
                         e.item == QLatin1String("QRDBText_SEQUENCIAL_TITULO_RECEBER") &&
                         especie == QLatin1String("TIT"))
                    linhas << (linha = QStringLiteral("TIT:") + e.text);
                else if (e.band == QLatin1String("QRGroup1") &&
                         e.item == QLatin1String("QRDBText_DOCUMENTO") &&
                         especie == QLatin1String("CHE"))
                    linhas << (linha = QStringLiteral("CHE:") + e.text);
                else if (e.band == QLatin1String("QRBand4") &&
                         e.item == QLatin1String("QRDBTextComentario"))
                    comentarios[linha] << e.text;
                else if (e.band == QLatin1String("QRBand3") &&
                         e.item.startsWith(QLatin1String("QRLabelAgente")))
                    somasAgente[agente] << e.text;
                else if (e.band == QLatin1String("SummaryBand1") &&
                         e.item.startsWith(QLatin1String("QRLabelTotal")) &&
                         e.item != QLatin1String("QRLabelTotal"))
                    total << e.text;
            }
        }
    }
};

// Turns a number as the database writes it into the report's printed form: 1234.5 becomes
// 1.234,50. Text that cannot be parsed falls back to a default Currency instead of failing.
QString moeda(const std::string& text) {
    return plat::fmt::formatFloat(QStringLiteral("##,###,##0.00"),
                                  plat::Currency::parse(text).value_or(plat::Currency()));
}

// Prints through the console's own shortcut and offers the database's sums for comparison. imprime
// needs an open console with its search set up, and returns copies that remain usable after the
// preview is gone.
class ConsoleReportTest : public ConsoleTest {
  protected:
    // Ctrl+P on the console; the type dialog answered with the type chosen
    // (and the comments), the preview's report read.
    Impresso imprime(bool analitico, bool comentarios = true) {
        // The answers are registered before the key press, because the dialogs open and close
        // while QTest::keyClick is still running; by the time it returns, out has been filled
        // through the captured reference.
        testsupport::ScriptedModalDriver driver;
        Impresso out;
        // The dialog is taken to start on the analytic type with comments, so that case needs no
        // click. CheckBox2 chooses the synthetic report, and CheckBox3 switches the comments off.
        // The comentarios argument has no effect on the synthetic report.
        driver.on(QStringLiteral("TF_Tipos_Relatorio"), [&](plat::Form& form) {
            auto& tipos = static_cast<forms::TF_Tipos_Relatorio&>(form);
            if (!analitico)
                testsupport::userClick(tipos.CheckBox2);
            else if (!comentarios)
                testsupport::userClick(tipos.CheckBox3);
            tipos.B_OK->click();
        });
        // Pages and rows are copied inside the handler, while the form that leads to the report is
        // still open.
        driver.on(QStringLiteral("TF_Preview"), [&](plat::Form& form) {
            plat::report::Report* r = static_cast<forms::TF_Preview&>(form).ppViewer1->report();
            out.mostrado = true;
            out.paginas = r->pages();
            plat::DataSet& ds = *r->dataSet;
            for (int i = 0; i < ds.fieldCount(); ++i)
                out.campos << ds.field(i).fieldName().toLower();
            // Reads the dataset row by row rather than the pages, so columns that the report does
            // not print can be checked as well.
            for (int l = 0; l < ds.recordCount(); ++l) {
                std::vector<plat::Value> linha;
                for (int i = 0; i < ds.fieldCount(); ++i)
                    linha.push_back(ds.valueAt(l, i));
                out.linhas.push_back(std::move(linha));
            }
        });
        QTest::keyClick(f, Qt::Key_P, Qt::ControlModifier);
        return out;
    }

    // agent code -> "valor aberto recebido pendente atualizado" as the report prints them.
    std::map<QString, QStringList> somasPorAgente(const std::string& resto = {}) {
        std::map<QString, QStringList> out;
        // The two pieces make one statement: the list ends inside an inner select that sums by
        // agent, and resto closes it with the alias y. The answer is a single text such as "12
        // 100.00 80.00 20.00 80.00 81.50;15 ...". concat_ws skips nulls, so a null sum would shift
        // the columns after it. The five sums must stay in the order in which the report prints
        // its QRLabelAgente items, because the lists are compared position by position.
        const std::string linhas = sql(analitico(
            "string_agg(concat_ws(' ', codigo_representante, valor, aberto, recebido, pendente, "
            "atualizado), ';' order by codigo_representante) from (select codigo_representante, "
            "sum(valor) valor, sum(aberto) aberto, sum(recebido) recebido, sum(valor - recebido) "
            "pendente, sum(atualizado) atualizado",
            resto + " group by codigo_representante) y"));
        // The first word is the agent's code and the rest are his sums. An empty answer still
        // splits into one piece and would give an entry with an empty code and no sums.
        for (const QString& l : QString::fromStdString(linhas).split(QLatin1Char(';'))) {
            QStringList p = l.split(QLatin1Char(' '));
            const QString agente = p.takeFirst();
            for (QString& v : p)
                v = moeda(v.toStdString());
            out[agente] = p;
        }
        return out;
    }
};

// The set is ordered by character code, so TIT:10 comes before TIT:9. The expected lists are
// ordered as text by the server for the same reason; ordering them by number would break the
// comparison.
QStringList ordenadas(std::set<QString> s) {
    return QStringList(s.begin(), s.end());
}

}  // namespace

// Covers the analytic report from three sides: the rows in its dataset, the lines and comments on
// its pages, and its sums per agent and in all.
TEST_F(ConsoleReportTest, AnalyticListsEachTitleOnceWithItsTwoLatestCommentsAndAddsItOnce) {
    entraComo("demo");
    abre();
    // An agent who no longer serves his clients' region: the grid lists his
    // rows of the region companies, the report does not.
    const std::string fora =
        sql(analitico("min(codigo_representante)") + " where codigo_empresa = 1");
    pesquisaDias(1, 30);
    // From here on analitico no longer reaches this agent through the region branch, which asks
    // for a regiao_representante row. Rows he has in a company filtered by teams are not affected.
    admin("delete from talda_fin.regiao_representante where codigo_representante = " + fora);
    // Read before printing, so it holds the grid as the clerk saw it after his own search.
    const QStringList grade = chavesDoResultado();

    const Impresso impresso = imprime(true);
    ASSERT_TRUE(impresso.mostrado);
    const QStringList esperadas =
        QString::fromStdString(
            sql(analitico(
                "string_agg(especie || ':' || chave, ',' order by especie || ':' || chave)")))
            .split(QLatin1Char(','));
    const QStringList chaves = ordenadas(impresso.chaves());
    EXPECT_EQ(chaves, esperadas);
    // Strictly more rows in the grid, together with the loop below, shows that the report is a
    // real part of it: the withdrawn agent's rows are missing and nothing was added.
    EXPECT_GT(grade.size(), chaves.size());
    for (const QString& c : chaves)
        EXPECT_TRUE(grade.contains(c)) << c.toStdString();

    // A title with three comments: one line, its two latest comments under it.
    const std::string tres = sql(
        analitico("min(chave)") +
        " where especie = 'TIT' and (select count(*) from talda_fin.comentario_titulo_receber c "
        "where c.sequencial_titulo_receber = chave) = 3");
    // min() over no rows gives null, and the statements below would then be built without a key.
    // Exactly three comments are needed, so that the limit of two has something to leave out.
    ASSERT_FALSE(tres.empty());
    // The comment's key breaks ties between equal dates, which makes the two latest a definite
    // pair. The outer string_agg repeats the order because an aggregate does not take it over from
    // its subquery.
    const std::string ultimos =
        sql("select string_agg(comentario, '|' order by data_ocorrencia desc, "
            "id_comentario_titulo_receber desc) from (select * from "
            "talda_fin.comentario_titulo_receber where sequencial_titulo_receber = " +
            tres + " order by data_ocorrencia desc, id_comentario_titulo_receber desc limit 2) c");
    const Analitico a(impresso);
    const QString linha = QStringLiteral("TIT:") + QString::fromStdString(tres);
    // Counted on the printed lines, not in chaves(): a title repeated for each of its comments
    // would pass unnoticed in a set.
    EXPECT_EQ(a.linhas.count(linha), 1);
    EXPECT_EQ(a.comentarios.at(linha).join(QLatin1Char('|')).toStdString(), ultimos);

    // Each agent's sums and the total: the database's sums over the same
    // rows, each title or cheque once, as "##,###,##0.00".
    const auto esperado = somasPorAgente();
    // With equal sizes, and each expected agent found below, the report can have no agent the
    // database lacks. An agent missing from the pages makes at() throw, which also fails the test.
    ASSERT_EQ(a.somasAgente.size(), esperado.size());
    for (const auto& [agente, somas] : esperado)
        EXPECT_EQ(a.somasAgente.at(agente), somas) << agente.toStdString();
    // Summed straight from the rows and not from the agents' sums, so a slip in the grouping
    // cannot hide in the total.
    const std::string total = sql(
        analitico("concat_ws(' ', sum(valor), sum(aberto), sum(recebido), sum(valor - recebido), "
                  "sum(atualizado))"));
    QStringList totais;
    for (const QString& v : QString::fromStdString(total).split(QLatin1Char(' ')))
        totais << moeda(v.toStdString());
    EXPECT_EQ(a.total, totais);
    // Accepts 1.234,56 and -45,00; refuses 1234,56 and 1,234.56.
    const QRegularExpression formato(QStringLiteral("^-?\\d{1,3}(\\.\\d{3})*,\\d{2}$"));
    for (const QString& t : a.total)
        EXPECT_TRUE(formato.match(t).hasMatch()) << t.toStdString();
    EXPECT_TRUE(a.total[0].contains(QLatin1Char('.')));  // thousands are grouped

    // The header: title, code, criteria and the user.
    const QStringList textos = impresso.paginas.front().texts();
    // Several of these follow from the steps above: "1 a 30" from pesquisaDias, 30/06/2025 from
    // kDataReferencia and "demo" from entraComo. Changing one of those steps means changing the
    // text here.
    for (const char* t : {"Acompanhamento de Inadimplência Operacional - Analítico", "FIN070",
                          "Dias Atraso", "1 a 30", "30/06/2025", "< Todas >", "<Todas>", "<Todos>",
                          "Resultado considerando Permissão de Região de Venda",
                          "MORVANTI Software", "demo", "Valor Original", "Situação do Cliente"})
        EXPECT_TRUE(textos.contains(QString::fromUtf8(t))) << t;
}

// Prints the same search twice, with and without comments, and expects nothing but the comment
// lines to differ.
TEST_F(ConsoleReportTest, WithoutCommentsTheCommentLinesTakeNoRoom) {
    entraComo("demo");
    abre();
    pesquisaDias(1, 30);
    const Impresso com = imprime(true, true);
    const Impresso sem = imprime(true, false);
    ASSERT_TRUE(com.mostrado && sem.mostrado);
    // Fewer pages, not merely fewer texts: a band left blank at its full height would keep the
    // page count. The demo's comments must fill enough room to make that difference.
    EXPECT_LT(sem.paginas.size(), com.paginas.size());
    EXPECT_FALSE(
        com.textos(QStringLiteral("QRBand4"), QStringLiteral("QRDBTextComentario")).isEmpty());
    EXPECT_TRUE(
        sem.textos(QStringLiteral("QRBand4"), QStringLiteral("QRDBTextComentario")).isEmpty());
    // Lines, agents' sums and totals must match in value and in order, so leaving out the comments
    // may not disturb the rest of the report.
    const Analitico a(com), b(sem);
    EXPECT_EQ(a.linhas, b.linhas);
    EXPECT_EQ(a.somasAgente, b.somasAgente);
    EXPECT_EQ(a.total, b.total);
}

// A title or cheque with no species recorded must still be listed; a plain inner join to the
// species would lose it.
TEST_F(ConsoleReportTest, AnalyticListsATitleAndAChequeWithoutASpecies) {
    entraComo("demo");
    abre();
    // Both keys come from analitico, so the rows are known to fall within the user's rights and
    // the 1 to 30 days searched below. Apart from the species they are ordinary rows of the
    // report.
    const std::string titulo = sql(analitico("min(chave)") + " where especie = 'TIT'");
    const std::string cheque = sql(analitico("min(chave)") + " where especie = 'CHE'");
    admin(
        "update talda_fin.titulo_receber set sequencial_especie_titulo = null where "
        "sequencial_titulo_receber = " +
        titulo);
    admin(
        "update talda_fin.cheque_pre set sequencial_especie_titulo = null where "
        "sequencial_cheque_pre = " +
        cheque);
    pesquisaDias(1, 30);
    const Impresso impresso = imprime(true);
    ASSERT_TRUE(impresso.mostrado);
    // chaves() builds the prefix from the dataset's ESPECIE column, so this also shows that TIT
    // and CHE do not depend on the species that was cleared.
    EXPECT_EQ(impresso.chaves().count(QStringLiteral("TIT:") + QString::fromStdString(titulo)), 1u);
    EXPECT_EQ(impresso.chaves().count(QStringLiteral("CHE:") + QString::fromStdString(cheque)), 1u);
}

TEST_F(ConsoleReportTest, TitlesOnlyAndTheRulerNarrowTheAnalyticReport) {
    entraComo("demo");
    abre();
    // Titles only: no cheque line, the same titles.
    pesquisaDias(1, 30);
    const Impresso ambos = imprime(true);
    // The test does not search again here; the print itself has to take up the changed box.
    f->CheckBox1->setChecked(false);
    const Impresso titulos = imprime(true);
    EXPECT_TRUE(titulos.textos(QStringLiteral("QRGroup1"), QStringLiteral("QRDBText_ESPECIE"))
                    .contains("TIT"));
    EXPECT_FALSE(titulos.textos(QStringLiteral("QRGroup1"), QStringLiteral("QRDBText_ESPECIE"))
                     .contains("CHE"));
    EXPECT_TRUE(ambos.textos(QStringLiteral("QRGroup1"), QStringLiteral("QRDBText_ESPECIE"))
                    .contains("CHE"));
    // The expected titles are taken from the first print, so leaving out the cheques must neither
    // lose nor add a title.
    std::set<QString> soTitulos;
    for (const QString& c : ambos.chaves())
        if (c.startsWith(QLatin1String("TIT")))
            soTitulos.insert(c);
    EXPECT_EQ(titulos.chaves(), soTitulos);
    // Ticked again so that the ruler part below runs with cheques included.
    f->CheckBox1->setChecked(true);

    // The ruler: only what fell due before today; a title due next week is left out.
    const std::string futuro = sql(analitico("min(chave)") + " where especie = 'TIT'");
    admin(
        "update talda_fin.titulo_receber set data_vencimento = current_date + 7 "
        "where sequencial_titulo_receber = " +
        futuro);
    // Index 2 is the collection ruler. It counts from the current date and not from the demo's
    // reference date, which is why the checks below use QDate::currentDate().
    f->CBCriterio->setItemIndex(2);
    f->b_LocalizaClick();
    const Impresso regua = imprime(true);
    // Without this the loop below would pass on an empty report.
    ASSERT_FALSE(regua.linhas.empty());
    const int atraso = regua.campo("ATRASO"), venc = regua.campo("DATA_VENCIMENTO");
    for (const auto& l : regua.linhas) {
        EXPECT_GT(l[size_t(atraso)].toInt(), 0);
        EXPECT_LT(l[size_t(venc)].toDateTime().date(), QDate::currentDate());
    }
    // The title came from analitico's window, so it belonged to the report until its due date was
    // moved; its absence here is due to the date alone.
    EXPECT_EQ(regua.chaves().count(QStringLiteral("TIT:") + QString::fromStdString(futuro)), 0u);
    const QStringList textos = regua.paginas.front().texts();
    // The header names the ruler's criterion and drops the "Data:" label.
    EXPECT_TRUE(textos.contains(QStringLiteral("Vencimento")));
    EXPECT_FALSE(textos.contains(QStringLiteral("Data:")));
}

// Two ways to end without a preview: the clerk cancels the type dialog, or the report's statement
// fails after he has confirmed it.
TEST_F(ConsoleReportTest, CancellingTheTypeDialogPrintsNothingAndAFailureShowsNoPreview) {
    entraComo("demo");
    abre();
    pesquisaDias(1, 30);
    {
        // The driver lives in its own block, so its cancelling answer is gone before the second
        // driver is set up.
        testsupport::ScriptedModalDriver driver;
        driver.on(QStringLiteral("TF_Tipos_Relatorio"), [](plat::Form& form) {
            static_cast<forms::TF_Tipos_Relatorio&>(form).B_Cancela->click();
        });
        f->b_imprime->click();
        // The whole list is compared, so a preview or any other dialog after the cancelled one
        // would fail here.
        EXPECT_EQ(driver.shown, std::vector<QString>{QStringLiteral("TF_Tipos_Relatorio")});
    }
    // A statement the server refuses reaches the caller; nothing is shown.
    // The grid is closed first, so the print does not search again (the
    // search reads the comments too and would fail before the dialog).
    f->Q_Acompanhamento_Operacional->close();
    // With the column renamed, a statement that names comentario is refused by the server. It is
    // run through admin() because the change is to the schema and not part of the clerk's session.
    admin(
        "alter table talda_fin.comentario_titulo_receber rename column comentario to comentario_x");
    testsupport::ScriptedModalDriver driver;
    driver.on(QStringLiteral("TF_Tipos_Relatorio"), [](plat::Form& form) {
        static_cast<forms::TF_Tipos_Relatorio&>(form).B_OK->click();
    });
    // Called directly and not through a click: Qt does not support exceptions thrown across its
    // signal and event handling, while a plain call lets this one reach the test.
    EXPECT_ANY_THROW(f->b_imprimeClick());
    // The type dialog was shown and answered, so the failure came after it and before any preview.
    EXPECT_EQ(driver.shown, std::vector<QString>{QStringLiteral("TF_Tipos_Relatorio")});
    // Puts the name back, so that later statements on this database find the column again.
    admin(
        "alter table talda_fin.comentario_titulo_receber rename column comentario_x to comentario");
}

namespace {

// The synthetic report's pairs for the session's user, 1 to 30 days overdue
// at the reference date: unsettled titles (pending when open and updated are
// not 0) and cheques (always pending), through his teams or regions (every
// user's regions when todas), of clients owing anything at all.
std::string sintetico(const std::string& colunas, bool todas, const std::string& resto = {}) {
    // With todas the condition on the user is dropped from the region list alone. Companies and
    // teams remain tied to session_user.
    const std::string regioes =
        todas ? "select ru.sequencial_regiao_venda from talda_fin.regiao_usuario ru"
              : "select ru.sequencial_regiao_venda from talda_fin.regiao_usuario ru "
                "where ru.usuario = session_user";
    // linhas holds the unsettled titles and cheques, and pares groups those within the user's
    // rights and the date window by client and agent. The pending condition sits in the
    // aggregates' filters, not in the where, so a pair whose titles have nothing open remains,
    // with count 0 and amounts 0. The last condition goes back to linhas without window or rights:
    // a client counts as owing through any company and any due date. Unlike analitico, the region
    // branch does not ask whether the agent serves the region.
    return R"(with linhas as (
  select 'TIT' especie, t.codigo_cliente, t.codigo_representante, t.codigo_empresa, t.data_vencimento, t.valor,
         pkg_titulo_receber.valor_aberto(t.sequencial_titulo_receber) aberto,
         pkg_titulo_receber.valor_atualizado(t.sequencial_titulo_receber) atualizado
    from talda_fin.titulo_receber t where t.data_baixa is null
  union all
  select 'CHE', c.codigo_cliente, c.codigo_representante, c.codigo_empresa, c.vencimento, c.valor,
         pkg_cheque_pre.valor_aberto(c.sequencial_cheque_pre),
         pkg_cheque_pre.valor_atualizado(c.sequencial_cheque_pre)
    from talda_fin.cheque_pre c where c.data_baixa is null),
pares as (
  select l.codigo_cliente, l.codigo_representante,
         count(*) filter (where l.especie = 'CHE' or (l.aberto <> 0 and l.atualizado <> 0)) qtde,
         coalesce(sum(l.valor) filter (where l.especie = 'CHE' or (l.aberto <> 0 and l.atualizado <> 0)), 0) pendencia,
         coalesce(sum(l.aberto) filter (where l.especie = 'CHE' or (l.aberto <> 0 and l.atualizado <> 0)), 0) aberto,
         coalesce(sum(l.atualizado) filter (where l.especie = 'CHE' or (l.aberto <> 0 and l.atualizado <> 0)), 0) atualizado
    from linhas l
    join talda_fin.cliente cl on cl.codigo_cliente = l.codigo_cliente
    join talda_ven.parametros v on v.codigo_empresa = l.codigo_empresa
   where l.codigo_empresa in (select codigo_empresa from talda.usuario_empresa where username = session_user)
     and cast(l.data_vencimento as date) between date '2025-06-30' - 30 and date '2025-06-30' - 1
     and ((v.filtro_digitacao_pedido = 'E' and l.codigo_representante in
            (select m.codigo_representante from talda_ven.equipe_venda_membro m
               join talda_ven.equipe_venda_usuario u on u.codigo_equipe_venda = m.codigo_equipe_venda
              where u.username = session_user))
       or (v.filtro_digitacao_pedido = 'R' and cl.sequencial_regiao_venda in ()" +
           regioes + R"()))
   group by l.codigo_cliente, l.codigo_representante)
select )" + colunas +
           R"( from pares p
 where (select sum(aberto) from linhas g where g.codigo_cliente = p.codigo_cliente) > 0 )" +
           resto;
}

}  // namespace

// Checks the synthetic report's columns and its client and agent pairs, then the printed sums at
// the foot of each agent and in the summary.
TEST_F(ConsoleReportTest, SyntheticListsEachClientAndAgentOnceWithTheirTotals) {
    entraComo("demo");
    abre();
    pesquisaDias(1, 30);
    const Impresso impresso = imprime(false);
    ASSERT_TRUE(impresso.mostrado);

    // The columns, and one row per client and agent.
    for (const char* c : {"CODIGO_CLIENTE",
                          "RAZAO_SOCIAL_CLIENTE",
                          "CODIGO_REPRESENTANTE",
                          "RAZAO_SOCIAL_REPRESENTANTE",
                          "ATRASO_DEBITO",
                          "VALOR_DEBITO",
                          "ATRASO_PENDENCIA",
                          "VALOR_PENDENCIA",
                          "TOTAL_ABERTO",
                          "TOTAL_ATUALIZADO",
                          "VALOR_PENDENCIA_REPRESENTANTE",
                          "TOTAL_ABERTO_REPRESENTANTE",
                          "TOTAL_ATUALIZADO_REPRESENTANTE",
                          "ATRASO_PENDENCIA_REPRESENTANTE",
                          "ATRASO",
                          "HISTORICO",
                          "VALOR_ABERTO",
                          "VALOR_ATUALIZADO",
                          "QUANTIDADE",
                          "BLOQUEIO_CLIENTE",
                          "USUARIO"})
        EXPECT_GE(impresso.campo(c), 0) << c;
    const int cli = impresso.campo("CODIGO_CLIENTE"), rep = impresso.campo("CODIGO_REPRESENTANTE");
    std::set<QString> pares;
    // Repeated pairs fold together in the set, so equal sizes mean that no client and agent came
    // twice.
    for (const auto& l : impresso.linhas)
        pares.insert(l[size_t(cli)].toString() + QLatin1Char(':') + l[size_t(rep)].toString());
    EXPECT_EQ(pares.size(), impresso.linhas.size());
    // Asked with todas, so demo is held to the regions of every user and not just to his own.
    const QStringList esperados =
        QString::fromStdString(
            sql(sintetico("string_agg(codigo_cliente || ':' || codigo_representante, ',' order by "
                          "codigo_cliente || ':' || codigo_representante)",
                          true)))
            .split(QLatin1Char(','));
    EXPECT_EQ(ordenadas(pares), esperados);

    // Per agent and in all: pending value, count, open and updated amounts.
    const QString agentes = QString::fromStdString(
        sql(sintetico("string_agg(concat_ws(' ', codigo_representante, pendencia, qtde, aberto, "
                      "atualizado), ';' order by codigo_representante) from (select "
                      "codigo_representante, sum(pendencia) pendencia, sum(qtde) qtde, "
                      "sum(aberto) aberto, sum(atualizado) atualizado",
                      true, " group by codigo_representante) y")));
    // Codes come from the group headers and sums from the footers, in print order, so the i-th
    // header is paired with the i-th footer. That holds while an agent has a single header, hence
    // the check of their number against the database's agents.
    const QStringList codigos =
        impresso.textos(QStringLiteral("QRGroup1"), QStringLiteral("QRDBTextCodigoRepresentante"));
    auto rodape = [&](const char* campo) {
        return impresso.textos(QStringLiteral("QRBand3"),
                               QStringLiteral("QRDBText_") + QString::fromLatin1(campo));
    };
    const QStringList pendencia = rodape("VALOR_PENDENCIA_REPRESENTANTE"),
                      qtde = rodape("ATRASO_PENDENCIA_REPRESENTANTE"),
                      aberto = rodape("TOTAL_ABERTO_REPRESENTANTE"),
                      atualizado = rodape("TOTAL_ATUALIZADO_REPRESENTANTE");
    const QStringList linhas = agentes.split(QLatin1Char(';'));
    ASSERT_EQ(codigos.size(), linhas.size());
    ASSERT_EQ(pendencia.size(), linhas.size());
    // Keyed by agent code, because the report may list the agents in another order than the query,
    // which sorts by code.
    std::map<QString, QStringList> impressos, daBase;
    for (int i = 0; i < codigos.size(); ++i)
        impressos[codigos[i]] = {pendencia[i], qtde[i], aberto[i], atualizado[i]};
    // The pieces are code, pending value, count, open and updated. The count is compared as it
    // stands; the three amounts go through moeda to take the printed form.
    for (const QString& l : linhas) {
        const QStringList p = l.split(QLatin1Char(' '));
        daBase[p[0]] = {moeda(p[1].toStdString()), p[2], moeda(p[3].toStdString()),
                        moeda(p[4].toStdString())};
    }
    EXPECT_EQ(impressos, daBase);

    // Same order as per agent but without the code, so the pending value is at 0 and the count at
    // 1.
    const QStringList total =
        QString::fromStdString(sql(sintetico("concat_ws(' ', sum(pendencia), sum(qtde), "
                                             "sum(aberto), sum(atualizado))",
                                             true)))
            .split(QLatin1Char(' '));
    // Gives the texts of one item of the summary band as a list. Comparing it with a list of one
    // also shows that the total was printed a single time.
    auto soma = [&](const char* item) {
        return impresso.textos(QStringLiteral("SummaryBand1"), QString::fromLatin1(item));
    };
    EXPECT_EQ(soma("QRLabelTotalPendencia"), QStringList{moeda(total[0].toStdString())});
    EXPECT_EQ(soma("QRLabelTotalQtdePendencia"), QStringList{total[1]});
    EXPECT_EQ(soma("QRLabelTotalAberto"), QStringList{moeda(total[2].toStdString())});
    EXPECT_EQ(soma("QRLabelTotalAtualizado"), QStringList{moeda(total[3].toStdString())});

    const QStringList textos = impresso.paginas.front().texts();
    for (const char* t : {"Acompanhamento de Inadimplência Gerencial - Sintético", "FIN071",
                          "Pendência Global", "Total Aberto", "Qtde Tit.", "Qtde Pend"})
        EXPECT_TRUE(textos.contains(QString::fromUtf8(t))) << t;
}

// Prints the synthetic report under both region rights of the same user and expects the same
// columns, with rows that follow the right in force.
TEST_F(ConsoleReportTest, SyntheticGivesTheSameColumnsThroughEitherRegionRight) {
    // demo_regiao sees his own three regions; as an agent's login allowed to
    // see every region he gets the regions of every user.
    entraComo("demo_regiao");
    abre();
    pesquisaDias(1, 30);
    // 0 stands for the user's own regions and 1 for every user's; asserting it first makes sure
    // that the two prints really take different paths.
    ASSERT_EQ(f->PermissaoUsuarioR, 0);
    const Impresso proprias = imprime(false);
    admin(
        "update talda_rh.funcionario set id_entidade = 107, visualizar_regioes = 1 "
        "where username = 'demo_regiao'");
    // The console stays open: the new right has to be taken up by the next search, without opening
    // it again.
    f->b_LocalizaClick();
    ASSERT_EQ(f->PermissaoUsuarioR, 1);
    const Impresso todas = imprime(false);
    EXPECT_EQ(proprias.campos, todas.campos);
    // Shows that the wider right does bring more pairs in the demo data; with equal counts the
    // check below could not tell the two rights apart.
    EXPECT_GT(todas.linhas.size(), proprias.linhas.size());
    // Each print is paired with the todas value that matches its right. Both counts are asked
    // after the update, which works for the earlier print as well because sintetico takes the
    // right from its argument and does not read funcionario.
    for (const auto& [impresso, regioes] : {std::pair{&proprias, false}, std::pair{&todas, true}}) {
        const std::string n = sql(sintetico("count(*)", regioes));
        EXPECT_EQ(std::to_string(impresso->linhas.size()), n) << regioes;
    }
}
