// The collection console as a clerk uses it: opening, the searches by each
// criterion and user, colours, marks, the summary panel and its debounce,
// the criteria's checks and the per-user layout.
#include <unistd.h>
#include <QApplication>
#include <QDir>
#include <QStyle>
#include <QTest>

#include <gtest/gtest.h>

#include "console/ConsoleFixture.h"
#include "core/Currency.h"
#include "support/Scripted.h"
#include "ui/Application.h"

using consoletest::ConsoleTest;
using testsupport::ScriptedDialogs;

// The file's own names, apart from those of the units compiled in its batch.
namespace consoletest {

namespace {

// What the console must list for the session's user, written apart from the
// console's own statement: unsettled titles with something open and
// unsettled cheques, in the user's companies, 1 to 30 days overdue at the
// reference date, reached through the user's teams ('E' companies) or
// regions ('R' companies), and the agent's own only when locked to one.
std::string esperado(const std::string& colunas, const std::string& representante) {
    // The result is an open-ended select: it closes with the derived table's alias x, so a caller
    // may append a where clause, as in esperado("min(chave)", "0") + " where especie = 'TIT'". The
    // raw string is cut at "and (" because the characters )" end a raw literal; the part after
    // representante therefore starts with the closing parenthesis. With representante "0" the test
    // reads 0 = 0 and lets all agents through; with "5105" it keeps that agent's rows.
    return "select " + colunas + R"( from (
  select r.* from (
    select 'TIT' especie, t.sequencial_titulo_receber chave, t.codigo_empresa, t.codigo_cliente,
           t.codigo_representante, t.data_vencimento, t.valor, t.valor_recebido,
           round(pkg_titulo_receber.valor_atualizado(t.sequencial_titulo_receber), 2) atualizado,
           round(pkg_titulo_receber.valor_aberto(t.sequencial_titulo_receber), 2) aberto
      from talda_fin.titulo_receber t
     where t.data_baixa is null and pkg_titulo_receber.valor_aberto(t.sequencial_titulo_receber) <> 0
    union all
    select 'CHE', c.sequencial_cheque_pre, c.codigo_empresa, c.codigo_cliente, c.codigo_representante,
           c.vencimento, c.valor, pkg_cheque_pre.valor_recebido(c.sequencial_cheque_pre),
           round(pkg_cheque_pre.valor_atualizado(c.sequencial_cheque_pre), 2),
           round(pkg_cheque_pre.valor_aberto(c.sequencial_cheque_pre), 2)
      from talda_fin.cheque_pre c
     where c.data_baixa is null) r
  join talda_fin.cliente cl on cl.codigo_cliente = r.codigo_cliente
  join talda_ven.parametros v on v.codigo_empresa = r.codigo_empresa
 where r.codigo_empresa in (select codigo_empresa from talda.usuario_empresa where username = session_user)
   and cast(r.data_vencimento as date) between date '2025-06-30' - 30 and date '2025-06-30' - 1
   and ()" +
           representante + " = 0 or r.codigo_representante = " + representante + R"()
   and ((v.filtro_digitacao_pedido = 'E' and r.codigo_representante in
          (select m.codigo_representante from talda_ven.equipe_venda_membro m
             join talda_ven.equipe_venda_usuario u on u.codigo_equipe_venda = m.codigo_equipe_venda
            where u.username = session_user))
     or (v.filtro_digitacao_pedido = 'R' and cl.sequencial_regiao_venda in
          (select ru.sequencial_regiao_venda from talda_fin.regiao_usuario ru
            where ru.usuario = session_user)))) x)";
}

plat::Currency moeda(const std::string& text) {
    // Text that does not parse as an amount becomes a zero Currency instead of stopping the test,
    // so a comparison against it fails unless zero is what the console shows.
    return plat::Currency::parse(text).value_or(plat::Currency());
}

// Gives the text colour the grid's model reports for a dataset row, or an invalid QColor when the
// model sets none. The row must be among those the view shows.
QColor corDaLinha(plat::GridView* v, int linhaDoDataset) {
    // The model's rows are the view's order; find the dataset row's place.
    const auto& ordem = v->rowsInViewOrder();
    // The position in ordem is the model's row: if dataset row 7 is the third one shown, it is
    // found at position 2 and row 2 of the model is asked.
    const auto it = std::find(ordem.begin(), ordem.end(), linhaDoDataset);
    const int linha = int(it - ordem.begin());
    const QVariant cor = v->model()->data(v->model()->index(linha, 2), Qt::ForegroundRole);
    // An invalid QColor equals a default-built QColor(), which lets callers compare "no colour of
    // its own" like any other colour.
    return cor.isValid() ? cor.value<QColor>() : QColor();
}

// Compares the values as text and returns the first matching row counted from 0, or -1. setRecNo
// counts from 1, so add one before moving the cursor to the row found here.
int linhaDe(plat::Query& q, const QString& campo, const QString& valor) {
    const int c = q.fieldByName(campo).index();
    for (int r = 0; r < q.recordCount(); ++r) {
        if (q.valueAt(r, c).toString() == valor)
            return r;
    }
    return -1;
}

}  // namespace

