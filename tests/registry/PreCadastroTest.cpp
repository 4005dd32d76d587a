// Pending client pre-registrations: who sees them, the search, cancelling
// with a reason and making one effective.
#include <gtest/gtest.h>

#include "module/Library.h"
#include "registry/U_ConsultaPreCadastroEntidade.h"
#include "registry/U_Entidade2_Detalhe.h"
#include "registry/U_PreCadastroEntidadeMotivoCancelamento.h"
#include "support/ClerkSession.h"
#include "support/FrameFixture.h"
#include "support/Scripted.h"

using registry::TF_ConsultaPreCadastroEntidade;
using registry::TF_PreCadastroEntidadeMotivoCancelamento;
using testsupport::ScriptedDialogs;
using testsupport::ScriptedModalDriver;

namespace {

// Two connections are at work: the window runs in the clerk's session on conn, while admin()
// prepares and checks data on a connection of its own. What admin() reads of the window's work has
// therefore been committed.
class PreCadastroTest : public testsupport::FrameTest {
  protected:
    bool withDemo() const override { return true; }
    void SetUp() override {
        FrameTest::SetUp();
        admin_ = testDb->connect();
        // Row 1 is the clerk's own and pending; row 2 is pending but another user's; row 3 is his
        // own but already cancelled. Each of the last two misses one condition of the clerk's
        // plain list.
        admin(
            "insert into talda_ven.entidade_pre_cadastro (id_entidade_pre_cadastro, razao_social, "
            "tipo_entidade, cpf_cnpj, usuario_criacao, situacao) values "
            "(1, 'COMERCIO D''AVILA LTDA', 'J', '11222333000181', 'demo', 'P'), "
            "(2, 'AGRO OUTRO LTDA', 'J', '11444777000161', 'outro', 'P'), "
            "(3, 'JA CANCELADO LTDA', 'J', null, 'demo', 'C')");
        // The rows are in before the session becomes the clerk's, and the window is created after
        // it, so its queries run with the clerk's identity.
        testsupport::enterAsClerk(conn.get(), {.nls = false});
        form = plat::Form::create<TF_ConsultaPreCadastroEntidade>();
        form->showForm();
    }
    void TearDown() override {
        form->release();
        // Closed before the base is torn down, so this fixture leaves no extra session open on the
        // test database.
        admin_.reset();
        FrameTest::TearDown();
    }
    std::string admin(const std::string& text) { return testsupport::exec(admin_.get(), text); }
    // Leaves the cursor at the end of the list, so a test has to call vaPara() before an action
    // that works on the current row.
    QStringList ids() {
        QStringList out;
        plat::Query& q = form->MainTable;
        for (q.first(); !q.eof(); q.next())
            out << q.fieldByName("ID_ENTIDADE_PRE_CADASTRO").asString();
        return out;
    }
    // Returns false when the row is not in the current list; the tests assert on it so that no
    // action runs on a different row.
    bool vaPara(int id) {
        return form->MainTable.locate("ID_ENTIDADE_PRE_CADASTRO", {plat::Value(qint64(id))});
    }
    testsupport::Conn admin_;
    TF_ConsultaPreCadastroEntidade* form = nullptr;
};

}  // namespace

TEST_F(PreCadastroTest, TheUserSeesHisOwnPendingRowsOrAllWithTheRightAndSearchesByBoundValue) {
    form->B_Localiza->click();
    EXPECT_EQ(ids(), QStringList{"1"});  // his own, pending only
    EXPECT_TRUE(form->B_Efetivar->isHidden());
    // Without the right nothing is made effective, whatever calls the action.
    const std::string entidades = admin("select count(*) from talda_ven.entidade");
    // The handler is called directly, past the hidden button, so the right has to be checked in
    // the action as well.
    form->B_EfetivarClick();
    EXPECT_EQ(admin("select count(*) from talda_ven.entidade"), entidades);
    EXPECT_EQ(admin("select situacao from talda_ven.entidade_pre_cadastro where "
                    "id_entidade_pre_cadastro = 1"),
              "P");
    // The right is granted while the window is open; the next search takes it up, both in the rows
    // listed and in the button shown.
    admin(
        "update talda_rh.funcionario set permite_efetivar_pre_cad_entid = 1 where username = "
        "'demo'");
    form->B_Localiza->click();
    EXPECT_EQ(ids(), (QStringList{"1", "2"}));
    EXPECT_FALSE(form->B_Efetivar->isHidden());
    EXPECT_EQ(form->cmbCampo->text(), "Entidade");  // the second column's caption

    // "d'avila" finds the upper-case name, apostrophe included. "AVILA" as an ending finds nothing
    // because the name ends in LTDA. The text with quote and semicolon is searched for like any
    // other, and an empty text lifts the filter, giving both rows.
    const struct {
        const char* campo;
        const char* operador;
        const char* conteudo;
        QStringList esperado;
    } casos[] = {
        {"Razão Social", "Contendo", "d'avila", {"1"}},
        {"Razão Social", "Iniciado", "AGRO", {"2"}},
        {"Razão Social", "Finalizado", "AVILA", {}},
        {"Pré Cadastro", "=", "2", {"2"}},
        {"Razão Social", "Contendo", "'; drop table x; --", {}},
        {"Razão Social", "Contendo", "", {"1", "2"}},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(std::string(c.operador) + " " + c.conteudo);
        form->cmbCampo->setText(QString::fromUtf8(c.campo));
        form->cmbOperador->setText(QString::fromUtf8(c.operador));
        form->edtConteudo->setText(QString::fromUtf8(c.conteudo));
        form->B_Localiza->click();
        EXPECT_EQ(ids(), c.esperado);
        // The content travels as a bound value, so "AVILA", typed in the third case, must not turn
        // up in the statement text.
        EXPECT_FALSE(form->MainTable.sql().text().contains(QStringLiteral("AVILA")));
    }
}

