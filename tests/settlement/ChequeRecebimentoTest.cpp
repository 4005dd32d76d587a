// The cheque receipt of the settlement workbench: the amounts compared at
// cents, the one-cheque rule, the rows written, the cheque editor's code and
// dates, cancelling, and the goods-return mode.
#include <gtest/gtest.h>

#include <vector>

#include "core/Error.h"
#include "db/Database.h"
#include "settlement/LiquidacaoChequeFixture.h"
#include "settlement/LiquidacaoFixture.h"
#include "settlement/U_Recebimento_Titulo_Cheque.h"
#include "settlement/U_Recebimento_Titulo_Cheque_Detalhe.h"
#include "support/DemoData.h"
#include "support/Scripted.h"
#include "ui/Clock.h"

namespace chequerecebimentotest {

namespace {

using settlement::F_Recebimento_Titulo;
using settlement::TF_Recebimento_Titulo_Cheque;
using settlement::TF_Recebimento_Titulo_Cheque_Detalhe;
using testsupport::ScriptedDialogs;
using testsupport::ScriptedModalDriver;

// Names by which the driver recognises the two modal forms. The receipt's handler opens the
// editor, so the editor's handler runs nested inside it.
const char* const kTela = "F_Recebimento_Titulo_Cheque";
const char* const kEditor = "F_Recebimento_Titulo_Cheque_Detalhe";

// Both helpers read through sql(), the session the forms work in, and so count rows not yet
// committed. admin() is another session and sees committed rows only; the goods-return test relies
// on that difference.
class ChequeRecebimentoTest : public liquidacaochequefixture::LiquidacaoChequeTest {
  protected:
    // Gives "receipts/links" for the titles in chaves, a comma-separated list. "3/3" is three
    // titles sharing one cheque, "1/3" one title paid by three cheques.
    std::string linhas(const char* chaves) {
        return sql(std::string("select count(*) from talda_fin.recebimento_titulo_cheque "
                               "where sequencial_titulo_receber in (") +
                   chaves + ")") +
               "/" +
               sql(std::string("select count(*) from talda_fin.link_recebimento_cheque l join "
                               "talda_fin.recebimento_titulo_cheque r using "
                               "(id_recebimento_titulo_cheque) where r.sequencial_titulo_receber "
                               "in (") +
                   chaves + ")");
    }
    // Counts by client 19801, to whom the cheques of these tests belong.
    std::string cheques() {
        return sql("select count(*) from talda_fin.cheque_pre where codigo_cliente = 19801");
    }
};

TEST_F(ChequeRecebimentoTest, TitlesAndChequesAreComparedAtCentsAndEveryTitleIsLinkedToTheCheque) {
    // The refused value comes first: the receipt has to stay open and unwritten after it, so that
    // the same cheque can be corrected and accepted. The titles add up to 33.33 + 33.33 + 33.34 =
    // 100.00, one cent above 99.99.
    struct Caso {
        const char* valor;
        bool aceito;
    } casos[] = {{"99.99", false}, {"100.00", true}};
    ScriptedDialogs dialogs;
    abre();
    prepara({91001, 91002, 91003});
    ScriptedModalDriver driver;
    driver.on(kEditor, [&](plat::Form& f) {
        auto& d = static_cast<TF_Recebimento_Titulo_Cheque_Detalhe&>(f);
        // The first cheque is offered the titles' whole net.
        EXPECT_EQ(F_Recebimento_Titulo->Q_Cheque_Pre->fieldByName("VALOR").asCurrency(),
                  *plat::Currency::parse("100"));
        EXPECT_EQ(d.Label11->caption(), "Cooperativa Agrícola Vale do Sapucaí");
        digita(d, "000101", "99.99");
    });
    driver.on(kTela, [&](plat::Form& f) {
        auto& t = static_cast<TF_Recebimento_Titulo_Cheque&>(f);
        EXPECT_EQ(t.Label12->caption(), "Bradesco Cobrança Boa Vista");
        t.SpeedButton1Click();
        EXPECT_FALSE(t.SpeedButton1->isEnabled());  // three titles: one cheque
        for (const Caso& c : casos) {
            SCOPED_TRACE(c.valor);
            plat::Query& q = *F_Recebimento_Titulo->Q_Cheque_Pre;
            // Changes the saved cheque directly in the query, without opening the editor again.
            q.edit();
            q.fieldByName("VALOR").setAsCurrency(*plat::Currency::parse(c.valor));
            q.post();
            if (!c.aceito)
                dialogs.expect(
                    "Valores do(s) Recebimento(s) e do(s) Cheque(s) não podem ser "
                    "diferentes !\nProcessamento Cancelado.");
            t.B_OKClick();
            // Checked after both attempts: the refusal must leave no receipt and no link, and the
            // acceptance one of each per title.
            EXPECT_EQ(linhas("91001, 91002, 91003"), c.aceito ? "3/3" : "0/0");
        }
    });
    w->b_baixarClick();
    // The cheque's 100.00 is not spread again over the titles: each receipt keeps its own net,
    // with the odd cent on 91003.
    EXPECT_EQ(sql("select string_agg(sequencial_titulo_receber || ':' || valor_liquido, ' ' order "
                  "by 1) from talda_fin.recebimento_titulo_cheque"),
              "91001:33.33 91002:33.33 91003:33.34");
    EXPECT_EQ(sql("select count(*) from talda_fin.titulo_receber where sequencial_titulo_receber "
                  "between 91001 and 91003 and data_baixa is not null"),
              "3");
    EXPECT_EQ(pendentes().size(), 0);
}

TEST_F(ChequeRecebimentoTest, OneTitleTakesManyChequesAndTwoTitlesOnlyOne) {
    ScriptedDialogs dialogs;
    abre();
    prepara({91004, 91005});
    // Counts the editor's openings; it picks the value to type and, plus one, serves as the cheque
    // number.
    int numero = 0;
    std::vector<std::string> oferecidos;
    ScriptedModalDriver driver;
    driver.on(kEditor, [&](plat::Form& f) {
        const plat::Field& v = F_Recebimento_Titulo->Q_Cheque_Pre->fieldByName("VALOR");
        // Noted before digita overwrites it; "-" means that no value was offered.
        oferecidos.push_back(v.isNull() ? "-" : v.asCurrency().toPlainString().toStdString());
        // One value per opening, four in all, so another SpeedButton1Click needs another entry.
        // The 50 belongs to the cheque deleted below; the other three make 20 + 20 + 10 = 50, the
        // net of 91005.
        const char* const valores[] = {"50", "20", "20", "10"};
        digita(static_cast<TF_Recebimento_Titulo_Cheque_Detalhe&>(f),
               QString::number(numero + 1).toUtf8().constData(), valores[numero]);
        ++numero;
    });
    driver.on(kTela, [&](plat::Form& f) {
        auto& t = static_cast<TF_Recebimento_Titulo_Cheque&>(f);
        t.SpeedButton1Click();
        EXPECT_FALSE(t.SpeedButton1->isEnabled());
        dialogs.expect("Deseja excluir registro?", plat::mrYes);
        t.SpeedButton3Click();
        // Deleting the only cheque frees the button again, since the two titles have none now.
        EXPECT_TRUE(t.SpeedButton1->isEnabled());
        EXPECT_EQ(cheques(), "0");
        // Without one of the titles any number of cheques; only the first
        // comes with the value.
        dialogs.expect("Deseja excluir registro?", plat::mrYes);
        t.b_excluiClick();
        for (int i = 0; i < 3; ++i) {
            t.SpeedButton1Click();
            EXPECT_TRUE(t.SpeedButton1->isEnabled());
        }
        // The deleted cheque must not count here: with its 50 the total would be 100,00 and would
        // not match the remaining title.
        EXPECT_EQ(t.lbTotalCheque->caption(), "50,00");
        t.B_OKClick();
    });
    // 91004 and 91005 are worth 150 and 50, hence the 200 offered first. With 91004 taken out and
    // the first cheque deleted, the next one counts as the first again and is offered 50.
    w->b_baixarClick();
    // The first offers both titles' net, the next the one left (91005).
    EXPECT_EQ(oferecidos, (std::vector<std::string>{"200", "50", "-", "-"}));
    EXPECT_EQ(linhas("91005"), "1/3");
    EXPECT_EQ(linhas("91004"), "0/0");
}

TEST_F(ChequeRecebimentoTest, CancelDeletesTheChequesSavedMeanwhile) {
    ScriptedDialogs dialogs;
    abre();
    prepara({91004});
    int numero = 0;
    ScriptedModalDriver driver;
    driver.on(kEditor, [&](plat::Form& f) {
        // Two cheques of 75 cover the 150 of title 91004, so the amounts would pass at OK and only
        // the cancel keeps them from being kept.
        digita(static_cast<TF_Recebimento_Titulo_Cheque_Detalhe&>(f),
               QString::number(++numero).toUtf8().constData(), "75");
    });
    driver.on(kTela, [&](plat::Form& f) {
        auto& t = static_cast<TF_Recebimento_Titulo_Cheque&>(f);
        t.SpeedButton1Click();
        t.SpeedButton1Click();
        // Both are already in the table before the cancel, so the zero at the end proves a
        // removal.
        EXPECT_EQ(cheques(), "2");
        t.B_Cancela->click();
    });
    w->b_baixarClick();
    EXPECT_EQ(cheques(), "0");
    EXPECT_EQ(linhas("91004"), "0/0");
    EXPECT_FALSE(db().inTransaction());
}

TEST_F(ChequeRecebimentoTest, TheEditorChecksTheTypedCodeTheReadingAndTheDueDates) {
    ScriptedDialogs dialogs;
    admin("update talda.config_talda set utiliza_leitor_cheque = 1");
    // Fixed before the forms open, because the due dates below are judged against this day.
    plat::Clock::setFixed(QDateTime(QDate(2030, 1, 10), QTime(9, 0)));
    abre();
    prepara({91004});
    // Cut as in a CMC7 line: bank 237, agency 1234, digit 0, clearing 001, cheque 000123, type 5,
    // digit 2, account 0001122334, digit 4. With left(29) the last digit is lost and the reading
    // is refused.
    const QString codigo = QStringLiteral("237123400010001235200011223344");
    ASSERT_EQ(codigo.size(), 30);
    ScriptedModalDriver driver;
    // The editor opens twice, for the new cheque and to modify it; the flag tells the handler
    // which round it is in and is set before SpeedButton2Click.
    bool modificando = false;
    driver.on(kEditor, [&](plat::Form& f) {
        auto& d = static_cast<TF_Recebimento_Titulo_Cheque_Detalhe&>(f);
        plat::Query& c = *F_Recebimento_Titulo->Q_Cheque_Pre;
        if (modificando) {
            // A reading replaces bank, agency, number, account and code.
            EXPECT_TRUE(d.B_CodigoBarra->isEnabled());
            c.fieldByName("CODIGO_BARRA").setAsString(codigo.left(29));
            // Unlocked by hand, as this round does not press B_CodigoBarra, the button that opens
            // the field in the first one.
            d.DBEdit4->setReadOnly(false);
            dialogs.expect("Leitura inválida do cheque");  // no reading, while modifying too
            EXPECT_THROW(d.DBEdit4Exit(), plat::SilentAbort);
            // Goes straight to the packet handler, with the "<" and ":" but without a port. The
            // cheque holds agency 0001 from the first round, so the 1234 expected at the end shows
            // that the reading replaced it.
            d.ComDataPacket1Packet(QStringLiteral("<") + codigo + QStringLiteral(":"));
            d.B_Grava->click();
            return;
        }
        EXPECT_FALSE(d.B_Porta->isHidden());
        EXPECT_TRUE(d.DBEdit1->isReadOnly());
        d.B_CodigoBarraClick();
        c.fieldByName("CODIGO_BARRA").setAsString(codigo.left(29));
        dialogs.expect("Leitura inválida do cheque");
        EXPECT_THROW(d.DBEdit4Exit(), plat::SilentAbort);
        // The refused code must not have been taken apart into the other fields.
        EXPECT_TRUE(c.fieldByName("CODIGO_BANCO").isNull());
        c.fieldByName("CODIGO_BARRA").setAsString(QStringLiteral("237000100010001235600011223344"));
        d.DBEdit4Exit();
        EXPECT_EQ(c.fieldByName("CODIGO_BANCO").asString(), "237");
        EXPECT_EQ(c.fieldByName("CODIGO_AGENCIA").asString(), "0001");
        // One day before the fixed clock. This refusal only warns: the exit does not throw, and
        // VENCIMENTO is left empty.
        c.fieldByName("VENCIMENTO_ORIGINAL").setAsDateTime(QDateTime(QDate(2030, 1, 9), QTime()));
        dialogs.expect("Data de vencimento não pode ser menor que a data atual!");
        d.DBEdit10Exit();
        EXPECT_TRUE(c.fieldByName("VENCIMENTO").isNull());
        c.fieldByName("VENCIMENTO_ORIGINAL").setAsDateTime(QDateTime(QDate(2030, 3, 9), QTime()));
        d.DBEdit10Exit();
        // An accepted original due date is copied to the due date.
        EXPECT_EQ(c.fieldByName("VENCIMENTO").asDateTime().date(), QDate(2030, 3, 9));
        d.B_Grava->click();
    });
    driver.on(kTela, [&](plat::Form& f) {
        auto& t = static_cast<TF_Recebimento_Titulo_Cheque&>(f);
        t.SpeedButton1Click();
        modificando = true;
        t.SpeedButton2Click();
        t.B_OKClick();
    });
    w->b_baixarClick();
    // Takes the fixed day away again once the forms are done, so that it does not carry over to
    // later tests.
    plat::Clock::setFixed(QDateTime());
    EXPECT_EQ(sql("select codigo_banco || '/' || codigo_agencia || '/' || numero_cheque || '/' || "
                  "numero_conta || '/' || codigo_barra from talda_fin.cheque_pre where "
                  "codigo_cliente = 19801"),
              "237/1234/123/122334/" + codigo.toStdString());
}

TEST_F(ChequeRecebimentoTest, InAGoodsReturnNothingIsCommittedAndCancelKeepsTheWizardsWork) {
    ScriptedDialogs dialogs;
    // The transaction is opened before the workbench, as the goods-return wizard would have it,
    // and row 778 is its uncommitted work. The receipt may neither commit nor roll back this
    // transaction as a whole.
    db().startTransaction();
    sql("insert into talda.preferencia_usuario (id_preferencia_usuario, username, form) "
        "values (778, 'demo', 'F_DevolucaoMercadoriaAssistente')");
    abreDevolucao();
    w->DataBase->setDate(QDate(2030, 1, 10));
    tipo(2);
    seleciona({91004});
    ScriptedModalDriver driver;
    // The handlers serve two rounds in the same transaction: the first cancels, the second
    // confirms.
    bool cancela = true;
    driver.on(kEditor, [&](plat::Form& f) {
        digita(static_cast<TF_Recebimento_Titulo_Cheque_Detalhe&>(f), "7", "150");
    });
    driver.on(kTela, [&](plat::Form& f) {
        auto& t = static_cast<TF_Recebimento_Titulo_Cheque&>(f);
        t.SpeedButton1Click();
        EXPECT_EQ(cheques(), "1");
        // The cheque is there for this session but not for another one, so saving it committed
        // nothing.
        EXPECT_EQ(admin("select count(*) from talda_fin.cheque_pre where codigo_cliente = 19801"),
                  "0");
        if (cancela)
            t.B_Cancela->click();
        else
            t.B_OKClick();
    });
    w->b_baixarClick();
    // Cancel undoes only the receipt's own part: the cheque is gone, while the transaction is
    // still open and row 778 still in it.
    EXPECT_TRUE(db().inTransaction());
    EXPECT_EQ(cheques(), "0");
    EXPECT_EQ(
        sql("select count(*) from talda.preferencia_usuario where id_preferencia_usuario = 778"),
        "1");
    cancela = false;
    seleciona({91004});
    w->b_baixarClick();
    EXPECT_TRUE(db().inTransaction());
    EXPECT_EQ(linhas("91004"), "1/1");
    // Even after OK the other session sees nothing; the receipt becomes visible only through the
    // commit that the test makes next.
    EXPECT_EQ(admin("select count(*) from talda_fin.recebimento_titulo_cheque"), "0");
    db().commit();
    EXPECT_EQ(admin("select count(*) from talda_fin.recebimento_titulo_cheque where "
                    "sequencial_titulo_receber = 91004"),
              "1");
}

}  // namespace

}  // namespace chequerecebimentotest