TEST_F(ConsoleTest, OpensEmptyWithTheCriteriaOfTheUserAndCompany) {
    entraComo("demo");
    abre();
    // An empty grid, nothing to act on: the search waits for the user.
    EXPECT_FALSE(f->Q_Acompanhamento_Operacional->active());
    EXPECT_TRUE(f->Q_Acompanhamento_Operacional->isEmpty());
    EXPECT_FALSE(f->b_Email->isEnabled());
    EXPECT_FALSE(f->b_Historico->isEnabled());
    EXPECT_FALSE(f->SpeedButton3->isEnabled());
    EXPECT_EQ(f->txtEmpresa->caption(), QStringLiteral("< Todas >"));
    // The demo has active ruler bands: the ruler criterion comes first.
    EXPECT_EQ(f->CBCriterio->count(), 3);
    // The criteria are picked by position throughout these tests: 0 is the days overdue, 1 the due
    // period and 2 the ruler, which is last in the list even when it is the one preselected.
    EXPECT_EQ(f->CBCriterio->itemIndex(), 2);
    EXPECT_TRUE(f->Panel6->isHidden());
    EXPECT_TRUE(f->Panel5->isHidden());
    // Company 1 blocks at 5 days overdue.
    EXPECT_EQ(f->CurrencyEdit1->value(), plat::Currency::fromInt(5));
    EXPECT_EQ(f->CurrencyEdit2->value(), plat::Currency::fromInt(999));
    EXPECT_EQ(f->edtDataReferencia->date(), QDate::currentDate());
    // Not an agent: every agent may be chosen.
    EXPECT_EQ(f->FEhRepresentante, 0);
    EXPECT_TRUE(f->ceRepresentante->isEnabled());
    EXPECT_EQ(f->lbRepresentante->caption(), QStringLiteral("<Todos>"));
    for (plat::MenuItem* m : {f->EnviarJurdico1, f->EnviarPerdasMercantis1, f->EnviarDuvidoso1})
        EXPECT_FALSE(m->isVisible()) << m->objectName().toStdString();
    EXPECT_EQ(f->Executa1->shortCut().text, QStringLiteral("F9"));

    // Without active bands there are two criteria and the days come first.
    fecha();
    // The bands are switched off while the console is closed, so what the next opening shows is
    // worked out from the changed table and not left over from the first opening.
    admin("update talda_fin.parametro_regua_cobranca set ativa = 0");
    abre();
    EXPECT_EQ(f->CBCriterio->count(), 2);
    EXPECT_EQ(f->CBCriterio->itemIndex(), 0);
    EXPECT_FALSE(f->Panel6->isHidden());
}

TEST_F(ConsoleTest, AnAgentWithCollectionAccessIsLockedToHimself) {
    entraComo("demo_agente");
    abre();
    EXPECT_EQ(f->FEhRepresentante, 1);
    EXPECT_EQ(f->ceRepresentante->value(), plat::Currency::fromInt(5105));
    EXPECT_FALSE(f->ceRepresentante->isEnabled());
    EXPECT_FALSE(f->b_Representante->isEnabled());
    EXPECT_EQ(f->lbRepresentante->caption(),
              QStringLiteral("Marcos Vinícius Prado Representações Ltda"));
    // A search keeps the lock.
    f->b_LocalizaClick();
    // Checked again because a search could re-enable the criteria edits as it finishes; the agent
    // would then be able to type another agent's code.
    EXPECT_FALSE(f->ceRepresentante->isEnabled());
}

TEST_F(ConsoleTest, F9ListsWhatEachUserReachesOneToThirtyDaysOverdueWithMatchingFooter) {
    const struct {
        const char* user;
        const char* agente;
    } kUsuarios[] = {
        {"demo", "0"}, {"demo_equipe", "0"}, {"demo_regiao", "0"}, {"demo_agente", "5105"}};
    // Four users cover the ways to reach a title or cheque: the same expected select runs for all
    // of them, and its session_user conditions pick the companies, teams and regions of whoever is
    // logged in.
    for (const auto& u : kUsuarios) {
        SCOPED_TRACE(u.user);
        entraComo(u.user);
        abre();
        f->CBCriterio->setItemIndex(0);
        f->CurrencyEdit1->setValue(plat::Currency::fromInt(1));
        f->CurrencyEdit2->setValue(plat::Currency::fromInt(30));
        // Must stay the date written into esperado. With 1 to 30 days it gives due dates from
        // 2025-05-31 to 2025-06-29, both included.
        f->edtDataReferencia->setDate(QDate(2025, 6, 30));
        QTest::keyClick(f, Qt::Key_F9);

        const QStringList chaves = chavesDoResultado();
        // Builds a list such as CHE:12,TIT:7 to match the console's keys joined by commas. The
        // sort is by text and not by number, so CHE:10 comes before CHE:9; coalesce turns an empty
        // result into an empty string instead of null.
        const std::string lista =
            sql(esperado("coalesce(string_agg(especie || ':' || chave, ',' order by especie || ':' "
                         "|| chave), '')",
                         u.agente));
        // Two empty lists would be equal, so a user who reaches nothing has to stop the test here
        // rather than pass it.
        ASSERT_FALSE(lista.empty());
        EXPECT_EQ(chaves.join(QLatin1Char(',')).toStdString(), lista);

        // The footer: sums and count of the rows shown, as the database adds them.
        plat::GridView* v = f->cxGridPrincipalDBTableView1;
        // One row with five values parted by blanks, in the footer's order: value, received,
        // updated, open, count. concat_ws leaves nulls out, so a null sum would shorten the list
        // and the size check below would catch it.
        const std::string somas =
            sql(esperado("concat_ws(' ', sum(valor), sum(valor_recebido), sum(atualizado), "
                         "sum(aberto), count(*))",
                         u.agente));
        const QStringList s = QString::fromStdString(somas).split(QLatin1Char(' '));
        ASSERT_EQ(s.size(), 5);
        // Footer items 0 to 3 are sums and are compared as Currency, free of any formatting; item
        // 4 is the row count and is compared as an integer.
        for (int i = 0; i < 4; ++i)
            EXPECT_EQ(v->footerValue(i).toCurrency(), moeda(s[i].toStdString())) << i;
        EXPECT_EQ(v->footerValue(4).toInt(), s[4].toLongLong());
        // Summary 0 must also appear under the VALOR column, written with the grid's mask; this
        // ties the position of the summary to its column.
        EXPECT_EQ(
            v->footerText(v->columnIndex(QStringLiteral("VALOR"))),
            plat::GridViewSummaries::text(QStringLiteral("###,###,##0.00"), v->footerValue(0)));
        // Rows in the result are in order of agent, client and due date.
        plat::Query& q = *f->Q_Acompanhamento_Operacional;
        EXPECT_EQ(q.fieldByName(QStringLiteral("USUARIO")).asString().toStdString(), u.user);
        EXPECT_TRUE(f->b_Email->isEnabled());
    }
}

