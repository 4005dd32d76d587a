// The payable title editor: what every showing tells and lays out, its save
// that keeps the title open, leaving "Valor" of a new title, and re-reading
// the stored title without writing it.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <map>

#include "core/Error.h"
#include "payables/PagarFixture.h"
#include "support/Scripted.h"

using pagartest::PagarTest;
using testsupport::ScriptedDialogs;
using testsupport::ScriptedModalDriver;

namespace {

const QString kEditor = QStringLiteral("F_Titulo_Pagar_Detalhe");

class DetalheTest : public PagarTest {
  protected:
    // The list is created and searched after the base fixture's setup, so each test starts with
    // titles loaded and can locate them by key.
    void SetUp() override {
        PagarTest::SetUp();
        cria();
        pesquisa(true, true, true, 0);
    }

    plat::Field& f(const char* nome) { return titulo().fieldByName(QString::fromLatin1(nome)); }

    // Places the list on the title and runs the callback while the editor shows. The driver is
    // local, so its handler goes away when the call ends. Results a test needs later must be
    // copied out of the callback.
    void altera(qint64 chave, const std::function<void(payables::TF_Titulo_Pagar_Detalhe&)>& faz) {
        ASSERT_TRUE(titulo().locate("SEQUENCIAL_TITULO_PAGAR",
                                    {plat::Value(static_cast<long long>(chave))}));
        ScriptedModalDriver driver;
        driver.on(kEditor, [&](plat::Form&) { faz(*detalhe()); });
        l->B_AlteraClick();
    }
};

TEST_F(DetalheTest, AChequeRequestIsToldAtEveryShowing) {
    admin(
        "update talda_fin.titulo_pagar set pedido_cheque = 1 where sequencial_titulo_pagar = "
        "820001");
    // A second showing must repeat the message, so a form that remembered having told it would
    // fail. The dialogs are scripted anew in each round, which ties one message to one showing.
    for (int vez = 0; vez < 2; ++vez) {
        ScriptedDialogs dialogs;
        dialogs.expect(QStringLiteral("Já foi efetuado um pedido de cheque para este título"));
        altera(820001, [](payables::TF_Titulo_Pagar_Detalhe& d) { d.closeForm(); });
        EXPECT_FALSE(dialogs.pending());
    }
}

TEST_F(DetalheTest, AContractTitleOpensWithoutNovo) {
    admin("update talda_fin.titulo_pagar set origem = 'T' where sequencial_titulo_pagar = 820001");
    // The origin was changed behind the loaded list, so a new search is needed before the editor
    // can see it.
    pesquisa(true, true, true, 0);
    // Starting as true makes the check below fail if the callback never runs. Joining the button
    // and the menu item with "or" demands that both be hidden.
    bool novoVisivel = true;
    altera(820001, [&](payables::TF_Titulo_Pagar_Detalhe& d) {
        novoVisivel = d.B_Novo->isVisible() || d.Novo1->isVisible();
        titulo().cancel();
    });
    EXPECT_FALSE(novoVisivel);
    // An ordinary title opened next must show the button again, so hiding it for a contract title
    // must not carry over to the following showing.
    altera(820002, [&](payables::TF_Titulo_Pagar_Detalhe& d) {
        novoVisivel = d.B_Novo->isVisible();
        titulo().cancel();
    });
    EXPECT_TRUE(novoVisivel);
}

TEST_F(DetalheTest, TheEditorHasItsThirteenTabsAndHidesTheEmptyHistories) {
    QStringList abas;
    bool pagforVisivel = true;
    altera(820002, [&](payables::TF_Titulo_Pagar_Detalhe& d) {
        for (plat::TabSheet* t : d.PageControl1->pages())
            abas << t->caption();
        pagforVisivel = d.TabSheet7->tabVisible();
        titulo().cancel();
    });
    EXPECT_EQ(abas.size(), 13);
    EXPECT_EQ(abas.front(), QStringLiteral("Documento"));
    EXPECT_EQ(abas.back(), QStringLiteral("Histórico Aprovação"));
    EXPECT_FALSE(pagforVisivel);
    // The list is not searched again after this insert, so the history row has to be picked up on
    // the way into the editor. Its stored letter R is shown as the word "Rejeitado".
    admin(
        "insert into talda_fin.historico_cancelamento_pagfor (sequencial_titulo_pagar, retorno, "
        "usuario_cancelamento, data_cancelamento) values (820002, 'R', 'DEMO', localtimestamp(0))");
    QString retorno;
    altera(820002, [&](payables::TF_Titulo_Pagar_Detalhe& d) {
        pagforVisivel = d.TabSheet7->tabVisible();
        retorno = d.Q_HistoricoCancelamentoPagFor->fieldByName("RETORNO").asString();
        titulo().cancel();
    });
    EXPECT_TRUE(pagforVisivel);
    EXPECT_EQ(retorno, QStringLiteral("Rejeitado"));
}

TEST_F(DetalheTest, ShowingANationalCurrencyTitleClearsItsExchangeClosing) {
    // The title is in national currency, yet it is given a closing date and rate directly in the
    // database, a state that the showing has to clear.
    admin(
        "update talda_fin.titulo_pagar set data_fechamento_cambio = current_date, "
        "valor_fechamento_cambio = 5.2 where sequencial_titulo_pagar = 820002");
    pesquisa(true, true, true, 0);
    bool painel = true;
    altera(820002, [&](payables::TF_Titulo_Pagar_Detalhe& d) {
        painel = d.pnlFechamentoCambio->isVisible();
        EXPECT_TRUE(f("DATA_FECHAMENTO_CAMBIO").isNull());
        EXPECT_EQ(f("VALOR_FECHAMENTO_CAMBIO").asCurrency(), plat::Currency());
        // The clearing is done within an open edit, so the cancel below discards it together with
        // the rest of the edit.
        EXPECT_EQ(titulo().state(), plat::DataSet::State::Edit);
        titulo().cancel();
    });
    EXPECT_FALSE(painel);
}

TEST_F(DetalheTest, TheHistoryTabLaysOutItsCurrencyPanelsAndASettledTitleHasNoRateOfTheDay) {
    // Title 820006 is foreign and keeps the typed rate of 5; title 820003 is national and settled,
    // so its rate must drop to 0.
    struct Caso {
        qint64 chave;
        bool estrangeira;
        bool semCotacao;
    } casos[] = {{820006, true, false}, {820003, false, true}};
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.chave);
        altera(c.chave, [&](payables::TF_Titulo_Pagar_Detalhe& d) {
            // The rate is typed before the tab is activated, so a 0 afterwards can only come from
            // the editor and not from a field that was empty all along.
            f("COTACAO_HOJE").setAsString("5");
            d.PageControl1->setActivePage(d.TabSheet3);
            // isHidden tells the panel's own flag, whereas isVisible would also depend on the tab
            // and the window around it.
            EXPECT_EQ(!d.pCotacao->isHidden(), c.estrangeira);
            EXPECT_EQ(!d.pMoedaEstrangeira->isHidden(), c.estrangeira);
            if (c.estrangeira) {
                EXPECT_EQ(d.lbMoedaEstrangeira->caption(), "US$");
            }
            EXPECT_EQ(f("COTACAO_HOJE").asFloat(), c.semCotacao ? 0.0 : 5.0);
            titulo().cancel();
        });
    }
}

