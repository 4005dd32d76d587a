// Importing the bank's custody return: a file of 100,000 items read and
// recorded in one transaction, against COPY of the same rows into the same
// table, in the same run.
#include <QFile>
#include <QTemporaryDir>
#include <memory>

#include "console/U_RetornoCustodiaChequeBradesco.h"
#include "db/Database.h"
#include "support/BenchMain.h"
#include "support/BenchSession.h"
#include "support/TestDatabase.h"
#include "ui/Dialogs.h"

namespace {

// Times the import of a generated return file against a plain COPY that fills the same table with
// as many rows. One batch of cheques, its custody and the header of its return are created first,
// and the file is written to match them. Both benchmarks empty the item table with the clock
// stopped, then time one whole transaction, commit included. The number of items is also written
// out in createBatch's SQL, so the two must change together.
constexpr int kItems = 100000;
std::unique_ptr<testsupport::TestDatabase> g_db;
QByteArray g_file;

// A cheque's CMC7 line: 30 digits that differ per cheque.
QString cmc7(int i) {
    // Must give the same text as the codigo_barra built in createBatch: 237 and then i padded to
    // 27 digits, so 42 ends in ...00042 in both.
    return QStringLiteral("237%1").arg(i, 27, 10, QLatin1Char('0'));
}

void createBatch(PGconn* c) {
    testsupport::exec(c, R"(
        insert into talda_fis.empresa (codigo_empresa, razao_social) values (1, 'Empresa Um');
        insert into talda_ven.entidade (id_entidade, codigo_entidade, nome) values (1, 1001, 'Cliente');
        insert into talda_fin.cliente (id_entidade, codigo_cliente, razao_social) values (1, 1001, 'Cliente');
        insert into talda_fin.cheque_pre (sequencial_cheque_pre, codigo_empresa, codigo_cliente, numero_cheque,
               codigo_barra, valor, data, vencimento)
        select i, 1, 1001, i, '237' || lpad(i::text, 27, '0'), 100 + i, '2024-03-01', '2024-04-01'
          from generate_series(1, 100000) i;
        insert into talda_fin.custodia_cheque (id_custodia_cheque, codigo_empresa, data,
               codigo_agencia, numero_conta, digito, codigo_empresa_custodia, codigo_filial_custodia)
        values (1, 1, '2024-03-04', 512, 98765, '4', 4021, 1);
        insert into talda_fin.custodia_cheque_item
        select i, 1, i from generate_series(1, 100000) i;
        insert into talda_fin.custodia_cheque_retorno (id_custodia_cheque_retorno, codigo_empresa,
               data, nome_arquivo, codigo_agencia, numero_conta)
        values (1, 1, '2024-03-05', 'RET.RET', 512, 98765);
        analyze;)");
}

QString put(QString line, int column, const QString& text) {
    // Columns count from 1, as in a file layout. As many characters are overwritten as are put in,
    // so later columns do not move: "0512" at 48 fills columns 48 to 51.
    return line.replace(column - 1, text.size(), text);
}

// The bank's return of the whole batch: nine lines in ten carry the item key,
// the tenth only the cheque's CMC7.
QString writeReturnFile(const QString& dir) {
    const QString path = dir + "/RET.RET";
    QFile f(path);
    f.open(QIODevice::WriteOnly);
    const QString blank(250, QLatin1Char(' '));
    // Branch 512 and account 98765 are those of the custody and return rows in createBatch, and
    // those BM_ImportReturn passes to the import.
    f.write(put(put(put(blank, 48, "0512"), 56, "0000098765"), 78, "COMPE").toLatin1() + "\r\n");
    for (int i = 1; i <= kItems; ++i) {
        const QString c = cmc7(i);
        // The 30 digits are scattered over the line in pieces, each digit once. For i = 12345 the
        // last digit, 5, goes to column 31, and the ten before it, 0000001234, go after "00" in
        // columns 12 to 23.
        QString l = put(blank, 1, c.mid(8, 3));
        l = put(put(put(l, 4, c.left(3)), 7, c.mid(3, 4)), 11, c.mid(7, 1));
        l = put(put(put(l, 12, "00" + c.mid(19, 10)), 24, c.mid(18, 1)), 25, c.mid(11, 6));
        l = put(put(l, 31, c.mid(29, 1)), 51, c.mid(17, 1));
        // The key takes 13 digits, columns 132 to 144. For i = 10, 20, ... they stay blank, so
        // 10,000 of the items can be found only by their CMC7.
        if (i % 10 != 0)
            l = put(l, 132, QStringLiteral("%1").arg(i, 13, 10, QLatin1Char('0')));
        f.write(l.toLatin1() + "\r\n");
    }
    f.write(QString(47, QLatin1Char('9')).toLatin1() + "\r\n");
    return path;
}

// Any message would stop the run: a refusal is an error of the benchmark.
class CountingDialogs : public plat::Dialogs {
  public:
    int message(const QString& text, const QString&, plat::MsgType, unsigned, int) override {
        std::fprintf(stderr, "unexpected message: %s\n", text.toUtf8().constData());
        ++count;
        // Answering OK lets the import go on without a user; the count is what fails the benchmark
        // afterwards.
        return plat::mrOk;
    }
    bool inputQuery(const QString&, const QString&, QString&) override { return false; }
    bool openFile(plat::FileDialogOptions&) override { return false; }
    bool saveFile(plat::FileDialogOptions&) override { return false; }
    bool printSetup(plat::PrintSetup&) override { return false; }
    void beep() override {}
    int count = 0;
};

void truncateItems(PGconn* c) {
    testsupport::exec(c, "truncate talda_fin.custodia_cheque_retorno_item");
}

void BM_Copy(benchmark::State& state) {
    testsupport::Conn conn = g_db->connect();
    // Built once, outside the timed loop, in COPY's text format: tabs between columns, a newline
    // after each row.
    QByteArray rows;
    for (int i = 1; i <= kItems; ++i)
        rows += QByteArray::number(i) + "\t1\t" + QByteArray::number(i) + "\n";
    for (auto _ : state) {
        state.PauseTiming();
        // Runs before "begin", so the truncation is committed by itself and every timed
        // transaction starts from an empty table.
        truncateItems(conn.get());
        state.ResumeTiming();
        testsupport::exec(conn.get(), "begin");
        PQclear(PQexec(conn.get(), "copy talda_fin.custodia_cheque_retorno_item from stdin"));
        PQputCopyData(conn.get(), rows.constData(), int(rows.size()));
        PQputCopyEnd(conn.get(), nullptr);
        // The outcome of the COPY is known only here, once the end of the data has been sent.
        PGresult* r = PQgetResult(conn.get());
        if (PQresultStatus(r) != PGRES_COMMAND_OK)
            state.SkipWithError(PQresultErrorMessage(r));
        PQclear(r);
        testsupport::exec(conn.get(), "commit");
    }
}

void BM_ImportReturn(benchmark::State& state) {
    testsupport::Conn conn = g_db->connect();
    plat::Database database(QStringLiteral("Data_Base"));
    database.attach(conn.get());
    CountingDialogs dialogs;
    plat::Dialogs::install(&dialogs);
    // Holds a bare pointer into g_file, which must stay unchanged while the import uses it.
    const CobrancaCustodyReturn tela{g_file.constData(), 512, 98765, 1};
    for (auto _ : state) {
        state.PauseTiming();
        truncateItems(conn.get());
        state.ResumeTiming();
        // The transaction is opened and committed here, around the import, to match the begin and
        // commit timed in BM_Copy.
        database.startTransaction();
        console::ImportarRetornoCustodiaBradesco(tela);
        database.commit();
    }
    // Must come before the function returns, since dialogs is a local and the installed pointer
    // would outlive it.
    plat::Dialogs::install(nullptr);
    // The messages are counted over all iterations, but the rows are those of the last one, as
    // each iteration truncates the table first.
    if (dialogs.count > 0 ||
        testsupport::exec(conn.get(),
                          "select count(*) from talda_fin.custodia_cheque_retorno_item") !=
            std::to_string(kItems)) {
        state.SkipWithError("the return was not imported whole");
    }
}

BENCHMARK(BM_Copy)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(2.0);
// Wall-clock time for both, because much of the work is done by the server, outside this process's
// CPU time.
BENCHMARK(BM_ImportReturn)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(2.0);

}  // namespace

int main(int argc, char** argv) {
    QTemporaryDir dir;
    g_db = benchsupport::newDatabase(createBatch);
    // g_file holds the path of the file, not its contents; dir must live until the benchmarks end,
    // since its destructor removes the directory.
    g_file = writeReturnFile(dir.path()).toUtf8();
    const int rc = benchsupport::runWithGoals(
        argc, argv,
        {{"BM_ImportReturn", "BM_Copy", 3.0,
          "import a 100,000-item custody return in one transaction vs COPY of its rows"}});
    // Released while main still runs, after the benchmarks, whose connections are locals of their
    // own.
    g_db.reset();
    return rc;
}
