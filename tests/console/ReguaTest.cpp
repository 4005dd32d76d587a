// The collection ruler in the console: the strip of band panels, the counts
// per band, the band filter, the band's actions and their registration as
// comments on the marked rows.
#include <QApplication>
#include <QTest>
#include <algorithm>

#include <gtest/gtest.h>

#include "console/ConsoleFixture.h"
#include "console/U_AcompanhamentoCobranca.h"
#include "frame/U_Erro.h"
#include "support/Scripted.h"
#include "ui/Application.h"
#include "ui/Clock.h"

using consoletest::ConsoleTest;
using testsupport::ScriptedDialogs;
using testsupport::ScriptedModalDriver;

namespace {

class ReguaTest : public ConsoleTest {
  protected:
    QStringList faixasDaTira() const {
        QStringList out;
        for (plat::Label* l : f->lblPeriodo)
            out << l->caption();
        return out;
    }

    int selecionado() const {
        return f->btnReguaSelecionado ? f->btnReguaSelecionado->property("Tag").toInt() : 0;
    }

    bool azul(int painel) const {
        return f->lblPeriodo[size_t(painel - 1)]->palette().color(QPalette::WindowText) ==
                   QColor(Qt::blue) &&
               f->lblQtdeTitulo[size_t(painel - 1)]->palette().color(QPalette::Window) ==
                   QColor(Qt::blue);
    }

    void clica(int painel) {
        QTest::mouseClick(f->pnlFiltroRegua[size_t(painel - 1)], Qt::LeftButton);
    }

    // ATRASO of the rows the grid shows, and of every row of the result.
    std::vector<qint64> atrasos(bool mostrados) const {
        plat::Query& q = *f->Q_Acompanhamento_Operacional;
        const int c = q.fieldByName(QStringLiteral("ATRASO")).index();
        std::vector<qint64> out;
        if (mostrados) {
            for (int r : f->cxGridPrincipalDBTableView1->rowsInViewOrder())
                out.push_back(q.valueAt(r, c).toInt());
        } else {
            for (int r = 0; r < q.recordCount(); ++r)
                out.push_back(q.valueAt(r, c).toInt());
        }
        return out;
    }

    // A ruler of its own: the demo's bands switched off.
    void regua(const std::string& faixas) {
        admin("update talda_fin.parametro_regua_cobranca set ativa = 0");
        admin(
            "insert into talda_fin.parametro_regua_cobranca (id_parametro_regua_cobranca, "
            "dias_atraso_inicial, dias_atraso_final, descricao, ativa) values " +
            faixas);
    }

    void marca(int linha, const char* campo, plat::Query& q) {
        q.setRecNo(linha + 1);
        q.edit();
        q.fieldByName(QString::fromLatin1(campo)).setAsInteger(1);
        q.post();
    }
};

}  // namespace

