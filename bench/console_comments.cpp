// The console's comments and ruler actions over a large database: 1,000,000
// receivable titles and 100,000 cheques generated over the demo, comments
// topped up to 1,000,000, a days-overdue search (1 to 30 days at the demo's
// reference date, about 20,000 rows) with the first band of the ruler chosen.
//
// - Moving the cursor over 500 rows of the result: the row's comment list and
//   its band's actions are loaded at each move. Against the same two
//   statements (values written in) for the same 500 rows run in-process
//   through libpq, every value read, mean per row; psql running them in one
//   session is measured beside it.
// - Registering two ticked actions on 2,000 marked rows (4,000 comments),
//   from the click to the reloaded lists and "Agenda" cells. Against one
//   INSERT … SELECT writing the same 4,000 rows through libpq; psql beside it.
#include <QApplication>
#include <QDate>
#include <QElapsedTimer>
#include <cstdio>
#include <memory>

#include "console/U_Consulta_Acompanhamento_Operacional.h"
#include "support/BenchMain.h"
#include "support/BenchSession.h"
#include "support/ClerkSession.h"
#include "support/ConsoleSearch.h"
#include "support/DemoData.h"
#include "support/Libpq.h"
#include "support/Psql.h"
#include "support/Scripted.h"
#include "support/TestDatabase.h"

