// The cheque receipt keeps its work in one transaction until OK: another
// session sees none of its cheques before, OK commits them with the receipt
// at once, and a cancel or a failing OK leaves nothing. At OK the titles are
// read again under lock, and every net written follows the one net rule.
#include <gtest/gtest.h>

#include "core/Error.h"
#include "db/Database.h"
#include "db/DbError.h"
#include "settlement/LiquidacaoChequeFixture.h"
#include "settlement/LiquidacaoFixture.h"
#include "settlement/U_Recebimento_Titulo_Banco_Detalhe.h"
#include "settlement/U_Recebimento_Titulo_Cheque.h"
#include "settlement/U_Recebimento_Titulo_Cheque_Detalhe.h"
#include "support/DemoData.h"
#include "support/Scripted.h"

namespace chequerecebimentoatomicotest {

namespace {

using settlement::F_Recebimento_Titulo;
using settlement::TF_Recebimento_Titulo_Cheque;
using settlement::TF_Recebimento_Titulo_Cheque_Detalhe;
using testsupport::ScriptedDialogs;
using testsupport::ScriptedModalDriver;

const char* const kTela = "F_Recebimento_Titulo_Cheque";
const char* const kEditor = "F_Recebimento_Titulo_Cheque_Detalhe";
const char* const kValoresTitulo = "F_Recebimento_Titulo_Banco_Detalhe";

class ChequeRecebimentoAtomicoTest : public liquidacaochequefixture::LiquidacaoChequeTest {
  protected:
    // Cheques of the client, receipt rows and links, as a session sees them.
    static std::string estado() {
        return "select (select count(*) from talda_fin.cheque_pre where codigo_cliente = 19801) "
               "|| '/' || (select count(*) from talda_fin.recebimento_titulo_cheque) || '/' || "
               "(select count(*) from talda_fin.link_recebimento_cheque)";
    }
    std::string vistoPorOutro() { return admin(estado()); }
};

TEST_F(ChequeRecebimentoAtomicoTest, AnotherSessionSeesNothingBeforeOKAndOnlyOKCommits) {
    // Linking cheque 666 fails at once and cheque 777 at the commit, as any
    // statement of the receipt, or the commit itself, may.
    falhaAoGravar("talda_fin.link_recebimento_cheque",
                  "SELECT CAST(numero_cheque AS text) FROM talda_fin.cheque_pre WHERE "
                  "sequencial_cheque_pre = NEW.sequencial_cheque_pre",
                  "666", "777");
    struct Fim {
        const char* nome;
        const char* cheque;
        Como como;
        const char* depois;
    } fins[] = {
        {"cancel", "101", Cancela, "0/0/0"},
        {"a failing OK, then cancel", "666", FalhaECancela, "0/0/0"},
        {"a failing commit", "777", FalhaNoCommit, "0/0/0"},
        {"OK", "102", Confirma, "1/1/1"},
    };
    ScriptedDialogs dialogs;
    abre();
    prepara({91004});
    for (const Fim& f : fins) {
        SCOPED_TRACE(f.nome);
        seleciona({91004});
        int editados = 0;
        ScriptedModalDriver driver;
        driver.on(kEditor, [&](plat::Form& form) {
            auto& d = static_cast<TF_Recebimento_Titulo_Cheque_Detalhe&>(form);
            if (editados++ == 0)
                digita(d, f.cheque);
            else
                digita(d, "999", "10");
        });
        driver.on(kValoresTitulo, [&](plat::Form&) {
            settlement::F_Recebimento_Titulo_Banco_Detalhe->B_Grava->click();
        });
        driver.on(kTela, [&](plat::Form& form) {
            auto& t = static_cast<TF_Recebimento_Titulo_Cheque&>(form);
            // A cheque saved, a second one saved and deleted, the title's
            // amounts saved again: all of it stays in this session.
            t.SpeedButton1Click();
            t.SpeedButton1Click();
            dialogs.expect("Deseja excluir registro?", plat::mrYes);
            t.SpeedButton3Click();
            t.b_modificaClick();
            EXPECT_EQ(sql(estado()), "1/0/0");
            EXPECT_EQ(vistoPorOutro(), "0/0/0");
            termina(t, f.como, estado(), "1/0/0", "0/0/0");
        });
        w->b_baixarClick();
        EXPECT_EQ(vistoPorOutro(), f.depois);
        EXPECT_EQ(sql(estado()), f.depois);
        EXPECT_FALSE(db().inTransaction());
    }
}

TEST_F(ChequeRecebimentoAtomicoTest, ATitleSettledMeanwhileRefusesTheOKAndNothingIsWritten) {
    ScriptedDialogs dialogs;
    abre();
    prepara({91004, 91005});
    ScriptedModalDriver driver;
    driver.on(kEditor, [&](plat::Form& form) {
        digita(static_cast<TF_Recebimento_Titulo_Cheque_Detalhe&>(form), "201");
    });
    driver.on(kTela, [&](plat::Form& form) {
        auto& t = static_cast<TF_Recebimento_Titulo_Cheque&>(form);
        t.SpeedButton1Click();
        // Another clerk settles part of the first title meanwhile.
        outroLiquida91004(t, dialogs, estado(), "1/0/0");
    });
    w->b_baixarClick();
    EXPECT_EQ(vistoPorOutro(), "0/0/0");
    EXPECT_EQ(recebido91004(), "100.00/100.00");
}

TEST_F(ChequeRecebimentoAtomicoTest, DiscountsComeOffTheNetsTheChequesPay) {
    // The company puts a title's abatement in the second discount.
    admin(
        "UPDATE talda_fin.titulo_receber SET abatimento = 20 WHERE sequencial_titulo_receber = "
        "91004");
    admin(
        "UPDATE talda_fin.titulo_receber SET abatimento = 15 WHERE sequencial_titulo_receber = "
        "91005");
    ScriptedDialogs dialogs;
    abre();
    prepara({91004, 91005});
    ScriptedModalDriver driver;
    driver.on(kEditor, [&](plat::Form& form) {
        EXPECT_EQ(F_Recebimento_Titulo->Q_Cheque_Pre->fieldByName("VALOR").asCurrency(),
                  *plat::Currency::parse("165"));
        digita(static_cast<TF_Recebimento_Titulo_Cheque_Detalhe&>(form), "301", "165");
    });
    driver.on(kTela, [&](plat::Form& form) {
        auto& t = static_cast<TF_Recebimento_Titulo_Cheque&>(form);
        t.SpeedButton1Click();
        t.B_OKClick();
    });
    w->b_baixarClick();
    EXPECT_EQ(admin("SELECT string_agg(sequencial_titulo_receber || ':' || valor_bruto || '-' || "
                    "desconto2 || '=' || valor_liquido, ' ' ORDER BY 1) FROM "
                    "talda_fin.recebimento_titulo_cheque"),
              "91004:150.00-20.00=130.00 91005:50.00-15.00=35.00");
    EXPECT_EQ(admin("SELECT string_agg(sequencial_titulo_receber || ':' || valor_recebido, ' ' "
                    "ORDER BY 1) FROM talda_fin.titulo_receber WHERE sequencial_titulo_receber IN "
                    "(91004, 91005)"),
              "91004:130.00 91005:35.00");
}

}  // namespace

}  // namespace chequerecebimentoatomicotest
