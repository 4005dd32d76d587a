// The third party's screen, opened from the entity detail's "&Detalhe": its
// new row, codes, checks before post, save and close.
#include <gtest/gtest.h>

#include "db/Database.h"
#include "roles/TerceiroFixture.h"
#include "support/Scripted.h"

using testsupport::ScriptedDialogs;

namespace {

using rolestest::kGravar;
using rolestest::modulo;
using rolestest::Terceiro;

// Adds nothing to its base; it gives these tests a suite name of their own, while opening the
// screen, typing into it and running SQL come from the base.
class TerceiroTest : public rolestest::TerceiroTestBase {};

// The last digit is the modulo 11 check digit. Weights 3, 2, 9, 8, 7, 6, 5, 4, 3, 2 over
// 1203456789 add up to 189, which leaves 2, and 11 - 2 = 9. The tests below use the same number
// ending in 0 as the invalid one.
const char* const kPisValido = "12034567899";

}  // namespace

// Opens the same party twice. The first pass starts with no row, lets the first typed value create
// one and stores it; the second finds it stored. The caption tells the two apart: 7701 while
// nothing is stored, 701 afterwards.
TEST_F(TerceiroTest, ANewThirdPartyTakesItsDefaultsAndKeepsItsCompanyOnceStored) {
    terceiro(701, [&](Terceiro& t) {
        EXPECT_TRUE(t.qryFuncionario.isEmpty());
        EXPECT_EQ(t.caption(), "Terceiro: 7701 - João Criador");
        EXPECT_TRUE(t.dbeEmpresa->isEnabled());
        EXPECT_FALSE(t.B_Grava->isEnabled());
        // Typing the company is the first change. It turns the empty dataset into an insert, and
        // that in turn enables the save button.
        digita(t.dbeEmpresa, QStringLiteral("1"));
        EXPECT_EQ(t.qryFuncionario.state(), plat::DataSet::State::Insert);
        EXPECT_TRUE(t.B_Grava->isEnabled());
        // Creating the row in memory does not touch the caption; the number changes when the
        // stored row is shown, as the second pass checks.
        EXPECT_EQ(t.caption(), "Terceiro: 7701 - João Criador");
        // Defaults are read from the pending row, before anything is saved. The column name is
        // streamed into each check because a failure inside the loop would otherwise not tell
        // which column was wrong.
        for (const auto& [coluna, valor] :
             std::initializer_list<std::pair<const char*, const char*>>{
                 {"TIPO", "TR"},
                 {"SITUACAO", "A"},
                 {"SEXO", "F"},
                 {"TIPO_CONTA", "S"},
                 {"MODO_EMISSAO_DOCUMENTO_EDOC", "I"},
                 {"MODO_ALTERACAO_COMISSAO", "2"},
                 {"LIBERACAO_MODO", "N"},
                 {"PERMITE_INF_QTDE_GANCHOS_ROMAN", "1"},
                 {"PERMITE_REABRIR_REQ_PRODUTO", "1"},
                 {"AJUSTAR_LIMITE_CLIENTE", "0"},
                 {"DEFICIENTE_FISICO", "0"},
                 {"CONTRIBUI_SINDICAL", "0"},
                 {"TIPO_DEFICIENCIA", ""},
                 {"ENDERECO", "Rua Álvares Cabral"},
                 {"RAZAO_SOCIAL_EMPRESA", "Empresa Matriz"}}) {
            EXPECT_EQ(campo(t, coluna), QString::fromUtf8(valor)) << coluna;
        }
        testsupport::userClick(t.B_Grava);
        EXPECT_EQ(t.modalResult(), plat::mrOk);
        // The company is locked as soon as the save succeeds, while the screen is still alive, and
        // not just on the next opening.
        EXPECT_FALSE(t.dbeEmpresa->isEnabled());
    });
    // Committed with the relationship row before the hub commits anything.
    EXPECT_EQ(outra("select tipo || ':' || codigo_funcionario || ':' || codigo_re || ':' || nome "
                    "|| ':' || permite_inf_qtde_pallet_roman from talda_rh.funcionario"),
              "TR:701:701:João Criador:1");
    // 20 is the id_tipo_entidade that goes with this role; a later test inserts the same value by
    // hand.
    EXPECT_EQ(relacoes(701, 20), "1");
    terceiro(701, [&](Terceiro& t) {
        EXPECT_EQ(t.caption(), "Terceiro: 701 - João Criador");
        EXPECT_FALSE(t.dbeEmpresa->isEnabled());
        EXPECT_FALSE(t.sbEmpresa->isEnabled());
        EXPECT_FALSE(t.B_Grava->isEnabled());
        // No dialog is expected here, so an empty log shows that leaving an untouched stored row
        // does not ask whether to save.
        ScriptedDialogs dialogs;
        testsupport::userClick(t.B_Sair);
        EXPECT_TRUE(dialogs.log.empty());
    });
}

