// The employee screen's tabs around its row: payroll pages and the trial
// period, the allowed companies the module obeys, subordinates, the
// cost-object tree committed tick by tick, and the person's photograph,
// signature and files.
#include <QAbstractItemModel>
#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QPlainTextEdit>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include "core/Error.h"
#include "db/Database.h"
#include "db/Query.h"
#include "frame/TelaComum.h"
#include "registry/U_Entidade2_Detalhe.h"
#include "roles/FotoPessoa.h"
#include "roles/ImagemDados.h"
#include "roles/PapelFixture.h"
#include "roles/U_Entidade2_Funcionario.h"
#include "roles/U_Entidade2_Funcionario_Arquivos.h"
#include "roles/U_Entidade2_Funcionario_Empresa.h"
#include "roles/U_Entidade2_Funcionario_Folha.h"
#include "roles/U_Entidade2_Funcionario_ObjetoCusto.h"
#include "roles/U_Entidade2_Funcionario_Subordinado.h"
#include "roles/U_Entidade2_Funcionario_Vinculos.h"
#include "shell/Shell.h"
#include "support/Scripted.h"
#include "ui/DBGrid.h"
#include "ui/DataControls.h"

using roles::TF_Entidade2_Funcionario;
using testsupport::ScriptedDialogs;

