// The receivable title list's search: the status combinations, the company
// and the key a caller opens, the user who sees only his own titles, the
// field criteria with their letter case and conversions, grid mode and the
// inconsistency rows other screens write through the list.
#include <gtest/gtest.h>

#include "core/Error.h"
#include "db/Database.h"
#include "receivables/TituloFixture.h"
#include "support/Scripted.h"
#include "ui/Clock.h"

using testsupport::ScriptedDialogs;
using titulotest::TituloTest;

namespace {

// Company 3 holds four titles of the same client, one in each state the
// status boxes tell apart, around the server's today: 95001 open and due
// later, 95002 open and overdue, 95003 settled after falling due, 95004
// settled before falling due.
class ListaTest : public TituloTest {
  protected:
    void SetUp() override {
        TituloTest::SetUp();
        // Each VALUES row holds n, the days to the due date, the days to settlement and the
        // creator. Adding a null to current_date gives null, which leaves titles 1 and 2 open. The
        // amount is 100 times n, so 95003 is worth 300. Titles 1 and 3 are created by demo, 2 and
        // 4 by another user, which the test on own titles relies on.
        admin(R"(
insert into talda_fis.empresa (codigo_empresa, razao_social, cidade, uf)
     values (3, 'Boa Vista Armazéns Gerais Ltda', 'Ribeirão Preto', 'SP');
insert into talda.usuario_empresa (username, codigo_empresa) values ('demo', 3);
insert into talda_fin.titulo_receber
       (sequencial_titulo_receber, codigo_empresa, codigo_empresa_local, numero_titulo,
        sequencial_especie_titulo, codigo_cliente, codigo_empenho, data_emissao,
        data_vencimento_original, data_vencimento, valor, data_baixa, valor_recebido, origem,
        codigo_indice, usuario_criacao)
select 95000 + n, 3, 3, 'ARM-' || n, 1, 10001, 31001, current_date - 40,
       current_date + v, current_date + v, 100 * n, current_date + b, case when b is null then 0 else 100 * n end,
       'D', 1, u
  from (values (1, 10, null::integer, 'demo'), (2, -10, null, 'outro'),
               (3, -20, -5, 'demo'), (4, 5, -1, 'outro')) as x(n, v, b, u);
)");
        cria();
    }

    // Runs a search with exactly the given boxes ticked. At least one flag must be true, because
    // unticking the last box makes the list tick another. That is also why the wanted boxes are
    // ticked first. In a single pass from box 1 alone to box 3 alone, unticking 1 would tick 2,
    // unticking 2 would tick 1 again, and the search would run with 1 and 3.
    void pesquisa(bool abertos, bool liquidados, bool vencidos, qint64 empresa) {
        for (auto [box, on] :
             {std::pair{l->CheckBox1, abertos}, std::pair{l->CheckBox2, liquidados},
              std::pair{l->CheckBox3, vencidos}}) {
            if (on)
                box->setChecked(true);
        }
        for (auto [box, on] :
             {std::pair{l->CheckBox1, abertos}, std::pair{l->CheckBox2, liquidados},
              std::pair{l->CheckBox3, vencidos}}) {
            if (!on)
                box->setChecked(false);
        }
        l->DBLookupComboBox1->setKeyValue(plat::Value(static_cast<long long>(empresa)));
        l->B_PesquisaClick();
    }

    // Sets the criterion without searching, so the caller must still run the search. The field
    // goes first because it decides which operators ComboBox2 offers.
    void palavra(int campo, int operador, const QString& texto) {
        l->ComboBox1->setItemIndex(campo);
        l->ComboBox2->setItemIndex(operador);
        l->Word_Search->setText(texto);
    }
};

}  // namespace