// Index 1 puts the converted amount in the total and the typed one in the title value; index 2
// swaps them. The updated value is converted in both. At a rate of 5, a typed 100 gives total 500
// and title value 100 for index 1, and total 100 and title value 500 for index 2.
TEST_F(DetalheTest, LeavingValorOfANewTitleConvertsByTheIndex) {
    struct Caso {
        qint64 indice;
        bool totalConvertido;
    };
    for (const Caso& c : {Caso{1, true}, Caso{2, false}}) {
        titulo().append();
        f("CODIGO_INDICE").setAsInteger(c.indice);
        f("VALOR").setAsString("100");
        detalhe()->ValorExit();
        // The rate comes from the editor's own lookup, so the expected amounts follow whatever
        // rate is loaded. It must be above zero, or the converted amounts would be zero and prove
        // nothing.
        const double taxa =
            detalhe()->CotacaoIndiceHoje(plat::Value(static_cast<long long>(c.indice)));
        ASSERT_GT(taxa, 0);
        const plat::Currency convertido = plat::Currency::fromDouble(100 * taxa);
        EXPECT_EQ(f("VALOR_TOTAL").asCurrency(),
                  c.totalConvertido ? convertido : plat::Currency::fromInt(100));
        EXPECT_EQ(f("VALOR_TITULO").asCurrency(),
                  c.totalConvertido ? plat::Currency::fromInt(100) : convertido);
        EXPECT_EQ(f("VALOR_ATUALIZADO").asCurrency(), convertido);
        titulo().cancel();
    }
}