TEST_F(ReguaTest, TheHighlightedBandStaysTheSameBandWhileTheStripMoves) {
    carregaDemo("135_demo_regua_comentarios.sql");
    entraComo("demo");
    abre();
    // Nine active bands: the first seven show, only "next" is on.
    EXPECT_FALSE(f->pnlReguaCobranca->isHidden());
    EXPECT_FALSE(f->gbAcaoRealizar->isHidden());
    const QStringList primeiras = {"1 - 5",   "6 - 10",  "11 - 15", "16 - 30",
                                   "31 - 45", "46 - 60", "61 - 90"};
    EXPECT_EQ(faixasDaTira(), primeiras);
    EXPECT_EQ(f->lblDescricaoPeriodo[1]->caption(), QStringLiteral("Primeiro contato "));
    EXPECT_FALSE(f->btnAnterior->isEnabled());
    EXPECT_TRUE(f->btnPosterior->isEnabled());

    // The search counts each band's rows and filters the grid to band 1.
    f->b_LocalizaClick();
    EXPECT_EQ(selecionado(), 1);
    EXPECT_TRUE(azul(1));
    const std::vector<qint64> todos = atrasos(false);
    for (int k = 0; k < 7; ++k) {
        const int a = primeiras[k].section(' ', 0, 0).toInt(),
                  b = primeiras[k].section(' ', 2, 2).toInt();
        const auto n =
            std::count_if(todos.begin(), todos.end(), [&](qint64 d) { return d >= a && d <= b; });
        EXPECT_EQ(f->lblQtdeTitulo[size_t(k)]->caption(), QString::number(n)) << k;
        EXPECT_GT(n, 0) << k;
    }

    // Band 3: the grid keeps exactly the rows 11 to 15 days overdue.
    clica(3);
    EXPECT_EQ(selecionado(), 3);
    EXPECT_TRUE(azul(3));
    EXPECT_FALSE(azul(1));
    const std::vector<qint64> mostrados = atrasos(true);
    EXPECT_EQ(qint64(mostrados.size()), std::count_if(todos.begin(), todos.end(),
                                                      [](qint64 d) { return d >= 11 && d <= 15; }));
    for (qint64 d : mostrados)
        EXPECT_TRUE(d >= 11 && d <= 15) << d;
    // The first row of the band is current, with its comments and the band's actions.
    EXPECT_EQ(f->Q_Acompanhamento_Operacional->recNo() - 1,
              f->cxGridPrincipalDBTableView1->rowsInViewOrder().front());
    EXPECT_TRUE(f->Q_Comentario->active());
    ASSERT_TRUE(f->Q_AcaoRealizar->active());
    EXPECT_EQ(f->Q_AcaoRealizar->fieldByName(QStringLiteral("FAIXA")).asString(),
              QStringLiteral("11 - 15"));
    EXPECT_TRUE(f->B_ConfirmaAcao->isEnabled());

    // Clicking the highlighted band again changes nothing.
    int aberturas = 0;
    f->Q_Comentario->afterOpen = [&](plat::DataSet&) { ++aberturas; };
    f->cxGridPrincipalDBTableView1->focusRow(
        f->cxGridPrincipalDBTableView1->rowsInViewOrder().back());
    const int outra = f->Q_Acompanhamento_Operacional->recNo();
    aberturas = 0;
    clica(3);
    EXPECT_EQ(aberturas, 0);
    EXPECT_EQ(f->Q_Acompanhamento_Operacional->recNo(), outra);
    EXPECT_EQ(atrasos(true), mostrados);

    // "Next": bands 2 to 8, the same band one panel to the left.
    f->btnPosterior->click();
    EXPECT_EQ(faixasDaTira(), (QStringList{"6 - 10", "11 - 15", "16 - 30", "31 - 45", "46 - 60",
                                           "61 - 90", "91 - 180"}));
    EXPECT_EQ(selecionado(), 2);
    EXPECT_TRUE(azul(2));
    EXPECT_FALSE(azul(3));
    EXPECT_TRUE(f->btnAnterior->isEnabled());
    EXPECT_TRUE(f->btnPosterior->isEnabled());
    f->btnPosterior->click();
    EXPECT_EQ(f->lblPeriodo[6]->caption(), QStringLiteral("181 - 9999"));
    EXPECT_EQ(selecionado(), 1);
    EXPECT_FALSE(f->btnPosterior->isEnabled());
    f->btnPosterior->click();  // off: nothing moves
    EXPECT_EQ(f->lblPeriodo[0]->caption(), QStringLiteral("11 - 15"));

    // Once the band leaves the strip, the band coming into its place is taken.
    f->btnAnterior->click();
    f->btnAnterior->click();
    EXPECT_EQ(faixasDaTira(), primeiras);
    EXPECT_EQ(selecionado(), 3);
    clica(1);
    f->btnPosterior->click();
    EXPECT_EQ(selecionado(), 1);
    EXPECT_EQ(f->lblPeriodo[0]->caption(), QStringLiteral("6 - 10"));
    EXPECT_EQ(f->Q_AcaoRealizar->fieldByName(QStringLiteral("FAIXA")).asString(),
              QStringLiteral("6 - 10"));
    for (qint64 d : atrasos(true))
        EXPECT_TRUE(d >= 6 && d <= 10) << d;
    f->btnAnterior->click();
    EXPECT_EQ(selecionado(), 2);

    // A search keeps the band chosen.
    f->b_LocalizaClick();
    EXPECT_EQ(selecionado(), 2);
    EXPECT_TRUE(azul(2));
    EXPECT_FALSE(atrasos(true).empty());
    for (qint64 d : atrasos(true))
        EXPECT_TRUE(d >= 6 && d <= 10) << d;
}

