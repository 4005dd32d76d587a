// The employee's screen, opened from the entity detail's "&Detalhe" as a
// clerk opens it: its codes, its checks, its save that commits at once, the
// permission profile and the moves between the party's employments.
#include <unistd.h>
#include <QSet>
#include <QTest>

#include <gtest/gtest.h>

#include "core/Error.h"
#include "db/Database.h"
#include "db/Query.h"
#include "frame/TelaComum.h"
#include "frame/forms/U_PesquisaGlobal2.h"
#include "registry/U_Entidade2_Detalhe.h"
#include "roles/DireitosFuncionario.h"
#include "roles/PapelFixture.h"
#include "roles/U_Entidade2_Funcionario.h"
#include "roles/U_Entidade2_Funcionario_Permissoes.h"
#include "support/Scripted.h"
#include "ui/DataControls.h"

using roles::TF_Entidade2_Funcionario;
using testsupport::ScriptedDialogs;

namespace {

using rolestest::kGravar;
using rolestest::modulo;
using Tela = TF_Entidade2_Funcionario;

// Tests read the database two ways: sql() runs in the session the screen works in and so sees what
// is stored but not yet committed, while outra() sees committed data only. A check that something
// was committed must use outra(); a check that nothing was written at all is stronger with sql().
class FuncionarioTest : public rolestest::TelaPapelTest {
  protected:
    void SetUp() override {
        TelaPapelTest::SetUp();
        // Company 1 is not added here although the tests use it; these two give a party room for
        // employments in other companies.
        sql("insert into talda_fis.empresa (codigo_empresa, razao_social) values "
            "(2, 'Filial Norte'), (3, 'Filial Sul')");
        // Party ids well above what the party sequence draws in a test.
        sql("select setval('talda_ven.sq_entidade', 5000)");
    }
    // An action that ends by an exception fails the test: the modal loop
    // would swallow it.
    void funcionario(int entidade, const std::function<void(Tela&)>& acao) {
        abre<Tela>(entidade, detalhe->rbFuncionario, "F_Entidade2_Funcionario",
                   [&](Tela& t) { semExcecao(t, acao); });
    }
    // Turns a std::exception into a recorded failure and lets the modal form go on to its end. An
    // ASSERT_ inside an action returns from that action alone, so statements after the
    // funcionario() or direto() call still run.
    static void semExcecao(Tela& t, const std::function<void(Tela&)>& acao) {
        try {
            acao(t);
        } catch (const std::exception& e) {
            ADD_FAILURE() << "the action ended by: " << e.what();
        }
    }
    // The screen opened empty, as the per-company chooser's "Novo" opens it.
    void outraEmpresa(int entidade, const std::function<void(Tela&)>& acao) {
        // Goes round the detail's button, which for a party already employed would show the stored
        // row with its company field disabled. Tests that need a second row for a party come
        // through here.
        direto(entidade, 543281, acao);
    }
    // The screen opened for one company's rows, as the chooser opens it.
    void direto(int entidade, int empresa, const std::function<void(Tela&)>& acao) {
        detalhe->PreparaDetalhe(entidade, false);
        testsupport::ScriptedModalDriver driver;
        // The action runs inside showModal(), from the driver's handler. If no form of that name
        // came up, the action's checks would be skipped without a word, so the flag proves that
        // they ran.
        bool aberta = false;
        // Has to be registered before showModal(), which returns when the form has closed. The
        // handler keeps references to locals of this function, which are still alive during that
        // call.
        driver.on(QStringLiteral("F_Entidade2_Funcionario"), [&](plat::Form& f) {
            aberta = true;
            semExcecao(static_cast<Tela&>(f), acao);
        });
        frame::LiberaJanela tela(roles::CriaTelaFuncionario());
        // The rows are opened before the form is shown, so the action finds them in place. Company
        // 0 does not narrow the rows to one company: the readmission tests pass it and get the
        // party's row of company 1.
        static_cast<Tela*>(tela.form)->AbreQuery(entidade, 0, empresa);
        tela.form->showModal();
        ASSERT_TRUE(aberta);
    }
    // Reads the current row of the screen's dataset, so it shows values typed but not saved. An
    // empty date comes back as an empty string.
    static QString campo(Tela& t, const char* nome) {
        return t.qryFuncionario.fieldByName(QString::fromLatin1(nome)).asString();
    }
    // A new row for the company, saved with "&Grava".
    void admite(int entidade, const char* empresa) {
        // The party must have no current employment, since a stored row opens with its company
        // field disabled and the company could not be typed. Rows made this way have no CNH.
        funcionario(entidade, [&](Tela& t) {
            digita(t.dbeEmpresa, QString::fromLatin1(empresa));
            testsupport::userClick(t.B_Grava);
            EXPECT_EQ(t.modalResult(), plat::mrOk);
        });
    }
    // Sets how registration numbers are given out. A null pointer writes SQL null, which is a case
    // of its own; the text is pasted between quotes, so pass a plain literal.
    void chave(const char* valor) {
        sql(std::string("update talda.config_talda set codigo_re_funcionario = ") +
            (valor ? std::string("'") + valor + "'" : "null"));
    }
    // Gives one "company:code:registration:type" group for each of the party's rows, in order of
    // employee code, as in "1:700:-:TR 1:5002:5002:PR". The coalesce matters: a null registration
    // would make the whole group null and string_agg would drop the row. A party with no rows
    // gives an empty string.
    std::string linhas(int entidade) {
        return outra(
            "select string_agg(codigo_empresa || ':' || codigo_funcionario || ':' || "
            "coalesce(codigo_re::text, '-') || ':' || tipo, ' ' order by "
            "codigo_funcionario) from talda_rh.funcionario where id_entidade = " +
            std::to_string(entidade));
    }
};

}  // namespace

// ---------------------------------------------------------------- codes

