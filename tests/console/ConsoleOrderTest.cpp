// The console's result order and the values it works out from it: rows that
// tie on agent, client and due date come in one order in every search, and
// the running balance per client (SALDO) and the result's due-date range
// are the server's window values, row by row.
#include <QDate>

#include <gtest/gtest.h>

#include "console/ConsoleFixture.h"
#include "db/SqlParser.h"

using consoletest::ConsoleTest;

namespace {

// Agent, client and due date, then species and keys: the whole order.
const char* const kOrdem =
    "X.RAZAO_SOCIAL_REPRESENTANTE, X.RAZAO_SOCIAL_CLIENTE, X.DATA_VENCIMENTO, X.ESPECIE, "
    "X.SEQUENCIAL_TITULO_RECEBER, X.SEQUENCIAL_CHEQUE_PRE";

class ConsoleOrderTest : public ConsoleTest {
  protected:
    // Titles and cheques of client 10001 that tie with each other on agent,
    // client and due date (20/06/2025, ten days before the reference date):
    // four titles, one of them partly paid, and two cheques. Returns their
    // "TIT:key" / "CHE:key", in the order they were inserted.
    QStringList semeiaEmpates() {
        QStringList chaves;
        for (const char* valor : {"300", "120.50", "999.99", "45"}) {
            chaves
                << QStringLiteral("TIT:") +
                       QString::fromStdString(admin(
                           std::string(
                               "insert into talda_fin.titulo_receber (sequencial_titulo_receber, "
                               "codigo_empresa, codigo_empresa_local, numero_titulo, "
                               "codigo_cliente, "
                               "codigo_representante, data_emissao, data_vencimento, valor, "
                               "sequencial_especie_titulo) select "
                               "nextval('talda_fin.sq_titulo_receber'), 1, 1, "
                               "'EMP-' || currval('talda_fin.sq_titulo_receber'), 10001, "
                               "min(r.codigo_representante), "
                               "date '2025-05-20', date '2025-06-20', ") +
                           valor +
                           ", 1 from talda_fin.cliente_representante r where r.codigo_cliente = "
                           "10001 "
                           "returning sequencial_titulo_receber"));
        }
        // The third title was partly paid.
        const std::string pago = chaves[2].mid(4).toStdString();
        admin(
            "insert into talda_fin.recebimento_fatura (sequencial_titulo_receber, "
            "codigo_tipo_baixa, "
            "data, valor_bruto, valor_liquido, usuario, data_criacao) values (" +
            pago + ", 3, date '2025-06-25', 400, 400, 'demo', date '2025-06-25')");
        for (const char* numero : {"880001", "880002"}) {
            chaves << QStringLiteral("CHE:") +
                          QString::fromStdString(admin(
                              std::string("insert into talda_fin.cheque_pre "
                                          "(sequencial_cheque_pre, codigo_empresa, "
                                          "codigo_empresa_local, codigo_cliente, "
                                          "codigo_representante, numero_cheque, data, "
                                          "vencimento, valor, sequencial_especie_titulo) select "
                                          "nextval('talda_fin.sq_cheque_pre'), 1, 1, 10001, "
                                          "min(r.codigo_representante), ") +
                              numero +
                              ", date '2025-05-01', date '2025-06-20', 250, 4 from "
                              "talda_fin.cliente_representante r "
                              "where r.codigo_cliente = 10001 returning sequencial_cheque_pre"));
        }
        return chaves;
    }

    // Each row of the result in the dataset's order: key, SALDO and the due-date range.
    QStringList linhas() const {
        plat::Query& q = *f->Q_Acompanhamento_Operacional;
        QStringList out;
        for (int r = 0; r < q.recordCount(); ++r) {
            const plat::DataSet::Peek linha(q, r);
            out << chave(q) + QLatin1Char('|') + q.fieldByName(QStringLiteral("SALDO")).asString() +
                       QLatin1Char('|') +
                       q.fieldByName(QStringLiteral("MENOR_DATA_VENCIMENTO")).asString() +
                       QLatin1Char('|') +
                       q.fieldByName(QStringLiteral("MAIOR_DATA_VENCIMENTO")).asString();
        }
        return out;
    }

    static QString chave(plat::Query& q) {
        const QString e = q.fieldByName(QStringLiteral("ESPECIE")).asString();
        return e + QLatin1Char(':') +
               q.fieldByName(e == QLatin1String("TIT") ? QStringLiteral("SEQUENCIAL_TITULO_RECEBER")
                                                       : QStringLiteral("SEQUENCIAL_CHEQUE_PRE"))
                   .asString();
    }

    // The given keys as they come in the result (dataset order or view order).
    QStringList naOrdem(const QStringList& chaves, const std::vector<int>& linhasDaOrdem) const {
        plat::Query& q = *f->Q_Acompanhamento_Operacional;
        QStringList out;
        for (int r : linhasDaOrdem) {
            const plat::DataSet::Peek linha(q, r);
            if (chaves.contains(chave(q)))
                out << chave(q);
        }
        return out;
    }

    std::vector<int> ordemDoDataset() const {
        std::vector<int> rows(size_t(f->Q_Acompanhamento_Operacional->recordCount()));
        for (size_t i = 0; i < rows.size(); ++i)
            rows[i] = int(i);
        return rows;
    }
};

}  // namespace

