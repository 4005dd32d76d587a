// Activating or inactivating an entity needs a second person's login: the
// clerk at the keyboard cannot confirm it himself, and the person who
// confirmed it is kept on the entity with the clerk who did it.
#include <libpq-fe.h>
#include <unistd.h>

#include <QRandomGenerator>

#include <gtest/gtest.h>

#include "db/Database.h"
#include "registry/U_Entidade2_Detalhe.h"
#include "registry/U_Login_Confirmacao.h"
#include "support/FrameFixture.h"
#include "support/Scripted.h"

namespace aprovacaoentidadetest {

using registry::TF_Entidade2_Detalhe;
using registry::TF_Login_Confirmacao;
using testsupport::ScriptedDialogs;
using testsupport::ScriptedModalDriver;

// A login role of this run with a password of this run; the server gets only
// its SCRAM verifier.
struct Login {
    // Spliced into SQL without quotes, so it must stay a plain lower-case identifier: letters,
    // digits and underscores.
    std::string usuario;
    QString senha;
};

// Works with real login roles, which belong to the whole server and not to one database. They are
// therefore noted in criados and dropped one by one in TearDown.
class AprovacaoEntidadeTest : public testsupport::FrameTest {
  protected:
    void SetUp() override {
        FrameTest::SetUp();
        // The clerk at the keyboard is a login of his own, as in the ERP.
        sessao = criaLogin("balcao", "superuser");
        // Both approvers share a prefix and are told apart by the counter in criaLogin. Neither is
        // a superuser.
        aprovador = criaLogin("aprova", "");
        outroAprovador = criaLogin("aprova", "");
        // The roles above had to be created first. From here on session_user is the clerk, which
        // the setup_entidade insert below relies on and which the entity is expected to record.
        sql("set session authorization " + sessao.usuario);
        sql("insert into talda_fis.empresa (codigo_empresa, razao_social) values (1, 'Matriz')");
        sql("call pkg_talda.set_empresa(1)");
        sql("insert into talda_ven.setup_entidade values (1, session_user)");
        // One permission row for each entity type; the type's id doubles as the row's own id.
        sql("insert into talda_ven.item_setup_entidade (id_item_setup_entidade, "
            "id_setup_entidade, id_tipo_entidade, permissao_cadastro) "
            "select id_tipo_entidade, 1, id_tipo_entidade, 1 from talda_ven.tipo_entidade");
        // Everyone here may activate and inactivate entities.
        int codigo = 0;
        // The employee codes come out as 1 for the clerk, 2 and 3 for the approvers.
        for (const Login* l : {&sessao, &aprovador, &outroAprovador}) {
            sql("insert into talda_rh.funcionario (codigo_empresa, codigo_funcionario, nome, "
                "username, permite_bloquear_entidade, permite_desbloquear_entidade) values (1, " +
                std::to_string(++codigo) + ", 'F', '" + l->usuario + "', 1, 1)");
        }
        // Stored inactive, so the first operation a test can perform is an activation.
        sql("insert into talda_ven.entidade (id_entidade, codigo_entidade, nome, cpf_cnpj, ativa) "
            "values (900, 900, 'Parada', '11.222.333/0001-81', 0)");
        form = plat::Form::create<TF_Entidade2_Detalhe>();
        form->PreparaDetalhe(900, false);
        // What the form shows for an inactive entity.
        form->B_Bloquear->setText(QStringLiteral("&Ativar"));
    }
    void TearDown() override {
        if (form)
            form->release();
        // A test that stopped halfway may leave the module's transaction open; it is rolled back
        // before the base fixture goes away.
        plat::Database& modulo = plat::Database::byName(QStringLiteral("Data_Base"));
        if (modulo.inTransaction())
            modulo.rollback();
        FrameTest::TearDown();
        // Roles go last and from another database, because PostgreSQL refuses to drop a role that
        // objects in some database still depend on.
        testsupport::Conn admin = testsupport::connectTo("postgres");
        for (const std::string& u : criados)
            testsupport::exec(admin.get(), "drop role if exists " + u);
    }