TEST_F(FuncionarioTest, TheFirstRowBearsThePartysIdAndLaterRowsDrawFromThePartySequence) {
    // With "E" the registration number equals the employee code, so both show 701 for the first
    // row and 5001 for the second.
    chave("E");
    admite(701, "1");
    EXPECT_EQ(linhas(701), "1:701:701:PR");
    EXPECT_EQ(relacoes(701, 17), "1");
    outraEmpresa(701, [&](Tela& t) {
        EXPECT_TRUE(t.qryFuncionario.isEmpty());
        EXPECT_TRUE(t.dbeEmpresa->isEnabled());
        digita(t.dbeEmpresa, QStringLiteral("2"));
        testsupport::userClick(t.B_Grava);
        EXPECT_EQ(t.modalResult(), plat::mrOk);
    });
    // The sequence was set to 5000 as already used, so the first draw gives 5001. The first row
    // drew nothing, or this one would be 5002.
    EXPECT_EQ(linhas(701), "1:701:701:PR 2:5001:5001:PR");
    // The second employment adds no second relation of type 17 to the party.
    EXPECT_EQ(relacoes(701, 17), "1");
    // A party that was a third party before: its first employee row draws too.
    sql("insert into talda_rh.funcionario (codigo_empresa, codigo_funcionario, id_entidade, nome, "
        "tipo, situacao, data_demissao) values (1, 700, 700, 'Cooperativa Sul', 'TR', 'D', "
        "'2024-01-31')");
    // Code 700 is taken by the third-party row, so the party's id cannot serve again. The next
    // draw after 5001 gives 5002, while the old row stays as it was, without a registration
    // number.
    admite(700, "1");
    EXPECT_EQ(linhas(700), "1:700:-:TR 1:5002:5002:PR");
}

TEST_F(FuncionarioTest, TheRegistrationNumberFollowsTheSetting) {
    // These two rows settle the "R" cases. The highest number of all companies is 41, which gives
    // 42 before a company is chosen; company 2 then gives 7 + 1 = 8, and company 3, with no rows,
    // starts at 1.
    sql("insert into talda_rh.funcionario (codigo_empresa, codigo_funcionario, nome, codigo_re) "
        "values (1, 900, 'Ana', 41), (2, 901, 'Beto', 7)");
    // The next draws give 301 and then 302, so the order of the cases below matters. The "E" case
    // before them must draw nothing, and choosing a company must not draw a second number.
    sql("select setval('talda_rh.sq_codigo_re', 300)");
    struct Caso {
        const char* chave;
        const char* aoIncluir;  // before a company is chosen
        const char* empresa;
        const char* naEmpresa;
    } casos[] = {
        {"E", "701", "2", "701"},
        {nullptr, "301", "2", "301"},
        {"X", "302", "2", "302"},
        // The highest of all companies, then of the one entered.
        {"R", "42", "2", "8"},
        {"R", "42", "3", "1"},
    };
    // Each case drops its row on the way out, so the table is the same for the next one. The
    // sequence does not go back with it, which is why the "X" case sees 302 and not 301 again.
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.chave ? c.chave : "vazia");
        chave(c.chave);
        funcionario(701, [&](Tela& t) {
            t.qryFuncionario.insert();
            // The code stays the party's id in all five cases: the setting governs the
            // registration number alone, and no case leaves a row that would use up 701.
            EXPECT_EQ(campo(t, "CODIGO_FUNCIONARIO"), "701");
            EXPECT_EQ(campo(t, "CODIGO_RE"), c.aoIncluir);
            digita(t.dbeEmpresa, QString::fromLatin1(c.empresa));
            EXPECT_EQ(campo(t, "CODIGO_RE"), c.naEmpresa);
            ScriptedDialogs dialogs;
            dialogs.expect(kGravar, plat::mrNo);
            testsupport::userClick(t.B_Sair);
        });
    }
    EXPECT_EQ(linhas(701), "");
}

TEST_F(FuncionarioTest, ARegistrationNumberTakenInTheCompanyIsReplacedOnlyWhenTheClerkAgrees) {
    chave("R");
    sql("insert into talda_rh.funcionario (codigo_empresa, codigo_funcionario, nome, codigo_re) "
        "values (1, 900, 'Ana Lima', 4)");
    // The number offered is the highest of company 1 plus one, here 4 + 1 = 5. The question shows
    // the stored name "Ana Lima" in capitals.
    const QString pergunta = QStringLiteral(
        "Número de Registro 4 já cadastrado para o funcionário \"ANA LIMA\", na empresa 1 - "
        "Empresa Matriz, será gravado o número 5, confirma o novo número?");
    funcionario(701, [&](Tela& t) {
        digita(t.dbeEmpresa, QStringLiteral("1"));
        digita(t.dbeCodigoRE, QStringLiteral("4"));
        {
            ScriptedDialogs dialogs;
            dialogs.expect(pergunta, plat::mrNo);
            testsupport::userClick(t.B_Grava);
            EXPECT_FALSE(dialogs.pending());
        }
        // A refusal leaves the screen open and the row still being inserted, so the clerk may type
        // another number.
        EXPECT_EQ(t.modalResult(), plat::mrNone);
        EXPECT_EQ(t.qryFuncionario.state(), plat::DataSet::State::Insert);
        EXPECT_EQ(outra("select count(*) from talda_rh.funcionario"), "1");
        ScriptedDialogs dialogs;
        // The same question comes again, word for word, because the "no" left the typed 4 in the
        // row.
        dialogs.expect(pergunta, plat::mrYes);
        testsupport::userClick(t.B_Grava);
        EXPECT_EQ(t.modalResult(), plat::mrOk);
    });
    // Only the registration number moved to 5; the employee code is still the party's id.
    EXPECT_EQ(linhas(701), "1:701:5:PR");
}

// ---------------------------------------------------------------- checks

