// The vehicle screen's road to its driver: the entity detail opened with
// only the third party's role, its screen the real one, on the demo driver.
#include <QTest>

#include <gtest/gtest.h>

#include "db/Database.h"
#include "db/MemTable.h"
#include "module/Library.h"
#include "registry/U_Entidade2.h"
#include "registry/U_Entidade2_Detalhe.h"
#include "roles/TelasPapeis.h"
#include "roles/U_Entidade2_Terceiro.h"
#include "support/ClerkSession.h"
#include "support/DemoData.h"
#include "support/FrameFixture.h"
#include "support/Scripted.h"

using registry::TF_Entidade2;
using registry::TF_Entidade2_Detalhe;
using roles::TF_Entidade2_Terceiro;
using testsupport::ScriptedDialogs;
using testsupport::ScriptedModalDriver;

namespace {

// Builds the real chain of entity list, detail and third party screen over the demo data. Two
// connections are used: admin_ prepares and inspects data, while conn is handed to the library as
// the clerk's session.
class TerceiroVeiculoTest : public testsupport::FrameTest {
  protected:
    bool withDemo() const override { return true; }
    void SetUp() override {
        FrameTest::SetUp();
        admin_ = testDb->connect();
        // The scripts run before the update below, which completes an existing party, 19905, and
        // would match nothing without it.
        admin(testsupport::sourceFile("db/demo/330_demo_entidade_lista.sql"));
        admin(testsupport::sourceFile("db/demo/170_demo_cep.sql"));
        // What the detail's save asks of an individual.
        admin(
            "update talda_ven.entidade set cep = '14010-060', endereco = 'Rua Álvares Cabral', "
            "numero = '200', bairro = 'Centro', cidade = 'Ribeirão Preto', uf = 'SP', "
            "numero_rg = '12.345.678-9' where id_entidade = 19905");
        admin("insert into talda_ven.setup_entidade values (1, 'demo')");
        // Grants registration for each entity type, reusing the type's id as the item's key so
        // that no two items collide.
        admin(
            "insert into talda_ven.item_setup_entidade (id_item_setup_entidade, "
            "id_setup_entidade, id_tipo_entidade, permissao_cadastro) "
            "select id_tipo_entidade, 1, id_tipo_entidade, 1 from talda_ven.tipo_entidade");
        // The session leaves its current role first, then enters as the clerk, and only then is
        // the connection passed to the library.
        sql("reset role");
        testsupport::enterAsClerk(conn.get(), {.user = "demo", .nls = false, .sync = false});
        DBSync(nullptr, conn.get(), nullptr);
        // Has to come before a detail is opened, since this registration is what makes its button
        // lead to the real role screens.
        roles::RegistraTelasPapeis();
        form = plat::Form::create<TF_Entidade2>();
        form->showForm();
    }
    void TearDown() override {
        // Registers an empty entry over the real screen; the registration outlives the form and
        // would otherwise carry over into later tests.
        registry::RegistraTelaEntidade(QStringLiteral("TF_Entidade2_Terceiro"), {});
        if (form)
            form->release();
        // A test that stops halfway can leave a transaction open, so it is rolled back before the
        // connections go away.
        if (plat::Database::byName(QStringLiteral("Data_Base")).inTransaction())
            plat::Database::byName(QStringLiteral("Data_Base")).rollback();
        admin_.reset();
        FrameTest::TearDown();
    }
    std::string admin(const std::string& text) { return testsupport::exec(admin_.get(), text); }

    testsupport::Conn admin_;
    // Stays null when SetUp stops early, which TearDown checks before releasing it.
    TF_Entidade2* form = nullptr;
};

}  // namespace

// The handlers nest: the list opens the detail, whose handler clicks the button that opens the
// third party screen, whose handler then runs inside that click. Registration order therefore does
// not matter.
TEST_F(TerceiroVeiculoTest, TheDemoDriverOpensHisStoredThirdPartyRow) {
    // Stands for the vehicle's record: the call reads the driver's code from it and writes a new
    // driver's code back to it.
    plat::MemTable veiculo({{QStringLiteral("CODIGO_FUNCIONARIO"), 10}});
    veiculo.clear();
    veiculo.append();
    veiculo.fieldByName("CODIGO_FUNCIONARIO").setAsString(QStringLiteral("19905"));
    veiculo.post();
    ScriptedModalDriver driver;
    // Checks inside a handler that never runs would pass unnoticed, so the flag is tested after
    // the call.
    bool mostrada = false;
    driver.on(QStringLiteral("F_Entidade2_Terceiro"), [&](plat::Form& f) {
        auto& t = dynamic_cast<TF_Entidade2_Terceiro&>(f);
        mostrada = true;
        // Inside a lambda this returns from the handler only; the test itself goes on.
        ASSERT_FALSE(t.qryFuncionario.isEmpty());
        EXPECT_EQ(t.qryFuncionario.fieldByName(QStringLiteral("CODIGO_FUNCIONARIO")).asString(),
                  "19905");
        EXPECT_EQ(t.caption(), "Terceiro: 19905 - JOAO MOTORISTA DA SILVA");
        EXPECT_FALSE(t.dbeEmpresa->isEnabled());
        testsupport::userClick(t.B_Sair);
    });
    driver.on(QStringLiteral("TF_Entidade2_Detalhe"), [&](plat::Form& f) {
        auto& d = dynamic_cast<TF_Entidade2_Detalhe&>(f);
        EXPECT_TRUE(d.rbTerceiro->checked());
        testsupport::userClick(d.bbEditTipoEntidade);
        // Closes the detail without saving, and the vehicle must still hold 19905 afterwards.
        f.setModalResult(plat::mrCancel);
    });
    form->entidadeTerceiroPeloCadastroVeiculo(QStringLiteral("UPDATE"), veiculo);
    EXPECT_TRUE(mostrada);
    EXPECT_EQ(veiculo.fieldByName("CODIGO_FUNCIONARIO").asString(), "19905");
}

