// The login confirmation: a second person proves who he is with his database
// password, over the module's own server, without disturbing its session.
#include <libpq-fe.h>
#include <unistd.h>

#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include "db/Database.h"
#include "db/Query.h"
#include "frame/U_DataModule_Library.h"
#include "module/Library.h"
#include "registry/U_Login_Confirmacao.h"
#include "support/FrameFixture.h"
#include "support/Scripted.h"
#include "support/ServidorAvulso.h"

namespace loginconfirmacaotest {

using registry::TF_Login_Confirmacao;
using testsupport::ScriptedDialogs;
using testsupport::ScriptedModalDriver;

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
    // The password does not stay on screen once it was tried.
    EXPECT_TRUE(janela->Senha->text().isEmpty());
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
            EXPECT_TRUE(w.current_user.isEmpty());
            EXPECT_TRUE(w.Senha->text().isEmpty());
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

// A clerk's own server, on another loopback address at the session's port,
// knows the confirming user's name with a password the clerk chose. Whatever
// the old settings pointed at, the confirmation asks the session's own server.
TEST_F(LoginTest, OnlyTheSessionsOwnServerIsAskedWhateverTheOldSettingsSay) {
    const int porta = std::stoi(PQport(conn.get()));
    testsupport::ServidorAvulso estranho("127.0.0.2", porta);
    ASSERT_TRUE(estranho.ativo()) << estranho.erro();
    const QString senhaDoEstranho = QStringLiteral("Escolhida#") + QString::number(getpid());
    estranho.criaLogin(usuario, senhaDoEstranho.toStdString());
    estranho.exec("create database " + testDb->name());
    qputenv("COBRANCA_LOGIN_SERVER", "127.0.0.2");

    const struct {
        const char* caso;
        QString senha;
        bool entra;
    } casos[] = {
        {"the password of the clerk's server", senhaDoEstranho, false},
        {"the user's password on the session's server", senha, true},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.caso);
        mostra([&](TF_Login_Confirmacao& w) {
            ScriptedDialogs dialogs;
            if (!c.entra)
                dialogs.expect(kRecusa);
            tenta(w, QString::fromStdString(usuario), c.senha);
            EXPECT_FALSE(dialogs.pending());
            EXPECT_EQ(w.conectou, c.entra);
            if (!c.entra)
                w.B_Cancela->click();
        });
        EXPECT_EQ(janela->modalResult(), c.entra ? plat::mrOk : plat::mrCancel);
        fecha();
    }
}

// A server that listens only on its socket leaves the loopback port free: a
// clerk's server there gets the confirming connection, which proves nothing
// unless the module's own session sees it on its server.
TEST_F(LoginTest, ALoginTheSessionsServerDoesNotSeeProvesNothing) {
    const int porta = testsupport::ServidorAvulso::portaLivre();
    ASSERT_NE(porta, 0);
    testsupport::ServidorAvulso estranho("127.0.0.1", porta);
    ASSERT_TRUE(estranho.ativo()) << estranho.erro();
    const QString senhaDoEstranho = QStringLiteral("Escolhida#") + QString::number(getpid());
    estranho.criaLogin(usuario, senhaDoEstranho.toStdString());
    estranho.exec("create database " + testDb->name());
    // A user that server lets in without asking for a password.
    const std::string confiado = "confiado_" + std::to_string(getpid());
    estranho.exec("create role " + confiado + " login");
    estranho.confiaSemSenha(confiado);

    // The module's session reaches its own server through a socket that
    // carries the stranger's port number.
    QTemporaryDir pasta;
    ASSERT_TRUE(pasta.isValid());
    const QString socket = QStringLiteral("/.s.PGSQL.");
    ASSERT_EQ(symlink((qgetenv("PGHOST") + socket.toUtf8() + qgetenv("PGPORT")).constData(),
                      (pasta.path() + socket + QString::number(porta)).toUtf8().constData()),
              0);
    const QByteArray host = pasta.path().toUtf8();
    const std::string portaTexto = std::to_string(porta);
    const char* chaves[] = {"host", "port", "dbname", "client_encoding", nullptr};
    const char* valores[] = {host.constData(), portaTexto.c_str(), testDb->name().c_str(), "UTF8",
                             nullptr};
    testsupport::Conn sessao(PQconnectdbParams(chaves, valores, 0));
    ASSERT_EQ(PQstatus(sessao.get()), CONNECTION_OK) << PQerrorMessage(sessao.get());
    DBSync(nullptr, sessao.get(), nullptr);

    const struct {
        const char* caso;
        std::string usuario;
        QString senha;
    } casos[] = {
        {"the password the clerk's server knows", usuario, senhaDoEstranho},
        {"a user the clerk's server asks no password", confiado, QStringLiteral("qualquer")},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.caso);
        mostra([&](TF_Login_Confirmacao& w) {
            ScriptedDialogs dialogs;
            dialogs.expect(kRecusa);
            tenta(w, QString::fromStdString(c.usuario), c.senha);
            EXPECT_FALSE(dialogs.pending());
            EXPECT_FALSE(w.conectou);
            EXPECT_FALSE(w.Database_Login->connected());
            w.B_Cancela->click();
        });
        EXPECT_FALSE(janela->conectou);
        fecha();
    }
    DBSync(nullptr, conn.get(), nullptr);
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

TEST_F(LoginTest, ReturnedGoodsRightIsTheConfirmedUsers) {
    sql("insert into talda_rh.funcionario (codigo_empresa, codigo_funcionario, nome, username, "
        "permite_cliente_dev_romaneio) values (1, 1, 'Ana', '" +
        usuario + "', 1), (1, 2, 'Beto', 'beto', 0)");
    EXPECT_FALSE(registry::permiteClienteDevRomaneio());  // no window
    mostra([&](TF_Login_Confirmacao& w) {
        EXPECT_EQ(registry::F_Login_Confirmacao, &w);
        // Typed is not confirmed.
        w.Usuario->setText(QString::fromStdString(usuario).toUpper());
        EXPECT_FALSE(registry::permiteClienteDevRomaneio());
        tenta(w, QString::fromStdString(usuario).toUpper(), senha);
        ASSERT_TRUE(w.conectou);
        // Whatever the field shows afterwards, the right is the confirmed user's.
        w.Usuario->setText(QStringLiteral("beto"));
        EXPECT_TRUE(registry::permiteClienteDevRomaneio());
    });
    EXPECT_TRUE(registry::permiteClienteDevRomaneio());
    fecha();
    EXPECT_EQ(registry::F_Login_Confirmacao, nullptr);
    EXPECT_FALSE(registry::permiteClienteDevRomaneio());
}

}  // namespace loginconfirmacaotest