TEST_F(FuncionarioTest, ARefusedCheckShowsItsMessageKeepsTheRowAsTypedAndWritesNothing) {
    // Account 1100 becomes the parent of 1101 in the next statement, so it is not a last-level
    // account and must be refused while active itself.
    sql("insert into talda_fis.conta_contabil (codigo_conta_contabil, codigo_empresa, conta, "
        "descricao) values (10, 1, 1100, 'Pessoal'), (11, 1, 1101, 'Salários')");
    sql("update talda_fis.conta_contabil set codigo_conta_pai = 10 where "
        "codigo_conta_contabil = 11");
    // Making the child inactive shows that 1100 counts as a parent even when its child is out of
    // use.
    sql("update talda_fis.conta_contabil set ativa = 0 where codigo_conta_contabil = 11");
    // Account 1102 has no children, so once inactive it can be refused for that reason alone.
    sql("insert into talda_fis.conta_contabil (codigo_conta_contabil, codigo_empresa, conta, "
        "descricao) values (12, 1, 1102, 'Adiantamentos')");
    sql("update talda_fis.conta_contabil set ativa = 0 where codigo_conta_contabil = 12");
    // The holder of reference 77 works in company 2 while the row typed below is for company 1, so
    // the check has to look across companies.
    sql("insert into talda_rh.funcionario (codigo_empresa, codigo_funcionario, id_entidade, nome, "
        "referencia_numerica) values (2, 900, 1, 'Outra Pessoa', 77)");
    struct Caso {
        const char* nome;
        // Types just the value to be refused. The loop fills in a valid company first, so the
        // message seen comes from this value and not from a missing company.
        std::function<void(Tela&)> digita;
        const char* mensagem;
    } casos[] = {
        {"deficiência sem tipo",
         [](Tela& t) {
             t.qryFuncionario.fieldByName(QStringLiteral("DEFICIENTE_FISICO")).setValue(1);
         },
         "Informar o Tipo da Deficiência !"},
        {"referência de outra pessoa", [](Tela& t) { digita(t.dbeReferencia, "77"); },
         "A Referência Numérica 77 ,  já está cadastrada para o funcionário: 900 - Outra Pessoa!"},
        {"conta com filhas", [](Tela& t) { digita(t.dbeConta, "1100"); },
         "A conta contábil não é do último nível !"},
        {"conta inativa", [](Tela& t) { digita(t.dbeConta, "1102"); },
         "A conta contábil não está ativa !"},
        {"seguradora desconhecida", [](Tela& t) { digita(t.dbeSeguradora, "55"); },
         "ATENÇÃO! Seguradora não localizada. Por favor verifique."},
    };
    // Every case gets a screen of its own, and the "no" at its end drops the row, so no refused
    // value is carried into the next case.
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        funcionario(701, [&](Tela& t) {
            digita(t.dbeEmpresa, QStringLiteral("1"));
            digita(t.dbeCNH, QStringLiteral("CNH-1"));
            c.digita(t);
            {
                ScriptedDialogs dialogs;
                dialogs.expect(QString::fromUtf8(c.mensagem));
                testsupport::userClick(t.B_Grava);
                EXPECT_FALSE(dialogs.pending());
            }
            EXPECT_EQ(t.modalResult(), plat::mrNone);
            EXPECT_EQ(t.qryFuncionario.state(), plat::DataSet::State::Insert);
            // The CNH has nothing to do with the refusal; finding it unchanged shows that the
            // failed check did not reset the row.
            EXPECT_EQ(campo(t, "CNH"), "CNH-1");
            // Read with sql() on purpose: a row written without a commit would show here, while
            // outra() would miss it.
            EXPECT_EQ(sql("select count(*) from talda_rh.funcionario where id_entidade = 701"),
                      "0");
            ScriptedDialogs dialogs;
            dialogs.expect(kGravar, plat::mrNo);
            testsupport::userClick(t.B_Sair);
        });
    }
}

TEST_F(FuncionarioTest, ASecondRowForTheSameCompanyIsRefused) {
    chave("E");
    admite(701, "1");
    outraEmpresa(701, [&](Tela& t) {
        digita(t.dbeEmpresa, QStringLiteral("1"));
        ScriptedDialogs dialogs;
        // The message bears 5001, the code already drawn for the row being refused, and not 701,
        // the code of the row that stands in its way.
        dialogs.expect(
            QStringLiteral("O Funcionário: 5001 - João Criador já cadastrado para "
                           "empresa 1 - Empresa Matriz!"));
        testsupport::userClick(t.B_Grava);
        EXPECT_FALSE(dialogs.pending());
        EXPECT_EQ(t.modalResult(), plat::mrNone);
        EXPECT_EQ(t.PageControl1->activePage(), t.tsGeral);
        // The refused row is still pending, so leaving asks whether to save it; "no" drops it and
        // the party keeps its one row.
        dialogs.expect(kGravar, plat::mrNo);
        testsupport::userClick(t.B_Sair);
    });
    EXPECT_EQ(linhas(701), "1:701:701:PR");
}

TEST_F(FuncionarioTest, AnUnknownAccountIsSavedEmptyAndADismissalForgetsTheUser) {
    sql("insert into talda_fis.conta_contabil (codigo_conta_contabil, codigo_empresa, conta, "
        "descricao) values (10, 1, 1100, 'Pessoal')");
    funcionario(701, [&](Tela& t) {
        digita(t.dbeEmpresa, QStringLiteral("1"));
        // No account has this number. Unlike a parent or an inactive account, it does not stop the
        // save: the field is stored empty and the screen closes.
        digita(t.dbeConta, QStringLiteral("9999"));
        testsupport::userClick(t.B_Grava);
        EXPECT_EQ(t.modalResult(), plat::mrOk);
    });
    EXPECT_EQ(outra("select coalesce(conta_contabil::text, '-') from talda_rh.funcionario"), "-");
    // Gives the stored row a user, so that its absence after the dismissal below proves it was
    // cleared.
    sql("update talda_rh.funcionario set username = 'ana'");
    funcionario(701, [&](Tela& t) {
        // The clerk types the account number, 1100, but the row stores the account's own code, 10.
        digita(t.dbeConta, QStringLiteral("1100"));
        EXPECT_EQ(campo(t, "DESCRICAO_CONTA"), "Pessoal");
        escolhe(t.rgSituacao, 1);
        testsupport::userClick(t.B_Grava);
        EXPECT_EQ(t.modalResult(), plat::mrOk);
    });
    // Reads as account code 10, situation D and no user, joined into "10D-".
    EXPECT_EQ(outra("select conta_contabil || situacao || coalesce(username, '-') from "
                    "talda_rh.funcionario"),
              "10D-");
}

