// The settlement workbench: the amount rule, gathering the pending list, the
// settlement type's checks, the direct settlements with their amounts
// dialog, the bank receipt, and the goods-return mode inside the return's
// transaction.
#include <QTest>

#include <gtest/gtest.h>

#include "core/Error.h"
#include "db/Database.h"
#include "db/DbError.h"
#include "settlement/LiquidacaoFixture.h"
#include "settlement/U_Recebimento_Titulo_Banco.h"
#include "settlement/U_Recebimento_Titulo_Banco_Detalhe.h"
#include "support/Scripted.h"

using liquidacaotest::LiquidacaoTest;
using plat::Currency;
using settlement::F_Recebimento_Titulo_Banco_Detalhe;
using settlement::TF_Recebimento_Titulo_Banco;
using testsupport::ScriptedDialogs;
using testsupport::ScriptedModalDriver;

// The file's own names, apart from those of the units compiled in its batch.
namespace recebimentotitulotest {

namespace {

// The driver finds a modal form by this name, so both constants must match the forms' names
// exactly.
const char* const kDetalhe = "F_Recebimento_Titulo_Banco_Detalhe";
const char* const kBanco = "F_Recebimento_Titulo_Banco";

// Takes a literal with a decimal point and dereferences the parse result directly, so the text
// must be a valid amount. Work-row fields set through setAsString below use a decimal comma
// instead.
Currency reais(const char* texto) {
    return *Currency::parse(texto);
}

// ------------------------------------------------------------------ amount rule

struct CasoRegra {
    const char* nome;
    qint64 diasAtraso;
    // An invalid QDate means that the title has no discount date.
    QDate dataDesconto;
    QDate dataBase;
    // Puts the fine into the second addition too, on top of the interest, without taking it out of
    // the first.
    bool multaNosDois;
    // Amounts left as {} in the table are expected to be zero.
    Currency acrescimo1, acrescimo2, desconto1, desconto2, liquido;
};

// RegraValores is called directly, without form or database. The table changes only the delay, the
// two dates and one company flag, so a failing row points at one condition of the rule.
TEST(RegraValores, FollowsDueDateDiscountDateAndTheCompanyFlags) {
    settlement::TituloPendente t;
    // With these figures the percentage discount is 2% of 500, which is 10. The abatement of 7
    // applies in all the cases, while the fine and the interest need days of delay.
    t.valorAberto = reais("500");
    t.valorMulta = reais("10");
    t.valorMora = reais("20.50");
    t.abatimento = reais("7");
    t.descontoPercentual = reais("2");
    const QDate dia(2030, 5, 5);
    // On the discount date the net is 500 - 10 - 7 = 483, and one day later 500 - 7 = 493. Overdue
    // it is 500 + 10 + 20.50 - 7 = 523.50. With the fine in both additions the second becomes
    // 30.50 and the net 533.50.
    const CasoRegra casos[] = {
        {"discount date itself", 0, dia, dia, false, {}, {}, reais("10"), reais("7"), reais("483")},
        {"one day after the discount date",
         0,
         dia,
         dia.addDays(1),
         false,
         {},
         {},
         {},
         reais("7"),
         reais("493")},
        {"no discount date: abatement only",
         0,
         QDate(),
         QDate(2000, 1, 1),
         false,
         {},
         {},
         {},
         reais("7"),
         reais("493")},
        {"not overdue: no fine nor interest",
         0,
         QDate(),
         dia,
         true,
         {},
         {},
         {},
         reais("7"),
         reais("493")},
        {"overdue: fine and interest",
         3,
         QDate(),
         dia,
         false,
         reais("10"),
         reais("20.50"),
         {},
         reais("7"),
         reais("523.50")},
        {"fine in both increments",
         3,
         QDate(),
         dia,
         true,
         reais("10"),
         reais("30.50"),
         {},
         reais("7"),
         reais("533.50")},
    };
    for (const CasoRegra& c : casos) {
        SCOPED_TRACE(c.nome);
        settlement::ParametrosRecebimento p;
        // Only the first addition gets an account, so the checks below can tell a copied account
        // from one that was never set.
        p.contaAcrescimo1 = 31101;
        p.acrescimo1Multa = true;
        p.acrescimo2Multa = c.multaNosDois;
        p.acrescimo2Mora = true;
        p.desconto1DescontoAte = true;
        p.desconto2Abatimento = true;
        // The same title is reused for all cases, so each field that varies is written again on
        // every pass.
        t.diasAtraso = c.diasAtraso;
        t.dataDesconto = c.dataDesconto;
        const settlement::ValoresRecebimento v = settlement::RegraValores(t, p, c.dataBase);
        EXPECT_EQ(v.bruto, reais("500"));
        EXPECT_EQ(v.liquido, c.liquido);  // gross + additions - discounts
        EXPECT_EQ(v.acrescimo1, c.acrescimo1);
        EXPECT_EQ(v.acrescimo2, c.acrescimo2);
        EXPECT_EQ(v.desconto1, c.desconto1);
        EXPECT_EQ(v.desconto2, c.desconto2);
        EXPECT_EQ(v.contaAcrescimo1, 31101);
        EXPECT_EQ(v.contaAcrescimo2, 0);  // a parameter without account
    }
}

// ------------------------------------------------------------------ the workbench

class RecebimentoTituloTest : public LiquidacaoTest {
  protected:
    // Settles the current pending row by a direct kind; the dialog's handler decides.
    void baixaDireta(
        int codigoTipo,
        const std::function<void(settlement::TF_Recebimento_Titulo_Banco_Detalhe&)>& faz) {
        // The type is chosen before the click because it enables b_baixar and decides which dialog
        // opens. The driver must also exist by then: the dialog is modal, so the click returns
        // only when the handler has closed it.
        tipo(codigoTipo);
        ScriptedModalDriver driver;
        driver.on(kDetalhe, [&](plat::Form&) { faz(*F_Recebimento_Titulo_Banco_Detalhe); });
        w->b_baixarClick();
    }
    // These are the fields of the work row that the dialog edits, not of the stored settlement. A
    // change here reaches the settlement tables only after a confirmed save.
    plat::Field& trabalho(const char* campo) {
        return w->Q_Recebimento_Titulo->fieldByName(QLatin1String(campo));
    }
    std::string recebimentos() {
        // The result reads bank receipts/direct receipts/bank movements. The first two count only
        // titles 980001 to 980006, the third the whole movement table, so "0/0/0" also rules out a
        // movement left without receipts.
        const std::string deles = " where sequencial_titulo_receber between 980001 and 980006";
        return sql("select count(*) from talda_fin.recebimento_titulo" + deles) + "/" +
               sql("select count(*) from talda_fin.recebimento_fatura" + deles) + "/" +
               sql("select count(*) from talda_fin.movimento_bancario");
    }
};

// The same rule as above, now fed from the stored titles and the company's parameters. The four
// cases open the dialog, read the amounts it was given and leave without settling.
TEST_F(RecebimentoTituloTest, TheAmountRuleFillsTheWorkRowFromTheCompanyParameters) {
    ScriptedDialogs dialogs;
    abre();
    struct Caso {
        const char* nome;
        qint64 chave;
        QDate base;
        // A null acrescimo2 means that the expected interest is not written here but asked of the
        // database.
        const char *acrescimo1, *acrescimo2, *desconto1, *desconto2;
    } casos[] = {
        {"discount date", 980002, QDate(2030, 5, 5), "0", "0", "10", "10"},
        {"a day later", 980002, QDate(2030, 5, 6), "0", "0", "0", "10"},
        {"no discount date", 980003, QDate(2030, 5, 1), "0", "0", "0", "15"},
        {"overdue: fine in 1, interest in 2", 980001, QDate(2025, 3, 20), "20", nullptr, "0", "0"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        // The base date is set before the title is gathered and opened. Both the discount and the
        // delay are measured against it, as the pair 5 and 6 May shows.
        w->DataBase->setDate(c.base);
        insereChaves({c.chave});
        posiciona(c.chave);
        baixaDireta(3, [&](settlement::TF_Recebimento_Titulo_Banco_Detalhe& d) {
            EXPECT_EQ(trabalho("ACRESCIMO1").asCurrency(), reais(c.acrescimo1));
            // Computed on each pass but used only by the overdue case, whose title and date it
            // names. Rounding to two places matches the amount in the work row.
            const std::string mora =
                sql("select round(pkg_titulo_receber.valor_mora(980001, '2025-03-20'), 2)");
            EXPECT_EQ(trabalho("ACRESCIMO2").asCurrency(),
                      reais(c.acrescimo2 ? c.acrescimo2 : mora.c_str()));
            EXPECT_EQ(trabalho("DESCONTO1").asCurrency(), reais(c.desconto1));
            EXPECT_EQ(trabalho("DESCONTO2").asCurrency(), reais(c.desconto2));
            EXPECT_EQ(trabalho("VALOR_BRUTO").asCurrency(), trabalho("VALOR_ABERTO").asCurrency());
            EXPECT_EQ(trabalho("DATA").asDateTime().date(), c.base);
            // Dropping the edit first lets Sair close without asking whether to save, the question
            // that the next dialog test does provoke.
            w->Q_Recebimento_Titulo->cancel();
            d.B_Sair->click();
            // Tag tells the workbench how the dialog ended: it stays 0 here and becomes 1 after a
            // confirmed save.
            EXPECT_EQ(d.Tag, 0);
        });
    }
    // Leaving the dialog settles nothing.
    EXPECT_EQ(recebimentos(), "0/0/0");
}

// A missing account must not suppress the amount: the fine of 20.00 is still charged, its account
// key stays null, and the second addition keeps its key 102.
TEST_F(RecebimentoTituloTest, AParameterWithoutAccountGivesCodeZeroAndNoAccountKey) {
    ScriptedDialogs dialogs;
    admin("update talda_fin.parametros set rec_acrescimo1 = null where codigo_empresa = 1");
    abre();
    w->DataBase->setDate(QDate(2030, 1, 10));
    insereChaves({980001});
    baixaDireta(3, [&](settlement::TF_Recebimento_Titulo_Banco_Detalhe& d) {
        EXPECT_EQ(sql("select coalesce(conta_acrescimo1::text, 'null') || '/' || acrescimo1 || '/' "
                      "|| conta_acrescimo2 from work_recebimento"),
                  "null/20.00/102");
        w->Q_Recebimento_Titulo->cancel();
        d.B_Sair->click();
    });
}

// The first visit ends through Sair and the second through Grava. This separates saving the work
// row, which both can do, from settling the title, which only Grava does.
TEST_F(RecebimentoTituloTest, TheDialogRecomputesNetOrGrossAndWantsAnAccountForEachAmount) {
    ScriptedDialogs dialogs;
    abre();
    w->DataBase->setDate(QDate(2030, 1, 10));
    insereChaves({980005});
    baixaDireta(3, [&](settlement::TF_Recebimento_Titulo_Banco_Detalhe& d) {
        trabalho("VALOR_BRUTO").setAsString("100,00");
        trabalho("ACRESCIMO1").setAsString("2,00");
        trabalho("ACRESCIMO2").setAsString("1,00");
        trabalho("DESCONTO1").setAsString("0,50");
        trabalho("DESCONTO2").setAsString("0,50");
        // The net follows from the gross: 100 + 2 + 1 - 0.50 - 0.50 = 102.
        d.Recalcula();
        EXPECT_EQ(trabalho("VALOR_LIQUIDO").asCurrency(), reais("102"));
        // With this option the calculation runs backwards from the net of 102: 102 - 2 - 1 + 0.50
        // + 0.50 = 100. The gross is zeroed first, so the 100 can only come from Recalcula.
        d.Radio_Liquido->setChecked(true);
        trabalho("VALOR_BRUTO").setAsString("0");
        d.Recalcula();
        EXPECT_EQ(trabalho("VALOR_BRUTO").asCurrency(), reais("100"));

        // ACRESCIMO1 still holds 2.00, so removing its account makes the save stop before anything
        // is confirmed.
        trabalho("CONTA_CA1").clear();
        dialogs.expect("Falta Conta Acréscimo 1 !");
        EXPECT_THROW(d.B_Grava->click(), plat::SilentAbort);
        EXPECT_EQ(d.Tag, 0);
        EXPECT_FALSE(dialogs.pending());
        // The account is put back so that the row is complete again when Sair offers to save it.
        trabalho("CONTA_CA1").setAsString("31101");
        // Leaving saves the row when asked to, yet settles nothing.
        dialogs.expect("Dados alterados. Deseja gravar o registro?", plat::mrYes);
        d.B_Sair->click();
        EXPECT_EQ(d.Tag, 0);
    });
    EXPECT_EQ(recebimentos(), "0/0/0");
    // The edited net was kept in the work table even though no settlement was written.
    EXPECT_EQ(sql("select valor_liquido from work_recebimento"), "102.00");
    // The title is still pending after the first visit, so it can be opened again and settled for
    // real.
    posiciona(980005);
    baixaDireta(3, [&](settlement::TF_Recebimento_Titulo_Banco_Detalhe& d) {
        trabalho("VALOR_BRUTO").setAsString("100,00");
        trabalho("ACRESCIMO1").setAsString("2,00");
        trabalho("ACRESCIMO2").setAsString("1,00");
        trabalho("DESCONTO1").setAsString("0,50");
        trabalho("DESCONTO2").setAsString("0,50");
        // The row was written with no amount, so with no account: they are typed now.
        trabalho("CONTA_CA1").setAsString("31101");
        trabalho("CONTA_CA2").setAsString("31102");
        trabalho("CONTA_CD1").setAsString("41101");
        trabalho("CONTA_CD2").setAsString("41102");
        d.B_Grava->click();
        EXPECT_EQ(d.Tag, 1);
    });
    // The saved amounts and the account translated into its key reach the settlement row.
    EXPECT_EQ(sql("select valor_bruto || '/' || valor_liquido || '/' || conta_acrescimo1 || '/' || "
                  "codigo_tipo_baixa from talda_fin.recebimento_fatura "
                  "where sequencial_titulo_receber = 980005"),
              "100.00/102.00/101/3");
    // The title is written down by the gross of 100.00; the additions and discounts behind the net
    // of 102.00 do not count towards its balance.
    EXPECT_EQ(sql("select valor_baixado from talda_fin.titulo_receber "
                  "where sequencial_titulo_receber = 980005"),
              "100.00");
}

TEST_F(RecebimentoTituloTest, KeysAreGatheredOnceAndMonthsFilterTheClientsTitles) {
    ScriptedDialogs dialogs;
    abre();
    // The repeated 980002 must not produce a second row, or the same title could be settled twice
    // in one go.
    insereChaves({980002, 980003, 980002});
    EXPECT_EQ(pendentes(), QStringList({"980002", "980003"}));
    dialogs.expect("Título receber inexistente nesta empresa ou já liquidado !");
    w->Edit1->setText("123456789");
    // An unknown key ends in a message and an abort, and the titles gathered so far stay in the
    // list.
    EXPECT_THROW(w->Edit1Exit(), plat::SilentAbort);
    EXPECT_EQ(pendentes(), QStringList({"980002", "980003"}));

    // The number typed in this mode ends with the title's key, 980006. The list then holds that
    // title alone, so the two gathered before are gone.
    w->ComboBox1->setItemIndex(4);
    w->ComboBox1Change();
    w->Edit4->setText("2370000980006");
    w->Edit4Exit();
    EXPECT_EQ(pendentes(), QStringList({"980006"}));

    w->ComboBox1->setItemIndex(2);
    w->ComboBox1Change();
    w->Edit2->setText("19801");
    // Month 0 means no month filter, so all six of the client's titles come back; month 3 narrows
    // them to two.
    w->Edit_Mes->setText("0");
    w->b_executaClick();
    EXPECT_EQ(pendentes().size(), 6);
    w->Edit_Mes->setText("3");
    w->b_executaClick();
    EXPECT_EQ(pendentes(), QStringList({"980001", "980004"}));

    w->ComboBox1->setItemIndex(3);
    w->ComboBox1Change();
    // An inverted period shows its message and clears the start date. Unlike the unknown key
    // above, it does not raise an abort.
    w->DateEdit1->setDate(QDate(2030, 6, 1));
    w->DateEdit2->setDate(QDate(2030, 5, 1));
    dialogs.expect("Data Inicial não pode ser maior que Data Final !");
    w->b_executaClick();
    EXPECT_TRUE(w->DateEdit1->isBlank());
}

// There are two separate barriers: an unsupported type already disables the button when it is
// chosen, while a species that forbids the type is found only when the button is pressed.
TEST_F(RecebimentoTituloTest, TheTypeAndTheSpeciesAreCheckedBeforeAnythingIsSettled) {
    ScriptedDialogs dialogs;
    abre();
    insereChaves({980004});
    // The message is expected before tipo is called, because choosing the type is what shows it.
    dialogs.expect(
        "Tipo de baixa inválida !\nSó serão permitidas os tipos de baixa 'Cheque "
        "Pré-Datado', 'Banco', 'Cancelamento', 'Desconto Folha', 'Conversão' e 'A Vista'.");
    tipo(7);
    EXPECT_FALSE(w->b_baixar->isEnabled());
    tipo(99);  // no such type for the user: no message either
    EXPECT_FALSE(w->b_baixar->isEnabled());

    // A forbidden species names its titles; the current row counts too.
    tipo(3);
    EXPECT_TRUE(w->b_baixar->isEnabled());
    dialogs.expect(
        "O tipo de baixa selecionado não é permitido para a espécie de cobrança do(s) "
        "título(s): LQ-0004!");
    // The refusal comes back without an exception, so the checks after it look for unchanged data:
    // nothing written and the title still pending.
    w->b_baixarClick();
    EXPECT_EQ(recebimentos(), "0/0/0");
    EXPECT_EQ(pendentes(), QStringList({"980004"}));
    EXPECT_FALSE(dialogs.pending());
}

// Several titles paid together give a single bank movement for their total, with one receipt each
// that shares its date.
TEST_F(RecebimentoTituloTest, ABankReceiptWritesOneMovementAndOneReceiptPerTitle) {
    ScriptedDialogs dialogs;
    abre();
    w->DataBase->setDate(QDate(2030, 1, 10));
    insereChaves({980002, 980003, 980005});
    tipo(1);
    seleciona({980002, 980003});
    // Title 980005 is current but not selected, and it is received as well: the current row joins
    // the selection.
    posiciona(980005);
    ScriptedModalDriver driver;
    driver.on(kBanco, [&](plat::Form& f) {
        auto& b = static_cast<TF_Recebimento_Titulo_Banco&>(f);
        EXPECT_EQ(b.Edit3->text(), "98765");
        EXPECT_EQ(b.Edit5->text(), "10");
        EXPECT_EQ(b.Edit6->text(), "CRE");
        EXPECT_EQ(b.Edit7->text(), "DIVERSOS");
        // On 10 January 980002 is worth 500 - 10 - 10 = 480, with its discount date still ahead,
        // 980003 is worth 300 - 15 = 285 and 980005 is worth 250. Together that is 1015.
        EXPECT_EQ(b.Label9->caption(), "1.015,00");
        b.B_OK->click();
    });
    w->b_baixarClick();
    EXPECT_EQ(sql("select count(*) || '/' || sum(valor) || '/' || min(documento) || '/' || "
                  "min(origem) || '/' || min(sequencial_conta_corrente) from "
                  "talda_fin.movimento_bancario"),
              "1/1015.00/DIVERSOS/R/2");
    // The join on the movement's key and the equal dates show that all three receipts hang on that
    // one movement.
    EXPECT_EQ(sql("select count(*) from talda_fin.recebimento_titulo r join "
                  "talda_fin.movimento_bancario m using (sequencial_movimento_bancario) "
                  "where r.data = m.data and r.codigo_tipo_baixa = 1"),
              "3");
    EXPECT_TRUE(pendentes().isEmpty());
    EXPECT_FALSE(dialogs.pending());
}

// The dialog must survive a failed OK: the write is undone as a whole, and the user can go on
// removing titles or cancel.
TEST_F(RecebimentoTituloTest, AFailingReceiptLeavesNothingAndOKWithoutTitlesIsRefused) {
    ScriptedDialogs dialogs;
    // The trigger rejects only 980005, so the failure can strike after the movement or other
    // receipts have been inserted. That is what makes the rollback check meaningful.
    admin(
        "create function public.falha_recebimento() returns trigger language plpgsql as $$ "
        "begin if new.sequencial_titulo_receber = 980005 then raise exception 'falha injetada'; "
        "end if; return new; end $$");
    admin(
        "create trigger falha before insert on talda_fin.recebimento_titulo for each row "
        "execute function public.falha_recebimento()");
    abre();
    w->DataBase->setDate(QDate(2030, 1, 10));
    insereChaves({980002, 980003, 980005});
    tipo(1);
    seleciona({980002, 980003, 980005});
    ScriptedModalDriver driver;
    driver.on(kBanco, [&](plat::Form& f) {
        auto& b = static_cast<TF_Recebimento_Titulo_Banco&>(f);
        EXPECT_THROW(b.B_OKClick(), plat::DbError);
        // The movement has to vanish along with the receipts, and the transaction must be closed
        // before the user goes on in the same dialog.
        EXPECT_EQ(recebimentos(), "0/0/0");
        EXPECT_FALSE(w->Q_Movimento->database().inTransaction());
        // Every title taken out: nothing is left to receive.
        for (int i = 0; i < 3; ++i) {
            dialogs.expect("Deseja excluir registro?", plat::mrYes);
            b.b_excluiClick();
        }
        EXPECT_EQ(b.Label9->caption(), "0,00");
        // With no titles left, OK shows a message and leaves the dialog open, without an
        // exception. It therefore still has to be closed by Cancela.
        dialogs.expect("Não há títulos para receber !");
        b.B_OKClick();
        b.B_Cancela->click();
    });
    w->b_baixarClick();
    EXPECT_EQ(recebimentos(), "0/0/0");
    // Titles taken out of the receipt are not lost: all three are still pending in the workbench.
    EXPECT_EQ(pendentes().size(), 3);
}

// With this setting the dialog proposes the movement's own key as the document. The user may
// overwrite it, but not with a document already used for the same species and account.
TEST_F(RecebimentoTituloTest, ASequentialDocumentIsTheMovementKeyAndCannotRepeat) {
    ScriptedDialogs dialogs;
    admin("update talda.config_talda set gera_doc_sequencial_bancario = 1");
    // DOC-1 is stored on account 2 with species CRE, the same pair the dialog proposes, so typing
    // DOC-1 there has to clash.
    admin(
        "insert into talda_fin.movimento_bancario (sequencial_movimento_bancario, "
        "sequencial_conta_corrente, data, codigo_especie_movimento, documento, valor) "
        "values (999, 2, '2030-01-01', 'CRE', 'DOC-1', 10)");
    abre();
    w->DataBase->setDate(QDate(2030, 1, 10));
    insereChaves({980003});
    tipo(1);
    // Declared outside the handler, because the final query needs the number after the dialog has
    // closed.
    QString documento;
    ScriptedModalDriver driver;
    driver.on(kBanco, [&](plat::Form& f) {
        auto& b = static_cast<TF_Recebimento_Titulo_Banco&>(f);
        documento = b.Edit7->text();
        EXPECT_EQ(QString::number(qint64(b.seq_movimento_bancario)), documento);
        b.Edit7->setText("DOC-1");
        dialogs.expect(
            "ATENÇÃO: Já existe este nº de documento para esta espécie e conta bancária !");
        EXPECT_THROW(b.B_OKClick(), plat::SilentAbort);
        // After the refusal the dialog is still usable, and the proposed number is accepted as it
        // was.
        b.Edit7->setText(documento);
        b.B_OKClick();
    });
    w->b_baixarClick();
    EXPECT_EQ(sql("select documento from talda_fin.movimento_bancario where "
                  "sequencial_movimento_bancario = " +
                  documento.toStdString()),
              documento.toStdString());
}

// ------------------------------------------------------------------ goods-return mode

class DevolucaoTest : public RecebimentoTituloTest {
  protected:
    plat::Database& db() { return plat::Database::byName("Data_Base"); }
    // The wizard's own earlier work inside its transaction.
    void abreTransacaoDoAssistente() {
        // The test plays the wizard: it opens the transaction and writes row 777 before the
        // workbench appears. Any commit or rollback done by the workbench then shows up as that
        // row being visible too early or lost.
        db().startTransaction();
        sql("insert into talda.preferencia_usuario (id_preferencia_usuario, username, form) "
            "values (777, 'demo', 'F_DevolucaoMercadoriaAssistente')");
    }
    // Reads through the admin connection, which sees committed data only. The same query through
    // sql sees the open transaction, and comparing the two tells whether something was committed.
    std::string deFora(const std::string& text) { return admin(text); }
};

// In a full return the title is closed with all amounts at zero, since the goods came back and
// nothing is received. The dialog only asks for confirmation.
TEST_F(DevolucaoTest, AFullReturnSettlesAtZeroInsideTheReturnsTransaction) {
    ScriptedDialogs dialogs;
    abreTransacaoDoAssistente();
    abreDevolucao(true);
    // No keys are entered in this mode: the six titles are already listed when the workbench
    // opens.
    EXPECT_EQ(pendentes().size(), 6);
    posiciona(980003);
    baixaDireta(5, [&](settlement::TF_Recebimento_Titulo_Banco_Detalhe& d) {
        // Only a confirmation: nothing typed here would reach the settlement.
        EXPECT_FALSE(d.DBEdit1->isEnabled());
        EXPECT_FALSE(d.DBEdit7->isEnabled());
        EXPECT_FALSE(d.DBEdit11->isEnabled());
        EXPECT_TRUE(d.DBMemo1->isReadOnly());
        d.B_Grava->click();
    });
    EXPECT_TRUE(db().inTransaction());
    const std::string linha =
        "select valor_bruto || '/' || valor_liquido || '/' || acrescimo1 || '/' || desconto2 || "
        "'/' || conta_acrescimo1 || '/' || conta_desconto2 from talda_fin.recebimento_fatura "
        "where sequencial_titulo_receber = 980003";
    // The accounts are stored as 0 and not as null; a null in any column would blank the whole
    // text.
    EXPECT_EQ(sql(linha), "0.00/0.00/0.00/0.00/0/0");
    // An empty result means that the other connection finds no row yet, so the settlement is still
    // uncommitted.
    EXPECT_EQ(deFora(linha), "");
    db().commit();
    EXPECT_EQ(deFora(linha), "0.00/0.00/0.00/0.00/0/0");
}

// Inside the return a receipt must not commit, and cancelling one must not roll back the whole
// transaction, because earlier receipts and the wizard's own work are in it.
TEST_F(DevolucaoTest, ABankReceiptJoinsTheReturnAndItsCancelKeepsTheWizardsWork) {
    ScriptedDialogs dialogs;
    abreTransacaoDoAssistente();
    abreDevolucao();
    w->DataBase->setDate(QDate(2030, 1, 10));
    tipo(1);
    seleciona({980002, 980005});
    {
        // The block ends this driver's life before the second receipt installs another handler for
        // the same form.
        ScriptedModalDriver driver;
        driver.on(kBanco, [&](plat::Form& f) {
            auto& b = static_cast<TF_Recebimento_Titulo_Banco&>(f);
            b.B_OKClick();
        });
        w->b_baixarClick();
    }
    EXPECT_TRUE(db().inTransaction());
    const std::string quantos =
        "select count(*) from talda_fin.recebimento_titulo "
        "where sequencial_titulo_receber in (980002, 980005)";
    EXPECT_EQ(sql(quantos), "2");
    EXPECT_EQ(sql("select count(*) from talda_fin.recebimento_titulo "
                  "where sequencial_titulo_receber between 980001 and 980006"),
              "2");  // only the chosen titles
    EXPECT_EQ(deFora(quantos), "0");

    // A second receipt cancelled after a failed OK leaves the first and the wizard's row.
    seleciona({980003});
    {
        ScriptedModalDriver driver;
        driver.on(kBanco, [&](plat::Form& f) {
            auto& b = static_cast<TF_Recebimento_Titulo_Banco&>(f);
            // An account number that does not exist makes OK fail after the dialog has begun its
            // work, so the cancel that follows is tested from that state.
            b.Edit3->setText("00000");
            dialogs.expect("Número de Conta Corrente Inválido !");
            EXPECT_THROW(b.B_OKClick(), plat::SilentAbort);
            b.B_Cancela->click();
        });
        w->b_baixarClick();
    }
    EXPECT_TRUE(db().inTransaction());
    EXPECT_EQ(
        sql("select count(*) from talda.preferencia_usuario where id_preferencia_usuario = 777"),
        "1");
    // The first receipt is untouched by the cancelled second one, and after the commit a single
    // movement exists.
    EXPECT_EQ(sql(quantos), "2");
    db().commit();
    EXPECT_EQ(deFora(quantos), "2");
    EXPECT_EQ(deFora("select count(*) from talda_fin.movimento_bancario"), "1");
}

// Removing a title changes the work rows in the database. That must not commit the surrounding
// transaction, which would make the wizard's unfinished work permanent.
TEST_F(DevolucaoTest, TakingATitleOutOfTheReceiptCommitsNothing) {
    ScriptedDialogs dialogs;
    abreTransacaoDoAssistente();
    abreDevolucao();
    w->DataBase->setDate(QDate(2030, 1, 10));
    tipo(1);
    seleciona({980002, 980005});
    ScriptedModalDriver driver;
    driver.on(kBanco, [&](plat::Form& f) {
        auto& b = static_cast<TF_Recebimento_Titulo_Banco&>(f);
        dialogs.expect("Deseja excluir registro?", plat::mrYes);
        EXPECT_EQ(w->Q_Recebimento_Titulo->recordCount(), 2);
        b.b_excluiClick();
        EXPECT_TRUE(db().inTransaction());
        // Row 777 is still invisible from outside, which proves that the removal did not commit.
        EXPECT_EQ(deFora("select count(*) from talda.preferencia_usuario "
                         "where id_preferencia_usuario = 777"),
                  "0");
        // Title 980002 was current and is gone; only the 250.00 of 980005 remains, and both the
        // receipt and the movement must follow it.
        EXPECT_EQ(b.Label9->caption(), "250,00");
        b.B_OKClick();
    });
    w->b_baixarClick();
    db().commit();
    EXPECT_EQ(deFora("select string_agg(sequencial_titulo_receber::text, ',') from "
                     "talda_fin.recebimento_titulo where sequencial_titulo_receber between 980001 "
                     "and 980006"),
              "980005");
    EXPECT_EQ(deFora("select valor from talda_fin.movimento_bancario"), "250.00");
}

// The work table is temporary, so each connection has its own under the same name. Two sessions of
// one user can therefore prepare settlements side by side without mixing rows.
TEST_F(DevolucaoTest, WorkRowsBelongToTheirConnectionAndNoTableIsCreated) {
    ScriptedDialogs dialogs;
    abreTransacaoDoAssistente();
    abreDevolucao();
    // The work table must outlive the transaction it was prepared in, since the insert below uses
    // it after the commit.
    db().commit();
    sql("insert into work_recebimento (sequencial_movimento_bancario, sequencial_cheque_pre, "
        "sequencial_titulo_receber) values (1, 1, 980001)");
    // Another session of the same user prepares its own and sees none of these.
    auto outra = testDb->connect();
    // The second connection takes on the same user and role, so the separation cannot be explained
    // by different users. It then prepares its own table.
    testsupport::exec(outra.get(), "set session authorization demo");
    testsupport::exec(outra.get(), "set role talda_user");
    testsupport::exec(outra.get(), "select talda_fin.prepara_work_recebimento()");
    EXPECT_EQ(testsupport::exec(outra.get(), "select count(*) from work_recebimento"), "0");
    EXPECT_EQ(sql("select count(*) from work_recebimento"), "1");
    // In pg_class a relpersistence of 't' marks a temporary table. A count of 0 for the others
    // shows that no permanent work_recebimento was created along the way.
    EXPECT_EQ(admin("select count(*) from pg_class where relname = 'work_recebimento' "
                    "and relpersistence <> 't'"),
              "0");
}

}  // namespace

}  // namespace recebimentotitulotest
