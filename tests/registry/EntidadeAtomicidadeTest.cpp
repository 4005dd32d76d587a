// What the party's transaction keeps when something fails in the middle of
// its edit: a satellite editor that cannot save, a commit the database
// refuses, a role row that refuses the party's identity. And the origin of
// the initial credit-limit request the entity detail writes.
#include <gtest/gtest.h>

#include "SateliteClienteFixture.h"
#include "core/Error.h"
#include "frame/U_Erro.h"
#include "registry/U_Entidade2_Cliente_Dependente.h"

namespace entidadeatomicidadetest {

using registry::TF_Entidade2_Cliente;
using registry::TF_Entidade2_Cliente_Dependente;
using satelitecliente::modulo;
using testsupport::ScriptedDialogs;
using testsupport::ScriptedModalDriver;

const QString kDescartadas = QStringLiteral(
    "Problemas ao confirmar as alterações no Banco.\rAs alterações foram descartadas.");

class AtomicidadeTest : public satelitecliente::SateliteClienteTest {
  protected:
    // A trigger that refuses a table's rows, at once or only at the commit.
    void recusa(const std::string& tabela, const std::string& quando, const char* texto,
                bool noCommit, const std::string& condicao = "true") {
        sql("create or replace function talda.recusa_linha() returns trigger language plpgsql "
            "as $$ begin raise exception '%', tg_argv[0]; end $$");
        sql(std::string(noCommit ? "create constraint trigger" : "create trigger") +
            " recusa_linha after " + quando + " on " + tabela +
            (noCommit ? " deferrable initially deferred" : "") + " for each row when (" + condicao +
            ") execute function talda.recusa_linha('" + texto + "')");
    }

    // The hub opens the client role of party 19906 with a changed trade
    // name (saved first, as the hub does), lets the screen be played and
    // commits when it closes.
    void pelaEntidade(ScriptedModalDriver& driver,
                      const std::function<void(TF_Entidade2_Cliente&)>& acao) {
        detalhe->PreparaDetalhe(19906, false);
        poe(detalhe->qryEntidade, "FANTASIA", QStringLiteral("Nova Fantasia"));
        detalhe->rbCliente->setChecked(true);
        driver.on(QStringLiteral("F_Entidade2_Cliente"), [&](plat::Form& f) {
            auto& t = static_cast<TF_Entidade2_Cliente&>(f);
            acao(t);
            if (t.qryCliente.editing())
                t.qryCliente.cancel();
            t.setModalResult(plat::mrCancel);
        });
        detalhe->bbEditTipoEntidadeClick();
    }

    // The party's trade name and the client's contact, as a query sees them.
    static std::string pendencias() {
        return "select e.fantasia || ' ' || coalesce(c.contato, '-') || ' ' || "
               "(select count(*) from talda_fin.dependentes) from talda_ven.entidade e "
               "join talda_fin.cliente c on c.id_entidade = e.id_entidade "
               "where e.id_entidade = 19906";
    }

