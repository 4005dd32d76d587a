// The client screen's "Detalhes" on a sales agent: the agent's own screen,
// read-only, over the agent's party.
#include <QAbstractButton>

#include <gtest/gtest.h>

#include "ClienteCobrancaFixture.h"
#include "roles/U_Entidade2_Representante.h"
#include "support/Scripted.h"

using roles::TF_Entidade2_Representante;
using testsupport::ScriptedDialogs;
using testsupport::ScriptedModalDriver;

namespace {

using Tela = TF_Entidade2_Representante;

// The client screen's agents tab opens the agent's own screen read-only.
class AgenteDoClienteTest : public clientecobranca::ClienteCobrancaTest {
  protected:
    void SetUp() override {
        ClienteCobrancaTest::SetUp();
        roles::RegistraTelaRepresentante();
    }
    void TearDown() override {
        // Replaces the entry made in SetUp with an empty one, so the registration does not carry
        // over into later tests.
        registry::RegistraTelaEntidade(QStringLiteral("TF_Entidade2_Representante"), {});
        ClienteCobrancaTest::TearDown();
    }
};

TEST_F(AgenteDoClienteTest, DetalhesShowsTheAgentReadOnlyAndComesBackToTheClient) {
    // 4501 is the link row's own key, while 4511 is the agent's code, which is the id the opened
    // screen must show.
    sql("insert into talda_fin.cliente_representante (id_cliente_representante, "
        "codigo_cliente, codigo_representante) values (4501, 19921, 4511)");
    const std::string antes = sql("select count(*) from talda.parametro_log");
    ScriptedModalDriver driver;
    bool mostrou = false;
    driver.on(QStringLiteral("F_Entidade2_Representante"), [&](plat::Form& f) {
        mostrou = true;
        auto& t = static_cast<Tela&>(f);
        // Both screens read the party through this shared form: 4511 while the agent's screen is
        // up, 19921 again once it closes.
        EXPECT_EQ(
            registry::F_Entidade2_Detalhe->qryEntidade.fieldByName(QStringLiteral("ID_ENTIDADE"))
                .asInteger(),
            4511);
        // Each page is activated first because buttons on a hidden page report isVisible() as
        // false and would be skipped. On every page, B_Sair must be the one visible button left
        // enabled.
        for (plat::TabSheet* aba : {t.tsClientes, t.tsPreferencias, t.tsComissoes}) {
            t.PageControl1->setActivePage(aba);
            for (QAbstractButton* b : t.findChildren<QAbstractButton*>()) {
                if (b->isVisible()) {
                    EXPECT_EQ(b->isEnabled(), b == t.B_Sair) << b->objectName().toStdString();
                }
            }
        }
        ScriptedDialogs dialogs;
        t.B_Sair->click();
        EXPECT_TRUE(dialogs.log.empty());
    });
    abre(driver, [&](registry::TF_Entidade2_Cliente& t) {
        t.PageControl1->setActivePage(t.tsAgentes);
        // A failed ASSERT leaves only this lambda, so the checks after abre still run.
        ASSERT_EQ(t.Q_ClienteRepresentante.recordCount(), 1);
        testsupport::userClick(botao(t, "SpeedButton17"));
        EXPECT_EQ(
            registry::F_Entidade2_Detalhe->qryEntidade.fieldByName(QStringLiteral("ID_ENTIDADE"))
                .asInteger(),
            19921);
    });
    // Without this flag, a screen that never opened would skip the handler's checks unnoticed.
    EXPECT_TRUE(mostrou);
    EXPECT_EQ(sql("select count(*) from talda.parametro_log"), antes);
    // "is distinct from" also counts rows with a null tipo_agente, which <> would miss.
    EXPECT_EQ(sql("select count(*) from talda_fin.representante where tipo_agente is distinct "
                  "from 'R'"),
              "0");
}

}  // namespace