// Each case opens the screen under one setting and reads the codes twice, before and after the
// company is entered, because one setting numbers by company. The row is declined at the end, so
// no case leaves a third party row for the next.
TEST_F(TerceiroTest, CodesFollowTheSettingAndThePartysEarlierRows) {
    // These two rows belong to other parties and survive the cleanup in the loop. They fix the
    // highest CODIGO_RE at 41 over both companies and at 7 in company 2, hence 42 and then 8 in
    // the "R" case.
    sql("insert into talda_rh.funcionario (codigo_empresa, codigo_funcionario, id_entidade, nome, "
        "codigo_re, tipo, situacao) values (1, 900, 1, 'Ana', 41, 'PR', 'A'), "
        "(2, 901, 2, 'Beto', 7, 'PR', 'A')");
    // Setting this once is enough: the case without a setting is the one that draws from it, and
    // the next value after 300 is 301.
    sql("select setval('talda_rh.sq_codigo_re', 300)");
    struct Caso {
        const char* chave;
        // With "E" the party's own 701 is normally used for both codes. An earlier row already
        // holding 701 forces a fresh number from the sequence instead, for CODIGO_RE as well as
        // CODIGO_FUNCIONARIO.
        bool demitido;          // the party has a dismissed employee row
        const char* codigo;     // CODIGO_FUNCIONARIO of the new row
        const char* aoIncluir;  // CODIGO_RE before a company is chosen
        const char* naEmpresa;  // CODIGO_RE once company 2 is entered
    } casos[] = {
        {"E", false, "701", "701", "701"},
        {"E", true, "5001", "5001", "5001"},
        {nullptr, false, "701", "301", "301"},
        // The highest of all companies, then of the one entered.
        {"R", false, "701", "42", "8"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.codigo + std::string(":") + (c.chave ? c.chave : "-"));
        chave(c.chave);
        // Removes just this party's rows, so the dismissed row of one case cannot change the codes
        // of the next.
        sql("delete from talda_rh.funcionario where id_entidade = 701");
        if (c.demitido)
            sql("insert into talda_rh.funcionario (codigo_empresa, codigo_funcionario, "
                "id_entidade, nome, codigo_re, tipo, situacao, data_demissao) values "
                "(2, 701, 701, 'João Criador', 701, 'PR', 'D', '2024-01-31')");
        // Reset in each round because sequence values are not given back when a row is declined;
        // this keeps the drawn code at 5001.
        sql("select setval('talda_ven.sq_entidade', 5000)");
        terceiro(701, [&](Terceiro& t) {
            // The reference button is used instead of the company field so that CODIGO_RE can be
            // read while no company has been chosen.
            t.sbReferenciaClick();  // any first change makes the row
            EXPECT_EQ(campo(t, "CODIGO_FUNCIONARIO"), c.codigo);
            EXPECT_EQ(campo(t, "CODIGO_RE"), c.aoIncluir);
            digita(t.dbeEmpresa, QStringLiteral("2"));
            EXPECT_EQ(campo(t, "CODIGO_RE"), c.naEmpresa);
            EXPECT_EQ(campo(t, "RAZAO_SOCIAL_EMPRESA"), "Filial Norte");
            ScriptedDialogs dialogs;
            // Answering no drops the pending row.
            dialogs.expect(kGravar, plat::mrNo);
            testsupport::userClick(t.B_Sair);
        });
    }
}

