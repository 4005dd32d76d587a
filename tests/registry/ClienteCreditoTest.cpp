// The client screen's credit tab: its credit-limit requests, one pending at a
// time, written through the screen's own request editor.
#include <gtest/gtest.h>

#include "RegistryFixture.h"
#include "TelaClienteFixture.h"
#include "frame/U_Erro.h"
#include "frame/U_TALDA.h"
#include "frame/forms/U_PesquisaGlobal.h"
#include "registry/U_Entidade2_Cliente.h"
#include "registry/U_Entidade2_Cliente_Documento_Credito.h"
#include "registry/U_Entidade2_Cliente_Solicitacao_Credito.h"
#include "registry/U_Entidade2_Detalhe.h"
#include "registry/U_Simulador_Credito.h"
#include "support/DemoData.h"
#include "support/Scripted.h"
#include "ui/Dialogs.h"

namespace clientecreditotest {

using registry::TF_Entidade2_Cliente;
using registry::TF_Entidade2_Cliente_Documento_Credito;
using registry::TF_Entidade2_Cliente_Solicitacao_Credito;
using testsupport::ScriptedDialogs;
using testsupport::ScriptedModalDriver;

namespace {

// Base for the credit-tab tests: one client, 19906, with a registration type open to the session's
// user and with credit approval switched on. The document and simulator fixtures below extend it.
// Tests pass the user's actions to abre() and script the editors with a driver of their own inside
// the lambda.
class ClienteCreditoTest : public telaclientefixture::TelaClienteTest {
  protected:
    void cadastros() override {
        empresas("(1, 'Empresa Matriz', '11.222.333/0001-81')");
        parametrosDeCliente();
        // Situation 2 carries the code '7'. The two differ on purpose of the checks below: the
        // user types 7, and the request stores 2.
        sql("insert into talda_fin.situacao_cliente values (2, '7', 'ESPECIAL')");
        sql("insert into talda_ven.entidade (id_entidade, codigo_entidade, nome, fantasia, "
            "tipo_entidade, cpf_cnpj, cep, endereco, numero, bairro, cidade, uf, rg_inscricao, "
            "numero_rg, fone, data_cadastro) values (19906, 19906, 'Parte', 'Fantasia', 'F', "
            "'123.456.789-09', '14010-060', 'Rua Álvares Cabral', '100', 'Centro', "
            "'Ribeirão Preto', 'SP', 'ISENTO', '1234', '1633334444', current_date)");
        sql("insert into talda_fin.cliente (id_entidade, codigo_cliente, razao_social, "
            "tipo_pessoa, cgc, cep, cep_cobranca, sequencial_situacao_cliente, "
            "especie_pagamento, tipo_troca, status_compra, origem) values (19906, 19906, "
            "'Parte', 'F', '123.456.789-09', '14010-060', '14010-060', 1, 'CO', 'CH', 1, 'C')");
        sql("insert into talda_ven.relacionamento_entidade values (nextval("
            "'talda_ven.sq_relacionamento_entidade'), 19906, 11)");
        sql("insert into talda_fin.tipo_cadastro (id_tipo_cadastro, codigo, descricao) "
            "values (1, 1, 'Produtor')");
        sql("insert into talda_fin.tipo_cadastro_usuario values (1, session_user)");
        // No where clause is needed, since the client inserted above is the one in this data.
        sql("update talda_fin.cliente set id_tipo_cadastro = 1");
        // The credit tab shows only when this setting is 1, so tests that use the tab depend on
        // it.
        sql("update talda.config_talda set aprovacao_limite_credito = 1");
    }

