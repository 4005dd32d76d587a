// The sales agent's commercial lists, team, manager and substitutes, driven
// from the entity detail's "&Detalhe" as a clerk drives them.
#include <QStringList>

#include <gtest/gtest.h>

#include "db/Query.h"
#include "frame/U_Erro.h"
#include "frame/forms/U_PesquisaGlobal.h"
#include "frame/forms/U_PesquisaGlobal2.h"
#include "frame/forms/U_PesquisaGlobal5.h"
#include "roles/PapelFixture.h"
#include "roles/U_Entidade2_Representante.h"
#include "roles/U_Entidade2_RepresentanteCateg.h"
#include "roles/U_Entidade2_Representante_Detalhe_Especie_Cobranca.h"
#include "roles/U_Entidade2_Representante_Detalhe_Linha.h"
#include "roles/U_Entidade2_Representante_Detalhe_Suplente.h"
#include "support/Scripted.h"

namespace {

using roles::TF_Entidade2_Representante;
using roles::TF_Entidade2_Representante_Detalhe_Especie_Cobranca;
using roles::TF_Entidade2_Representante_Detalhe_Linha;
using roles::TF_Entidade2_Representante_Detalhe_Suplente;
using roles::TF_Entidade2_RepresentanteCateg;
using roles::TRepresentanteListas;
using rolestest::kGravar;
using testsupport::ScriptedDialogs;
using testsupport::ScriptedModalDriver;
using TelaAgente = TF_Entidade2_Representante;

// Adds to the role fixture the agents and catalogue rows that the lists choose from. The tests
// look at the data from two sides: naSessao sees what a list has written before the commit, and
// outra sees what is left for other sessions once the hub is done.
class RepresentanteListasTest : public rolestest::TelaPapelTest {
  protected:
    // The base runs first because it fills the company and party data and opens the hub. Agent 700
    // is not created here, since one test needs a party without an agent row; the others call
    // agente700.
    void SetUp() override {
        TelaPapelTest::SetUp();
        // Other agents, each with its party: a seller, a substitute, a manager
        // and a supervisor.
        sql("insert into talda_ven.entidade (id_entidade, codigo_entidade, nome, cpf_cnpj, "
            "tipo_entidade, ativa) values (702, 7702, 'Vendedor Um', '1', 'F', 1), "
            "(703, 7703, 'Suplente Um', '2', 'F', 1), (704, 7704, 'Gerente Um', '3', 'F', 1), "
            "(705, 7705, 'Supervisor Um', '4', 'F', 1)");
        // The agent type decides who may be chosen: 'P' is accepted as a substitute, 'G' and 'S'
        // as a manager, and 'V' serves as the refused example for both. Phone and e-mail are
        // filled where a test reads them back.
        sql("insert into talda_fin.representante (codigo_representante, id_entidade, "
            "razao_social, nome_fantasia, tipo_agente, fone, e_mail) values "
            "(7802, 702, 'Vendedor Um', 'VEND', 'V', '111', 'v@x'), "
            "(7803, 703, 'Suplente Um', 'SUPL', 'P', '222', 's@x'), "
            "(7804, 704, 'Gerente Um', 'GER', 'G', null, null), "
            "(7805, 705, 'Supervisor Um', 'SUP', 'S', null, null)");
        sql("insert into talda_ven.linha (sequencial_linha, codigo_linha, descricao, sigla) values "
            "(1, 'L1', 'Aves', 'AV'), (2, 'L2', 'Bovinos', 'BO'), (3, 'L3', 'Suínos', 'SU')");
        sql("insert into talda_fin.especie_cobranca (id_especie_cobranca, descricao, tipo) "
            "values (8601, 'Boleto', 'CO'), (8602, 'Carteira', 'CA')");
        // Category 8613 is inactive, as price table 8622 below is cancelled. Both exist to show
        // the difference between a look-up, which leaves them out, and the bulk button, which
        // takes them.
        sql("insert into talda_ven.categoria_pedido (sequencial_categoria_pedido, descricao, "
            "ativa) values (8611, 'Venda', 1), (8612, 'Troca', 1), (8613, 'Antiga', 0)");
        sql("insert into talda_ven.tabela_preco (sequencial_tabela_preco, numero_tabela, "
            "descricao, cancelado) values (8621, 101, 'Tabela A', 0), (8622, 102, 'Tabela B', 1)");
        sql("insert into talda_ven.condicao_pagamento values (8631, '30', '30 dias'), "
            "(8632, '30/60', '30 e 60 dias')");
        // Condition 8632 gets two instalment rows and 8631 gets none, which leads to the counts 2
        // and 1 in the list.
        sql("insert into talda_ven.parcela_condicao values (9001, 8632, 30), (9002, 8632, 60)");
        sql("insert into talda_ven.cota_venda values (8641, 'C1', 'Cota Um', 'QT', 0)");
    }
    // The base clears the registrations of the other role screens but not this one, so it is
    // cleared here before the base takes the rest down.
    void TearDown() override {
        registry::RegistraTelaEntidade(QStringLiteral("TF_Entidade2_Representante"), {});
        TelaPapelTest::TearDown();
    }
    void agente(int entidade, const std::function<void(TelaAgente&)>& acao) {
        abre<TelaAgente>(entidade, detalhe->rbRepresentante, "F_Entidade2_Representante", acao);
    }
    // The agent under test: party 700, code 7700.
    void agente700() {
        // The agent's code equals the party's code 7700, and that code is what the list tables
        // refer to. The link of type 12 below is what gives the party the agent role.
        sql("insert into talda_fin.representante (codigo_representante, id_entidade, "
            "razao_social, tipo_agente) values (7700, 700, 'Cooperativa Sul', 'R')");
        sql("insert into talda_ven.relacionamento_entidade values "
            "(nextval('talda_ven.sq_relacionamento_entidade'), 700, 12)");
    }
    // Call this before agente(): the screen shows or hides its quota and team tabs by this value
    // when it opens.
    void ramo(const char* r) {
        sql(std::string("update talda_fis.empresa set ramo_atividade = '") + r +
            "' where codigo_empresa = 1");
    }
    // Without an answer the screen is expected to close silently. With one, the question must
    // really come up, because an answer left unused fails the pending() check.
    static void fecha(TelaAgente& t, int resposta = plat::mrNone) {
        ScriptedDialogs dialogs;
        if (resposta != plat::mrNone)
            dialogs.expect(kGravar, resposta, QStringLiteral("Mensagem"));
        t.B_Sair->click();
        EXPECT_FALSE(dialogs.pending());
    }
    // What the module's own session sees, its open transaction included.
    static std::string naSessao(const QString& texto) {
        // Reads through the module's own query class, because the lists write inside a transaction
        // that is still open. The first column of each row is joined with a space, so two rows
        // read as "L1:0 L2:3".
        plat::Query q;
        q.sql().setText(texto);
        q.open();
        QStringList linhas;
        for (q.first(); !q.eof(); q.next())
            linhas << q.field(0).asString();
        return linhas.join(QLatin1Char(' ')).toStdString();
    }
    // The look-up's rows (its column `coluna`), choosing the row showing
    // `escolha` or cancelling.
    template <class Pesquisa>
    static void pesquisa(ScriptedModalDriver& driver, const char* nome, const QString& coluna,
                         QStringList& oferecidos, const QString& escolha = {}) {
        // oferecidos is held by reference and must outlive the driver's use of it, while the
        // column and the choice are copied. Rows are appended on each opening, so a caller that
        // reuses the list has to clear it.
        driver.on(QString::fromLatin1(nome), [&oferecidos, coluna, escolha](plat::Form& f) {
            auto& p = static_cast<Pesquisa&>(f);
            // The loop runs to the end to collect every offered row, which moves the cursor off
            // the wanted one. Its record number is therefore remembered and set again before OK is
            // pressed.
            int escolhida = -1;
            for (p.Query->first(); !p.Query->eof(); p.Query->next()) {
                oferecidos << p.Query->fieldByName(coluna).asString();
                if (oferecidos.last() == escolha)
                    escolhida = p.Query->recNo();
            }
            // Without a match the look-up is cancelled in either case, so the modal window ends.
            // If a row was asked for and not offered, the test fails as well and names the missing
            // value.
            if (escolhida < 0) {
                EXPECT_TRUE(escolha.isEmpty()) << escolha.toStdString();
                p.setModalResult(plat::mrCancel);
                return;
            }
            p.Query->setRecNo(escolhida);
            p.B_OK->click();
        });
    }
    // Gives each line of agent 7700 as code and whole discount, for instance "L1:5" for a discount
    // of 5. The order by code keeps the comparison stable.
    static std::string linhasDoAgente() {
        return naSessao(QStringLiteral(
            "select l.codigo_linha || ':' || lr.desconto::int from talda_ven.linha_representante "
            "lr join talda_ven.linha l using (sequencial_linha) where codigo_representante = 7700 "
            "order by 1"));
    }
};

TEST_F(RepresentanteListasTest, ALineLinkedToThisAgentIsRefusedAndOneOfAnotherAccepted) {
    agente700();
    // L1 belongs to the agent under test and L2 to agent 7802. A line may be shared between
    // agents, so L2 has to be accepted; just a second link for 7700 itself is refused.
    sql("insert into talda_ven.linha_representante values (9001, 7700, 1, 0, 0, null), "
        "(9002, 7802, 2, 0, 0, 1)");
    // This allowance of 500 belongs to agent 7802. The list of 7700 must show 0 for its own line
    // and not pick up this row.
    sql("insert into talda_ven.verba_linha values (9001, 7802, 2, 500)");
    agente(700, [&](TelaAgente& t) {
        TRepresentanteListas& l = *t.listas;
        ASSERT_EQ(l.Q_Linha.recordCount(), 1);
        // No allowance rows: the current allowance is 0.
        EXPECT_EQ(l.Q_Linha.fieldByName(QStringLiteral("VALOR")).asFloat(), 0.0);
        EXPECT_EQ(l.Q_Linha.fieldByName(QStringLiteral("DESCRICAO_PRINCIPAL")).asString(),
                  QStringLiteral("Não"));

        ScriptedModalDriver driver;
        QStringList oferecidas;
        // The editor's handler is scripted anew before each opening, as each pass types something
        // different. The look-up opened from inside the editor is scripted on the same driver,
        // just before the click that needs it.
        driver.on(QStringLiteral("F_Entidade2_Representante_Detalhe_Linha"), [&](plat::Form& f) {
            auto& e = static_cast<TF_Entidade2_Representante_Detalhe_Linha&>(f);
            pesquisa<forms::TF_PesquisaGlobal2>(driver, "F_PesquisaGlobal2",
                                                QStringLiteral("Código"), oferecidas,
                                                QStringLiteral("L2"));
            testsupport::userClick(e.btnPesquisaLinha);
            EXPECT_EQ(l.Q_Linha.fieldByName(QStringLiteral("DESCRICAO_LINHA")).asString(),
                      QStringLiteral("Bovinos"));
            {
                // The check runs when the edit is left, so the exception comes out of digita and
                // not out of the save. The editor stays open, and typing L2 afterwards completes
                // the same row.
                ScriptedDialogs dialogs;
                dialogs.expect(QStringLiteral("Linha não cadastrada ou já vinculada ao agente!"));
                EXPECT_THROW(digita(e.edtCodigoLinha, QStringLiteral("L1")), plat::SilentAbort);
                EXPECT_FALSE(dialogs.pending());
            }
            digita(e.edtCodigoLinha, QStringLiteral("L2"));
            digita(e.edtDesconto, QStringLiteral("3"));
            testsupport::userClick(e.B_Grava);
            EXPECT_EQ(e.modalResult(), plat::mrOk);
        });
        t.listas->listas[TRepresentanteListas::Linhas].adiciona->click();
        // L1 is missing because this agent already has it, and L2 is there although another agent
        // has it.
        EXPECT_EQ(oferecidas, (QStringList{"L2", "L3"}));
        // The new line is in the transaction as soon as the editor is saved, before the agent's
        // screen itself is left.
        EXPECT_EQ(linhasDoAgente(), "L1:0 L2:3");

        // Only the discount changed: the row is no duplicate of itself.
        ASSERT_TRUE(l.Q_Linha.locate(QStringLiteral("CODIGO_LINHA"), {plat::Value("L1")}));
        driver.on(QStringLiteral("F_Entidade2_Representante_Detalhe_Linha"), [&](plat::Form& f) {
            auto& e = static_cast<TF_Entidade2_Representante_Detalhe_Linha&>(f);
            ScriptedDialogs dialogs;
            digita(e.edtCodigoLinha, QStringLiteral("L1"));
            digita(e.edtDesconto, QStringLiteral("5"));
            testsupport::userClick(e.B_Grava);
            EXPECT_TRUE(dialogs.log.empty());
        });
        t.listas->listas[TRepresentanteListas::Linhas].modifica->click();
        EXPECT_EQ(linhasDoAgente(), "L1:5 L2:3");

        // Its code moved to a line the agent already holds.
        ASSERT_TRUE(l.Q_Linha.locate(QStringLiteral("CODIGO_LINHA"), {plat::Value("L1")}));
        driver.on(QStringLiteral("F_Entidade2_Representante_Detalhe_Linha"), [&](plat::Form& f) {
            auto& e = static_cast<TF_Entidade2_Representante_Detalhe_Linha&>(f);
            // Nothing is scripted, and the empty log proves it: typing L2 over L1 has yet to be
            // refused, and the expected box is added just before it.
            ScriptedDialogs dialogs;
            dialogs.expect(QStringLiteral("Linha não cadastrada ou já vinculada ao agente!"));
            EXPECT_THROW(digita(e.edtCodigoLinha, QStringLiteral("L2")), plat::SilentAbort);
            EXPECT_FALSE(dialogs.pending());
            // The refused code leaves the row in edit, so leaving the editor asks whether to save.
            // With No the row goes back to L1 with its discount of 5.
            dialogs.expect(kGravar, plat::mrNo);
            e.B_Sair->click();
        });
        t.listas->listas[TRepresentanteListas::Linhas].modifica->click();
        EXPECT_EQ(linhasDoAgente(), "L1:5 L2:3");
        fecha(t, plat::mrNo);
    });
}

TEST_F(RepresentanteListasTest, AChargeKindTwiceIsRefusedAndItsMinimumOrderChanges) {
    agente700();
    // The agent starts with charge kind 8601 at a minimum order of 10, which makes 8601 the
    // duplicate in the first pass and the row to change in the second.
    sql("insert into talda_fin.especie_cobranca_repres values (9001, 7700, 8601, 10)");
    const auto pedidos = [] {
        return naSessao(QStringLiteral(
            "select id_especie_cobranca || ':' || pedido_minimo::int from "
            "talda_fin.especie_cobranca_repres where codigo_representante = 7700 order by 1"));
    };
    agente(700, [&](TelaAgente& t) {
        TRepresentanteListas& l = *t.listas;
        EXPECT_EQ(l.Q_Especie_Pagamento.fieldByName(QStringLiteral("TIPO")).asString(),
                  QStringLiteral("COBRANÇA"));
        ScriptedModalDriver driver;
        driver.on(QStringLiteral("F_Entidade2_Representante_Detalhe_Especie_Cobranca"),
                  [&](plat::Form& f) {
                      auto& e =
                          static_cast<TF_Entidade2_Representante_Detalhe_Especie_Cobranca&>(f);
                      ScriptedDialogs dialogs;
                      // Leaving the edit with a kind the agent already has raises nothing here.
                      // Unlike the lines, the duplicate is found on saving, which is why the box
                      // is scripted after the typing.
                      digita(e.edtCodigoEspecie, QStringLiteral("8601"));
                      dialogs.expect(QStringLiteral("Espécie pagamento já cadastrada!"));
                      testsupport::userClick(e.B_Grava);
                      EXPECT_FALSE(dialogs.pending());
                      // Still open, the row as typed.
                      EXPECT_NE(e.modalResult(), plat::mrOk);
                      EXPECT_TRUE(l.Q_Especie_Pagamento.editing());
                      // The duplicate is still being inserted, so the editor asks before it
                      // closes. No drops the row, and the query afterwards finds the old 8601:10
                      // alone.
                      dialogs.expect(kGravar, plat::mrNo);
                      e.B_Sair->click();
                  });
        l.listas[TRepresentanteListas::Especies].adiciona->click();
        EXPECT_EQ(pedidos(), "8601:10");

        driver.on(QStringLiteral("F_Entidade2_Representante_Detalhe_Especie_Cobranca"),
                  [&](plat::Form& f) {
                      auto& e =
                          static_cast<TF_Entidade2_Representante_Detalhe_Especie_Cobranca&>(f);
                      ScriptedDialogs dialogs;
                      // The kind itself is not touched, so the row must not count as a duplicate
                      // of itself. The minimum goes from 10 to 25 and the list still has one row.
                      digita(e.edtPedidoMinimo, QStringLiteral("25"));
                      testsupport::userClick(e.B_Grava);
                      EXPECT_TRUE(dialogs.log.empty());
                  });
        l.listas[TRepresentanteListas::Especies].modifica->click();
        EXPECT_EQ(pedidos(), "8601:25");
        EXPECT_EQ(l.Q_Especie_Pagamento.recordCount(), 1);
        fecha(t, plat::mrNo);
    });
}

TEST_F(RepresentanteListasTest, CategoriesInBulkTakeInactiveOnesThatTheLookUpNeverOffers) {
    agente700();
    agente(700, [&](TelaAgente& t) {
        TRepresentanteListas& l = *t.listas;
        TRepresentanteListas::ListaAgente& c = l.listas[TRepresentanteListas::Categorias];
        {
            // The list is empty at this point, so the delete button has nothing to work on and
            // answers with a warning instead of the usual question.
            ScriptedDialogs dialogs;
            dialogs.expect(QStringLiteral("Não existe nenhum registro para ser excluído!"),
                           plat::mrOk, QStringLiteral(".:: Advertência ::."));
            c.exclui->click();
            EXPECT_FALSE(dialogs.pending());
        }
        ScriptedModalDriver driver;
        QStringList oferecidas;
        driver.on(QStringLiteral("F_Entidade2_RepresentanteCateg"), [&](plat::Form& f) {
            auto& e = static_cast<TF_Entidade2_RepresentanteCateg&>(f);
            // No choice is given, so the look-up is read and then cancelled. The editor's row is
            // cancelled by hand before the form ends, which leaves the list at 0 rows.
            pesquisa<forms::TF_PesquisaGlobal5>(driver, "F_PesquisaGlobal5",
                                                QStringLiteral("Código"), oferecidas);
            testsupport::userClick(e.btnPesquisaCategoria);
            e.MainTable->cancel();
            e.setModalResult(plat::mrCancel);
        });
        c.adiciona->click();
        EXPECT_EQ(oferecidas, (QStringList{"8611", "8612"}));
        EXPECT_EQ(c.q.recordCount(), 0);

        // This script lives on through the change below, so a log of size 1 there means that the
        // bulk question was the one box shown in both steps.
        ScriptedDialogs dialogs;
        dialogs.expect(QStringLiteral("Confirma a inclusão de todas as categorias?"), plat::mrYes);
        c.todas->click();
        // Three rows and not two: the bulk button takes the inactive 8613, which the look-up above
        // did not offer.
        EXPECT_EQ(c.q.recordCount(), 3);
        EXPECT_FALSE(dialogs.pending());

        // The inactive one saved again, only its default changed: not checked.
        ASSERT_TRUE(c.q.locate(QStringLiteral("SEQUENCIAL_CATEGORIA_PEDIDO"), {plat::Value(8613)}));
        // One click turns the default flag on and nothing else is touched. The category is
        // inactive, yet the save goes through, so an unchanged category is not tested again.
        driver.on(QStringLiteral("F_Entidade2_RepresentanteCateg"), [&](plat::Form& f) {
            auto& e = static_cast<TF_Entidade2_RepresentanteCateg&>(f);
            testsupport::userClick(e.cbCategoriaPadrao);
            testsupport::userClick(e.B_Grava);
        });
        c.modifica->click();
        EXPECT_EQ(dialogs.log.size(), 1u);
        // The row is located again, so that the check does not depend on where the save and any
        // reload left the cursor.
        ASSERT_TRUE(c.q.locate(QStringLiteral("SEQUENCIAL_CATEGORIA_PEDIDO"), {plat::Value(8613)}));
        EXPECT_EQ(c.q.fieldByName(QStringLiteral("DESCRICAO_DEFAULT")).asString(),
                  QStringLiteral("Sim"));
        fecha(t);
    });
    // Read from another connection, so these rows are committed. A null default is shown as '-',
    // and 8613 alone has the 1 that was set in the editor.
    EXPECT_EQ(outra("select string_agg(sequencial_categoria_pedido || ':' || "
                    "coalesce(\"DEFAULT\"::text, '-'), ' ' order by sequencial_categoria_pedido) "
                    "from "
                    "talda_ven.categoria_pedido_representante where codigo_representante = 7700"),
              "8611:- 8612:- 8613:1");
}

TEST_F(RepresentanteListasTest, PlainLinkListsAddOnlyWhatTheLookUpOffersOrEverythingInBulk) {
    agente700();
    // With this branch the quota tab is hidden and its query is not even opened, so code that uses
    // Q_Cota has to check that it is active. The second half of the test opens the screen with
    // another branch.
    ramo("AG");
    agente(700, [&](TelaAgente& t) {
        TRepresentanteListas& l = *t.listas;
        EXPECT_FALSE(t.tsCotas->tabVisible());
        EXPECT_FALSE(l.Q_Cota.active());

        // A cancelled table is not offered; a cancelled look-up adds nothing.
        ScriptedModalDriver driver;
        QStringList oferecidas;
        // No choice is passed, so the look-up is cancelled after its rows are noted. Table 8622 is
        // cancelled and stays out, and the list is still empty.
        pesquisa<forms::TF_PesquisaGlobal2>(driver, "F_PesquisaGlobal2",
                                            QStringLiteral("SEQUENCIAL"), oferecidas);
        l.listas[TRepresentanteListas::Tabelas].adiciona->click();
        EXPECT_EQ(oferecidas, (QStringList{"8621"}));
        EXPECT_EQ(l.Q_Tabela_Preco.recordCount(), 0);

        struct Caso {
            TRepresentanteListas::Lista lista;
            const char* pergunta;
            int linhas;
        } casos[] = {
            {TRepresentanteListas::Tabelas, "Confirma a inclusão de todas as tabelas de preço?", 2},
            {TRepresentanteListas::Condicoes,
             "Confirma a inclusão de todas as condições de pagamento?", 2},
        };
        for (const Caso& c : casos) {
            SCOPED_TRACE(c.pergunta);
            // The second pass repeats the bulk inclusion on a full list. The question comes again,
            // but the count stays at 2, so links that already exist are not added twice.
            for (int vez = 0; vez < 2; ++vez) {
                ScriptedDialogs dialogs;
                dialogs.expect(QString::fromUtf8(c.pergunta), plat::mrYes);
                l.listas[c.lista].todas->click();
                EXPECT_FALSE(dialogs.pending());
                EXPECT_EQ(l.listas[c.lista].q.recordCount(), c.linhas);
            }
        }
        // Without instalment rows a condition is paid at once.
        ASSERT_TRUE(l.Q_Condicao_Pagamento.locate(QStringLiteral("CODIGO_CONDICAO_PAGAMENTO"),
                                                  {plat::Value("30")}));
        EXPECT_EQ(l.Q_Condicao_Pagamento.fieldByName(QStringLiteral("QTD_PARCELAS")).asInteger(),
                  1);
        // Condition 8632 has two instalment rows, for 30 and 60 days, so the count is 2.
        ASSERT_TRUE(l.Q_Condicao_Pagamento.locate(QStringLiteral("CODIGO_CONDICAO_PAGAMENTO"),
                                                  {plat::Value("30/60")}));
        EXPECT_EQ(l.Q_Condicao_Pagamento.fieldByName(QStringLiteral("QTD_PARCELAS")).asInteger(),
                  2);
        fecha(t, plat::mrNo);
    });
    // The screen was left with No, yet the links are committed: that answer concerns the agent's
    // own row. The cancelled table 8622 is there too, as the bulk button brought it in.
    EXPECT_EQ(outra("select string_agg(sequencial_tabela_preco::text, ' ' order by "
                    "sequencial_tabela_preco) "
                    "from "
                    "talda_ven.tabela_preco_representante where codigo_representante = 7700"),
              "8621 8622");

    // A quota picked in the look-up is written at once; deleted likewise.
    ramo("OUTR");
    agente(700, [&](TelaAgente& t) {
        TRepresentanteListas& l = *t.listas;
        EXPECT_TRUE(t.tsCotas->tabVisible());
        // An assertion and not an expectation, because the steps that follow read from this query.
        ASSERT_TRUE(l.Q_Cota.active());
        ScriptedModalDriver driver;
        QStringList oferecidas;
        pesquisa<forms::TF_PesquisaGlobal2>(driver, "F_PesquisaGlobal2",
                                            QStringLiteral("Sequencial"), oferecidas,
                                            QStringLiteral("8641"));
        l.listas[TRepresentanteListas::Cotas].adiciona->click();
        // Read in the module's session, since the link is written by the click but the transaction
        // is still open. The stored kind 'QT' appears in the list as its full description.
        EXPECT_EQ(naSessao(QStringLiteral("select id_cota_venda from "
                                          "talda_ven.cota_venda_representante")),
                  "8641");
        EXPECT_EQ(l.Q_Cota.fieldByName(QStringLiteral("ESPECIE")).asString(),
                  QStringLiteral("Quantidade Vendida"));
        ScriptedDialogs dialogs;
        dialogs.expect(QStringLiteral("Deseja excluir registro?"), plat::mrYes);
        l.listas[TRepresentanteListas::Cotas].exclui->click();
        EXPECT_EQ(naSessao(QStringLiteral("select count(*) from "
                                          "talda_ven.cota_venda_representante")),
                  "0");
        fecha(t, plat::mrNo);
    });
}

// A link the database refuses: the error is shown, the list is as it was,
// and the party's edit goes on.
TEST_F(RepresentanteListasTest, ARefusedLinkLeavesTheListAsBeforeTheClick) {
    // The failure is made in the database itself: a trigger raises an exception before each insert
    // into the price table links. The other lists write to other tables and are not affected.
    agente700();
    sql("create function talda_ven.recusa_tabela() returns trigger language plpgsql as $$ "
        "begin raise exception 'tabela recusada'; end $$");
    sql("create trigger recusa before insert on talda_ven.tabela_preco_representante "
        "for each row execute function talda_ven.recusa_tabela()");
    agente(700, [&](TelaAgente& t) {
        TRepresentanteListas& l = *t.listas;
        ScriptedModalDriver driver;
        QStringList oferecidas, erros;
        pesquisa<forms::TF_PesquisaGlobal2>(driver, "F_PesquisaGlobal2",
                                            QStringLiteral("SEQUENCIAL"), oferecidas,
                                            QStringLiteral("8621"));
        // The error window is caught by its form name and its text is kept. The trigger's message
        // is looked for inside that text, as the window may show more around it.
        driver.on(QStringLiteral("TF_Erro"),
                  [&](plat::Form& f) { erros << static_cast<frame::TF_Erro&>(f).Memo1->text(); });
        testsupport::userClick(l.listas[TRepresentanteListas::Tabelas].adiciona);
        ASSERT_EQ(erros.size(), 1);
        EXPECT_TRUE(erros[0].contains(QStringLiteral("tabela recusada")));
        // Three traces have to be gone: the row in the list, the open edit and the pending update.
        // A pending update left behind would be sent again with the next save and fail again.
        EXPECT_EQ(l.Q_Tabela_Preco.recordCount(), 0);
        EXPECT_FALSE(l.Q_Tabela_Preco.editing());
        EXPECT_FALSE(l.Q_Tabela_Preco.updatesPending());

        // The handler appends to this list, so the rows of the first look-up are removed before it
        // is used for the second.
        oferecidas.clear();
        pesquisa<forms::TF_PesquisaGlobal2>(driver, "F_PesquisaGlobal2", QStringLiteral("Código"),
                                            oferecidas, QStringLiteral("30"));
        // PostgreSQL rejects further statements in a transaction after an error until it is rolled
        // back, at least to a savepoint. That this link is written, and found committed at the
        // end, shows that the failed insert was undone without losing the party's transaction.
        l.listas[TRepresentanteListas::Condicoes].adiciona->click();
        EXPECT_EQ(l.Q_Condicao_Pagamento.recordCount(), 1);
        fecha(t, plat::mrNo);
    });
    EXPECT_EQ(outra("select count(*) from talda_ven.condicao_pagamento_repres "
                    "where codigo_representante = 7700"),
              "1");
}

TEST_F(RepresentanteListasTest, TheTeamLookUpExcludesOnlyThisTeamsMembersWrittenAtOnce) {
    agente700();
    // Agent 7805 is in the team of 7700, and 7802 is in the team of 7804. The first must be left
    // out of the look-up and the second must be offered.
    sql("insert into talda_fin.agente_vendedor values (9001, 7700, 7805), (9002, 7804, 7802)");
    // The team tab depends on the company's branch. It is hidden for this value and shown for the
    // one set before the second opening.
    ramo("OUTR");
    agente(700, [&](TelaAgente& t) {
        EXPECT_FALSE(t.tsEquipeVendas->tabVisible());
        fecha(t);
    });
    ramo("AGRI");
    agente(700, [&](TelaAgente& t) {
        EXPECT_TRUE(t.tsEquipeVendas->tabVisible());
        ScriptedModalDriver driver;
        QStringList oferecidos;
        pesquisa<forms::TF_PesquisaGlobal2>(driver, "F_PesquisaGlobal2", QStringLiteral("Código"),
                                            oferecidos, QStringLiteral("7802"));
        t.equipe->btnAdicionaVendedor->click();
        // Sorted because the look-up's own order is not the point here. Of the five agents just
        // 7805 is missing; 7700 itself is offered too.
        oferecidos.sort();
        EXPECT_EQ(oferecidos, (QStringList{"7700", "7802", "7803", "7804"}));
        const QString membros = QStringLiteral(
            "select string_agg(codigo_vendedor::text, ' ' order by codigo_vendedor) from "
            "talda_fin.agente_vendedor where codigo_representante = 7700");
        // 7802 is now in two teams at once, since its membership under 7804 was not an obstacle.
        // The row is visible in the open transaction before the screen is saved.
        EXPECT_EQ(naSessao(membros), "7802 7805");
        ASSERT_TRUE(t.equipe->Q_AgenteVendedor.locate(QStringLiteral("CODIGO_VENDEDOR"),
                                                      {plat::Value(7805)}));
        ScriptedDialogs dialogs;
        dialogs.expect(QStringLiteral("Deseja excluir este registro?"), plat::mrYes);
        t.equipe->btnExcluiVendedor->click();
        EXPECT_EQ(naSessao(membros), "7802");
        fecha(t, plat::mrNo);
    });
}

TEST_F(RepresentanteListasTest, AManagerMustBeASupervisorOrManager) {
    agente700();
    agente(700, [&](TelaAgente& t) {
        ScriptedModalDriver driver;
        QStringList oferecidos;
        // Of the four other agents just types 'G' and 'S' are offered. The row with 7805 is
        // chosen, and its name appears beside the edit.
        pesquisa<forms::TF_PesquisaGlobal2>(driver, "F_PesquisaGlobal2", QStringLiteral("Código"),
                                            oferecidos, QStringLiteral("7805"));
        t.btnGerente->click();
        EXPECT_EQ(oferecidos, (QStringList{"7804", "7805"}));  // by name
        EXPECT_EQ(t.lblNomeGerente->text(), QStringLiteral("Supervisor Um"));

        // A typed code bypasses the look-up's filter. Agent 7802 is of type 'V', so the name is
        // cleared but no exception is raised here; the refusal follows when the screen is saved.
        digita(t.edtGerente, QStringLiteral("7802"));
        EXPECT_TRUE(t.lblNomeGerente->text().isEmpty());
        ScriptedDialogs dialogs;
        dialogs.expect(QStringLiteral("ATENÇÃO: O Gerente deve ser um Agente do Tipo"));
        testsupport::userClick(t.B_Grava);
        EXPECT_FALSE(dialogs.pending());
        // The save was refused, so the screen is still open with its edit, and leaving it has to
        // ask the question.
        EXPECT_NE(t.modalResult(), plat::mrOk);
        fecha(t, plat::mrNo);
    });
    // '-' stands for null. Neither the valid choice 7805 nor the refused 7802 was stored, since
    // the screen was left with No.
    EXPECT_EQ(sql("select coalesce(codigo_gerente::text, '-') from talda_fin.representante "
                  "where codigo_representante = 7700"),
              "-");
}

TEST_F(RepresentanteListasTest, ASubstituteOfANewAgentSavesTheAgentFirst) {
    // Party 701 has no agent row yet.
    agente(701, [&](TelaAgente& t) {
        // The starting condition of this test: there is no stored agent that a substitute could
        // refer to when the button is pressed.
        ASSERT_TRUE(t.qryRepresentante.isEmpty());
        ScriptedModalDriver driver;
        driver.on(QStringLiteral("F_Entidade2_Representante_Detalhe_Suplente"), [&](plat::Form& f) {
            auto& e = static_cast<TF_Entidade2_Representante_Detalhe_Suplente&>(f);
            plat::Query& q = t.equipe->Q_Suplente;
            // The substitute's row already carries 7701, the code of party 701, so the agent has
            // its code before the editor opens.
            EXPECT_EQ(q.fieldByName(QStringLiteral("CODIGO_REPRESENTANTE")).asString(),
                      QStringLiteral("7701"));
            {
                ScriptedDialogs dialogs;
                // Agent 7802 is a seller of type 'V' and is refused when the edit is left. 7803
                // has type 'P' and is accepted, and its phone number is brought into the row.
                dialogs.expect(QStringLiteral("Suplente Inválido !"));
                EXPECT_THROW(digita(e.edtCodigoSuplente, QStringLiteral("7802")),
                             plat::SilentAbort);
                EXPECT_FALSE(dialogs.pending());
            }
            digita(e.edtCodigoSuplente, QStringLiteral("7803"));
            EXPECT_EQ(q.fieldByName(QStringLiteral("FONE")).asString(), QStringLiteral("222"));
            // Final before initial: kept as typed.
            digita(e.edtDataInicial, QStringLiteral("20/03/2026"));
            digita(e.edtDataFinal, QStringLiteral("10/03/2026"));
            testsupport::userClick(e.B_Grava);
            // The editor's save must post the row although the final date, 10 March, lies before
            // the initial one, 20 March.
            EXPECT_FALSE(q.editing());
        });
        t.equipe->btnAdicionaSuplente->click();
        EXPECT_EQ(t.equipe->Q_Suplente.recordCount(), 1);
        EXPECT_EQ(t.equipe->Q_Suplente.fieldByName(QStringLiteral("E_MAIL")).asString(),
                  QStringLiteral("s@x"));
        fecha(t, plat::mrNo);
    });
    // The join needs both rows, so it returns something just when the agent was stored along with
    // the substitute. Reading from another connection shows that both were committed, even though
    // the agent's screen was left with No.
    EXPECT_EQ(outra("select s.codigo_representante || ' ' || s.codigo_suplente || ' ' || "
                    "to_char(s.data_inicial, 'DD/MM') || '-' || to_char(s.data_final, 'DD/MM') "
                    "from talda_fin.suplente s join talda_fin.representante r "
                    "on r.codigo_representante = s.codigo_representante "
                    "where r.id_entidade = 701"),
              "7701 7803 20/03-10/03");
}

}  // namespace
