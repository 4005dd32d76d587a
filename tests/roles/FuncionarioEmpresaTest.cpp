// The per-company chooser of the employee role, opened by the entity
// detail's "&Detalhe" when payroll is used and the party is an employee
// somewhere: one line per company, the employee screen opened from a line.
#include <gtest/gtest.h>

#include "registry/U_Entidade2_Detalhe.h"
#include "roles/PapelFixture.h"
#include "roles/U_Entidade2_Detalhe_Funcionario_Empresa.h"
#include "roles/U_Entidade2_Funcionario.h"
#include "support/Scripted.h"

using roles::TF_Entidade2_Detalhe_Funcionario_Empresa;
using roles::TF_Entidade2_Funcionario;
using testsupport::ScriptedDialogs;
using testsupport::ScriptedModalDriver;

namespace funcionarioempresatest {

using Escolha = TF_Entidade2_Detalhe_Funcionario_Empresa;

class FuncionarioEmpresaTest : public rolestest::TelaPapelTest {
  protected:
    void SetUp() override {
        TelaPapelTest::SetUp();
        sql("insert into talda_fis.empresa (codigo_empresa, razao_social) values "
            "(2, 'Filial Norte')");
        // João Criador (701): twice in the head office, once in the branch.
        // In the head office the employment with the highest registration
        // number is not the one with the highest employee code.
        sql("insert into talda_rh.funcionario (codigo_empresa, codigo_funcionario, id_entidade, "
            "nome, tipo, codigo_re, situacao, data_admissao, data_demissao) values "
            "(1, 7011, 701, 'João Criador', 'PR', 40, 'A', date '2021-06-01', null), "
            "(1, 7015, 701, 'João Criador', 'PR', 12, 'D', date '2019-03-01', "
            "date '2020-01-31'), "
            "(2, 7013, 701, 'João Criador', 'PR', 3, 'A', date '2022-02-01', null)");
    }
    void TearDown() override {
        registry::RegistraTelaEntidade(QStringLiteral("TF_Entidade2_Funcionario"), {});
        registry::RegistraTelaEntidade(QStringLiteral("TF_Entidade2_Detalhe_Funcionario_Empresa"),
                                       {});
        TelaPapelTest::TearDown();
    }
    void folha(int usa) {
        sql("update talda.config_talda set utiliza_folha_pagamento = " + std::to_string(usa));
    }
    // The hub's "&Detalhe" on the employee role; the chooser, when shown,
    // plays `acao`.
    void escolha(int entidade, const std::function<void(Escolha&)>& acao) {
        abre<Escolha>(entidade, detalhe->rbFuncionario, "F_Entidade2_Detalhe_Funcionario_Empresa",
                      acao);
    }
    static std::string empresas(Escolha& e) {
        QStringList linhas;
        for (e.MainTable.first(); !e.MainTable.eof(); e.MainTable.next()) {
            linhas << e.MainTable.fieldByName(QStringLiteral("CODIGO_EMPRESA")).asString() +
                          QLatin1Char(':') +
                          e.MainTable.fieldByName(QStringLiteral("RAZAO_SOCIAL")).asString();
        }
        e.MainTable.first();
        return linhas.join(QLatin1Char(' ')).toStdString();
    }
};

TEST_F(FuncionarioEmpresaTest, WithoutPayrollOrEmployeeRowsTheHubOpensTheScreenDirectly) {
    struct Caso {
        int folha;
        int entidade;
        int linhas;
    };
    // Payroll off: every row of the party, the undismissed first. Payroll on
    // for a party not employed anywhere: the screen, empty.
    for (const Caso c : {Caso{0, 701, 3}, Caso{1, 700, 0}}) {
        SCOPED_TRACE(c.entidade);
        folha(c.folha);
        abre<TF_Entidade2_Funcionario>(
            c.entidade, detalhe->rbFuncionario, "F_Entidade2_Funcionario",
            [&](TF_Entidade2_Funcionario& t) {
                ASSERT_EQ(t.qryFuncionario.recordCount(), c.linhas);
                if (c.linhas) {
                    t.qryFuncionario.first();
                    EXPECT_TRUE(
                        t.qryFuncionario.fieldByName(QStringLiteral("DATA_DEMISSAO")).isNull());
                }
                t.setModalResult(plat::mrCancel);
            });
    }
}

TEST_F(FuncionarioEmpresaTest, OneLinePerCompanyAndAlteraOpensItsLatestRegistration) {
    folha(1);
    escolha(701, [&](Escolha& e) {
        EXPECT_EQ(e.caption(), QStringLiteral("Funcionário: 7701 - João Criador"));
        EXPECT_EQ(empresas(e), "1:Empresa Matriz 2:Filial Norte");
        for (plat::SpeedButton* b : {e.B_Localiza, e.B_Filtro, e.B_Print})
            EXPECT_TRUE(b->isHidden()) << b->objectName().toStdString();
        ScriptedModalDriver driver;
        int aberturas = 0;
        driver.on(QStringLiteral("F_Entidade2_Funcionario"), [&](plat::Form& f) {
            auto& t = static_cast<TF_Entidade2_Funcionario&>(f);
            ++aberturas;
            ASSERT_FALSE(t.qryFuncionario.isEmpty());
            EXPECT_EQ(
                t.qryFuncionario.fieldByName(QStringLiteral("CODIGO_FUNCIONARIO")).asInteger(),
                7011);
            EXPECT_EQ(t.qryFuncionario.fieldByName(QStringLiteral("CODIGO_RE")).asInteger(), 40);
            EXPECT_EQ(t.qryFuncionario.state(), plat::DataSet::State::Edit);
            t.qryFuncionario.cancel();
            t.setModalResult(plat::mrCancel);
        });
        e.B_Altera->click();
        // The grid's double click does the same; the list is read again after.
        e.DBGrid1->onDblClick(*e.DBGrid1);
        EXPECT_EQ(aberturas, 2);
        EXPECT_TRUE(e.MainTable.active());
        EXPECT_EQ(e.EmpresaAtual(), 1);

        // Back from a dismissal record, the screen returns to the company of
        // the chooser's line.
        e.MainTable.last();
        driver.on(QStringLiteral("F_Entidade2_Funcionario"), [&](plat::Form& f) {
            auto& t = static_cast<TF_Entidade2_Funcionario&>(f);
            t.qryFuncionario.cancel();
            t.B_RetornarClick();
            ASSERT_EQ(t.qryFuncionario.recordCount(), 1);
            EXPECT_EQ(t.qryFuncionario.fieldByName(QStringLiteral("CODIGO_EMPRESA")).asInteger(),
                      2);
            t.setModalResult(plat::mrCancel);
        });
        e.B_Altera->click();
        EXPECT_EQ(e.EmpresaAtual(), 2);
        e.setModalResult(plat::mrCancel);
    });
}

TEST_F(FuncionarioEmpresaTest, ExcluiNamesTheEmploymentItRemovesAndRemovesOnlyThatOne) {
    folha(1);
    escolha(701, [&](Escolha& e) {
        ASSERT_EQ(e.EmpresaAtual(), 1);
        {
            ScriptedDialogs dialogs;
            dialogs.expect(QStringLiteral("Deseja excluir registro?\r\rCódigo: 7015\r"
                                          "Número Registro: 12\rEmpresa: 1 - Empresa Matriz\r"
                                          "Data Admissão: 01/03/2019"),
                           plat::mrNo);
            e.B_Exclui->click();
            EXPECT_FALSE(dialogs.pending());
            EXPECT_EQ(sql("select count(*) from talda_rh.funcionario"), "3");
            dialogs.expect(QStringLiteral("Código: 7015"), plat::mrYes);
            e.B_Exclui->click();
            EXPECT_FALSE(dialogs.pending());
        }
        EXPECT_EQ(sql("select string_agg(codigo_funcionario::text, ',' order by "
                      "codigo_funcionario) from talda_rh.funcionario"),
                  "7011,7013");
        // The head office is still listed, by the employment left there.
        EXPECT_EQ(empresas(e), "1:Empresa Matriz 2:Filial Norte");
        e.setModalResult(plat::mrCancel);
    });
}

TEST_F(FuncionarioEmpresaTest, NovoOpensTheScreenEmptyAndTheListIsReadAgainAfterIt) {
    folha(1);
    escolha(701, [&](Escolha& e) {
        e.MainTable.last();
        ScriptedModalDriver driver;
        driver.on(QStringLiteral("F_Entidade2_Funcionario"), [&](plat::Form& f) {
            auto& t = static_cast<TF_Entidade2_Funcionario&>(f);
            EXPECT_TRUE(t.qryFuncionario.isEmpty());
            EXPECT_FALSE(e.MainTable.active());
            // A branch employment added elsewhere meanwhile.
            sql("insert into talda_fis.empresa (codigo_empresa, razao_social) values "
                "(3, 'Filial Sul')");
            sql("insert into talda_rh.funcionario (codigo_empresa, codigo_funcionario, "
                "id_entidade, nome, tipo) values (3, 7020, 701, 'João Criador', 'PR')");
            t.setModalResult(plat::mrCancel);
        });
        e.B_Novo->click();
        EXPECT_EQ(empresas(e), "1:Empresa Matriz 2:Filial Norte 3:Filial Sul");
        e.setModalResult(plat::mrCancel);
    });
}

}  // namespace funcionarioempresatest
