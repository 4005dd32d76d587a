// The custody entry points as the ERP reaches them: the stand-in host reads
// the batch from the database, hands its screen to libcobranca.so and commits
// or rolls back what the module did.
#include <QFile>
#include <QProcess>
#include <QProcessEnvironment>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include "custody/CustodiaFixture.h"
#include "support/TestDatabase.h"

using namespace custodytest;

namespace {

struct HostRun {
    int exitCode;
    QString errors;
};

class HostCustodyTest : public ::testing::Test {
  protected:
    void SetUp() override {
        conn_ = db_.connect();
        loadBatch(conn_.get());
    }
    HostRun host(const QStringList& args) {
        QProcess p;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("PGDATABASE", QString::fromStdString(db_.name()));
        env.insert("QT_QPA_PLATFORM", "offscreen");
        p.setProcessEnvironment(env);
        p.start(QStringLiteral(COBRANCA_BINARY_DIR "/host/erp-host"), args);
        EXPECT_TRUE(p.waitForFinished(60000));
        return {p.exitCode(), QString::fromUtf8(p.readAllStandardError())};
    }
    std::string sql(const std::string& text) { return testsupport::exec(conn_.get(), text); }

    testsupport::TestDatabase db_;
    testsupport::Conn conn_;
    QTemporaryDir dir_;
};

}  // namespace

TEST_F(HostCustodyTest, TheRemittanceOfAKnownBatchIsTheWorkedFileByteForByte) {
    const QString path = dir_.filePath("CUST0304.REM");
    const HostRun run = host({"custody-remittance", "--batch", "7", "--file", path});
    ASSERT_EQ(run.exitCode, 0) << run.errors.toStdString();
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray written = f.readAll();
    EXPECT_EQ(written.toStdString(), expectedRemittance().toStdString());
    const QList<QByteArray> lines = written.split('\n');
    EXPECT_EQ(lines.size(), 6);  // five records and nothing after the last CR LF
    for (qsizetype i = 0; i + 1 < lines.size(); ++i) {
        EXPECT_EQ(lines[i].size(), 251) << i;
        EXPECT_TRUE(lines[i].endsWith('\r')) << i;
    }
    // A batch already sent keeps its send date.
    EXPECT_EQ(sql("select data_envio from talda_fin.custodia_cheque where id_custodia_cheque = 7"),
              "2024-03-04 14:05:09");
}

TEST_F(HostCustodyTest, TheReturnOfTheBatchImportsOnceAndIsRefusedAtLine2Again) {
    const QString path = dir_.filePath("RET0305.RET");
    writeFile(path, retornoDoLote());
    HostRun run = host({"custody-return", "--file", path});
    ASSERT_EQ(run.exitCode, 0) << run.errors.toStdString();
    EXPECT_EQ(sql("select string_agg(i.id_custodia_cheque_item::text, ',' order by "
                  "i.id_custodia_retorno_item) from talda_fin.custodia_cheque_retorno_item i "
                  "join talda_fin.custodia_cheque_retorno r using (id_custodia_cheque_retorno) "
                  "where r.nome_arquivo = '" +
                  path.toStdString() + "' and r.codigo_agencia = 512"),
              "11,12,13");
    const std::string before =
        sql("select (select count(*) from talda_fin.custodia_cheque_retorno) || '/' || "
            "(select count(*) from talda_fin.custodia_cheque_retorno_item)");
    EXPECT_EQ(before, "2/3");

    run = host({"custody-return", "--file", path});
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_TRUE(
        run.errors.contains("Existem registros que já foram importados anteriormente. Linha: 2"))
        << run.errors.toStdString();
    EXPECT_EQ(sql("select (select count(*) from talda_fin.custodia_cheque_retorno) || '/' || "
                  "(select count(*) from talda_fin.custodia_cheque_retorno_item)"),
              before);
}