TEST_F(PreCadastroTest, AReasonOfTenCharactersCancelsTheRowAndItLeavesTheList) {
    form->B_Localiza->click();
    ASSERT_TRUE(vaPara(1));
    ScriptedDialogs dialogs;
    // The order follows the handler below: the short reason brings the first message, the accepted
    // one brings the question, answered with mrOk.
    dialogs
        .expect(QStringLiteral("ATENÇÃO! O Motivo de Cancelamento deve conter no mínimo 10 (dez) "
                               "caracteres. Por favor verifique."))
        .expect(QStringLiteral("Deseja Confirmar o cancelamento do Pré Cadastro de Cliente?"),
                plat::mrOk);
    ScriptedModalDriver driver;
    // Registered before the action starts, since B_CancelarClick() shows the reason window modally
    // and comes back once this handler has dealt with it.
    driver.on(QStringLiteral("F_PreCadastroEntidadeMotivoCancelamento"), [&](plat::Form& f) {
        auto& d = dynamic_cast<TF_PreCadastroEntidadeMotivoCancelamento&>(f);
        // Twelve characters as typed but nine without the outer spaces, so the blanks do not count
        // towards the ten. "DEZ CHARS!" below has exactly ten and passes.
        d.mmMotivoCancelamento->setText(QStringLiteral("  NOVE CHAR "));
        d.B_Confirmar->click();
        EXPECT_EQ(d.modalResult(), 0);  // still open
        d.mmMotivoCancelamento->setText(QStringLiteral("DEZ CHARS!"));
        d.B_Confirmar->click();
    });
    form->B_CancelarClick();
    EXPECT_FALSE(dialogs.pending());
    // A null in any part would make the whole concatenation null, so this also shows that the
    // reason was stored. The date is checked just for being set.
    EXPECT_EQ(admin("select situacao || ' ' || motivo_cancelamento || ' ' || "
                    "(data_cancelamento is not null) from talda_ven.entidade_pre_cadastro where "
                    "id_entidade_pre_cadastro = 1"),
              "C DEZ CHARS! true");
    // No new search is clicked: the cancellation itself refreshed the list.
    EXPECT_TRUE(ids().isEmpty());
}

TEST_F(PreCadastroTest, EffectuationMakesThePartyAndClientOpensItAndASecondTryChangesNothing) {
    admin(
        "update talda_rh.funcionario set permite_efetivar_pre_cad_entid = 1 where username = "
        "'demo'");
    form->B_Localiza->click();
    ASSERT_TRUE(vaPara(1));
    ScriptedDialogs dialogs;
    ScriptedModalDriver driver;
    QString aberta;
    // Plays the user in the detail window: notes the name of the party it was opened on and leaves
    // with mrCancel. The new party stays all the same, as the checks below show.
    driver.on(QStringLiteral("TF_Entidade2_Detalhe"), [&](plat::Form& f) {
        auto& d = dynamic_cast<registry::TF_Entidade2_Detalhe&>(f);
        aberta = d.qryEntidade.fieldByName(QStringLiteral("NOME")).asString();
        f.setModalResult(plat::mrCancel);
    });
    form->B_EfetivarClick();
    EXPECT_EQ(aberta, "COMERCIO D'AVILA LTDA");
    // The pre-registration now points to the party made from it; an empty value would mean that
    // none was linked.
    const std::string id = admin(
        "select id_entidade from talda_ven.entidade_pre_cadastro where "
        "id_entidade_pre_cadastro = 1");
    ASSERT_FALSE(id.empty());
    // Committed: seen from another connection, the client under the party's code.
    EXPECT_EQ(admin("select count(*) from talda_fin.cliente c join talda_ven.entidade e on "
                    "e.id_entidade = c.id_entidade and e.codigo_entidade = c.codigo_cliente "
                    "join talda_ven.relacionamento_entidade r on r.id_entidade = e.id_entidade "
                    "where e.id_entidade = " +
                    id),
              "1");
    // Row 1 is no longer pending and has left the list; row 2 is still there for the second part.
    EXPECT_EQ(ids(), QStringList{"2"});

    // Effectuated elsewhere meanwhile: the prefix message, nothing changes.
    ASSERT_TRUE(vaPara(2));
    // Run on the other connection, so the window still lists row 2 as pending when the button's
    // action starts.
    admin("select pkg_entidade.efetivar_pre_cadastro_cliente(2)");
    // Counted after the other session's effectuation, so an equal count afterwards means the
    // failed try added no second client.
    const std::string clientes = admin("select count(*) from talda_fin.cliente");
    dialogs.expect(QStringLiteral("Falha ao efetivar Pré Cadastro de Cliente.\r"));
    form->B_EfetivarClick();
    EXPECT_FALSE(dialogs.pending());
    EXPECT_EQ(admin("select count(*) from talda_fin.cliente"), clientes);
    // The failed try refreshes the list too, and the row already made effective drops out.
    EXPECT_TRUE(ids().isEmpty());
}
