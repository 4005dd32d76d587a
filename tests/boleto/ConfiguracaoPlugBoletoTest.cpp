// Where the registration service's settings come from, and the secret among
// them: the token is taken from the settings file only when no one but its
// owner can read or change the file.
#include <gtest/gtest.h>

#include <QFile>
#include <QSettings>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTextEdit>

#include "boleto/U_CobreBemX.h"
#include "boleto/U_PlugBoleto.h"
#include "core/Error.h"

namespace {

// Gives each test its own settings file in a temporary folder, so the code under test reads known
// values and not those of the user running the tests.
class ConfiguracaoPlugBoletoTest : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_TRUE(pasta.isValid());
        // Must come before any QSettings is created, as setPath does not affect existing objects.
        // The path built next follows the folder and file layout QSettings uses for an
        // organisation and an application.
        QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, pasta.path());
        arquivo = pasta.path() + "/Cobranca/cobranca.ini";
        QSettings s(arquivo, QSettings::IniFormat);
        s.setValue("plugboleto/urlApi", "https://registro.example.com/api/v1/boletos");
        s.setValue("plugboleto/urlImpressao",
                   "https://impressao.example.com/api/v1/boletos/impressao/lote/");
        s.setValue("plugboleto/cnpjSh", "11222333000181");
        s.setValue("plugboleto/cnpjCedente", "44555666000172");
        s.setValue("plugboleto/token", "fedcba9876543210fedcba9876543210");
        s.setValue("plugboleto/timeoutMs", "1500");
        // Forces the values to disk, because the code under test opens the file separately and the
        // tests change its mode.
        s.sync();
    }
    // Environment variables and the QSettings path belong to the whole process, so they are put
    // back to keep later tests unaffected.
    void TearDown() override {
        qunsetenv("COBRANCA_PLUGBOLETO_TOKEN");
        qunsetenv("COBRANCA_PLUGBOLETO_URL_API");
        QSettings::setPath(QSettings::IniFormat, QSettings::UserScope,
                           QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation));
    }

    QTemporaryDir pasta;
    QString arquivo;
};

TEST_F(ConfiguracaoPlugBoletoTest, TokenDoArquivoSoQuandoSoODonoLe) {
    // Sets the mode explicitly, so the result does not depend on the one the file was created
    // with.
    QFile::setPermissions(arquivo, QFile::ReadOwner | QFile::WriteOwner);
    boleto::TConfiguracaoPlugBoleto c = boleto::LerConfiguracaoPlugBoleto();
    EXPECT_EQ(c.PlugBoletoToken, "fedcba9876543210fedcba9876543210");
    EXPECT_EQ(c.PlugBoletoUrlImpressao,
              "https://impressao.example.com/api/v1/boletos/impressao/lote/");
    // The file holds the text 1500, which is read as a number.
    EXPECT_EQ(c.TempoLimiteMs, 1500);
    EXPECT_NO_THROW(boleto::CriarClienteHttpPlugBoleto());

    // Reading the settings does not fail on an exposed file; it just leaves the token empty. The
    // error comes later, when the client is created, and gives the reason without quoting any of
    // the token.
    QFile::setPermissions(
        arquivo, QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup | QFile::ReadOther);
    c = boleto::LerConfiguracaoPlugBoleto();
    EXPECT_TRUE(c.PlugBoletoToken.isEmpty());
    try {
        boleto::CriarClienteHttpPlugBoleto();
        FAIL() << "a token others can read was used";
    } catch (const plat::Error& e) {
        EXPECT_TRUE(e.message().contains("outros usuários podem ler")) << e.what();
        EXPECT_FALSE(e.message().contains("fedcba98")) << e.what();
    }

    // The environment wins over the file.
    qputenv("COBRANCA_PLUGBOLETO_TOKEN", "0123456789abcdef0123456789abcdef");
    // The file is still readable by others at this point, so the environment token is accepted
    // whatever the file's mode.
    qputenv("COBRANCA_PLUGBOLETO_URL_API", "https://outro.example.com/api/v1/boletos");
    c = boleto::LerConfiguracaoPlugBoleto();
    EXPECT_EQ(c.PlugBoletoToken, "0123456789abcdef0123456789abcdef");
    EXPECT_EQ(c.PlugBoletoUrlApi, "https://outro.example.com/api/v1/boletos");
}

