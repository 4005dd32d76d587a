// Instalments of a payable title: due dates by mode, numbers, the invoice's
// remainder, bad counts, duplicates, the copied cost rows and a refusal
// halfway.
#include <gtest/gtest.h>

#include "core/Error.h"
#include "payables/DetalhePagarFixture.h"
#include "payables/NumeroParcela.h"

using pagartest::DetalhePagarTest;
using testsupport::ScriptedDialogs;

namespace {

// Either separator splits, the pieces are trimmed, and the order of '-' and '/' does not matter:
// "A/ 7 -X" gives A, 7 and X. Without a separator the whole text is the instalment and the prefix
// is empty. A separator with nothing after it, as in "9-", counts as instalment 1.
TEST(NumeroParcelaTest, TheNumberSplitsIntoPrefixInstalmentAndSuffix) {
    struct {
        const char* numero;
        const char* prefixo;
        const char* parcela;
        const char* sufixo;
    } casos[] = {{"123-1", "123", "1", ""}, {"123-1/2", "123", "1", "2"}, {"123", "", "123", ""},
                 {"NF", "", "NF", ""},      {"A/ 7 -X", "A", "7", "X"},   {"9-", "9", "1", ""}};
    for (const auto& c : casos) {
        const payables::NumeroDividido d =
            payables::DivideNumeroTitulo(QString::fromLatin1(c.numero));
        EXPECT_EQ(d.prefixo, QLatin1String(c.prefixo)) << c.numero;
        EXPECT_EQ(d.parcela, QLatin1String(c.parcela)) << c.numero;
        EXPECT_EQ(d.sufixo, QLatin1String(c.sufixo)) << c.numero;
    }
    // Only the instalment changes; the suffix is carried over as it was.
    EXPECT_EQ(payables::NumeroDaParcela(payables::DivideNumeroTitulo("123-1/2"), 2),
              QStringLiteral("123-2/2"));
}

// Take rows of 50, 30 and 20 for an instalment of 10: 90 must go, so the last row gives 20, the
// middle one 30, and the first gives the other 40 and keeps 10. When the instalment is larger, the
// last row alone grows: 300 and 100 for 500 become 300 and 200. With no rows there is nothing to
// adjust and the result is empty.
TEST(NumeroParcelaTest, TheLastCostRowsAbsorbTheDifferenceNeverBelowZero) {
    using plat::Currency;
    auto c = [](int v) { return Currency::fromInt(v); };
    struct {
        std::vector<Currency> origem;
        int valor;
        std::vector<Currency> parcela;
    } casos[] = {{{c(300), c(100)}, 200, {c(200), c(0)}},
                 {{c(300), c(100)}, 500, {c(300), c(200)}},
                 {{c(300), c(100)}, 400, {c(300), c(100)}},
                 {{c(50), c(30), c(20)}, 10, {c(10), c(0), c(0)}},
                 {{}, 100, {}}};
    for (const auto& k : casos)
        EXPECT_EQ(payables::CustosDaParcela(k.origem, c(k.valor)), k.parcela);
}

// Runs the generator against title 820002 and reads its outcome back from the tables as text, so
// one comparison covers the count, the order and the values of what was made.
class ParcelasPagarTest : public DetalhePagarTest {
  protected:
    // Runs the generator on the stored source with the settings `faz` makes;
    // the dialogs it expects are scripted there too.
    void gera(
        qint64 chave,
        const std::function<void(payables::TF_GerarParcelasContasPagar&, ScriptedDialogs&)>& faz) {
        altera(chave, [&](payables::TF_Titulo_Pagar_Detalhe& d) {
            // The detail opens through altera, so any pending edit is dropped before the generator
            // reads the title.
            titulo().cancel();
            payables::TF_GerarParcelasContasPagar& g = *d.F_Parcelas;
            // Prepara hands over the source's value and original due date, so it must run before
            // `faz` presses OK.
            g.Prepara(f("VALOR").asCurrency(), f("DATA_VENCIMENTO_ORIGINAL").asDateTime());
            ScriptedDialogs dialogs;
            faz(g, dialogs);
            // A scripted dialog that never appeared fails here, so a run that ends early cannot
            // pass for a complete one.
            EXPECT_FALSE(dialogs.pending());
        });
    }
    // This question comes before the count is even checked, so it has to be scripted ahead of any
    // other message, also for runs that create nothing.
    static void ok(ScriptedDialogs& dialogs) {
        dialogs.expect(QStringLiteral("Confirma a criação das parcelas?"), plat::mrYes);
    }
    // The instalments made: number, due date and value of each, by key.
    std::string novos() {
        // Keys above 820010 mark what the generator made; rows a test adds itself must stay at or
        // below that. With no such title string_agg gives null, which coalesce turns into an empty
        // text.
        return admin(
            "select coalesce(string_agg(numero_titulo || ' ' || "
            "to_char(data_vencimento, 'DD/MM/YYYY') || ' ' || valor::text, ', ' order by "
            "sequencial_titulo_pagar), '') from talda_fin.titulo_pagar where "
            "sequencial_titulo_pagar > 820010");
    }
    // Ordered by title and then by cost row, so the values of one instalment stand together.
    std::string custosNovos() {
        return admin(
            "select coalesce(string_agg(c.valor::text, ' ' order by "
            "c.sequencial_titulo_pagar, c.id_custo_titulo_pagar), '') from "
            "talda_fin.custo_titulo_pagar c where c.sequencial_titulo_pagar > 820010");
    }
    // Counted by the database from the stored due date of 820002, so the expected dates follow the
    // demo whatever day it holds.
    std::string data(int dias) {
        return admin("select to_char(data_vencimento_original + interval '" + std::to_string(dias) +
                     " days', 'DD/MM/YYYY') from talda_fin.titulo_pagar where "
                     "sequencial_titulo_pagar = 820002");
    }
};

TEST_F(ParcelasPagarTest, ThreeInstalmentsThirtyDaysApartNumberedAfterTheSource) {
    // One cost row equal to the title's value, so each instalment should get exactly one unchanged
    // copy.
    admin(
        "insert into talda_fin.custo_titulo_pagar (sequencial_titulo_pagar, codigo_empenho, "
        "codigo_objeto_custo, valor) values (820002, 74001, 741, 830.50)");
    gera(820002, [&](payables::TF_GerarParcelasContasPagar& g, ScriptedDialogs& dialogs) {
        g.Edit1->setText(QStringLiteral("3"));
        ok(dialogs);
        dialogs.expect(QStringLiteral("Parcelas geradas com sucesso !"));
        g.B_OKClick();
        EXPECT_NE(g.v_new_sequencial, 0);
    });
    // Each instalment repeats the full 830.50; the value is not divided by three. Demo titles
    // 820003 and 820004 already bear PG-3 and PG-4, so an equal number alone does not make a
    // duplicate.
    EXPECT_EQ(novos(), "PG-3 " + data(30) + " 830.50, PG-4 " + data(60) + " 830.50, PG-5 " +
                           data(90) + " 830.50");
    EXPECT_EQ(custosNovos(), "830.50 830.50 830.50");
}

TEST_F(ParcelasPagarTest, AFixedDayFromTheThirtyFirstFollowsTheMonthsEnds) {
    gera(820002, [&](payables::TF_GerarParcelasContasPagar& g, ScriptedDialogs& dialogs) {
        g.Edit1->setText(QStringLiteral("2"));
        g.rgPrazo->setItemIndex(1);
        // The click handler is called by hand after the mode is chosen, and the date is entered
        // only after that.
        g.rgPrazoClick();
        g.cxDateEdit1->setDate(QDate(2027, 1, 31));
        ok(dialogs);
        dialogs.expect(QStringLiteral("Parcelas geradas com sucesso !"));
        g.B_OKClick();
    });
    // The starting date itself gets no instalment; the first falls a month later. February cuts
    // the 31st to the 28th, yet March is back on the 31st, so the day comes from the starting date
    // and not from the instalment before.
    EXPECT_EQ(novos(), "PG-3 28/02/2027 830.50, PG-4 31/03/2027 830.50");
}

TEST_F(ParcelasPagarTest, TheLastInstalmentTakesWhatIsLeftOfTheInvoice) {
    // The invoice is worth 1000 and the source takes 400 of it, which leaves 600 for two
    // instalments: 400 for the first and 200 for the last.
    admin(
        "insert into talda_mat.nota_entrada (sequencial_nota_entrada, valor_total) values "
        "(5001, 1000); update talda_fin.titulo_pagar set valor = 400, sequencial_nota_entrada "
        "= 5001, numero_titulo = '123-1/2' where sequencial_titulo_pagar = 820002");
    // Needed so that the generator is prepared with the new value and number, not with those
    // loaded earlier.
    pesquisa(true, true, true, 0);
    gera(820002, [&](payables::TF_GerarParcelasContasPagar& g, ScriptedDialogs& dialogs) {
        g.Edit1->setText(QStringLiteral("2"));
        g.rgPrazo->setItemIndex(0);
        g.rgPrazoClick();
        ok(dialogs);
        dialogs.expect(QStringLiteral("Parcelas geradas com sucesso !"));
        g.B_OKClick();
        EXPECT_EQ(g.Label7->caption(), QStringLiteral("200,00"));
    });
    // Mode 0 keeps the source's due date for each instalment. The suffix stays at 2 even when the
    // count passes it, as in 123-3/2.
    EXPECT_EQ(novos(), "123-2/2 " + data(0) + " 400.00, 123-3/2 " + data(0) + " 200.00");
}

TEST_F(ParcelasPagarTest, ALetterNumberStartsAtOne) {
    admin(
        "update talda_fin.titulo_pagar set numero_titulo = 'ABC' where sequencial_titulo_pagar "
        "= 820002");
    pesquisa(true, true, true, 0);
    gera(820002, [&](payables::TF_GerarParcelasContasPagar& g, ScriptedDialogs& dialogs) {
        g.Edit1->setText(QStringLiteral("2"));
        ok(dialogs);
        dialogs.expect(QStringLiteral("Parcelas geradas com sucesso !"));
        g.B_OKClick();
    });
    // "ABC" has no separator, so it is taken as the instalment with an empty prefix. As it is no
    // number, counting starts at 1 and the new numbers begin with the bare dash.
    EXPECT_EQ(novos(), "-1 " + data(30) + " 830.50, -2 " + data(60) + " 830.50");
}

TEST_F(ParcelasPagarTest, ABadCountCreatesNothing) {
    gera(820002, [&](payables::TF_GerarParcelasContasPagar& g, ScriptedDialogs& dialogs) {
        // Zero, a negative count and an empty box all end in the same warning. The form stays
        // usable after each, and each attempt asks for confirmation again.
        for (const char* n : {"0", "-2", ""}) {
            g.Edit1->setText(QString::fromLatin1(n));
            ok(dialogs);
            dialogs.expect(QStringLiteral("Digite a quantidade de parcelas !"));
            g.B_OKClick();
        }
        g.Edit1->setText(QStringLiteral("x"));
        ok(dialogs);
        // Text that is no number does not reach the warning: the conversion throws, after the
        // question was answered.
        EXPECT_THROW(g.B_OKClick(), plat::ConvertError);
    });
    EXPECT_EQ(novos(), "");
}

TEST_F(ParcelasPagarTest, AnExistingNumberStopsTheRunAndKeepsTheInstalmentsBefore) {
    // The clash copies supplier, kind and companies from the source and takes the number the
    // second instalment would get. Its key 820009 keeps it out of what novos lists.
    admin(
        "insert into talda_fin.titulo_pagar (sequencial_titulo_pagar, codigo_fornecedor, "
        "valor, numero_titulo, sequencial_especie_titulo, codigo_empresa, codigo_empresa_local, "
        "origem) select 820009, "
        "codigo_fornecedor, 1, 'PG-4', sequencial_especie_titulo, codigo_empresa, "
        "codigo_empresa_local, 'D' from "
        "talda_fin.titulo_pagar where sequencial_titulo_pagar = 820002");
    gera(820002, [&](payables::TF_GerarParcelasContasPagar& g, ScriptedDialogs& dialogs) {
        g.Edit1->setText(QStringLiteral("3"));
        ok(dialogs);
        dialogs.expect(QStringLiteral("Já existe um título a pagar com este mesmo número"));
        g.B_OKClick();
    });
    // PG-3 was stored before the clash at PG-4 and stays; PG-5 is never tried, and no success
    // message appears.
    EXPECT_EQ(novos(), "PG-3 " + data(30) + " 830.50");
}

TEST_F(ParcelasPagarTest, CostRowsAreCopiedInKeyOrderTheLastNeverBelowZero) {
    // The keys are given so that the order of the copies is certain. The rows add up to 400
    // against a title of 200, so the last falls to 0 and the first to 200, in both instalments.
    admin(
        "update talda_fin.titulo_pagar set valor = 200 where sequencial_titulo_pagar = 820002; "
        "insert into talda_fin.custo_titulo_pagar (id_custo_titulo_pagar, "
        "sequencial_titulo_pagar, codigo_empenho, codigo_objeto_custo, valor) values "
        "(900001, 820002, 74001, 741, 300), (900002, 820002, 74002, 741, 100)");
    pesquisa(true, true, true, 0);
    gera(820002, [&](payables::TF_GerarParcelasContasPagar& g, ScriptedDialogs& dialogs) {
        g.Edit1->setText(QStringLiteral("2"));
        ok(dialogs);
        dialogs.expect(QStringLiteral("Parcelas geradas com sucesso !"));
        g.B_OKClick();
    });
    EXPECT_EQ(custosNovos(), "200.00 0.00 200.00 0.00");
}

TEST_F(ParcelasPagarTest, ARefusalOnTheSecondKeepsTheFirstWithItsRowsAndNothingOfTheSecond) {
    // The trigger sits on the cost rows and counts the new titles. At the first instalment's cost
    // row there is one, so it passes; at the second's there are two and it raises. By then the
    // second title is already inserted, so it has to be undone along with its cost row. The
    // source's own row goes in before the trigger exists.
    admin(
        "insert into talda_fin.custo_titulo_pagar (sequencial_titulo_pagar, codigo_empenho, "
        "codigo_objeto_custo, valor) values (820002, 74001, 741, 830.50); "
        "create function talda_fin.recusa_segunda() returns trigger language plpgsql as $$ "
        "begin if new.sequencial_titulo_pagar > 820010 and (select count(*) from "
        "talda_fin.titulo_pagar where sequencial_titulo_pagar > 820010) > 1 then raise "
        "exception 'recusado'; end if; return new; end $$; "
        "create trigger recusa_segunda before insert on talda_fin.custo_titulo_pagar for each "
        "row execute function talda_fin.recusa_segunda()");
    gera(820002, [&](payables::TF_GerarParcelasContasPagar& g, ScriptedDialogs& dialogs) {
        g.Edit1->setText(QStringLiteral("2"));
        ok(dialogs);
        EXPECT_ANY_THROW(g.B_OKClick());
        // Stays 0 although the first instalment was kept, so it cannot be used to tell whether
        // anything was created.
        EXPECT_EQ(g.v_new_sequencial, 0);
    });
    EXPECT_EQ(novos(), "PG-3 " + data(30) + " 830.50");
    EXPECT_EQ(custosNovos(), "830.50");
}

}  // namespace

