// A client's link to a sales agent that the client screen excluded (stamped
// with DATA_EXCLUSAO, never deleted) no longer makes him the agent's client:
// the credit list's agent filters, the credit console's agents tab and the
// cheque detail's client look-up leave him out.
#include <gtest/gtest.h>

#include "db/Field.h"
#include "frame/forms/U_PesquisaGlobal.h"
#include "module/Library.h"
#include "settlement/HistoricoClienteAbasSql.h"
#include "settlement/U_Cheque.h"
#include "settlement/U_Cheque_Detalhe.h"
#include "settlement/U_Historico_Cliente.h"
#include "support/ClerkFixture.h"
#include "support/DemoData.h"
#include "support/FrameFixture.h"
#include "support/Scripted.h"

namespace agenteexcluidotest {

namespace {

using testsupport::ScriptedModalDriver;

// Client 10005 of region 6 is served by agent 5106 alone, who covers region 6.
const int kCliente = 10005;
const int kAgente = 5106;

class AgenteExcluidoTest : public testsupport::ClerkTest {
  protected:
    void beforeClerk() override {
        sql(testsupport::sourceFile("db/demo/140_demo_titulo_receber.sql"));
        sql(testsupport::sourceFile("db/demo/320_demo_cheque.sql"));
    }
    void SetUp() override {
        ClerkTest::SetUp();
        lista = plat::Form::create<settlement::TF_Historico_Cliente>();
        cheques = plat::Form::create<settlement::TF_Cheque>();
    }
    void TearDown() override {
        cheques->release();
        lista->release();
        ClerkTest::TearDown();
    }
    void exclui() {
        testsupport::exec(admin_.get(),
                          "update talda_fin.cliente_representante set data_exclusao = "
                          "localtimestamp(0), usuario_exclusao = 'demo' where codigo_cliente = " +
                              std::to_string(kCliente) +
                              " and codigo_representante = " + std::to_string(kAgente));
    }

    // Whether the credit list's statement (one of its two region rules)
    // finds the client through the agent filter.
    static bool listaDeCredito(const plat::Query& regra) {
        plat::Query q;
        q.sql().setText(regra.sql().text());
        for (const char* p :
             {"dias_atraso", "dia_inicial", "dia_final", "REGIAO_VENDA", "tipo_motivo"})
            q.paramByName(QLatin1String(p)).setAsInteger(0);
        q.paramByName(QStringLiteral("tipo_bloqueio")).setAsString(QStringLiteral("T"));
        q.paramByName(QStringLiteral("Representante")).setAsInteger(kAgente);
        q.paramByName(QStringLiteral("CHAVE")).setAsInteger(kCliente);
        q.open();
        return !q.isEmpty();
    }
    // Whether the credit console's agents tab lists the agent for the client.
    static bool abaAgentes() {
        plat::Query q;
        q.sql().setText(settlement::histsql::representante());
        q.paramByName(QStringLiteral("CODIGO_CLIENTE")).setAsInteger(kCliente);
        q.open();
        return q.locate(QStringLiteral("CODIGO_REPRESENTANTE"), {plat::Value(kAgente)});
    }
    // Whether the look-up of a new cheque's client, with the agent typed,
    // offers the client.
    bool pesquisaClienteDoCheque() {
        bool achou = false;
        ScriptedModalDriver driver;
        driver.on(QStringLiteral("TF_Cheque_Detalhe"), [&](plat::Form& f) {
            auto& d = dynamic_cast<settlement::TF_Cheque_Detalhe&>(f);
            cheques->Q_Cheque->fieldByName("CODIGO_REPRESENTANTE").setAsInteger(kAgente);
            driver.on(QStringLiteral("F_PesquisaGlobal"), [&](plat::Form& p) {
                plat::Query& q = *dynamic_cast<forms::TF_PesquisaGlobal&>(p).Query;
                achou = q.locate(QStringLiteral("Código"), {plat::Value(kCliente)});
                p.setModalResult(plat::mrCancel);
            });
            d.b_Cliente->click();
            cheques->Q_Cheque->cancel();
            d.B_Sair->click();
        });
        cheques->B_NovoClick();
        return achou;
    }

    settlement::TF_Historico_Cliente* lista = nullptr;
    settlement::TF_Cheque* cheques = nullptr;
};

}  // namespace

TEST_F(AgenteExcluidoTest, AnExcludedLinkNoLongerMakesTheClientTheAgents) {
    const struct {
        const char* lugar;
        std::function<bool()> encontra;
    } casos[] = {
        {"credit list, user's regions", [&] { return listaDeCredito(lista->Q_ClientePermissao); }},
        {"credit list, every region", [&] { return listaDeCredito(lista->Q_ClienteSemPermissao); }},
        {"credit console's agents tab", [] { return abaAgentes(); }},
        {"cheque detail's client look-up", [&] { return pesquisaClienteDoCheque(); }},
    };
    for (const auto& c : casos)
        EXPECT_TRUE(c.encontra()) << c.lugar << ", link active";
    exclui();
    for (const auto& c : casos)
        EXPECT_FALSE(c.encontra()) << c.lugar << ", link excluded";
}

}  // namespace agenteexcluidotest