    Login criaLogin(const std::string& prefixo, const std::string& atributos) {
        static int n = 0;
        Login l;
        // Process id and counter keep names apart between parallel runs and between calls: in
        // process 4242 the first call with "balcao" gives balcao_4242_1.
        l.usuario = prefixo + "_" + std::to_string(getpid()) + "_" + std::to_string(++n);
        l.senha = QStringLiteral("Senha#Forte1");
        for (int i = 0; i < 8; ++i)
            l.senha += QChar(u'a' + QRandomGenerator::system()->bounded(26));
        // The verifier is computed on the client. libpq allocates the string, so it is given back
        // with PQfreemem once the statement has been built from it.
        char* verificador = PQencryptPasswordConn(conn.get(), l.senha.toUtf8().constData(),
                                                  l.usuario.c_str(), "scram-sha-256");
        EXPECT_NE(verificador, nullptr);
        sql("create role " + l.usuario + " login " + atributos + " password '" + verificador + "'");
        PQfreemem(verificador);
        criados.push_back(l.usuario);
        return l;
    }

    // The login typed and confirmed; afterwards someone types another name
    // in the field, which must not count.
    static void confirmaComo(ScriptedModalDriver& driver, const Login& l) {
        // The login is captured by reference and read when the form appears, so it must outlive
        // the driver; the callers pass members of the fixture.
        driver.on(QStringLiteral("F_Login_Confirmacao"), [&l](plat::Form& f) {
            auto& w = static_cast<TF_Login_Confirmacao&>(f);
            w.Usuario->setText(QString::fromStdString(l.usuario));
            w.Senha->setText(l.senha);
            w.B_OK->click();
            w.Usuario->setText(QStringLiteral("ninguem"));
        });
    }

    // concat_ws skips nulls, so an entity nobody has switched reads "0" and not "0||".
    std::string entidade() {
        return sql(
            "select concat_ws('|', ativa, usuario_bloqueio_desbloqueio, "
            "usuario_aprovacao_bloq_desbloq) from talda_ven.entidade where id_entidade = 900");
    }

    Login sessao, aprovador, outroAprovador;
    std::vector<std::string> criados;
    TF_Entidade2_Detalhe* form = nullptr;
};

// The cases build on each other: the activation leaves the button at "&Inativar", which the second
// round requires before it clicks. A different approver in each round shows that the stored name
// is replaced.
TEST_F(AprovacaoEntidadeTest, TheConfirmingUserIsKeptOnTheEntity) {
    const struct {
        const char* botao;
        const Login* quem;
        const char* mensagem;
        const char* ativa;
    } casos[] = {
        {"&Ativar", &aprovador, "Entidade Ativada com Sucesso!", "1"},
        {"&Inativar", &outroAprovador, "Entidade Inativada com Sucesso!", "0"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.botao);
        ASSERT_EQ(form->B_Bloquear->text(), QLatin1String(c.botao));
        ScriptedModalDriver driver;
        confirmaComo(driver, *c.quem);
        ScriptedDialogs dialogs;
        dialogs.expect(QString::fromUtf8(c.mensagem));
        form->B_BloquearClick();
        EXPECT_FALSE(dialogs.pending());
        EXPECT_EQ(entidade(), std::string(c.ativa) + "|" + sessao.usuario + "|" + c.quem->usuario);
    }
}

TEST_F(AprovacaoEntidadeTest, TheClerkCannotConfirmHisOwnActivation) {
    ScriptedModalDriver driver;
    confirmaComo(driver, sessao);
    ScriptedDialogs dialogs;
    dialogs.expect(QStringLiteral("O usuário ") + QString::fromStdString(sessao.usuario) +
                   QStringLiteral(" não pode aprovar a própria operação."));
    form->B_BloquearClick();
    EXPECT_FALSE(dialogs.pending());
    // Exactly one message, so no success message follows the refusal. The lone "0" below means
    // that both user columns are still null.
    ASSERT_EQ(dialogs.log.size(), 1u);
    EXPECT_EQ(dialogs.log[0].type, plat::MsgType::Error);
    EXPECT_EQ(entidade(), "0");
    EXPECT_EQ(form->B_Bloquear->text(), QStringLiteral("&Ativar"));
}

}  // namespace aprovacaoentidadetest