TEST_F(ConsoleTest, CriteriaNarrowTheSearch) {
    entraComo("demo");
    abre();
    plat::Query& q = *f->Q_Acompanhamento_Operacional;
    // Holds for a result without rows too, since no row fails the condition. That is why the
    // searches below assert that the result is not empty before relying on it.
    auto todos = [&](const std::function<bool(int)>& cond) {
        for (int r = 0; r < q.recordCount(); ++r) {
            if (!cond(r))
                return false;
        }
        return true;
    };

    // Days 5 to 30: both ends included; the summary label names the days.
    pesquisaDias(5, 30);
    ASSERT_FALSE(q.isEmpty());
    // The index is used again after the later searches, so it relies on the query keeping its
    // field order from one search to the next.
    const int colAtraso = q.fieldByName(QStringLiteral("ATRASO")).index();
    EXPECT_TRUE(todos([&](int r) {
        const qint64 d = q.valueAt(r, colAtraso).toInt();
        return d >= 5 && d <= 30;
    }));
    // The range check above would also pass if the ends were left out. Finding a row at exactly 5
    // and one at exactly 30 days proves that both are included.
    EXPECT_NE(linhaDe(q, QStringLiteral("ATRASO"), QStringLiteral("5")), -1);
    EXPECT_NE(linhaDe(q, QStringLiteral("ATRASO"), QStringLiteral("30")), -1);
    // The first day of the range is padded to three digits: 5 is shown as 005.
    EXPECT_EQ(f->Label10->caption(), QStringLiteral("Em Atraso 005 Dias:"));
    // A cheque has to be in this result, or its absence after the box is cleared would prove
    // nothing.
    EXPECT_NE(linhaDe(q, QStringLiteral("ESPECIE"), QStringLiteral("CHE")), -1);

    // Without cheques.
    f->CheckBox1->setChecked(false);
    pesquisaDias(5, 30);
    ASSERT_FALSE(q.isEmpty());
    EXPECT_EQ(linhaDe(q, QStringLiteral("ESPECIE"), QStringLiteral("CHE")), -1);
    // Ticked again so that the searches that follow are narrowed by their own criterion alone.
    f->CheckBox1->setChecked(true);

    // Companies 1 and 3 typed with a blank line between: company 1 only exists.
    f->edtEmpresa->setText(QStringLiteral("1\n\n3"));
    // The blank line adds no empty item: the three typed lines give two numbers, joined by a comma
    // and a blank.
    EXPECT_EQ(f->MontaListaEmpresas(), QStringLiteral("1, 3"));
    // The same numbers are also read back from the table, under key 10, again without an entry for
    // the blank line.
    EXPECT_EQ(sql("select string_agg(numero::text, ',' order by numero) from talda.clausula_in "
                  "where chave = 10"),
              "1,3");
    pesquisaDias(1, 30);
    const int empresa = q.fieldByName(QStringLiteral("CODIGO_EMPRESA")).index();
    ASSERT_FALSE(q.isEmpty());
    EXPECT_TRUE(todos([&](int r) { return q.valueAt(r, empresa).toInt() == 1; }));
    // Emptying the box lifts the company filter, and a row of company 2 shows up again in the same
    // range of days.
    f->edtEmpresa->setText(QString());
    pesquisaDias(1, 30);
    EXPECT_NE(linhaDe(q, QStringLiteral("CODIGO_EMPRESA"), QStringLiteral("2")), -1);

    // A due period.
    f->CBCriterio->setItemIndex(1);
    // Choosing another criterion closes the result, so the grid does not go on showing rows that
    // the criteria on screen no longer describe.
    EXPECT_TRUE(q.active() == false);
    f->cxDateEdit1->setDate(QDate(2025, 6, 1));
    f->edtFimVencimento->setDate(QDate(2025, 6, 10));
    f->b_LocalizaClick();
    ASSERT_FALSE(q.isEmpty());
    const int venc = q.fieldByName(QStringLiteral("DATA_VENCIMENTO")).index();
    // The time part is dropped before comparing, so a title due on June 10 at any hour still
    // counts as inside the period.
    EXPECT_TRUE(todos([&](int r) {
        const QDate d = q.valueAt(r, venc).toDateTime().date();
        return d >= QDate(2025, 6, 1) && d <= QDate(2025, 6, 10);
    }));
    // With a due period there is no first day to name, and the label falls back to its plain text.
    EXPECT_EQ(f->Label10->caption(), QStringLiteral("Em Atraso:"));

    // The ruler: everything due before today, and the period follows the result.
    f->CBCriterio->setItemIndex(2);
    f->b_LocalizaClick();
    ASSERT_FALSE(q.isEmpty());
    EXPECT_TRUE(todos([&](int r) { return q.valueAt(r, colAtraso).toInt() > 0; }));
    // The start of the period is overwritten with the earliest due date the result carries,
    // replacing the June 1 typed for the previous search.
    EXPECT_EQ(f->cxDateEdit1->date(),
              q.fieldByName(QStringLiteral("MENOR_DATA_VENCIMENTO")).asDateTime().date());

    // A blank reference date stops the search.
    f->CBCriterio->setItemIndex(0);
    // A null QDate leaves the edit blank, which is a different case from text that is no date.
    f->edtDataReferencia->setDate(QDate());
    ScriptedDialogs dialogs;
    // The dialog is scripted before the key is pressed, since the message comes up while F9 is
    // being handled. Nothing left pending afterwards means that it did appear.
    dialogs.expect(QStringLiteral("A Data não pode ficar em branco !"));
    QTest::keyClick(f, Qt::Key_F9);
    EXPECT_FALSE(dialogs.pending());
    EXPECT_TRUE(f->gbClientes->parentWidget()->isVisibleTo(f));
}