TEST_F(ReguaTest, ARowCountsInTheFirstBandThatHoldsIt) {
    regua("(201, 1, 30, 'Um a trinta', 1), (202, 31, 60, 'Trinta e um a sessenta', 1)");
    entraComo("demo");
    abre();
    plat::Query atrasos;
    atrasos.sql().setText(QStringLiteral(
        "select * from (values (45), (10), (30), (31), (61), (0), (null)) v(atraso)"));
    atrasos.open();
    auto contagens = [&] {
        plat::Query& p = *f->Q_ParametroReguaCobranca;
        QStringList out;
        const int c = p.fieldByName(QStringLiteral("QTDE_TITULO")).index();
        for (int r = 0; r < p.recordCount(); ++r)
            out << p.valueAt(r, c).toString();
        return out.join(QLatin1Char(' '));
    };
    f->ContaTitulosRegua(atrasos);
    EXPECT_EQ(contagens(), QStringLiteral("2 2"));
    f->SomaTituloFaixa(45);
    EXPECT_EQ(contagens(), QStringLiteral("2 3"));

    // Overlapping bands: the first in order takes the row.
    admin(
        "update talda_fin.parametro_regua_cobranca set dias_atraso_final = 50 where "
        "id_parametro_regua_cobranca = 201");
    f->ContaTitulosRegua(atrasos);
    EXPECT_EQ(contagens(), QStringLiteral("4 0"));
    // The strip shows the counts.
    f->MontaReguaCobranca(0);
    EXPECT_EQ(f->lblPeriodo[0]->caption(), QStringLiteral("1 - 50"));
    EXPECT_EQ(f->lblQtdeTitulo[0]->caption(), QStringLiteral("4"));
    EXPECT_EQ(f->lblQtdeTitulo[1]->caption(), QStringLiteral("0"));
    EXPECT_EQ(f->lblPeriodo[2]->caption(), QString());
    EXPECT_FALSE(f->pnlFiltroRegua[2]->isEnabled());
    EXPECT_FALSE(f->btnPosterior->isEnabled());
}

TEST_F(ReguaTest, TicksStayWhileRowsAreMarkedAndTheirColumnsShowWhole) {
    regua("(311, 1, 99999, 'Todas', 1)");
    admin(
        "insert into talda_fin.param_regua_cobranca_rotina (id_param_regua_cobranca_rotina, "
        "id_parametro_regua_cobranca, id_rotina_cobranca) values (311, 311, 1), (312, 311, 3)");
    entraComo("demo");
    abre();
    f->b_LocalizaClick();
    plat::Query& q = *f->Q_Acompanhamento_Operacional;
    plat::Query& a = *f->Q_AcaoRealizar;
    plat::GridView* v = f->cxGridPrincipalDBTableView1;
    ASSERT_TRUE(a.active());
    ASSERT_GT(v->viewRowCount(), 3);
    auto ticadas = [&] {
        QStringList out;
        if (!a.active())
            return out;
        const int id = a.fieldByName(QStringLiteral("ID_PARAM_REGUA_COBRANCA_ROTINA")).index();
        const int r = a.fieldByName(QStringLiteral("REGISTRAR_ACAO")).index();
        for (int l = 0; l < a.recordCount(); ++l) {
            if (a.valueAt(l, r).toInt() == 1)
                out << a.valueAt(l, id).toString();
        }
        return out;
    };
    marca(1, "REGISTRAR_ACAO", a);
    ASSERT_EQ(ticadas(), QStringList{QStringLiteral("312")});

    // Marking a row moves the cursor to it; marking every row walks them all.
    const int linha = v->rowsInViewOrder()[2];
    v->focusRow(linha);
    marca(linha, "SELECIONADO", q);
    EXPECT_EQ(ticadas(), QStringList{QStringLiteral("312")});
    f->btnSelecionarTodos->click();
    EXPECT_EQ(ticadas(), QStringList{QStringLiteral("312")});
    EXPECT_EQ(q.recNo(), linha + 1);

    // Registered, they are done: the ticks go.
    {
        ScriptedDialogs dialogs;
        dialogs.expect(QStringLiteral("Confirma o Registro"), plat::mrYes);
        f->B_ConfirmaAcao->click();
        EXPECT_FALSE(dialogs.pending());
    }
    EXPECT_EQ(sql("select count(*) from talda_fin.comentario_titulo_receber where "
                  "id_param_regua_cobranca_rotina = 312"),
              std::to_string(v->viewRowCount()));
    EXPECT_TRUE(ticadas().isEmpty());

    // "Ação Realizada" and "Registrar Ação" are in sight without scrolling.
    f->activateWindow();
    QApplication::processEvents();
    plat::GridView* acoes = f->cxGridAcaoRealizarDBTableView1;
    int largura = 0;
    for (int c = 0; c < acoes->columnCount(); ++c) {
        if (acoes->columnShown(c))
            largura += acoes->columnWidth(c);
    }
    EXPECT_LE(largura, acoes->viewport()->width());
}

