// Blocking, releasing and negativating the client of the console's current
// row: the right, the question, the history row each writes, the colours and
// where the cursor ends.
#include <QTest>

#include <gtest/gtest.h>

#include "console/ConsoleFixture.h"
#include "support/Scripted.h"

using consoletest::ConsoleTest;
using testsupport::ScriptedDialogs;

namespace {

QColor corDaLinha(plat::GridView* v, int linhaDoDataset) {
    const auto& ordem = v->rowsInViewOrder();
    const int linha = int(std::find(ordem.begin(), ordem.end(), linhaDoDataset) - ordem.begin());
    const QVariant cor = v->model()->data(v->model()->index(linha, 2), Qt::ForegroundRole);
    return cor.isValid() ? cor.value<QColor>() : QColor();
}

class ConsoleBlockTest : public ConsoleTest {
  protected:
    plat::Query& q() { return *f->Q_Acompanhamento_Operacional; }
    QString campo(const char* nome) { return q().fieldByName(QLatin1String(nome)).asString(); }
    std::string historico(const std::string& cliente) {
        return sql(
            "select count(*) from talda_fin.historico_bloqueio_cliente where codigo_cliente = " +
            cliente);
    }
    // The client's latest row as "TIPO|MOTIVO|TIPO_MOTIVO|USUARIO".
    std::string ultimo(const std::string& cliente) {
        return sql(
            "select concat_ws('|', tipo, motivo, tipo_motivo, usuario) from "
            "talda_fin.historico_bloqueio_cliente where codigo_cliente = " +
            cliente + " order by data desc, id_historico_bloqueio desc limit 1");
    }
    // Every row of the result of the client, in the colour.
    void coresDoCliente(const QString& cliente, const QColor& cor) {
        const int c = q().fieldByName(QStringLiteral("CODIGO_CLIENTE")).index();
        int vistas = 0;
        for (int r = 0; r < q().recordCount(); ++r) {
            if (q().valueAt(r, c).toString() != cliente)
                continue;
            ++vistas;
            EXPECT_EQ(corDaLinha(f->cxGridPrincipalDBTableView1, r), cor) << "row " << r;
        }
        EXPECT_GT(vistas, 0);
    }
    QString chave;
};

}  // namespace

TEST_F(ConsoleBlockTest, WithoutTheRightEachActionIsRefusedNamingTheUser) {
    // demo_regiao's staff row does not let him adjust client limits.
    entraComo("demo_regiao");
    abre();
    // Days overdue: the grid shows the whole result, its first row selected.
    f->CBCriterio->setItemIndex(0);
    f->b_LocalizaClick();
    ASSERT_FALSE(q().isEmpty());
    const std::string cliente = campo("CODIGO_CLIENTE").toStdString();
    const std::string antes = historico(cliente);
    const struct {
        Qt::Key tecla;
        const char* mensagem;
    } casos[] = {
        {Qt::Key_F10, "O usuário demo_regiao não tem permissão para negativar clientes!"},
        {Qt::Key_F11, "O usuário demo_regiao não tem permissão para bloquear clientes!"},
        {Qt::Key_F12, "O usuário demo_regiao não tem permissão para desbloquear clientes!"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.mensagem);
        ScriptedDialogs dialogs;
        dialogs.expect(QString::fromUtf8(c.mensagem));
        QTest::keyClick(f, c.tecla);
        EXPECT_FALSE(dialogs.pending());
        ASSERT_EQ(dialogs.log.size(), 1u);
        EXPECT_EQ(dialogs.log[0].type, plat::MsgType::Warning);
    }
    EXPECT_EQ(historico(cliente), antes);
    // A user without a staff row has no right either.
    admin("delete from talda_rh.funcionario where username = 'demo_regiao'");
    ScriptedDialogs dialogs;
    dialogs.expect(
        QStringLiteral("O usuário demo_regiao não tem permissão para bloquear clientes!"));
    QTest::keyClick(f, Qt::Key_F11);
    EXPECT_FALSE(dialogs.pending());
    EXPECT_EQ(historico(cliente), antes);
}