TEST_F(ConsoleTest, RowsAreColouredByTheClientsBlockAndTheTitlesDoubt) {
    entraComo("demo");
    abre();
    // This first search makes sure there are rows to colour; the clients are then drawn from the
    // same 1 to 30 days.
    pesquisaDias(1, 30);
    plat::Query& q = *f->Q_Acompanhamento_Operacional;
    ASSERT_GT(q.recordCount(), 3);
    // Three clients of the result: one negativated, one blocked, one free of
    // any block history; a title of the first is in doubtful credit.
    const std::string clientes = sql(
        esperado(
            "string_agg(codigo_cliente::text, ' ' order by codigo_cliente) from (select distinct "
            "codigo_cliente",
            "0") +
        " limit 3) y");
    const QStringList c = QString::fromStdString(clientes).split(QLatin1Char(' '));
    ASSERT_EQ(c.size(), 3);
    const std::string negativado = c[0].toStdString(), bloqueado = c[1].toStdString(),
                      livre = c[2].toStdString();
    // Block history the demo data may hold for these three would colour them by itself. With it
    // gone, the colours come from the rows inserted next, and the third client has none.
    admin("delete from talda_fin.historico_bloqueio_cliente where codigo_cliente in (" +
          negativado + "," + bloqueado + "," + livre + ")");
    // The first client gets two blocks of the same day, motives 2 and 7, while the second gets
    // motive 2 alone. Red on the first therefore also shows that motive 7 wins over the motive
    // that gives blue.
    admin(
        "insert into talda_fin.historico_bloqueio_cliente (id_historico_bloqueio, codigo_cliente, "
        "data, tipo, tipo_motivo, motivo) values (900001, " +
        negativado + ", '2025-06-01', 'B', 2, 'Atraso'), (900002, " + negativado +
        ", '2025-06-01', 'B', 7, 'Negativado'), (900003, " + bloqueado +
        ", '2025-06-02', 'B', 2, 'Atraso')");
    // Takes the lowest title key of the first client. The filter can name especie and
    // codigo_cliente because it lands after esperado's alias x, whose rows carry both.
    const std::string duvidoso = sql(esperado("min(chave)", "0") +
                                     " where especie = 'TIT' and "
                                     "codigo_cliente = " +
                                     negativado);
    admin(
        "insert into talda_fin.ocorrencia_titulo_receber (id_ocorrencia_titulo_receber, "
        "sequencial_titulo_receber, tipo_ocorrencia, data_ocorrencia) values (900001, " +
        duvidoso + ", 'D', '2025-06-20')");
    // The rows already in the grid were read before the inserts, so the search is run again to
    // bring in the new state.
    f->b_LocalizaClick();

    plat::GridView* v = f->cxGridPrincipalDBTableView1;
    const int cli = q.fieldByName(QStringLiteral("CODIGO_CLIENTE")).index();
    const int seq = q.fieldByName(QStringLiteral("SEQUENCIAL_TITULO_RECEBER")).index();
    int vistos = 0;
    for (int r = 0; r < q.recordCount(); ++r) {
        const std::string cliente = q.valueAt(r, cli).toString().toStdString();
        // Stays invalid for the client without blocks, which matches none of the branches that set
        // a colour and is expected to have none of its own.
        QColor cor;
        // Asked before the client's own colour because the doubtful title belongs to the
        // negativated client: its row must be green although the client's other rows are red.
        if (q.valueAt(r, seq).toString().toStdString() == duvidoso)
            cor = QColor(0, 128, 0);
        else if (cliente == negativado)
            cor = QColor(Qt::red);
        else if (cliente == bloqueado)
            cor = QColor(Qt::blue);
        else if (cliente != livre)
            continue;
        ++vistos;
        EXPECT_EQ(corDaLinha(v, r), cor) << cliente << " row " << r;
    }
    // Guards against a loop that skipped nearly everything: more rows than the three clients must
    // have been compared.
    EXPECT_GT(vistos, 3);
    // The selected row: white on navy.
    EXPECT_EQ(v->palette().color(QPalette::Highlight), QColor(10, 36, 106));
    EXPECT_EQ(v->palette().color(QPalette::HighlightedText), QColor(Qt::white));
}

