// The sales agent's screen, opened from the entity detail's "&Detalhe" as a
// clerk opens it, and read-only from the client screen's agents tab.
#include <QAbstractButton>
#include <QLineEdit>

#include <gtest/gtest.h>

#include "db/Database.h"
#include "roles/PapelFixture.h"
#include "roles/U_CriterioPagamentoComissao.h"
#include "roles/U_Entidade2_Representante.h"
#include "roles/U_Entidade2_Representante_Adiciona_Cliente.h"
#include "roles/U_Entidade2_Representante_Detalhe_Regiao.h"
#include "support/Scripted.h"

using roles::TF_CriterioPagamentoComissao;
using roles::TF_Entidade2_Representante;
using roles::TF_Entidade2_Representante_Adiciona_Cliente;
using roles::TF_Entidade2_Representante_Detalhe_Regiao;
using testsupport::ScriptedDialogs;
using testsupport::ScriptedModalDriver;

namespace {

using rolestest::kGravar;
using rolestest::modulo;

using TelaAgente = TF_Entidade2_Representante;

// Drives the sales agent's screen the way a clerk does: a test seeds rows, opens the screen
// through `agente`, and clicks and types inside the callback, which must also close it. Dialogs
// are answered by a script set up before the click that raises them. What the screen stored is
// then read back, with `outra` where the point is that the data was committed. The rows from SetUp
// are shared by the tests, so their codes and counts recur in the expected strings below.
class RepresentanteTest : public rolestest::TelaPapelTest {
  protected:
    // The base SetUp comes first because it prepares what `sql` works on. The rows then go parent
    // before child: party 702 before its agent row, sectors before their regions.
    void SetUp() override {
        TelaPapelTest::SetUp();
        // Type 1 has composition 'S' and type 2 'M'. The supervisor case counts on type 2 being
        // turned down as a team type, and the stamp test on its description "Margem".
        sql("insert into talda_fin.tipo_comissao (id_tipo_comissao, descricao, composicao) "
            "values (1, 'Padrão', 'S'), (2, 'Margem', 'M')");
        // Party 702 is an older agent holding party 701's code.
        sql("insert into talda_ven.entidade (id_entidade, codigo_entidade, nome, cpf_cnpj, "
            "tipo_entidade, rg_inscricao, ativa, cep, endereco, numero, bairro, cidade, uf) values "
            "(702, 7702, 'Agente Antigo', '987.654.321-00', 'F', '54321', 1, '14010-060', "
            "'Rua Álvares Cabral', '300', 'Centro', 'Ribeirão Preto', 'SP')");
        // Party 702's own code is 7702 but its agent row holds 7701. This blocks 7701 for party
        // 701, and it gives the tests an agent whose code differs from its party's.
        sql("insert into talda_fin.representante (codigo_representante, id_entidade, "
            "razao_social, tipo_agente) values (7701, 702, 'Agente Antigo', 'R')");
        // Sector 1 gets two regions, sector 2 none and sector 3 one. The region counts further
        // down follow from this, such as three links when every region is added.
        sql("insert into talda_fin.setor_venda values (1, 'Setor Norte'), (2, 'Setor Vazio'), "
            "(3, 'Setor Sul')");
        sql("insert into talda_fin.regiao_venda (sequencial_regiao_venda, nome, "
            "sequencial_setor_venda) values (11, 'Norte A', 1), (12, 'Norte B', 1), "
            "(31, 'Sul A', 3)");
        // Only the company code is set here, so the other parameters keep their defaults. The
        // region test later updates this row, and without it that update would change nothing.
        sql("insert into talda_ven.parametros (codigo_empresa) values (1)");
    }
    // Puts an empty entry under the screen's name before the base teardown, so that what a test
    // registered there is not carried into the next one.
    void TearDown() override {
        registry::RegistraTelaEntidade(QStringLiteral("TF_Entidade2_Representante"), {});
        TelaPapelTest::TearDown();
    }
    // Opens the screen for a party id, not a party code, and runs the callback while it is
    // showing. The callback has to end the showing itself, by "Grava", by `fecha` or by clicking
    // `B_Sair`.
    void agente(int entidade, const std::function<void(TelaAgente&)>& acao) {
        abre<TelaAgente>(entidade, detalhe->rbRepresentante, "F_Entidade2_Representante", acao);
    }
    // An agent row of party 700, code 7700.
    void agente700(const std::string& colunas = {}, const std::string& valores = {}) {
        // Both arguments are spliced into the statement as they stand, so each must begin with a
        // comma and they must list the same number of items. For example ", id_tipo_comissao" with
        // ", 1" stores commission type 1.
        sql("insert into talda_fin.representante (codigo_representante, id_entidade, "
            "razao_social, tipo_agente" +
            colunas + ") values (7700, 700, 'Cooperativa Sul', 'R'" + valores + ")");
        // Relation 12 is the one the first test finds after saving a new agent, so a row seeded
        // here looks like one the screen stored.
        sql("insert into talda_ven.relacionamento_entidade values "
            "(nextval('talda_ven.sq_relacionamento_entidade'), 700, 12)");
    }
    // Closes by "Sair". With a reply given, the save question must appear, because an unused entry
    // leaves the script pending and fails the test. With mrNone no question is scripted, which
    // suits a showing without changes.
    static void fecha(TelaAgente& t, int resposta = plat::mrNone) {
        ScriptedDialogs dialogs;
        if (resposta != plat::mrNone)
            dialogs.expect(kGravar, resposta, QStringLiteral("Mensagem"));
        t.B_Sair->click();
        EXPECT_FALSE(dialogs.pending());
    }
    // A real click is used so that the bound dataset starts editing or inserting as it does for a
    // user. It toggles: a stored 0 becomes 1, and a second call on the same box would undo the
    // first.
    static void marca(plat::DBCheckBox* c) { c->click(); }
};

TEST_F(RepresentanteTest, ANewAgentTakesItsPartysCodeWhenFreeElseOneFromTheSequence) {
    agente(700, [&](TelaAgente& t) {
        EXPECT_TRUE(t.qryRepresentante.isEmpty());
        EXPECT_EQ(t.dbrgTipoAgente->itemIndex(), 3);  // shown as "Representante"
        // The default type is displayed without starting an insert, so just looking at the screen
        // leaves nothing to save. The insert begins with the first change, here the click on the
        // next line.
        EXPECT_FALSE(t.qryRepresentante.editing());
        marca(t.preferencias->cbVendaBalcao);
        ASSERT_EQ(t.qryRepresentante.state(), plat::DataSet::State::Insert);
        testsupport::userClick(t.B_Grava);
        EXPECT_EQ(t.modalResult(), plat::mrOk);
    });
    // Reads as 7700, R, BA, 1, 20.00, 1, 1, C, the name, J and the CNPJ. Only the check box was
    // clicked, so the rest comes from defaults and from the party. In SQL a null operand makes the
    // whole `||` result null, so the match also shows that none of these columns is null.
    EXPECT_EQ(outra("select codigo_representante || tipo_agente || venda_padrao || venda_balcao "
                    "|| percentual_limite_pedido || bloqueio_automatico || verifica_limite_credito "
                    "|| base_comissao_supervisor || razao_social || tipo_pessoa || cgc_cpf "
                    "from talda_fin.representante where id_entidade = 700"),
              "7700RBA120.0011CCooperativa SulJ11.222.333/0001-81");
    // Saving the agent must also give the party its relation of type 12, and exactly once.
    EXPECT_EQ(relacoes(700, 12), "1");

    // Party 701's code is held by another agent: the sequence gives one, and
    // the agent's satellites are keyed by it.
    std::string codigo;
    agente(701, [&](TelaAgente& t) {
        ScriptedDialogs dialogs;
        // This click needs an agent code for the grouping row, so it makes the screen store the
        // agent before any "Grava". The empty script's check below only shows that nothing
        // scripted was left over.
        t.preferencias->rgTipoAgente->findChild<QAbstractButton*>(QStringLiteral("rgTipoAgente_1"))
            ->click();
        EXPECT_FALSE(dialogs.pending());
        // The code is kept for the checks after the screen has closed, where the stored agent and
        // its grouping row must both carry it.
        codigo = std::to_string(t.codigoRepresentante());
        // Refusing the save at this point does not take back the agent or its grouping row, since
        // both were committed by the click above.
        fecha(t, plat::mrNo);
    });
    // Numbers from the sequence lie far above party codes such as 7701, so a lower bound is enough
    // to tell them apart. The exact value would depend on how many numbers had been drawn before.
    EXPECT_GE(std::stoll(codigo), 900000);
    EXPECT_EQ(outra("select codigo_representante from talda_fin.representante "
                    "where id_entidade = 701"),
              codigo);
    // "Varejo" made the grouping row and committed it at once.
    EXPECT_EQ(outra("select codigo_representante || '/' || tipo_agrupamento from "
                    "talda_ven.agrupamento_agente"),
              codigo + "/1");

    // Saved again, both keep their codes, also the one that differs from its party's.
    for (int entidade : {700, 702}) {
        agente(entidade, [&](TelaAgente& t) {
            marca(t.preferencias->cbVendaVisita);
            testsupport::userClick(t.B_Grava);
        });
    }
    // Party 702 is the telling case: a save that took the party's code again would turn 7701 into
    // 7702. Ordering by party id fixes the order of the two codes in the string.
    EXPECT_EQ(outra("select string_agg(codigo_representante::text, ',' order by id_entidade) "
                    "from talda_fin.representante where id_entidade in (700, 702)"),
              "7700,7701");
}

TEST_F(RepresentanteTest, OpeningWithoutTheRoleAsksAndWritesNothingAndALineFirstSavesTheAgent) {
    agente(700, [&](TelaAgente& t) {
        ScriptedDialogs dialogs;
        // Changing the page is not an edit. The exit must therefore pass without a question, which
        // the empty dialog log shows, and end in mrCancel.
        t.PageControl1->setActivePage(t.tsPreferencias);
        t.B_Sair->click();
        EXPECT_TRUE(dialogs.log.empty());
        EXPECT_EQ(t.modalResult(), plat::mrCancel);
    });
    EXPECT_EQ(sql("select count(*) from talda_fin.representante where id_entidade = 700"), "0");
    // The role's box on the entity detail has to stay clear too, since the screen was left without
    // making the party an agent.
    EXPECT_FALSE(detalhe->cbRepresentante->checked());

    agente(700, [&](TelaAgente& t) {
        ASSERT_TRUE(t.preferencias->b_adiciona_pedidos->isEnabled());
        // A numbering row is keyed by the agent's code, so the agent must exist first. The click
        // stores it with code 7700 and only then puts the numbering dataset into insert, which the
        // next two checks follow in that order.
        t.preferencias->b_adiciona_pedidos->click();
        EXPECT_EQ(sql("select codigo_representante from talda_fin.representante "
                      "where id_entidade = 700"),
                  "7700");
        ASSERT_EQ(t.preferencias->Q_Numeracao_Pedidos.state(), plat::DataSet::State::Insert);
        t.preferencias->Q_Numeracao_Pedidos.fieldByName(QStringLiteral("SEQUENCIAL_GRUPO"))
            .setValue(3);
        t.preferencias->Q_Numeracao_Pedidos.post();
        // An agent has at most one numbering row, so posting it disables the button at once,
        // without the screen being reopened.
        EXPECT_FALSE(t.preferencias->b_adiciona_pedidos->isEnabled());
        // The numbering row survives the "no" to the save question, as the next query shows. That
        // answer concerns the agent's own pending changes.
        fecha(t, plat::mrNo);
    });
    EXPECT_EQ(outra("select codigo_representante || '/' || sequencial_grupo from "
                    "talda_ven.pedido_controle_numero"),
              "7700/3");
    // With its numbering row, a second cannot be added; deleting it frees "Adiciona".
    agente(700, [&](TelaAgente& t) {
        EXPECT_FALSE(t.preferencias->b_adiciona_pedidos->isEnabled());
        ScriptedDialogs dialogs;
        dialogs.expect(QStringLiteral("Deseja excluir registro?"), plat::mrYes);
        t.preferencias->b_exclui_pedidos->click();
        EXPECT_TRUE(t.preferencias->b_adiciona_pedidos->isEnabled());
        fecha(t, plat::mrNo);
    });
    // The deletion likewise stands although the showing ended with "no".
    EXPECT_EQ(outra("select count(*) from talda_ven.pedido_controle_numero"), "0");
}

TEST_F(RepresentanteTest, TheCommissionTypeStampIsWrittenOnlyWhenTheTypeChanges) {
    agente700(", id_tipo_comissao", ", 1");
    // Gives user/date set/type in one string. The coalesce is needed because a null user would
    // make the whole result null. "-/false/1" therefore means type 1 with no stamp.
    const std::string stamp =
        "select coalesce(usuario_altera_tipo_comissao, '-') || '/' || "
        "(data_alteracao_tipo_comissao is not null) || '/' || id_tipo_comissao "
        "from talda_fin.representante where id_entidade = 700";
    agente(700, [&](TelaAgente& t) {
        // Changes a field that has nothing to do with commission, so that a save really takes
        // place and the stamp can be seen to stay empty.
        marca(t.preferencias->cbVendaTelefone);
        testsupport::userClick(t.B_Grava);
    });
    EXPECT_EQ(outra(stamp), "-/false/1");
    agente(700, [&](TelaAgente& t) {
        // Typing the code fills in the description before anything is saved, so the look-up runs
        // when the field is entered.
        digita(t.edtTipoComissao, QStringLiteral("2"));
        EXPECT_EQ(
            t.qryRepresentante.fieldByName(QStringLiteral("DESCRICAO_TIPO_COMISSAO")).asString(),
            QStringLiteral("Margem"));
        testsupport::userClick(t.B_Grava);
    });
    // The stamp names the database session's user, so the expected name is asked of the database
    // and not written into the test.
    EXPECT_EQ(outra(stamp), sql("select session_user") + "/true/2");

    // The handheld password is kept as typed, shown masked and never logged.
    agente(700, [&](TelaAgente& t) {
        EXPECT_EQ(t.preferencias->edtSenhaPocket->echoMode(), QLineEdit::Password);
        digita(t.preferencias->edtSenhaPocket, QStringLiteral("4321"));
        testsupport::userClick(t.B_Grava);
    });
    EXPECT_EQ(outra("select senha_pocket from talda_fin.representante where id_entidade = 700"),
              "4321");
    EXPECT_EQ(outra("select count(*) from talda.parametro_log where nome_campo like 'SENHA%'"),
              "0");
    // Counterpart of the check above: the change from type 1 to 2 was logged. Without it, finding
    // no password rows could simply mean that nothing is logged at all.
    EXPECT_NE(outra("select count(*) from talda.parametro_log where nome_campo = "
                    "'ID_TIPO_COMISSAO'"),
              "0");
}

// Each stored row is opened, a preference changed and saved: the checks of
// the save refuse with their message or clear the team fields.
TEST_F(RepresentanteTest, TheSaveChecksTeamAndManager) {
    // A case sets either `mensagem` or `depois`, not both. A refused case is judged by its message
    // and by the unchanged telephone flag, a saved one by its team columns.
    struct Caso {
        const char* nome;
        const char* ajuste;    // the stored row's columns
        const char* mensagem;  // null: saved
        const char* depois;    // recebe_comissao_equipe / team type when saved
    } casos[] = {
        {"seller with a stored team type",
         "recebe_comissao_equipe = 1, id_tipo_comissao_equipe = 1", nullptr, "0/-"},
        {"manager of type R", "codigo_gerente = 7701",
         "ATENÇÃO: O Gerente deve ser um Agente do Tipo \"Supervisor\" ou \"Gerente\"", nullptr},
        {"supervisor whose team type is not standard",
         "tipo_agente = 'S', recebe_comissao_equipe = 1, id_tipo_comissao_equipe = 2",
         "O Tipo Comissão por Equipe informado não é do Tipo Método Apuração Padrão!", nullptr},
    };
    agente700();
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        // The cases share one agent row, so the columns they touch are reset first. Otherwise
        // manager 7701 from the second case would still be there in the third and could raise the
        // wrong message. That manager is refused because SetUp stores it with type R.
        sql(
            std::string("update talda_fin.representante set venda_telefone = 0, tipo_agente = 'R', "
                        "recebe_comissao_equipe = 0, id_tipo_comissao_equipe = null, "
                        "codigo_gerente = null where id_entidade = 700"));
        sql(std::string("update talda_fin.representante set ") + c.ajuste +
            " where id_entidade = 700");
        agente(700, [&](TelaAgente& t) {
            // The checks belong to the save, so something has to change first. The flag was just
            // reset to 0 and the click makes it 1, which lets the query at the end tell a refused
            // save from a stored one.
            marca(t.preferencias->cbVendaTelefone);
            ScriptedDialogs dialogs;
            if (c.mensagem)
                dialogs.expect(QString::fromUtf8(c.mensagem));
            testsupport::userClick(t.B_Grava);
            EXPECT_FALSE(dialogs.pending());
            if (c.mensagem) {
                EXPECT_NE(t.modalResult(), plat::mrOk);
                EXPECT_TRUE(t.qryRepresentante.editing());  // typed values kept
                // The refused values are still being edited, so closing asks about them, and "no"
                // throws them away before the next case.
                fecha(t, plat::mrNo);
            }
        });
        if (c.depois) {
            // For the seller, 1 with type 1 must come back as "0/-". The save is not refused; it
            // clears both team columns.
            EXPECT_EQ(sql("select recebe_comissao_equipe || '/' || "
                          "coalesce(id_tipo_comissao_equipe::text, '-') from "
                          "talda_fin.representante where id_entidade = 700"),
                      c.depois);
        } else {
            EXPECT_EQ(sql("select venda_telefone from talda_fin.representante "
                          "where id_entidade = 700"),
                      "0");
        }
    }
}

