#pragma once

// The entity detail with two parties open for the role screens' tests: a
// screen is opened from the hub's "&Detalhe" as a clerk opens it and saves
// into the party's transaction that the hub commits.
#include <QAbstractButton>
#include <QTest>
#include <functional>
#include <string>

#include <gtest/gtest.h>

#include "db/Database.h"
#include "registry/U_Entidade2_Detalhe.h"
#include "roles/TelasPapeis.h"
#include "support/DemoData.h"
#include "support/FrameFixture.h"
#include "support/Scripted.h"

namespace rolestest {

inline const QString kGravar = QStringLiteral("Deseja gravar os dados?");

inline plat::Database& modulo() {
    return plat::Database::byName(QStringLiteral("Data_Base"));
}

class TelaPapelTest : public testsupport::FrameTest {
  protected:
    void SetUp() override {
        FrameTest::SetUp();
        testsupport::exec(conn.get(), testsupport::sourceFile("db/demo/170_demo_cep.sql"));
        sql("insert into talda_fis.empresa (codigo_empresa, razao_social, cgc) "
            "values (1, 'Empresa Matriz', '11.222.333/0001-81')");
        sql("call pkg_talda.set_empresa(1)");
        sql("insert into talda_ven.setup_entidade values (1, session_user)");
        sql("insert into talda_ven.item_setup_entidade (id_item_setup_entidade, "
            "id_setup_entidade, id_tipo_entidade, permissao_cadastro) "
            "select id_tipo_entidade, 1, id_tipo_entidade, 1 from talda_ven.tipo_entidade");
        // A legal party and an individual, both with an inscription.
        sql("insert into talda_ven.entidade (id_entidade, codigo_entidade, nome, cpf_cnpj, "
            "tipo_entidade, rg_inscricao, ativa, cep, endereco, numero, bairro, cidade, uf) values "
            "(700, 7700, 'Cooperativa Sul', '11.222.333/0001-81', 'J', 'ISENTO', 1, "
            "'14010-060', 'Rua Álvares Cabral', '100', 'Centro', 'Ribeirão Preto', 'SP'), "
            "(701, 7701, 'João Criador', '123.456.789-09', 'F', '12345', 1, "
            "'14010-060', 'Rua Álvares Cabral', '200', 'Centro', 'Ribeirão Preto', 'SP')");
        roles::RegistraTelasPapeis();
        detalhe = plat::Form::create<registry::TF_Entidade2_Detalhe>();
    }
    void TearDown() override {
        for (const char* c :
             {"TF_Entidade2_Cooperado", "TF_Entidade2_AssessorPecuario", "TF_Entidade2_Pecuarista",
              "TF_Entidade2_Fornecedor", "TF_Entidade2_Funcionario", "TF_Entidade2_Terceiro",
              "TF_Entidade2_Transportadora"})
            registry::RegistraTelaEntidade(QString::fromLatin1(c), {});
        registry::RegistraDocumentoPecuarista({});
        if (detalhe)
            detalhe->release();
        if (modulo().inTransaction())
            modulo().rollback();
        FrameTest::TearDown();
    }

    // Opens the party's role screen from the hub by its "&Detalhe", the
    // clerk playing `acao` in it.
    // With entidade 0 the party already open is kept as it is.
    template <class Tela>
    void abre(int entidade, plat::RadioButton* papel, const char* nome,
              const std::function<void(Tela&)>& acao) {
        if (entidade)
            detalhe->PreparaDetalhe(entidade, false);
        papel->setChecked(true);
        detalhe->RadioTipoClick();
        testsupport::ScriptedModalDriver driver;
        bool aberta = false;
        driver.on(QString::fromLatin1(nome), [&](plat::Form& f) {
            aberta = true;
            acao(static_cast<Tela&>(f));
        });
        testsupport::userClick(detalhe->bbEditTipoEntidade);
        ASSERT_TRUE(aberta);
    }

    // Deletes the party's role from the hub, the clerk answering Yes to its
    // one question; afterwards the party holds the role no more.
    void apagaPeloHub(int entidade, plat::RadioButton* papel, plat::CheckBox* marca,
                      const QString& pergunta, int tipo) {
        SCOPED_TRACE(entidade);
        detalhe->PreparaDetalhe(entidade, false);
        ASSERT_TRUE(marca->checked());
        papel->setChecked(true);
        detalhe->RadioTipoClick();
        ASSERT_TRUE(detalhe->bbDelTipoEntidade->isEnabled());
        testsupport::ScriptedDialogs dialogs;
        dialogs.expect(pergunta, plat::mrYes);
        testsupport::userClick(detalhe->bbDelTipoEntidade);
        EXPECT_FALSE(dialogs.pending());
        EXPECT_EQ(dialogs.log.size(), 1u);
        EXPECT_FALSE(marca->checked());
        EXPECT_EQ(relacoes(entidade, tipo), "0");
    }

    // Types into an edit and leaves it, as a clerk does.
    static void digita(plat::DBEdit* e, const QString& texto) {
        e->setFocus();
        e->clear();
        QTest::keyClicks(e, texto);
        e->runExit();
    }
    static void escolhe(plat::DBRadioGroup* g, int item) {
        auto* b = g->findChild<QAbstractButton*>(g->objectName() + QLatin1Char('_') +
                                                 QString::number(item));
        ASSERT_NE(b, nullptr);
        b->click();
    }
    std::string outra(const std::string& text) {
        testsupport::Conn c = testDb->connect();
        return testsupport::exec(c.get(), text);
    }
    std::string relacoes(int entidade, int tipo) {
        return sql("select count(*) from talda_ven.relacionamento_entidade where id_entidade = " +
                   std::to_string(entidade) + " and id_tipo_entidade = " + std::to_string(tipo));
    }

    registry::TF_Entidade2_Detalhe* detalhe = nullptr;
};

}  // namespace rolestest