namespace {

using rolestest::modulo;
using Tela = TF_Entidade2_Funcionario;

// Takes day, month, year, the order in which the screen shows dates, and turns it round for QDate,
// which wants the year first.
QDate dia(int d, int m, int a) {
    return QDate(a, m, d);
}

// Base of the screen tests. Data goes in by SQL, funcionario() opens the screen and runs the
// test's action inside it, and the outcome is read back either through the module's session or
// through another one.
class FuncionarioAbasTest : public rolestest::TelaPapelTest {
  protected:
    void SetUp() override {
        TelaPapelTest::SetUp();
        sql("insert into talda_fis.empresa (codigo_empresa, razao_social, cgc) values "
            "(2, 'Filial Norte', '11.222.333/0002-62'), (3, 'Filial Sul', '11.222.333/0003-43')");
        // After setval the next number drawn is 5001, well away from ids such as 701 and 880 that
        // the tests write by hand.
        sql("select setval('talda_ven.sq_entidade', 5000)");
        sql("update talda.config_talda set utiliza_folha_pagamento = 1");
    }
    // The party's employee row in company 1, the screen's first row.
    void empregado(int entidade, const char* extra = "") {
        // One number serves as employee code, party id and RE code. When extra names a column,
        // that column joins the list and takes the session user's name from the subquery x; when
        // it is empty, both the column and the subquery are left out. A party that does not exist
        // inserts nothing, because the row is selected from its entry.
        const std::string e = std::to_string(entidade);
        sql("insert into talda_rh.funcionario (codigo_empresa, codigo_funcionario, id_entidade, "
            "nome, tipo, situacao, codigo_re" +
            std::string(*extra ? ", " : "") + extra + ") select 1, " + e + ", " + e +
            ", nome, 'PR', 'A', " + e + (*extra ? ", " : "") +
            (*extra ? std::string("x.v") : std::string()) + " from talda_ven.entidade" +
            (*extra ? std::string(", (select session_user::varchar as v) x") : std::string()) +
            " where id_entidade = " + e);
    }
    // The screen on all the party's rows, as the hub opens it (with payroll
    // on, the per-company chooser stands between; it opens the screen the
    // same way).
    void funcionario(int entidade, const std::function<void(Tela&)>& acao, int empresa = 0) {
        detalhe->PreparaDetalhe(entidade, false);
        testsupport::ScriptedModalDriver driver;
        // The action runs only if the form really appears. Without this flag, a screen that never
        // opened would skip every expectation and the test would pass.
        bool aberta = false;
        driver.on(QStringLiteral("F_Entidade2_Funcionario"), [&](plat::Form& f) {
            aberta = true;
            try {
                // An exception is turned into a test failure here, inside the handler, so that it
                // does not travel up through the form's modal loop.
                acao(static_cast<Tela&>(f));
            } catch (const std::exception& e) {
                ADD_FAILURE() << "the action ended by: " << e.what();
            }
        });
        // The driver above has to be registered before showModal, since the handler runs while
        // that call is still in progress. The query is opened between creating the form and
        // showing it, so the action finds the row loaded.
        frame::LiberaJanela tela(roles::CriaTelaFuncionario());
        static_cast<Tela*>(tela.form)->AbreQuery(entidade, 0, empresa);
        tela.form->showModal();
        ASSERT_TRUE(aberta);
    }
    // Returns the first column of the first row through the module's own session, so it also sees
    // what that session has written and not yet committed. A statement passed here must return a
    // row, even an insert.
    std::string modulo1(const QString& texto) {
        plat::Query q;
        q.sql().setText(texto);
        q.open();
        return q.field(0).asString().toStdString();
    }
    // The field as text: an empty date reads as "" and a filled one as day/month/year.
    static QString campo(Tela& t, const char* nome) {
        return t.qryFuncionario.fieldByName(QString::fromLatin1(nome)).asString();
    }
};

// ---------------------------------------------------------------- trial period

TEST(ContratoExperiencia, TheWholeContractNeverPassesNinetyDays) {
    // An empty digitado means that no extension was typed, so the rest of the ninety days is
    // taken: 30 gives 60 and 45 gives 45. A typed value is kept while it fits, as 10 after 60, and
    // cut when it does not, as 60 after 45. A typed 0 is a choice of its own and is not replaced
    // by 60; without extension days both extension dates stay null.
    struct Caso {
        int primeiro;
        std::optional<int> digitado;
        int prorrogacao;
        QDate final_, inicioP, finalP;
    } casos[] = {
        {30, {}, 60, dia(30, 1, 2024), dia(31, 1, 2024), dia(30, 3, 2024)},
        {45, {}, 45, dia(14, 2, 2024), dia(15, 2, 2024), dia(30, 3, 2024)},
        {45, 60, 45, dia(14, 2, 2024), dia(15, 2, 2024), dia(30, 3, 2024)},
        {60, 10, 10, dia(29, 2, 2024), dia(1, 3, 2024), dia(10, 3, 2024)},
        {90, {}, 0, dia(30, 3, 2024), {}, {}},
        {30, 0, 0, dia(30, 1, 2024), {}, {}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.primeiro);
        roles::ContratoExperiencia x;
        x.admissao = dia(1, 1, 2024);
        x.diasPrimeiroPeriodo = c.primeiro;
        x.diasProrrogacao = c.digitado;
        roles::CalculaExperiencia(x);
        // The admission day counts as the first day, so 30 days from 1 January end on the 30th,
        // and the extension starts on the 31st.
        EXPECT_EQ(x.inicio, x.admissao);
        EXPECT_EQ(x.final_, c.final_);
        EXPECT_EQ(x.diasProrrogacao, c.prorrogacao);
        EXPECT_EQ(x.inicioProrrogacao, c.inicioP);
        EXPECT_EQ(x.finalProrrogacao, c.finalP);
    }
}

TEST_F(FuncionarioAbasTest, AdmissionFillsTheTrialDatesAndTheExamFollowsUntilSet) {
    empregado(701);
    sql("update talda_rh.funcionario set dias_primeiro_periodo = 30, recebe_hora_extra = 1");
    funcionario(701, [&](Tela& t) {
        t.PageControl1->setActivePage(t.tsFolhaPagamento);
        t.pcFolha->setActivePage(t.folha().tsAdmissao);
        ASSERT_TRUE(t.qryFuncionario.editing());
        // The calls follow a user's path through the field: focus, GuardaDataAdmissao while the
        // old date is still there, the new value, then the exit handler, which fills the trial and
        // exam fields. Setting the value alone would not exercise that handler.
        t.folha().dbeDataAdmissao->setFocus();
        t.GuardaDataAdmissao();
        t.qryFuncionario.fieldByName("DATA_ADMISSAO").setValue(QDateTime(dia(1, 1, 2024), {}));
        t.folha().dbeDataAdmissaoExit();
        EXPECT_EQ(campo(t, "DIAS_PRIMEIRO_PERIODO"), "30");
        EXPECT_EQ(campo(t, "DIAS_PRORROGACAO"), "60");
        EXPECT_EQ(campo(t, "DATA_INICIO_EXPERIENCIA"), "01/01/2024");
        EXPECT_EQ(campo(t, "DATA_FINAL_EXPERIENCIA"), "30/01/2024");
        EXPECT_EQ(campo(t, "DATA_INICIO_PRORROGACAO"), "31/01/2024");
        EXPECT_EQ(campo(t, "DATA_FINAL_PRORROGACAO"), "30/03/2024");
        EXPECT_EQ(campo(t, "DATA_ULTIMO_EXAME"), "01/01/2024");
        // With an exam date set, a new admission date leaves it.
        t.GuardaDataAdmissao();
        t.qryFuncionario.fieldByName("DATA_ADMISSAO").setValue(QDateTime(dia(1, 2, 2024), {}));
        t.folha().dbeDataAdmissaoExit();
        EXPECT_EQ(campo(t, "DATA_ULTIMO_EXAME"), "01/01/2024");
        // February 2024 has 29 days, so 30 days counted from 1 February end on 1 March.
        EXPECT_EQ(campo(t, "DATA_FINAL_EXPERIENCIA"), "01/03/2024");
        // The first period of 90 leaves no extension.
        t.qryFuncionario.fieldByName("DIAS_PRIMEIRO_PERIODO").setValue(90);
        // The extension is emptied so that the calculation has to supply it: 90 minus 90 gives 0,
        // and the extension dates are emptied too.
        t.qryFuncionario.fieldByName("DIAS_PRORROGACAO").clear();
        t.folha().AtualizaExperiencia();
        EXPECT_EQ(campo(t, "DIAS_PRORROGACAO"), "0");
        EXPECT_EQ(campo(t, "DATA_INICIO_PRORROGACAO"), "");
        EXPECT_EQ(campo(t, "DATA_FINAL_PRORROGACAO"), "");
        // An extension typed past the limit is cut.
        t.qryFuncionario.fieldByName("DIAS_PRIMEIRO_PERIODO").setValue(45);
        t.folha().AtualizaExperiencia();
        t.qryFuncionario.fieldByName("DIAS_PRORROGACAO").setValue(60);
        // 45 and 60 would make 105 days; the extension is brought down to the 45 that are left.
        t.folha().AjustaProrrogacao();
        EXPECT_EQ(campo(t, "DIAS_PRORROGACAO"), "45");
        testsupport::userClick(t.B_Grava);
    });
    // Read from another session, so only committed values count. From 1 February, 45 and 45 days
    // end on 30 April. The final 1 is the overtime mark set by SQL before the screen opened, which
    // the save must leave as it was.
    EXPECT_EQ(outra("select dias_primeiro_periodo || ' ' || dias_prorrogacao || ' ' || "
                    "to_char(data_final_prorrogacao, 'DD/MM/YYYY') || ' ' || "
                    "to_char(data_ultimo_exame, 'DD/MM/YYYY') || ' ' || recebe_hora_extra "
                    "from talda_rh.funcionario where codigo_funcionario = 701"),
              "45 45 30/04/2024 01/01/2024 1");
}

// A post with a new admission date and no exam date takes it as the exam's.
TEST_F(FuncionarioAbasTest, SavingANewAdmissionDateWithoutExamTakesItAsTheExamDate) {
    empregado(701);
    funcionario(701, [&](Tela& t) {
        // The field's exit handler is not called here, so the exam date has to come from the save
        // itself.
        t.qryFuncionario.fieldByName("DATA_ADMISSAO").setValue(QDateTime(dia(5, 3, 2024), {}));
        testsupport::userClick(t.B_Grava);
    });
    EXPECT_EQ(outra("select to_char(data_ultimo_exame, 'DD/MM/YYYY') from talda_rh.funcionario "
                    "where codigo_funcionario = 701"),
              "05/03/2024");
}

TEST_F(FuncionarioAbasTest, ACompanyWithoutPersonalFpasLocksTheFieldAndFillsItsOwn) {
    sql("insert into talda_rh.fpas (id_fpas, codigo_fpas, descricao) values "
        "(11, 515, 'Comércio'), (12, 507, 'Indústria')");
    // The two companies differ in both respects: company 1 has FPAS 515 and forbids a personal
    // one, company 2 has 507 and permits it.
    sql("insert into talda_rh.parametro_folha (codigo_empresa, id_fpas, "
        "permite_personalizar_fpas) values (1, 11, 0), (2, 12, 1)");
    empregado(701);
    funcionario(701, [&](Tela& t) {
        t.PageControl1->setActivePage(t.tsFolhaPagamento);
        // The payroll tab opens on its identification page, and the company's FPAS must be there
        // although the employee's row was inserted without one.
        EXPECT_EQ(t.pcFolha->activePage(), t.folha().tsIdentificacao);
        EXPECT_EQ(campo(t, "CODIGO_FPAS"), "515");
        EXPECT_EQ(campo(t, "DESCRICAO_FPAS"), "Comércio");
        EXPECT_FALSE(t.folha().dbeFPAS->isEnabled());
        EXPECT_FALSE(t.folha().sbFPAS->isEnabled());
    });
    // The same employee is moved to company 2 and the screen opened afresh, so the code shown and
    // the state of the field must both follow the row's company.
    sql("update talda_rh.funcionario set codigo_empresa = 2 where codigo_funcionario = 701");
    funcionario(701, [&](Tela& t) {
        t.PageControl1->setActivePage(t.tsFolhaPagamento);
        EXPECT_EQ(campo(t, "CODIGO_FPAS"), "507");
        EXPECT_TRUE(t.folha().dbeFPAS->isEnabled());
    });
}

TEST_F(FuncionarioAbasTest, ShowingAdmissionOrCalculationWithoutARowStartsOneWithItsDefaults) {
    // The pages are held as pointers to members because the folha object exists only once the
    // screen is open; each is applied to it inside the action.
    for (auto pagina :
         {&roles::FolhaFuncionario::tsAdmissao, &roles::FolhaFuncionario::tsCalculo}) {
        funcionario(701, [&](Tela& t) {
            // No employee was inserted for 701, so the query is empty. Showing the page is the
            // only thing that can start the new row whose defaults are checked below.
            ASSERT_TRUE(t.qryFuncionario.isEmpty());
            t.PageControl1->setActivePage(t.tsFolhaPagamento);
            t.pcFolha->setActivePage(t.folha().*pagina);
            EXPECT_EQ(t.qryFuncionario.state(), plat::DataSet::State::Insert);
            EXPECT_EQ(campo(t, "TIPO"), "PR");
            EXPECT_EQ(campo(t, "DIAS_PRIMEIRO_PERIODO"), "30");
            EXPECT_EQ(campo(t, "PERIODICIDADE_EXAME"), "6");
            EXPECT_EQ(campo(t, "TIPO_CONTA"), "S");
            EXPECT_EQ(campo(t, "CONTRIBUI_SINDICAL"), "1");
            EXPECT_EQ(campo(t, "UTILIZA_VALE_REFEICAO"), "0");
            // The new row is dropped, not saved; the second page's round needs the query to be
            // empty again.
            t.qryFuncionario.cancel();
        });
    }
}

TEST_F(FuncionarioAbasTest, ADependantDeletedIsGoneEvenWhenTheEmployeesChangesAreDropped) {
    empregado(701);
    sql("insert into talda_mat.estado (uf, nome) values ('SP', 'São Paulo') on conflict do "
        "nothing");
    sql("insert into talda_rh.nacionalidade (id_nacionalidade, codigo_nacionalidade, descricao) "
        "values (501, 10, 'BRASILEIRA')");
    sql("insert into talda_rh.estado_civil (id_estado_civil, codigo_estado_civil, descricao) "
        "values (601, 1, 'SOLTEIRO')");
    sql("insert into talda_rh.dependente (codigo_funcionario, id_dependente, nome, "
        "id_nacionalidade, id_estado_civil, uf) values "
        "(701, 1, 'Maria Criadora', 501, 601, 'SP'), (701, 2, 'Pedro Criador', 501, 601, 'SP')");
    funcionario(701, [&](Tela& t) {
        ASSERT_EQ(t.folha().qryFuncDependente.recordCount(), 2);
        // This leaves the employee's row with a pending change, so that the dependant's deletion
        // can be told apart from the saving of that row.
        t.qryFuncionario.fieldByName("CNH").setValue(QStringLiteral("123"));
        ScriptedDialogs d;
        d.expect(QStringLiteral("Deseja excluir esta linha (Maria Criadora)?"), plat::mrYes,
                 QStringLiteral("Mensagem"));
        testsupport::userClick(t.folha().sbExcluiDependente);
        EXPECT_EQ(t.folha().qryFuncDependente.recordCount(), 1);
        // Closing with the CNH still pending asks whether to save, and the answer is no.
        d.expect(rolestest::kGravar, plat::mrNo);
        t.close();
    });
    // The two writes part ways here: Maria's deletion has stayed, while the CNH typed before it
    // was dropped and reads as null, shown as a dash.
    EXPECT_EQ(sql("select string_agg(nome, ',') from talda_rh.dependente"), "Pedro Criador");
    EXPECT_EQ(sql("select coalesce(cnh, '-') from talda_rh.funcionario"), "-");
}

TEST_F(FuncionarioAbasTest, CopyingAnotherEmployeesPayrollDataCommitsAndShowsIt) {
    empregado(701);
    sql("insert into talda_rh.cargo (id_cargo, descricao, numero_cbo) values (7, 'Caixa', "
        "'4211-25')");
    sql("insert into talda_rh.funcionario (codigo_empresa, codigo_funcionario, nome, tipo, "
        "id_cargo, recebe_hora_extra, dias_primeiro_periodo) values (1, 880, 'Modelo', 'PR', 7, "
        "0, 45)");
    funcionario(701, [&](Tela& t) {
        t.folha().edtFuncionarioOrigem->setText(QStringLiteral("880"));
        // Setting the text does not leave the field, so its exit handler is called by hand; it
        // looks the code up and shows the employee's name.
        t.folha().edtFuncionarioOrigemExit();
        EXPECT_EQ(t.folha().lblFuncionarioOrigem->text(), "Modelo");
        // The employee's row gives up its edit before the copy, which changes that same row in the
        // database and then shows the new values.
        t.qryFuncionario.cancel();
        testsupport::userClick(t.folha().sbCopiarDados);
        EXPECT_EQ(campo(t, "DESCRICAO_CARGO"), "Caixa");
        EXPECT_EQ(campo(t, "DIAS_PRIMEIRO_PERIODO"), "45");
        // An origin that is no employee: the database's refusal, nothing copied.
        QString erro;
        testsupport::ScriptedModalDriver erros;
        // The error box is another modal form. Its handler gathers the text of every text box in
        // it, so the check does not depend on which one holds the database's message.
        erros.on(QStringLiteral("TF_Erro"), [&](plat::Form& f) {
            for (auto* m : f.findChildren<QPlainTextEdit*>())
                erro += m->toPlainText();
        });
        t.folha().edtFuncionarioOrigem->setText(QStringLiteral("999"));
        testsupport::userClick(t.folha().sbCopiarDados);
        EXPECT_TRUE(erro.contains(QStringLiteral("não encontrado"))) << erro.toStdString();
    });
    // The position and the overtime mark come from employee 880 and are seen by another session,
    // so the copy was committed and the refused one from 999 did not disturb it.
    EXPECT_EQ(outra("select id_cargo || ' ' || recebe_hora_extra from talda_rh.funcionario "
                    "where codigo_funcionario = 701"),
              "7 0");
}

// ---------------------------------------------------------------- companies

TEST_F(FuncionarioAbasTest, ACompanyLinkOfTheUsersEmployeeRowIsWhatTheModuleAllows) {
    // The employee's username is the session user, which ties this row to the user whose
    // permissions the module asks about.
    empregado(701, "username");
    const std::string permitida = "select talda.permissao_empresa(2)";
    funcionario(701, [&](Tela& t) {
        // The permission is asked for in the module's session while the screen is open, so a
        // change must take effect without signing in again: 0 before the link, 1 with it and 0
        // after its deletion.
        EXPECT_EQ(modulo1(QString::fromStdString(permitida)), "0");
        testsupport::ScriptedModalDriver driver;
        driver.on(QStringLiteral("F_Entidade2_Funcionario_Empresa"), [&](plat::Form& f) {
            // The cast relies on the form name given to the driver: a handler registered for one
            // name receives the form of that type.
            auto& e = static_cast<roles::TF_Entidade2_Funcionario_Empresa&>(f);
            digita(e.edtCodigoEmpresa, QStringLiteral("2"));
            testsupport::userClick(e.B_Grava);
        });
        testsupport::userClick(t.vinculos().sbAdicionaEmpresa);
        EXPECT_EQ(t.vinculos().qryFuncEmpresa.recordCount(), 1);
        EXPECT_EQ(t.vinculos().qryFuncEmpresa.fieldByName("RAZAO_SOCIAL").asString(),
                  "Filial Norte");
        EXPECT_EQ(modulo1(QString::fromStdString(permitida)), "1");
        // The list holds the linked company 2 alone; company 1, where the employee's own row
        // stands, does not appear in it.
        EXPECT_EQ(modulo1(QStringLiteral("select string_agg(codigo_empresa::text, ',') "
                                         "from talda.empresas_permitidas")),
                  "2");
        ScriptedDialogs d;
        d.expect(QStringLiteral("Deseja excluir esta linha (Filial Norte)?"), plat::mrYes);
        testsupport::userClick(t.vinculos().sbExcluiEmpresa);
        EXPECT_TRUE(t.vinculos().qryFuncEmpresa.isEmpty());
        EXPECT_EQ(modulo1(QString::fromStdString(permitida)), "0");
    });
}

TEST_F(FuncionarioAbasTest, AddingACompanyWithoutTheRowsCompanyOnlyWarns) {
    // There is no row for 701, so the company code is still empty when the link is requested. The
    // expected outcome is the warning, with the general tab in front, where no company form is
    // awaited.
    funcionario(701, [&](Tela& t) {
        ScriptedDialogs d;
        d.expect(QStringLiteral("Preencha o campo código da empresa."), plat::mrOk,
                 QStringLiteral("Campo não preenchido!"));
        testsupport::userClick(t.vinculos().sbAdicionaEmpresa);
        EXPECT_FALSE(d.pending());
        EXPECT_EQ(t.PageControl1->activePage(), t.tsGeral);
        t.qryFuncionario.cancel();
    });
}

// ---------------------------------------------------------------- subordinates

TEST_F(FuncionarioAbasTest, SubordinatesAreRefusedTwiceNamedOnlyInTheCompanyAndDeletedAtOnce) {
    empregado(701);
    sql("insert into talda_rh.funcionario (codigo_empresa, codigo_funcionario, nome, tipo) "
        "values (1, 801, 'Beto Auxiliar', 'PR'), (2, 802, 'Carla Norte', 'PR')");
    // Adds a subordinate through the small form: it checks the default of the new row, types the
    // code, checks the name shown and saves. The driver lives only for one call, so each addition
    // gets its own handler.
    const auto adiciona = [&](Tela& t, const char* codigo, const std::function<void()>& depois) {
        testsupport::ScriptedModalDriver driver;
        driver.on(QStringLiteral("F_Entidade2_Funcionario_Subordinado"), [&](plat::Form& f) {
            auto& s = static_cast<roles::TF_Entidade2_Funcionario_Subordinado&>(f);
            EXPECT_EQ(s.qrySubordinado.fieldByName("APROVACAO_TITULO").asString(), "0");
            digita(s.edtCodigoSubordinado, QString::fromLatin1(codigo));
            depois();
            // The name appears only for an employee of the row's own company: 801 is in company 1
            // and shows it, 802 is in company 2 and leaves the label empty.
            EXPECT_EQ(s.lblNomeSubordinado->text(),
                      QString::fromLatin1(codigo) == "801" ? "Beto Auxiliar" : "");
            testsupport::userClick(s.B_Grava);
            // A refused save leaves the form without an OK result and its new row still pending;
            // cancelling drops that row before the form goes away.
            if (s.modalResult() != plat::mrOk)
                s.qrySubordinado.cancel();
        });
        testsupport::userClick(t.vinculos().sbAdicionaSubordinado);
    };
    funcionario(701, [&](Tela& t) {
        adiciona(t, "801", [] {});
        adiciona(t, "802", [] {});
        // Both were stored: having no name to show does not prevent 802 from being linked.
        EXPECT_EQ(t.vinculos().qryFuncSubordinado.recordCount(), 2);
        ScriptedDialogs d;
        d.expect(QStringLiteral("Este subordinado já está cadastrado."));
        adiciona(t, "801", [] {});
        EXPECT_FALSE(d.pending());
        d.expect(QStringLiteral("Deseja excluir esta linha (Beto Auxiliar)?"), plat::mrYes);
        // The delete button works on the current line, so the query has to stand on 801 first;
        // otherwise the question would name another subordinate or none.
        ASSERT_TRUE(t.vinculos().qryFuncSubordinado.locate("CODIGO_SUBORDINADO", {801}));
        testsupport::userClick(t.vinculos().sbExcluiSubordinado);
        EXPECT_EQ(t.vinculos().qryFuncSubordinado.recordCount(), 1);
    });
    // The employee's row was never saved in this test, yet 801 is gone from the table and 802 is
    // there.
    EXPECT_EQ(sql("select string_agg(codigo_subordinado::text, ',') from "
                  "talda_rh.funcionario_subordinado where codigo_funcionario = 701"),
              "802");
}

TEST_F(FuncionarioAbasTest, ASubordinateAddedWhileTheRowFailsItsChecksShowsTheCheckAndNoForm) {
    empregado(701);
    funcionario(701, [&](Tela& t) {
        // A disability marked without its type makes the row fail its own check, which has to
        // happen before the subordinate's form is opened.
        t.qryFuncionario.fieldByName("DEFICIENTE_FISICO").setValue(1);
        t.qryFuncionario.fieldByName("TIPO_DEFICIENCIA").clear();
        ScriptedDialogs d;
        d.expect(QStringLiteral("Informar o Tipo da Deficiência !"));
        testsupport::ScriptedModalDriver driver;
        bool aberta = false;
        // The handler is there to notice an opening that must not happen; aberta has to remain
        // false.
        driver.on(QStringLiteral("F_Entidade2_Funcionario_Subordinado"),
                  [&](plat::Form&) { aberta = true; });
        testsupport::userClick(t.vinculos().sbAdicionaSubordinado);
        EXPECT_FALSE(d.pending());
        EXPECT_FALSE(aberta);
        t.qryFuncionario.cancel();
    });
}

// ---------------------------------------------------------------- cost objects

class ObjetosCustoTest : public FuncionarioAbasTest {
  protected:
    void SetUp() override {
        FuncionarioAbasTest::SetUp();
        sql("insert into talda_ger.objeto_custo (codigo_objeto_custo, descricao, ativo, "
            "classificacao) values (1, 'Administração', 1, '1'), (2, 'Financeiro', 1, '1.01'), "
            "(3, 'Contas a Pagar', 1, '1.01.001'), (4, 'Galpão Antigo', 1, '1.02'), "
            "(5, '" +
            std::string(100, 'X') + "', 1, '1.01.001.1.1.1')");
        empregado(701);
    }
    static QAbstractItemModel* modelo(Tela& t) { return t.objetosCusto().grdObjetoCusto->model(); }
    // Ticks through the grid's model with the check-state role, the way a click on the check box
    // arrives, so the screen's own handling of a tick runs.
    static void marca(Tela& t, int linha, bool sim) {
        modelo(t)->setData(modelo(t)->index(linha, 0), sim ? Qt::Checked : Qt::Unchecked,
                           Qt::CheckStateRole);
    }
    static std::string marcados(Tela& t) {
        std::string s;
        plat::Query& q = t.objetosCusto().qryFuncObjCusto;
        for (int i = 0; i < q.recordCount(); ++i) {
            plat::DataSet::Peek p(q, i);
            s += q.fieldByName("PERMITIDO").asString().toStdString();
        }
        return s;
    }
    // Reads from another session, so a link counts only once committed. The codes are sorted to
    // make the text independent of storage order, and the aggregate returns one row even with no
    // links, which becomes a dash.
    std::string ligados() {
        return outra(
            "select coalesce(string_agg(codigo_objeto_custo::text, ',' order by "
            "codigo_objeto_custo), '-') from talda_ger.objeto_custo_funcionario "
            "where codigo_funcionario = 701");
    }
};

TEST_F(ObjetosCustoTest, TheTreeIsIndentedByLevelAndCutAtItsWidth) {
    funcionario(701, [&](Tela& t) {
        plat::Query& q = t.objetosCusto().qryFuncObjCusto;
        ASSERT_TRUE(q.locate("CODIGO_OBJETO_CUSTO", {3}));
        // Each level is worth four blanks, the first included: 1.01.001 is level 3 and gets 12,
        // 1.01 is level 2 and gets 8.
        EXPECT_EQ(q.fieldByName("DESCRICAO").asString(), QString(12, ' ') + "Contas a Pagar");
        ASSERT_TRUE(q.locate("CODIGO_OBJETO_CUSTO", {2}));
        EXPECT_EQ(q.fieldByName("DESCRICAO").asString(), QString(8, ' ') + "Financeiro");
        ASSERT_TRUE(q.locate("CODIGO_OBJETO_CUSTO", {5}));
        // Level 6: 24 blanks, then as much of the description as fits in 120.
        EXPECT_EQ(q.fieldByName("DESCRICAO").asString(), QString(24, ' ') + QString(96, 'X'));
    });
}

TEST_F(ObjetosCustoTest, EachTickCommitsItsOwnLinkAndADeactivatedObjectKeepsItsLink) {
    funcionario(701, [&](Tela& t) {
        EXPECT_EQ(marcados(t), "00000");
        marca(t, 2, true);  // 1.01.001
        EXPECT_EQ(marcados(t), "00100");
        EXPECT_EQ(ligados(), "3");  // seen by another session: committed
        marca(t, 2, false);
        EXPECT_EQ(ligados(), "-");
        marca(t, 4, true);  // 1.02
        // The employee's edit is dropped after the tick, and the link to object 4 must outlive it.
        t.qryFuncionario.cancel();
    });
    EXPECT_EQ(ligados(), "4");
    sql("update talda_ger.objeto_custo set ativo = 0 where codigo_objeto_custo = 4");
    funcionario(701, [&](Tela& t) {
        // An inactive object leaves the list, so four of the five lines remain. Opening the screen
        // without it must not remove the link that is already stored.
        EXPECT_FALSE(t.objetosCusto().qryFuncObjCusto.locate("CODIGO_OBJETO_CUSTO", {4}));
        EXPECT_EQ(t.objetosCusto().qryFuncObjCusto.recordCount(), 4);
    });
    EXPECT_EQ(ligados(), "4");
}

TEST_F(ObjetosCustoTest, AFailedTickSaysWhyAndShowsTheLineUntickedAgain) {
    // The trigger refuses object 3 alone, so one tick can fail while another on the same screen
    // succeeds.
    sql("create function public.recusa_objeto() returns trigger language plpgsql as $$ begin "
        "if new.codigo_objeto_custo = 3 then raise exception 'objeto bloqueado para ligação'; "
        "end if; return new; end $$");
    sql("create trigger recusa before insert on talda_ger.objeto_custo_funcionario for each row "
        "execute function public.recusa_objeto()");
    funcionario(701, [&](Tela& t) {
        // The database's own text under the screen's, in the application's error box.
        QString erro;
        testsupport::ScriptedModalDriver erros;
        erros.on(QStringLiteral("TF_Erro"), [&](plat::Form& f) {
            for (auto* m : f.findChildren<QPlainTextEdit*>())
                erro += m->toPlainText();
        });
        marca(t, 2, true);
        EXPECT_TRUE(erro.startsWith(QStringLiteral("Erro ao incluir Objeto de Custo !\n")))
            << erro.toStdString();
        EXPECT_TRUE(erro.contains(QStringLiteral("objeto bloqueado para ligação")));
        // The tick was set in the grid before the insert failed; it has to be taken back, or the
        // screen would show a link that does not exist.
        EXPECT_EQ(marcados(t), "00000");
        // PostgreSQL refuses further statements in a transaction after an error until it is rolled
        // back, so this second tick also proves that the failed one was undone properly.
        marca(t, 1, true);
        EXPECT_EQ(marcados(t), "01000");
    });
    EXPECT_EQ(ligados(), "2");
}

TEST_F(ObjetosCustoTest, TheBulkButtonsTickUntickAndInvertEveryLine) {
    funcionario(701, [&](Tela& t) {
        marca(t, 0, true);
        marca(t, 3, true);
        EXPECT_EQ(marcados(t), "10010");
        testsupport::userClick(t.objetosCusto().sbInverterSelecao);
        EXPECT_EQ(marcados(t), "01101");
        EXPECT_EQ(ligados(), "2,3,4");
        testsupport::userClick(t.objetosCusto().sbSelecionarTodos);
        EXPECT_EQ(marcados(t), "11111");
        // The bulk buttons store as single ticks do: the links are visible to another session
        // straight after the click, with no save of the employee.
        EXPECT_EQ(ligados(), "1,2,3,4,5");
        testsupport::userClick(t.objetosCusto().sbDesmarcarTodos);
        EXPECT_EQ(marcados(t), "00000");
        EXPECT_EQ(ligados(), "-");
    });
}

// ---------------------------------------------------------------- files

class ArquivosTest : public FuncionarioAbasTest {
  protected:
    void SetUp() override {
        FuncionarioAbasTest::SetUp();
        ASSERT_TRUE(pasta.isValid());
        // While a test runs, commands go to this function, which records the program and its
        // arguments as one line and reports success, so nothing is really launched. The previous
        // runner is kept to be put back.
        anterior = plat::shell::setRunner([this](const QString& p, const QStringList& a) {
            chamadas << p + QLatin1Char(' ') + a.join(QLatin1Char(' '));
            return true;
        });
        empregado(701);
    }
    void TearDown() override {
        // The recording runner holds a pointer to this fixture, so it has to be replaced before
        // the fixture is destroyed.
        plat::shell::setRunner(anterior);
        FuncionarioAbasTest::TearDown();
    }
    // Writes a file into the temporary folder and returns its path. The QFile closes when the
    // function ends, so the bytes are on disk before the screen opens the path.
    QString arquivo(const QString& nome, const QByteArray& bytes) {
        const QString caminho = pasta.filePath(nome);
        QFile f(caminho);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
        return caminho;
    }
    // A picture of 4 by 3 pixels, a size that the photograph test looks for again after the image
    // has been stored and shown.
    static QByteArray imagem(const char* formato) {
        QImage i(4, 3, QImage::Format_RGB32);
        i.fill(Qt::red);
        QByteArray b;
        QBuffer buf(&b);
        buf.open(QIODevice::WriteOnly);
        i.save(&buf, formato);
        return b;
    }

