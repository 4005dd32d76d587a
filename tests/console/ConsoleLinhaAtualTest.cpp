// What follows the console's current row: the actions on it, its summary,
// its comments and the buttons that act on it belong to the row the grid
// shows selected, and to nothing when the grid shows none.
#include <QTest>

#include <gtest/gtest.h>

#include "console/ConsoleFixture.h"
#include "support/Scripted.h"

using consoletest::ConsoleTest;
using testsupport::ScriptedDialogs;
using testsupport::ScriptedModalDriver;

namespace consolelinhaatualtest {

class LinhaAtualTest : public ConsoleTest {
  protected:
    plat::Query& q() { return *f->Q_Acompanhamento_Operacional; }
    plat::GridView* grade() { return f->cxGridPrincipalDBTableView1; }
    std::string escritos() {
        return sql(
            "select (select count(*) from talda_fin.historico_bloqueio_cliente) || '|' || "
            "(select count(*) from talda_fin.ocorrencia_titulo_receber)");
    }
    // The status beside the summary as the clerk sees it.
    QString status() { return f->dbStatus->isVisibleTo(f) ? f->dbStatus->text() : QString(); }
    // Nothing of a row is left on the screen.
    void semLinha() {
        EXPECT_FALSE(f->Q_Resumo->active());
        EXPECT_FALSE(f->Q_ResumoRede->active());
        EXPECT_EQ(f->dbSaldoCliente->text(), QString());
        EXPECT_EQ(status(), QString());
        EXPECT_FALSE(f->Q_Comentario->active() && !f->Q_Comentario->isEmpty());
        EXPECT_FALSE(f->Q_AcaoRealizar->active());
        for (QWidget* w : std::initializer_list<QWidget*>{
                 f->SpeedButton3, f->b_Historico, f->b_Vencimento, f->btnAdiciona, f->btnModifica,
                 f->btnExclui, f->B_ConfirmaAcao})
            EXPECT_FALSE(w->isEnabled()) << w->objectName().toStdString();
        EXPECT_EQ(f->SpeedButton3->text(), QStringLiteral("&Título"));
        EXPECT_FALSE(f->EnviarDuvidoso1->isEnabled());
    }
};

TEST_F(LinhaAtualTest, WithNoRowShownTheRowActionsDoNothingAndOnARowTheyActOnIt) {
    // A first band no overdue row can fall in, preselected by the ruler.
    admin("update talda_fin.parametro_regua_cobranca set ativa = 0");
    admin(
        "insert into talda_fin.parametro_regua_cobranca (id_parametro_regua_cobranca, "
        "dias_atraso_inicial, dias_atraso_final, descricao, ativa) values (401, 0, 0, 'Hoje', 1), "
        "(402, 1, 99999, 'Vencidos', 1)");
    entraComo("demo");
    abre();
    ASSERT_EQ(f->CBCriterio->itemIndex(), 2);
    QTest::keyClick(f, Qt::Key_F9);
    ASSERT_GT(q().recordCount(), 1);
    EXPECT_EQ(grade()->viewRowCount(), 0);
    EXPECT_LT(grade()->focusedRow(), 0);
    semLinha();

    const std::string antes = escritos();
    const struct {
        const char* acao;
        Qt::Key tecla;
        Qt::KeyboardModifiers mod;
    } atalhos[] = {
        {"Negativar", Qt::Key_F10, Qt::NoModifier},
        {"Bloquear", Qt::Key_F11, Qt::NoModifier},
        {"Desbloquear", Qt::Key_F12, Qt::NoModifier},
        {"Enviar Jurídico", Qt::Key_J, Qt::ControlModifier},
        {"Enviar Perdas Mercantis", Qt::Key_M, Qt::ControlModifier},
        {"Enviar Duvidoso", Qt::Key_D, Qt::ControlModifier},
        {"Inserir Comentário", Qt::Key_C, Qt::ControlModifier},
        {"Vencimentos Anteriores", Qt::Key_V, Qt::ControlModifier},
    };
    for (const auto& a : atalhos) {
        SCOPED_TRACE(a.acao);
        ScriptedDialogs nenhumaPergunta;
        ScriptedModalDriver nenhumaJanela;
        QTest::keyClick(f, a.tecla, a.mod);
        EXPECT_TRUE(nenhumaPergunta.log.empty());
        EXPECT_TRUE(nenhumaJanela.shown.empty());
        EXPECT_EQ(escritos(), antes);
    }

    // The clerk takes the band of the overdue rows and chooses a row of
    // another client than the first: what he blocks is that row's client.
    QTest::mouseClick(f->pnlFiltroRegua[1], Qt::LeftButton);
    ASSERT_GT(grade()->viewRowCount(), 1);
    const int cliente = q().fieldByName(QStringLiteral("CODIGO_CLIENTE")).index();
    const QString primeiro = q().valueAt(grade()->rowsInViewOrder().front(), cliente).toString();
    int escolhida = -1;
    for (int r : grade()->rowsInViewOrder()) {
        if (q().valueAt(r, cliente).toString() != primeiro) {
            escolhida = r;
            break;
        }
    }
    ASSERT_GE(escolhida, 0);
    grade()->focusRow(escolhida);
    EXPECT_EQ(grade()->focusedRow(), escolhida);
    EXPECT_TRUE(f->SpeedButton3->isEnabled());
    EXPECT_EQ(f->dbStatus->isVisibleTo(f), true);
    const std::string codigo = q().valueAt(escolhida, cliente).toString().toStdString();
    ScriptedDialogs dialogs;
    dialogs.expect(QStringLiteral("Deseja bloquear o cliente ") +
                       q().fieldByName(QStringLiteral("RAZAO_SOCIAL_CLIENTE")).asString() +
                       QStringLiteral(" ?"),
                   plat::mrYes);
    QTest::keyClick(f, Qt::Key_F11);
    EXPECT_FALSE(dialogs.pending());
    EXPECT_EQ(sql("select string_agg(distinct codigo_cliente::text, ',') from "
                  "talda_fin.historico_bloqueio_cliente where motivo = 'INADIMPLENTE' and "
                  "usuario = 'demo' and data >= current_date"),
              codigo);
    // Back on the row it was on, which stays the one shown selected.
    EXPECT_EQ(q().valueAt(grade()->focusedRow(), cliente).toString().toStdString(), codigo);
}

TEST_F(LinhaAtualTest, ASearchWithoutRowsOrAChangeOfCriterionLeavesNothingOfThePreviousRow) {
    entraComo("demo");
    abre();
    const struct {
        const char* caso;
        std::function<void()> acao;
    } casos[] = {
        {"a search that finds nothing", [&] { pesquisaDias(5000, 6000); }},
        {"another criterion", [&] { f->CBCriterio->setItemIndex(1); }},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.caso);
        pesquisaDias(1, 30);
        // A cheque row with comments: its summary, comments and buttons are shown.
        const int especie = q().fieldByName(QStringLiteral("ESPECIE")).index();
        for (int r : grade()->rowsInViewOrder()) {
            if (q().valueAt(r, especie).toString() == QLatin1String("CHE")) {
                grade()->focusRow(r);
                break;
            }
        }
        ASSERT_EQ(f->SpeedButton3->text(), QStringLiteral("&Cheque"));
        f->AtualizaResumoCliente();
        ASSERT_TRUE(f->Q_Resumo->active());
        ASSERT_FALSE(f->dbSaldoCliente->text().isEmpty());
        ASSERT_FALSE(status().isEmpty());
        ASSERT_TRUE(f->Q_Comentario->active());
        ASSERT_TRUE(f->btnAdiciona->isEnabled());

        c.acao();
        semLinha();
        EXPECT_FALSE(f->b_Email->isEnabled());
        // The summary's timer brings nothing back either.
        QTest::qWait(300);
        EXPECT_FALSE(f->Q_Resumo->active());
    }
}

}  // namespace consolelinhaatualtest