// The proposal fills gaps and does not continue from the highest number: with 1, 2 and 4 taken it
// is 3, not 5. On an empty table it is 1.
TEST_F(TerceiroTest, TheReferenceProposalIsTheSmallestNumberNotInUse) {
    // Opens the screen, reads the proposal and declines the row, so asking twice does not use up a
    // number or leave a row that would change the second answer.
    const auto proposta = [&] {
        QString r;
        terceiro(701, [&](Terceiro& t) {
            t.sbReferenciaClick();
            r = campo(t, "REFERENCIA_NUMERICA");
            ScriptedDialogs dialogs;
            dialogs.expect(kGravar, plat::mrNo);
            testsupport::userClick(t.B_Sair);
        });
        return r;
    };
    EXPECT_EQ(proposta(), "1");
    sql("insert into talda_rh.funcionario (codigo_empresa, codigo_funcionario, id_entidade, nome, "
        "referencia_numerica) values (1, 900, 1, 'A', 1), (1, 901, 2, 'B', 2), "
        "(1, 902, 3, 'C', 4)");
    EXPECT_EQ(proposta(), "3");
}

// The FPAS follows the company through its payroll parameters. It is worked out when the company
// is entered, and again on showing a stored row that lacks it.
TEST_F(TerceiroTest, TheFpasIsTheCompanysPayrollParametersOrNone) {
    sql("update talda.config_talda set utiliza_folha_pagamento = 1");
    sql("insert into talda_rh.fpas (id_fpas, codigo_fpas, descricao) values (1, 507, 'Indústria')");
    // Company 2 alone gets a parameter row, which makes company 3 the case with no FPAS.
    sql("insert into talda_rh.parametro_folha (codigo_empresa, id_fpas) values (2, 1)");
    terceiro(701, [&](Terceiro& t) {
        digita(t.dbeEmpresa, QStringLiteral("2"));
        EXPECT_EQ(campo(t, "CODIGO_FPAS"), "507");
        EXPECT_EQ(campo(t, "DESCRICAO_FPAS"), "Indústria");
        // Switching to a company without parameters must empty the field; keeping 507 from company
        // 2 would store another company's code.
        digita(t.dbeEmpresa, QStringLiteral("3"));
        EXPECT_EQ(campo(t, "CODIGO_FPAS"), "");
        digita(t.dbeEmpresa, QStringLiteral("2"));
        testsupport::userClick(t.B_Grava);
        EXPECT_EQ(t.modalResult(), plat::mrOk);
    });
    // The table keeps the key, 1, while the screen shows the code, 507.
    EXPECT_EQ(outra("select id_fpas from talda_rh.funcionario"), "1");
    // A row stored without FPAS takes its company's when shown.
    sql("update talda_rh.funcionario set id_fpas = null");
    terceiro(701, [&](Terceiro& t) {
        EXPECT_EQ(campo(t, "CODIGO_FPAS"), "507");
        // Filling in the missing FPAS puts the row in edit, so closing asks about saving although
        // nobody typed anything. The answer here is no.
        EXPECT_TRUE(t.qryFuncionario.editing());
        ScriptedDialogs dialogs;
        dialogs.expect(kGravar, plat::mrNo);
        testsupport::userClick(t.B_Sair);
    });
}

