// Two clerks on one client: the credit console writes only the settings its
// user changed, and never over a block or a limit another session wrote
// after the console read the client.
#include <algorithm>

#include <gtest/gtest.h>

#include "db/Field.h"
#include "settlement/ConsoleCreditoFixture.h"
#include "settlement/U_Motivo_Bloqueio_Cliente.h"

namespace historicoclienteconcorrenciatest {
namespace {

using settlement::TF_Historico_Cliente_Detalhe;
using testsupport::ScriptedDialogs;
using testsupport::ScriptedModalDriver;

const QString kAlterado = QStringLiteral("Registro alterado por outro usuário");

const char* const kColunasCredito[] = {"limite_credito",
                                       "sequencial_situacao_cliente",
                                       "limite_pedido",
                                       "percentual_mora_diaria",
                                       "utiliza_mora_diaria",
                                       "quantidade_dias_bloqueio",
                                       "bloqueio_automatico",
                                       "bloqueio_limite",
                                       "participa_credito",
                                       "grau_recebimento",
                                       "tipo_limite_pedido",
                                       "motivo_alt_limite_credito",
                                       "prazo_avaliacao_dias",
                                       "usuario_alt_limite_credito",
                                       "isenta_politica_pontualidade",
                                       "ignorar_limite_credito_matriz"};

class HistoricoClienteConcorrenciaTest : public consolecreditofixture::ConsoleCreditoTest {
  protected:
    void SetUp() override {
        ConsoleCreditoTest::SetUp();
        // Normal, a limit of 90.000,00, no receipt degree yet.
        admin(
            "update talda_fin.cliente set sequencial_situacao_cliente = 1, limite_credito = "
            "90000, grau_recebimento = null, percentual_mora_diaria = 1 "
            "where codigo_cliente = 10005");
    }
    // Client 10005's credit settings as the database holds them, but those
    // left out.
    std::string configuracao(std::initializer_list<std::string> fora = {}) {
        std::string colunas;
        for (const char* c : kColunasCredito) {
            if (std::find(fora.begin(), fora.end(), c) != fora.end())
                continue;
            colunas += std::string(colunas.empty() ? "" : " || '|' || ") + "coalesce(" + c +
                       "::text, '-')";
        }
        return admin("select " + colunas + " from talda_fin.cliente where codigo_cliente = 10005");
    }
    plat::Field& campo(TF_Historico_Cliente_Detalhe& d, const char* nome) {
        return d.Q_Cliente.fieldByName(QLatin1String(nome));
    }
};

TEST_F(HistoricoClienteConcorrenciaTest,
       ABlockOrAZeroLimitWrittenMeanwhileStaysAndNothingIsWritten) {
    struct Caso {
        const char* outroUsuario;  // committed while the console is open
        const char* campo;
        double esperado;
    };
    const Caso casos[] = {
        {"call pkg_cliente.bloqueio_desbloqueio_manual(10005, 'INADIMPLENTE', 2, 'B', 1, 1, 3, "
         "0, null, 0, null)",
         "SEQUENCIAL_SITUACAO_CLIENTE", 3},
        {"update talda_fin.cliente set limite_credito = 0 where codigo_cliente = 10005",
         "LIMITE_CREDITO", 0},
    };
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.campo);
        ScriptedModalDriver driver;
        std::string depoisDoOutro;
        console(10005, driver, [&](TF_Historico_Cliente_Detalhe& d) {
            admin(caso.outroUsuario);
            depoisDoOutro = configuracao();
            d.b_alteraClick();
            campo(d, "GRAU_RECEBIMENTO").setAsFloat(55);
            ScriptedDialogs dialogs;
            dialogs.expect(kAlterado);
            d.b_gravarClick();
            EXPECT_FALSE(dialogs.pending());
            // The console shows the row as it is now, at rest.
            EXPECT_FALSE(d.Q_Cliente.editing());
            EXPECT_FALSE(d.Q_Cliente.updatesPending());
            EXPECT_FALSE(d.b_gravar->isEnabled());
            EXPECT_DOUBLE_EQ(campo(d, caso.campo).asFloat(), caso.esperado);
            EXPECT_TRUE(campo(d, "GRAU_RECEBIMENTO").isNull());
            // Read again, the row takes a change.
            d.b_alteraClick();
            campo(d, "GRAU_RECEBIMENTO").setAsFloat(60);
            d.b_gravarClick();
        });
        EXPECT_EQ(admin("select grau_recebimento from talda_fin.cliente where codigo_cliente = "
                        "10005"),
                  "60.00");
        admin("update talda_fin.cliente set grau_recebimento = null where codigo_cliente = 10005");
        EXPECT_EQ(configuracao(), depoisDoOutro);
        lista->release();
        lista = nullptr;
    }
}

