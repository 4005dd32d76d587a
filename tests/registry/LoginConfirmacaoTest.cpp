// The login confirmation: a second person proves who he is with his database
// password, over the module's own server, without disturbing its session.
#include <libpq-fe.h>
#include <unistd.h>

#include <QRandomGenerator>
#include <QTest>

#include <gtest/gtest.h>

#include "db/Database.h"
#include "db/Query.h"
#include "frame/U_DataModule_Library.h"
#include "registry/U_Login_Confirmacao.h"
#include "support/FrameFixture.h"
#include "support/Scripted.h"

using registry::TF_Login_Confirmacao;
using testsupport::ScriptedDialogs;
using testsupport::ScriptedModalDriver;

namespace {

const QString kRecusa = QStringLiteral("Senha e usuário não combinam !");

// A login role of this run with a password of this run; the server gets only
// its SCRAM verifier.
class LoginTest : public testsupport::FrameTest {
  protected:
    void SetUp() override {
        FrameTest::SetUp();
        static int n = 0;
        usuario = "login_" + std::to_string(getpid()) + "_" + std::to_string(++n);
        QString sufixo;
        for (int i = 0; i < 8; ++i)
            sufixo += QLatin1Char(
                "abcdefghijkLMNOPQRST0123456789"[QRandomGenerator::system()->bounded(30)]);
        senha = QStringLiteral("Senha#Forte1") + sufixo;
        char* verificador = PQencryptPasswordConn(conn.get(), senha.toUtf8().constData(),
                                                  usuario.c_str(), "scram-sha-256");
        ASSERT_NE(verificador, nullptr);
        sql("create role " + usuario + " login password '" + verificador + "'");
        PQfreemem(verificador);
        criado = true;
    }
    void TearDown() override {
        qunsetenv("COBRANCA_LOGIN_SERVER");
        FrameTest::TearDown();
        if (criado) {
            testsupport::Conn admin = testsupport::connectTo("postgres");
            testsupport::exec(admin.get(), "drop role if exists " + usuario);
        }
    }

    // Shows the window; the handler plays the user's part.
    TF_Login_Confirmacao* mostra(const std::function<void(TF_Login_Confirmacao&)>& usuarioFaz) {
        janela = plat::Form::create<TF_Login_Confirmacao>(nullptr);
        ScriptedModalDriver driver;
        driver.on(QStringLiteral("F_Login_Confirmacao"),
                  [&](plat::Form& f) { usuarioFaz(static_cast<TF_Login_Confirmacao&>(f)); });
        janela->showModal();
        return janela;
    }
    void fecha() {
        if (janela)
            janela->release();
        janela = nullptr;
    }
    // Types the user and the password and presses OK.
    static void tenta(TF_Login_Confirmacao& w, const QString& u, const QString& s) {
        w.Usuario->setText(u);
        w.Senha->setText(s);
        w.B_OK->click();
    }

    std::string usuario;
    QString senha;
    bool criado = false;
    TF_Login_Confirmacao* janela = nullptr;
};

}  // namespace

TEST_F(LoginTest, TheRightPasswordLogsInAndLeavesTheModulesTransactionAlone) {
    plat::Database& modulo = plat::Database::byName(QStringLiteral("Data_Base"));
    modulo.startTransaction();
    plat::Query q;
    q.sql().setText(
        "insert into talda_fis.empresa (codigo_empresa, razao_social) values (77, 'X')");
    q.execSql();

    QString sessao;
    mostra([&](TF_Login_Confirmacao& w) {
        EXPECT_EQ(w.caption(), QStringLiteral("Login"));
        // It starts with the session's user; typed in capitals, a user name
        // is the role's all the same.
        sessao = w.Usuario->text();
        tenta(w, QString::fromStdString(usuario).toUpper(), senha);
        // The second connection was the typed user's, over TCP to the same
        // server and database; it closed with the window.
        const plat::Database& login = *w.Database_Login;
        EXPECT_FALSE(login.connected());
        EXPECT_EQ(login.paramValue(QStringLiteral("USER NAME")).toStdString(), usuario);
        EXPECT_EQ(login.paramValue(QStringLiteral("SERVER NAME")), QStringLiteral("127.0.0.1"));
        EXPECT_EQ(login.paramValue(QStringLiteral("PORT")),
                  QString::fromUtf8(PQport(modulo.handle())));
        EXPECT_EQ(login.paramValue(QStringLiteral("DATABASE NAME")),
                  QString::fromUtf8(PQdb(modulo.handle())));
        // The password is not kept.
        EXPECT_FALSE(login.hasParam(QStringLiteral("PASSWORD")));
    });
    EXPECT_EQ(sessao.toStdString(), sql("select session_user"));
    EXPECT_EQ(janela->modalResult(), plat::mrOk);
    EXPECT_TRUE(janela->conectou);
    EXPECT_EQ(janela->current_user.toStdString(), usuario);
    EXPECT_FALSE(janela->Senha->text().isEmpty());
    // "Data_Base" is still the module's.
    EXPECT_EQ(plat::Database::find(QStringLiteral("Data_Base")),
              frame::DataModule_Library->Database1.get());
    EXPECT_EQ(plat::Database::find(QStringLiteral("Database_Senha")), janela->Database_Login.get());
    fecha();

    // The module's transaction is open, with its row, seen by no one else.
    ASSERT_TRUE(modulo.inTransaction());
    plat::Query conta;
    conta.sql().setText("select count(*) from talda_fis.empresa where codigo_empresa = 77");
    conta.open();
    EXPECT_EQ(conta.field(0).asInteger(), 1);
    testsupport::Conn outra = testDb->connect();
    EXPECT_EQ(testsupport::exec(outra.get(),
                                "select count(*) from talda_fis.empresa where codigo_empresa = 77"),
              "0");
    modulo.rollback();
}

