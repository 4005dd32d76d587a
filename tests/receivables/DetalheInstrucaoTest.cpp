// The title detail's instructions: the editor's checks, the order and rights
// of deletion, which rows may change, the title read again after an
// instruction the database applied to it, and the observation dialog.
#include <QTest>
#include <functional>

#include <gtest/gtest.h>

#include "db/Database.h"
#include "frame/U_Erro.h"
#include "frame/forms/U_PesquisaGlobal.h"
#include "receivables/TituloFixture.h"
#include "receivables/U_Titulo_Receber_Novo_Detalhe_Instrucao.h"
#include "receivables/U_Titulo_Receber_Novo_Observacao_Instrucao.h"
#include "support/DemoData.h"
#include "support/Scripted.h"

namespace detalheinstrucaotest {
namespace {

using receivables::TF_Titulo_Receber_Novo_Detalhe;
using receivables::TF_Titulo_Receber_Novo_Detalhe_Instrucao;
using testsupport::ScriptedDialogs;
using testsupport::ScriptedModalDriver;

// Drives the receivable title's detail form and its instruction editor through the list, against a
// database loaded with demo rows. A test hands altera() a body, which runs while the detail is
// open and registers further handlers for the windows it opens. The detail and the editor work on
// the same Q_Instrucao dataset, so a test types by setting fields of that query and then clicks
// the editor's buttons. Window handlers and expected messages have to be registered before the
// click that raises them. Once altera() returns the detail has closed, and SQL shows what really
// reached the tables.
const char* const kDetalhe = "F_Titulo_Receber_Novo_Detalhe";
const char* const kEditor = "F_Titulo_Receber_Novo_Detalhe_Instrucao";
// Compared as a whole with the message shown, so accents and punctuation have to match the form's
// text.
const QString kOrdem = QStringLiteral(
    "Exclusão Não Permitida! As instruções que estão configuradas para atualizar dados do titulo "
    "devem ser excluídas de acordo com a ordem de criação das mesmas, a última criada deverá ser "
    "a primeira a ser excluída.");
// Shared by two refusals, deleting the row and saving a change to it.
const QString kDevolucao = QStringLiteral(
    "Esta instrução foi gerada através da uma devolução financeira, utilize este programa "
    "(Devolução Financeira) para efetuar a manutenção da instrução.");

// Adds to the title fixture the instruction rows and the steps that the tests below share.
class DetalheInstrucaoTest : public titulotest::TituloTest {
  protected:
    // The demo instructions are loaded after the base fixture is ready and before cria(), so the
    // rows are in place by the time a test searches for a title.
    void SetUp() override {
        TituloTest::SetUp();
        admin(testsupport::sourceFile("db/demo/350_demo_titulo_instrucao.sql"));
        cria();
    }

    // The detail in edit mode over one title, as the list's B_Altera opens it.
    void altera(qint64 chave, ScriptedModalDriver& driver,
                const std::function<void(TF_Titulo_Receber_Novo_Detalhe&)>& faz) {
        // The search must leave this one title in the list, otherwise the click below could open
        // another. A failed ASSERT returns from altera() only: faz never runs, and the calling
        // test goes on to its final checks.
        abrePorChave(chave);
        ASSERT_EQ(chaves(), QStringList{QString::number(chave)});
        // Captures by reference are sound here because the click below returns only after the
        // detail has closed, while faz and the caller's locals still exist.
        driver.on(kDetalhe, [&](plat::Form&) {
            faz(*detalhe());
            // An ASSERT that fails inside faz leaves only that lambda, so the detail is closed
            // here in that case too and the click can return. A body that has already closed the
            // form is left alone.
            if (detalhe()->isVisible())
                detalhe()->B_Sair->click();
        });
        l->B_Altera->click();
    }

    // Moves the detail's own cursor, which also brings the delete and modify buttons in line with
    // the row reached. It gives false when the key is not among the title's instructions, so
    // callers assert on it before clicking.
    static bool vaiPara(TF_Titulo_Receber_Novo_Detalhe& d, qint64 chave) {
        return d.Q_Instrucao->locate("SEQUENCIAL_INSTRUCAO_RECEBER",
                                     {plat::Value(static_cast<long long>(chave))});
    }