// The driver's address, licence and PIS are asked one at a time, and only
// while payroll is kept here.
TEST_F(FuncionarioTest, TheDriverRuleAsksAddressLicenceAndPisInOrderOnlyWithPayroll) {
    // Three things make the rule apply: the job entered is the one set as the driver's, company 1
    // demands the driver's data, and payroll is kept here. The first two stay set for both runs
    // below; payroll alone changes.
    sql("update talda.config_talda set codigo_funcao_motorista = 5");
    sql("insert into talda_rh.funcao (codigo_funcao, descricao) values (5, 'Motorista')");
    sql("insert into talda_ven.parametros (codigo_empresa, obrigatorio_motorista_cte) "
        "values (1, 1)");
    // The first warning needs a row without an address, so the party must have none either.
    sql("update talda_ven.entidade set endereco = null where id_entidade = 701");
    // Opens a new driver row and goes through the expected warnings in order. With grava true a
    // last click must save the row; otherwise it is dropped on leaving.
    const auto motorista = [&](const std::vector<QString>& avisos, bool grava) {
        funcionario(701, [&](Tela& t) {
            digita(t.dbeEmpresa, QStringLiteral("1"));
            digita(t.dbeFuncao, QStringLiteral("5"));
            EXPECT_EQ(campo(t, "DESCRICAO_FUNCAO"), "Motorista");
            ScriptedDialogs dialogs;
            for (const QString& a : avisos) {
                dialogs.expect(a);
                // One click brings up one warning, as the checks stop at the first missing item.
                // Filling that item in afterwards is what lets the next click reach the following
                // check.
                testsupport::userClick(t.B_Grava);
                EXPECT_EQ(t.modalResult(), plat::mrNone);
                if (a.contains(QStringLiteral("Endereço")))
                    t.qryFuncionario.fieldByName(QStringLiteral("ENDERECO"))
                        .setAsString(QStringLiteral("Rua A"));
                if (a.contains(QStringLiteral("CNH")))
                    digita(t.dbeCNH, QStringLiteral("123"));
            }
            // The PIS is not filled in after its warning, so in the first run the row is still
            // refused at this point and can only be dropped.
            EXPECT_FALSE(dialogs.pending());
            if (grava) {
                testsupport::userClick(t.B_Grava);
                EXPECT_EQ(t.modalResult(), plat::mrOk);
            } else {
                dialogs.expect(kGravar, plat::mrNo);
                testsupport::userClick(t.B_Sair);
            }
        });
    };
    const QString fim =
        QStringLiteral(" quando parâmetro Comercial obriga validar os dados do motorista!");
    sql("update talda.config_talda set utiliza_folha_pagamento = 1");
    motorista({QStringLiteral("É obrigatório informar Endereço") + fim,
               QStringLiteral("É obrigatório informar CNH") + fim,
               QStringLiteral("É obrigatório informar O número do PIS") + fim},
              false);
    EXPECT_EQ(outra("select count(*) from talda_rh.funcionario"), "0");
    sql("update talda.config_talda set utiliza_folha_pagamento = 0");
    // The same driver without address, CNH or PIS now saves at the first click, since payroll is
    // off.
    motorista({}, true);
    EXPECT_EQ(outra("select codigo_funcao from talda_rh.funcionario"), "5");
}

// ---------------------------------------------------------------- save

TEST_F(FuncionarioTest, EveryPostCommitsAndAFailedApplyKeepsThePartysPendingChange) {
    // Makes the server itself refuse a row whose CNH is "FALHA". The screen's checks let it
    // through, so the save fails while the row is being applied.
    sql("alter table talda_rh.funcionario add constraint ck_teste_cnh "
        "check (coalesce(cnh, '') <> 'FALHA')");
    sql("update talda_ven.entidade set numero_rg = '12345' where id_entidade = 701");
    // The party's new name is left in edit, unposted, so that opening the screen has a pending
    // change to store.
    detalhe->PreparaDetalhe(701, false);
    detalhe->qryEntidade.edit();
    detalhe->qryEntidade.fieldByName(QStringLiteral("NOME"))
        .setAsString(QStringLiteral("João Criador Filho"));
    // Party 0 is passed because the detail was prepared above and holds the edited name.
    funcionario(0, [&](Tela& t) {
        // The hub stored the party's change without committing it.
        EXPECT_EQ(outra("select nome from talda_ven.entidade where id_entidade = 701"),
                  "João Criador");
        digita(t.dbeEmpresa, QStringLiteral("1"));
        digita(t.dbeCNH, QStringLiteral("FALHA"));
        {
            ScriptedDialogs dialogs;
            dialogs.expect(QStringLiteral("Erro durante a gravação dos dados."));
            testsupport::userClick(t.B_Grava);
            EXPECT_FALSE(dialogs.pending());
        }
        EXPECT_EQ(t.modalResult(), plat::mrNone);
        // The failed row goes back to being edited with its typed values, so correcting the CNH is
        // enough to save it.
        EXPECT_TRUE(t.qryFuncionario.editing());
        EXPECT_EQ(campo(t, "CNH"), "FALHA");
        // In PostgreSQL a failed statement blocks the rest of its transaction unless the work is
        // rolled back to a savepoint. The reads below answer, and find the new name, so just the
        // employee's part was undone and the party's change still waits for the commit.
        EXPECT_TRUE(modulo().inTransaction());
        EXPECT_EQ(sql("select nome from talda_ven.entidade where id_entidade = 701"),
                  "João Criador Filho");
        EXPECT_EQ(sql("select count(*) from talda_rh.funcionario"), "0");
        // The relation is undone together with the row, so a failed save does not leave a party
        // marked as an employee without an employee row.
        EXPECT_EQ(relacoes(701, 17), "0");
        digita(t.dbeCNH, QStringLiteral("123"));
        testsupport::userClick(t.B_Grava);
        // One save commits three things: the party's new name, the employee row and the relation.
        // The row takes the new name, not the one committed before.
        EXPECT_EQ(t.modalResult(), plat::mrOk);
        // Committed before the screen returns.
        EXPECT_EQ(outra("select nome || cnh from talda_rh.funcionario"), "João Criador Filho123");
        EXPECT_EQ(outra("select nome from talda_ven.entidade where id_entidade = 701"),
                  "João Criador Filho");
    });
    // Two save attempts leave a single relation, since the first one's was undone.
    EXPECT_EQ(outra("select count(*) from talda_ven.relacionamento_entidade where id_entidade = "
                    "701 and id_tipo_entidade = 17"),
              "1");
}

TEST_F(FuncionarioTest, ClosingAsksOnlyForAnUndismissedRowBeingChanged) {
    admite(701, "1");
    funcionario(701, [&](Tela& t) {
        // A shown row is in edit at once, with "&Grava" off until a change.
        EXPECT_TRUE(t.qryFuncionario.editing());
        EXPECT_FALSE(t.B_Grava->isEnabled());
        // The company is fixed once the row is stored; an employment in another company is a row
        // of its own.
        EXPECT_FALSE(t.dbeEmpresa->isEnabled());
        digita(t.dbeCNH, QStringLiteral("77"));
        EXPECT_TRUE(t.B_Grava->isEnabled());
        ScriptedDialogs dialogs;
        // Cancel keeps the screen open with the change still pending, so the next click on leave
        // asks again. Yes then saves and closes in one go.
        dialogs.expect(kGravar, plat::mrCancel, QStringLiteral("Mensagem"));
        testsupport::userClick(t.B_Sair);
        EXPECT_TRUE(t.isVisible());
        dialogs.expect(kGravar, plat::mrYes, QStringLiteral("Mensagem"));
        testsupport::userClick(t.B_Sair);
    });
    EXPECT_EQ(outra("select cnh from talda_rh.funcionario"), "77");
    // A dismissed row is not put in edit, so its fields are off and readmission is the action left
    // open.
    sql("update talda_rh.funcionario set data_demissao = '2024-05-31', situacao = 'D'");
    funcionario(701, [&](Tela& t) {
        EXPECT_FALSE(t.B_Grava->isEnabled());
        EXPECT_FALSE(t.dbeCNH->isEnabled());
        EXPECT_TRUE(t.sbReadimitirFuncionario->isEnabled());
        ScriptedDialogs dialogs;
        testsupport::userClick(t.B_Sair);
        // No answer was scripted and the log is empty, so the screen closed without asking.
        EXPECT_TRUE(dialogs.log.empty());
    });
}