TEST_F(ListaTest, EachStatusCombinationListsItsTitlesOfTheChosenCompany) {
    struct Caso {
        bool abertos, liquidados, vencidos;
        QStringList esperado;
    };
    // The seven combinations with at least one box ticked. They are not a plain union of the
    // boxes: settled alone gives 95003 and 95004, but settled with overdue drops 95004, which was
    // paid before its due date, and adds the overdue 95002. Open alone leaves out the overdue
    // title.
    const Caso casos[] = {
        {true, false, false, {"95001"}},
        {true, true, false, {"95001", "95003", "95004"}},
        {true, false, true, {"95001", "95002"}},
        {false, true, false, {"95003", "95004"}},
        {false, true, true, {"95002", "95003"}},
        {false, false, true, {"95002"}},
        {true, true, true, {"95001", "95002", "95003", "95004"}},
    };
    for (const Caso& c : casos) {
        pesquisa(c.abertos, c.liquidados, c.vencidos, 3);
        QStringList achadas = chaves();
        // The order of the list is not under test here, so the keys are sorted before comparing.
        achadas.sort();
        EXPECT_EQ(achadas, c.esperado) << c.abertos << c.liquidados << c.vencidos;
    }
    // Every company the user may see, the first ones among them.
    pesquisa(true, true, true, 0);
    EXPECT_TRUE(chaves().contains("95002"));
    EXPECT_TRUE(chaves().contains("90001"));
}

TEST_F(ListaTest, ACallerOpensOneTitleByItsKeyWhateverItsStateAndOnlyInTheCompanyGiven) {
    abrePorChave(95003);
    EXPECT_EQ(chaves(), QStringList{"95003"});
    abrePorChave(95003, 3);
    EXPECT_EQ(chaves(), QStringList{"95003"});
    // The title belongs to company 3, so asking for the same key in company 1 must find nothing.
    abrePorChave(95003, 1);
    EXPECT_TRUE(chaves().isEmpty());
    // The designed statement comes back for the next search.
    pesquisa(true, false, true, 3);
    EXPECT_EQ(chaves().size(), 2);
}

TEST_F(ListaTest, AUserWhoMayNotSeeOthersTitlesSeesOnlyHisOwnAlsoByKey) {
    // The right is taken away after the list was created and still counts, so it has to be read
    // when the list opens, not kept from creation.
    admin("update talda_rh.funcionario set visualizar_titulo_receber = 0 where username = 'demo'");
    pesquisa(true, true, true, 3);
    QStringList proprios = chaves();
    proprios.sort();
    // These two were created by demo. The extra parentheses keep the preprocessor from splitting
    // the macro's arguments at the comma inside the braces.
    EXPECT_EQ(proprios, (QStringList{"95001", "95003"}));
    // 95002 was created by the other user, so knowing its key must not be enough to open it.
    abrePorChave(95002);
    EXPECT_TRUE(chaves().isEmpty());
    abrePorChave(95001);
    EXPECT_EQ(chaves(), QStringList{"95001"});
    // No staff row at all counts as not seeing the others' titles either.
    admin("delete from talda_rh.funcionario where username = 'demo'");
    abrePorChave(95004);
    EXPECT_TRUE(chaves().isEmpty());
}

TEST_F(ListaTest, FavorecidoContendoComparesInCapitalsUnderMaiusculas) {
    // The outer blanks are trimmed and the word capitalised before the percent signs go round it,
    // so the parameter becomes %BELA VISTA%. All four titles of company 3 share one client, hence
    // four hits.
    palavra(4, 0, "  bela vista ");
    pesquisa(true, true, true, 3);
    EXPECT_EQ(titulo().paramByName("FAVORECIDO").asString(), "%BELA VISTA%");
    EXPECT_EQ(chaves().size(), 4);
    // Under "Idêntico" the word is compared as typed.
    l->RadioIdentico->setChecked(true);
    l->B_PesquisaClick();
    EXPECT_EQ(titulo().paramByName("FAVORECIDO").asString(), "%bela vista%");
    EXPECT_TRUE(chaves().isEmpty());
    // Operator 1 matches the start of the name and puts the percent sign after the word; operator
    // 2, used below, matches the end and puts it before.
    palavra(4, 1, "Sementes Bela");
    l->B_PesquisaClick();
    EXPECT_EQ(titulo().paramByName("FAVORECIDO").asString(), "Sementes Bela%");
    EXPECT_EQ(chaves().size(), 4);
    l->RadioMinuscula->setChecked(true);
    // The word is typed in capitals and still finds all four, so under this choice both the word
    // and the stored name are compared in small letters.
    palavra(4, 2, "VISTA EIRELI");
    l->B_PesquisaClick();
    EXPECT_EQ(titulo().paramByName("FAVORECIDO").asString(), "%vista eireli");
    EXPECT_EQ(chaves().size(), 4);
}