TEST_F(RepresentanteTest, ASellerIsRefusedWhileATeamTypeIsSet) {
    // The team type is set while receiving the team commission is off, so the type alone must be
    // enough to block the change.
    agente700(", id_tipo_comissao_equipe, recebe_comissao_equipe", ", 1, 0");
    // `agente700` stores type R, so the row is turned into a G here. With that type the team group
    // is visible, as the first check in the callback expects.
    sql("update talda_fin.representante set tipo_agente = 'G' where id_entidade = 700");
    agente(700, [&](TelaAgente& t) {
        EXPECT_TRUE(t.gbComissaoEquipe->isVisible());
        ScriptedDialogs dialogs;
        dialogs.expect(
            QStringLiteral("Não é Permitido alterar o Tipo do Agente quando o "
                           "Parâmetro \"Tipo Comissão\" do grupo"));
        escolhe(t.dbrgTipoAgente, 2);
        EXPECT_FALSE(dialogs.pending());
        // After the message the dataset must be back at G, not just the radio group, since the
        // dataset is what a later save would store.
        EXPECT_EQ(t.qryRepresentante.fieldByName(QStringLiteral("TIPO_AGENTE")).asString(),
                  QStringLiteral("G"));
        fecha(t, plat::mrNo);
    });
}

TEST_F(RepresentanteTest, AnInactivePartyShowsOnlySair) {
    agente700();
    sql("update talda_ven.entidade set ativa = 0 where id_entidade = 700");
    agente(700, [&](TelaAgente& t) {
        // The first pass covers the page shown on opening, and the switch at its end brings up the
        // clients page for the second. This catches controls that a page change would enable
        // again.
        for (int i = 0; i < 2; ++i) {
            for (QAbstractButton* b : t.findChildren<QAbstractButton*>()) {
                if (b->isVisible()) {
                    // Works both ways: "Sair" has to be enabled and every other visible button
                    // disabled. Buttons on hidden pages are passed over until their page is shown.
                    EXPECT_EQ(b->isEnabled(), b == t.B_Sair) << b->objectName().toStdString();
                }
            }
            // Line edits are checked whether visible or not, and either form of locking is
            // accepted, read-only or disabled.
            for (QLineEdit* e : t.findChildren<QLineEdit*>())
                EXPECT_TRUE(e->isReadOnly() || !e->isEnabled()) << e->objectName().toStdString();
            t.PageControl1->setActivePage(t.tsClientes);
        }
        fecha(t);
        EXPECT_EQ(t.modalResult(), plat::mrCancel);
    });
}

