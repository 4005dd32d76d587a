// The console: what each kind puts into the work list, its totals, the
// move rules, the locked columns and the session's own work rows.
#include <QCoreApplication>

#include "returns/DevolucaoFixture.h"

using testsupport::ScriptedDialogs;

namespace devolucaotest {
namespace {

using ConsoleTest = DevolucaoTest;

// Picanha by weight with 10% IPI, Linguiça by the unit (5 × 4.877 = 24.385,
// a tie that goes to the even cent), Costela by weight with IPI; ICMS-ST
// 12.75, 3.00 and 5.17 on the invoice.
TEST_F(ConsoleTest, ThreeItemsWithIpiAndIcmsStTotalAsByHand) {
    abre();
    ASSERT_EQ(c->Q_ItemNota->recordCount(), 3);
    // The item list as billed: quantity, weight, values with IPI, ICMS-ST.
    EXPECT_EQ(c->Lb_TotaisItens->caption(), "19.00  40.833  1006.26  Icms ST 20.92  1027.18");
    move();
    EXPECT_EQ(work("QUANTIDADE"), (QStringList{"25.50", "5.00", "10.33"}));
    EXPECT_EQ(work("VALOR_TOTAL"), (QStringList{"841.50", "24.38", "140.37"}));
    EXPECT_EQ(work("DESCONTO"), (QStringList{"841.50", "24.38", "140.37"}));
    EXPECT_DOUBLE_EQ(total("TOTAL_VALOR_ICMS_ST"), 20.92);
    EXPECT_DOUBLE_EQ(total("TOTAL_GERAL_2"), 1006.25);
    EXPECT_DOUBLE_EQ(total("TOTAL_DESCONTO_2"), 1006.25);
    EXPECT_DOUBLE_EQ(total("TOTAL_GERAL"), 1027.17);
    EXPECT_DOUBLE_EQ(total("TOTAL_DESCONTO"), 1027.17);
    // Moved products leave the item list; removing one brings it back.
    EXPECT_EQ(c->Q_ItemNota->recordCount(), 0);
    c->SpeedButton4Click();
    EXPECT_EQ(c->Q_ItemNota->recordCount(), 1);
    EXPECT_EQ(c->Q_WorkItemPedido->recordCount(), 2);
}

TEST_F(ConsoleTest, KindsThatCreditNothingGiveRowsOfZero) {
    struct Caso {
        int tipo;
        bool quebra;
        int categoria;  // of the order: 9901 sale, 9902 bonus
        const char* quantidade;
    };
    for (const Caso& k : {Caso{3, false, 9901, "0.00"}, Caso{6, false, 9901, "0.00"},
                          Caso{4, false, 9901, "0.00"}, Caso{0, true, 9901, "0.00"},
                          Caso{4, false, 9902, "25.50"}, Caso{0, false, 9901, "25.50"}}) {
        admin("update talda_ven.pedido set sequencial_categoria_pedido = " +
              std::to_string(k.categoria) + " where sequencial_pedido = 99001");
        abre(k.tipo);
        c->CheckBox1->setChecked(k.quebra);
        c->RG_ExtensaoClick();
        move({99001});
        EXPECT_EQ(work("QUANTIDADE"), QStringList{k.quantidade}) << k.tipo << k.quebra;
        if (QLatin1String(k.quantidade) == QLatin1String("0.00")) {
            EXPECT_EQ(work("DESCONTO"), QStringList{"0.00"}) << k.tipo;
        }
    }
}

TEST_F(ConsoleTest, AnItemAlreadyReturnedStopsTheMoveKeepingEarlierRows) {
    admin(
        "update talda_ven.item_pedido set quantidade_devolvida = 5 where sequencial_item_pedido = "
        "9900102");
    abre();
    ScriptedDialogs dialogs;
    dialogs.expect(QStringLiteral("Atenção - Esse Item Já foi devolvido!"));
    move();
    EXPECT_FALSE(dialogs.pending());
    EXPECT_EQ(work("QUANTIDADE"), QStringList{"25.50"});
    EXPECT_EQ(c->Q_ItemNota->recordCount(), 2);
    // The returned item is drawn in red, the other in black.
    EXPECT_TRUE(c->itemDevolvido(0));
    EXPECT_FALSE(c->itemDevolvido(1));
}

TEST_F(ConsoleTest, InstructionsAndRejectedHideTheWorkListYetMoveOnDoubleClick) {
    for (int tipo : {2, 5}) {
        abre(tipo);
        c->Organiza_Componentes();
        EXPECT_FALSE(c->DBGrid2->isVisibleTo(c)) << tipo;
        EXPECT_FALSE(c->SpeedButton3->isVisibleTo(c)) << tipo;
        // Kind 2 executes with nothing to return.
        EXPECT_EQ(c->SpeedButton5->isEnabled(), tipo == 2) << tipo;
        c->DBGrid1->setCurrentRowSelected(true);
        c->DBGrid1->onDblClick(*c->DBGrid1);
        EXPECT_EQ(c->Q_WorkItemPedido->recordCount(), 1) << tipo;
        EXPECT_TRUE(c->SpeedButton5->isEnabled()) << tipo;
    }
}

TEST_F(ConsoleTest, AFullReturnLocksBothColumnsAndNetsWhatWasReturned) {
    admin(
        "update talda_ven.item_pedido set quantidade_devolvida = 5.5, desconto = 100 "
        "where sequencial_item_pedido = 9900101");
    abre(0, true);
    move({99001});
    EXPECT_EQ(work("QUANTIDADE"), QStringList{"20.00"});
    // 765.00 − 100 credited before, with 10% IPI.
    EXPECT_EQ(work("DESCONTO"), QStringList{"731.50"});
    EXPECT_TRUE(c->DBGrid2->columns()[3].readOnly);
    EXPECT_TRUE(c->DBGrid2->columns()[4].readOnly);
    abre(0, false);
    c->CheckBox1->setChecked(true);
    c->RG_ExtensaoClick();
    EXPECT_FALSE(c->DBGrid2->columns()[3].readOnly);
    EXPECT_FALSE(c->DBGrid2->columns()[4].readOnly);
}

TEST_F(ConsoleTest, AParentOrderIsRefused) {
    admin(
        "insert into talda_ven.distribuicao_pedido (id_distribuicao_pedido, sequencial_pedido) "
        "values (1, 99001)");
    ScriptedDialogs dialogs;
    // Refused on leaving the order box and again by the refresh.
    for (int i = 0; i < 2; ++i)
        dialogs.expect(QStringLiteral("Não é permitido fazer devolução de Pedidos Pai"), plat::mrOk,
                       QStringLiteral("Atenção"));
    abre();
    EXPECT_FALSE(dialogs.pending());
    EXPECT_FALSE(c->Q_ItemNota->active());
}

// An edited quantity is saved at once with the value it credits; a bonus
// keeps the value typed.
TEST_F(ConsoleTest, AnEditedWorkRowIsSavedWithItsCreditedValue) {
    struct Caso {
        int tipo;
        const char* desconto;  // typed
        const char* gravado;   // stored quantity / value
    };
    for (const Caso& k : {Caso{0, "1.00", "10.000/300.00"}, Caso{3, "12.34", "0.000/12.34"}}) {
        abre(k.tipo);
        move({99001});
        plat::Query& w = *c->Q_WorkItemPedido;
        w.edit();
        if (k.tipo == 0)
            w.fieldByName(QStringLiteral("QUANTIDADE")).setAsFloat(10);
        w.fieldByName(QStringLiteral("DESCONTO"))
            .setValue(plat::Value(QString::fromLatin1(k.desconto).toDouble()));
        w.post();
        QCoreApplication::processEvents();
        EXPECT_EQ(
            admin("select quantidade || '/' || desconto from talda_ven.temp_item_pedido_rows"),
            k.gravado)
            << k.tipo;
        EXPECT_EQ(c->Q_WorkItemPedido->recordCount(), 1);
        admin("delete from talda_ven.temp_item_pedido_rows");
    }
}

// What a work row credits loses a bonus already given for the whole
// product, or the commercial agreement's share of the order's abatement.
TEST_F(ConsoleTest, ABonusOrTheCommercialAgreementComesOffTheCreditedValue) {
    admin(
        "insert into talda_ven.devolucao_pedido (id_devolucao_pedido, sequencial_pedido_devolvido, "
        "tipo_devolucao) values (1, 99001, 'B');"
        "insert into talda_ven.item_devolucao_pedido (id_item_devolucao_pedido, "
        "id_devolucao_pedido, sequencial_produto, tipo_devolucao, desconto) "
        "values (1, 1, 99001, 'B', 15.25)");
    abre();
    move({99001});
    // 765.00 − 15.25, with 10% IPI: 824.725, the tie to the even cent.
    EXPECT_EQ(work("DESCONTO"), QStringList{"824.72"});
    admin(
        "delete from talda_ven.item_devolucao_pedido; delete from talda_ven.devolucao_pedido;"
        "update talda_ven.pedido set abatimento_titulo_devolucao = 1, abatimento_titulo = 20 "
        "where sequencial_pedido = 99001;"
        "update talda_ven.item_pedido set desconto_contratual = 2 where sequencial_pedido = 99001");
    abre();
    move();
    // 2% of each row's total: 15.30, 0.488, 2.552; their 18.34 falls short of
    // the order's 20.00 and the last row takes the 1.66 left: 125.06 + 1.66.
    EXPECT_DOUBLE_EQ(c->desc_comercial, 20);
    EXPECT_EQ(work("DESCONTO"), (QStringList{"824.67", "23.90", "139.39"}));
}

// Each session sees and clears only its own work rows.
TEST_F(ConsoleTest, TwoSessionsKeepTheirOwnWorkRows) {
    admin(
        "insert into talda_ven.temp_item_pedido (sequencial_produto, quantidade) values (99003, "
        "1)");
    abre();
    EXPECT_EQ(c->Q_ItemNota->recordCount(), 3);
    move({99001});
    EXPECT_EQ(conta("talda_ven.temp_item_pedido_rows"), "2");
    c->RG_TipoDevolucaoClick();
    EXPECT_EQ(conta("talda_ven.temp_item_pedido_rows"), "1");
    EXPECT_EQ(admin("select count(*) from talda_ven.temp_item_pedido"), "1");
}

}  // namespace
}  // namespace devolucaotest