TEST_F(ListaTest, BoletoGeradoNaoSearchesNao) {
    // The word typed without its accent is replaced by "Não" both in the search box and in the
    // parameter, since the query compares with the accented form.
    palavra(20, 3, "nao");
    pesquisa(true, true, true, 1);
    EXPECT_EQ(l->Word_Search->text(), "Não");
    EXPECT_EQ(titulo().paramByName("GERADO").asString(), "Não");
    EXPECT_TRUE(chaves().contains("90015"));  // a boleto and an inconsistency
    EXPECT_FALSE(chaves().contains("90014"));
    palavra(20, 3, "SIM");
    l->B_PesquisaClick();
    EXPECT_EQ(chaves(), QStringList{"90014"});
}

TEST_F(ListaTest, NumbersAndDatesAreReadAsSuchAndABadWordLeavesTheListClosed) {
    // The word is read as an amount with a decimal comma. Amounts are 100 times n, so only 95003
    // is worth 300.
    palavra(11, 0, "300,00");  // "Valor" =
    pesquisa(true, true, true, 3);
    EXPECT_EQ(chaves(), QStringList{"95003"});
    // Due dates were set from the server's current date and this word comes from the program's
    // clock, so both must stand on the same day. Before today fall 95002 (10 days ago) and 95003
    // (20 days ago).
    palavra(8, 1, plat::Clock::now().date().toString("dd/MM/yyyy"));  // "Data Vencimento" <
    l->B_PesquisaClick();
    QStringList vencidos = chaves();
    vencidos.sort();
    EXPECT_EQ(vencidos, (QStringList{"95002", "95003"}));
    palavra(14, 0, "abc");  // "Borderô": not a number, 0
    l->B_PesquisaClick();
    EXPECT_TRUE(chaves().isEmpty());
    palavra(7, 0, "32/13/2025");
    // The handler is called directly, so the conversion error reaches the test as an exception,
    // and the list must be left closed rather than showing the previous result.
    EXPECT_THROW(l->B_PesquisaClick(), plat::ConvertError);
    EXPECT_FALSE(titulo().active());
    // An empty word drops the criterion: all four titles come back, which also shows that the list
    // recovers from the failed search.
    palavra(7, 0, "");
    l->B_PesquisaClick();
    EXPECT_EQ(chaves().size(), 4);
}

TEST_F(ListaTest, ThePeriodFieldSearchesTheDueDatesBetweenItsTwoDates) {
    l->ComboBox1->setItemIndex(21);
    // This field replaces the word box with two dates. isVisibleTo tells whether the box would be
    // visible if the form were, so the form itself need not be on screen.
    EXPECT_FALSE(l->Word_Search->isVisibleTo(l));
    EXPECT_EQ(l->ComboBox2->items(), QStringList{"Entre"});
    const QDate hoje = plat::Clock::now().date();
    // The window runs from 15 days ago to 6 days ahead. The due dates at -10 and +5 days fall
    // inside it, those at -20 and +10 outside.
    l->edtDataInicial->setDate(hoje.addDays(-15));
    l->edtDataFinal->setDate(hoje.addDays(6));
    pesquisa(true, true, true, 3);
    QStringList achadas = chaves();
    achadas.sort();
    EXPECT_EQ(achadas, (QStringList{"95002", "95004"}));
}

TEST_F(ListaTest, UntickingTheLastStatusTicksAnotherOne) {
    // At least one status has to stay ticked, so no search can run without one. The pesquisa
    // helper above orders its steps around this rule.
    l->CheckBox1->setChecked(false);
    EXPECT_TRUE(l->CheckBox2->checked());
    l->CheckBox2->setChecked(false);
    EXPECT_TRUE(l->CheckBox1->checked());
}

TEST_F(ListaTest, ChoosingACompanyReopensTheList) {
    pesquisa(true, true, true, 0);
    l->DBLookupComboBox1->setKeyValue(plat::Value(3LL));
    // The change handler alone must reopen the list; the search button is not pressed between the
    // choice and the check.
    l->DBLookupComboBox1Change();
    EXPECT_EQ(chaves().size(), 4);
    // The look-up lists the user's companies as "(NN) name", then "<Todas>".
    EXPECT_EQ(l->DBLookupComboBox1->itemText(0).left(5), "(01) ");
    EXPECT_EQ(l->DBLookupComboBox1->itemText(l->DBLookupComboBox1->count() - 1), "<Todas>");
}