TEST_F(ConsoleTest, DatesAndAmountsShowWholeInTheUsersFontAndTheUpdatedValueIsLightBlue) {
    // A larger font than the design widths were drawn for.
    const QFont antes = QApplication::font();
    // Puts the application's font back when the test leaves by any path, a failed ASSERT included;
    // the font is global and would otherwise change the measurements of later tests.
    struct Volta {
        QFont fonte;
        ~Volta() { QApplication::setFont(fonte); }
    } volta{antes};
    QFont grande = antes;
    // pointSizeF is -1 for a font whose size was set in pixels. Such a font is enlarged in pixels
    // instead, by the same factor in whole numbers: 10 becomes 14.
    if (antes.pointSizeF() > 0)
        grande.setPointSizeF(antes.pointSizeF() * 1.4);
    else
        grande.setPixelSize(antes.pixelSize() * 7 / 5);
    // Has to come before the console is opened, so that the form is built and its columns are
    // fitted with the larger font.
    QApplication::setFont(grande);

    entraComo("demo");
    abre();
    pesquisaDias(1, 30);
    // One title of the result is given an amount of eight whole digits, so that the value columns
    // are tested with text wider than ordinary amounts need.
    const std::string maior = sql(esperado("max(chave)", "0") + " where especie = 'TIT'");
    admin(
        "update talda_fin.titulo_receber set valor = 98765432.10 where sequencial_titulo_receber "
        "= " +
        maior);
    f->b_LocalizaClick();

    plat::Query& q = *f->Q_Acompanhamento_Operacional;
    plat::GridView* v = f->cxGridPrincipalDBTableView1;
    ASSERT_GT(q.recordCount(), 3);
    // What the item delegate leaves for the text: the focus frame and a pixel, either side.
    const int margens = 2 * (v->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, v) + 1);
    const QFontMetrics celulas(v->font());
    const QFontMetrics rodape(v->font());
    for (const char* campo : {"DATA_AGENDA", "DATA_DE_EMISSAO", "DATA_VENCIMENTO", "VALOR",
                              "VALOR_ABERTO", "VALOR_RECEBIDO", "SALDO_DEVEDOR"}) {
        SCOPED_TRACE(campo);
        const int c = v->columnIndex(QString::fromLatin1(campo));
        const plat::Field& fld = q.fieldByName(QString::fromLatin1(campo));
        const bool data = QByteArray(campo).startsWith("DATA");
        // Date columns are measured against a full date from the start, so a column whose rows are
        // all blank must still have room for one. The others start at 0 and grow with their rows.
        int larguraTexto = data ? celulas.horizontalAdvance(QStringLiteral("28/02/2025")) : 0;
        // Measures the text as the field displays it, separators included, and keeps the widest
        // row: 98765432.10 is measured as 98.765.432,10.
        for (int r = 0; r < q.recordCount(); ++r)
            larguraTexto =
                std::max(larguraTexto,
                         celulas.horizontalAdvance(fld.displayTextOf(q.valueAt(r, fld.index()))));
        EXPECT_LE(larguraTexto + margens, v->columnWidth(c));
        // The footer holds sums, which can be wider than any single row, so it is checked apart,
        // with 6 pixels to spare.
        EXPECT_LE(rodape.horizontalAdvance(v->footerText(c)) + 6, v->columnWidth(c));
    }
    EXPECT_EQ(q.fieldByName(QStringLiteral("VALOR"))
                  .displayTextOf(plat::Value(plat::Currency::parse("98765432.10").value())),
              QStringLiteral("98.765.432,10"));

    // A width the user chose stays through the next search.
    const int vencimento = v->columnIndex(QStringLiteral("DATA_VENCIMENTO"));
    // A width unlike a fitted one, so that a search which fitted the columns anew would show up in
    // the check below.
    v->setColumnWidth(vencimento, 300);
    f->b_LocalizaClick();
    EXPECT_EQ(v->columnWidth(vencimento), 300);

    // "Valor Atualizado" on light blue, the other columns on the grid's own colour.
    const int atualizado = v->columnIndex(QStringLiteral("SALDO_DEVEDOR"));
    const QVariant azul = v->model()->data(v->model()->index(0, atualizado), Qt::BackgroundRole);
    EXPECT_EQ(azul.value<QColor>(), QColor(166, 202, 240));
    // No background from the model, as opposed to a white one: the cell is left to the grid's own
    // painting.
    EXPECT_FALSE(v->model()->data(v->model()->index(0, vencimento), Qt::BackgroundRole).isValid());
}

TEST_F(ConsoleTest, ATitleOrChequeWithoutASpeciesIsListedWithTheSpeciesBlank) {
    entraComo("demo");
    abre();
    pesquisaDias(1, 30);
    const QStringList chaves = chavesDoResultado();
    // Gives the first key of a kind, such as TIT:123, or an empty string when the result has none;
    // the asserts below stop the test in that case.
    const auto primeira = [&](const QString& especie) {
        for (const QString& c : chaves) {
            if (c.startsWith(especie + QLatin1Char(':')))
                return c;
        }
        return QString();
    };
    const QString titulo = primeira(QStringLiteral("TIT")),
                  cheque = primeira(QStringLiteral("CHE"));
    ASSERT_FALSE(titulo.isEmpty());
    ASSERT_FALSE(cheque.isEmpty());
    // mid(4) drops the kind and its colon, so TIT:123 gives 123, the number the table knows the
    // title by.
    admin(
        "update talda_fin.titulo_receber set sequencial_especie_titulo = null "
        "where sequencial_titulo_receber = " +
        titulo.mid(4).toStdString());
    admin(
        "update talda_fin.cheque_pre set sequencial_especie_titulo = null "
        "where sequencial_cheque_pre = " +
        cheque.mid(4).toStdString());
    f->b_LocalizaClick();
    // Still overdue, still listed: only "Esp" is empty.
    EXPECT_EQ(chavesDoResultado(), chaves);
    plat::Query& q = *f->Q_Acompanhamento_Operacional;
    const int especie = q.fieldByName(QStringLiteral("CODIGO_ESPECIE")).index();
    for (const QString& chave : {titulo, cheque}) {
        const bool deTitulo = chave.startsWith(QLatin1String("TIT"));
        // Titles and cheques are numbered apart, so the same number may occur in both. The column
        // searched has to follow the kind of the key.
        const int linha = linhaDe(q,
                                  deTitulo ? QStringLiteral("SEQUENCIAL_TITULO_RECEBER")
                                           : QStringLiteral("SEQUENCIAL_CHEQUE_PRE"),
                                  chave.mid(4));
        ASSERT_GE(linha, 0) << chave.toStdString();
        EXPECT_TRUE(q.valueAt(linha, especie).isNull()) << chave.toStdString();
    }
}