// No one else touched the row: exactly the settings changed are written,
// each save going on from the row as the database keeps it (a receipt
// degree rounded to cents, here).
TEST_F(HistoricoClienteConcorrenciaTest,
       AnOrdinaryChangeWritesWhatChangedAndTheNextGoesOnFromTheStoredRow) {
    const std::string outras = configuracao({"grau_recebimento", "percentual_mora_diaria"});
    ScriptedModalDriver driver;
    console(10005, driver, [&](TF_Historico_Cliente_Detalhe& d) {
        ScriptedDialogs dialogs;  // nothing to say
        d.b_alteraClick();
        campo(d, "GRAU_RECEBIMENTO").setAsFloat(12.345);
        d.b_gravarClick();
        EXPECT_DOUBLE_EQ(campo(d, "GRAU_RECEBIMENTO").asFloat(), 12.35);
        // Outside the credit settings: the client screen's, not a conflict.
        admin("update talda_fin.cliente set fone = '(16) 3000-0000' where codigo_cliente = 10005");
        d.b_alteraClick();
        campo(d, "PERCENTUAL_MORA_DIARIA").setAsFloat(2.5);
        d.b_gravarClick();
        EXPECT_FALSE(d.b_gravar->isEnabled());
        // Nothing changed: nothing to write, nothing to say.
        d.b_alteraClick();
        d.b_gravarClick();
        EXPECT_FALSE(d.Q_Cliente.updatesPending());
    });
    EXPECT_EQ(admin("select grau_recebimento || ' ' || percentual_mora_diaria || ' ' || fone "
                    "from talda_fin.cliente where codigo_cliente = 10005"),
              "12.35 2.500000 (16) 3000-0000");
    EXPECT_EQ(configuracao({"grau_recebimento", "percentual_mora_diaria"}), outras);
}

// A block from the console writes the new situation after the package; a
// limit another clerk set in between is not taken back.
TEST_F(HistoricoClienteConcorrenciaTest, ABlockFromTheConsoleKeepsALimitSetMeanwhile) {
    ScriptedModalDriver driver;
    driver.on(QStringLiteral("F_Motivo_Bloqueio_Cliente"), [&](plat::Form& f) {
        auto& m = dynamic_cast<settlement::TF_Motivo_Bloqueio_Cliente&>(f);
        m.edit_motivo->setText(QStringLiteral("CHEQUE SEM FUNDO"));
        m.SetSituacaoAtual(QStringLiteral("RES"));
        m.B_OK->click();
    });
    console(10005, driver, [&](TF_Historico_Cliente_Detalhe& d) {
        admin("update talda_fin.cliente set limite_credito = 5000 where codigo_cliente = 10005");
        ScriptedDialogs dialogs;
        dialogs.expect(kAlterado);
        d.b_bloquearClick();
        EXPECT_FALSE(dialogs.pending());
        EXPECT_EQ(d.b_bloquear->text(), QStringLiteral("Des&bloquear"));
        EXPECT_DOUBLE_EQ(campo(d, "LIMITE_CREDITO").asFloat(), 5000);
        EXPECT_EQ(campo(d, "DESCRICAO_SITUACAO").asString(), QStringLiteral("Restrito"));
    });
    EXPECT_EQ(admin("select limite_credito || ' ' || sequencial_situacao_cliente from "
                    "talda_fin.cliente where codigo_cliente = 10005"),
              "5000.00 3");
}

}  // namespace
}  // namespace historicoclienteconcorrenciatest