namespace {

constexpr int kPrimeiraLinha = 1000;
constexpr int kLinhas = 500;
constexpr int kMarcadas = 2000;

std::unique_ptr<testsupport::TestDatabase> g_db;
testsupport::Conn g_session;
testsupport::Conn g_libpq;  // the baselines' own session, as the demo user
console::TF_Consulta_Acompanhamento_Operacional* g_console = nullptr;
QStringList g_carregas;    // the two statements of each row moved to, values written in
QStringList g_anteriores;  // the earlier-due check of each row moved to, likewise
QString g_insercao;        // the INSERT … SELECT of the registration's rows

void prepareDatabase() {
    g_db = std::make_unique<testsupport::TestDatabase>();
    testsupport::Conn c = g_db->connect();
    std::fprintf(stderr,
                 "loading the demo, generating 1,000,000 titles and 100,000 cheques and topping "
                 "the comments up to 1,000,000...\n");
    testsupport::loadDemo(c.get());
    testsupport::exec(c.get(), "select demo_cobranca.gerar_volume(1000000, 100000)");
    // Comments spread over every title (keys have gaps: titles are taken by
    // position), one in five recording a ruler action.
    testsupport::exec(c.get(), R"(
        insert into talda_fin.comentario_titulo_receber (id_comentario_titulo_receber,
               sequencial_titulo_receber, comentario, data_ocorrencia, data_prox_ocorrencia, usuario,
               id_param_regua_cobranca_rotina)
        select nextval('talda_fin.sq_comentario_titulo_receber'), t.sequencial_titulo_receber,
               'Contato com o cliente sobre o título em aberto.',
               timestamp '2025-06-01' + (g % 300) * interval '1 day',
               case when g % 3 = 0 then timestamp '2025-07-01' + (g % 40) * interval '1 day' end,
               (array['demo', 'demo_regiao', 'demo_equipe'])[1 + g % 3],
               case when g % 5 = 0 then 1 + g % 14 end
          from generate_series(1, 1000000 - (select count(*) from talda_fin.comentario_titulo_receber)) g
          join (select sequencial_titulo_receber,
                       row_number() over (order by sequencial_titulo_receber) - 1 as n
                  from talda_fin.titulo_receber) t
            on t.n = (g * 7919) % (select count(*) from talda_fin.titulo_receber))");
    testsupport::exec(c.get(), "vacuum analyze");
    std::fprintf(
        stderr, "comments: %s\n",
        testsupport::exec(c.get(), "select count(*) from talda_fin.comentario_titulo_receber")
            .c_str());
}

// The host's hand-over, as the demo user; the search and the first band.
void openConsole() {
    g_session = benchsupport::openFrame(*g_db);
    g_libpq = g_db->connect();
    testsupport::enterAsClerk(g_libpq.get(), {.sync = false});
    g_console = benchsupport::openDaysOverdueConsole();
    g_console->b_LocalizaClick();
    // The band "1 - 5" chosen: each row also loads that band's actions.
    g_console->MontaReguaCobranca(0);
    g_console->btnReguaSelecionado = g_console->pnlFiltroRegua[0];
    std::fprintf(stderr, "rows: %d\n", g_console->Q_Acompanhamento_Operacional->recordCount());
}

QString withValues(plat::Query& q) {
    return benchsupport::withLiterals(q);
}

// One pass over the rows learns the statements the console ran for each.
void aprendeCarregas() {
    plat::Query& q = *g_console->Q_Acompanhamento_Operacional;
    for (int r = kPrimeiraLinha; r < kPrimeiraLinha + kLinhas && r <= q.recordCount(); ++r) {
        q.setRecNo(r);
        g_carregas << withValues(*g_console->Q_Comentario)
                   << withValues(*g_console->Q_AcaoRealizar);
        g_anteriores << withValues(*g_console->Q_Vencimentos_Anteriores);
    }
}

void BM_MoveCursor(benchmark::State& state) {
    plat::Query& q = *g_console->Q_Acompanhamento_Operacional;
    if (q.recordCount() < kPrimeiraLinha + kLinhas) {
        state.SkipWithError("the search returned too few rows");
        return;
    }
    for (auto _ : state) {
        q.setRecNo(kPrimeiraLinha - 1);
        QElapsedTimer t;
        t.start();
        for (int r = kPrimeiraLinha; r < kPrimeiraLinha + kLinhas; ++r)
            q.setRecNo(r);
        state.SetIterationTime(double(t.nsecsElapsed()) / 1e9 / kLinhas);
        if (!g_console->Q_AcaoRealizar->active() || !g_console->Q_Comentario->active())
            state.SkipWithError("the loads did not run");
    }
    state.counters["rows"] = kLinhas;
}

// psql's own timing of each statement, summed and divided by the rows.
double psqlMs(const QString& script, benchmark::State& state) {
    QString error;
    double ms = 0;
    for (double one : benchsupport::psqlTimings(g_db->name(), script, error))
        ms += one;
    if (!error.isEmpty())
        state.SkipWithError(error.toStdString().c_str());
    return ms;
}

void BM_PsqlLoads(benchmark::State& state) {
    if (g_carregas.isEmpty()) {
        state.SkipWithError("the console's statements are not known yet");
        return;
    }
    const QString script = g_carregas.join(QStringLiteral(";\n")) + QStringLiteral(";\n");
    for (auto _ : state)
        state.SetIterationTime(psqlMs(script, state) / 1e3 / kLinhas);
}

void BM_LibpqLoads(benchmark::State& state) {
    if (g_carregas.isEmpty()) {
        state.SkipWithError("the console's statements are not known yet");
        return;
    }
    for (auto _ : state)
        state.SetIterationTime(benchsupport::libpqMs(g_libpq.get(), g_carregas, state) / 1e3 /
                               kLinhas);
}

// The third statement a row change runs: whether the row's client has
// earlier dues. Measured beside the loads, out of their goal.
void BM_LibpqEarlierDues(benchmark::State& state) {
    if (g_anteriores.isEmpty()) {
        state.SkipWithError("the console's statements are not known yet");
        return;
    }
    for (auto _ : state)
        state.SetIterationTime(benchsupport::libpqMs(g_libpq.get(), g_anteriores, state) / 1e3 /
                               kLinhas);
}

// The first 2,000 rows marked, once: the marks stay through the registrations.
void marcaLinhas() {
    plat::Query& q = *g_console->Q_Acompanhamento_Operacional;
    g_console->DS_Acompanhamento_Operacional->setEnabled(false);
    for (int r = 0; r < kMarcadas; ++r) {
        q.setRecNo(r + 1);
        q.edit();
        q.fieldByName(QStringLiteral("SELECIONADO")).setAsInteger(1);
        q.post();
    }
    g_console->DS_Acompanhamento_Operacional->setEnabled(true);
    q.setRecNo(2);
    q.setRecNo(1);  // a row change of its own: the lists follow the first row
}

// Every action of the band ticked (the reload after a registration clears them).
void ticaAcoes() {
    plat::Query& a = *g_console->Q_AcaoRealizar;
    for (int r = 1; r <= a.recordCount(); ++r) {
        a.setRecNo(r);
        a.edit();
        a.fieldByName(QStringLiteral("REGISTRAR_ACAO")).setAsInteger(1);
        a.post();
    }
}

// The same rows as one INSERT … SELECT over literal values.
QString insercao() {
    plat::Query& q = *g_console->Q_Acompanhamento_Operacional;
    plat::Query& a = *g_console->Q_AcaoRealizar;
    const int t = q.fieldByName(QStringLiteral("SEQUENCIAL_TITULO_RECEBER")).index();
    const int c = q.fieldByName(QStringLiteral("SEQUENCIAL_CHEQUE_PRE")).index();
    QStringList linhas, acoes;
    for (int r = 0; r < kMarcadas; ++r) {
        linhas << QStringLiteral("(%1, %2, %3)")
                      .arg(r)
                      .arg(q.valueAt(r, t).toInt())
                      .arg(q.valueAt(r, c).toInt());
    }
    for (int r = 0; r < a.recordCount(); ++r) {
        plat::DataSet::Peek peek(a, r);
        acoes
            << QStringLiteral("(%1, %2, %3, %4)")
                   .arg(r)
                   .arg(a.fieldByName(QStringLiteral("ID_PARAM_REGUA_COBRANCA_ROTINA")).asInteger())
                   .arg(benchsupport::sqlLiteral(
                       a.fieldByName(QStringLiteral("COMENTARIO_REALIZADO")).value()))
                   .arg(a.fieldByName(QStringLiteral("DIAS_PROXIMO_CONTATO")).asInteger());
    }
    return QStringLiteral(
               "INSERT INTO TALDA_FIN.COMENTARIO_TITULO_RECEBER (ID_COMENTARIO_TITULO_RECEBER, "
               "SEQUENCIAL_TITULO_RECEBER, SEQUENCIAL_CHEQUE_PRE, COMENTARIO, DATA_OCORRENCIA, "
               "DATA_PROX_OCORRENCIA, USUARIO, ID_OCORRENCIA_TITULO_RECEBER, "
               "ID_PARAM_REGUA_COBRANCA_ROTINA) "
               "SELECT NEXTVAL('talda_fin.sq_comentario_titulo_receber'), NULLIF(L.T, 0), "
               "CASE WHEN L.T > 0 THEN NULL ELSE NULLIF(L.C, 0) END, A.COMENTARIO, CURRENT_DATE, "
               "CASE WHEN A.DIAS > 0 THEN CURRENT_DATE + CAST(A.DIAS AS integer) END, "
               "SESSION_USER, "
               "NULL, A.ID FROM (VALUES %1) L(O, T, C) CROSS JOIN (VALUES %2) A(O, ID, COMENTARIO, "
               "DIAS)")
        .arg(linhas.join(QStringLiteral(", ")), acoes.join(QStringLiteral(", ")));
}

void BM_RegisterActions(benchmark::State& state) {
    marcaLinhas();
    if (g_console->Q_AcaoRealizar->recordCount() != 2) {
        state.SkipWithError("the first band should have two actions");
        return;
    }
    g_insercao = insercao();
    for (auto _ : state) {
        state.PauseTiming();
        ticaAcoes();
        const std::string antes = testsupport::exec(
            g_session.get(), "select count(*) from talda_fin.comentario_titulo_receber");
        testsupport::ScriptedDialogs dialogs;
        dialogs.expect(QStringLiteral("Confirma o Registro"), plat::mrYes);
        state.ResumeTiming();
        QElapsedTimer t;
        t.start();
        g_console->B_ConfirmaAcao->click();
        QApplication::processEvents();
        state.SetIterationTime(double(t.nsecsElapsed()) / 1e9);
        state.PauseTiming();
        const std::string depois = testsupport::exec(
            g_session.get(), "select count(*) from talda_fin.comentario_titulo_receber");
        if (std::stoll(depois) - std::stoll(antes) != 2 * kMarcadas)
            state.SkipWithError("the registration did not write 4,000 comments");
        state.ResumeTiming();
    }
}

void BM_PsqlInsertSelect(benchmark::State& state) {
    if (g_insercao.isEmpty()) {
        state.SkipWithError("the registration's rows are not known yet");
        return;
    }
    for (auto _ : state)
        state.SetIterationTime(psqlMs(g_insercao + QStringLiteral(";\n"), state) / 1e3);
}

void BM_LibpqInsertSelect(benchmark::State& state) {
    if (g_insercao.isEmpty()) {
        state.SkipWithError("the registration's rows are not known yet");
        return;
    }
    for (auto _ : state)
        state.SetIterationTime(benchsupport::libpqMs(g_libpq.get(), {g_insercao}, state) / 1e3);
}

BENCHMARK(BM_MoveCursor)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(3);
BENCHMARK(BM_LibpqLoads)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(3);
BENCHMARK(BM_LibpqEarlierDues)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(3);
BENCHMARK(BM_PsqlLoads)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(3);
BENCHMARK(BM_RegisterActions)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(5);
BENCHMARK(BM_LibpqInsertSelect)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(5);
BENCHMARK(BM_PsqlInsertSelect)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(5);

}  // namespace

int main(int argc, char** argv) {
    benchsupport::BenchApplication app(argc, argv);
    prepareDatabase();
    openConsole();
    aprendeCarregas();
    const int rc = benchsupport::runWithGoals(
        argc, argv,
        {{"BM_MoveCursor", "BM_LibpqLoads", 3.0,
          "comment and ruler-action loads per row moved to, vs the same two statements through "
          "libpq"},
         {"BM_RegisterActions", "BM_LibpqInsertSelect", 3.0,
          "registering two actions on 2,000 marked rows, vs one INSERT ... SELECT of the 4,000 "
          "rows through libpq"}});
    if (g_console)
        g_console->release();
    g_libpq.reset();
    benchsupport::closeFrame(g_session, g_db);
    return rc;
}
