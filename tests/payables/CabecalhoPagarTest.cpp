// The title's header: the stored number, the supplier and contract exits,
// the origin radio unlinking invoices, and the discount date against the
// due date.
#include <gtest/gtest.h>

#include "core/Error.h"
#include "payables/DetalhePagarFixture.h"
#include "payables/NumeroParcela.h"

using pagartest::DetalhePagarTest;
using testsupport::ScriptedDialogs;

namespace {

// The result keeps the input's length: an accented vowel gives its plain letter and a sign gives
// one dot. In "NF-ção$1" the ç stays, ã becomes a and $ becomes a dot, hence "NF-çao.1". Hyphen,
// slash, space and digits pass unchanged.
TEST(NumeroTituloTest, AccentsAndSignsGoButCedillaAndTildeNStay) {
    struct {
        const char* digitado;
        const char* guardado;
    } casos[] = {{"NF-ção$1", "NF-çao.1"},
                 {"ÀÁÂÃÄ ÈÉÊË ÌÍÎÏ", "AAAAA EEEE IIII"},
                 {"òóôõö ùúûü", "ooooo uuuu"},
                 {"$@^`~ª´º", "........"},
                 {"Ññ Çç 12/3", "Ññ Çç 12/3"}};
    // Both columns are decoded as UTF-8 because the literals hold multibyte letters; read as
    // Latin-1, ç would arrive as two characters and never match.
    for (const auto& c : casos)
        EXPECT_EQ(payables::NormalizaNumeroTitulo(QString::fromUtf8(c.digitado)),
                  QString::fromUtf8(c.guardado))
            << c.digitado;
}

class CabecalhoPagarTest : public DetalhePagarTest {};

TEST_F(CabecalhoPagarTest, LeavingTheNumberStoresItNormalised) {
    altera(820002, [&](payables::TF_Titulo_Pagar_Detalhe& d) {
        f("NUMERO_TITULO").setAsString(QString::fromUtf8("çã$7"));
        d.NumeroExit();
        EXPECT_EQ(f("NUMERO_TITULO").asString(), QString::fromUtf8("ça.7"));
        // Cancelling drops the typed number, so the changed title is not posted.
        titulo().cancel();
    });
}

// The same supplier, 9902, goes through two states. Blocked, it raises a message and aborts the
// exit; inactive, the exit returns normally but leaves the supplier's name null.
TEST_F(CabecalhoPagarTest, ABlockedSupplierIsRefusedAndAnInactiveOneOnlyLosesItsName) {
    admin("update talda_mat.fornecedor set bloqueado = 1 where codigo_fornecedor = 9902");
    altera(820002, [&](payables::TF_Titulo_Pagar_Detalhe& d) {
        ScriptedDialogs dialogs;
        // The dialog has to be scripted before the exit handler runs, since the handler shows it
        // and waits for the answer.
        dialogs.expect(
            QStringLiteral("Não é possível realizar esta operação com um fornecedor bloqueado"),
            plat::mrOk, QStringLiteral("Fornecedor bloqueado"));
        f("CODIGO_FORNECEDOR").setAsInteger(9902);
        // The abort carries no message of its own, so the text is checked through the dialog and
        // the exception only shows that the exit was stopped.
        EXPECT_THROW(d.FornecedorExit(), plat::SilentAbort);
        EXPECT_FALSE(dialogs.pending());
        titulo().cancel();
    });
    // The block is lifted in the same statement that makes the supplier inactive. Left at 1, it
    // would refuse the supplier again and the inactive state would not be tested on its own.
    admin(
        "update talda_mat.fornecedor set bloqueado = 0, situacao = 'I' "
        "where codigo_fornecedor = 9902");
    altera(820002, [&](payables::TF_Titulo_Pagar_Detalhe& d) {
        f("CODIGO_FORNECEDOR").setAsInteger(9902);
        EXPECT_NO_THROW(d.FornecedorExit());
        EXPECT_TRUE(f("RAZAO_SOCIAL_FORNECEDOR").isNull());
        titulo().cancel();
    });
}

TEST_F(CabecalhoPagarTest, AnotherSuppliersContractIsRefusedOnlyForContractOrigin) {
    admin(
        "insert into talda_fin.tipo_contrato (id_tipo_contrato, descricao, tipo) "
        "values (1, 'Fornecimento', 'FO'); "
        "insert into talda_fin.contrato (id_contrato, id_tipo_contrato, codigo_fornecedor) "
        "values (10, 1, 9902), (11, 1, null)");
    // Contract 10 belongs to supplier 9902 while the title belongs to 9901, so origin T refuses it
    // and origin D lets the same contract pass. Contract 11 names no supplier, and origin T
    // accepts it.
    struct {
        const char* origem;
        int contrato;
        bool recusa;
    } casos[] = {{"T", 10, true}, {"D", 10, false}, {"T", 11, false}};
    for (const auto& c : casos) {
        SCOPED_TRACE(std::string(c.origem) + std::to_string(c.contrato));
        altera(820002, [&](payables::TF_Titulo_Pagar_Detalhe& d) {  // supplier 9901
            // The radio group is set by position, so the stored letter is first looked up in its
            // list of values; the test then does not depend on the order of the buttons.
            d.RG_Origem->setItemIndex(int(d.RG_Origem->values.indexOf(QLatin1String(c.origem))));
            f("ID_CONTRATO").setAsInteger(c.contrato);
            ScriptedDialogs dialogs;
            if (c.recusa) {
                dialogs.expect(QStringLiteral("Este contrato não pertence a este fornecedor !"));
                EXPECT_THROW(d.ContratoExit(), plat::SilentAbort);
            } else {
                EXPECT_NO_THROW(d.ContratoExit());
            }
            EXPECT_FALSE(dialogs.pending());
            titulo().cancel();
        });
    }
}

TEST_F(CabecalhoPagarTest, OtherExpensesOnAnInvoiceTitleAsksAndUnlinksOnlyOnYes) {
    // The link between title and invoice is kept in two places: the title's own
    // sequencial_nota_entrada and the title key on the invoice's due-date row. Both are filled
    // here so that unlinking can be checked on each side.
    admin(
        "insert into talda_mat.nota_entrada (sequencial_nota_entrada, valor_total) values (5001, "
        "830.50); "
        "update talda_fin.titulo_pagar set origem = 'M', sequencial_nota_entrada = 5001 "
        "where sequencial_titulo_pagar = 820002; "
        "insert into talda_mat.vencimentos_nota (sequencial_vencimento, sequencial_nota_entrada, "
        "valor, sequencial_titulo_pagar) values (1, 5001, 830.50, 820002)");
    // The origin was changed straight in the database, so the list is searched again to load it
    // before the editor opens.
    pesquisa(true, true, true, 0);
    const QString pergunta = QStringLiteral("As notas relacionadas ao título serão excluidas!");
    // No has to come first: it leaves the link in place for the second round, while Yes removes
    // it.
    for (int resposta : {plat::mrNo, plat::mrYes}) {
        altera(820002, [&](payables::TF_Titulo_Pagar_Detalhe& d) {
            ASSERT_EQ(d.RG_Origem->itemIndex(), 0);
            // Enter is called while the index is still 0, and the click handler after it has moved
            // to 3, the order in which a user's focus and click arrive.
            d.RG_OrigemEnter();
            ScriptedDialogs dialogs;
            dialogs.expect(pergunta, resposta);
            d.RG_Origem->setItemIndex(3);  // "Outras Despesas"
            d.RG_OrigemClick();
            EXPECT_FALSE(dialogs.pending());
            EXPECT_EQ(d.RG_Origem->itemIndex(), resposta == plat::mrNo ? 0 : 3);
            titulo().cancel();
        });
        // The counts are read after the title's edit was cancelled, so unlinking does not wait for
        // the title to be saved. The second count skips nulls: "1/1" means both links stand, and
        // "0/0" means the due-date row lost its title and the title lost its invoice.
        const std::string vinculos =
            sql("select count(*) from talda_mat.vencimentos_nota where sequencial_titulo_pagar = "
                "820002") +
            "/" +
            sql("select count(sequencial_nota_entrada) from talda_fin.titulo_pagar where "
                "sequencial_titulo_pagar = 820002");
        EXPECT_EQ(vinculos, resposta == plat::mrNo ? "1/1" : "0/0");
    }
}

// Round 0 leaves the due date and round 1 the discount date; both handlers must apply the same
// rule to the same pair of dates.
TEST_F(CabecalhoPagarTest, ADiscountDateAfterTheDueDateIsClearedLeavingEitherDate) {
    for (int qual = 0; qual < 2; ++qual) {
        altera(820002, [&](payables::TF_Titulo_Pagar_Detalhe& d) {
            const QDate hoje = QDate::currentDate();
            // With the due date 10 days ahead and the discount limit 20 days ahead, the limit is
            // 10 days too late. Counting from today keeps both dates in the future whenever the
            // test runs.
            f("DATA_VENCIMENTO").setAsDateTime(hoje.addDays(10).startOfDay());
            f("DATA_DESCONTO").setAsDateTime(hoje.addDays(20).startOfDay());
            ScriptedDialogs dialogs;
            dialogs.expect(QStringLiteral("A Data Limite para o Desconto não pode ser maior"));
            if (qual == 0)
                d.VencimentoExit();
            else
                d.DataDescontoExit();
            // No abort is expected here, unlike for an empty due date: the message is shown, the
            // discount date is emptied and the handler returns.
            EXPECT_TRUE(f("DATA_DESCONTO").isNull());
            EXPECT_FALSE(dialogs.pending());
            titulo().cancel();
        });
    }
}

TEST_F(CabecalhoPagarTest, AnEmptyDueDateIsRefused) {
    altera(820002, [&](payables::TF_Titulo_Pagar_Detalhe& d) {
        f("DATA_VENCIMENTO").clear();
        ScriptedDialogs dialogs;
        dialogs.expect(QStringLiteral("Atenção! Informe a data de vencimento! "));
        EXPECT_THROW(d.VencimentoExit(), plat::SilentAbort);
        titulo().cancel();
    });
}

}  // namespace