TEST_F(FuncionarioTest, AnInactivePartysRowCanOnlyBeLookedAt) {
    admite(701, "1");
    sql("update talda_ven.entidade set ativa = 0 where id_entidade = 701");
    funcionario(701, [&](Tela& t) {
        for (QWidget* w :
             std::initializer_list<QWidget*>{t.B_Grava, t.sbEmpresa, t.sbUsername, t.sbReferencia,
                                             t.permissoes().caixa(QStringLiteral("LIBERAR_VENDA"))})
            EXPECT_FALSE(w->isEnabled()) << w->objectName().toStdString();
        // The field is read-only here, not disabled as on a dismissed row, so tests of the two
        // states have to look at different properties.
        EXPECT_TRUE(t.dbeCNH->isReadOnly());
        EXPECT_TRUE(t.B_Sair->isEnabled());
        ScriptedDialogs dialogs;
        testsupport::userClick(t.B_Sair);
        EXPECT_TRUE(dialogs.log.empty());
    });
}

// ---------------------------------------------------------------- profile

TEST_F(FuncionarioTest, ANewRowTakesTheProfilesDefaults) {
    // The rights a new row starts with. A column named neither here nor among the modes is
    // expected to be 0: of the 146 columns, 11 are 1, 5 hold a mode and the other 130 are 0.
    const QStringList umNaLinhaNova = {
        "VISUALIZA_PEDIDOS_USUARIO",    "PERMITE_INCLUIR_AGENTE",
        "PERMITE_REABRIR_PEDIDO",       "PERMITE_GERAR_ROM_TELA_PEDIDO",
        "PERMITE_REABRIR_REQ_PRODUTO",  "PERMITE_ALTERAR_DATA_IMPRESSA",
        "CTE_PERMITIR_FATURAR",         "CANCELAR_ORDEM_COMPRA_GADO",
        "PERMITE_ALTERAR_KM_NEGOCIADO", "PERMITE_INF_QTDE_GANCHOS_ROMAN",
        "PERMITE_INF_QTDE_PALLET_ROMAN"};
    const QMap<QString, QString> modos = {{"MODO_ALTERACAO_COMISSAO", "2"},
                                          {"MODO_EMISSAO_DOCUMENTO_EDOC", "I"},
                                          {"APROVACAO_MODO", "N"},
                                          {"LIBERACAO_MODO", "N"},
                                          {"APROVACAO_ORCAMENTO", "N"}};
    admite(701, "1");
    const QStringList colunas = roles::ColunasPerfil();
    EXPECT_EQ(colunas.size(), 146);
    plat::Query q;
    // The query is built from the same list that is checked, so a column of the profile that the
    // table lacks makes the open fail.
    q.sql().setText(QStringLiteral("SELECT ") + colunas.join(QStringLiteral(", ")) +
                    QStringLiteral(" FROM TALDA_RH.FUNCIONARIO"));
    q.open();
    int uns = 0;
    for (const QString& c : colunas) {
        const QString esperado = modos.contains(c)           ? modos.value(c)
                                 : umNaLinhaNova.contains(c) ? QStringLiteral("1")
                                                             : QStringLiteral("0");
        // Counts expected ones, not stored ones. A name in the list above that is no column of the
        // profile would not be compared at all; the total of 11 at the end catches it.
        uns += esperado == QLatin1String("1");
        EXPECT_EQ(q.fieldByName(c).asString(), esperado) << c.toStdString();
    }
    EXPECT_EQ(uns, 11);
}

TEST_F(FuncionarioTest, AProfileReadEmptyOrInconsistentIsStoredConsistent) {
    admite(701, "1");
    // Rights governed by a right that is off, and the cattle-order right empty.
    sql("update talda_rh.funcionario set cancelar_ordem_compra_gado = null, "
        "alterar_distribuicao = 1, obriga_numero_caixa_recepcao = 1, "
        "solicita_senha_altera_lote = 1, estornar_producao_leitor = 1, "
        "estornar_producao_manual = 1, aprovacao_modo = 'A', aprovacao_orcamento = 'V'");
    funcionario(701, [&](Tela& t) {
        // The box is ticked because the stored mode is "V"; the click below turns it off, which
        // stores "N".
        EXPECT_TRUE(t.permissoes().cbPagamentoOrcamento->checked());
        testsupport::userClick(t.permissoes().cbPagamentoOrcamento);
        digita(t.dbeCNH, QStringLiteral("1"));
        testsupport::userClick(t.B_Grava);
        EXPECT_EQ(t.modalResult(), plat::mrOk);
    });
    // Six rights come first, all 0, then the two modes, both "N". The empty cattle-order right is
    // stored as 0 although a new row starts with 1: the default is for new rows, not for gaps in
    // old ones. The cast on the first column makes the rest join as text.
    EXPECT_EQ(outra("select cancelar_ordem_compra_gado::text || alterar_distribuicao || "
                    "obriga_numero_caixa_recepcao || solicita_senha_altera_lote || "
                    "estornar_producao_leitor || estornar_producao_manual || aprovacao_modo || "
                    "aprovacao_orcamento from talda_rh.funcionario"),
              "000000NN");
}