// Runs one table of refusals through a single sequence: enter the company, type a father's name,
// apply the case's own step, then save. After the table, the same checks are shown letting valid
// rows through.
TEST_F(TerceiroTest, ARefusedCheckShowsItsMessageKeepsTheRowAsTypedAndWritesNothing) {
    // Person 900 owns reference 77 for the duplicate case. The party's own row in company 3 has
    // situation D and reference 55, which the accepted save at the end repeats.
    sql("insert into talda_rh.funcionario (codigo_empresa, codigo_funcionario, id_entidade, nome, "
        "referencia_numerica, tipo, situacao) values (2, 900, 1, 'Outra Pessoa', 77, 'PR', 'A'), "
        "(3, 902, 701, 'João Criador', 55, 'PR', 'D')");
    // The party made an employee of company 1 while its screen is open: the
    // hub let it in, the check before post does not.
    const auto empregado = [&](const char* empresa) {
        // The code is 9 followed by the company, so company 1 gives 91 and company 3 gives 93. The
        // cleanup in the loop relies on that 91.
        sql(std::string("insert into talda_rh.funcionario (codigo_empresa, codigo_funcionario, "
                        "id_entidade, nome, tipo, situacao) values (") +
            empresa + ", 9" + empresa + ", 701, 'João Criador', 'PR', 'A')");
    };
    sql("update talda.config_talda set codigo_funcao_motorista = 5");
    sql("insert into talda_rh.funcao (codigo_funcao, descricao) values (5, 'Motorista')");
    // The parameter belongs to company 1 while the driver cases enter company 3, so these refusals
    // do not hang on the company typed in the screen.
    sql("insert into talda_ven.parametros (codigo_empresa, obrigatorio_motorista_cte) "
        "values (1, 1)");
    struct Caso {
        const char* nome;
        const char* empresa;
        // This member hides the typing helper's name only when called through a case, as
        // c.digita(t); inside the lambdas digita is still the helper.
        std::function<void(Terceiro&)> digita;
        const char* mensagem;
    } casos[] = {
        {"empregado ativo na empresa", "1", [&](Terceiro&) { empregado("1"); },
         "O Funcionário: 5001 - João Criador já cadastrado para empresa 1 - Empresa Matriz!"},
        {"referência de outra pessoa", "3", [](Terceiro& t) { digita(t.dbeReferencia, "77"); },
         "A Referência Numérica 77 ,  já está cadastrada para o funcionário: 900 - Outra "
         "Pessoa!"},
        // The address is asked first, even when the licence is missing too.
        {"motorista sem endereço", "3",
         [](Terceiro& t) {
             digita(edit(t, "CODIGO_FUNCAO"), "5");
             // The new row starts with the party's address, so it has to be emptied to reach this
             // message. The next case leaves the address in place and therefore gets as far as the
             // licence.
             t.qryFuncionario.fieldByName(QStringLiteral("ENDERECO")).clear();
         },
         "É obrigatório informar Endereço quando parâmetro Comercial obriga validar os dados do "
         "motorista!"},
        {"motorista sem CNH", "3", [](Terceiro& t) { digita(edit(t, "CODIGO_FUNCAO"), "5"); },
         "É obrigatório informar CNH quando parâmetro Comercial obriga validar os dados do "
         "motorista!"},
        {"PIS inválido", "3",
         [](Terceiro& t) {
             // Set through the field and not typed, because leaving the PIS edit shows the same
             // message; this way the message can come only from the save.
             t.qryFuncionario.fieldByName(QStringLiteral("NUMERO_PIS"))
                 .setAsString(QStringLiteral("12034567890"));
         },
         "Número do PIS/PASEP Inválido!"},
        {"deficiência sem tipo", "3",
         [](Terceiro& t) {
             // The type of deficiency is blank by default, so turning the flag on is enough to
             // break the rule.
             t.qryFuncionario.fieldByName(QStringLiteral("DEFICIENTE_FISICO")).setValue(1);
         },
         "Informar o Tipo da Deficiência !"},
        {"seguradora desconhecida", "3",
         [](Terceiro& t) { digita(edit(t, "ID_SEGURADORA"), "55"); },
         "ATENÇÃO! Seguradora não localizada. Por favor verifique."},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        terceiro(701, [&](Terceiro& t) {
            digita(t.dbeEmpresa, QString::fromLatin1(c.empresa));
            // An unrelated value typed before the refusal, to check afterwards that it is still
            // there; the row holds it in capitals.
            digita(edit(t, "NOME_PAI"), QStringLiteral("pedro"));
            // Runs with the screen already open and the company entered, so the first case's
            // employee appears too late for any check made on opening.
            c.digita(t);
            {
                // Lives in its own block so that it is gone before the second script, the one for
                // closing, is set up.
                ScriptedDialogs dialogs;
                dialogs.expect(QString::fromUtf8(c.mensagem));
                testsupport::userClick(t.B_Grava);
                EXPECT_FALSE(dialogs.pending());
            }
            EXPECT_EQ(t.modalResult(), plat::mrNone);
            // Still an insert: the refused row was neither posted nor thrown away, and the user
            // can correct it and save again.
            EXPECT_EQ(t.qryFuncionario.state(), plat::DataSet::State::Insert);
            EXPECT_EQ(campo(t, "NOME_PAI"), "PEDRO");
            EXPECT_EQ(sql("select count(*) from talda_rh.funcionario where tipo = 'TR'"), "0");
            ScriptedDialogs dialogs;
            dialogs.expect(kGravar, plat::mrNo);
            testsupport::userClick(t.B_Sair);
        });
        // Takes away the active employee that the first case added, so it cannot influence the
        // cases after it.
        sql("delete from talda_rh.funcionario where codigo_funcionario = 91");
    }
    // A dismissed employee row does not block, its own reference may repeat
    // and a PIS of spaces is not tested.
    terceiro(701, [&](Terceiro& t) {
        digita(t.dbeEmpresa, QStringLiteral("3"));
        digita(t.dbeReferencia, QStringLiteral("55"));
        t.qryFuncionario.fieldByName(QStringLiteral("NUMERO_PIS")).setAsString("   ");
        testsupport::userClick(t.B_Grava);
        EXPECT_EQ(t.modalResult(), plat::mrOk);
    });
    EXPECT_EQ(outra("select codigo_empresa || ':' || referencia_numerica from talda_rh.funcionario "
                    "where tipo = 'TR'"),
              "3:55");
    // The company rule holds for a new row only: the stored one is not
    // tested again.
    terceiro(701, [&](Terceiro& t) {
        // Adds an active employee in the stored row's own company, the very situation refused for
        // a new row above. The CNH typed next gives the save something to write.
        empregado("3");
        digita(edit(t, "CNH"), QStringLiteral("123"));
        testsupport::userClick(t.B_Grava);
        EXPECT_EQ(t.modalResult(), plat::mrOk);
    });
}

