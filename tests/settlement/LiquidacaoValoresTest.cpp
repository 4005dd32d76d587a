// The amounts of a settlement: the net of every work row is gross +
// additions - discounts, down to the bank movement that adds them up.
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

class LiquidacaoValoresTest : public liquidacaotest::LiquidacaoTest {
  protected:
    plat::Field& trabalho(const char* campo) {
        return w->Q_Recebimento_Titulo->fieldByName(QLatin1String(campo));
    }
};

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
        EXPECT_EQ(b.Label9->caption(), "765,00");
        b.B_OKClick();
    });
    w->b_baixarClick();
    EXPECT_EQ(sql("select valor from talda_fin.movimento_bancario"), "765.00");
    EXPECT_EQ(sql("select string_agg(sequencial_titulo_receber || ':' || valor_bruto || '-' || "
                  "(desconto1 + desconto2) || '=' || valor_liquido, ',' "
                  "order by sequencial_titulo_receber) "
                  "from talda_fin.recebimento_titulo"),
              "980002:500.00-20.00=480.00,980003:300.00-15.00=285.00");
}

}  // namespace

}  // namespace liquidacaovalorestest