// What a click on a governing box does to the box it governs.
TEST_F(FuncionarioTest, AGoverningBoxEnablesAndClearsTheBoxItGoverns) {
    // Each pair is a governing right and the one that depends on it. Unticking clears the
    // dependent in all five; they differ in whether ticking clears it as well.
    struct Caso {
        const char* governa;
        const char* depende;
        bool ticarLimpa;  // ticking the governing box clears the other too
    } casos[] = {
        {"PERMITE_EXCLUIR_DISTRIB_FIN", "ALTERAR_DISTRIBUICAO", true},
        {"PESO_MANUAL", "OBRIGA_NUMERO_CAIXA_RECEPCAO", true},
        {"PERMITE_ALTERAR_LOTE_IMP_EQTA", "SOLICITA_SENHA_ALTERA_LOTE", false},
        {"PERMITE_LIBERAR_PRECO_VENDA", "PERMITE_PREC_FORA_FX_LIBERACAO", false},
        {"AJUSTAR_LIMITE_CLIENTE", "PERM_AJUSTAR_LIMITE_CONGELADO", false},
    };
    admite(701, "1");
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.depende);
        funcionario(701, [&](Tela& t) {
            plat::DBCheckBox* gov = t.permissoes().caixa(QString::fromLatin1(c.governa));
            plat::DBCheckBox* dep = t.permissoes().caixa(QString::fromLatin1(c.depende));
            ASSERT_TRUE(gov && dep);
            // In a new row both rights are 0, so the dependent box starts off and cannot be ticked
            // by itself.
            EXPECT_FALSE(dep->isEnabled());
            testsupport::userClick(gov);
            EXPECT_TRUE(dep->isEnabled());
            EXPECT_FALSE(dep->isChecked());
            testsupport::userClick(dep);
            EXPECT_TRUE(dep->isChecked());
            // Off and on again.
            testsupport::userClick(gov);
            EXPECT_FALSE(dep->isEnabled());
            EXPECT_FALSE(dep->isChecked());
            // Plants a 1 in the field while its box is disabled, a state that clicks cannot reach.
            // It tells the two kinds apart: the next tick of the governing box wipes the 1 where
            // ticarLimpa is true and leaves it otherwise.
            t.qryFuncionario.fieldByName(QString::fromLatin1(c.depende)).setValue(1);
            testsupport::userClick(gov);
            EXPECT_EQ(dep->isChecked(), !c.ticarLimpa);
            ScriptedDialogs dialogs;
            // Dropping the changes keeps the stored row with all rights of the pairs at 0, which
            // the next case relies on.
            dialogs.expect(kGravar, plat::mrNo);
            testsupport::userClick(t.B_Sair);
        });
    }
}

TEST_F(FuncionarioTest, ModeGroupsShowWithTheirBoxesAndBothStockBoxesAgree) {
    admite(701, "1");
    funcionario(701, [&](Tela& t) {
        roles::PermissoesFuncionario& p = t.permissoes();
        t.PageControl1->setActivePage(t.tsPermissoes);
        EXPECT_EQ(p.paginas()->activePage(), p.pagina(QStringLiteral("Vendas")));
        EXPECT_FALSE(p.pagina(QStringLiteral("Folha Pagamento"))->tabVisible());
        plat::DBRadioGroup* modo = p.modo(QStringLiteral("APROVACAO_MODO"));
        // isHidden() asks about the group itself. isVisible() would also be false when the page
        // that holds it is not the one shown, and would prove nothing.
        EXPECT_TRUE(modo->isHidden());
        // Ticking the box shows its mode group and moves the mode from "N" to "V". The
        // block-release box does the same with a default of its own, "C".
        testsupport::userClick(p.caixa(QStringLiteral("APROVACAO_PAGAMENTO")));
        EXPECT_FALSE(modo->isHidden());
        EXPECT_EQ(campo(t, "APROVACAO_MODO"), "V");
        testsupport::userClick(p.caixa(QStringLiteral("LIBERAR_BLOQUEIOS")));
        EXPECT_EQ(campo(t, "LIBERACAO_MODO"), "C");
        // The two weighing choices sit in a common parent, and it is that parent which is shown or
        // hidden, so the test looks there and not at the box.
        QWidget* forma = p.caixa(QStringLiteral("PESAGEM_DESOSSA_LEITOR"))->parentWidget();
        EXPECT_TRUE(forma->isHidden());
        testsupport::userClick(p.caixa(QStringLiteral("PERMITE_PESAGEM_DESOSSA_MANUAL")));
        EXPECT_FALSE(forma->isHidden());
        // Two boxes stand for the same right. It is ticked through the second and unticked through
        // the first, so both directions are checked and the right ends at 0.
        testsupport::userClick(p.cbVerificaEstoque2);
        EXPECT_TRUE(p.caixa(QStringLiteral("VERIFICA_ESTOQUE"))->isChecked());
        testsupport::userClick(p.caixa(QStringLiteral("VERIFICA_ESTOQUE")));
        EXPECT_FALSE(p.cbVerificaEstoque2->isChecked());
        // This box holds letters, not 1 and 0: a new row has "I" and ticking gives "V".
        testsupport::userClick(p.caixa(QStringLiteral("MODO_EMISSAO_DOCUMENTO_EDOC")));
        EXPECT_EQ(campo(t, "MODO_EMISSAO_DOCUMENTO_EDOC"), "V");
        testsupport::userClick(t.B_Grava);
        EXPECT_EQ(t.modalResult(), plat::mrOk);
    });
    // Reads in pairs: payment approval 1 with mode V, block release 1 with mode C, then stock
    // check 0 and document issue V.
    EXPECT_EQ(outra("select aprovacao_pagamento::text || aprovacao_modo || liberar_bloqueios || "
                    "liberacao_modo || verifica_estoque || modo_emissao_documento_edoc "
                    "from talda_rh.funcionario"),
              "1V1C0V");
}

TEST_F(FuncionarioTest, TheIntegratedLoadCaptionNamesTheRoutePlanner) {
    struct Caso {
        // A null pointer means no parameters row at all, while the text "null" makes a row with an
        // empty layout. Both must give the plain caption.
        const char* layout;
        const char* legenda;
    } casos[] = {
        {nullptr, "Permite alterar Romaneio já Integrado"},
        {"null", "Permite alterar Romaneio já Integrado"},
        {"1", "Permite alterar Romaneio já Integrado no Roteirizador"},
        {"2", "Permite alterar Romaneio já Integrado no Roteirizador Visilog"},
        {"3", "Permite alterar Romaneio já Integrado no Pathfind"},
    };
    admite(701, "1");
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.layout ? c.layout : "sem parâmetros");
        // Leaves at most one parameters row for each case. The screen is opened anew afterwards
        // because the caption has to follow the layout just stored.
        sql("delete from talda_ven.parametros");
        if (c.layout)
            sql(std::string("insert into talda_ven.parametros (codigo_empresa, "
                            "layout_exportacao_dados) values (1, ") +
                c.layout + ")");
        funcionario(701, [&](Tela& t) {
            EXPECT_EQ(t.permissoes().caixa(QStringLiteral("PERMITE_ALTERAR_ROM_INTEGRADO"))->text(),
                      QString::fromUtf8(c.legenda));
            ScriptedDialogs dialogs;
            dialogs.expect(kGravar, plat::mrNo);
            testsupport::userClick(t.B_Sair);
        });
    }
}

