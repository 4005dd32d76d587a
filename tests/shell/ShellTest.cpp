/*
 * Checks which programs get started for a document or address, with which arguments and
 * environment, and what the folder and name queries return. The ShellTest cases swap the runner
 * for one that records each call and reports success, so nothing is really started. The plain
 * Shell cases go through shell::start itself, once with real processes and files. Runner and
 * environment are shared by the whole process, so the tests put back or unset what they change.
 */
#include <gtest/gtest.h>

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QThread>

#include "shell/Shell.h"

namespace shell = plat::shell;

namespace {

// The defaulted comparison lets whole call lists be checked with EXPECT_EQ, order included.
struct Call {
    QString program;
    QStringList arguments;
    bool operator==(const Call&) const = default;
};

// Records the programs the shell would start instead of starting them.
class ShellTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // The runner captures this fixture, so the previous one must be back in place before the
        // fixture is destroyed.
        previous_ = shell::setRunner([this](const QString& program, const QStringList& arguments) {
            calls.push_back({program, arguments});
            return true;
        });
    }
    void TearDown() override { shell::setRunner(previous_); }

    std::vector<Call> calls;

  private:
    shell::Runner previous_;
};

}  // namespace

TEST_F(ShellTest, OpensAndPrintsExistingFilesByTheirFullPathAsOneArgument) {
    QTemporaryDir dir;
    // Spaces, a quote, $( ) and a semicolon would be split or expanded by a command line; the name
    // must arrive whole as one argument.
    const QString name = dir.filePath("boleto '$(rm -rf ~)' ; x.pdf");
    QFile file(name);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.close();
    // Opened by relative path but expected by full path, so openDocument has to resolve it.
    const QString relative = QDir::current().relativeFilePath(name);

    EXPECT_TRUE(shell::openDocument(relative));
    EXPECT_TRUE(shell::printDocument(name));
    EXPECT_FALSE(shell::openDocument(dir.filePath("nao-existe.pdf")));
    EXPECT_FALSE(shell::printDocument(dir.filePath("nao-existe.pdf")));
    // A folder exists, yet it is not a file to print.
    EXPECT_FALSE(shell::printDocument(dir.path()));
    // Exactly two calls: the three refused paths started nothing.
    EXPECT_EQ(calls, (std::vector<Call>{{"xdg-open", {name}}, {"lp", {name}}}));
}

TEST_F(ShellTest, OpensAddressesOfDocumentSchemesOnly) {
    const struct {
        const char* text;
        bool opened;
    } cases[] = {
        {"https://www.example.com.br/consulta?cnpj=1&x=$(id)", true},
        {"http://example.com", true},
        {"mailto:cobranca@example.com", true},
        {"javascript:alert(1)", false},
        {"-help", false},
        {"", false},
    };
    for (const auto& c : cases) {
        // One fixture serves all the cases, so earlier calls must not count for the next.
        calls.clear();
        EXPECT_EQ(shell::openDocument(c.text), c.opened) << c.text;
        const std::vector<Call> expected =
            c.opened ? std::vector<Call>{{"xdg-open", {c.text}}} : std::vector<Call>{};
        EXPECT_EQ(calls, expected) << c.text;
    }
}

TEST(Shell, DefaultRunnerReportsAProgramThatCannotStart) {
    EXPECT_FALSE(shell::start("/nonexistent/program", {"a"}));
}

// The module's own settings, its secrets among them, stay out of the
// programs it starts (the PDF viewer, lp, xdg-open); the rest of its
// environment goes with them.
TEST(Shell, ProgramsStartWithoutTheModulesSettings) {
    QTemporaryDir dir;
    const QString out = dir.filePath("env.txt");
    qputenv("COBRANCA_PLUGBOLETO_TOKEN", "0123456789abcdef0123456789abcdef");
    qputenv("COBRANCA_COBREBEMX_SMTP_SENHA", "senha-do-smtp");
    qputenv("SHELLTEST_OTHER", "kept");
    // The argument after the script becomes $0, the output path. Writing to a .part name and
    // renaming it means that the file, once it exists, is complete.
    const bool started =
        shell::start("/bin/sh", {"-c", "env > \"$0.part\" && mv \"$0.part\" \"$0\"", out});
    // Unset before the first assertion that can leave the test, so the settings don't reach later
    // tests.
    qunsetenv("COBRANCA_PLUGBOLETO_TOKEN");
    qunsetenv("COBRANCA_COBREBEMX_SMTP_SENHA");
    qunsetenv("SHELLTEST_OTHER");
    ASSERT_TRUE(started);
    // start() may return before the program has finished, so the file is awaited for up to 10
    // seconds.
    QDeadlineTimer limit(10000);
    while (!QFile::exists(out) && !limit.hasExpired())
        QThread::msleep(20);
    QFile file(out);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray environment = file.readAll();
    // Shows that the environment was passed on at all; without it the absence checks below would
    // pass on an empty file.
    EXPECT_TRUE(environment.contains("SHELLTEST_OTHER=kept\n"));
    EXPECT_FALSE(environment.contains("COBRANCA_"));
    // The values are searched for too, in case one got through under another name.
    EXPECT_FALSE(environment.contains("0123456789abcdef"));
    EXPECT_FALSE(environment.contains("senha-do-smtp"));
}

TEST(Shell, FoldersAndNames) {
    EXPECT_TRUE(shell::tempFolder().endsWith('/'));
    EXPECT_TRUE(QDir(shell::tempFolder()).exists());
    EXPECT_TRUE(shell::userDataFolder().endsWith('/'));
    EXPECT_TRUE(shell::commonDataFolder().endsWith('/'));
    EXPECT_NE(shell::commonDataFolder(), shell::userDataFolder());
    EXPECT_FALSE(shell::machineName().isEmpty());

    // The name is read anew at each call: empty while the variable is unset, then the value just
    // set.
    qunsetenv("ClientName");
    EXPECT_EQ(shell::terminalClientName(), "");
    qputenv("ClientName", "ESTACAO07");
    EXPECT_EQ(shell::terminalClientName(), "ESTACAO07");
    qunsetenv("ClientName");
}