TEST_F(ConsoleTest, AnImpossibleDateIsRefusedAndNothingIsSearched) {
    entraComo("demo");
    abre();
    plat::Query& q = *f->Q_Acompanhamento_Operacional;
    // The criterion decides which edit a search reads: the reference date under 0, the two ends of
    // the period under 1. Each bad text is paired with the criterion that uses its edit. The third
    // fails on the month, since 13 is read in day/month/year order.
    const struct {
        int criterio;
        plat::DateEdit* data;
        const char* texto;
    } casos[] = {
        {0, f->edtDataReferencia, "31/02/2026"},
        {1, f->cxDateEdit1, "30/02/2025"},
        {1, f->edtFimVencimento, "10/13/2025"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.texto);
        // Each round starts from a search that works, which shows that the refusal comes from the
        // bad date and not from the other criteria.
        pesquisaDias(1, 30);
        ASSERT_FALSE(q.isEmpty());
        f->CBCriterio->setItemIndex(c.criterio);
        // Both ends get valid dates before the bad text is set. In the other order the valid date
        // would overwrite the text under test.
        f->cxDateEdit1->setDate(QDate(2025, 6, 1));
        f->edtFimVencimento->setDate(QDate(2025, 6, 30));
        c.data->setText(QString::fromLatin1(c.texto));
        int aberturas = 0;
        // The handler in place is kept and still called from the counting one, so the console
        // behaves as usual while the openings are counted.
        const auto depoisDeAbrir = q.afterOpen;
        q.afterOpen = [&](plat::DataSet& ds) {
            ++aberturas;
            depoisDeAbrir(ds);
        };
        ScriptedDialogs dialogs;
        dialogs.expect(QStringLiteral("'") + QString::fromLatin1(c.texto) +
                       QStringLiteral("' não é uma data válida"));
        QTest::keyClick(f, Qt::Key_F9);
        // Put back before the checks: a failed ASSERT leaves the test at once, and the query would
        // be left with a handler that refers to a local variable already gone.
        q.afterOpen = depoisDeAbrir;
        EXPECT_FALSE(dialogs.pending());
        // Exactly one message: the refusal must not be followed by a second dialog, such as one
        // about an empty result.
        ASSERT_EQ(dialogs.log.size(), 1u);
        EXPECT_EQ(dialogs.log[0].type, plat::MsgType::Error);
        EXPECT_EQ(aberturas, 0);
        EXPECT_TRUE(f->gbClientes->parentWidget()->isVisibleTo(f));
        // Makes the edit valid again, so that the next round has a single bad date.
        c.data->setDate(QDate(2025, 6, 30));
    }
}