// A clerk without TALDA_ADMIN neither sees the rights nor names the user
// they belong to, and his save writes them back as they were.
TEST_F(FuncionarioTest, OnlyATaldaAdminSeesTheRightsAndNamesTheirUser) {
    // Roles belong to the whole PostgreSQL server and not to one database, so the process id keeps
    // test runs going on at the same time from meeting on a name.
    const std::string sufixo = std::to_string(getpid());
    const std::string clerk = "cobranca_func_" + sufixo, membro = "cobranca_membro_" + sufixo,
                      fora = "cobranca_fora_" + sufixo;
    sql("create role " + clerk + " in role talda_user");
    sql("create role " + membro + " in role talda_user");
    // A role of the server that is not in talda_user, used below to show that existing on the
    // server is not enough to be offered or accepted.
    sql("create role " + fora);
    // The system's own user is a member too, and is still never offered.
    sql("do $$ begin create role talda; exception when duplicate_object then null; end $$");
    sql("grant talda_user to talda");
    admite(701, "1");
    // Both values are the opposite of a new row's defaults, so a save that wrote defaults in place
    // of the stored rights would show.
    sql("update talda_rh.funcionario set visualizar_regioes = 1, permite_incluir_agente = 0");
    // From here the screen's session has the clerk's rights and no others. outra() is not
    // affected.
    sql("set session authorization " + clerk);
    funcionario(701, [&](Tela& t) {
        EXPECT_FALSE(t.tsPermissoes->tabVisible());
        EXPECT_FALSE(t.sbUsername->isEnabled());
        // The look-up button is off for this clerk, so the field is set on the dataset to show
        // that the save checks it too.
        t.qryFuncionario.fieldByName(QStringLiteral("USERNAME"))
            .setAsString(QString::fromStdString(clerk));
        {
            ScriptedDialogs dialogs;
            dialogs.expect(
                QStringLiteral("Somente quem tem acesso às Permissões pode informar "
                               "ou alterar o usuário do funcionário."));
            testsupport::userClick(t.B_Grava);
            EXPECT_FALSE(dialogs.pending());
        }
        EXPECT_EQ(t.modalResult(), plat::mrNone);
        // The user goes back to empty, as stored, so the next save no longer touches it and is let
        // through.
        t.qryFuncionario.fieldByName(QStringLiteral("USERNAME")).clear();
        digita(t.dbeCNH, QStringLiteral("9"));
        testsupport::userClick(t.B_Grava);
        EXPECT_EQ(t.modalResult(), plat::mrOk);
    });
    // Must come before the second opening, which needs the administrator's rights, and before the
    // roles are dropped at the end.
    sql("reset session authorization");
    // Reads as 1 and 0 for the two rights, 9 for the CNH and no user: the clerk's save changed the
    // CNH alone.
    EXPECT_EQ(outra("select visualizar_regioes::text || permite_incluir_agente || cnh || "
                    "coalesce(username, '-') from talda_rh.funcionario"),
              "109-");
    funcionario(701, [&](Tela& t) {
        EXPECT_TRUE(t.tsPermissoes->tabVisible());
        ASSERT_TRUE(t.sbUsername->isEnabled());
        // The look-up offers the application's users only.
        testsupport::ScriptedModalDriver driver;
        // The look-up is modal and runs inside the click below, so its handler has to be in place
        // beforehand.
        driver.on(QStringLiteral("F_PesquisaGlobal2"), [&](plat::Form& f) {
            auto& pg = static_cast<forms::TF_PesquisaGlobal2&>(f);
            QStringList nomes;
            for (pg.Query->first(); !pg.Query->eof(); pg.Query->next())
                nomes << pg.Query->field(0).asString();
            EXPECT_TRUE(nomes.contains(QString::fromStdString(membro)));
            EXPECT_FALSE(nomes.contains(QString::fromStdString(fora)));
            EXPECT_FALSE(nomes.contains(QStringLiteral("talda"), Qt::CaseInsensitive));
            // The OK button takes the row under the cursor, and the loop above left the cursor at
            // the end, so the user has to be located first.
            ASSERT_TRUE(pg.Query->locate(QStringLiteral("Usuário"),
                                         {plat::Value(QString::fromStdString(membro))}));
            pg.B_OK->click();
        });
        testsupport::userClick(t.sbUsername);
        EXPECT_EQ(campo(t, "USERNAME").toStdString(), membro);
        {
            ScriptedDialogs dialogs;
            dialogs.expect(
                QStringLiteral("Este usuário não está criado no banco de dados, verifique!"));
            // The check runs as the field is left: it shows the message and then aborts. The
            // exception is caught here, or it would end the whole action.
            EXPECT_THROW(digita(t.dbeUsername, QString::fromStdString(fora)), plat::SilentAbort);
            EXPECT_FALSE(dialogs.pending());
        }
        digita(t.dbeUsername, QString::fromStdString(membro));
        testsupport::userClick(t.B_Grava);
        EXPECT_EQ(t.modalResult(), plat::mrOk);
    });
    EXPECT_EQ(outra("select username from talda_rh.funcionario"), membro);
    // Roles outlive the tables and the session, so they have to be dropped by hand.
    for (const std::string& r : {clerk, membro, fora})
        sql("drop role " + r);
}

// ---------------------------------------------------------------- employments