TEST_F(DetalheTest, AnEditLocksTheOriginsMadeElsewhere) {
    // Buttons are noted by caption while the editor shows and checked after it has closed.
    std::map<QString, bool> ativo;
    altera(820002, [&](payables::TF_Titulo_Pagar_Detalhe& d) {
        for (QAbstractButton* b : d.RG_Origem->findChildren<QAbstractButton*>())
            ativo[b->text()] = b->isEnabled();
        titulo().cancel();
    });
    EXPECT_FALSE(ativo[QStringLiteral("Adiantamento")]);
    EXPECT_FALSE(ativo[QStringLiteral("Conversão")]);
    EXPECT_FALSE(ativo[QStringLiteral("Folha Pagamento")]);
    EXPECT_TRUE(ativo[QStringLiteral("Outras Despesas")]);
    // count is used because reading the map with brackets would add the missing caption as a new
    // entry instead of showing that it is absent.
    EXPECT_EQ(ativo.count(QStringLiteral("Acadêmico")), 0u);
}

TEST_F(DetalheTest, SavingAskForTheNumberAndTheSpeciesFirst) {
    struct Caso {
        const char* campo;
        QString mensagem;
    };
    // Each case empties one field and leaves the other as loaded, so the message shown belongs to
    // that field.
    for (const Caso& c :
         {Caso{"NUMERO_TITULO", QStringLiteral("Numero do Titulo Precisa Ser Preenchido !")},
          Caso{"CODIGO_ESPECIE", QStringLiteral("Espécie de Título não permitida")}}) {
        altera(820002, [&](payables::TF_Titulo_Pagar_Detalhe& d) {
            f(c.campo).clear();
            ScriptedDialogs dialogs;
            dialogs.expect(c.mensagem);
            d.B_Grava->click();
            EXPECT_FALSE(dialogs.pending());
            // The refusal comes before anything is posted: the title is still in edit and the user
            // can fill in the field and save again.
            EXPECT_EQ(titulo().state(), plat::DataSet::State::Edit);
            titulo().cancel();
        });
    }
}

// On the goods-return road the close applies without committing: the title
// stays pending and meets the company's minimum span from emission to due
// date (820007 spans 26 days).
TEST_F(DetalheTest, ClosingAPendingReturnTitleDueTooSoonIsRefused) {
    // With the minimum at 30 days, the title's 26 fall short by 4.
    admin("update talda_fin.parametros set dias_minimo_vencimento = 30 where codigo_empresa = 1");
    bool ficou = false;
    altera(820007, [&](payables::TF_Titulo_Pagar_Detalhe& d) {
        // The flag is set once the editor is already showing, so the title opens as an ordinary
        // change and only the closing follows the return process.
        l->utiliza_devolucao = 1;  // as the return process runs the editor
        f("NUMERO_TITULO").setAsString("PG-7-B");
        {
            // The two dialogs come in this order: Yes to saving starts the save, and the span
            // check then stops it.
            ScriptedDialogs dialogs;
            dialogs.expect(QStringLiteral("Dados alterados. Deseja gravar o registro?"),
                           plat::mrYes);
            dialogs.expect(QStringLiteral("O prazo de vencimento deve ser maior que 30 dias!"));
            d.closeForm();
            EXPECT_FALSE(dialogs.pending());
        }
        // Visibility is read before the cleanup, which could otherwise blur whether the refusal
        // itself kept the editor open.
        ficou = d.isVisible();
        // The close on this road leaves the change pending in the cache, so the pending updates
        // are cancelled and not just the current edit. The flag is then reset for the list.
        titulo().cancelUpdates();
        l->utiliza_devolucao = 0;
    });
    EXPECT_TRUE(ficou);
}