TEST_F(ConsoleOrderTest, TiedRowsComeInOneOrderWithTheSameBalanceInEverySearch) {
    entraComo("demo");
    const QStringList empates = semeiaEmpates();
    abre();
    pesquisaDias(1, 30);
    const QStringList primeira = linhas();
    // Cheques before titles, each by its key, whatever order they were stored in.
    const QStringList esperada{empates[4], empates[5], empates[0],
                               empates[1], empates[2], empates[3]};
    EXPECT_EQ(naOrdem(empates, ordemDoDataset()), esperada);

    // The tied rows move on disk, so a scan now meets them in another order.
    admin("update talda_fin.titulo_receber set valor = valor where sequencial_titulo_receber in (" +
          empates[0].mid(4).toStdString() + ", " + empates[1].mid(4).toStdString() + ")");
    admin("update talda_fin.cheque_pre set valor = valor where sequencial_cheque_pre = " +
          empates[4].mid(4).toStdString());
    pesquisaDias(1, 30);
    EXPECT_EQ(linhas(), primeira);

    // A title click sorts by due date: tied rows keep the result's order;
    // back to no sorting, the grid lists the result's order again.
    plat::GridView* v = f->cxGridPrincipalDBTableView1;
    v->sortBy(v->columnIndex(QStringLiteral("DATA_VENCIMENTO")), plat::SortOrder::Descending);
    EXPECT_EQ(naOrdem(empates, v->rowsInViewOrder()), esperada);
    v->clearSorting();
    EXPECT_EQ(v->rowsInViewOrder(), ordemDoDataset());
    EXPECT_EQ(linhas(), primeira);
    pesquisaDias(1, 30);
    EXPECT_EQ(linhas(), primeira);
}

TEST_F(ConsoleOrderTest, BalanceAndDueRangeAreTheServersWindowValuesRowByRow) {
    entraComo("demo");
    semeiaEmpates();
    abre();
    struct Caso {
        const char* nome;
        int criterio;
        bool cheques;
    };
    for (const Caso& c :
         {Caso{"days, titles and cheques", 0, true}, Caso{"days, titles alone", 0, false},
          Caso{"due period", 1, true}, Caso{"collection ruler", 2, true}}) {
        SCOPED_TRACE(c.nome);
        f->CheckBox1->setChecked(c.cheques);
        f->CBCriterio->setItemIndex(c.criterio);
        f->CurrencyEdit1->setValue(plat::Currency::fromInt(1));
        f->CurrencyEdit2->setValue(plat::Currency::fromInt(400));
        f->edtDataReferencia->setDate(QDate(2025, 6, 30));
        f->cxDateEdit1->setDate(QDate(2025, 1, 1));
        f->edtFimVencimento->setDate(QDate(2025, 6, 30));
        f->b_LocalizaClick();
        plat::Query& q = *f->Q_Acompanhamento_Operacional;
        ASSERT_GT(q.recordCount(), 10);

        // The server's window form over the very statement and values the console ran.
        plat::Query janela;
        janela.sql().setText(
            QStringLiteral(
                "SELECT X.ESPECIE, X.SEQUENCIAL_TITULO_RECEBER, X.SEQUENCIAL_CHEQUE_PRE,\n"
                "  SUM(X.SALDO_DEVEDOR) OVER (PARTITION BY X.CODIGO_CLIENTE\n"
                "    ORDER BY X.RAZAO_SOCIAL_REPRESENTANTE, X.DATA_VENCIMENTO, X.ESPECIE,\n"
                "             X.SEQUENCIAL_TITULO_RECEBER, X.SEQUENCIAL_CHEQUE_PRE\n"
                "    ROWS UNBOUNDED PRECEDING) SALDO,\n"
                "  MIN(X.DATA_VENCIMENTO) OVER () MENOR_DATA_VENCIMENTO,\n"
                "  MAX(X.DATA_VENCIMENTO) OVER () MAIOR_DATA_VENCIMENTO\n"
                "FROM (") +
            q.sql().text() + QStringLiteral("\n) X ORDER BY ") + QLatin1String(kOrdem));
        for (const QString& nome : plat::parseSql(q.sql().text()).names)
            janela.paramByName(nome).setValue(q.paramByName(nome).value());
        janela.open();
        ASSERT_EQ(janela.recordCount(), q.recordCount());
        int clientesComVarias = 0;
        for (int r = 0; r < q.recordCount(); ++r) {
            const plat::DataSet::Peek linha(q, r);
            const plat::DataSet::Peek referencia(janela, r);
            ASSERT_EQ(chave(q), chave(janela)) << "row " << r;
            for (const char* campo : {"SALDO", "MENOR_DATA_VENCIMENTO", "MAIOR_DATA_VENCIMENTO"}) {
                const QString n = QString::fromLatin1(campo);
                EXPECT_EQ(q.fieldByName(n).value(), janela.fieldByName(n).value())
                    << campo << " of row " << r << " " << chave(q).toStdString();
            }
            if (q.fieldByName(QStringLiteral("SALDO")).asCurrency() !=
                q.fieldByName(QStringLiteral("SALDO_DEVEDOR")).asCurrency())
                ++clientesComVarias;
        }
        // The sums ran over more than one row of a client.
        EXPECT_GT(clientesComVarias, 0);
    }
}

TEST_F(ConsoleOrderTest, TheSearchOpensOnlyWhenTheUserSearches) {
    entraComo("demo");
    abre();
    plat::Query& q = *f->Q_Acompanhamento_Operacional;
    EXPECT_FALSE(q.active());
    // Choosing a region before any search leaves it closed.
    f->CEdit3->setValue(plat::Currency::fromInt(1));
    f->HabilitaPesquisa(true);
    EXPECT_FALSE(q.active());
    f->CEdit3->setValue(plat::Currency());
    pesquisaDias(1, 30);
    const QStringList antes = linhas();
    ASSERT_FALSE(antes.isEmpty());
    // A criterion change closes it; enabling the search again reopens it
    // with the last text and values.
    f->CBCriterio->setItemIndex(1);
    EXPECT_FALSE(q.active());
    f->HabilitaPesquisa(true);
    ASSERT_TRUE(q.active());
    EXPECT_EQ(linhas(), antes);
}