TEST_F(FuncionarioTest, ReadmissionMakesANewEmployeeRowOfTheCompany) {
    chave("E");
    // With payroll kept here, the screen shows its payroll page.
    sql("update talda.config_talda set utiliza_folha_pagamento = 1");
    admite(701, "1");
    sql("update talda_rh.funcionario set data_admissao = '2020-02-01', "
        "data_demissao = '2024-05-31', situacao = 'D'");
    direto(701, 0, [&](Tela& t) {
        EXPECT_TRUE(t.tsFolhaPagamento->tabVisible());
        ASSERT_TRUE(t.sbReadimitirFuncionario->isEnabled());
        // Readmission adds a row and leaves the dismissed one untouched. The party's id is already
        // the code of the first employment, so the new one draws 5001.
        testsupport::userClick(t.sbReadimitirFuncionario);
        // The new row, undismissed, comes first.
        EXPECT_EQ(campo(t, "CODIGO_FUNCIONARIO"), "5001");
        EXPECT_TRUE(campo(t, "DATA_DEMISSAO").isEmpty());
        EXPECT_FALSE(t.sbReadimitirFuncionario->isEnabled());
        // The new row is already stored and shown like any other current row, so "&Grava" waits
        // for a change.
        EXPECT_FALSE(t.B_Grava->isEnabled());
        EXPECT_TRUE(t.dbeCNH->isEnabled());
        // The earlier employment is among the dismissal records.
        EXPECT_EQ(t.Q_RegistroDemissoes.recordCount(), 1);
        EXPECT_TRUE(t.SpeedButton1->isEnabled());
        digita(t.dbeCNH, QStringLiteral("456"));
        testsupport::userClick(t.B_Grava);
        EXPECT_EQ(t.modalResult(), plat::mrOk);
    });
    EXPECT_EQ(linhas(701), "1:701:701:PR 1:5001:5001:PR");
    // The CNH typed after the readmission goes to the new employment, not to the dismissed one.
    EXPECT_EQ(outra("select cnh from talda_rh.funcionario where codigo_funcionario = 5001"), "456");
}

TEST_F(FuncionarioTest, AFailedReadmissionSaysSoAndShowsTheDismissedRowAsItWas) {
    chave("E");
    // With "E" the registration number follows the employee code, so the first row's 701 passes
    // this limit and the 5001 of the readmission is refused by the server.
    sql("alter table talda_rh.funcionario add constraint ck_teste_re check (codigo_re < 1000)");
    admite(701, "1");
    sql("update talda_rh.funcionario set data_demissao = '2024-05-31', situacao = 'D'");
    direto(701, 0, [&](Tela& t) {
        {
            ScriptedDialogs dialogs;
            dialogs.expect(QStringLiteral("Não foi possível readimitir o funcionário!"));
            testsupport::userClick(t.sbReadimitirFuncionario);
            EXPECT_FALSE(dialogs.pending());
        }
        // The half-made row is gone from the screen, and the dismissed one shows again with its
        // fields off and readmission ready for another try.
        EXPECT_EQ(t.qryFuncionario.recordCount(), 1);
        EXPECT_FALSE(campo(t, "DATA_DEMISSAO").isEmpty());
        EXPECT_FALSE(t.dbeEmpresa->isEnabled());
        EXPECT_FALSE(t.dbeCNH->isEnabled());
        EXPECT_FALSE(t.B_Grava->isEnabled());
        EXPECT_TRUE(t.sbReadimitirFuncionario->isEnabled());
        testsupport::userClick(t.B_Sair);
    });
    EXPECT_EQ(linhas(701), "1:701:701:PR");
}

TEST_F(FuncionarioTest, TheHistoryViewShowsADismissedEmploymentReadOnlyUntilTheReturn) {
    chave("E");
    admite(701, "1");
    // Two earlier employments that differ in type: 61 was an employee proper, 62 a third party.
    // The view can open the first kind only.
    sql("insert into talda_rh.funcionario (codigo_empresa, codigo_funcionario, id_entidade, nome, "
        "tipo, codigo_re, data_admissao, data_demissao, situacao, cnh) values "
        "(2, 6001, 701, 'João Criador', 'PR', 61, '2019-01-01', '2019-12-31', 'D', 'ANTIGA'), "
        "(3, 6002, 701, 'João Criador', 'TR', 62, '2018-01-01', '2018-12-31', 'D', 'TERCEIRO')");
    funcionario(701, [&](Tela& t) {
        EXPECT_EQ(campo(t, "CODIGO_FUNCIONARIO"), "701");
        ASSERT_EQ(t.Q_RegistroDemissoes.recordCount(), 2);
        ASSERT_TRUE(t.Q_RegistroDemissoes.locate(QStringLiteral("CODIGO_RE"), {plat::Value(61)}));
        // Opens the employment of the record under the cursor in place of the current row, which
        // is why each use is preceded by a locate.
        testsupport::userClick(t.SpeedButton1);
        EXPECT_EQ(campo(t, "CNH"), "ANTIGA");
        EXPECT_FALSE(t.B_Retornar->isHidden());
        EXPECT_FALSE(t.B_Grava->isEnabled());
        EXPECT_FALSE(t.dbeCNH->isEnabled());
        // The way back must bring up the current employment, row 701, again and not stay on the
        // dismissed one.
        t.B_RetornarClick();
        EXPECT_TRUE(t.B_Retornar->isHidden());
        EXPECT_EQ(campo(t, "CODIGO_FUNCIONARIO"), "701");
        // A third party's record opens no row.
        ASSERT_TRUE(t.Q_RegistroDemissoes.locate(QStringLiteral("CODIGO_RE"), {plat::Value(62)}));
        testsupport::userClick(t.SpeedButton1);
        // Record 62 is listed among the dismissals, but its type is "TR", so the screen is left
        // with no row, and leaving asks nothing.
        EXPECT_TRUE(t.qryFuncionario.isEmpty());
        ScriptedDialogs dialogs;
        testsupport::userClick(t.B_Sair);
        EXPECT_TRUE(dialogs.log.empty());
    });
}

// ---------------------------------------------------------------- definition table

TEST(DireitosFuncionarioTest, EveryRightIsDefinedOnceOnAPageAndGovernedByARightOfTheTable) {
    QSet<QString> vistas;
    for (const roles::DireitoFuncionario& d : roles::DireitosFuncionario()) {
        const QString c = QString::fromLatin1(d.coluna);
        EXPECT_FALSE(vistas.contains(c)) << d.coluna;
        vistas.insert(c);
        // A right without a control is not placed on a page, so its page name is not looked at.
        if (d.tipo != roles::TipoDireito::SemControle) {
            EXPECT_TRUE(roles::PaginasPermissoes().contains(QString::fromUtf8(d.pagina)))
                << d.coluna;
        }
        // A null here means that no other right governs this one. A name that matches no column of
        // the table would leave the dependent right without its governor.
        if (d.governa) {
            EXPECT_NE(roles::DireitoPorColuna(QString::fromLatin1(d.governa)), nullptr) << d.coluna;
        }
    }
    // The set holds distinct columns, so 146 here agrees with the number of profile columns a new
    // row is checked for. Adding a right means changing both numbers.
    EXPECT_EQ(vistas.size(), 146);
    EXPECT_EQ(roles::PaginasPermissoes().size(), 10);
}