    // The folder is removed together with the fixture, along with the files written into it.
    QTemporaryDir pasta;
    plat::shell::Runner anterior;
    QStringList chamadas;
};

TEST_F(ArquivosTest, APhotographIsStoredOnlyWhenItsNameFitsAndItDecodes) {
    // The limit counts the extension: 27 letters and ".jpg" make 31 characters and are refused, 26
    // make 30 and pass. The bitmap named foto.bmp.jpg passes because "bmp" within the name selects
    // the decoder, whatever the ending.
    struct Caso {
        QString nome;
        QByteArray bytes;
        const char* mensagem;  // nullptr: stored
    } casos[] = {
        {QString(31 - 4, 'a') + ".jpg", imagem("JPEG"),
         "O nome do arquivo não pode ter mais que trinta caracteres!"},
        {"texto.jpg", QByteArray("isto não é uma imagem"), "não é uma imagem BMP ou JPEG válida"},
        {"foto.bmp.jpg", imagem("BMP"), nullptr},
        {QString(30 - 4, 'b') + ".jpg", imagem("JPEG"), nullptr},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome.toStdString());
        // The statements write in the party's transaction: its own session sees them.
        const std::string antes = modulo1(QStringLiteral(
            "select coalesce(nome_arquivo_foto, '-') from talda_rh.funcionario where "
            "codigo_funcionario = 701"));
        funcionario(701, [&](Tela& t) {
            ScriptedDialogs d;
            d.expectOpenFile(arquivo(c.nome, c.bytes));
            // The dialogs are queued in the order in which they will appear: first the choice of
            // file, then the refusal, when one is due.
            if (c.mensagem)
                d.expect(QString::fromUtf8(c.mensagem));
            t.arquivos().EscolheFoto();
            EXPECT_FALSE(d.pending());
            if (!c.mensagem) {
                EXPECT_EQ(t.arquivos().imgFoto->picture().size(), QSize(4, 3));
            }
        });
        const std::string depois = modulo1(QStringLiteral(
            "select coalesce(nome_arquivo_foto, '-') from talda_rh.funcionario where "
            "codigo_funcionario = 701"));
        // A refused file must leave the stored name as it was before the screen opened; an
        // accepted one replaces it, even over an earlier photograph.
        EXPECT_EQ(depois, c.mensagem ? antes : c.nome.toStdString());
    }
}