// The PIS is checked on leaving its field, the mother's name on saving. The row stays open through
// both messages and is stored once both values are right.
TEST_F(TerceiroTest, ThePisIsToldOnLeavingItsFieldAndAVehicleOwnerNeedsHisMothersName) {
    proprietario(701);
    // The owner's query asks for a person row of the party.
    sql("insert into talda_rh.funcionario (codigo_empresa, codigo_funcionario, id_entidade, nome, "
        "tipo, situacao) values (3, 902, 701, 'João Criador', 'PR', 'D')");
    terceiro(701, [&](Terceiro& t) {
        digita(t.dbeEmpresa, QStringLiteral("1"));
        {
            ScriptedDialogs dialogs;
            dialogs.expect(QStringLiteral("Número do PIS/PASEP Inválido!"));
            // The sum calls for a final 9, so the 0 is refused as soon as the field is left.
            digita(t.dbePIS, QStringLiteral("12034567890"));
            EXPECT_FALSE(dialogs.pending());
        }
        // No script is active here, since a valid number should bring up no message.
        digita(t.dbePIS, QString::fromLatin1(kPisValido));
        {
            ScriptedDialogs dialogs;
            dialogs.expect(QStringLiteral("É Necessário Informar o Nome da Mãe!"));
            testsupport::userClick(t.B_Grava);
            EXPECT_FALSE(dialogs.pending());
        }
        EXPECT_EQ(t.modalResult(), plat::mrNone);
        digita(edit(t, "NOME_MAE"), QStringLiteral("maria"));
        ScriptedDialogs dialogs;
        // Closing reminds a vehicle owner of his references.
        dialogs.expect(QStringLiteral("Tipo Pessoal"));
        // The two reminders are scripted in the order they appear, and both come from the save
        // click, without a separate click on the exit button.
        dialogs.expect(QStringLiteral("Tipo Comercial"));
        testsupport::userClick(t.B_Grava);
        EXPECT_EQ(t.modalResult(), plat::mrOk);
    });
    EXPECT_EQ(outra("select nome_mae || ':' || numero_pis from talda_rh.funcionario where tipo = "
                    "'TR'"),
              std::string("MARIA:") + kPisValido);
}

