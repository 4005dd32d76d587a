// The employee's screen, opened from the entity detail's "&Detalhe" as a
// clerk opens it: its codes, its checks, its save that commits at once, the
// permission profile and the moves between the party's employments.
#include <unistd.h>
#include <QTest>

#include <gtest/gtest.h>

#include "db/Database.h"
#include "db/Query.h"
#include "frame/TelaComum.h"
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
using Tela = TF_Entidade2_Funcionario;

class FuncionarioTest : public rolestest::TelaPapelTest {
  protected:
    void SetUp() override {
        TelaPapelTest::SetUp();
        sql("insert into talda_fis.empresa (codigo_empresa, razao_social) values "
            "(2, 'Filial Norte'), (3, 'Filial Sul')");
        // Party ids well above what the party sequence draws in a test.
        sql("select setval('talda_ven.sq_entidade', 5000)");
    }
    void TearDown() override {
        registry::RegistraTelaEntidade(QStringLiteral("TF_Entidade2_Funcionario"), {});
        TelaPapelTest::TearDown();
    }
    void funcionario(int entidade, const std::function<void(Tela&)>& acao) {
        abre<Tela>(entidade, detalhe->rbFuncionario, "F_Entidade2_Funcionario", acao);
    }
    // The screen opened empty, as the per-company chooser's "Novo" opens it.
    void outraEmpresa(int entidade, const std::function<void(Tela&)>& acao) {
        detalhe->PreparaDetalhe(entidade, false);
        testsupport::ScriptedModalDriver driver;
        bool aberta = false;
        driver.on(QStringLiteral("F_Entidade2_Funcionario"), [&](plat::Form& f) {
            aberta = true;
            acao(static_cast<Tela&>(f));
        });
        frame::LiberaJanela tela(roles::CriaTelaFuncionario());
        static_cast<Tela*>(tela.form)->AbreQuery(entidade, 0, 543281);
        tela.form->showModal();
        ASSERT_TRUE(aberta);
    }
    static QString campo(Tela& t, const char* nome) {
        return t.qryFuncionario.fieldByName(QString::fromLatin1(nome)).asString();
    }
    // A new row for the company, saved with "&Grava".
    void admite(int entidade, const char* empresa) {
        funcionario(entidade, [&](Tela& t) {
            digita(t.dbeEmpresa, QString::fromLatin1(empresa));
            t.B_Grava->click();
            EXPECT_EQ(t.modalResult(), plat::mrOk);
        });
    }
    void chave(const char* valor) {
        sql(std::string("update talda.config_talda set codigo_re_funcionario = ") +
            (valor ? std::string("'") + valor + "'" : "null"));
    }
    std::string linhas(int entidade) {
        return outra(
            "select string_agg(codigo_empresa || ':' || codigo_funcionario || ':' || "
            "coalesce(codigo_re::text, '-') || ':' || tipo, ' ' order by "
            "codigo_funcionario) from talda_rh.funcionario where id_entidade = " +
            std::to_string(entidade));
    }
};

}  // namespace

TEST_F(FuncionarioTest, TheFirstRowBearsThePartysIdAndLaterRowsDrawFromThePartySequence) {
    chave("E");
    admite(701, "1");
    EXPECT_EQ(linhas(701), "1:701:701:PR");
    EXPECT_EQ(relacoes(701, 17), "1");
    outraEmpresa(701, [&](Tela& t) {
        digita(t.dbeEmpresa, QStringLiteral("2"));
        t.B_Grava->click();
        EXPECT_EQ(t.modalResult(), plat::mrOk);
    });
    EXPECT_EQ(linhas(701), "1:701:701:PR 2:5001:5001:PR");
    EXPECT_EQ(relacoes(701, 17), "1");
}