    // Reads by row and column index instead of stepping through the dataset, so the row a test has
    // selected remains the current one.
    static QStringList chavesInstrucao(TF_Titulo_Receber_Novo_Detalhe& d) {
        plat::Query& q = *d.Q_Instrucao;
        QStringList out;
        const int c = q.fieldByName("SEQUENCIAL_INSTRUCAO_RECEBER").index();
        for (int r = 0; r < q.recordCount(); ++r)
            out << q.valueAt(r, c).toString();
        return out;
    }

    // Reads the stored column, not the record held by the form, so it tells a change the database
    // made from one that is only on screen. The result is text with its scale, such as "1200.00".
    std::string valor(qint64 chave) {
        return sql("select valor from talda_fin.titulo_receber where sequencial_titulo_receber = " +
                   std::to_string(chave));
    }

    // Leaves the editor dropping what was typed, as a user answering "No".
    static void fecha(ScriptedDialogs& dialogs, plat::Form& e) {
        // The answer is queued first because closeForm() asks the question before it returns. Call
        // this only with unsaved changes in the editor: without them the expected question would
        // stay pending.
        dialogs.expect("Dados alterados. Deseja gravar o registro?", plat::mrNo);
        e.closeForm();
    }

    // Fills a new instruction in the editor and saves it.
    static void preenche(TF_Titulo_Receber_Novo_Detalhe& d,
                         TF_Titulo_Receber_Novo_Detalhe_Instrucao& e, int codigo,
                         const QString& complemento, const QString& observacao = {}) {
        // The editor has to be open on a new row already. The fields belong to the detail's query,
        // which the editor edits directly.
        plat::Query& q = *d.Q_Instrucao;
        q.fieldByName("CODIGO_INSTRUCAO_COBRANCA").setAsInteger(codigo);
        // Setting the field does not move the focus, so the exit handler is called by hand. It has
        // to run before the complement is set, since it writes the complement itself for some
        // codes: code 1, for example, gets ".".
        e.DBEdit1Exit();
        // A null complement, passed as {}, keeps whatever the exit handler put there, while an
        // empty but non-null string would be written to the field.
        if (!complemento.isNull())
            q.fieldByName("COMPLEMENTO").setAsString(complemento);
        if (!observacao.isEmpty())
            q.fieldByName("OBSERVACAO").setAsString(observacao);
        testsupport::userClick(e.B_Grava);
    }
};

// Title 90702 starts at 2000 with two instructions that changed its value. Deleting 90712 brings
// it to 1800 and deleting 90711 then brings it to 1200, each deletion undoing one step.
TEST_F(DetalheInstrucaoTest, TitleUpdatingInstructionsAreDeletedLastCreatedFirst) {
    ScriptedDialogs dialogs;
    ScriptedModalDriver driver;
    altera(90702, driver, [&](TF_Titulo_Receber_Novo_Detalhe& d) {
        EXPECT_EQ(titulo().fieldByName("VALOR").asCurrency(), plat::Currency::fromInt(2000));
        ASSERT_TRUE(vaiPara(d, 90711));
        // The confirmation comes first and the refusal only after the Yes. Row 90711 is refused
        // because 90712 was created later and still exists.
        dialogs.expect("Deseja excluir registro?", plat::mrYes).expect(kOrdem);
        testsupport::userClick(d.b_del_instrucao);
        EXPECT_EQ(chavesInstrucao(d), (QStringList{"90711", "90712"}));

        ASSERT_TRUE(vaiPara(d, 90712));
        dialogs.expect("Deseja excluir registro?", plat::mrYes);
        testsupport::userClick(d.b_del_instrucao);
        EXPECT_EQ(chavesInstrucao(d), QStringList{"90711"});
        // The database put the value back; the record shows it.
        EXPECT_EQ(titulo().fieldByName("VALOR").asCurrency(), plat::Currency::fromInt(1800));

        ASSERT_TRUE(vaiPara(d, 90711));
        dialogs.expect("Deseja excluir registro?", plat::mrYes);
        testsupport::userClick(d.b_del_instrucao);
        EXPECT_TRUE(d.Q_Instrucao->isEmpty());
        // The title is back at its value from before both instructions. No update is pending
        // because the new value was read from the database, not typed into the record.
        EXPECT_EQ(titulo().fieldByName("VALOR").asCurrency(), plat::Currency::fromInt(1200));
        EXPECT_FALSE(titulo().updatesPending());
    });
    EXPECT_FALSE(dialogs.pending());
    EXPECT_EQ(valor(90702), "1200.00");
}

// Two kinds of refusal are told apart: a row already sent or returned has its delete button
// disabled, while a goods return's row keeps the button and is refused on the click.
TEST_F(DetalheInstrucaoTest, SentRowsCannotBeDeletedAndAGoodsReturnRowIsRefused) {
    struct Caso {
        qint64 chave;
        bool exclui;
    };
    const Caso casos[] = {{90701, false},  // remittance, no return
                          {90702, false},  // return only
                          {90703, true},   // neither
                          {90704, true}};  // a goods return's: refused when tried
    ScriptedDialogs dialogs;
    ScriptedModalDriver driver;
    altera(90701, driver, [&](TF_Titulo_Receber_Novo_Detalhe& d) {
        for (const Caso& c : casos) {
            // Each move must update both the toolbar button and the menu item, since either one
            // can start a deletion.
            ASSERT_TRUE(vaiPara(d, c.chave));
            EXPECT_EQ(d.b_del_instrucao->isEnabled(), c.exclui) << c.chave;
            EXPECT_EQ(d.Exclui2->isEnabled(), c.exclui) << c.chave;
        }
        ASSERT_TRUE(vaiPara(d, 90704));
        // The row is recognised as a goods return's only after the user confirms, so two dialogs
        // are expected in this order.
        dialogs.expect("Deseja excluir registro?", plat::mrYes).expect(kDevolucao);
        testsupport::userClick(d.b_del_instrucao);

        // Changing its observation is refused too; the editor stays with what was typed.
        driver.on(kEditor, [&](plat::Form& f) {
            // When changing an existing row the code is locked, so the observation is edited
            // instead.
            auto& e = static_cast<TF_Titulo_Receber_Novo_Detalhe_Instrucao&>(f);
            EXPECT_FALSE(e.DBEdit1->isEnabled());
            d.Q_Instrucao->fieldByName("OBSERVACAO").setAsString("Outra observação");
            dialogs.expect(kDevolucao);
            testsupport::userClick(e.B_Grava);
            EXPECT_TRUE(e.isVisible());
            // The refused save must not cancel the edit. The text is still in the dataset, which
            // is why closing afterwards asks whether to save.
            EXPECT_EQ(d.Q_Instrucao->fieldByName("OBSERVACAO").asString(), "Outra observação");
            fecha(dialogs, e);
        });
        testsupport::userClick(d.b_mod_Instrucao);
        ASSERT_TRUE(vaiPara(d, 90703));
        dialogs.expect("Deseja excluir registro?", plat::mrYes);
        // Ctrl+Delete in the grid is a second way to delete and asks the same question. The grid
        // needs the focus to receive the key.
        d.DBGrid2->setFocus();
        QTest::keyClick(d.DBGrid2, Qt::Key_Delete, Qt::ControlModifier);
    });
    EXPECT_FALSE(dialogs.pending());
    // Both keys are queried at once: 90703 must be gone, and 90704 must still hold its original
    // text. The coalesce matters because string_agg skips nulls, so a surviving row without an
    // observation would otherwise go unnoticed.
    EXPECT_EQ(
        sql("select string_agg(sequencial_instrucao_receber || ':' || coalesce(observacao, '-'), ' "
            "' "
            "order by 1) from talda_fin.instrucao_titulo where sequencial_instrucao_receber in "
            "(90703, 90704)"),
        "90704:Gerada pela devolução de mercadorias.");
}

// Two separate rights are tested on a row that can otherwise be deleted. The tables are changed
// while the detail is open with the row already selected, so the rights have to be read at the
// click and not when the form opens.
TEST_F(DetalheInstrucaoTest, DeletingNeedsTheEmployeesRightAndTheInstructionsPermission) {
    ScriptedDialogs dialogs;
    ScriptedModalDriver driver;
    altera(90701, driver, [&](TF_Titulo_Receber_Novo_Detalhe& d) {
        ASSERT_TRUE(vaiPara(d, 90703));
        admin(
            "update talda_rh.funcionario set permite_excluir_instrucoes = 0 where username = "
            "'demo'");
        // This refusal comes without the delete question before it, unlike the order and goods
        // return refusals.
        dialogs.expect("Usuário não possui permissão para excluir a Instrução !");
        testsupport::userClick(d.b_del_instrucao);

        admin(
            "update talda_rh.funcionario set permite_excluir_instrucoes = 1 where username = "
            "'demo'");
        // A row naming another user is enough to shut this user out of code 3. Without it the same
        // instruction, 90703, can be deleted, as the previous test does with Ctrl+Delete.
        admin("insert into talda_fin.instrucao_cobranca_usuario values (3, 'outro_usuario')");
        dialogs.expect(
            "Operação não permitida! Usuário: \"demo\", não tem permissão na instrução de "
            "cobrança.  Por favor, verifique!");
        testsupport::userClick(d.b_del_instrucao);

        // The same permission refuses a new instruction of that code.
        driver.on(kEditor, [&](plat::Form& f) {
            auto& e = static_cast<TF_Titulo_Receber_Novo_Detalhe_Instrucao&>(f);
            dialogs.expect(
                "Operação não permitida! Usuário: \"demo\", não tem permissão na "
                "instrução de cobrança: \"Prorrogar vencimento\".  Por favor, verifique");
            d.Q_Instrucao->fieldByName("CODIGO_INSTRUCAO_COBRANCA").setAsInteger(3);
            // The complement is filled in so that the missing-complement check cannot be what
            // stops the save.
            d.Q_Instrucao->fieldByName("COMPLEMENTO").setAsString("30/08/2025");
            testsupport::userClick(e.B_Grava);
            EXPECT_TRUE(e.isVisible());
            fecha(dialogs, e);
        });
        testsupport::userClick(d.b_add_instrucao);
        // The refused row was dropped on closing, so the title still has its six stored
        // instructions, as the count below confirms in the table.
        EXPECT_EQ(chavesInstrucao(d).size(), 6);
    });
    EXPECT_FALSE(dialogs.pending());
    EXPECT_EQ(sql("select count(*) from talda_fin.instrucao_titulo where sequencial_titulo_receber "
                  "= 90701"),
              "6");
}

// Modifying is blocked only when three things meet: the setting is on, the type needs approval and
// the row has been approved. The last two cases each take away one of them.
TEST_F(DetalheInstrucaoTest, ModifyFollowsTheApprovalOfTypesThatNeedIt) {
    struct Caso {
        int aprovacao;
        qint64 chave;
        bool modifica;
    };
    const Caso casos[] = {
        {1, 90705, false},  // approved, type needs approval
        {1, 90703, true},   // type needs none
        {0, 90705, true},
    };
    for (const Caso& c : casos) {
        // The setting is written before the detail opens, and the fixture is built once for the
        // whole loop, so the same list serves all three cases.
        admin("update talda.config_talda set aprovacao_pagamento = " + std::to_string(c.aprovacao));
        ScriptedDialogs dialogs;
        ScriptedModalDriver driver;
        altera(90701, driver, [&](TF_Titulo_Receber_Novo_Detalhe& d) {
            ASSERT_TRUE(vaiPara(d, c.chave));
            EXPECT_EQ(d.b_mod_Instrucao->isEnabled(), c.modifica) << c.aprovacao << " " << c.chave;
            // The approval data is shown in both cases for this row, whatever the setting says.
            if (c.chave == 90705) {
                EXPECT_EQ(d.Q_Instrucao->fieldByName("USUARIO_VISTO").asString(), "demo");
                EXPECT_EQ(d.Q_Instrucao->fieldByName("DATA_APROVACAO").asString(),
                          "10/06/2025 08:15:00");
            }
        });
    }
}

// Code 356 is refused at saving, both for a new row and for a change to stored row 90706. The
// editor opens in either case.
TEST_F(DetalheInstrucaoTest, ASpeciesChangingTypeCanBeNeitherAddedNorChanged) {
    const QString aviso = QStringLiteral(
        "ATENÇÃO: Instrução que altera a espécie de cobrança do titulo deverá ser cadastrada a "
        "partir do programa específico para inclusão de instruções -> \"Cadastro de Instruções\"");
    ScriptedDialogs dialogs;
    ScriptedModalDriver driver;
    altera(90701, driver, [&](TF_Titulo_Receber_Novo_Detalhe& d) {
        driver.on(kEditor, [&](plat::Form& f) {
            auto& e = static_cast<TF_Titulo_Receber_Novo_Detalhe_Instrucao&>(f);
            // This warning has its own window title, so the button and the title are part of the
            // expectation.
            dialogs.expect(aviso, plat::mrOk, ".:: Atenção ::.");
            // With a null complement the exit handler's value stands, and only the type of the
            // instruction is left to stop the save.
            preenche(d, e, 356, {});
            EXPECT_TRUE(e.isVisible());
            fecha(dialogs, e);
        });
        testsupport::userClick(d.b_add_instrucao);
        ASSERT_TRUE(vaiPara(d, 90706));
        driver.on(kEditor, [&](plat::Form& f) {
            auto& e = static_cast<TF_Titulo_Receber_Novo_Detalhe_Instrucao&>(f);
            d.Q_Instrucao->fieldByName("OBSERVACAO").setAsString("Mudou");
            dialogs.expect(aviso, plat::mrOk, ".:: Atenção ::.");
            testsupport::userClick(e.B_Grava);
            fecha(dialogs, e);
        });
        testsupport::userClick(d.b_mod_Instrucao);
    });
    EXPECT_FALSE(dialogs.pending());
    // Count and text are joined in one result: the leading 1 shows that nothing was added, and the
    // rest shows that the stored observation did not change to "Mudou".
    EXPECT_EQ(sql("select count(*) || max(observacao) from talda_fin.instrucao_titulo "
                  "where sequencial_titulo_receber = 90701 and codigo_instrucao_cobranca = 356"),
              "1Cadastrada pelo programa de instruções.");
}

// After an instruction changes the title in the database, the open record must show the new value
// without the form sending an UPDATE of its own.
TEST_F(DetalheInstrucaoTest, ASavedValueChangeIsReadBackWithoutWritingTheTitle) {
    // The trigger logs an update of the title only at depth 1, when a statement issued it
    // directly. An update made from inside another trigger arrives at depth 2 and is not logged,
    // so an empty table means the form never wrote the title. The grant is needed because the
    // function runs with the rights of whoever makes the update.
    admin(R"(create table public.titulo_atualizado (chave numeric);
             grant insert on public.titulo_atualizado to public;
             create function public.registra_titulo() returns trigger language plpgsql as $$
             begin
                 if pg_trigger_depth() = 1 then
                     insert into public.titulo_atualizado values (new.sequencial_titulo_receber);
                 end if;
                 return new;
             end $$;
             create trigger registra_titulo after update on talda_fin.titulo_receber
                 for each row execute function public.registra_titulo();)");
    ScriptedDialogs dialogs;  // closing asks nothing
    ScriptedModalDriver driver;
    altera(90703, driver, [&](TF_Titulo_Receber_Novo_Detalhe& d) {
        driver.on(kEditor, [&](plat::Form& f) {
            auto& e = static_cast<TF_Titulo_Receber_Novo_Detalhe_Instrucao&>(f);
            EXPECT_FALSE(e.DBDateEdit1->isEnabled());  // the title is being edited
            // Code 351 takes the new title value as its complement, typed with a comma for
            // decimals: "1.750,00" becomes 1750.
            preenche(d, e, 351, "1.750,00");
            EXPECT_FALSE(e.isVisible());
        });
        testsupport::userClick(d.b_add_instrucao);
        plat::Query& t = titulo();
        EXPECT_EQ(t.fieldByName("VALOR").asCurrency(), plat::Currency::fromInt(1750));
        // The updated value on screen is compared with the database function's own result, both as
        // text with two decimals, which avoids comparing floating-point numbers.
        EXPECT_EQ(
            QString::number(t.fieldByName("VALOR_ATUALIZADO").asFloat(), 'f', 2).toStdString(),
            sql("select to_char(pkg_titulo_receber.valor_atualizado(90703), "
                "'FM999999990.00')"));
        // The record was refreshed inside the edit that was already open. It stays in Edit but
        // counts as unmodified, so closing the detail has nothing to save or ask.
        EXPECT_EQ(t.state(), plat::DataSet::State::Edit);
        EXPECT_FALSE(t.modified());
        EXPECT_FALSE(t.updatesPending());
        // Something is still left to receive, so the flag that makes the list search again stays
        // at 0.
        EXPECT_EQ(d.gerou_abatimento_integral, 0);
        EXPECT_EQ(d.DBEdit4->text(), "1.750,00");
    });
    EXPECT_EQ(valor(90703), "1750.00");
    // Zero direct updates, although the title's value did change.
    EXPECT_EQ(admin("select count(*) from public.titulo_atualizado"), "0");
}

// Saving the instruction and reading the title again form one unit: when the second step fails,
// the first must not remain in the database.
TEST_F(DetalheInstrucaoTest, AFailingRefreshRollsTheInstructionBack) {
    // Replacing the function makes the read after the save fail, at a point where the instruction
    // has already been sent.
    admin(
        R"(create or replace function pkg_titulo_receber.valor_atualizado(p_sequencial_titulo_receber numeric,
                                                                    p_data_base timestamp default null)
             returns numeric language plpgsql as $$
             begin
                 raise exception 'Falha simulada na releitura.';
             end $$;)");
    ScriptedDialogs dialogs;
    ScriptedModalDriver driver;
    QString erro;
    driver.on("TF_Erro", [&](plat::Form& f) {
        // The text is copied before the form closes and checked after altera() returns.
        erro = static_cast<frame::TF_Erro&>(f).Memo1->text();
        f.closeForm();
    });
    altera(90703, driver, [&](TF_Titulo_Receber_Novo_Detalhe& d) {
        driver.on(kEditor, [&](plat::Form& f) {
            auto& e = static_cast<TF_Titulo_Receber_Novo_Detalhe_Instrucao&>(f);
            preenche(d, e, 351, "1.750,00");
            EXPECT_TRUE(e.isVisible());  // the editor stays with what was typed
            EXPECT_TRUE(d.Q_Instrucao->editing());
            EXPECT_EQ(d.Q_Instrucao->fieldByName("COMPLEMENTO").asString(), "1.750,00");
            fecha(dialogs, e);
        });
        testsupport::userClick(d.b_add_instrucao);
        EXPECT_TRUE(d.Q_Instrucao->isEmpty());
        EXPECT_EQ(titulo().fieldByName("VALOR").asCurrency(), plat::Currency::fromInt(1200));
    });
    EXPECT_TRUE(erro.contains("Falha simulada na releitura.")) << erro.toStdString();
    // A transaction left open would hold locks and draw later statements into it, so the rollback
    // must have ended it.
    EXPECT_FALSE(plat::Database::byName("Data_Base").inTransaction());
    EXPECT_EQ(valor(90703), "1200.00");
    EXPECT_EQ(sql("select count(*) from talda_fin.instrucao_titulo where sequencial_titulo_receber "
                  "= 90703"),
              "0");
}

// A complement of "0,00" sets the title's value to zero. Nothing is left to receive, the flag
// becomes 1, and the list repeats its search when the detail closes.
TEST_F(DetalheInstrucaoTest, AnInstructionLeavingNothingToReceiveSearchesTheListAgain) {
    ScriptedDialogs dialogs;
    ScriptedModalDriver driver;
    altera(90703, driver, [&](TF_Titulo_Receber_Novo_Detalhe& d) {
        driver.on(kEditor, [&](plat::Form& f) {
            preenche(d, static_cast<TF_Titulo_Receber_Novo_Detalhe_Instrucao&>(f), 351, "0,00");
        });
        testsupport::userClick(d.b_add_instrucao);
        EXPECT_EQ(titulo().fieldByName("VALOR_ATUALIZADO").asCurrency(), plat::Currency());
        EXPECT_EQ(d.gerou_abatimento_integral, 1);
    });
    EXPECT_NE(chaves(), QStringList{"90703"});  // the list's own search ran again
}

// The display column and the stored text differ in length. Right after posting, the row in memory
// shows all 300 characters; once the query runs again the display column holds 250, while
// OBSERVACAO keeps the full text.
TEST_F(DetalheInstrucaoTest, AnObservationShowsWholeAfterPostingAndCutAfterReopening) {
    const QString texto = QString(300, QLatin1Char('x'));
    ScriptedDialogs dialogs;
    ScriptedModalDriver driver;
    altera(90703, driver, [&](TF_Titulo_Receber_Novo_Detalhe& d) {
        driver.on(kEditor, [&](plat::Form& f) {
            // Code 1 needs no complement, so only the observation matters here.
            preenche(d, static_cast<TF_Titulo_Receber_Novo_Detalhe_Instrucao&>(f), 1, {}, texto);
        });
        testsupport::userClick(d.b_add_instrucao);
        plat::Query& q = *d.Q_Instrucao;
        ASSERT_EQ(q.recordCount(), 1);
        EXPECT_EQ(q.fieldByName("OBSERVACAO_MOSTRAR").asString().size(), 300);
        EXPECT_EQ(q.fieldByName("USERNAME").asString(), "demo");
        // Closing and opening runs the query again, which replaces the values posted in memory
        // with those the database returns.
        q.close();
        q.open();
        EXPECT_EQ(q.fieldByName("OBSERVACAO_MOSTRAR").asString().size(), 250);
        EXPECT_EQ(q.fieldByName("OBSERVACAO").asString(), texto);
        EXPECT_EQ(q.fieldByName("USERNAME").asString(), "demo");  // filled by the database
    });
}

// The codes are tried one after another in a single editor, so each exit must also undo what the
// previous code left behind: read-only after 355, editable for 3, disabled for 1.
TEST_F(DetalheInstrucaoTest, TheCodeDecidesTheComplement) {
    ScriptedDialogs dialogs;
    ScriptedModalDriver driver;
    altera(90703, driver, [&](TF_Titulo_Receber_Novo_Detalhe& d) {
        driver.on(kEditor, [&](plat::Form& f) {
            auto& e = static_cast<TF_Titulo_Receber_Novo_Detalhe_Instrucao&>(f);
            plat::Query& q = *d.Q_Instrucao;
            plat::Field& codigo = q.fieldByName("CODIGO_INSTRUCAO_COBRANCA");
            plat::Field& complemento = q.fieldByName("COMPLEMENTO");

            codigo.setAsInteger(355);  // a fixed value
            e.DBEdit1Exit();
            // The "." stands in for a complement the user does not type, so that the
            // required-complement check is met.
            EXPECT_EQ(complemento.asString(), ".");
            EXPECT_TRUE(e.DBEdit2->isReadOnly());
            EXPECT_EQ(q.fieldByName("DESCRICAO").asString(), "Abatimento de valor fixo");

            codigo.setAsInteger(3);  // a date
            e.DBEdit1Exit();
            EXPECT_TRUE(e.DBEdit2->isEnabled());
            EXPECT_FALSE(e.DBEdit2->isReadOnly());
            // The mask belongs to the code as well: a date code sets it, and a code without a
            // complement clears it again.
            EXPECT_EQ(e.complementoMascara(), "99/99/0000");

            codigo.setAsInteger(1);  // no complement
            e.DBEdit1Exit();
            EXPECT_EQ(complemento.asString(), ".");
            EXPECT_FALSE(e.DBEdit2->isEnabled());
            EXPECT_EQ(e.complementoMascara(), "");

            codigo.setAsInteger(354);  // exists, but not for receivables
            dialogs.expect("A instrução de cobrança informada não é válida.");
            // The handler is called directly, so the silent abort that follows the message reaches
            // the test as an exception.
            EXPECT_THROW(e.DBEdit1Exit(), plat::SilentAbort);

            // An emptied code also clears the complement, so both are missing at the save below.
            // Only the message about the code is expected, which shows that it is checked first.
            codigo.clear();
            e.DBEdit1Exit();
            EXPECT_TRUE(complemento.isNull());
            dialogs.expect(
                "É necessário informar uma instrução de cobrança! Por Favor verifique! .");
            testsupport::userClick(e.B_Grava);
            EXPECT_TRUE(e.isVisible());

            codigo.setAsInteger(3);
            e.DBEdit1Exit();
            // Cleared after the exit handler has run, since leaving the code field is what sets
            // the complement up.
            complemento.clear();
            dialogs.expect(
                "É necessário preencher o complemento para esta instrução! Por Favor "
                "verifique! .");
            testsupport::userClick(e.B_Grava);
            EXPECT_TRUE(e.isVisible());
            fecha(dialogs, e);
        });
        testsupport::userClick(d.b_add_instrucao);
        EXPECT_TRUE(d.Q_Instrucao->isEmpty());
    });
    EXPECT_FALSE(dialogs.pending());
    EXPECT_EQ(sql("select count(*) from talda_fin.instrucao_titulo where sequencial_titulo_receber "
                  "= 90703"),
              "0");
}

// The search must offer just what a save would accept, and choosing a row must have the same
// effect as typing its code and leaving the field.
TEST_F(DetalheInstrucaoTest, F3OnTheCodeOffersTheInstructionsTheUserMayGive) {
    // Restricts code 352 to another user, which makes it the "not allowed" case in the searches
    // below.
    admin("insert into talda_fin.instrucao_cobranca_usuario values (352, 'outro_usuario')");
    ScriptedDialogs dialogs;
    ScriptedModalDriver driver;
    altera(90703, driver, [&](TF_Titulo_Receber_Novo_Detalhe& d) {
        driver.on(kEditor, [&](plat::Form& f) {
            auto& e = static_cast<TF_Titulo_Receber_Novo_Detalhe_Instrucao&>(f);
            driver.on("F_PesquisaGlobal", [&](plat::Form& p) {
                auto& pesquisa = static_cast<forms::TF_PesquisaGlobal&>(p);
                QStringList codigos;
                // ABATIMENTO has to come last: B_OK takes the row from the latest search, and this
                // one leaves only code 355.
                for (const char* palavra : {"PAGAR", "NO TÍTULO", "ABATIMENTO"}) {
                    pesquisa.Word_Search->setText(QString::fromUtf8(palavra));
                    pesquisa.B_Pesquisa->click();
                    codigos << QString::number(pesquisa.Query->recordCount());
                }
                // Hidden for receivables, not allowed, allowed.
                EXPECT_EQ(codigos, (QStringList{"0", "0", "1"}));
                pesquisa.B_OK->click();
            });
            e.DBEdit1->setFocus();
            QTest::keyClick(e.DBEdit1, Qt::Key_F3);
            plat::Query& q = *d.Q_Instrucao;
            EXPECT_EQ(q.fieldByName("CODIGO_INSTRUCAO_COBRANCA").asInteger(), 355);
            // No exit handler is called by the test here, so the fixed complement and the
            // read-only field come from the choice itself.
            EXPECT_EQ(q.fieldByName("COMPLEMENTO").asString(), ".");
            EXPECT_TRUE(e.DBEdit2->isReadOnly());
            testsupport::userClick(e.B_Grava);
        });
        testsupport::userClick(d.b_add_instrucao);
    });
    // Code and complement are joined without a separator, so "355." is code 355 followed by the
    // complement ".".
    EXPECT_EQ(sql("select codigo_instrucao_cobranca || complemento from talda_fin.instrucao_titulo "
                  "where sequencial_titulo_receber = 90703"),
              "355.");
}

// Tests both sides of the limit: 500 characters still show without a scroll bar, and 501 turn it
// on.
TEST_F(DetalheInstrucaoTest, TheObservationDialogScrollsOnlyPast500Characters) {
    struct Caso {
        int tamanho;
        Qt::ScrollBarPolicy barra;
    };
    for (const Caso& c : {Caso{500, Qt::ScrollBarAlwaysOff}, Caso{501, Qt::ScrollBarAlwaysOn}}) {
        // Sets the stored text to the exact length before the detail opens and loads its
        // instructions.
        admin("update talda_fin.instrucao_titulo set observacao = repeat('a', " +
              std::to_string(c.tamanho) + ") where sequencial_instrucao_receber = 90703");
        ScriptedDialogs dialogs;
        ScriptedModalDriver driver;
        altera(90701, driver, [&](TF_Titulo_Receber_Novo_Detalhe& d) {
            ASSERT_TRUE(vaiPara(d, 90703));
            driver.on("F_Titulo_Receber_Novo_Observacao_Instrucao", [&](plat::Form& f) {
                auto& o = static_cast<receivables::TF_Titulo_Receber_Novo_Observacao_Instrucao&>(f);
                EXPECT_EQ(o.DBMemo1->toPlainText().size(), c.tamanho);
                // The dialog only displays the text, even though the title itself is open for
                // editing.
                EXPECT_TRUE(o.DBMemo1->isReadOnly());
                EXPECT_EQ(o.DBMemo1->verticalScrollBarPolicy(), c.barra) << c.tamanho;
                o.B_Sair->click();
            });
            d.DBGrid2DblClick();
            ASSERT_TRUE(vaiPara(d, 90702));  // no observation: nothing opens
            d.DBGrid2DblClick();
        });
    }
}

}  // namespace
}  // namespace detalheinstrucaotest