// Same road with a blank code: the detail registers a new party, its button stores the third party
// row, and the code travels back into the vehicle's record.
TEST_F(TerceiroVeiculoTest, ANewDriverIsRegisteredAsThirdPartyAndHisCodeGoesBack) {
    sql("update talda.config_talda set codigo_re_funcionario = 'E'");
    plat::MemTable veiculo({{QStringLiteral("CODIGO_FUNCIONARIO"), 10}});
    veiculo.clear();
    veiculo.append();
    veiculo.post();
    ScriptedModalDriver driver;
    bool mostrada = false;
    driver.on(QStringLiteral("F_Entidade2_Terceiro"), [&](plat::Form& f) {
        auto& t = dynamic_cast<TF_Entidade2_Terceiro&>(f);
        mostrada = true;
        EXPECT_TRUE(t.qryFuncionario.isEmpty());
        t.dbeEmpresa->setFocus();
        QTest::keyClicks(t.dbeEmpresa, QStringLiteral("1"));
        // Keystrokes alone leave the company unprocessed; running the exit is what makes the
        // screen take it and create the row.
        t.dbeEmpresa->runExit();
        testsupport::userClick(t.B_Grava);
        EXPECT_EQ(t.modalResult(), plat::mrOk);
    });
    driver.on(QStringLiteral("TF_Entidade2_Detalhe"), [&](plat::Form& f) {
        auto& d = dynamic_cast<TF_Entidade2_Detalhe&>(f);
        // Coming from the vehicle, the third party's role is the one that can be chosen; the index
        // is printed to tell which button failed.
        for (int t = 0; t < registry::kTiposEntidade; ++t)
            EXPECT_EQ(d.rbTipos[size_t(t)]->isEnabled(), t == registry::teTerceiro) << t;
        EXPECT_TRUE(d.rbTerceiro->checked());
        plat::Query& e = d.qryEntidade;
        // The detail may already be in edit when the handler gets it, so edit is called only if
        // needed.
        if (!e.editing())
            e.edit();
        // The fields are the ones the save asks of an individual. The CPF carries correct check
        // digits: weights 10 down to 2 over 111444777 give 162, which leaves 8 modulo 11, so the
        // first digit is 11 - 8 = 3.
        for (const auto& [campo, valor] :
             std::initializer_list<std::pair<const char*, const char*>>{
                 {"TIPO_ENTIDADE", "F"},
                 {"CPF_CNPJ", "111.444.777-35"},
                 {"NOME", "PEDRO CARRETEIRO"},
                 {"NUMERO_RG", "12.345.678-9"},
                 {"CEP", "14010-060"},
                 {"ENDERECO", "Rua Álvares Cabral"},
                 {"NUMERO", "100"},
                 {"BAIRRO", "Centro"},
                 {"CIDADE", "Ribeirão Preto"},
                 {"UF", "SP"},
                 {"RG_INSCRICAO", "ISENTO"}})
            e.fieldByName(QString::fromLatin1(campo)).setAsString(QString::fromUtf8(valor));
        // The role screen has to be stored before the detail is left, otherwise there would be no
        // employee code to hand back.
        testsupport::userClick(d.bbEditTipoEntidade);
        testsupport::userClick(d.B_Sair);
    });
    form->entidadeTerceiroPeloCadastroVeiculo(QStringLiteral("INSERT"), veiculo);
    EXPECT_TRUE(mostrada);
    // Read over the second connection, which sees committed rows only, so this also proves that
    // the registration was committed.
    const std::string codigo = admin(
        "select f.codigo_funcionario from talda_rh.funcionario f join talda_ven.entidade e "
        "on e.id_entidade = f.id_entidade where e.cpf_cnpj = '111.444.777-35' and f.tipo "
        "= 'TR'");
    // Without this, a missing row and a blank vehicle field would compare equal and the last check
    // would pass.
    ASSERT_FALSE(codigo.empty());
    EXPECT_EQ(veiculo.fieldByName("CODIGO_FUNCIONARIO").asString().toStdString(), codigo);
}
