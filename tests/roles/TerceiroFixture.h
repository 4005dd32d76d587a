#pragma once

// The third party's screen opened from the entity detail's "&Detalhe" as a
// clerk opens it.
#include <gtest/gtest.h>

#include "roles/PapelFixture.h"
#include "roles/U_Entidade2_Terceiro.h"
#include "support/Scripted.h"

namespace rolestest {

using Terceiro = roles::TF_Entidade2_Terceiro;

class TerceiroTestBase : public TelaPapelTest {
  protected:
    void SetUp() override {
        TelaPapelTest::SetUp();
        sql("insert into talda_fis.empresa (codigo_empresa, razao_social) values "
            "(2, 'Filial Norte'), (3, 'Filial Sul')");
        // Party ids well above what the party sequence draws in a test.
        sql("select setval('talda_ven.sq_entidade', 5000)");
        chave("E");
    }
    // An action that ends by an exception fails the test: the modal loop
    // would swallow it.
    void terceiro(int entidade, const std::function<void(Terceiro&)>& acao) {
        abre<Terceiro>(entidade, detalhe->rbTerceiro, "F_Entidade2_Terceiro", [&](Terceiro& t) {
            try {
                acao(t);
            } catch (const std::exception& e) {
                ADD_FAILURE() << "the action ended by: " << e.what();
            }
        });
    }
    static QString campo(Terceiro& t, const char* nome) {
        return t.qryFuncionario.fieldByName(QString::fromLatin1(nome)).asString();
    }
    static plat::DBEdit* edit(Terceiro& t, const char* coluna) {
        plat::DBEdit* e = t.Edit(QString::fromLatin1(coluna));
        EXPECT_NE(e, nullptr) << coluna;
        return e;
    }
    // A new third party of the company, saved with "&Grava".
    void cadastra(int entidade, const char* empresa) {
        terceiro(entidade, [&](Terceiro& t) {
            digita(t.dbeEmpresa, QString::fromLatin1(empresa));
            testsupport::userClick(t.B_Grava);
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
    // The party a vehicle owner: an individual with an owner row of its CPF.
    void proprietario(int entidade) {
        sql("insert into talda_fro.proprietario (id_proprietario, cnpj_cpf) select " +
            std::to_string(entidade) +
            ", cpf_cnpj from talda_ven.entidade where id_entidade = " + std::to_string(entidade));
    }
};

}  // namespace rolestest
