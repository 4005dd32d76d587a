// With the agents filtered by the title's client, the title detail's agent
// look-up offers only the agents whose link to the client stands: a link
// the client screen excluded no longer counts.
#include <gtest/gtest.h>

#include "frame/forms/U_PesquisaGlobal.h"
#include "receivables/TituloFixture.h"
#include "support/Scripted.h"

namespace tituloagenteexcluidotest {

namespace {

using testsupport::ScriptedModalDriver;

class TituloAgenteExcluidoTest : public titulotest::TituloTest {
  protected:
    // Whether the agent look-up of title 90007, changed to client 10005,
    // offers agent 5106, the client's only agent.
    bool ofereceAgente() {
        abrePorChave(90007);
        bool achou = false;
        ScriptedModalDriver driver;
        driver.on(QStringLiteral("F_Titulo_Receber_Novo_Detalhe"), [&](plat::Form&) {
            titulo().fieldByName("CODIGO_CLIENTE").setAsInteger(10005);
            driver.on(QStringLiteral("F_PesquisaGlobal"), [&](plat::Form& f) {
                plat::Query& q = *dynamic_cast<forms::TF_PesquisaGlobal&>(f).Query;
                achou = q.locate(QStringLiteral("Código"), {plat::Value(5106)});
                f.setModalResult(plat::mrCancel);
            });
            detalhe()->b_representante->click();
            titulo().cancel();
            detalhe()->setModalResult(plat::mrCancel);
        });
        l->B_Altera->click();
        return achou;
    }
};

}  // namespace

TEST_F(TituloAgenteExcluidoTest, TheAgentLookUpLeavesOutAnExcludedLink) {
    admin("update talda.config_talda set filtra_agente_titulo_receber = 1");
    cria();
    EXPECT_TRUE(ofereceAgente());
    admin(
        "update talda_fin.cliente_representante set data_exclusao = localtimestamp(0), "
        "usuario_exclusao = 'demo' where codigo_cliente = 10005 and codigo_representante = "
        "5106");
    EXPECT_FALSE(ofereceAgente());
}

}  // namespace tituloagenteexcluidotest