TEST_F(ArquivosTest, ASignatureMustBeABitmapByItsExactExtension) {
    // The bytes are a valid bitmap both times, so the spelling of the extension alone decides:
    // "Bmp" is refused first, then "bmp" is stored.
    for (const char* nome : {"assinatura.Bmp", "assinatura.bmp"}) {
        SCOPED_TRACE(nome);
        funcionario(701, [&](Tela& t) {
            ScriptedDialogs d;
            d.expectOpenFile(arquivo(QString::fromLatin1(nome), imagem("BMP")));
            if (QByteArray(nome).endsWith("Bmp"))
                d.expect(QStringLiteral(" Arquivo Bitmap(bmp) inválido! "));
            t.arquivos().EscolheAssinatura();
            EXPECT_FALSE(d.pending());
        });
    }
    // The same pixels encode to a bitmap of the same length, so the expected size is worked out
    // anew. A match shows that the whole file went into the column.
    EXPECT_EQ(modulo1(QStringLiteral("select length(assinatura) from talda_rh.funcionario "
                                     "where codigo_funcionario = 701")),
              std::to_string(imagem("BMP").size()));
}

TEST_F(ArquivosTest, FilesAreThePartysListedWithTheirSizeAndOpenedFromThePrivateFolder) {
    // A second employment of the same party, in another company.
    sql("insert into talda_rh.funcionario (codigo_empresa, codigo_funcionario, id_entidade, nome, "
        "tipo, situacao, codigo_re) values (2, 5100, 701, 'João Criador', 'PR', 'A', 5100)");
    funcionario(701, [&](Tela& t) {
        ASSERT_EQ(campo(t, "CODIGO_FUNCIONARIO"), "701");
        ScriptedDialogs d;
        // The two files lie on either side of the point where the size changes unit: one byte
        // below 1,048,576, and exactly that.
        d.expectOpenFile(arquivo("quase.bin", QByteArray(1048575, 'a')));
        t.arquivos().AdicionaArquivo();
        d.expectOpenFile(arquivo("exato.bin", QByteArray(1048576, 'b')));
        t.arquivos().AdicionaArquivo();
        EXPECT_FALSE(d.pending());
    });
    // Both files are attached to the employment that was open when they were added, the one with
    // code 701.
    EXPECT_EQ(modulo1(QStringLiteral("select string_agg(id_funcionario::text, ',') from "
                                     "talda_rh.funcionario_arquivo")),
              "7701,7701");
    // Goes through modulo1 to write in the module's session, and so needs "returning 1" to give it
    // a row to read. The description carries folders on purpose, to see which part of it names the
    // opened file.
    modulo1(QStringLiteral(
        "insert into talda_rh.funcionario_arquivo (id_funcionario_arquivo, id_funcionario, "
        "descricao, arquivo) values (90, 7701, '../../x.sh', 'echo oi') returning 1"));
    funcionario(
        701,
        [&](Tela& t) {
            t.qryFuncionario.cancel();
            // The last argument of funcionario() is company 2, so the screen now stands on the
            // second employment, while the files were added under the first.
            EXPECT_EQ(campo(t, "CODIGO_FUNCIONARIO"), "5100");
            t.PageControl1->setActivePage(t.tsFolhaPagamento);
            t.pcFolha->setActivePage(t.tsArquivosDigitais);
            plat::Query& q = t.arquivos().Q_Arquivo;
            std::string lista;
            for (int i = 0; i < q.recordCount(); ++i) {
                plat::DataSet::Peek p(q, i);
                lista += (q.fieldByName("DESCRICAO").asString() + "=" +
                          q.fieldByName("TAMANHO").asString() + ";")
                             .toStdString();
            }
            // 1,048,575 bytes are still below a megabyte and round up to 1,024.00 KB, one byte
            // more gives 1.00 MB, and the 7 bytes of "echo oi" round to .01 KB. All three are
            // listed although this is the other employment.
            EXPECT_EQ(lista, "quase.bin=1,024.00 KB;exato.bin=1.00 MB;../../x.sh=.01 KB;");
            ASSERT_TRUE(q.locate("ID_FUNCIONARIO_ARQUIVO", {90}));
            t.arquivos().AbreArquivo();
        },
        2);
    ASSERT_EQ(chamadas.size(), 1);
    // Only the last part of the description is used: "../../x.sh" is opened as x.sh directly in
    // the private folder.
    EXPECT_TRUE(chamadas[0].endsWith(roles::PastaArquivosFuncionario() + "x.sh"))
        << chamadas[0].toStdString();
    // The runner launched nothing, so the file is still there to be read; it must hold the exact
    // bytes stored in the table.
    QFile aberto(roles::PastaArquivosFuncionario() + "x.sh");
    ASSERT_TRUE(aberto.open(QIODevice::ReadOnly));
    EXPECT_EQ(aberto.readAll(), QByteArray("echo oi"));
}

}  // namespace
