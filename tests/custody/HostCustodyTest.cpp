// The custody entry points as the ERP reaches them: the stand-in host reads
// the batch from the database, hands its screen to libcobranca.so and commits
// or rolls back what the module did.
#include <QFile>
#include <QProcess>
#include <QProcessEnvironment>
#include <QTemporaryDir>
#include <functional>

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

TEST_F(HostCustodyTest, AnIssuersDocumentStoredWithoutItsLeadingZeroIsPaddedToItsLength) {
    sql("update talda_ven.entidade set cpf_cnpj = '2.345.678/0001-95' where id_entidade = 1;"
        "update talda_ven.entidade set cpf_cnpj = '2345678909' where id_entidade = 2");
    const QString path = dir_.filePath("CUST0304.REM");
    const HostRun run = host({"custody-remittance", "--batch", "7", "--file", path});
    ASSERT_EQ(run.exitCode, 0) << run.errors.toStdString();
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QList<QByteArray> lines = f.readAll().split('\n');
    EXPECT_EQ(lines[1].mid(66, 16), "0023456780000195");  // CNPJ 02.345.678/0001-95
    EXPECT_EQ(lines[2].mid(66, 16), "0234567890000009");  // CPF 023.456.789-09
}

namespace {

// A check the server makes only at COMMIT, failing it.
void failAtCommit(const std::function<std::string(const std::string&)>& sql,
                  const std::string& table, const std::string& event) {
    sql("create function talda_fin.falha_no_commit() returns trigger language plpgsql as "
        "$$ begin raise exception 'recusado no commit'; end $$;"
        "create constraint trigger falha_no_commit after " +
        event + " on " + table +
        " deferrable initially deferred for each row execute function talda_fin.falha_no_commit()");
}

}  // namespace

TEST_F(HostCustodyTest, ASendWhoseCommitFailsIsAnErrorAndLeavesNoFile) {
    sql("update talda_fin.custodia_cheque set data_envio = null where id_custodia_cheque = 7");
    failAtCommit([this](const std::string& s) { return sql(s); }, "talda_fin.custodia_cheque",
                 "update");
    const QString path = dir_.filePath("CUST0304.REM");
    const HostRun run = host({"custody-remittance", "--batch", "7", "--file", path});
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_TRUE(run.errors.contains("recusado no commit")) << run.errors.toStdString();
    EXPECT_FALSE(run.errors.contains("written to")) << run.errors.toStdString();
    EXPECT_FALSE(QFile::exists(path));
    EXPECT_EQ(sql("select coalesce(data_envio::text, 'unsent') from talda_fin.custodia_cheque "
                  "where id_custodia_cheque = 7"),
              "unsent");
}

TEST_F(HostCustodyTest, AReturnWhoseCommitFailsIsAnErrorAndKeepsNothing) {
    failAtCommit([this](const std::string& s) { return sql(s); },
                 "talda_fin.custodia_cheque_retorno_item", "insert");
    const QString path = dir_.filePath("RET0305.RET");
    writeFile(path, retornoDoLote());
    const HostRun run = host({"custody-return", "--file", path});
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_TRUE(run.errors.contains("recusado no commit")) << run.errors.toStdString();
    EXPECT_FALSE(run.errors.contains("imported")) << run.errors.toStdString();
    EXPECT_EQ(sql("select count(*) from talda_fin.custodia_cheque_retorno_item"), "0");
}

TEST_F(HostCustodyTest, ARemittanceTheModuleRefusesKeepsTheFileThatWasThere) {
    sql("update talda_fin.cheque_pre set codigo_barra = '<' || codigo_barra || '>' "
        "where sequencial_cheque_pre = 2");
    const QString path = dir_.filePath("CUST0304.REM");
    {
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("anterior\r\n");
    }
    const HostRun run = host({"custody-remittance", "--batch", "7", "--file", path});
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_TRUE(run.errors.contains("do cheque do item 12 não tem 30 dígitos"))
        << run.errors.toStdString();
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), "anterior\r\n");
}

TEST_F(HostCustodyTest, ASecondLifeOfTheModuleInTheSameProcessWritesTheSameFile) {
    const QString path = dir_.filePath("CUST0304.REM");
    const HostRun run =
        host({"--cycles", "2", "custody-remittance", "--batch", "7", "--file", path});
    ASSERT_EQ(run.exitCode, 0) << run.errors.toStdString();
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll().toStdString(), expectedRemittance().toStdString());
}