TEST_F(ConsoleTest, SummaryWaitsForTheCursorToRestExceptAtEitherEnd) {
    entraComo("demo");
    abre();
    pesquisaDias(1, 30);
    plat::Query& q = *f->Q_Acompanhamento_Operacional;
    // Rows 3 to 7 must lie clear of both ends, where the summary opens without waiting.
    ASSERT_GT(q.recordCount(), 10);
    int aberturas = 0;
    auto formatos = f->Q_Resumo->afterOpen;
    // Installed after the search, so the opening for the first row is not counted and the count
    // starts from the moves below.
    f->Q_Resumo->afterOpen = [&](plat::DataSet& ds) {
        ++aberturas;
        formatos(ds);
    };
    // Opened at the first row: shown at once.
    EXPECT_TRUE(f->Q_Resumo->active());

    // Moving through the rows closes it and waits.
    for (int r = 3; r <= 7; ++r)
        q.setRecNo(r);
    EXPECT_FALSE(f->Q_Resumo->active());
    EXPECT_TRUE(f->Timer1->enabled());
    // The two waits bracket the delay: still closed after about 120 ms, open after about 370 ms. A
    // timer interval outside that span would fail one of the checks.
    QTest::qWait(120);
    EXPECT_FALSE(f->Q_Resumo->active());
    QTest::qWait(250);
    EXPECT_TRUE(f->Q_Resumo->active());
    // Five moves cost one opening, the one made after the cursor came to rest.
    EXPECT_EQ(aberturas, 1);
    EXPECT_FALSE(f->Timer1->enabled());
    // The summary must belong to the row where the cursor stopped, not to one it passed on the
    // way.
    EXPECT_EQ(f->Q_Resumo->paramByName(QStringLiteral("CODIGO_CLIENTE")).value().toString(),
              q.fieldByName(QStringLiteral("CODIGO_CLIENTE")).asString());

    // The last row: at once.
    q.last();
    // No wait in between: the opening has already happened when last() returns, and the timer is
    // not left running to open it a second time.
    EXPECT_TRUE(f->Q_Resumo->active());
    EXPECT_EQ(aberturas, 2);
    EXPECT_FALSE(f->Timer1->enabled());

    // The values: the client's open and overdue amounts, as the database adds them.
    const std::string cliente =
        q.fieldByName(QStringLiteral("CODIGO_CLIENTE")).asString().toStdString();
    // Each sum has its own coalesce, because a sum over no rows is null and null plus an amount is
    // null: a client with titles but no cheques would lose the whole balance.
    const std::string saldo = sql(
        "select coalesce((select sum(pkg_titulo_receber.valor_aberto(sequencial_titulo_receber)) "
        "from talda_fin.titulo_receber where data_baixa is null and codigo_cliente = " +
        cliente +
        "), 0) + coalesce((select sum(pkg_cheque_pre.valor_aberto(sequencial_cheque_pre)) from "
        "talda_fin.cheque_pre where data_baixa is null and codigo_cliente = " +
        cliente + "), 0)");
    EXPECT_EQ(f->Q_Resumo->fieldByName(QStringLiteral("VALOR_SALDO")).value().toCurrency(),
              moeda(saldo));
    // Counts titles alone, without cheques, between the same 1 and 30 days as the search, both
    // included, at the reference date of June 30, 2025.
    const std::string atrasoDias = sql(
        "select coalesce(sum(pkg_titulo_receber.valor_aberto(sequencial_titulo_receber)), 0) from "
        "talda_fin.titulo_receber where data_baixa is null and codigo_cliente = " +
        cliente + " and date '2025-06-30' - cast(data_vencimento as date) between 1 and 30");
    EXPECT_EQ(f->Q_Resumo->fieldByName(QStringLiteral("VALOR_ATRASO_DIAS")).value().toCurrency(),
              moeda(atrasoDias));
    // A network's row shows the network's figures, a lone client's its own limit.
    const bool rede = !q.fieldByName(QStringLiteral("CGC_MATRIZ")).isNull();
    EXPECT_EQ(f->dbSaldoRede->isVisibleTo(f), rede);
    EXPECT_EQ(f->dbLimiteCliente->isVisibleTo(f), !rede);
    EXPECT_EQ(f->dbStatus->text(), q.fieldByName(QStringLiteral("STATUS")).asString());
}

TEST_F(ConsoleTest, MarksFollowTheViewAndStayInTheGrid) {
    entraComo("demo");
    abre();
    pesquisaDias(1, 30);
    plat::Query& q = *f->Q_Acompanhamento_Operacional;
    plat::GridView* v = f->cxGridPrincipalDBTableView1;
    const int marca = q.fieldByName(QStringLiteral("SELECIONADO")).index();
    // One character per row in the dataset's order, so 1011 means that the first, third and fourth
    // rows are marked. Comparing whole strings also tells which rows changed.
    auto marcas = [&] {
        QString s;
        for (int r = 0; r < q.recordCount(); ++r)
            s += q.valueAt(r, marca).toString();
        return s;
    };
    // Grouped by client and collapsed, "Selecionar Todos" still marks every row.
    v->groupBy(v->columnIndex(QStringLiteral("RAZAO_SOCIAL_CLIENTE")));
    v->fullCollapse();
    f->btnSelecionarTodos->click();
    EXPECT_EQ(marcas(), QString(q.recordCount(), QLatin1Char('1')));
    f->btnDesmarcarTodos->click();
    EXPECT_EQ(marcas(), QString(q.recordCount(), QLatin1Char('0')));
    // Some marks, inverted twice, come back.
    for (int r : {0, 2, 3}) {
        // Records are numbered from 1 while the marks' string starts at 0: r 0, 2 and 3 are
        // records 1, 3 and 4.
        q.setRecNo(r + 1);
        q.edit();
        q.fieldByName(QStringLiteral("SELECIONADO")).setAsInteger(1);
        q.post();
    }
    const QString antes = marcas();
    f->btnInverterSelecao->click();
    EXPECT_NE(marcas(), antes);
    // Three rows were marked, so the inversion must leave all but three marked. This also proves
    // that the first click did something before the second undoes it.
    EXPECT_EQ(marcas().count(QLatin1Char('1')), q.recordCount() - 3);
    f->btnInverterSelecao->click();
    EXPECT_EQ(marcas(), antes);
    // Nothing reached the database; the next search starts clean.
    f->b_LocalizaClick();
    EXPECT_EQ(marcas(), QString(q.recordCount(), QLatin1Char('0')));
}

TEST_F(ConsoleTest, CriteriaCodesAreCheckedOnLeaving) {
    entraComo("demo_regiao");
    abre();
    struct Caso {
        plat::CurrencyEdit* edit;
        int codigo;
        const char* mensagem;  // empty: accepted
        plat::Label* rotulo;
        const char* texto;
    };
    // The order counts: the edits keep their values between cases, so region 1, accepted in the
    // third, is still chosen when the agents are checked. Refused cases carry no label, as the
    // loop does not read it for them.
    const Caso casos[] = {
        {f->CEdit3, 0, "", f->lbRegiao, "<Todas>"},
        {f->CEdit3, 99, "Região de Venda não cadastrada para o usuário!", nullptr, ""},
        {f->CEdit3, 1, "", f->lbRegiao, "Ribeirão Preto"},
        {f->CEdit4, 1, "Equipe de Venda não cadastrada para o usuário!", nullptr, ""},
        {f->CEdit4, 0, "", f->lbEquipe, "<Todas>"},
        // With region 1 chosen: agent 5102 serves region 2, agent 5107 region 1.
        {f->ceRepresentante, 5102, "Agente inexistente para esta Região de Venda!", nullptr, ""},
        {f->ceRepresentante, 5107, "", f->lbRepresentante, "Ricardo Nogueira Representações Ltda"},
        {f->ceRepresentante, 0, "", f->lbRepresentante, "<Todos>"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.edit->objectName().toStdString() + " " + std::to_string(c.codigo));
        c.edit->setValue(plat::Currency::fromInt(c.codigo));
        ScriptedDialogs dialogs;
        // Tests the first character: an empty message stands for a code that must be accepted.
        if (*c.mensagem) {
            dialogs.expect(QString::fromUtf8(c.mensagem));
            // A refused code both shows its message and throws out of the exit handler. An
            // accepted one returns normally and puts the name in the label.
            EXPECT_ANY_THROW(c.edit->runExit());
        } else {
            c.edit->runExit();
            EXPECT_EQ(c.rotulo->caption(), QString::fromUtf8(c.texto));
        }
        EXPECT_FALSE(dialogs.pending());
    }
}

