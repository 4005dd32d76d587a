// The credit console as a clerk meets it: leaving while the credit settings
// are being changed asks before anything is dropped, the "Situação do
// Cliente" box shows every row readable at the window sizes in use, and the
// statistics follow the period.
#include <QApplication>
#include <QLabel>
#include <QTest>

#include <gtest/gtest.h>

#include "settlement/ConsoleCreditoFixture.h"
#include "support/DemoData.h"
#include "ui/Buttons.h"
#include "ui/Clock.h"
#include "ui/DataControls.h"
#include "ui/Edits.h"

namespace consolecreditotelatest {

using consolecreditofixture::ConsoleCreditoTest;
using settlement::TF_Historico_Cliente_Detalhe;
using testsupport::ScriptedDialogs;
using testsupport::ScriptedModalDriver;

namespace {

double numero(const plat::DataSet& q, const char* campo) {
    return q.fieldByName(QString::fromLatin1(campo)).asFloat();
}

// The box's captions and figures a user reads, as they stand on screen.
std::vector<QLabel*> textosVisiveis(QWidget* caixa, QWidget* janela) {
    std::vector<QLabel*> out;
    for (QLabel* l : caixa->findChildren<QLabel*>()) {
        if (l->isVisibleTo(janela))
            out.push_back(l);
    }
    return out;
}

}  // namespace

// Escape while the settings are being changed: Yes saves them through the
// console's own save, No drops them, Cancel keeps the window and the edit.
TEST_F(ConsoleCreditoTest, LeavingWhileChangingTheSettingsAsksWhetherToSaveThem) {
    const std::string antes =
        admin("select grau_recebimento from talda_fin.cliente where codigo_cliente = 10005");
    struct Caso {
        int resposta;
        bool fecha;
        const char* gravado;  // null: nothing written
    };
    const Caso casos[] = {{plat::mrCancel, false, nullptr},
                          {plat::mrNo, true, nullptr},
                          {plat::mrYes, true, "12.50"}};
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.resposta);
        ScriptedModalDriver driver;
        console(10005, driver, [&](TF_Historico_Cliente_Detalhe& d) {
            d.PageControl1->setActivePage(d.tsCreditoBloqueio);
            d.PageControl1Change();
            testsupport::userClick(d.b_altera);
            d.activateWindow();
            d.edtGrauRecebimento->setFocus();
            QCoreApplication::processEvents();
            d.edtGrauRecebimento->selectAll();
            QTest::keyClicks(d.edtGrauRecebimento, QStringLiteral("12,50"));
            ScriptedDialogs dialogs;
            dialogs.expect(QStringLiteral("Dados alterados. Deseja gravar o registro?"),
                           caso.resposta);
            QTest::keyClick(d.edtGrauRecebimento, Qt::Key_Escape);
            EXPECT_FALSE(dialogs.pending());
            EXPECT_EQ(d.isVisible(), !caso.fecha);
            if (!caso.fecha) {
                EXPECT_TRUE(d.Q_Cliente.editing());
                EXPECT_EQ(numero(d.Q_Cliente, "GRAU_RECEBIMENTO"), 12.5);
                d.Q_Cliente.cancel();
            }
        });
        EXPECT_EQ(
            admin("select grau_recebimento from talda_fin.cliente where codigo_cliente = 10005"),
            caso.gravado ? std::string(caso.gravado) : antes);
    }
    // Nothing changed: leaving asks nothing.
    ScriptedModalDriver driver;
    console(10005, driver, [&](TF_Historico_Cliente_Detalhe& d) {
        testsupport::userClick(d.b_altera);
        ScriptedDialogs dialogs;
        d.B_Sair->click();
        EXPECT_TRUE(dialogs.log.empty());
    });
}