TEST_F(ReguaTest, RegisteringWritesEachTickedActionOnEveryMarkedRow) {
    // One band over every overdue row, with two actions and one without a comment.
    regua("(301, 1, 99999, 'Todas', 1)");
    admin(
        "insert into talda_fin.param_regua_cobranca_rotina (id_param_regua_cobranca_rotina, "
        "id_parametro_regua_cobranca, id_rotina_cobranca) values (301, 301, 1), (302, 301, 3), "
        "(303, 301, 11)");
    entraComo("demo");
    abre();
    f->b_LocalizaClick();
    plat::Query& q = *f->Q_Acompanhamento_Operacional;
    plat::Query& a = *f->Q_AcaoRealizar;
    ASSERT_EQ(selecionado(), 1);
    ASSERT_TRUE(a.active());
    ASSERT_EQ(a.recordCount(), 3);
    EXPECT_EQ(a.fieldByName(QStringLiteral("ACAO_REALIZADA")).asInteger(), 0);

    // Nothing ticked; then nothing marked.
    {
        ScriptedDialogs dialogs;
        dialogs
            .expect(QStringLiteral("Confirma o Registro da Ação para os Títulos Selecionados?"),
                    plat::mrYes)
            .expect(QStringLiteral("Atenção! Nenhuma Ação selecionada. Por favor verifique."));
        f->B_ConfirmaAcao->click();
        EXPECT_EQ(dialogs.log.at(1).type, plat::MsgType::Warning);
    }
    const std::string conta = "select count(*) from talda_fin.comentario_titulo_receber";
    const std::string antes = sql(conta);
    auto tica = [&](int linha) { marca(linha, "REGISTRAR_ACAO", a); };
    tica(0);
    tica(1);
    {
        ScriptedDialogs dialogs;
        dialogs.expect(QStringLiteral("Confirma o Registro"), plat::mrYes)
            .expect(QStringLiteral(
                "ATENÇÃO! Não existem registros selecionados. Por favor verifique."));
        f->B_ConfirmaAcao->click();
        EXPECT_EQ(dialogs.log.at(1).type, plat::MsgType::Error);
    }
    // Nothing was written: the ticks wait for the rows to be marked.
    const int registrar = a.fieldByName(QStringLiteral("REGISTRAR_ACAO")).index();
    EXPECT_EQ(a.valueAt(0, registrar).toInt(), 1);
    EXPECT_EQ(a.valueAt(1, registrar).toInt(), 1);

    // Three marked rows: two titles and a cheque.
    const int especie = q.fieldByName(QStringLiteral("ESPECIE")).index();
    std::vector<int> linhas;
    for (const char* e : {"TIT", "CHE", "TIT"}) {
        for (int r : f->cxGridPrincipalDBTableView1->rowsInViewOrder()) {
            if (q.valueAt(r, especie).toString() == QLatin1String(e) &&
                std::find(linhas.begin(), linhas.end(), r) == linhas.end()) {
                linhas.push_back(r);
                break;
            }
        }
    }
    ASSERT_EQ(linhas.size(), 3u);
    for (int r : linhas)
        marca(r, "SELECIONADO", q);
    f->cxGridPrincipalDBTableView1->focusRow(linhas[1]);  // the cheque's row is current
    const std::string cheque =
        q.fieldByName(QStringLiteral("SEQUENCIAL_CHEQUE_PRE")).asString().toStdString();

    // An action without a comment of its own stops everything before anything is written.
    tica(0);
    tica(2);
    {
        ScriptedDialogs dialogs;
        dialogs.expect(QStringLiteral("Confirma o Registro"), plat::mrYes)
            .expect(QStringLiteral("Atenção! A Ação Realizar (11-Analisar baixa como perda) não "
                                   "possui comentário! Por favor verifique."));
        f->B_ConfirmaAcao->click();
        EXPECT_EQ(dialogs.log.at(1).type, plat::MsgType::Warning);
    }
    EXPECT_EQ(sql(conta), antes);

    // "No" to the question writes nothing either.
    a.setRecNo(3);
    a.edit();
    a.fieldByName(QStringLiteral("REGISTRAR_ACAO")).setAsInteger(0);
    a.post();
    {
        ScriptedDialogs dialogs;
        dialogs.expect(QStringLiteral("Confirma o Registro"), plat::mrNo);
        f->B_ConfirmaAcao->click();
    }
    EXPECT_EQ(sql(conta), antes);

    // The database refusing the cheque's second comment leaves none of the six.
    admin(
        "create function public.recusa_comentario_teste() returns trigger language plpgsql as $$ "
        "begin if new.sequencial_cheque_pre is not null and new.id_param_regua_cobranca_rotina = "
        "302 then raise exception 'comentario recusado pelo banco'; end if; return new; end $$; "
        "create trigger recusa_comentario_teste before insert on "
        "talda_fin.comentario_titulo_receber for each row execute function "
        "public.recusa_comentario_teste()");
    {
        ScriptedDialogs dialogs;
        dialogs.expect(QStringLiteral("Confirma o Registro"), plat::mrYes);
        ScriptedModalDriver erro;
        QString mostrado;
        erro.on(QStringLiteral("TF_Erro"), [&](plat::Form& form) {
            mostrado = static_cast<frame::TF_Erro&>(form).Memo1->text();
            form.closeForm();
        });
        // As from the event loop: the error reaches the error dialog.
        plat::guard([&] { f->B_ConfirmaAcao->click(); });
        EXPECT_FALSE(dialogs.pending());
        EXPECT_TRUE(mostrado.contains(QStringLiteral("comentario recusado pelo banco")))
            << mostrado.toStdString();
    }
    admin(
        "drop trigger recusa_comentario_teste on talda_fin.comentario_titulo_receber; "
        "drop function public.recusa_comentario_teste()");
    EXPECT_EQ(sql(conta), antes);
    // The lists were reloaded all the same; nothing was written, so the ticks stay.
    EXPECT_EQ(a.valueAt(0, registrar).toInt(), 1);
    EXPECT_EQ(a.valueAt(1, registrar).toInt(), 1);

    {
        ScriptedDialogs dialogs;
        dialogs.expect(QStringLiteral("Confirma o Registro"), plat::mrYes);
        f->B_ConfirmaAcao->click();
        EXPECT_FALSE(dialogs.pending());
    }
    // Six comments, each tied to its own row's title or cheque only.
    const int seqTit = q.fieldByName(QStringLiteral("SEQUENCIAL_TITULO_RECEBER")).index();
    const int seqChe = q.fieldByName(QStringLiteral("SEQUENCIAL_CHEQUE_PRE")).index();
    QStringList esperados;
    for (int r : linhas) {
        for (const char* acao : {"301|E-mail de lembrete de vencimento enviado ao cliente.|3",
                                 "302|Contato telefônico com o financeiro do cliente.|5"}) {
            const bool titulo = q.valueAt(r, especie).toString() == QLatin1String("TIT");
            esperados << (titulo ? q.valueAt(r, seqTit).toString() + QStringLiteral("|-|")
                                 : QStringLiteral("-|") + q.valueAt(r, seqChe).toString() +
                                       QLatin1Char('|')) +
                             QString::fromUtf8(acao);
        }
    }
    esperados.sort();
    const std::string gravados = sql(
        "select string_agg(concat_ws('|', coalesce(sequencial_titulo_receber::text, '-'), "
        "coalesce(sequencial_cheque_pre::text, '-'), c.id_param_regua_cobranca_rotina, "
        "comentario, cast(data_prox_ocorrencia as pg_catalog.date) - current_date), ',' order by "
        "1) "
        "from talda_fin.comentario_titulo_receber c where id_comentario_titulo_receber > "
        "(select max(id_comentario_titulo_receber) - 6 from talda_fin.comentario_titulo_receber)");
    QStringList lidos = QString::fromStdString(gravados).split(QLatin1Char(','));
    lidos.sort();
    EXPECT_EQ(lidos.join(QLatin1Char('\n')).toStdString(),
              esperados.join(QLatin1Char('\n')).toStdString());
    EXPECT_EQ(sql(conta), std::to_string(std::stoll(antes) + 6));
    EXPECT_EQ(sql("select count(distinct usuario || to_char(data_ocorrencia, 'YYYY-MM-DD')) || "
                  "min(usuario) || min(to_char(data_ocorrencia, 'YYYY-MM-DD')) from "
                  "talda_fin.comentario_titulo_receber where id_param_regua_cobranca_rotina in "
                  "(301, 302)"),
              "1demo" + plat::Clock::now().date().toString("yyyy-MM-dd").toStdString());

    // Afterwards both actions read as done for the cheque's row, the ticks are
    // gone, and "Agenda" shows the next contact (the later of the two).
    ASSERT_TRUE(a.active());
    const int realizada = a.fieldByName(QStringLiteral("ACAO_REALIZADA")).index();
    EXPECT_EQ(a.valueAt(0, realizada).toInt(), 1);
    EXPECT_EQ(a.valueAt(1, realizada).toInt(), 1);
    EXPECT_EQ(a.valueAt(2, realizada).toInt(), 0);
    for (int r = 0; r < 3; ++r)
        EXPECT_EQ(a.valueAt(r, registrar).toInt(), 0);
    EXPECT_EQ(q.fieldByName(QStringLiteral("SEQUENCIAL_CHEQUE_PRE")).asString().toStdString(),
              cheque);
    const QString agenda =
        QString::fromStdString(sql("select to_char(current_date + 5, 'DD/MM/YYYY')"));
    const int colAgenda = q.fieldByName(QStringLiteral("DATA_AGENDA")).index();
    for (int r : linhas)
        EXPECT_EQ(q.valueAt(r, colAgenda).toString(), agenda);
    EXPECT_EQ(
        f->Q_Comentario->fieldByName(QStringLiteral("ID_PARAM_REGUA_COBRANCA_ROTINA")).asInteger(),
        302);

    // A double click on the actions opens the current comment.
    ScriptedModalDriver driver;
    driver.on(QStringLiteral("TF_AcompanhamentoCobranca"), [&](plat::Form& form) {
        EXPECT_EQ(f->acompanhamentoCobranca().DBRichEdit1->text().left(9),
                  QStringLiteral("Contato t"));
        EXPECT_TRUE(f->acompanhamentoCobranca().cbProxAcompanhamento->checked());
        form.closeForm();
    });
    f->cxGridAcaoRealizarDBTableView1->onDblClick(*f->cxGridAcaoRealizarDBTableView1);
    EXPECT_EQ(driver.shown.size(), 1u);
}