// Through the editor: a new title with the species and emission defaults,
// a save the database refuses shown by the error dialog, the editor still
// open on what was typed, no row for anyone else.
TEST_F(DetalheTest, ANewTitleTheDatabaseRefusesStaysOpenAndUnwritten) {
    QString erro;
    bool aberto = false;
    qint64 chave = 0;
    ScriptedModalDriver driver;
    driver.on("TF_Erro", [&](plat::Form&) { erro = QStringLiteral("shown"); });
    driver.on(kEditor, [&](plat::Form&) {
        EXPECT_EQ(f("CODIGO_ESPECIE").asString(), QStringLiteral("DUP"));
        // The key is already assigned when the editor opens, before any save, so it is noted here
        // to look for the row afterwards.
        chave = f("SEQUENCIAL_TITULO_PAGAR").asInteger();
        f("NUMERO_TITULO").setAsString("NOVO-9");
        f("CODIGO_FORNECEDOR").setAsInteger(9901);
        f("RAZAO_SOCIAL_FORNECEDOR").setAsString("Almeida & Souza Advogados Associados");
        // Number and species are filled, so the save passes the editor's own checks for them and
        // reaches the database with an empty amount.
        f("VALOR").clear();
        testsupport::userClick(detalhe()->B_Grava);
        aberto = detalhe()->isVisible();
        // Back in editing with the unsaved row still in the cache.
        EXPECT_EQ(titulo().state(), plat::DataSet::State::Edit);
        EXPECT_TRUE(titulo().updatesPending());
        EXPECT_EQ(f("NUMERO_TITULO").asString(), QStringLiteral("NOVO-9"));
        // Cancel ends the edit; cancelUpdates then removes the unsaved new row, which would
        // otherwise stay in the cache.
        titulo().cancel();
        titulo().cancelUpdates();
    });
    l->B_NovoClick();
    EXPECT_EQ(erro, QStringLiteral("shown"));
    EXPECT_TRUE(aberto);
    // Without a real key the count below would be 0 for the wrong reason.
    ASSERT_GT(chave, 0);
    EXPECT_EQ(admin("select count(*) from talda_fin.titulo_pagar where sequencial_titulo_pagar = " +
                    std::to_string(chave)),
              "0");
}

TEST_F(DetalheTest, AReturnTitleTakesTheClientsSupplierRoleAndTheReturnedTotal) {
    // The new supplier shares entity 1001 with a client, and that shared entity is what joins the
    // two roles.
    admin(
        "insert into talda_mat.fornecedor (codigo_fornecedor, id_entidade, razao_social) "
        "values (9910, 1001, 'Cliente também fornecedor')");
    struct Caso {
        qint64 cliente;
        qint64 fornecedor;  // 0: none, after the warning
    };
    // Client 10001 is found as supplier 9910. Client 10002 has no supplier role, so a warning is
    // shown and the supplier field reads as 0.
    for (const Caso& c : {Caso{10001, 9910}, Caso{10002, 0}}) {
        // Flag, company, client and amount are set on the list before the new title is asked for,
        // since the editor fills the title from them while opening.
        l->utiliza_devolucao = 1;
        l->v_EmpresaDevolucao = 2;
        l->v_ClienteDevolucao = double(c.cliente);
        l->v_ValorDevolucao = 321.5;
        ScriptedDialogs dialogs;
        if (c.fornecedor == 0)
            dialogs.expect(QStringLiteral("é necessário cadastrá-lo como Fornecedor!"));
        ScriptedModalDriver driver;
        driver.on(kEditor, [&](plat::Form&) {
            EXPECT_EQ(f("CODIGO_EMPRESA").asInteger(), 2);
            EXPECT_EQ(f("CODIGO_FORNECEDOR").asInteger(), c.fornecedor);
            EXPECT_EQ(f("VALOR").asCurrency(), *plat::Currency::parse("321.5"));
            EXPECT_FALSE(detalhe()->B_Novo->isEnabled());
            titulo().cancel();
            // The flag is cleared while the editor still shows, so the rest of the closing runs as
            // for an ordinary title.
            l->utiliza_devolucao = 0;
        });
        l->B_NovoClick();
        EXPECT_FALSE(dialogs.pending()) << c.cliente;
    }
}

