// The collection instruction batch: the search comparison and the cents
// rounding, gathering titles into the instruction list with the complement
// dialog, the confirmation in its own transaction, the species change with
// its fine and interest, the account choice, and the goods-return mode
// inside the return's transaction.
#include <gtest/gtest.h>

#include "core/Error.h"
#include "db/Database.h"
#include "db/DbError.h"
#include "frame/forms/U_PesquisaGlobal2.h"
#include "settlement/InstrucaoFixture.h"
#include "settlement/U_Instrucao_Titulo_Detalhe.h"
#include "support/Scripted.h"

using instrucaotest::InstrucaoTest;
using plat::Currency;
using settlement::F_Instrucao_Titulo_Detalhe;
using testsupport::ScriptedDialogs;
using testsupport::ScriptedModalDriver;

namespace {

const char* const kDetalhe = "F_Instrucao_Titulo_Detalhe";
const char* const kPesquisa = "F_PesquisaGlobal2";

// The parse result is dereferenced unchecked, so the text must be a valid amount with a decimal
// point, such as "10.01".
Currency reais(const char* texto) {
    return *Currency::parse(texto);
}

// ------------------------------------------------------------------ pure rules

TEST(InstrucaoPredicado, GivesTheComparisonWithTheValueBound) {
    struct Caso {
        const char* operador;
        const char* valor;
        const char* texto;
        const char* ligado;
    };
    // The value is trimmed, and only LIKE operators add % signs: "Contendo" turns " SILVA " into
    // %SILVA%, while "=" leaves SILVA bare. The apostrophe of D'AVILA stays single because the
    // value is bound and never becomes part of the SQL text.
    const Caso casos[] = {
        {"Contendo", " SILVA ", "LIKE :FILTRO ", "%SILVA%"},
        {"Contendo", "D'AVILA", "LIKE :FILTRO ", "%D'AVILA%"},
        {"Iniciado", "SILVA", "LIKE :FILTRO ", "SILVA%"},
        {"Iniciado", "D'AVILA", "LIKE :FILTRO ", "D'AVILA%"},
        {"Finalizado", "SILVA", "LIKE :FILTRO ", "%SILVA"},
        {"Finalizado", "D'AVILA", "LIKE :FILTRO ", "%D'AVILA"},
        {"=", "SILVA", "= :FILTRO ", "SILVA"},
        {"=", "D'AVILA", "= :FILTRO ", "D'AVILA"},
        {"<", "D'AVILA", "< :FILTRO ", "D'AVILA"},
        {"<=", "D'AVILA", "<= :FILTRO ", "D'AVILA"},
        {">", "D'AVILA", "> :FILTRO ", "D'AVILA"},
        {">=", "D'AVILA", ">= :FILTRO ", "D'AVILA"},
        {"<>", "D'AVILA", "<> :FILTRO ", "D'AVILA"},
        // Nothing but the listed operators reaches the statement.
        {"= 1 OR 1 =", "X", "= :FILTRO ", "X"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(std::string(c.operador) + " " + c.valor);
        const settlement::Comparacao p =
            settlement::Predicado(QString::fromUtf8(c.operador), QString::fromUtf8(c.valor));
        EXPECT_EQ(p.texto, QString::fromUtf8(c.texto));
        EXPECT_EQ(p.valor, QString::fromUtf8(c.ligado));
    }
}

TEST(InstrucaoTruncar, RoundsByTheNextDigitAndCutsNegativesTowardsZero) {
    const std::pair<double, const char*> casos[] = {
        {10.005, "10.01"}, {10.0049, "10.00"},  {2.344, "2.34"},   {2.345, "2.35"},
        {0, "0"},          {1234.5, "1234.50"}, {-2.349, "-2.34"}, {-10.005, "-10.00"},
    };
    for (const auto& [valor, esperado] : casos) {
        SCOPED_TRACE(valor);
        EXPECT_EQ(settlement::Truncar(valor), reais(esperado));
    }
}

// ------------------------------------------------------------------ search and list

class InstrucaoTituloTest : public InstrucaoTest {
  protected:
    // Adds the current or selected titles; the dialog's handler decides.
    void adiciona(const std::function<void(settlement::TF_Instrucao_Titulo_Detalhe&)>& faz,
                  int* vezes = nullptr) {
        // The driver has to be in place before the click, since the dialog runs modally inside
        // b_adicionaClick. The handler counts each opening in vezes, if given, and then lets faz
        // answer through the global dialog pointer.
        ScriptedModalDriver driver;
        driver.on(kDetalhe, [&](plat::Form&) {
            if (vezes)
                ++*vezes;
            faz(*F_Instrucao_Titulo_Detalhe);
        });
        w->b_adicionaClick();
    }
    // OK with this complement and observation.
    static std::function<void(settlement::TF_Instrucao_Titulo_Detalhe&)> ok(const QString& c,
                                                                            const QString& o) {
        // Both texts are captured by value because the returned function outlives this call. It
        // writes straight into the current row of the instruction list, which the dialog edits,
        // and then presses OK.
        return [c, o](settlement::TF_Instrucao_Titulo_Detalhe& d) {
            plat::Query& l = *settlement::F_Instrucao_Titulo->Q_Instrucao;
            l.fieldByName(QStringLiteral("COMPLEMENTO")).setValue(plat::Value(c));
            l.fieldByName(QStringLiteral("OBSERVACAO")).setValue(plat::Value(o));
            d.B_OK->click();
        };
    }
    // Joins the matching rows in title order as title/instruction/complement/observation/account,
    // with "-" for a null, for example 90401/22/ABC/obs/-. It reads through the admin connection,
    // so rows of an uncommitted transaction do not show, and no match comes back as an empty
    // string.
    std::string linhas(const std::string& onde) {
        return admin(
            "select string_agg(sequencial_titulo_receber || '/' || codigo_instrucao_cobranca"
            " || '/' || coalesce(complemento, '-') || '/' || coalesce(observacao, '-') || "
            "'/' || coalesce(seq_conta_corrente::text, '-'), ' ' order by "
            "sequencial_titulo_receber) from talda_fin.instrucao_titulo where " +
            onde);
    }
};

// Runs the same party search under several operators with a name that contains an apostrophe,
// which would break the statement if the value were pasted into it. Title 90406 is the one that
// belongs to that party.
TEST_F(InstrucaoTituloTest, SearchBindsTheTypedValueForEveryOperator) {
    abre();
    auto busca = [&](const char* operador, const QString& valor) {
        w->ComboBox1->setItemIndex(w->ComboBox1->items().indexOf(QStringLiteral("Favorecido")));
        w->ComboBox2->setItemIndex(w->ComboBox2->items().indexOf(QString::fromUtf8(operador)));
        w->RadioIdentico->setChecked(true);
        w->Word_Search->setText(valor);
        w->B_PesquisaClick();
        // titulos reads only the rows the query already holds, so the rest must be fetched before
        // the keys are compared.
        w->Q_Titulo->fetchAll();
        return titulos();
    };
    EXPECT_EQ(busca("Contendo", QStringLiteral("D'Avila")), QStringList{"90406"});
    EXPECT_EQ(busca("Iniciado", QStringLiteral("Comercial D'A")), QStringList{"90406"});
    EXPECT_EQ(busca("Finalizado", QStringLiteral("D'Avila Ltda")), QStringList{"90406"});
    EXPECT_EQ(busca("=", QStringLiteral("Comercial D'Avila Ltda")), QStringList{"90406"});
    EXPECT_FALSE(busca("<>", QStringLiteral("Comercial D'Avila Ltda")).contains("90406"));
    // An empty value: "Contendo" keeps every title with a party, "=" none.
    const QStringList todos = busca("Contendo", QString());
    // The expected count repeats the conditions of the list: titles not yet settled, of company 1,
    // that have a customer. Counting in the database keeps the check valid when the demo scripts
    // gain titles.
    EXPECT_EQ(todos.size(),
              std::stoi(admin("select count(*) from talda_fin.titulo_receber t join "
                              "talda_fin.cliente c using (codigo_cliente) where t.data_baixa is "
                              "null and t.codigo_empresa = 1")));
    EXPECT_TRUE(busca("=", QString()).isEmpty());
    // A number column compares as text under LIKE.
    w->ComboBox1->setItemIndex(w->ComboBox1->items().indexOf(QStringLiteral("Chave")));
    w->ComboBox2->setItemIndex(1);
    // "9040" is a fragment of all six keys, 90401 to 90406, so a numeric equality would find none
    // of them.
    w->Word_Search->setText(QStringLiteral("9040"));
    w->B_PesquisaClick();
    EXPECT_EQ(titulos(), (QStringList{"90401", "90402", "90403", "90404", "90405", "90406"}));
}

// Follows the two lists and the running total through adding, cancelling and removing. The title
// values behind the totals are 1000 for 90401, 500 for 90402, 300 for 90403 and 250 for 90404.
TEST_F(InstrucaoTituloTest, AddedTitlesLeaveTheListAndComeBackWhenRemoved) {
    ScriptedDialogs dialogs;
    abre();
    instrucao(22);
    pesquisaNumeros();
    ASSERT_EQ(titulos().size(), 6);
    seleciona({90402});
    adiciona(ok(QStringLiteral("LIGAR ANTES"), QStringLiteral("cliente pediu")));
    EXPECT_EQ(instrucoes(), QStringList{"90402"});
    EXPECT_FALSE(titulos().contains("90402"));
    EXPECT_EQ(w->Label6->caption(), "500,00");
    EXPECT_TRUE(w->b_confirmar->isEnabled());
    // Cancelling the dialog adds nothing.
    seleciona({90401});
    adiciona([](settlement::TF_Instrucao_Titulo_Detalhe& d) { d.B_Cancela->click(); });
    EXPECT_EQ(instrucoes(), QStringList{"90402"});
    EXPECT_TRUE(titulos().contains("90401"));
    // Several titles: one dialog, the same complement and observation.
    int vezes = 0;
    seleciona({90401, 90403, 90404});
    adiciona(ok(QStringLiteral("AVISO"), QStringLiteral("lote")), &vezes);
    EXPECT_EQ(vezes, 1);
    // New rows are appended after the existing one, so 90402 keeps the first place although its
    // key is higher than 90401.
    EXPECT_EQ(instrucoes(), (QStringList{"90402", "90401", "90403", "90404"}));
    plat::Query& l = *w->Q_Instrucao;
    // Starts at row 1 because row 0 is 90402, which was added earlier with its own complement and
    // observation.
    for (int r = 1; r < 4; ++r) {
        EXPECT_EQ(l.valueAt(r, l.fieldByName("COMPLEMENTO").index()).toString(), "AVISO");
        EXPECT_EQ(l.valueAt(r, l.fieldByName("OBSERVACAO").index()).toString(), "lote");
    }
    // 500 from the first addition plus 1000, 300 and 250 from the second.
    EXPECT_EQ(w->Label6->caption(), "2050,00");
    // Removing takes exactly the current row and its value.
    l.setRecNo(1);
    // Record numbers start at 1, unlike the row indexes given to valueAt, so the current row here
    // is 90402. Taking out its 500 brings the total from 2050 to 1550.
    w->b_removeClick();
    EXPECT_EQ(instrucoes(), (QStringList{"90401", "90403", "90404"}));
    EXPECT_TRUE(titulos().contains("90402"));
    EXPECT_EQ(w->Label6->caption(), "1550,00");
}

// Walks one form through the folder, species and period filters and then through search-and-add.
// The steps build on each other: filters stay set until they are unticked, and the instruction
// list keeps what was added.
TEST_F(InstrucaoTituloTest, SearchSourcesAndSearchAndAdd) {
    ScriptedDialogs dialogs;
    abre();
    // Sorts the fetched keys so that the comparisons do not depend on the order the query returns.
    auto ordenados = [&] {
        w->Q_Titulo->fetchAll();
        QStringList t = titulos();
        t.sort();
        return t;
    };
    // Titles of closed shipping folders not yet sent to the bank.
    w->CheckBox2->setChecked(true);
    // The click handler is called by hand after the box is ticked; the same pairing is used for
    // the other check boxes here.
    w->CheckBox2Click();
    pesquisaNumeros();
    EXPECT_EQ(ordenados(), (QStringList{"90401", "90402", "90403"}));
    w->cbEspecie->setChecked(true);
    w->cbEspecieClick();
    EXPECT_TRUE(w->edEspecie->isEnabled());
    w->edEspecie->setText("NP");
    // Leaving the box looks up the species name for the label, and the search that follows finds
    // no NP title in the folders.
    w->edEspecieExit();
    EXPECT_EQ(w->lbEspecie->caption(), "Nota Promissória");
    w->B_PesquisaClick();
    EXPECT_TRUE(titulos().isEmpty());
    w->edEspecie->setText("DM");
    // The exit handler is not called this time, which shows that the search takes the species from
    // the box itself.
    w->B_PesquisaClick();
    EXPECT_EQ(ordenados(), (QStringList{"90401", "90402", "90403"}));
    admin(
        "insert into talda_fin.instrucao_titulo (sequencial_instrucao_receber, "
        "sequencial_titulo_receber, codigo_instrucao_cobranca) values (5002, 90401, 20)");
    // An instruction 20 row on 90401 is enough to drop that title from the folder search.
    w->B_PesquisaClick();
    EXPECT_EQ(ordenados(), (QStringList{"90402", "90403"}));

    // A period of due or issue dates; ticking it leaves the folders.
    w->CheckBox1->setChecked(true);
    w->CheckBox1Click();
    // The folder and period filters exclude each other, so ticking the period unticks the folders
    // and starts on the due date.
    EXPECT_FALSE(w->CheckBox2->isChecked());
    EXPECT_TRUE(w->RadioVencimento->isChecked());
    w->DateEdit1->setDate(QDate(2030, 3, 1));
    w->DateEdit2->setDate(QDate(2030, 5, 31));
    w->B_PesquisaClick();
    EXPECT_EQ(ordenados(), (QStringList{"90402", "90403", "90404"}));
    // The dates stay the same and only the compared column changes. None of the titles was issued
    // in that period of 2030, so the list comes out empty.
    w->RadioEmissao->setChecked(true);
    w->B_PesquisaClick();
    EXPECT_TRUE(titulos().isEmpty());
    // The period must be off again, or the searches below would still be limited to those dates.
    w->CheckBox1->setChecked(false);
    w->CheckBox1Click();

    // Search and add: the found titles gather in the list, the current one is added.
    instrucao(22);
    // Types a number, presses search-and-add and answers the complement dialog with OK or Cancel.
    // The comparison is still "Iniciado" from pesquisaNumeros, so a shortened number matches
    // several titles.
    auto incluir = [&](const char* numero, bool aceita) {
        w->Word_Search->setText(QString::fromUtf8(numero));
        ScriptedModalDriver driver;
        driver.on(kDetalhe, [&](plat::Form&) {
            if (aceita)
                ok(QStringLiteral("X"), QStringLiteral("Y"))(*F_Instrucao_Titulo_Detalhe);
            else
                F_Instrucao_Titulo_Detalhe->B_Cancela->click();
        });
        w->SpeedButton2Click();
    };
    incluir("IN-0002", true);
    EXPECT_EQ(instrucoes(), QStringList{"90402"});
    EXPECT_TRUE(titulos().isEmpty());
    incluir("IN-0003", false);
    // A cancelled title stays among the found ones, unlike 90402 above, which moved to the
    // instruction list.
    EXPECT_EQ(titulos(), QStringList{"90403"});
    incluir("IN-000", false);
    // All six titles match the prefix, but 90402 is left out because it already waits in the
    // instruction list, and 90403, found before, is not listed twice.
    EXPECT_EQ(ordenados(), (QStringList{"90401", "90403", "90404", "90405", "90406"}));
    // "Selecionar Todos" adds them all with one dialog.
    w->b_selecionaClick();
    int vezes = 0;
    adiciona(ok(QStringLiteral("T"), QStringLiteral("todos")), &vezes);
    EXPECT_EQ(vezes, 1);
    // The five titles selected now join 90402, which was added before.
    EXPECT_EQ(instrucoes().size(), 6);
    EXPECT_TRUE(titulos().isEmpty());
}

// Confirms the same three titles twice, first with a trigger that makes the last insert fail and
// then without it, to show that either every row is written or none.
TEST_F(InstrucaoTituloTest, ConfirmationWritesEveryRowInOneTransaction) {
    ScriptedDialogs dialogs;
    abre();
    instrucao(22);
    pesquisaNumeros();
    seleciona({90401, 90402, 90403});
    adiciona(ok(QStringLiteral("ABC"), QStringLiteral("obs")));
    ASSERT_EQ(instrucoes().size(), 3);

    // A failure on the third row writes none and keeps the list.
    admin(
        "create function public.falha_90403() returns trigger language plpgsql as $$ begin "
        "if new.sequencial_titulo_receber = 90403 then raise exception 'recusado'; end if; "
        "return new; end $$");
    // The trigger lets 90401 and 90402 in and refuses 90403, so the first two rows are already
    // inserted when the error comes and can only disappear by a rollback.
    admin(
        "create trigger falha before insert on talda_fin.instrucao_titulo for each row "
        "execute function public.falha_90403()");
    // The database error reaches the caller, but by then the batch has ended its own transaction.
    EXPECT_THROW(w->b_confirmarClick(), plat::DbError);
    EXPECT_FALSE(plat::Database::byName("Data_Base").inTransaction());
    EXPECT_EQ(linhas("sequencial_titulo_receber between 90401 and 90406"), "");
    EXPECT_EQ(instrucoes().size(), 3);
    EXPECT_TRUE(w->b_confirmar->isEnabled());

    // With the trigger gone, the list kept after the failure can be confirmed again without adding
    // the titles anew.
    admin("drop trigger falha on talda_fin.instrucao_titulo");
    // The message is announced before the click because the dialog appears during it.
    dialogs.expect("Operação confirmada !");
    w->b_confirmarClick();
    EXPECT_FALSE(plat::Database::byName("Data_Base").inTransaction());
    EXPECT_EQ(linhas("sequencial_titulo_receber between 90401 and 90406"),
              "90401/22/ABC/obs/- 90402/22/ABC/obs/- 90403/22/ABC/obs/-");
    // Checks that the row carries a user and today's date. The comparison of dates is joined in as
    // text, hence "1/true"; a null user would count as 0.
    EXPECT_EQ(admin("select count(distinct usuario) || '/' || (min(data)::date = current_date) "
                    "from talda_fin.instrucao_titulo where sequencial_titulo_receber = 90401"),
              "1/true");
    EXPECT_TRUE(instrucoes().isEmpty());
    EXPECT_FALSE(w->b_confirmar->isEnabled());
    // The total keeps adding across confirmations.
    EXPECT_EQ(w->Label6->caption(), "1800,00");
}

// A code is checked both on leaving the box and on adding. The first call lets the SilentAbort
// out, while the add button shows the same message and returns normally, so only the first is
// wrapped in EXPECT_THROW.
TEST_F(InstrucaoTituloTest, UnknownOrForbiddenInstructionsAddNothing) {
    ScriptedDialogs dialogs;
    abre();
    pesquisaNumeros();
    dialogs.expect("Instrução cobrança inválida !");
    EXPECT_THROW(instrucao(999), plat::SilentAbort);
    dialogs.expect("Instrução cobrança inválida !");
    w->b_adicionaClick();  // the same check again when adding
    // Once this row names another user for instruction 22, the demo user may no longer use it.
    // Other tests rely on 22 being open to everyone because they have no such row.
    admin("insert into talda_fin.instrucao_cobranca_usuario values (22, 'outro')");
    const QString proibida = QStringLiteral(
        "Operação não permitida! Usuário: \"demo\", não tem permissão na instrução de "
        "cobrança: \"Mensagem ao sacado\".  Por favor, verifique");
    dialogs.expect(proibida);
    EXPECT_THROW(instrucao(22), plat::SilentAbort);
    dialogs.expect(proibida);
    w->b_adicionaClick();
    EXPECT_TRUE(instrucoes().isEmpty());
    // A message that was announced but never shown would still be pending here, so this proves
    // that all four refusals appeared.
    EXPECT_FALSE(dialogs.pending());
}

// ------------------------------------------------------------------ complement dialog

TEST_F(InstrucaoTituloTest, ComplementIsCheckedByTheInstructionsType) {
    ScriptedDialogs dialogs;
    abre();
    pesquisaNumeros();
    struct Caso {
        int instrucao;
        const char* recusado;
        const char* mensagem;
        const char* aceito;
    };
    // Instruction 20 takes an amount that may be zero but not negative, 23 takes a date that must
    // exist, so 31/02/2024 fails while the leap day 29/02/2024 passes, and 22 accepts even an
    // empty text.
    const Caso casos[] = {
        {20, "-0,01", "Não são permitidos valores negativos!", "0"},
        {23, "31/02/2024", "Data inválida. Por favor, verifique!", "29/02/2024"},
        {22, nullptr, nullptr, ""},
    };
    // Today is asked of the database, because the dialog's date is compared with that clock and
    // not with the test machine's.
    const std::string hoje = admin("select to_char(current_date, 'YYYY-MM-DD')");
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.instrucao);
        instrucao(c.instrucao);
        seleciona({90401});
        bool ficouAberto = false;
        adiciona([&](settlement::TF_Instrucao_Titulo_Detalhe& d) {
            plat::Query& l = *settlement::F_Instrucao_Titulo->Q_Instrucao;
            EXPECT_FALSE(d.DBDateEdit1->isEnabled());
            EXPECT_EQ(l.fieldByName("DATA").asDateTime().date().toString(Qt::ISODate).toStdString(),
                      hoje);
            EXPECT_TRUE(d.DBEdit1->isEnabled());
            if (c.recusado) {
                dialogs.expect(QString::fromUtf8(c.mensagem));
                l.fieldByName("COMPLEMENTO").setValue(plat::Value(QString::fromUtf8(c.recusado)));
                d.B_OK->click();
                // A refused OK must leave the modal result at mrNone, which keeps the dialog open
                // so that the accepted value can be entered in the same showing.
                ficouAberto = d.modalResult() == plat::mrNone;
            }
            l.fieldByName("COMPLEMENTO").setValue(plat::Value(QString::fromUtf8(c.aceito)));
            d.B_OK->click();
        });
        EXPECT_EQ(ficouAberto, c.recusado != nullptr);
        EXPECT_EQ(instrucoes(), QStringList{"90401"});
        // Puts 90401 back into the title list, where the next case has to find it.
        w->b_removeClick();
    }
    // An instruction without complement fixes it as "." behind a locked box.
    instrucao(1);
    seleciona({90401});
    adiciona([](settlement::TF_Instrucao_Titulo_Detalhe& d) {
        EXPECT_FALSE(d.DBEdit1->isEnabled());
        d.B_OK->click();
    });
    // The row was added through OK without anything being typed, so the "." was filled in by the
    // batch.
    EXPECT_EQ(w->Q_Instrucao->fieldByName("COMPLEMENTO").asString(), ".");
}