// Every caption and figure of the credit box shows whole, inside the box
// and clear of the others, at the console's own size (the demo's window,
// which no window manager maximises) and on a 1366×768 screen, with either
// source of the figures.
TEST_F(ConsoleCreditoTest, TheCreditBoxShowsEveryRowReadableAtTheSizesInUse) {
    admin(
        "update talda_fin.cliente set limite_credito = 9876543.21, limite_pedido = 1234567.89 "
        "where codigo_cliente = 10005");
    const QSize tamanhos[] = {QSize(1000, 680), QSize(1366, 768)};
    for (int replicado : {0, 1}) {
        admin("update talda_ven.parametros set utiliza_limite_credito_rpl = " +
              std::to_string(replicado) + " where codigo_empresa = 1");
        for (const QSize& tamanho : tamanhos) {
            SCOPED_TRACE(std::to_string(replicado) + " " + std::to_string(tamanho.width()));
            ScriptedModalDriver driver;
            console(10005, driver, [&](TF_Historico_Cliente_Detalhe& d) {
                d.setWindowState(Qt::WindowNoState);
                d.resize(tamanho);
                QCoreApplication::processEvents();
                EXPECT_LE(d.minimumSizeHint().height(), tamanho.height());
                EXPECT_EQ(d.size(), tamanho);
                QWidget* caixa = d.gbCredito;
                const std::vector<QLabel*> textos = textosVisiveis(caixa, &d);
                // The heading and five rows of captions and figures.
                EXPECT_GE(textos.size(), 11u);
                for (QLabel* t : textos) {
                    const QString nome =
                        t->objectName() + QStringLiteral(" \"") + t->text() + QLatin1Char('"');
                    const QRect r(t->mapTo(caixa, QPoint(0, 0)), t->size());
                    EXPECT_TRUE(caixa->rect().contains(r)) << nome.toStdString();
                    const QFontMetrics fm(t->font());
                    EXPECT_GE(t->height(), fm.height()) << nome.toStdString();
                    EXPECT_GE(t->width(), fm.horizontalAdvance(t->text())) << nome.toStdString();
                    for (QLabel* outro : textos) {
                        if (outro == t)
                            continue;
                        const QRect o(outro->mapTo(caixa, QPoint(0, 0)), outro->size());
                        EXPECT_FALSE(r.intersects(o))
                            << nome.toStdString() << " / " << outro->objectName().toStdString();
                    }
                }
            });
        }
    }
}

// "Estatísticas" counts the titles and cheques that fall due within the
// console's period, as "Títulos" lists them.
TEST_F(ConsoleCreditoTest, TheStatisticsFollowThePeriod) {
    admin(testsupport::sourceFile("db/demo/500_demo_historico_abas.sql"));
    const QDate hoje = plat::Clock::now().date();
    struct Caso {
        QDate inicio;
        QDate fim;
    };
    const Caso casos[] = {{hoje.addYears(-20), hoje.addYears(-19)},
                          {hoje.addDays(-15), hoje},
                          {hoje.addDays(-180), hoje.addDays(180)}};
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.inicio.toString(Qt::ISODate).toStdString());
        const std::string periodo =
            "between date '" + caso.inicio.toString(Qt::ISODate).toStdString() + "' and date '" +
            caso.fim.toString(Qt::ISODate).toStdString() + "'";
        const double cheques = std::stod(admin(
            "select count(*) from talda_fin.cheque_pre c join talda_fis.empresa e using "
            "(codigo_empresa) where c.codigo_cliente = 19971 and e.participa_credito_cobranca = 1 "
            "and cast(c.vencimento as date) " +
            periodo));
        const double titulos = std::stod(admin(
            "select count(*) from talda_fin.titulo_receber t join talda_fis.empresa e using "
            "(codigo_empresa) where t.codigo_cliente = 19971 and e.participa_credito_cobranca = 1 "
            "and t.data_baixa is null and cast(t.data_vencimento as date) " +
            periodo));
        ScriptedModalDriver driver;
        console(19971, driver, [&](TF_Historico_Cliente_Detalhe& d) {
            d.dtInicial->setDate(caso.inicio);
            d.dtFinal->setDate(caso.fim);
            d.B_ExecutarClick();
            d.PageControl1->setActivePage(d.tsEstatisticas);
            d.PageControl1Change();
            EXPECT_EQ(
                numero(d.Q_Cheque_Estat, "QTDE_ABERTO") + numero(d.Q_Cheque_Estat, "QTDE_RECEBIDO"),
                cheques);
            EXPECT_EQ(numero(d.Q_Titulo_Estat, "QTDE_VENCIDO") +
                          numero(d.Q_Titulo_Estat, "QTDE_VINCENDO") +
                          numero(d.Q_Titulo_Estat, "QTDE_A_VENCER"),
                      titulos);
        });
    }
}

}  // namespace consolecreditotelatest