TEST_F(ListaTest, GridModeBringsTheFirstRowsAndTheRestAsTheGridScrolls) {
    // Titles that fall due from today on, as a database that grows every day.
    admin(
        "create or replace function demo_cobranca.data_referencia() returns timestamp "
        "language sql stable as $$ select date_trunc('day', localtimestamp) $$");
    // A large volume is needed: with few rows, the first blocks would already hold everything and
    // grid mode could not be told from a full fetch.
    admin("select demo_cobranca.gerar_volume(1500, 0)");
    admin(
        "update talda_fin.titulo_receber set codigo_empenho = 31001 where codigo_empenho is null");
    pesquisa(true, false, false, 0);
    plat::Query& q = titulo();
    // The expected total is counted on the server with the condition of the open status: not
    // settled and due today or later. It does not filter by company, so the last check holds only
    // while the user may see every company that has such titles.
    const int todas =
        std::stoi(admin("select count(*) from talda_fin.titulo_receber "
                        "where data_baixa is null and data_vencimento >= current_date"));
    ASSERT_GT(todas, 400);
    // The rows come a hundred at a time, as many as the grid asks for.
    EXPECT_TRUE(l->view_TituloReceber->gridMode());
    EXPECT_FALSE(q.allFetched());
    const int vindas = q.fetchedCount();
    // Rows arrive in whole blocks, so the number fetched is a multiple of 100 and still below the
    // total.
    EXPECT_EQ(vindas % 100, 0);
    EXPECT_LT(vindas, todas);
    EXPECT_EQ(l->view_TituloReceber->viewRowCount(), vindas);
    // An invalid index stands for the root of the model; one call there must bring exactly one
    // more block.
    l->view_TituloReceber->model()->fetchMore(QModelIndex());
    EXPECT_EQ(l->view_TituloReceber->viewRowCount(), vindas + 100);
    // "Opções de filtragem": every row, for the grid's own filters.
    l->ToggleSwitchFiltros->setChecked(true);
    l->B_PesquisaClick();
    EXPECT_FALSE(l->view_TituloReceber->gridMode());
    EXPECT_TRUE(q.allFetched());
    EXPECT_EQ(l->view_TituloReceber->viewRowCount(), todas);
}

TEST_F(ListaTest, AnInconsistencyIsOneRowAndCommitsNothing) {
    plat::Database& db = plat::Database::byName("Data_Base");
    // The row must join the transaction of whoever calls the list. The caller opens it on the same
    // connection, and it must still be open after the insert.
    db.startTransaction();
    l->InsereInconsistencia(90014, "Boleto recusado pelo banco.");
    EXPECT_TRUE(db.inTransaction());
    EXPECT_EQ(admin("select count(*) from talda_fin.titulo_receb_inconsistencia "
                    "where sequencial_titulo_receber = 90014"),
              "0");  // not committed: another session does not see it
    // sql() reads through the session that holds the transaction, so it sees the uncommitted row
    // that admin() does not. Taking max of the message lets it stand beside the count in one
    // result.
    EXPECT_EQ(
        sql("select count(*) || ' ' || max(mensagem) from talda_fin.titulo_receb_inconsistencia "
            "where sequencial_titulo_receber = 90014"),
        "1 Boleto recusado pelo banco.");
    // Rolling back must take the row with it, which would fail if the list had committed on its
    // own.
    db.rollback();
    EXPECT_EQ(sql("select count(*) from talda_fin.titulo_receb_inconsistencia "
                  "where sequencial_titulo_receber = 90014"),
              "0");
}

TEST_F(ListaTest, TheListShowsWithItsSearchAndTheRightsItReadsFirst) {
    ScriptedDialogs dialogs;
    // With the unified chart of accounts the Empenho column is titled "Conta Contábil". The
    // setting changes after the list was created but before it shows, so it has to be read on
    // showing.
    admin("update talda.config_talda set plano_contas_unificado = 1");
    l->show();
    EXPECT_FALSE(l->consulta);
    EXPECT_EQ(l->ComboBox1->text(), "Numero Titulo");
    EXPECT_EQ(l->ComboBox2->text(), "Contendo");
    EXPECT_TRUE(titulo().active());
    EXPECT_TRUE(l->view_TituloReceber->gridMode());
    EXPECT_EQ(l->view_TituloReceber->captionOf(
                  l->view_TituloReceber->columnIndex("view_TituloReceberEmpenho")),
              "Conta Contábil");
    l->hide();
}