TEST_F(RepresentanteTest, PaymentCriteriaMustAddUpToOneHundredPerCompany) {
    agente700();
    // A second company is needed to show that the sum is taken per company. In the "exact" case
    // company 1 has 60 + 40 and company 2 has 100; added together they would give 200 and be
    // refused.
    sql("insert into talda_fis.empresa (codigo_empresa, razao_social, cgc) values "
        "(2, 'Filial', '11.222.333/0002-62')");
    sql("insert into talda_fin.especie_titulo values (1, 'DP', 'Duplicata')");
    // The shares below are paid to party 700, and a party that receives one must be registered as
    // a supplier.
    sql("insert into talda_mat.fornecedor (codigo_fornecedor, id_entidade, razao_social) "
        "values (700, 700, 'Cooperativa Sul')");
    struct Caso {
        const char* nome;
        std::vector<std::pair<int, int>> partes;  // company, percentage
        const char* mensagem;                     // null: closes
    } casos[] = {
        {"exact", {{1, 60}, {1, 40}, {2, 100}}, nullptr},
        {"below", {{1, 60}, {1, 30}}, "O Percentual Pagamento não pode ser menor que 100%"},
        {"above", {{1, 70}, {1, 40}}, "O Percentual Pagamento não pode ser maior que 100%"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        sql("delete from talda_fin.criterio_pagamento_comissao");
        int id = 0;
        // Ids start again at 1 for each case, which works because the table has just been emptied.
        // The values follow the table's column order: id, agent, company, title kind, percentage,
        // party.
        for (const auto& [empresa, percentual] : c.partes)
            sql("insert into talda_fin.criterio_pagamento_comissao values (" +
                std::to_string(++id) + ", 7700, " + std::to_string(empresa) + ", 1, " +
                std::to_string(percentual) + ", 700)");
        agente(700, [&](TelaAgente& t) {
            ScriptedDialogs dialogs;
            if (c.mensagem)
                dialogs.expect(QString::fromUtf8(c.mensagem));
            // Nothing was edited, so this exercises the close check and not the save. 60 + 30 = 90
            // is refused as below 100, and 70 + 40 = 110 as above.
            t.B_Sair->click();
            EXPECT_FALSE(dialogs.pending());
            // Covers both outcomes in one line: the result is mrCancel exactly when the case has
            // no message.
            EXPECT_EQ(t.modalResult() == plat::mrCancel, c.mensagem == nullptr);
            if (c.mensagem) {
                // Lets a refused showing end. The rows are deleted behind the dataset's back, so
                // it has to be reopened to see the empty table. An agent without any shares may
                // close, because the total is only checked where there are shares.
                sql("delete from talda_fin.criterio_pagamento_comissao");
                t.Q_PagamentoComissao.close();
                t.Q_PagamentoComissao.open();
                t.B_Sair->click();
            }
        });
    }
}

TEST_F(RepresentanteTest, AShareForAPartyThatIsOnlyAClientIsRefused) {
    agente700();
    sql("insert into talda_fin.especie_titulo values (1, 'DP', 'Duplicata')");
    // The checks inside the editor callback prove nothing if it never runs. The flag is tested
    // after the screen has closed to make sure it did.
    bool editou = false;
    const auto editor = [&](plat::Form& f) {
        editou = true;
        // The driver hands over a plain form. The cast holds because the callback is registered
        // under this editor's name only.
        auto& e = static_cast<TF_CriterioPagamentoComissao&>(f);
        digita(e.edtEspecie, QStringLiteral("DP"));
        digita(e.edtPercentual, QStringLiteral("100"));
        // The editor expects the party's code, not its id, so 7701 means party 701. This test
        // gives that party no supplier row, unlike the next one, and that is the reason for the
        // refusal.
        digita(e.edtEntidade, QStringLiteral("7701"));
        digita(e.edtEmpresa, QStringLiteral("1"));
        ScriptedDialogs dialogs;
        dialogs.expect(QStringLiteral("Entidade não cadastrada como Fornecedor!"));
        testsupport::userClick(e.B_Grava);
        EXPECT_FALSE(dialogs.pending());
        EXPECT_TRUE(e.MainTable->editing());
        // The refused row is still being edited. It is cancelled first and the modal result set
        // after, so that the editor closes without leaving a row behind.
        e.MainTable->cancel();
        e.setModalResult(plat::mrCancel);
    };
    agente(700, [&](TelaAgente& t) {
        ScriptedModalDriver driver;
        driver.on(QStringLiteral("F_CriterioPagamentoComissao"), editor);
        t.btnAdicionaCriterio->click();
        EXPECT_TRUE(t.Q_PagamentoComissao.isEmpty());
        fecha(t, plat::mrNo);
    });
    EXPECT_TRUE(editou);
    EXPECT_EQ(sql("select count(*) from talda_fin.criterio_pagamento_comissao"), "0");
}

// A share saved by its editor is committed; the agent's later save still
// goes into the party's transaction and the hub's commit.
TEST_F(RepresentanteTest, ASavedShareIsCommittedAndTheAgentSavesAfterIt) {
    agente700();
    sql("insert into talda_fin.especie_titulo values (1, 'DP', 'Duplicata')");
    // With this row party 701 counts as a supplier, and the same entries that were refused in the
    // test before are now accepted.
    sql("insert into talda_mat.fornecedor (codigo_fornecedor, id_entidade, razao_social) "
        "values (701, 701, 'João Criador')");
    agente(700, [&](TelaAgente& t) {
        ScriptedModalDriver driver;
        driver.on(QStringLiteral("F_CriterioPagamentoComissao"), [&](plat::Form& f) {
            auto& e = static_cast<TF_CriterioPagamentoComissao&>(f);
            digita(e.edtEspecie, QStringLiteral("DP"));
            digita(e.edtPercentual, QStringLiteral("100"));
            digita(e.edtEntidade, QStringLiteral("7701"));
            digita(e.edtEmpresa, QStringLiteral("1"));
            testsupport::userClick(e.B_Grava);
        });
        // The agent is changed before the editor opens, so the editor's commit comes while an
        // agent change is pending.
        marca(t.preferencias->cbVendaVisita);
        t.btnAdicionaCriterio->click();
        // Read while the screen is still open: "100/1" shows that the commit took the pending
        // visit flag along with the share. The two tables are not joined, but there is a single
        // share and a single row for party 700, so one row results.
        EXPECT_EQ(outra("select percentual_pagamento::int || '/' || venda_visita from "
                        "talda_fin.criterio_pagamento_comissao c, talda_fin.representante r "
                        "where r.id_entidade = 700"),
                  "100/1");
        EXPECT_EQ(t.Q_PagamentoComissao.recordCount(), 1);
        // The editor's commit must be followed by an open transaction, because the change made
        // next is saved in it.
        EXPECT_TRUE(modulo().inTransaction());
        marca(t.preferencias->cbVendaBalcao);
        ScriptedDialogs dialogs;
        testsupport::userClick(t.B_Grava);
        // No reply was scripted and none may be needed, so the save has to go through without a
        // single dialog.
        EXPECT_TRUE(dialogs.log.empty());
        EXPECT_EQ(t.modalResult(), plat::mrOk);
    });
    EXPECT_EQ(outra("select venda_balcao from talda_fin.representante where id_entidade = 700"),
              "1");
}

TEST_F(RepresentanteTest, RegionsOfferOnlyWhatIsLeftAndAreRequiredWhereTheCompanySaysSo) {
    agente700();
    // Turns on the company's rule that an agent must have a region. Without it, the refusal
    // expected in the second showing would not come.
    sql("update talda_ven.parametros set regiao_venda_agente = 1");
    sql("insert into talda_fin.regiao_representante values (9001, 11, 7700), (9002, 12, 7700)");
    // The sector look-up: sector 1 has all its regions linked and is not
    // offered, sector 2 has no region and always is, sector 3 has one left.
    const auto setores = [] {
        // The query text comes from the region form's own object, so the test reads what the
        // look-up offers. The calls are made while the agent's screen is showing. The codes are
        // sorted as text, so the query's order does not matter.
        plat::Query q;
        q.sql().setText(roles::F_Entidade2_Representante_Detalhe_Regiao->SqlSetores());
        q.open();
        QStringList codigos;
        for (q.first(); !q.eof(); q.next())
            codigos << q.field(1).asString();
        codigos.sort();
        return codigos.join(QLatin1Char(','));
    };
    const auto editor = [&](plat::Form& f) {
        auto& e = static_cast<TF_Entidade2_Representante_Detalhe_Regiao&>(f);
        plat::DataSet& q = *e.MainTable;
        // Region 11 is already linked to the agent, and the look-up no longer offers its sector.
        // The fields are set directly so that the save's own duplicate check is reached.
        q.fieldByName(QStringLiteral("SEQUENCIAL_SETOR_VENDA")).setValue(1);
        q.fieldByName(QStringLiteral("SEQUENCIAL_REGIAO_VENDA")).setValue(11);
        ScriptedDialogs dialogs;
        dialogs.expect(QStringLiteral("Região de venda já cadastrada!"));
        testsupport::userClick(e.B_Grava);
        EXPECT_FALSE(dialogs.pending());
        q.cancel();
        e.setModalResult(plat::mrCancel);
    };
    agente(700, [&](TelaAgente& t) {
        ScriptedModalDriver driver;
        driver.on(QStringLiteral("F_Entidade2_Representante_Detalhe_Regiao"), editor);
        // Regions 11 and 12 both belong to sector 1, so the two links appear as one sector with
        // two regions.
        EXPECT_EQ(t.Q_Setor.recordCount(), 1);
        EXPECT_EQ(t.Q_Regiao_Venda.recordCount(), 2);
        EXPECT_EQ(setores(), QStringLiteral("2,3"));
        t.btnAdicionaRegiaoClick();
        // Deleting every region lets this showing close.
        ScriptedDialogs dialogs;
        // One round for each link. A fresh reply is queued every time because each deletion asks
        // its own question.
        for (int i = 0; i < 2; ++i) {
            dialogs.expect(QStringLiteral("Deseja excluir registro?"), plat::mrYes);
            t.btnExcluiRegiao->click();
        }
        EXPECT_TRUE(t.Excluiu_Regiao_Representante);
        t.PageControl1->setActivePage(t.tsClientes);  // "Grava" on: the close checks run
        dialogs.expect(kGravar, plat::mrNo);
        t.B_Sair->click();
        EXPECT_FALSE(dialogs.pending());
        EXPECT_EQ(t.modalResult(), plat::mrCancel);
    });
    agente(700, [&](TelaAgente& t) {
        // No link is left after the first showing, so sector 1 is on offer again beside 2 and 3.
        EXPECT_EQ(setores(), QStringLiteral("1,2,3"));
        t.PageControl1->setActivePage(t.tsClientes);
        ScriptedDialogs dialogs;
        // This showing has deleted nothing, so the required region is insisted on. The exception
        // granted by a deletion does not outlast the showing in which it happened.
        dialogs.expect(QStringLiteral("É necessário o Agente possuir um Setor/Região de Venda!!!"));
        t.B_Sair->click();
        EXPECT_FALSE(dialogs.pending());
        EXPECT_NE(t.modalResult(), plat::mrCancel);
        // "Adicionar Todas" links every region; then it closes.
        dialogs.expect(QStringLiteral("Confirma a inclusão de todas as regiões de venda?"),
                       plat::mrYes);
        t.btnAdicionarTodas->click();
        // Sectors 1 and 3 now have linked regions. Sector 2 has no regions to link, so it is not
        // listed here and is the only one still on offer.
        EXPECT_EQ(t.Q_Setor.recordCount(), 2);
        EXPECT_EQ(setores(), QStringLiteral("2"));
        dialogs.expect(kGravar, plat::mrNo);
        t.B_Sair->click();
        EXPECT_FALSE(dialogs.pending());
        EXPECT_EQ(t.modalResult(), plat::mrCancel);
    });
    // Regions 11, 12 and 31 are all linked, and the "no" at closing did not remove them.
    EXPECT_EQ(sql("select count(*) from talda_fin.regiao_representante "
                  "where codigo_representante = 7700"),
              "3");
}

// Adds clients in various states to the agent's screen, for the tests of its clients tab. Agent
// 7700 covers region 11 only, which decides which clients "all" can reach.
class RepresentanteClientesTest : public RepresentanteTest {
  protected:
    void SetUp() override {
        RepresentanteTest::SetUp();
        agente700();
        sql("insert into talda_fin.regiao_representante values (9001, 11, 7700)");
        // Clients 801..805 in region 11, 806 in region 31: 803 blocked, 804
        // blocked then released, 805 once excluded from this agent.
        sql("insert into talda_ven.entidade (id_entidade, codigo_entidade, nome, tipo_entidade, "
            "cpf_cnpj) "
            "select g, g, 'Cliente ' || g, 'J', '11.222.333/0' || g || '-00' from "
            "generate_series(801, 806) g");
        sql("insert into talda_fin.cliente (id_entidade, codigo_cliente, razao_social, "
            "sequencial_regiao_venda) select g, g, 'Cliente ' || g, "
            "case when g = 806 then 31 else 11 end from generate_series(801, 806) g");
        // now() gives the same time throughout a statement, so the block and the release of client
        // 804 carry equal dates. The date alone cannot tell which came last.
        sql("insert into talda_fin.historico_bloqueio_cliente (id_historico_bloqueio, "
            "codigo_cliente, data, tipo) values (1, 803, now(), 'B'), (2, 804, now(), 'B'), "
            "(3, 804, now(), 'D')");
        // The excluding user is someone other than the session's user, so the detaching test can
        // count its own stamps without this one.
        sql("insert into talda_fin.cliente_representante (id_cliente_representante, "
            "codigo_cliente, codigo_representante, data_exclusao, usuario_exclusao) values "
            "(9001, 805, 7700, now(), 'outro')");
        // The client buttons look up the right of the employee whose username is the session's
        // user. It is granted here and withdrawn in the test about the missing right.
        sql("insert into talda_rh.funcionario (codigo_empresa, codigo_funcionario, nome, "
            "username, permite_incluir_agente) values (1, 1, 'Usuário', session_user, 1)");
    }
    // Lists the clients linked to the agent and not excluded, in order of code. The coalesce gives
    // "-" when there are none, since string_agg over no rows is null.
    std::string ativos() {
        return sql(
            "select coalesce(string_agg(codigo_cliente::text, ',' order by "
            "codigo_cliente), '-') from talda_fin.cliente_representante "
            "where codigo_representante = 7700 and data_exclusao is null");
    }
    // Presses "add client" and confirms the dialog in its preset mode, which must be the one for
    // all clients. `acao` can adjust the dialog before OK. The driver must be in place before the
    // click, because the dialog opens inside it.
    void todos(TelaAgente& t,
               const std::function<void(TF_Entidade2_Representante_Adiciona_Cliente&)>& acao = {}) {
        ScriptedModalDriver driver;
        driver.on(QStringLiteral("F_Entidade2_Representante_Adiciona_Cliente"), [&](plat::Form& f) {
            auto& d = static_cast<TF_Entidade2_Representante_Adiciona_Cliente&>(f);
            EXPECT_TRUE(d.rbModo[TF_Entidade2_Representante_Adiciona_Cliente::mTodos]->checked());
            if (acao)
                acao(d);
            d.B_OK->click();
        });
        t.clientes->btnAdicionaCliente->click();
    }
};

TEST_F(RepresentanteClientesTest, TodosSkipsBlockedAndExcludedClientsAndCommitsOnce) {
    agente(700, [&](TelaAgente& t) {
        todos(t);
        // Of the five clients in region 11, 803 is blocked and 805 was excluded, which leaves 801,
        // 802 and 804. Client 806 lies in region 31, outside the agent's area.
        EXPECT_EQ(t.clientes->Q_Cliente_Representante.recordCount(), 3);
        // The links are in place despite this "no", as the next query shows, so attaching clients
        // commits on its own.
        fecha(t, plat::mrNo);
    });
    EXPECT_EQ(outra("select string_agg(codigo_cliente::text, ',' order by codigo_cliente) from "
                    "talda_fin.cliente_representante where data_exclusao is null"),
              "801,802,804");
}

TEST_F(RepresentanteClientesTest, TodosWithoutRegionsAttachesNothingAndAFailureAttachesNone) {
    // Client 802 cannot be linked: the whole attach stops.
    sql("create function public.recusa_cliente_802() returns trigger language plpgsql as $$ "
        "begin if new.codigo_cliente = 802 then raise exception 'recusado'; end if; "
        "return new; end $$");
    sql("create trigger recusa_cliente_802 before insert on talda_fin.cliente_representante "
        "for each row execute function public.recusa_cliente_802()");
    sql("delete from talda_fin.regiao_representante");
    agente(700, [&](TelaAgente& t) {
        // With the region link gone there are no clients to choose from, and confirming the dialog
        // must leave the agent without any.
        todos(t);
        EXPECT_EQ(ativos(), "-");
        // The region is added while the screen stays open. The second attempt must therefore look
        // up the regions afresh, or it would never reach client 802 and the trigger.
        sql("insert into talda_fin.regiao_representante values (9001, 11, 7700)");
        ScriptedDialogs dialogs;
        dialogs.expect(QStringLiteral("Nenhum cliente foi adicionado."));
        todos(t);
        EXPECT_FALSE(dialogs.pending());
        // 801 and 804 could have been linked, yet they must be absent as well: one refused client
        // undoes the whole batch.
        EXPECT_EQ(ativos(), "-");
        // Even after a failed attach the screen must still have a transaction open, since it stays
        // in use and is closed normally below.
        EXPECT_TRUE(modulo().inTransaction());
        fecha(t, plat::mrNo);
    });
    EXPECT_EQ(outra("select count(*) from talda_fin.cliente_representante "
                    "where data_exclusao is null"),
              "0");
}

TEST_F(RepresentanteClientesTest, DetachingStampsTheSelectedAndAtivaBringsThemBack) {
    sql("insert into talda_fin.cliente_representante (id_cliente_representante, "
        "codigo_cliente, codigo_representante) values (9002, 801, 7700), (9003, 802, 7700), "
        "(9004, 804, 7700)");
    agente(700, [&](TelaAgente& t) {
        plat::DataSet& q = t.clientes->Q_Cliente_Representante;
        ASSERT_EQ(q.recordCount(), 3);
        for (int cliente : {801, 802}) {
            ASSERT_TRUE(q.locate(QStringLiteral("CODIGO_CLIENTE"), {plat::Value(cliente)}));
            // Ticks the client's row as the grid's check column would. The edit has to be posted
            // before the next `locate` moves to another row.
            q.edit();
            q.fieldByName(QStringLiteral("SELECAO")).setValue(1);
            q.post();
        }
        ScriptedDialogs dialogs;
        dialogs.expect(QStringLiteral("Todos os clientes selecionados serão excluídos. Confirma?"),
                       plat::mrYes);
        t.clientes->btnExcluiCliente->click();
        EXPECT_EQ(q.recordCount(), 1);
        // Detaching keeps the rows and only stamps them. The count is 2, for 801 and 802; client
        // 805 carries another user's stamp and falls outside the filter.
        EXPECT_EQ(sql("select count(*) from talda_fin.cliente_representante where "
                      "usuario_exclusao = session_user and data_exclusao is not null"),
                  "2");
        // The list now shows excluded clients, here 801, 802 and 805. In this view clients can be
        // activated but not added.
        t.clientes->rbExcluido->click();
        EXPECT_EQ(q.recordCount(), 3);  // with the one excluded before
        EXPECT_TRUE(t.clientes->btnAtivaCliente->isEnabled());
        EXPECT_FALSE(t.clientes->btnAdicionaCliente->isEnabled());
        t.clientes->MarcaClientes(1);
        t.clientes->MarcaClientes(2);  // inverted: none
        t.clientes->MarcaClientes(2);  // inverted again: all
        // Only the end of the message is scripted, so the test does not depend on the words before
        // it.
        dialogs.expect(QStringLiteral("serão ativados novamente. Confirma?"), plat::mrYes);
        t.clientes->btnAtivaCliente->click();
        EXPECT_FALSE(dialogs.pending());
        fecha(t);
    });
    // Activating must clear both the user and the date, also on client 805, whose exclusion was
    // older and made by someone else.
    EXPECT_EQ(sql("select count(*) from talda_fin.cliente_representante where "
                  "usuario_exclusao is not null or data_exclusao is not null"),
              "0");
}

TEST_F(RepresentanteClientesTest, WithoutTheAgentRightTheClientButtonsStopAfterTheMessage) {
    sql("update talda_rh.funcionario set permite_incluir_agente = 0");
    // Gives the agent one active client beside the excluded 805, so that each of the two lists has
    // a row to mark.
    sql("insert into talda_fin.cliente_representante (id_cliente_representante, "
        "codigo_cliente, codigo_representante) values (9002, 801, 7700)");
    agente(700, [&](TelaAgente& t) {
        // Which buttons can be used depends on the list shown: "activate" belongs to the excluded
        // clients, "add" and "remove" to the active ones. The rows are marked first so that an
        // empty selection cannot be what stops the click.
        t.clientes->rbExcluido->click();
        t.clientes->MarcaClientes(1);
        for (plat::SpeedButton* b : {t.clientes->btnAtivaCliente}) {
            ScriptedDialogs dialogs;
            dialogs.expect(QStringLiteral("Usuário sem Permissão"));
            b->click();
            EXPECT_FALSE(dialogs.pending());
            EXPECT_EQ(dialogs.log.size(), 1u);
        }
        t.clientes->rbAtivo->click();
        t.clientes->MarcaClientes(1);
        for (plat::SpeedButton* b :
             {t.clientes->btnAdicionaCliente, t.clientes->btnExcluiCliente}) {
            ScriptedDialogs dialogs;
            dialogs.expect(QStringLiteral("Usuário sem Permissão"));
            b->click();
            EXPECT_FALSE(dialogs.pending());
            // Exactly one dialog means the handler stopped at the refusal and did not go on to a
            // confirmation.
            EXPECT_EQ(dialogs.log.size(), 1u);
        }
        fecha(t);
    });
    // count(column) skips nulls, so "2/1" means two links of which one is excluded. That is the
    // state before the clicks, so neither list was changed.
    EXPECT_EQ(sql("select count(*) || '/' || count(data_exclusao) from "
                  "talda_fin.cliente_representante where codigo_representante = 7700"),
              "2/1");
}

TEST_F(RepresentanteClientesTest, TheDocumentColumnFollowsTheLegalForm) {
    struct Caso {
        int item;
        const char* legenda;
    } casos[] = {{0, "CNPJ"}, {1, "CPF"}, {2, "NºDocumento"}};
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.item);
        // The detail is loaded again for each case, so the legal form chosen in one does not carry
        // over to the next.
        detalhe->PreparaDetalhe(700, false);
        // The form is changed on the detail without being saved, so the agent's screen has to take
        // it from there and not from the stored party.
        detalhe->dbrgFormaJuridica->setItemIndex(c.item);
        // Party 0 is passed because the detail has already been prepared above; loading party 700
        // again would lose the form just chosen.
        agente(0, [&](TelaAgente& t) {
            EXPECT_EQ(t.clientes->grdClientes->columns()[2].title, QString::fromUtf8(c.legenda));
            fecha(t);
        });
    }
}

}  // namespace