TEST_F(ConsoleBlockTest, BlockReleaseAndNegativateTheCurrentRowsClientOnly) {
    // One band over every row: the ruler's band filter keeps the whole result in the grid.
    admin(
        "update talda_fin.parametro_regua_cobranca set ativa = 0; insert into "
        "talda_fin.parametro_regua_cobranca (id_parametro_regua_cobranca, dias_atraso_inicial, "
        "dias_atraso_final, descricao, ativa) values (999, 0, 99999, 'Todas', 1)");
    entraComo("demo");
    abre();
    f->CBCriterio->setItemIndex(2);
    f->b_LocalizaClick();
    ASSERT_GT(q().recordCount(), 50);
    chave = QString();
    {
        // A title row: the cursor is found again by its key.
        const int especie = q().fieldByName(QStringLiteral("ESPECIE")).index();
        const int seq = q().fieldByName(QStringLiteral("SEQUENCIAL_TITULO_RECEBER")).index();
        const int duvida = q().fieldByName(QStringLiteral("TIPO_OCORRENCIA_D")).index();
        for (int r = q().recordCount() * 2 / 3; r < q().recordCount(); ++r) {
            if (q().valueAt(r, especie).toString() == QLatin1String("TIT") &&
                q().valueAt(r, duvida).isNull()) {
                chave = q().valueAt(r, seq).toString();
                break;
            }
        }
    }
    ASSERT_FALSE(chave.isEmpty());
    const int seq = q().fieldByName(QStringLiteral("SEQUENCIAL_TITULO_RECEBER")).index();
    auto vaiPara = [&] {
        for (int r = 0; r < q().recordCount(); ++r) {
            if (q().valueAt(r, seq).toString() == chave) {
                q().setRecNo(r + 1);
                return;
            }
        }
        FAIL() << "title " << chave.toStdString() << " left the result";
    };
    vaiPara();
    const QString cliente = campo("CODIGO_CLIENTE");
    const std::string c = cliente.toStdString();
    admin("delete from talda_fin.historico_bloqueio_cliente where codigo_cliente = " + c);
    f->b_LocalizaClick();
    vaiPara();
    const int linha = q().recNo();
    const QString razao = campo("RAZAO_SOCIAL_CLIENTE");

    // Marks on other clients' rows change nothing: only the current client is acted on.
    const std::string outros = sql(
        "select count(*) from talda_fin.historico_bloqueio_cliente where codigo_cliente <> " + c);
    f->btnSelecionarTodos->click();
    vaiPara();

    // "Não": nothing written, the result read again and the cursor kept.
    {
        ScriptedDialogs dialogs;
        dialogs.expect(QStringLiteral("Deseja bloquear o cliente ") + razao + QStringLiteral(" ?"),
                       plat::mrNo);
        QTest::keyClick(f, Qt::Key_F11);
        EXPECT_FALSE(dialogs.pending());
        EXPECT_EQ(historico(c), "0");
        EXPECT_EQ(campo("SEQUENCIAL_TITULO_RECEBER"), chave);
    }

    // Block: blue rows, the cursor on the same title.
    {
        ScriptedDialogs dialogs;
        dialogs.expect(QStringLiteral("Deseja bloquear o cliente ") + razao + QStringLiteral(" ?"),
                       plat::mrYes);
        QTest::keyClick(f, Qt::Key_F11);
        EXPECT_FALSE(dialogs.pending());
    }
    EXPECT_EQ(ultimo(c), "B|INADIMPLENTE|2|demo");
    EXPECT_EQ(campo("SEQUENCIAL_TITULO_RECEBER"), chave);
    EXPECT_EQ(q().recNo(), linha);
    EXPECT_EQ(f->cxGridPrincipalDBTableView1->focusedRow(), linha - 1);
    EXPECT_EQ(campo("TIPO_MOTIVO"), QStringLiteral("2"));
    EXPECT_EQ(campo("BLOQUEIO_CLIENTE"), QStringLiteral("INADIMPLENTE"));
    coresDoCliente(cliente, QColor(Qt::blue));
    // The reopened result lost the marks; nobody else was touched.
    EXPECT_EQ(q().valueAt(0, q().fieldByName(QStringLiteral("SELECIONADO")).index()).toInt(), 0);
    EXPECT_EQ(sql("select count(*) from talda_fin.historico_bloqueio_cliente where "
                  "codigo_cliente <> " +
                  c),
              outros);

    // Release: back to the default colour, the cursor kept.
    {
        ScriptedDialogs dialogs;
        dialogs.expect(
            QStringLiteral("Deseja desbloquear o cliente ") + razao + QStringLiteral(" ?"),
            plat::mrYes);
        QTest::keyClick(f, Qt::Key_F12);
        EXPECT_FALSE(dialogs.pending());
    }
    EXPECT_EQ(ultimo(c), "D|LIBERADO|0|demo");
    EXPECT_EQ(campo("SEQUENCIAL_TITULO_RECEBER"), chave);
    coresDoCliente(cliente, QColor());

    // Negativate: red rows, and the grid searched again from the criteria.
    int aberturas = 0;
    auto depoisDeAbrir = q().afterOpen;
    q().afterOpen = [&](plat::DataSet& ds) {
        ++aberturas;
        depoisDeAbrir(ds);
    };
    {
        ScriptedDialogs dialogs;
        dialogs.expect(QStringLiteral("Cliente será negativado. Confirma ?"), plat::mrNo);
        QTest::keyClick(f, Qt::Key_F10);
        EXPECT_FALSE(dialogs.pending());
        EXPECT_EQ(aberturas, 0);
        EXPECT_EQ(historico(c), "2");
    }
    {
        ScriptedDialogs dialogs;
        dialogs.expect(QStringLiteral("Cliente será negativado. Confirma ?"), plat::mrYes);
        QTest::keyClick(f, Qt::Key_F10);
        EXPECT_FALSE(dialogs.pending());
    }
    EXPECT_EQ(aberturas, 1);
    EXPECT_EQ(ultimo(c), "B|Negativado|7|demo");
    // Its key was read from the sequence before the insert.
    EXPECT_EQ(sql("select max(id_historico_bloqueio) = (select last_value from "
                  "talda_fin.sq_historico_bloqueio_cliente) from "
                  "talda_fin.historico_bloqueio_cliente where codigo_cliente = " +
                  c),
              "t");
    coresDoCliente(cliente, QColor(Qt::red));
    EXPECT_EQ(historico(c), "3");
}