TEST_F(LoginTest, AnythingButTheExactPasswordIsRefusedAndTheWindowStays) {
    mostra([&](TF_Login_Confirmacao& w) {
        const struct {
            const char* caso;
            QString usuario;
            QString senha;
            bool tentaConectar;
        } casos[] = {
            {"wrong password", QString::fromStdString(usuario), senha + QLatin1Char('x'), true},
            {"the password in lower case", QString::fromStdString(usuario), senha.toLower(), true},
            {"the password in capitals", QString::fromStdString(usuario), senha.toUpper(), true},
            {"another user", QStringLiteral("ninguem_") + QString::number(getpid()), senha, true},
            {"no password", QString::fromStdString(usuario), QString(), false},
            {"no user", QString(), senha, false},
        };
        for (const auto& c : casos) {
            SCOPED_TRACE(c.caso);
            w.Database_Login->setParams({});
            ScriptedDialogs dialogs;
            dialogs.expect(kRecusa);
            tenta(w, c.usuario, c.senha);
            EXPECT_FALSE(dialogs.pending());
            ASSERT_EQ(dialogs.log.size(), 1u);
            EXPECT_EQ(dialogs.log[0].type, plat::MsgType::Error);
            EXPECT_FALSE(w.conectou);
            EXPECT_EQ(w.modalResult(), plat::mrNone);  // still open
            EXPECT_FALSE(w.Database_Login->connected());
            // Without both a user and a password no connection is even tried.
            EXPECT_EQ(!w.Database_Login->params().isEmpty(), c.tentaConectar);
            EXPECT_FALSE(w.Database_Login->hasParam(QStringLiteral("PASSWORD")));
            // The user field shows the session's user again.
            EXPECT_EQ(w.Usuario->text().toStdString(), sql("select session_user"));
        }
        // Attempts are not limited: the right one still gets in.
        tenta(w, QString::fromStdString(usuario), senha);
        EXPECT_TRUE(w.conectou);
    });
    EXPECT_EQ(janela->modalResult(), plat::mrOk);
    fecha();
}

TEST_F(LoginTest, ASessionThroughTheTrustedSocketProvesNothing) {
    // Pointed at the socket, where the server asks no password, even the
    // right one does not count.
    qputenv("COBRANCA_LOGIN_SERVER", qgetenv("PGHOST"));
    ASSERT_TRUE(qgetenv("PGHOST").startsWith('/'));
    mostra([&](TF_Login_Confirmacao& w) {
        ScriptedDialogs dialogs;
        dialogs.expect(kRecusa);
        tenta(w, QString::fromStdString(usuario), senha);
        EXPECT_FALSE(dialogs.pending());
        EXPECT_FALSE(w.conectou);
        EXPECT_FALSE(w.Database_Login->connected());
        w.B_Cancela->click();
    });
    EXPECT_FALSE(janela->conectou);
    fecha();
}

TEST_F(LoginTest, EnterInThePasswordConfirmsEscCancels) {
    mostra([&](TF_Login_Confirmacao& w) {
        w.Usuario->setText(QString::fromStdString(usuario));
        // Enter in the user field does not move on nor confirm.
        w.Usuario->setFocus();
        QTest::keyClick(w.Usuario, Qt::Key_Return);
        EXPECT_EQ(w.modalResult(), plat::mrNone);
        w.Senha->setText(senha);
        w.Senha->setFocus();
        QTest::keyClick(w.Senha, Qt::Key_Return);
    });
    EXPECT_TRUE(janela->conectou);
    EXPECT_EQ(janela->modalResult(), plat::mrOk);
    fecha();

    for (bool noUsuario : {true, false}) {
        mostra([&](TF_Login_Confirmacao& w) {
            plat::Edit* campo = noUsuario ? w.Usuario : w.Senha;
            campo->setFocus();
            QTest::keyClick(campo, Qt::Key_Escape);
        });
        EXPECT_FALSE(janela->conectou);
        EXPECT_EQ(janela->modalResult(), plat::mrCancel);
        fecha();
    }
}

TEST_F(LoginTest, ReturnedGoodsRightIsTheTypedUsers) {
    sql("insert into talda_rh.funcionario (codigo_empresa, codigo_funcionario, nome, username, "
        "permite_cliente_dev_romaneio) values (1, 1, 'Ana', '" +
        usuario + "', 1), (1, 2, 'Beto', 'beto', 0)");
    EXPECT_FALSE(registry::permiteClienteDevRomaneio());  // no window
    mostra([&](TF_Login_Confirmacao& w) {
        EXPECT_EQ(registry::F_Login_Confirmacao, &w);
        w.Usuario->setText(QString::fromStdString(usuario).toUpper());
        EXPECT_TRUE(registry::permiteClienteDevRomaneio());
        w.Usuario->setText(QStringLiteral("beto"));
        EXPECT_FALSE(registry::permiteClienteDevRomaneio());
        w.B_Cancela->click();
    });
    fecha();
    EXPECT_EQ(registry::F_Login_Confirmacao, nullptr);
}