// Checks two separate refusals: first no token from either source, then a token from the
// environment but no cnpjSh in the file.
TEST_F(ConfiguracaoPlugBoletoTest, SemTokenNemEnderecoNaoHaCliente) {
    QSettings s(arquivo, QSettings::IniFormat);
    s.remove("plugboleto/token");
    // Without the sync the removal could still be only in memory, and the client would be built
    // from the old file.
    s.sync();
    EXPECT_THROW(boleto::CriarClienteHttpPlugBoleto(), plat::Error);
    qputenv("COBRANCA_PLUGBOLETO_TOKEN", "0123456789abcdef0123456789abcdef");
    s.remove("plugboleto/cnpjSh");
    s.sync();
    EXPECT_THROW(boleto::CriarClienteHttpPlugBoleto(), plat::Error);
}

// The outside boleto component's e-mail password is a secret like the token:
// taken from the settings file only when no one but its owner can read or
// change the file; the settings beside it are read whatever the file's mode.
TEST_F(ConfiguracaoPlugBoletoTest, SenhaSmtpDoArquivoSoQuandoSoODonoLe) {
    QSettings s(arquivo, QSettings::IniFormat);
    s.setValue("cobrebemx/smtpUsuario", "boletos@empresa.example.com.br");
    s.setValue("cobrebemx/smtpSenha", "senha-do-smtp");
    s.sync();
    const QFile::Permissions dono = QFile::ReadOwner | QFile::WriteOwner;
    struct Caso {
        QFile::Permissions modo;
        const char* senha;
    };
    // Each refused case adds a single permission to the owner's own, so one extra bit is enough to
    // withhold the password. Group write counts as much as read, since whoever can change the file
    // could replace the value.
    for (const Caso& c : {Caso{dono, "senha-do-smtp"}, Caso{dono | QFile::ReadGroup, ""},
                          Caso{dono | QFile::WriteGroup, ""}, Caso{dono | QFile::ReadOther, ""}}) {
        SCOPED_TRACE(int(c.modo));
        ASSERT_TRUE(QFile::setPermissions(arquivo, c.modo));
        const boleto::TConfiguracaoCobreBemX cfg = boleto::LerConfiguracaoCobreBemX();
        EXPECT_EQ(cfg.SmtpSenha, c.senha);
        // Checked in every mode: only the password is held back, not the user name.
        EXPECT_EQ(cfg.SmtpUsuario, "boletos@empresa.example.com.br");
    }
    // The last case left the file readable by others, so this also shows that the environment
    // password does not depend on the file.
    qputenv("COBRANCA_COBREBEMX_SMTP_SENHA", "do-ambiente");
    EXPECT_EQ(boleto::LerConfiguracaoCobreBemX().SmtpSenha, "do-ambiente");
    // TearDown does not clear this variable, so the test does it here.
    qunsetenv("COBRANCA_COBREBEMX_SMTP_SENHA");
}

// Text is escaped before it goes into the log, so <x> shows literally and is not taken as a tag.
// Each call adds its own line.
TEST(AdicionaLinhaLogTest, LinhaColoridaEmNegritoSeNaoPreta) {
    QTextEdit log;
    boleto::AdicionaLinhaLog(&log, "Falhou <x>", QColor(Qt::red));
    boleto::AdicionaLinhaLog(&log, "Normal", QColor(Qt::black));
    const QString html = log.toHtml();
    EXPECT_TRUE(html.contains("Falhou &lt;x&gt;"));
    EXPECT_TRUE(html.contains("#ff0000"));
    EXPECT_TRUE(html.contains("font-weight:700")) << html.toStdString();
    EXPECT_EQ(log.toPlainText(), "Falhou <x>\nNormal");
    // A null log is accepted and the line is dropped; the test passes by not crashing.
    boleto::AdicionaLinhaLog(nullptr, "nada", QColor(Qt::red));
}

}  // namespace