TEST_F(DetalheTest, GravarStoresAndKeepsTheTitleInEdit) {
    ASSERT_TRUE(titulo().locate("SEQUENCIAL_TITULO_PAGAR", {plat::Value(820001LL)}));
    titulo().edit();
    f("NUMERO_TITULO").setAsString("PG-1-A");
    // Gravar is called directly, without showing the editor. Afterwards the row is stored and the
    // cache is empty, yet the title is back in edit, so a user could go on typing.
    detalhe()->Gravar(titulo());
    EXPECT_EQ(titulo().state(), plat::DataSet::State::Edit);
    EXPECT_FALSE(titulo().updatesPending());
    EXPECT_EQ(sql("select numero_titulo from talda_fin.titulo_pagar where sequencial_titulo_pagar "
                  "= 820001"),
              "PG-1-A");
    // Only the reopened edit is dropped; the new number is already in the database.
    titulo().cancel();
}

TEST_F(DetalheTest, ReReadingTakesTheStoredRowAndWritesNothing) {
    ASSERT_TRUE(titulo().locate("SEQUENCIAL_TITULO_PAGAR", {plat::Value(820001LL)}));
    // The modify statement is kept for comparison, because a reread must leave it as it was: later
    // saves of the title run with it.
    const QString modifica = l->Upd_TituloPagar.modifySql().text();
    // The row changes in the database while the list still holds the old values, as when another
    // user saves the same title.
    admin(
        "update talda_fin.titulo_pagar set abatimento = 25, numero_titulo = 'PG-1-OUTRO' "
        "where sequencial_titulo_pagar = 820001");
    titulo().edit();
    detalhe()->RecarregaTituloPagar();
    EXPECT_EQ(f("NUMERO_TITULO").asString(), QStringLiteral("PG-1-OUTRO"));
    EXPECT_EQ(f("ABATIMENTO").asCurrency(), plat::Currency::fromInt(25));
    // The reread values count as stored ones; were they marked as changes, the next save would
    // write them back.
    EXPECT_FALSE(titulo().updatesPending());
    titulo().cancel();

    // The second half rereads a title that has been deleted meanwhile. The row count of the helper
    // table is taken first, to show that the reread leaves no rows behind in it.
    const std::string antes = admin("select count(*) from talda.clausula_in_rows");
    admin("delete from talda_fin.titulo_pagar where sequencial_titulo_pagar = 820001");
    titulo().edit();
    detalhe()->RecarregaTituloPagar();
    // With no stored row to take, the values last read stay on screen.
    EXPECT_EQ(f("NUMERO_TITULO").asString(), QStringLiteral("PG-1-OUTRO"));
    EXPECT_EQ(l->Upd_TituloPagar.modifySql().text(), modifica);
    EXPECT_EQ(admin("select count(*) from talda.clausula_in_rows"), antes);
    // The deleted title must not come back: a reread that posted its row could have inserted it
    // again.
    EXPECT_EQ(
        admin("select count(*) from talda_fin.titulo_pagar where sequencial_titulo_pagar = 820001"),
        "0");
    titulo().cancel();
}

}  // namespace
