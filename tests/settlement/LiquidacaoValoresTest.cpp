// The amounts of a settlement: the amounts dialog refuses what does not fit
// the title, and the net of every work row is gross + additions - discounts,
// down to the bank movement that adds them up.
#include <gtest/gtest.h>

#include "core/Error.h"
#include "settlement/LiquidacaoFixture.h"
#include "settlement/U_Recebimento_Titulo_Banco.h"
#include "settlement/U_Recebimento_Titulo_Banco_Detalhe.h"
#include "support/Scripted.h"

namespace liquidacaovalorestest {

namespace {

using settlement::F_Recebimento_Titulo_Banco_Detalhe;
using settlement::TF_Recebimento_Titulo_Banco;
using testsupport::ScriptedDialogs;
using testsupport::ScriptedModalDriver;

// Adds access to the work row's fields by name, so a test can set amounts directly in the dataset
// behind the amounts dialog.
class LiquidacaoValoresTest : public liquidacaotest::LiquidacaoTest {
  protected:
    plat::Field& trabalho(const char* campo) {
        return w->Q_Recebimento_Titulo->fieldByName(QLatin1String(campo));
    }
};

// All refusals are tried in one opening of the dialog: each leaves the row in edit, the next case
// overwrites its amounts, and a row that fits finally closes the work.
TEST_F(LiquidacaoValoresTest, TheAmountsDialogKeepsARowThatDoesNotFitTheOpenValueInEdit) {
    ScriptedDialogs dialogs;
    struct Caso {
        const char* nome;
        bool liquido;  // the net is typed, the gross follows
        const char *valor, *acrescimo1, *desconto1, *desconto2;
        const char* mensagem;
    };
    // The last two cases fail on the derived side. Gross 100,00 + 0 - 150,00 gives a net of
    // -50,00; net 10,00 less the 50,00 addition gives a gross of -40,00.
    const Caso casos[] = {
        {"gross far above the 250,00 open", false, "99999,00", "0", "0", "0",
         "Valor Bruto maior que o Valor em Aberto ! Lance o excedente como Acréscimo, com a "
         "sua conta."},
        {"negative addition", false, "250,00", "-5,00", "0", "0",
         "Acréscimo 1 não pode ser negativo !"},
        {"negative discount", false, "250,00", "0", "0", "-5,00",
         "Desconto 2 não pode ser negativo !"},
        {"discount above the gross", false, "100,00", "0", "150,00", "0",
         "Valor Líquido não pode ser negativo !"},
        {"net below the additions", true, "10,00", "50,00", "0", "0",
         "Valor Bruto não pode ser negativo !"},
    };
    abre();
    w->DataBase->setDate(QDate(2030, 1, 10));
    insereChaves({980005});
    tipo(3);
    ScriptedModalDriver driver;
    driver.on("F_Recebimento_Titulo_Banco_Detalhe", [&](plat::Form&) {
        auto& d = *F_Recebimento_Titulo_Banco_Detalhe;
        for (const Caso& c : casos) {
            SCOPED_TRACE(c.nome);
            (c.liquido ? d.Radio_Liquido : d.Radio_Bruto)->setChecked(true);
            // Just the side picked by the radio button is typed; the other is worked out from it
            // with the additions and discounts.
            trabalho(c.liquido ? "VALOR_LIQUIDO" : "VALOR_BRUTO").setAsString(c.valor);
            trabalho("ACRESCIMO1").setAsString(c.acrescimo1);
            trabalho("ACRESCIMO2").setAsString("0");
            trabalho("DESCONTO1").setAsString(c.desconto1);
            trabalho("DESCONTO2").setAsString(c.desconto2);
            // These accounts stay in the row after the loop, and the final save uses 31101 for its
            // addition without setting it again.
            trabalho("CONTA_CA1").setAsString("31101");
            trabalho("CONTA_CD1").setAsString("41101");
            dialogs.expect(QString::fromUtf8(c.mensagem));
            EXPECT_THROW(d.B_Grava->click(), plat::SilentAbort);
            EXPECT_FALSE(dialogs.pending());
            // Tag still at 0 and the row still in edit show that nothing was saved; the accepted
            // save below turns Tag to 1.
            EXPECT_EQ(d.Tag, 0);
            EXPECT_TRUE(w->Q_Recebimento_Titulo->editing());
        }
        // What is paid above the open value goes in an addition, with its account.
        d.Radio_Bruto->setChecked(true);
        // The last case left other amounts behind, so they are overwritten here; ACRESCIMO2 is
        // already 0. The net becomes 250,00 + 50,00 - 0 = 300,00.
        trabalho("VALOR_BRUTO").setAsString("250,00");
        trabalho("ACRESCIMO1").setAsString("50,00");
        trabalho("DESCONTO1").setAsString("0");
        trabalho("DESCONTO2").setAsString("0");
        d.B_Grava->click();
        EXPECT_EQ(d.Tag, 1);
    });
    // The handler above runs inside this click, when the dialog opens, so it has to be registered
    // beforehand. The query then expects a single receipt; a second one would show up in the
    // aggregated text.
    w->b_baixarClick();
    EXPECT_EQ(
        sql("select string_agg(valor_bruto || '/' || acrescimo1 || '/' || valor_liquido, ',') "
            "from talda_fin.recebimento_fatura where sequencial_titulo_receber = 980005"),
        "250.00/50.00/300.00");
}

// 980002 carries 10,00 of early-payment discount and 10,00 of abatement,
// 980003 15,00 of abatement: 800,00 of titles are paid with 765,00.
TEST_F(LiquidacaoValoresTest, TheMovementOfABankReceiptIsWhatTheClientPaysAfterDiscounts) {
    ScriptedDialogs dialogs;
    abre();
    w->DataBase->setDate(QDate(2030, 1, 10));
    insereChaves({980002, 980003});
    tipo(1);
    seleciona({980002, 980003});
    ScriptedModalDriver driver;
    driver.on("F_Recebimento_Titulo_Banco", [&](plat::Form& f) {
        auto& b = static_cast<TF_Recebimento_Titulo_Banco&>(f);
        // The total is already net before OK: 480,00 for 980002 plus 285,00 for 980003.
        EXPECT_EQ(b.Label9->caption(), "765,00");
        b.B_OKClick();
    });
    w->b_baixarClick();
    // Read without a filter, so the receipt's movement must be the only one in the table: one
    // movement for both titles.
    EXPECT_EQ(sql("select valor from talda_fin.movimento_bancario"), "765.00");
    // Each title keeps its own receipt, with both discounts added together: 500.00 - 20.00 =
    // 480.00 and 300.00 - 15.00 = 285.00. The ordering by key keeps the text stable.
    EXPECT_EQ(sql("select string_agg(sequencial_titulo_receber || ':' || valor_bruto || '-' || "
                  "(desconto1 + desconto2) || '=' || valor_liquido, ',' "
                  "order by sequencial_titulo_receber) "
                  "from talda_fin.recebimento_titulo"),
              "980002:500.00-20.00=480.00,980003:300.00-15.00=285.00");
}

}  // namespace

}  // namespace liquidacaovalorestest
