// What the user is told when no program opens or prints a document: real
// programs started from a PATH of the test's own.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include "shell/Shell.h"
#include "support/Scripted.h"

namespace shellfailuretest {
namespace {

namespace shell = plat::shell;

// A PATH holding only the programs a case writes, put back afterwards.
class ShellFailureTest : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_TRUE(bin.isValid() && docs.isValid());
        previousPath_ = qgetenv("PATH");
        qputenv("PATH", QFile::encodeName(bin.path()));
        // The module's settings stay out of a watched program as of any other.
        qputenv("COBRANCA_SHELLTEST_SEGREDO", "segredo");
        document = docs.filePath("boleto 90301.pdf");
        QFile f(document);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("%PDF-1.4\n");
    }
    void TearDown() override {
        qputenv("PATH", previousPath_);
        qunsetenv("COBRANCA_SHELLTEST_SEGREDO");
    }

    // A program that says `said` on its error output and ends with `code`
    // (9 when it got a setting of the module's).
    void fakeProgram(const QString& name, int code, const QString& said) {
        const QString path = bin.filePath(name);
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(QStringLiteral("#!/bin/sh\n/usr/bin/env | /bin/grep -q ^COBRANCA_ && exit 9\n"
                               "echo '%1' >&2\nexit %2\n")
                    .arg(said)
                    .arg(code)
                    .toUtf8());
        f.close();
        f.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    }

    QTemporaryDir bin;
    QTemporaryDir docs;
    QString document;

  private:
    QByteArray previousPath_;
};

TEST_F(ShellFailureTest, TheUserIsToldWhatFailedAndWhereTheFileWasKept) {
    const struct {
        const char* program;  // the one faked; nullptr: none on the PATH
        int code;
        const char* said;
        bool print;
        bool started;
        const char* told;  // nullptr: nothing is said
    } cases[] = {
        {"xdg-open", 0, "", false, true, nullptr},
        {"xdg-open", 3, "xdg-open: no method available", false, true,
         "Nenhum programa abriu o arquivo %1 (xdg-open terminou com o código 3)."},
        {nullptr, 0, "", false, false,
         "Nenhum programa abriu o arquivo %1 (o programa xdg-open não foi encontrado)."},
        {"lp", 0, "", true, true, nullptr},
        {"lp", 1, "lp: Error - no default destination available.", true, true,
         "Não foi possível imprimir o arquivo %1 (lp: Error - no default destination "
         "available.)."},
        {nullptr, 0, "", true, false,
         "Não foi possível imprimir o arquivo %1 (o programa lp não foi encontrado)."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.program ? c.program : "nothing") + " " + std::to_string(c.code));
        for (const QString& old : QDir(bin.path()).entryList(QDir::Files))
            QFile::remove(bin.filePath(old));
        if (c.program)
            fakeProgram(c.program, c.code, c.said);
        testsupport::ScriptedDialogs dialogs;
        const QString told = c.told ? QString::fromUtf8(c.told).arg(document) +
                                          QStringLiteral("\nO arquivo foi mantido nesse local.")
                                    : QString();
        if (c.told)
            dialogs.expect(told);
        EXPECT_EQ(c.print ? shell::printDocument(document) : shell::openDocument(document),
                  c.started);
        // A program that started is heard of when it ends.
        if (c.told)
            EXPECT_TRUE(QTest::qWaitFor([&] { return !dialogs.pending(); }, 5000));
        else
            QTest::qWait(300);
        ASSERT_EQ(dialogs.log.size(), c.told ? 1u : 0u);
        if (c.told) {
            EXPECT_EQ(dialogs.log[0].text, told);
            EXPECT_EQ(dialogs.log[0].type, plat::MsgType::Warning);
        }
        EXPECT_TRUE(QFile::exists(document));
    }
}

TEST_F(ShellFailureTest, AnAddressNoProgramOpensIsNamed) {
    fakeProgram("xdg-open", 4, "");
    testsupport::ScriptedDialogs dialogs;
    dialogs.expect(
        "Nenhum programa abriu o endereço https://www.example.com.br/consulta (xdg-open terminou "
        "com o código 4).");
    EXPECT_TRUE(shell::openDocument("https://www.example.com.br/consulta"));
    EXPECT_TRUE(QTest::qWaitFor([&] { return !dialogs.pending(); }, 5000));
}

}  // namespace
}  // namespace shellfailuretest