namespace {

TEST_F(ParcelasPagarTest, TheButtonShowsTheNewInstalmentInTheList) {
    // Goes through the detail's button instead of calling the generator directly, so the form's
    // opening state is checked as well: one instalment, mode 2, which is the thirty-day spacing.
    driver.on(QStringLiteral("F_GerarParcelasContasPagar"), [&](plat::Form& form) {
        auto& g = static_cast<payables::TF_GerarParcelasContasPagar&>(form);
        EXPECT_EQ(g.Edit1->text(), QStringLiteral("1"));
        EXPECT_EQ(g.rgPrazo->itemIndex(), 2);
        ScriptedDialogs dialogs;
        ok(dialogs);
        dialogs.expect(QStringLiteral("Parcelas geradas com sucesso !"));
        g.B_OKClick();
        // The handler has to close the form itself, so that the button's click can return to the
        // test.
        g.closeForm();
    });
    qint64 mostrado = 0;
    altera(820002, [&](payables::TF_Titulo_Pagar_Detalhe& d) {
        titulo().cancel();
        // Enabled by hand because click() has no effect on a disabled button.
        d.b_parcela->setEnabled(true);
        d.b_parcela->click();
        // Read while the detail is still up: after the click the list's current row must be the
        // new instalment and no longer 820002.
        mostrado = f("SEQUENCIAL_TITULO_PAGAR").asInteger();
        EXPECT_EQ(d.gerou_parcela, 1);
        titulo().cancel();
    });
    EXPECT_GT(mostrado, 820010);
    EXPECT_EQ(novos(), "PG-3 " + data(30) + " 830.50");
}

}  // namespace
