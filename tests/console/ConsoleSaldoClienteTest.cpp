// The console's running balance per client (SALDO) goes by the client's
// code: two clients that bear the same name keep a sum each, in the main
// search and in the title search.
#include <QTest>

#include <gtest/gtest.h>

#include <map>

#include "console/ConsoleFixture.h"
#include "console/U_Consulta_Acompanhamento_Operacional_Titulo.h"
#include "core/Currency.h"
#include "db/Field.h"
#include "support/Scripted.h"

namespace consolesaldoclientetest {

namespace {

class ConsoleSaldoClienteTest : public consoletest::ConsoleTest {
  protected:
    // Checks that every row's SALDO is its own client's SALDO_DEVEDOR summed
    // up to it in the result's order; gives each client's row count.
    static std::map<qint64, int> confereSaldos(plat::Query& q) {
        std::map<qint64, plat::Currency> somas;
        std::map<qint64, int> linhas;
        for (int r = 0; r < q.recordCount(); ++r) {
            const plat::DataSet::Peek linha(q, r);
            const qint64 cliente = q.fieldByName(QStringLiteral("CODIGO_CLIENTE")).asInteger();
            somas[cliente] += q.fieldByName(QStringLiteral("SALDO_DEVEDOR")).asCurrency();
            ++linhas[cliente];
            EXPECT_EQ(q.fieldByName(QStringLiteral("SALDO")).asCurrency().toPlainString(),
                      somas[cliente].toPlainString())
                << "row " << r << " of client " << cliente;
        }
        return linhas;
    }
    // The first two clients of the result.
    static std::pair<qint64, qint64> doisClientes(plat::Query& q) {
        qint64 a = 0;
        for (int r = 0; r < q.recordCount(); ++r) {
            const plat::DataSet::Peek linha(q, r);
            const qint64 c = q.fieldByName(QStringLiteral("CODIGO_CLIENTE")).asInteger();
            if (a == 0)
                a = c;
            else if (c != a)
                return {a, c};
        }
        return {a, 0};
    }
};

}  // namespace

TEST_F(ConsoleSaldoClienteTest, TwoClientsOfOneNameEachKeepTheirOwnRunningBalance) {
    entraComo("demo");
    abre();
    pesquisaDias(1, 30);
    plat::Query& q = *f->Q_Acompanhamento_Operacional;
    const auto [a, b] = doisClientes(q);
    ASSERT_NE(b, 0);
    admin(
        "update talda_fin.cliente set razao_social = (select razao_social from "
        "talda_fin.cliente where codigo_cliente = " +
        std::to_string(a) + ") where codigo_cliente = " + std::to_string(b));

    pesquisaDias(1, 30);
    std::map<qint64, int> linhas = confereSaldos(q);
    EXPECT_GT(linhas[a], 0);
    EXPECT_GT(linhas[b], 0);

    // The title search of the company works its balance out the same way.
    testsupport::ScriptedModalDriver driver;
    driver.on(QStringLiteral("TF_Consulta_Acompanhamento_Operacional_Titulo"),
              [&](plat::Form& form) {
                  dynamic_cast<console::TF_Consulta_Acompanhamento_Operacional_Titulo&>(form)
                      .B_OK->click();
              });
    QTest::keyClick(f, Qt::Key_T, Qt::ControlModifier);
    linhas = confereSaldos(q);
    EXPECT_GT(linhas[a], 0);
    EXPECT_GT(linhas[b], 0);
}

}  // namespace consolesaldoclientetest