    // A dependant typed and saved in its editor.
    static void salvaDependente(TF_Entidade2_Cliente_Dependente& d, const char* nome) {
        poe(*d.MainTable, "NOME", QString::fromUtf8(nome));
        testsupport::userClick(d.B_Grava);
    }
};

TEST_F(AtomicidadeTest, ASatelliteThatCannotSaveKeepsThePartysWorkForTheHubsCommit) {
    recusa("talda_fin.dependentes", "insert", "dependente recusado", false);
    ScriptedModalDriver driver;
    QString erro;
    driver.on(QStringLiteral("TF_Erro"), [&](plat::Form& f) {
        erro = static_cast<frame::TF_Erro&>(f).Memo1->text();
        f.closeForm();
    });
    driver.on(QStringLiteral("F_Entidade2_Cliente_Dependente"), [&](plat::Form& f) {
        auto& d = static_cast<TF_Entidade2_Cliente_Dependente&>(f);
        salvaDependente(d, "Ana");
        EXPECT_TRUE(d.MainTable->editing());  // the typed row stays for another try
        d.MainTable->cancel();
        ScriptedDialogs dialogs;
        dialogs.expect(QStringLiteral("Dados alterados. Deseja gravar o registro?"), plat::mrNo);
        d.setModalResult(plat::mrCancel);
        EXPECT_FALSE(dialogs.pending());
    });
    pelaEntidade(driver, [&](TF_Entidade2_Cliente& t) {
        poe(t.qryCliente, "CONTATO", QStringLiteral("Maria"));
        ASSERT_TRUE(t.GravaCliente());
        testsupport::userClick(botao(t, "b_adiciona_dependente"));
        EXPECT_TRUE(erro.contains(QStringLiteral("dependente recusado")));
        ASSERT_TRUE(modulo().inTransaction());
        EXPECT_EQ(sql(pendencias()), "Nova Fantasia Maria 0");
        EXPECT_EQ(outra(pendencias()), "Fantasia - 0");
    });
    EXPECT_EQ(outra(pendencias()), "Nova Fantasia Maria 0");
    EXPECT_TRUE(modulo().inTransaction());
}

TEST_F(AtomicidadeTest, ASatelliteWhoseCommitFailsSaysSoReadsTheScreenAgainAndGoesOn) {
    recusa("talda_fin.dependentes", "insert", "dependente recusado na confirmação", true);
    ScriptedModalDriver driver;
    driver.on(QStringLiteral("F_Entidade2_Cliente_Dependente"), [&](plat::Form& f) {
        auto& d = static_cast<TF_Entidade2_Cliente_Dependente&>(f);
        ScriptedDialogs dialogs;
        dialogs.expect(kDescartadas, plat::mrOk, QStringLiteral(".:: Advertência ::."));
        salvaDependente(d, "Ana");
        EXPECT_FALSE(dialogs.pending());
        EXPECT_EQ(d.modalResult(), plat::mrCancel);  // its row went with the commit
    });
    pelaEntidade(driver, [&](TF_Entidade2_Cliente& t) {
        poe(t.qryCliente, "CONTATO", QStringLiteral("Maria"));
        ASSERT_TRUE(t.GravaCliente());
        testsupport::userClick(botao(t, "b_adiciona_dependente"));
        // Read again from what the database holds, in a new transaction.
        ASSERT_TRUE(modulo().inTransaction());
        EXPECT_EQ(sql(pendencias()), "Fantasia - 0");
        EXPECT_TRUE(t.qryCliente.fieldByName(QStringLiteral("CONTATO")).isNull());
        EXPECT_TRUE(t.qryCliente.editing());
        EXPECT_TRUE(t.Q_Dependentes.isEmpty());
        EXPECT_EQ(detalhe->qryEntidade.fieldByName(QStringLiteral("FANTASIA")).asString(),
                  QStringLiteral("Fantasia"));
        // The edit goes on and the hub's commit keeps what follows.
        poe(t.qryCliente, "CONTATO", QStringLiteral("Joana"));
        EXPECT_TRUE(t.GravaCliente());
    });
    EXPECT_EQ(outra(pendencias()), "Fantasia Joana 0");
}

TEST_F(AtomicidadeTest, ACommitThatFailsInTheMiddleOfTheEditSaysSoAndGoesOn) {
    sql("update talda.config_talda set atualiza_consumidor_final = 1");
    sql("update talda_fin.cliente set consumidor_final = 0");
    sql("insert into talda_ven.cnae values (1, '4711-3/02', 'Comércio varejista', 0)");
    sql("insert into talda_ven.cnae_cliente values (1, 19906, 1)");
    recusa("talda_fin.cliente", "update", "consumidor final recusado", true,
           "new.consumidor_final is distinct from old.consumidor_final");
    ScriptedModalDriver driver;
    pelaEntidade(driver, [&](TF_Entidade2_Cliente& t) {
        poe(t.qryCliente, "CONTATO", QStringLiteral("Maria"));
        ASSERT_TRUE(t.GravaCliente());
        ScriptedDialogs dialogs;
        dialogs.expect(kDescartadas, plat::mrOk, QStringLiteral(".:: Advertência ::."));
        EXPECT_THROW(t.AtualizaConsumidorFinal(), plat::SilentAbort);
        EXPECT_FALSE(dialogs.pending());
        ASSERT_TRUE(modulo().inTransaction());
        EXPECT_TRUE(t.qryCliente.fieldByName(QStringLiteral("CONTATO")).isNull());
        EXPECT_EQ(outra(pendencias() + " and c.consumidor_final = 0"), "Fantasia - 0");
        poe(t.qryCliente, "CONTATO", QStringLiteral("Joana"));
        EXPECT_TRUE(t.GravaCliente());
    });
    EXPECT_EQ(outra(pendencias()), "Fantasia Joana 0");
}

// The party 19906 with the roles whose rows take its identity: client,
// supplier, employee of two companies, agent and carrier.
class CopiaIdentidadeTest : public AtomicidadeTest {
  protected:
    void SetUp() override {
        AtomicidadeTest::SetUp();
        sql("insert into talda_mat.fornecedor (codigo_fornecedor, id_entidade, razao_social) "
            "values (19906, 19906, 'Parte')");
        sql("insert into talda_rh.funcionario (codigo_empresa, codigo_funcionario, id_entidade, "
            "nome, tipo) values (1, 7, 19906, 'Parte', 'PR'), (2, 8, 19906, 'Parte', 'PR')");
        sql("insert into talda_fin.representante (codigo_representante, id_entidade, "
            "razao_social) values (19906, 19906, 'Parte')");
        sql("insert into talda_ven.transportadora (sequencial_transportadora, id_entidade, "
            "razao_social) values (19906, 19906, 'Parte')");
        detalhe->PreparaDetalhe(19906, false);
        for (plat::CheckBox* papel :
             {detalhe->cbCliente, detalhe->cbFornecedor, detalhe->cbFuncionario,
              detalhe->cbRepresentante, detalhe->cbTransportadora})
            EXPECT_TRUE(papel->checked()) << papel->objectName().toStdString();
        poe(detalhe->qryEntidade, "NOME", QStringLiteral("Parte Renomeada"));
        poe(detalhe->qryEntidade, "CPF_CNPJ", QStringLiteral("111.444.777-35"));
    }
    // Each role's name and document (the employee has no document).
    static std::string papeis() {
        return "select (select string_agg(razao_social || cgc, ',') from talda_fin.cliente "
               "where id_entidade = 19906) || ' ' || (select string_agg(razao_social || "
               "coalesce(cgc, '?'), ',') from talda_mat.fornecedor) || ' ' || (select "
               "string_agg(nome, ',') from talda_rh.funcionario) || ' ' || (select "
               "string_agg(razao_social || coalesce(cgc_cpf, '?'), ',') from "
               "talda_fin.representante) || ' ' || (select string_agg(razao_social || "
               "coalesce(cgc, '?'), ',') from talda_ven.transportadora)";
    }
    static std::string documentoDaParte() {
        return "select cpf_cnpj from talda_ven.entidade where id_entidade = 19906";
    }
};

TEST_F(CopiaIdentidadeTest, TheSaveCopiesThePartysIdentityIntoEachRole) {
    ASSERT_TRUE(detalhe->GravaEntidade());
    EXPECT_EQ(sql(papeis()),
              "Parte Renomeada111.444.777-35 Parte Renomeada111.444.777-35 "
              "Parte Renomeada,Parte Renomeada Parte Renomeada111.444.777-35 "
              "Parte Renomeada111.444.777-35");
    EXPECT_EQ(sql(documentoDaParte()), "111.444.777-35");
}

TEST_F(CopiaIdentidadeTest, ARoleThatRefusesTheCopyUndoesThePartysSaveAndIsNamed) {
    recusa("talda_fin.representante", "update", "agente recusado", false);
    const std::string antes = sql(papeis());
    {
        ScriptedDialogs dialogs;
        dialogs.expect(QStringLiteral("Agente"));
        EXPECT_THROW(detalhe->GravaEntidade(), plat::SilentAbort);
        EXPECT_FALSE(dialogs.pending());
        ASSERT_EQ(dialogs.log.size(), 1u);
        EXPECT_TRUE(dialogs.log[0].text.contains(QStringLiteral("agente recusado")));
    }
    // Not even pending: the client's row, copied before the agent's, is back too.
    ASSERT_TRUE(modulo().inTransaction());
    EXPECT_EQ(sql(papeis()), antes);
    EXPECT_EQ(sql(documentoDaParte()), "529.982.247-25");
    // The party stays in its edit with what was typed.
    EXPECT_TRUE(detalhe->qryEntidade.editing());
    EXPECT_EQ(detalhe->qryEntidade.fieldByName(QStringLiteral("CPF_CNPJ")).asString(),
              QStringLiteral("111.444.777-35"));
    modulo().commit();
    EXPECT_EQ(outra(papeis()), antes);
    EXPECT_EQ(outra(documentoDaParte()), "529.982.247-25");
}

TEST_F(AtomicidadeTest, TheInitialCreditRequestOfTheEntityDetailComesFromTheEntity) {
    plat::Query cliente;
    cliente.sql().setText(QStringLiteral(
        "select codigo_cliente, 1500 as limite_credito_ajustado from talda_fin.cliente "
        "where codigo_cliente = 19906"));
    cliente.open();
    detalhe->InsereLimiteCredito(cliente);
    EXPECT_EQ(sql("select origem || ' ' || valor_solicitado || ' ' || motivo from "
                  "talda_fin.limite_solicitacao"),
              "EN 1500.00 LIMITE DE CRÉDITO INICIAL");
}

}  // namespace entidadeatomicidadetest
