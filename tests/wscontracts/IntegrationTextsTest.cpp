/*
 * Checks the SQL texts that two integration units hold between start-up and shut-down: which bind
 * parameters each one names, and how long it lives. Expected values are matched to texts by
 * position, so the order of texts() matters. Each unit keeps a counter that start-up lowers and
 * shut-down raises; it outlives a single test, so the test that empties the texts has to load them
 * again before it ends.
 */
#include <QRegularExpression>

#include "ContractsLoaded.h"
#include "wscontracts/other/U_IntegracaoSafeTrace.h"
#include "wscontracts/tripmonitoring/U_IntegracaoMonitoramento.h"

using namespace wstest;
namespace monitoramento = wscontracts::U_IntegracaoMonitoramento;
namespace safetrace = wscontracts::U_IntegracaoSafeTrace;

namespace {

class IntegrationTexts : public ContractsLoaded {};

// The bind parameters a text names, in order of first use; quoted literals
// (formats such as 'HH24:MI:SS') are not looked into.
QStringList binds(QString text) {
    // Without this step, 'HH24:MI:SS' would yield MI and SS as binds.
    text.remove(QRegularExpression(QStringLiteral("'[^']*'")));
    QStringList found;
    static const QRegularExpression bind(QStringLiteral(":([A-Za-z_][A-Za-z0-9_]*)"));
    // Names are compared with their case, so codigo_empresa and CODIGO_EMPRESA would count as two
    // binds.
    for (const auto& match : bind.globalMatch(text))
        if (!found.contains(match.captured(1)))
            found << match.captured(1);
    return found;
}

// Copies the strings, not the pointers, so a list taken before a shut-down still has the contents
// to compare with afterwards.
template <size_t N>
QStringList held(const std::array<QString*, N>& texts) {
    QStringList list;
    for (const QString* text : texts)
        list << *text;
    return list;
}

}  // namespace

TEST_F(IntegrationTexts, EachTextHoldsItsStatementWithItsBindsAfterLoad) {
    const QList<QStringList> monitoring = {
        {"codigo_empresa"},
        {"sequencial_romaneio"},
        {"sequencial_romaneio"},
        {"sequencial_romaneio", "sequencial_local_entrega", "codigo_cliente"},
        {"SEQUENCIAL_NOTA_SAIDA"},
    };
    const auto texts = monitoramento::texts();
    for (size_t i = 0; i < texts.size(); ++i) {
        SCOPED_TRACE(i + 1);
        EXPECT_TRUE(texts[i]->trimmed().startsWith("select")) << texts[i]->toStdString();
        EXPECT_EQ(binds(*texts[i]), monitoring[int(i)]);
    }
    EXPECT_TRUE(monitoramento::SqlViagem.contains("VIAGEM_PRIORITARIA"));
    EXPECT_TRUE(monitoramento::SqlEntregas.contains("order by x.SEQUENCIA"));
    EXPECT_TRUE(monitoramento::SqlNotasFiscais.contains("'E' as TIPO_OPERACAO"));
    EXPECT_TRUE(monitoramento::SqlItens.contains("QTDE_REG"));

    const QList<QStringList> traceability = {
        {},
        {"CODIGO_EMPRESA"},
        {"SEQUENCIAL_ROMANEIO"},
        {"SEQUENCIAL_ROMANEIO", "SEQUENCIAL_PEDIDO"},
        {"SEQUENCIAL_PEDIDO"},
        {},
        {},
        {"ID_LOTE_ENTRADA"},
        {},
        {"SEQUENCIAL_PEDIDO"},
    };
    const auto trace = safetrace::texts();
    for (size_t i = 0; i < trace.size(); ++i) {
        SCOPED_TRACE(i + 1);
        EXPECT_EQ(binds(*trace[i]), traceability[int(i)]);
        // Positions 0 and 5 hold no statement. The other empty bind lists, at 6 and 8, belong to
        // real statements that name no bind.
        const bool empty = i == 0 || i == 5;
        EXPECT_EQ(trace[i]->isEmpty(), empty);
        if (!empty) {
            EXPECT_TRUE(trace[i]->startsWith("SELECT")) << trace[i]->toStdString();
        }
    }
    // isNull() is stricter than isEmpty(): a text that had been assigned "" would fail here.
    EXPECT_TRUE(safetrace::ComandoSafeTrace.isNull()) << "given no value at load";
    EXPECT_TRUE(safetrace::SqlArquivo2.contains("'9G990D000'"));
    EXPECT_TRUE(safetrace::SqlArquivo1.contains("ID_REGISTRO_ABATE IS NULL"));
    EXPECT_TRUE(safetrace::SqlQtdeRegistroAbate.contains("TALDA_PEC.REGISTRO_ABATE"));
}

TEST_F(IntegrationTexts, ShutDownEmptiesThemAndASecondStartUpChangesNothing) {
    const QStringList monitoring = held(monitoramento::texts());
    const QStringList trace = held(safetrace::texts());
    // Every fixture here has run the load's start-up once more.
    const int starts = -monitoramento::counter();
    // The counter is the negated number of start-ups. With 2 of them it stands at -2, the extra
    // start-up makes it -3, the loop of 2 shut-downs brings it to -1 with the texts still there,
    // and the last shut-down reaches 0 and empties them.
    ASSERT_GE(starts, 1);
    // Both units must stand at the same count, because the loops below shut them down and start
    // them up together.
    ASSERT_EQ(-safetrace::counter(), starts);
    monitoramento::startUp();
    safetrace::startUp();
    EXPECT_EQ(held(monitoramento::texts()), monitoring);
    EXPECT_EQ(held(safetrace::texts()), trace);

    // Until the first start-up's own shut-down the texts stay.
    for (int i = 0; i < starts; ++i) {
        monitoramento::shutDown();
        safetrace::shutDown();
    }
    EXPECT_EQ(held(monitoramento::texts()), monitoring);
    EXPECT_EQ(held(safetrace::texts()), trace);

    monitoramento::shutDown();
    safetrace::shutDown();
    EXPECT_EQ(monitoramento::counter(), 0);
    for (const QString* text : monitoramento::texts())
        EXPECT_TRUE(text->isEmpty());
    for (const QString* text : safetrace::texts())
        EXPECT_TRUE(text->isEmpty());

    // A new load holds them again.
    for (int i = 0; i < starts; ++i) {
        // Runs as many start-ups as the test found, so that counters and texts are left as they
        // were for tests that run later in the same process.
        monitoramento::startUp();
        safetrace::startUp();
    }
    EXPECT_EQ(held(monitoramento::texts()), monitoring);
    EXPECT_EQ(held(safetrace::texts()), trace);
}
