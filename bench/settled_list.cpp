// The settlement workbench's settled tab over a period holding 200,000
// settlements (title settlements, bank movements, cheques and conversions),
// from the search button to the filled grid with its totals, against psql
// running the same statement (its parameters written in as literals) with
// its output sent to /dev/null, in the same run.
#include <QDate>
#include <memory>

#include "settlement/U_Recebimento_Titulo.h"
#include "support/BenchMain.h"
#include "support/BenchSession.h"
#include "support/Psql.h"
#include "support/TestDatabase.h"

namespace {

// prepareDatabase() sets the database and openWorkbench() the screen. The statement is written by
// BM_SettledSearch after its loop and read by BM_PsqlSettled.
std::unique_ptr<testsupport::TestDatabase> g_db;
settlement::TF_Recebimento_Titulo* g_tela = nullptr;
QString g_statement;

// 200,000 titles settled in January 2030: 170,000 by title settlements,
// 20,000 in 2,000 bank movements of ten titles, 8,000 by cheques and 2,000
// by conversions of one title into one note.
void generateSettlements(PGconn* c) {
    // One number n ties all the inserts together: title n has key 3000000 + n and value 100 + n %
    // 500. Titles 1 to 200,000 are settled by the statements below, each range in its own way.
    // Titles 202,001 to 204,000 are the notes that the conversions produce, marked with origin
    // 'D'; 200,001 to 202,000 get no settlement.
    testsupport::exec(
        c,
        "insert into talda_fin.titulo_receber (sequencial_titulo_receber, codigo_empresa, "
        "codigo_empresa_local, numero_titulo, sequencial_especie_titulo, id_especie_cobranca, "
        "codigo_cliente, codigo_representante, data_emissao, data_vencimento_original, "
        "data_vencimento, valor, codigo_indice, origem) "
        "select 3000000 + n, 1, 1, 'BX-' || lpad(n::text, 6, '0'), 1, 2, 19801, 5104, "
        "date '2029-12-01', date '2030-01-05', date '2030-01-05', 100 + n % 500, 1, "
        "case when n > 202000 then 'D' end "
        "from generate_series(1, 204000) n");
    // n % 28 gives 0 to 27, so the dates run from 1 to 28 January and stay inside the period
    // searched. The amount repeats the title's formula, which settles it in full.
    testsupport::exec(
        c,
        "insert into talda_fin.recebimento_fatura (sequencial_titulo_receber, codigo_tipo_baixa, "
        "data, valor_bruto, valor_liquido) "
        "select 3000000 + n, 3, date '2030-01-01' + (n % 28), 100 + n % 500, 100 + n % 500 "
        "from generate_series(1, 170000) n");
    testsupport::exec(
        c,
        "insert into talda_fin.movimento_bancario (sequencial_movimento_bancario, "
        "sequencial_conta_corrente, data, codigo_historico, codigo_especie_movimento, documento, "
        "origem, valor, codigo_empresa) "
        "select 5000000 + m, 2, date '2030-01-01' + (m % 28), 10, 'CRE', 'MOV-' || m, 'R', 1000, 1 "
        "from generate_series(1, 2000) m");
    // Integer division groups ten titles under each movement: n = 170001 to 170010 give movement
    // 1, and n = 190000 gives 2000. The date is worked out from the movement's number, not from n,
    // so it equals the date of the movement: n = 170025 belongs to movement 3, dated 4 January.
    testsupport::exec(
        c,
        "insert into talda_fin.recebimento_titulo (sequencial_movimento_bancario, "
        "sequencial_titulo_receber, codigo_tipo_baixa, data, valor_bruto, valor_liquido) "
        "select 5000000 + (n - 170001) / 10 + 1, 3000000 + n, 1, "
        "date '2030-01-01' + (((n - 170001) / 10 + 1) % 28), 100 + n % 500, 100 + n % 500 "
        "from generate_series(170001, 190000) n");
    // The cheque, its settlement and the link between them all use 6000000 + n, so the link needs
    // no lookup. The cheque falls due in March, outside the period, but its date and that of the
    // settlement are in January.
    testsupport::exec(
        c,
        "insert into talda_fin.cheque_pre (sequencial_cheque_pre, codigo_empresa, codigo_cliente, "
        "numero_cheque, data, vencimento, valor, codigo_banco) "
        "select 6000000 + n, 1, 19801, n, date '2030-01-01' + (n % 28), date '2030-03-01', "
        "100 + n % 500, 237 from generate_series(190001, 198000) n");
    testsupport::exec(
        c,
        "insert into talda_fin.recebimento_titulo_cheque (id_recebimento_titulo_cheque, "
        "sequencial_titulo_receber, codigo_tipo_baixa, data, valor_bruto, valor_liquido) "
        "select 6000000 + n, 3000000 + n, 2, date '2030-01-01' + (n % 28), 100 + n % 500, "
        "100 + n % 500 from generate_series(190001, 198000) n");
    testsupport::exec(
        c,
        "insert into talda_fin.link_recebimento_cheque (id_recebimento_titulo_cheque, "
        "sequencial_cheque_pre) select 6000000 + n, 6000000 + n "
        "from generate_series(190001, 198000) n");
    // The conversion's header carries the date; the two item inserts below give none.
    testsupport::exec(c,
                      "insert into talda_fin.conversao_titulo_receber (sequencial_conversao, data, "
                      "codigo_cliente) select 7000000 + n, date '2030-01-01' + (n % 28), 19801 "
                      "from generate_series(198001, 200000) n");
    // Each conversion gets two item rows: this one names the title that was settled, with its
    // settlement type, and the next one the note it became.
    testsupport::exec(
        c,
        "insert into talda_fin.item_conversao_receber (sequencial_conversao, "
        "sequencial_titulo_origem, codigo_tipo_baixa) select 7000000 + n, 3000000 + n, 6 "
        "from generate_series(198001, 200000) n");
    // Adding 4000 leads from the origin titles to the notes: conversion n = 198001 turns title
    // 3198001 into 3202001, and n = 200000 turns 3200000 into 3204000.
    testsupport::exec(c,
                      "insert into talda_fin.item_conversao_receber (sequencial_conversao, "
                      "sequencial_titulo_destino) select 7000000 + n, 3000000 + n + 4000 "
                      "from generate_series(198001, 200000) n");
}

void prepareDatabase() {
    g_db = benchsupport::demoDatabase(
        benchsupport::Demo::Cloned, "generating 200,000 settlements...",
        {"db/demo/140_demo_titulo_receber.sql", "db/demo/230_demo_liquidacao.sql",
         "db/demo/400_demo_liquidacao_cheque.sql"},
        generateSettlements);
}

// The dates are set after the form is shown and cover the whole of January 2030, where all
// generated settlements lie. The settled tab is made active here, so the benchmark times only the
// search.
plat::Form* openWorkbench() {
    g_tela = plat::Form::create<settlement::TF_Recebimento_Titulo>();
    settlement::F_Recebimento_Titulo = g_tela;
    g_tela->showForm();
    g_tela->DateEdit3->setDate(QDate(2030, 1, 1));
    g_tela->DateEdit4->setDate(QDate(2030, 1, 31));
    g_tela->PageControl1->setActivePage(g_tela->TabSheet2);
    return g_tela;
}

// Takes the statement and its values from the query as it stands, so it must be called after a
// search.
QString statementWithValues() {
    return benchsupport::withLiterals(*g_tela->Q_Baixa, benchsupport::DateLiteral::CastTimestamp);
}

void BM_SettledSearch(benchmark::State& state) {
    size_t rows = 0;
    for (auto _ : state) {
        state.SetIterationTime(
            benchsupport::secondsUntilShown([] { g_tela->SpeedButton1->click(); }));
        // The number of rows is read from a total that the statement itself returns in its current
        // row, so the grid's rows need not be walked or counted.
        rows = size_t(g_tela->Q_Baixa->fieldByName(QStringLiteral("QUANTIDADE_TOTAL")).asInteger());
    }
    state.counters["rows"] = double(rows);
    // Taken once after the loop, since every iteration runs the same search and only the text is
    // wanted.
    g_statement = statementWithValues();
}

// Depends on BM_SettledSearch having run; if a filter leaves it out, the statement is empty and
// the message passed here says so.
void BM_PsqlSettled(benchmark::State& state) {
    benchsupport::psqlTimedIterations(state, g_db->name(), g_statement,
                                      "the workbench's statement is not known yet");
}

// Registration order is running order, so the search must stay ahead of the psql run that uses its
// statement.
BENCHMARK(BM_SettledSearch)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(5);
BENCHMARK(BM_PsqlSettled)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(5);

}  // namespace

int main(int argc, char** argv) {
    return benchsupport::runOnFrame(
        argc, argv, g_db, prepareDatabase, openWorkbench,
        {{"BM_SettledSearch", "BM_PsqlSettled", 2.0,
          "settled list of a period with 200,000 settlements vs psql running the same "
          "statement"}});
}