    // Opens the client screen of the party and plays the user in it; leaves
    // it without saving the client.
    void abre(const std::function<void(TF_Entidade2_Cliente&)>& acao) {
        ScriptedModalDriver driver;
        abreCliente(driver, 19906, acao, false, true);
    }
    // Searches the screen's child objects by name. findChild returns null when no button has that
    // name, so a misspelt name fails at the first use of the result.
    static plat::SpeedButton* botao(TF_Entidade2_Cliente& t, const char* nome) {
        return t.findChild<plat::SpeedButton*>(QString::fromLatin1(nome));
    }
    // Inserts a request directly, without the editor, so a test can start from a situation the
    // screen would not create itself. The value is always 700 and the date is the current time.
    void solicitacao(int id, const char* situacao) {
        sql("insert into talda_fin.limite_solicitacao (id_limite_solicitacao, codigo_cliente, "
            "data, usuario, valor_solicitado, motivo, situacao) values (" +
            std::to_string(id) + ", 19906, localtimestamp(0), session_user, 700, 'M', '" +
            situacao + "')");
    }
};

}  // namespace

TEST_F(ClienteCreditoTest, TheCreditTabIsShownOnlyWithCreditApproval) {
    // Only 1 shows the tab. The value 2 is tried as well, so a check for any non-zero setting
    // would fail here.
    for (const int aprovacao : {0, 1, 2}) {
        SCOPED_TRACE(aprovacao);
        // The setting is changed before the screen is opened, and the screen is opened anew for
        // each value.
        sql("update talda.config_talda set aprovacao_limite_credito = " +
            std::to_string(aprovacao));
        abre([&](TF_Entidade2_Cliente& t) {
            EXPECT_EQ(t.TbSCredito->tabVisible(), aprovacao == 1);
        });
    }
}

// Follows a request from creation to deletion. While it is pending the add button is disabled, and
// deleting it enables the button again.
TEST_F(ClienteCreditoTest, ANewRequestIsPendingAndBlocksAnotherUntilItIsDeleted) {
    abre([&](TF_Entidade2_Cliente& t) {
        EXPECT_TRUE(botao(t, "B_AdicionaLimite")->isEnabled());
        ScriptedModalDriver editor;
        editor.on(QStringLiteral("F_Entidade2_Cliente_Solicitacao_Credito"), [](plat::Form& f) {
            auto& d = static_cast<TF_Entidade2_Cliente_Solicitacao_Credito&>(f);
            EXPECT_TRUE(d.dbeValorSolicitado->isEnabled());
            EXPECT_TRUE(d.dbeCodigoSituacao->isEnabled());
            // The simulator button is hidden for this company. The simulator fixture further down
            // changes the company's line of business, and there the button is visible.
            EXPECT_FALSE(d.btnSimulador->isVisibleTo(&d));
            d.MainTable->fieldByName(QStringLiteral("VALOR_SOLICITADO")).setValue(1500);
            d.MainTable->fieldByName(QStringLiteral("CODIGO_SITUACAO"))
                .setValue(QStringLiteral("7"));
            d.MainTable->fieldByName(QStringLiteral("OBSERVACAO"))
                .setValue(QStringLiteral("Safra nova"));
            // Setting the field from code does not move focus out of the control, so its exit
            // handler is called by hand to look up the description.
            d.dbeCodigoSituacaoExit();
            EXPECT_EQ(d.lblDescricaoSituacao->text(), QStringLiteral("ESPECIAL"));
            testsupport::userClick(d.B_Grava);
            EXPECT_FALSE(d.isVisible());
        });
        testsupport::userClick(botao(t, "B_AdicionaLimite"));
        EXPECT_FALSE(botao(t, "B_AdicionaLimite")->isEnabled());
        EXPECT_TRUE(botao(t, "B_ExcluiLimite")->isEnabled());
        EXPECT_EQ(t.Q_Limite.fieldByName(QStringLiteral("DESC_SITUACAO")).asString(),
                  QStringLiteral("Pendente"));
        EXPECT_EQ(t.Q_Limite.fieldByName(QStringLiteral("DESCRICAO")).asString(),
                  QStringLiteral("ESPECIAL"));
        // Joins the whole record into one text: situation P for pending, situation id 2 for the
        // typed code 7, no origin, the session's user, and equal request and situation dates
        // within 300 seconds of now. A null in any part would make the whole text null. Reading
        // through another session also shows that the save was committed.
        EXPECT_EQ(outra("select codigo_cliente || ' ' || situacao || ' ' || valor_solicitado "
                        "|| ' ' || sequencial_situacao_cliente || ' ' || observacao || ' ' || "
                        "(origem is null) || ' ' || (usuario = session_user) || ' ' || "
                        "(data = data_situacao) || ' ' || "
                        "(abs(extract(epoch from data - localtimestamp(0))) < 300) "
                        "from talda_fin.limite_solicitacao"),
                  "19906 P 1500.00 2 Safra nova true true true true");

        ScriptedDialogs dialogs;
        dialogs.expect(QStringLiteral("Deseja excluir registro?"), plat::mrYes);
        testsupport::userClick(botao(t, "B_ExcluiLimite"));
        EXPECT_FALSE(dialogs.pending());
        // With no pending request left, the buttons swap back: adding is possible and deleting is
        // not.
        EXPECT_TRUE(botao(t, "B_AdicionaLimite")->isEnabled());
        EXPECT_FALSE(botao(t, "B_ExcluiLimite")->isEnabled());
        EXPECT_TRUE(t.Q_Limite.isEmpty());
    });
    EXPECT_EQ(outra("select count(*) from talda_fin.limite_solicitacao"), "0");
}

// Tries each situation other than pending, with a pending request beside it, and expects both
// requests to survive.
TEST_F(ClienteCreditoTest, OnlyAPendingRequestIsDeleted) {
    for (const char* situacao : {"E", "A", "C"}) {
        SCOPED_TRACE(situacao);
        sql("delete from talda_fin.limite_solicitacao");
        solicitacao(1, situacao);
        solicitacao(2, "P");
        abre([&](TF_Entidade2_Cliente& t) {
            // The list opens on the pending request, id 2, so the delete button is enabled. Moving
            // to the next row then puts the other request under the same button, and the click
            // itself has to refuse it.
            ASSERT_TRUE(botao(t, "B_ExcluiLimite")->isEnabled());
            t.Q_Limite.next();  // the older request
            ScriptedDialogs dialogs;
            dialogs.expect(QStringLiteral("Solicitação não está pendente, não pode ser excluída!"));
            testsupport::userClick(botao(t, "B_ExcluiLimite"));
            EXPECT_FALSE(dialogs.pending());
        });
        // Ordering by id gives a fixed text, for example "EP" for the first case, so a deletion of
        // either row would show.
        EXPECT_EQ(sql("select string_agg(situacao, '' order by id_limite_solicitacao) "
                      "from talda_fin.limite_solicitacao"),
                  std::string(situacao) + "P");
    }
}

// Opens a request already in situation E. Its value and situation are locked, and the observation
// can still be saved.
TEST_F(ClienteCreditoTest, AnExistingRequestTakesOnlyANewObservation) {
    solicitacao(1, "E");
    abre([&](TF_Entidade2_Cliente& t) {
        ScriptedModalDriver editor;
        editor.on(QStringLiteral("F_Entidade2_Cliente_Solicitacao_Credito"), [](plat::Form& f) {
            auto& d = static_cast<TF_Entidade2_Cliente_Solicitacao_Credito&>(f);
            EXPECT_FALSE(d.dbeValorSolicitado->isEnabled());
            EXPECT_FALSE(d.dbeCodigoSituacao->isEnabled());
            EXPECT_FALSE(d.sbSituacao->isEnabled());
            d.MainTable->fieldByName(QStringLiteral("OBSERVACAO"))
                .setValue(QStringLiteral("Ver balanço"));
            testsupport::userClick(d.B_Grava);
        });
        testsupport::userClick(botao(t, "B_ModificaLimite"));
    });
    // 700.00 is the value that solicitacao() inserted and E its situation, so the save changed
    // nothing but the observation.
    EXPECT_EQ(outra("select situacao || ' ' || valor_solicitado || ' ' || observacao "
                    "from talda_fin.limite_solicitacao"),
              "E 700.00 Ver balanço");
}

// Types a situation code that does not exist and checks the three consequences: an error is shown,
// the editor stays open with the record still in edit, and nothing is stored.
TEST_F(ClienteCreditoTest, AnUnknownRequestedSituationRollsBackAndKeepsTheEditorOpen) {
    abre([&](TF_Entidade2_Cliente& t) {
        ScriptedModalDriver editor;
        QStringList erros;
        // Collects each error text in a list instead of checking it on the spot, so the test can
        // also require that exactly one error appeared.
        editor.on("TF_Erro", [&](plat::Form& f) {
            erros << static_cast<frame::TF_Erro&>(f).Memo1->text();
            f.closeForm();
        });
        editor.on(QStringLiteral("F_Entidade2_Cliente_Solicitacao_Credito"), [&](plat::Form& f) {
            auto& d = static_cast<TF_Entidade2_Cliente_Solicitacao_Credito&>(f);
            d.MainTable->fieldByName(QStringLiteral("VALOR_SOLICITADO")).setValue(900);
            d.MainTable->fieldByName(QStringLiteral("CODIGO_SITUACAO"))
                .setValue(QStringLiteral("99"));
            testsupport::userClick(d.B_Grava);
            EXPECT_TRUE(d.isVisible());
            EXPECT_TRUE(d.MainTable->editing());
            // The record is still in edit after the failed save, so it is cancelled before the
            // modal result closes the editor.
            d.MainTable->cancel();
            d.setModalResult(plat::mrCancel);
        });
        testsupport::userClick(botao(t, "B_AdicionaLimite"));
        ASSERT_EQ(erros.size(), 1);
        EXPECT_TRUE(erros[0].contains(QStringLiteral("não é um valor numérico válido")))
            << erros[0].toStdString();
        // The failed request left nothing pending behind, so a new one may be added.
        EXPECT_TRUE(botao(t, "B_AdicionaLimite")->isEnabled());
    });
    EXPECT_EQ(outra("select count(*) from talda_fin.limite_solicitacao"), "0");
}

// Two registration types with their document types; the client is of the
// first and already holds its income-tax return.
class DocumentoCreditoTest : public ClienteCreditoTest {
  protected:
    // The base setup runs first, because the rows below refer to the client and to registration
    // type 1, which it creates.
    void SetUp() override {
        ClienteCreditoTest::SetUp();
        sql("insert into talda_fin.tipo_cadastro (id_tipo_cadastro, codigo, descricao) "
            "values (2, 2, 'Revenda')");
        // The last value is the term in days: 30 for Matrícula, 5 for CAR, and none for the tax
        // return. Document type 20 belongs to registration type 2, so this client may not use it.
        sql("insert into talda_fin.tipo_cadastro_documento values (10, 1, 'Matrícula', 30), "
            "(11, 1, 'Declaração de IR', null), (12, 1, 'CAR', 5), "
            "(20, 2, 'Contrato social', 15)");
        // The client holds document type 11 from the start. No delivery date is given, so the
        // tests find it still undelivered.
        sql("insert into talda_fin.cliente_documentos (id_cliente_documento, codigo_cliente, "
            "id_tipo_cadastro_documento, data_vencimento) values (900, 19906, 11, "
            "localtimestamp(0))");
    }
};

// Tries a document type of the wrong registration type, then picks a valid one from the search and
// checks the due date worked out from its term.
TEST_F(DocumentoCreditoTest, ANewDocumentIsOfTheClientsTypeNotHeldYetAndDueByItsTerm) {
    abre([&](TF_Entidade2_Cliente& t) {
        ScriptedModalDriver driver;
        QStringList oferecidos;
        driver.on(QStringLiteral("F_PesquisaGlobal"), [&](plat::Form& f) {
            auto& p = dynamic_cast<forms::TF_PesquisaGlobal&>(f);
            // The search has to be run before its rows can be read. The descriptions are collected
            // from column 0 by row number, which leaves the choice of row to locate() afterwards.
            p.B_Pesquisa->click();
            for (int r = 0; r < p.Query->recordCount(); ++r)
                oferecidos << p.Query->valueAt(r, 0).toString();
            ASSERT_TRUE(p.Query->locate(QStringLiteral("Código"), {plat::Value(10LL)}));
            p.B_OK->click();
        });
        driver.on(QStringLiteral("F_Entidade2_Cliente_Documento_Credito"), [&](plat::Form& f) {
            auto& d = static_cast<TF_Entidade2_Cliente_Documento_Credito&>(f);
            // A type of the other registration type, typed by hand, is refused.
            d.MainTable->fieldByName(QStringLiteral("ID_TIPO_CADASTRO_DOCUMENTO")).setValue(20);
            ScriptedDialogs dialogs;
            dialogs.expect(QStringLiteral(
                "Este documento não pertence ao tipo de cadastro informado no cliente !"));
            // The exit handler returns false to refuse the type. The search called next replaces
            // the refused 20 with 10, so the save below works on a valid type.
            EXPECT_FALSE(d.dbeTipoDocumentoExit());
            EXPECT_FALSE(dialogs.pending());
            d.sbTipoDocumentoClick();
            EXPECT_EQ(d.MainTable->fieldByName(QStringLiteral("DESCRICAO")).asString(),
                      QStringLiteral("Matrícula"));
            testsupport::userClick(d.B_Grava);
            EXPECT_FALSE(d.isVisible());
        });
        testsupport::userClick(botao(t, "B_AdicionaDocumento"));
        // Registration type 1 has document types 10, 11 and 12. Type 11 is already held, which
        // leaves Matrícula and CAR, and type 20 belongs to the other registration type.
        EXPECT_EQ(oferecidos, (QStringList{QStringLiteral("Matrícula"), QStringLiteral("CAR")}));
        EXPECT_EQ(t.Q_Documentacao.recordCount(), 2);
    });
    // Row 900 is the one from the setup, so it is left out. The new one must be due 30 days from
    // now, the term of type 10, with 300 seconds allowed for the run, and not yet delivered.
    EXPECT_EQ(outra("select id_tipo_cadastro_documento || ' ' || "
                    "(abs(extract(epoch from data_vencimento - (localtimestamp(0) + "
                    "interval '30 days'))) < 300) || ' ' || (data_entrega is null) "
                    "from talda_fin.cliente_documentos where id_cliente_documento <> 900"),
              "10 true true");
}

// One click on the register button stamps the user and the time. After that neither registering
// again nor deleting is offered.
TEST_F(DocumentoCreditoTest, RegisteringADeliveryStampsItOnceAndLocksTheDocument) {
    abre([&](TF_Entidade2_Cliente& t) {
        ASSERT_TRUE(botao(t, "B_RegistrarDocumento")->isEnabled());
        EXPECT_TRUE(botao(t, "B_ExcluiDocumento")->isEnabled());
        testsupport::userClick(botao(t, "B_RegistrarDocumento"));
        EXPECT_FALSE(botao(t, "B_RegistrarDocumento")->isEnabled());
        EXPECT_FALSE(botao(t, "B_ExcluiDocumento")->isEnabled());
        // Written in the module's session, left for it to commit.
        auto q = frame::AbreConsulta(
            QStringLiteral("select (usuario = session_user) || ' ' || "
                           "(abs(extract(epoch from data_entrega - localtimestamp(0))) < 300) "
                           "from talda_fin.cliente_documentos"));
        EXPECT_EQ(q->field(0).asString(), QStringLiteral("true true"));
        ScriptedDialogs dialogs;
        dialogs.expect(QStringLiteral("Documentação já foi entregue, não pode ser excluída!"));
        // The button is disabled by now, so the handler is called directly. This shows that the
        // handler checks the delivery itself and does not rely on the button's state.
        t.B_ExcluiDocumentoClick();
        EXPECT_FALSE(dialogs.pending());
    });
    EXPECT_EQ(sql("select count(*) from talda_fin.cliente_documentos"), "1");
}

// The counterpart of the refusal above: without a delivery date the document goes after a
// confirmation, and another session sees the table empty.
TEST_F(DocumentoCreditoTest, AnUndeliveredDocumentIsDeleted) {
    abre([&](TF_Entidade2_Cliente& t) {
        ScriptedDialogs dialogs;
        dialogs.expect(QStringLiteral("Deseja excluir registro?"), plat::mrYes);
        testsupport::userClick(botao(t, "B_ExcluiDocumento"));
        EXPECT_FALSE(dialogs.pending());
        EXPECT_TRUE(t.Q_Documentacao.isEmpty());
    });
    EXPECT_EQ(outra("select count(*) from talda_fin.cliente_documentos"), "0");
}

// A farming company with two crops priced since 2000: soy at 120,00 a sack,
// 60 sacks a hectare, 60 kg a sack; millet at 50,00 a unit with no known
// productivity.
class SimuladorCreditoTest : public ClienteCreditoTest {
  protected:
    // Builds on the credit fixture and then makes the company a farming one. The prices are dated
    // 2000-01-01, so they are already in force whenever the tests run.
    void SetUp() override {
        ClienteCreditoTest::SetUp();
        sql("update talda_fis.empresa set ramo_atividade = 'AGRI'");
        sql("insert into talda_agr.cultura values (1, 'SOJ', 'Soja', 60, 60, 'SC'), "
            "(2, 'MIL', 'Milheto', 0, 1, 'UN')");
        sql("insert into talda_agr.cultura_preco values (1, '2000-01-01', 120), "
            "(2, '2000-01-01', 50)");
    }
};

// Quantity is value divided by price. Soy: 12000 / 120 = 100 sacks, 100 x 60 = 6000 kg, and 100 /
// 60 = 1.67 hectares, shown as 2. Millet: 12000 / 50 = 240 units at 1 kg each, with 0 hectares
// because its productivity is 0. An unknown crop clears the texts and shows zeros.
TEST_F(SimuladorCreditoTest, TheCropGivesTheQuantityPerHectareAndInKilograms) {
    const struct {
        const char* cultura;
        const char* descricao;
        const char* quantidade;
        const char* unidade;
        const char* ha;
        const char* kg;
    } casos[] = {
        {"SOJ", "Soja", "100", "SC", "2", "6.000,000"},
        {"MIL", "Milheto", "240", "UN", "0", "240,000"},
        {"XXX", "", "", "", "0", "0,000"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.cultura);
        auto* s = plat::Form::create<registry::TF_Simulador_Credito>();
        // The value is set before showModal(), and the form shows it formatted once it opens.
        s->Valor = plat::Currency::fromInt(12000);
        ScriptedModalDriver driver;
        driver.on(QStringLiteral("F_Simulador_Credito"), [&](plat::Form&) {
            EXPECT_EQ(s->edValor->text(), QStringLiteral("12.000,00"));
            s->edCultura->setText(QString::fromLatin1(c.cultura));
            // setText does not leave the control, so the exit handler that does the calculation is
            // called by hand.
            s->edCulturaExit();
            EXPECT_EQ(s->lblCultura->text(), QString::fromUtf8(c.descricao));
            EXPECT_EQ(s->edQuantidade->text(), QString::fromLatin1(c.quantidade));
            EXPECT_EQ(s->lblUnidade->text(), QString::fromLatin1(c.unidade));
            EXPECT_EQ(s->edHA->text(), QString::fromLatin1(c.ha));
            EXPECT_EQ(s->edKG->text(), QString::fromUtf8(c.kg));
            s->setModalResult(plat::mrCancel);
        });
        // The handler above runs inside this call and ends it through the modal result. The form
        // is then released, so each case starts with a fresh one.
        s->showModal();
        s->release();
    }
}

// Runs the same steps twice, leaving the simulator by cancel and then by OK. In both runs 2.400,00
// is typed there, so only the button decides which value the request keeps.
TEST_F(SimuladorCreditoTest, OkCopiesTheSimulatedValueIntoANewRequestAndCancelLeavesIt) {
    for (const bool ok : {false, true}) {
        SCOPED_TRACE(ok);
        // The request saved in the first round is still pending and would keep the add button
        // disabled, so it is removed before the screen opens again.
        sql("delete from talda_fin.limite_solicitacao");
        abre([&](TF_Entidade2_Cliente& t) {
            ScriptedModalDriver driver;
            driver.on(QStringLiteral("F_Simulador_Credito"), [&](plat::Form& f) {
                auto& s = static_cast<registry::TF_Simulador_Credito&>(f);
                EXPECT_TRUE(s.B_OK->isEnabled());
                // The simulator starts from the value already typed in the request, 1000, and not
                // from zero.
                EXPECT_EQ(s.edValor->text(), QStringLiteral("1.000,00"));
                s.edValor->setText(QStringLiteral("2.400,00"));
                if (ok)
                    testsupport::userClick(s.B_OK);
                else
                    testsupport::userClick(s.B_Cancela);
            });
            driver.on(
                QStringLiteral("F_Entidade2_Cliente_Solicitacao_Credito"), [&](plat::Form& f) {
                    auto& d = static_cast<TF_Entidade2_Cliente_Solicitacao_Credito&>(f);
                    ASSERT_TRUE(d.btnSimulador->isVisibleTo(&d));
                    d.MainTable->fieldByName(QStringLiteral("VALOR_SOLICITADO")).setValue(1000);
                    // The simulator is modal, so this click returns only after its handler has
                    // run. The save that follows therefore stores the value as the simulator left
                    // it.
                    testsupport::userClick(d.btnSimulador);
                    testsupport::userClick(d.B_Grava);
                });
            testsupport::userClick(botao(t, "B_AdicionaLimite"));
        });
        // OK gives 2400.00, the simulated value, and cancel leaves the 1000.00 typed in the
        // request.
        EXPECT_EQ(outra("select valor_solicitado from talda_fin.limite_solicitacao"),
                  ok ? "2400.00" : "1000.00");
    }
}

}  // namespace clientecreditotest