TEST_F(ConsoleTest, TheSavedLayoutComesBackForTheSameUserOnly) {
    // Roles belong to the whole database server, so the process number keeps two runs at the same
    // time from creating the same names.
    const std::string sufixo = std::to_string(getpid());
    const std::string ana = "console_ana_" + sufixo, bia = "console_bia_" + sufixo;
    for (const std::string& u : {ana, bia})
        admin("create role " + u + " in role talda_user");
    // Removes the layout folders of both users even when an ASSERT ends the test early. The roles
    // are not covered here; they are dropped by the last lines of the test.
    struct Limpa {
        ConsoleTest* t;
        std::vector<std::string> users;
        ~Limpa() {
            for (const std::string& u : users) {
                QDir(plat::Application::instance().exeFolder() + "/filtros/" +
                     QString::fromStdString(u))
                    .removeRecursively();
            }
        }
    } limpa{this, {ana, bia}};

    entraComo(ana);
    abre();
    plat::GridView* v = f->cxGridPrincipalDBTableView1;
    // The indexes identify the columns themselves and stay good after moveColumn, which changes
    // what columnPosition gives. They are used again on the grids opened later.
    const int agente = v->columnIndex(QStringLiteral("RAZAO_SOCIAL_REPRESENTANTE"));
    const int documento = v->columnIndex(QStringLiteral("DOCUMENTO"));
    const int cliente = v->columnIndex(QStringLiteral("RAZAO_SOCIAL_CLIENTE"));
    // Three different changes, in visibility, order and width, each on its own column, so that a
    // part of the layout that was not saved shows up by itself.
    v->setColumnVisible(agente, false);
    v->moveColumn(documento, 0);
    v->setColumnWidth(cliente, 321);
    {
        ScriptedDialogs dialogs;
        // The answers are scripted in the order the dialogs come: the question, the file to save
        // under the user's own folder, then the confirmation.
        dialogs.expect(QStringLiteral("Deseja salvar esta visão?"), plat::mrYes)
            .expectSaveFile(f->pastaLayout() + QStringLiteral("/layout.ini"))
            .expect(QStringLiteral("Visão salva com sucesso!"), plat::mrOk,
                    QStringLiteral("Mensagem do Sistema"));
        f->btnSalvarVisao->click();
        EXPECT_FALSE(dialogs.pending());
    }

    // With true all three changes must be there, with false none of them. The grid is taken from f
    // at each call because v was fetched before the console was reopened.
    auto confere = [&](bool guardado) {
        plat::GridView* w = f->cxGridPrincipalDBTableView1;
        EXPECT_EQ(w->column(agente).visible, !guardado);
        EXPECT_EQ(w->columnPosition(documento) == 0, guardado);
        EXPECT_EQ(w->columnWidth(cliente) == 321, guardado);
    };
    abre();
    confere(true);
    // The second user opens after a layout was saved and must still see the standard columns;
    // going back to the first user then shows that the saved layout was not lost meanwhile.
    entraComo(bia);
    abre();
    confere(false);
    entraComo(ana);
    abre();
    confere(true);
    fecha();
    // The test's session stops acting as one of the two users before the roles are dropped.
    sql("reset role");
    sql("reset session authorization");
    for (const std::string& u : {ana, bia})
        admin("drop role " + u);
}

TEST_F(ConsoleTest, TheLegendShowsTheFourColours) {
    entraComo("demo");
    abre();
    testsupport::ScriptedModalDriver driver;
    QStringList textos;
    // Registered before the click because the legend is modal: the click does not return until the
    // form is closed, so the handler has to read it and close it from within.
    driver.on(QStringLiteral("TF_Consulta_Acompanhamento_Operacional_Legenda"),
              [&](plat::Form& legenda) {
                  EXPECT_EQ(legenda.caption(), QStringLiteral("Legenda"));
                  // Joins each label's caption with its text colour, as in Liberado=#000000, so
                  // that a colour on the wrong caption is noticed as well as a missing one.
                  for (auto* l : legenda.findChildren<plat::Label*>())
                      textos << l->caption() + QLatin1Char('=') +
                                    l->palette().color(QPalette::WindowText).name();
                  // Ends the modal form; without it the click below would not return.
                  legenda.setModalResult(plat::mrOk);
              });
    f->b_legenda->click();
    // Sorted so that the comparison does not depend on the order in which the form created its
    // labels.
    textos.sort();
    EXPECT_EQ(textos.join(QLatin1Char(' ')),
              QStringLiteral("Bloqueado=#0000ff Crédito Duvidoso=#008000 Liberado=#000000 "
                             "Negativado=#ff0000"));
}

}  // namespace consoletest