// ------------------------------------------------------------------ species change

class EspecieTest : public InstrucaoTituloTest {
  protected:
    // Instruction 21 with the species and the local company 1.
    void especie(int id) {
        // The instruction has to come first, because it is what unlocks the species box. The local
        // company is filled in last and is needed before an account can be validated.
        instrucao(21);
        EXPECT_TRUE(w->Edit_Especie->isEnabled());
        w->Edit_Especie->setText(QString::number(id));
        w->Edit_EspecieExit();
        w->EdtEmpresaLocal->setText("1");
    }
};

// Changes the species of title 90401 and compares the stored fine and daily interest before and
// after, under different configured methods. Each case uses an account that belongs to the bank of
// its species.
TEST_F(EspecieTest, AnotherBanksSpeciesRewritesFineAndInterestByTheConfiguredMethod) {
    struct Caso {
        const char* nome;
        int especie;
        const char* multa;
        const char* mora;
        const char* conta;
        const char* esperado;
    };
    // All cases start from fine 2 and interest 0.5. METODO_C, matched in either letter case, gives
    // 30 and 0.05; another name or none gives 3 and leaves 0.5. With a species of the title's own
    // bank nothing is rewritten, even under METODO_C.
    const Caso casos[] = {
        {"METODO_C", 90401, "metodo_c", "METODO_C", "66778", "30.0000/0.0500"},
        {"other method", 90401, "OUTRO", "OUTRO", "66778", "3.0000/0.5000"},
        {"no method", 90401, nullptr, nullptr, "66778", "3.0000/0.5000"},
        {"same bank as the title", 1, "METODO_C", "METODO_C", "98765", "2.0000/0.5000"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        ScriptedDialogs dialogs;
        // The confirmation of the previous case may have rewritten these two values, so each case
        // sets its starting point again.
        admin(
            "update talda_fin.titulo_receber set multa = 2, mora_diaria = 0.5 "
            "where sequencial_titulo_receber = 90401");
        // A missing method must be written as an unquoted null, since 'null' in quotes would be
        // just another method name.
        admin(std::string("update talda.config_talda set calculo_multa = ") +
              (c.multa ? "'" + std::string(c.multa) + "'" : "null") +
              ", calculo_mora = " + (c.mora ? "'" + std::string(c.mora) + "'" : "null"));
        abre();
        pesquisaNumeros();
        especie(c.especie);
        ASSERT_TRUE(w->pnlContaCorrente->isVisibleTo(w));
        w->EdtContaCorrente->setText(QString::fromUtf8(c.conta));
        // Validation is what resolves the typed number to an account; it has to succeed before the
        // title is added. The argument is false in every call here.
        ASSERT_TRUE(w->Valida_Conta_Corrente(false));
        seleciona({90401});
        w->b_adicionaClick();  // no dialog for a species change
        ASSERT_EQ(instrucoes(), QStringList{"90401"});
        // For a species change the complement is the species number itself, which is why there is
        // nothing to ask.
        EXPECT_EQ(w->Q_Instrucao->fieldByName("COMPLEMENTO").asString(),
                  QString::number(c.especie));
        dialogs.expect("Operação confirmada !");
        w->b_confirmarClick();
        EXPECT_EQ(admin("select multa || '/' || mora_diaria from talda_fin.titulo_receber "
                        "where sequencial_titulo_receber = 90401"),
                  c.esperado);
        // The row stores the account's key and not its number: 98765 resolves to 2 and 66778 to
        // 90403.
        EXPECT_EQ(admin("select seq_conta_corrente from talda_fin.instrucao_titulo "
                        "where sequencial_titulo_receber = 90401"),
                  c.especie == 1 ? "2" : "90403");
        EXPECT_FALSE(w->pnlContaCorrente->isVisibleTo(w));
        // Without this delete, the queries on 90401 in the next case would meet two instruction
        // rows.
        admin("delete from talda_fin.instrucao_titulo where sequencial_titulo_receber = 90401");
    }
}

// Account 33445 exists in two agencies, so the number alone cannot decide and a search dialog
// opens. The test first cancels, then chooses, and goes on to the refusals that come before any
// list.
TEST_F(EspecieTest, AnAccountNumberOfTwoAgenciesAsksWhichAndCancellingChoosesNone) {
    ScriptedDialogs dialogs;
    abre();
    especie(90401);
    w->EdtContaCorrente->setText("33445");
    int abertas = 0;
    {
        ScriptedModalDriver driver;
        driver.on(kPesquisa, [&](plat::Form& f) {
            ++abertas;
            auto& p = static_cast<forms::TF_PesquisaGlobal2&>(f);
            EXPECT_EQ(p.Query->recordCount(), 3);  // every Itaú account of the company
            p.B_Cancela->click();
        });
        EXPECT_FALSE(w->Valida_Conta_Corrente(false));
    }
    EXPECT_EQ(abertas, 1);
    // Key 0 stands for no account chosen, so a cancelled search leaves nothing behind that a later
    // step could use.
    EXPECT_EQ(w->contaCorrenteSelecionada->getSequencialContaCorrente(), 0);
    {
        // A second driver in its own scope replaces the cancelling handler with one that picks a
        // row.
        ScriptedModalDriver driver;
        driver.on(kPesquisa, [&](plat::Form& f) {
            auto& p = static_cast<forms::TF_PesquisaGlobal2&>(f);
            // The row is found by key, since two accounts share the number. If it is missing, the
            // ASSERT leaves only this handler, not the whole test.
            ASSERT_TRUE(p.Query->locate("Chave", {plat::Value(90402)}));
            p.B_OK->click();
        });
        EXPECT_TRUE(w->Valida_Conta_Corrente(false));
    }
    EXPECT_EQ(w->contaCorrenteSelecionada->getSequencialContaCorrente(), 90402);
    EXPECT_EQ(w->lblDescricaoAgencia->caption(), "1451 - Uberaba Sul");
    EXPECT_EQ(w->lblDescricaoBanco->caption(), "341 - Itaú Unibanco S.A.");
    // The checks before the list, in order.
    struct Caso {
        const char* especie;
        const char* local;
        const char* conta;
        const char* mensagem;
    };
    // The first five cases each fail at a different check while the fields tested before it are
    // valid, so the message shows which check ran. Account 98765 does exist, but under another
    // bank than that of species 90401.
    const Caso casos[] = {
        {"", "1", "33445", "Informe a Epécie de Cobrança!"},
        {"777", "1", "33445", "Espécie de Cobrança não cadastrada!"},
        {"90402", "1", "33445", "Banco não informado na Epécie de Cobrança!"},
        {"90401", "", "33445", "Informe a Empresa Local!"},
        {"90401", "1", "98765", "Conta Corrente não cadastrada ou não pertence ao banco"},
        {"90401", "1", "", "Conta Corrente não Informada!"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.mensagem);
        w->Edit_Especie->setText(c.especie);
        w->EdtEmpresaLocal->setText(c.local);
        w->EdtContaCorrente->setText(c.conta);
        dialogs.expect(QString::fromUtf8(c.mensagem));
        EXPECT_FALSE(w->Valida_Conta_Corrente(false));
    }
    // A branch reaches its head office's accounts.
    w->Edit_Especie->setText("90401");
    // Species 90401 with account 66778 gives the same key 90403 from company 2 as it did from
    // company 1.
    w->EdtEmpresaLocal->setText("2");
    w->EdtContaCorrente->setText("66778");
    EXPECT_TRUE(w->Valida_Conta_Corrente(false));
    EXPECT_EQ(w->contaCorrenteSelecionada->getSequencialContaCorrente(), 90403);
    // An instruction that changes nothing locks the species and hides the panel.
    instrucao(22);
    // The panel and the species belong to instruction 21, so moving to 22 must also empty the box,
    // or the old species would linger.
    EXPECT_FALSE(w->Edit_Especie->isEnabled());
    EXPECT_TRUE(w->Edit_Especie->text().isEmpty());
    EXPECT_FALSE(w->pnlContaCorrente->isVisibleTo(w));
}

// ------------------------------------------------------------------ goods-return mode

class InstrucaoDevolucaoTest : public InstrucaoTituloTest {
  protected:
    // This is the named connection the batch works on, so a transaction started here is the one it
    // joins in return mode.
    plat::Database& db() { return plat::Database::byName("Data_Base"); }
    // The return's discount totals, as the console's work list sums them.
    void totais(const char* desconto, const char* desconto2, const char* icms) {
        // Replaces the work list's statement with a single constant row, so a test can set the
        // totals without building return items. The query is closed before its text changes, and
        // the arguments go in as plain numbers with a decimal point.
        plat::Query& q = *console->Q_WorkItemPedido;
        q.close();
        q.sql().setText(QStringLiteral("SELECT CAST(%1 AS numeric(15,2)) TOTAL_DESCONTO, "
                                       "CAST(%2 AS numeric(15,2)) TOTAL_DESCONTO_2, "
                                       "CAST(%3 AS numeric(15,2)) TOTAL_VALOR_ICMS_ST, "
                                       "CAST(0 AS numeric(15,2)) TOTAL_GERAL, "
                                       "CAST(0 AS numeric(15,2)) DESCONTO_SOBREPRECO FROM DUAL")
                            .arg(desconto, desconto2, icms));
        q.open();
    }
};

// Plays the return wizard: the transaction is opened here, the batch writes into it, and only the
// test commits. Along the way it checks the proposed amounts, the sorting, the link to return 7001
// and the undo on closing.
TEST_F(InstrucaoDevolucaoTest, ConfirmedInstructionsJoinTheReturnAndLeaveItsList) {
    ScriptedDialogs dialogs;
    // An earlier return of the same order already instructed title 90403.
    admin(
        "insert into talda_fin.instrucao_titulo (sequencial_instrucao_receber, "
        "sequencial_titulo_receber, codigo_instrucao_cobranca, complemento) values "
        "(5001, 90403, 31, '100')");
    // Must precede the opening of the batch, which in this mode neither starts nor ends a
    // transaction of its own.
    db().startTransaction();
    abreDevolucao(QStringLiteral("31"), true);
    totais("150", "300", "50");
    EXPECT_EQ(w->Lb_Instrucao->caption(), "Abatimento devolução integral");
    EXPECT_FALSE(w->ComboBox1->isEnabled());
    EXPECT_FALSE(w->b_seleciona->isEnabled());
    QStringList lista = titulos();
    lista.sort();
    // Only the three titles of order 90401 are offered, and 90403 is still among them although an
    // earlier return instructed it.
    EXPECT_EQ(lista, (QStringList{"90401", "90402", "90403"}));

    // A full return: X = 300 + 50 when the open value covers it.
    w->Ordena_Coluna(QStringLiteral("Valor"));
    // Ascending by value: 300, 500 and 1000.
    EXPECT_EQ(titulos(), (QStringList{"90403", "90402", "90401"}));
    seleciona({90402});
    adiciona([](settlement::TF_Instrucao_Titulo_Detalhe& d) {
        // 90402 has 500 open, which covers the 350, so the full 350 is proposed.
        EXPECT_EQ(d.DBEdit1->text(), "350,00");
        d.B_OK->click();
    });
    seleciona({90403});
    adiciona([](settlement::TF_Instrucao_Titulo_Detalhe& d) {
        // 300 open: below X, so the open value.
        EXPECT_EQ(d.DBEdit1->text(), "300");
        d.B_OK->click();
    });
    // Removing takes exactly the chosen row and its value.
    seleciona({90401});
    adiciona([](settlement::TF_Instrucao_Titulo_Detalhe& d) { d.B_OK->click(); });
    EXPECT_EQ(w->Label6->caption(), "1800,00");
    // The last row is 90401, added just before, so removing it takes 1000 from the 1800 and leaves
    // 800.
    w->Q_Instrucao->last();
    w->b_removeClick();
    EXPECT_EQ(instrucoes(), (QStringList{"90402", "90403"}));
    EXPECT_EQ(w->Label6->caption(), "800,00");
    EXPECT_TRUE(titulos().contains("90401"));
    dialogs.expect("Operação confirmada !");
    w->b_confirmarClick();
    // In normal mode the confirmation ends its transaction; here it must stay open for the wizard.
    EXPECT_TRUE(db().inTransaction());
    EXPECT_EQ(titulos(), QStringList{"90401"});  // still sorted, without the instructed ones
    // Read through the batch's own session, which sees its uncommitted rows. The join proves that
    // both links point to instructions that were really written.
    EXPECT_EQ(sql("select count(*) from talda_ven.devolucao_pedido_instrucao d join "
                  "talda_fin.instrucao_titulo i using (sequencial_instrucao_receber) "
                  "where d.id_devolucao_pedido = 7001 and i.sequencial_titulo_receber in "
                  "(90402, 90403)"),
              "2");
    // The batch remembers the instructions written in this showing, which separates them from the
    // earlier row 5001 when they are taken back.
    EXPECT_EQ(w->instrucoesGravadas().size(), 2);
    // Nothing is visible from another connection until the wizard commits.
    EXPECT_EQ(admin("select count(*) from talda_fin.instrucao_titulo"
                    " where sequencial_titulo_receber in (90402, 90403)"),
              "1");

    // 350 + 300 + the earlier 100 differ from the 150 of the return: No
    // takes back only this showing's rows and keeps the window open.
    dialogs.expect(
        "Valor da Instrução (R$ 750,00) não confere com o Valor Total da Devolução "
        "(R$ 150,00). Deseja Continuar!",
        plat::mrNo);
    w->closeForm();
    EXPECT_TRUE(w->isVisible());
    // Row 5001 came from the earlier return and was committed beforehand, so the undo must leave
    // it alone.
    EXPECT_EQ(sql("select string_agg(sequencial_instrucao_receber::text, ',') from "
                  "talda_fin.instrucao_titulo where sequencial_titulo_receber in (90402, 90403)"),
              "5001");
    EXPECT_EQ(sql("select count(*) from talda_ven.devolucao_pedido_instrucao"), "0");
    // All three titles are offered again, still in the order by value chosen earlier.
    EXPECT_EQ(titulos(), (QStringList{"90403", "90402", "90401"}));
    EXPECT_TRUE(db().inTransaction());
    db().commit();
    // After the commit both connections count the same rows, so nothing of the undone instructions
    // was left half written.
    EXPECT_EQ(admin("select count(*) from talda_fin.instrucao_titulo"),
              sql("select count(*) from talda_fin.instrucao_titulo"));
}

// Covers how the console's choices and the species lead to an instruction code, and then shows
// that a refused complement does not spoil the transaction the batch was lent.
TEST_F(InstrucaoDevolucaoTest, ReturnModeChoosesTheInstructionAndKeepsTheTransactionOnBadInput) {
    ScriptedDialogs dialogs;
    db().startTransaction();
    abreDevolucao(QString(), false);
    struct Caso {
        int tipo;
        int extensao;
        bool quebra;
        int especie;
        const char* instrucao;
    };
    // The species alone can change the code: type 0 with extension 0 gives 30 for species 1 but 32
    // for species 2. The ticked box turns type 0 into 35, and types 6 and 8 have codes of their
    // own.
    const Caso casos[] = {
        {0, 0, false, 1, "30"}, {0, 0, false, 2, "32"}, {1, 1, false, 1, "31"},
        {1, 1, false, 2, "33"}, {0, 1, true, 1, "35"},  {6, 0, false, 2, "34"},
        {8, 0, false, 1, "36"}, {8, 1, false, 2, "37"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.instrucao);
        // The console changes while the batch is already open, so the batch has to read it again
        // each time the species box is left.
        console->RG_TipoDevolucao->setItemIndex(c.tipo);
        console->RG_Extensao->setItemIndex(c.extensao);
        console->CheckBox1->setChecked(c.quebra);
        w->Edit_Especie->setText(QString::number(c.especie));
        w->Edit_EspecieExit();
        EXPECT_EQ(w->Edit_Instrucao->text(), QString::fromUtf8(c.instrucao));
    }
    // A bad date is refused without touching the return's transaction.
    w->Edit_Instrucao->setText("23");
    // Instruction 23 expects a date, which makes the 31 February below a refused value.
    seleciona({90401});
    adiciona([&](settlement::TF_Instrucao_Titulo_Detalhe& d) {
        dialogs.expect("Data inválida. Por favor, verifique!");
        settlement::F_Instrucao_Titulo->Q_Instrucao->fieldByName("COMPLEMENTO")
            .setValue(plat::Value(QStringLiteral("31/02/2024")));
        d.B_OK->click();
        // The refused OK leaves the dialog open, so it takes a Cancel to end it, and the row being
        // entered is dropped.
        d.B_Cancela->click();
    });
    EXPECT_TRUE(instrucoes().isEmpty());
    EXPECT_TRUE(db().inTransaction());
    // After a failed statement PostgreSQL rejects everything until a rollback, so this simple
    // query shows that the bad date never reached the server as an error.
    EXPECT_EQ(sql("select 1"), "1");
    // The test opened the transaction, so it also has to end it.
    db().rollback();
}

}  // namespace
