// A client's link to a sales agent that the client screen excluded no longer
// makes him the agent's client in the console's statements: the client
// history's agent filter and the earlier-due titles, which go through an
// agent serving the client.
#include <QDate>

#include <gtest/gtest.h>

#include "console/ConsoleFixture.h"
#include "console/ConsultaAcompanhamentoSql.h"
#include "frame/U_TALDA.h"

namespace consoleagenteexcluidotest {

namespace {

// Client 10005 of region 6 is served by agent 5106 alone, who covers region
// 6 and carries the client's overdue titles.
const int kCliente = 10005;
const int kAgente = 5106;

// Whether the client history finds the client by the agent.
bool historico(bool soRegioesDoUsuario) {
    plat::Query q;
    q.sql().setText(console::sql::historicoCliente(soRegioesDoUsuario));
    for (const char* p : {"REGIAO_VENDA", "TIPO_MOTIVO", "DIAS_ATRASO", "DIA_INICIAL", "DIA_FINAL"})
        q.paramByName(QLatin1String(p)).setAsInteger(0);
    q.paramByName(QStringLiteral("TIPO_BLOQUEIO")).setAsString(QStringLiteral("T"));
    q.paramByName(QStringLiteral("REPRESENTANTE")).setAsInteger(kAgente);
    q.paramByName(QStringLiteral("CHAVE")).setAsInteger(kCliente);
    q.open();
    return !q.isEmpty();
}

// Whether the client's titles due before 2100 through the agent are found,
// by the earlier-due window and by the console's check that enables it.
bool vencidos(bool janela) {
    plat::Query q;
    q.sql().setText(janela ? console::sql::inadimplentes() : console::sql::vencimentosAnteriores());
    if (janela) {
        q.paramByName(QStringLiteral("CRITERIO")).setAsInteger(1);
        q.paramByName(QStringLiteral("DATA")).setAsDate(QDate(2100, 1, 1));
        q.paramByName(QStringLiteral("DIAS")).setAsInteger(0);
    } else {
        frame::ToggleSqlHints(q, {QStringLiteral("EMPRESA"), QStringLiteral("DIAS_VENCIMENTO")},
                              false);
        frame::ToggleSqlHints(q, {QStringLiteral("PERIODO_VENCIMENTO")}, true);
    }
    q.paramByName(QStringLiteral("INI_VENCIMENTO")).setAsDate(QDate(2100, 1, 1));
    q.paramByName(QStringLiteral("REGIAO")).setAsInteger(0);
    q.paramByName(QStringLiteral("REPRESENTANTE")).setAsInteger(kAgente);
    q.paramByName(QStringLiteral("CLIENTE")).setAsInteger(kCliente);
    q.open();
    return !q.isEmpty();
}

class ConsoleAgenteExcluidoTest : public consoletest::ConsoleTest {};

}  // namespace

TEST_F(ConsoleAgenteExcluidoTest, AnExcludedAgentLinkNoLongerLeadsToTheClient) {
    entraComo("demo");
    const struct {
        const char* lugar;
        std::function<bool()> encontra;
    } casos[] = {
        {"client history, every region", [] { return historico(false); }},
        {"client history, user's regions", [] { return historico(true); }},
        {"earlier-due titles window", [] { return vencidos(true); }},
        {"earlier-due titles check", [] { return vencidos(false); }},
    };
    for (const auto& c : casos)
        EXPECT_TRUE(c.encontra()) << c.lugar << ", link active";
    admin(
        "update talda_fin.cliente_representante set data_exclusao = localtimestamp(0), "
        "usuario_exclusao = 'demo' where codigo_cliente = " +
        std::to_string(kCliente) + " and codigo_representante = " + std::to_string(kAgente));
    for (const auto& c : casos)
        EXPECT_FALSE(c.encontra()) << c.lugar << ", link excluded";
}

}  // namespace consoleagenteexcluidotest