TEST_F(TerceiroTest, ADismissedRowIsReadOnlyAndRowsWithoutRegistrationOrCompanyAreHidden) {
    // The rows below are written directly and not through the screen, so the relationship rows
    // that a save would create are supplied by hand.
    sql("insert into talda_ven.relacionamento_entidade (id_relacionamento_entidade, id_entidade, "
        "id_tipo_entidade) values (9001, 701, 20), (9002, 700, 20)");
    sql("insert into talda_rh.funcionario (codigo_empresa, codigo_funcionario, id_entidade, nome, "
        "codigo_re, tipo, situacao, data_demissao) values "
        "(1, 701, 701, 'João Criador', 701, 'TR', 'D', '2024-03-31')");
    terceiro(701, [&](Terceiro& t) {
        ASSERT_FALSE(t.qryFuncionario.isEmpty());
        EXPECT_FALSE(t.B_Grava->isEnabled());
        digita(edit(t, "CNH"), QStringLiteral("9"));
        // Typing would normally enable the save button. Here it stays off, and the empty dialog
        // log below shows that the typing left no change to ask about.
        EXPECT_FALSE(t.B_Grava->isEnabled());
        ScriptedDialogs dialogs;
        testsupport::userClick(t.B_Sair);
        EXPECT_TRUE(dialogs.log.empty());
    });
    // Each row has one flaw: the first lacks codigo_re, the second has one but names company 9.
    // Either is enough for the screen to open as if nothing were stored.
    for (const char* linha : {"(1, 700, 700, 'Cooperativa Sul', null, 'TR', 'A')",
                              "(9, 700, 700, 'Cooperativa Sul', 700, 'TR', 'A')"}) {
        SCOPED_TRACE(linha);
        // Keeps one candidate row at a time, so an empty screen can be put down to the row under
        // test.
        sql("delete from talda_rh.funcionario where id_entidade = 700");
        sql(std::string("insert into talda_rh.funcionario (codigo_empresa, codigo_funcionario, "
                        "id_entidade, nome, codigo_re, tipo, situacao) values ") +
            linha);
        terceiro(700, [&](Terceiro& t) {
            EXPECT_TRUE(t.qryFuncionario.isEmpty());
            testsupport::userClick(t.B_Sair);
        });
    }
}

// Two changes are pending together, the party's new name in the detail and the new role row. When
// the role row fails, its part is undone, the name stays and the transaction remains open for a
// second try.
TEST_F(TerceiroTest, AFailedApplyKeepsThePartysPendingChangeAndTheRowInEdit) {
    // Makes the database itself refuse one chosen CNH, so the failure comes during writing, after
    // the screen's own checks have passed.
    sql("alter table talda_rh.funcionario add constraint ck_teste_cnh "
        "check (coalesce(cnh, '') <> 'FALHA')");
    sql("update talda_ven.entidade set numero_rg = '12345' where id_entidade = 701");
    detalhe->PreparaDetalhe(701, false);
    detalhe->qryEntidade.edit();
    detalhe->qryEntidade.fieldByName(QStringLiteral("NOME"))
        .setAsString(QStringLiteral("João Criador Filho"));
    // The detail was prepared by hand above and holds an unsaved name, hence 0 here where the
    // other tests pass the party.
    terceiro(0, [&](Terceiro& t) {
        digita(t.dbeEmpresa, QStringLiteral("1"));
        digita(edit(t, "CNH"), QStringLiteral("FALHA"));
        {
            ScriptedDialogs dialogs;
            dialogs.expect(QStringLiteral("Erro durante a gravação dos dados."));
            testsupport::userClick(t.B_Grava);
            EXPECT_FALSE(dialogs.pending());
        }
        EXPECT_EQ(t.modalResult(), plat::mrNone);
        EXPECT_TRUE(t.qryFuncionario.editing());
        EXPECT_EQ(campo(t, "CNH"), "FALHA");
        EXPECT_TRUE(modulo().inTransaction());
        // PostgreSQL rejects further statements in a transaction after an error until something is
        // rolled back. Reading the new name here, with the role row and its relationship row
        // absent, shows that only the failed part was undone.
        EXPECT_EQ(sql("select nome from talda_ven.entidade where id_entidade = 701"),
                  "João Criador Filho");
        EXPECT_EQ(sql("select count(*) from talda_rh.funcionario"), "0");
        EXPECT_EQ(relacoes(701, 20), "0");
        // Correcting the value in the same row is enough; nothing has to be reopened or typed
        // again.
        digita(edit(t, "CNH"), QStringLiteral("123"));
        testsupport::userClick(t.B_Grava);
        EXPECT_EQ(t.modalResult(), plat::mrOk);
        // The stored name is the one edited in the detail, so the role row picked up the pending
        // change and not the old name.
        EXPECT_EQ(outra("select nome || cnh from talda_rh.funcionario"), "João Criador Filho123");
    });
}
