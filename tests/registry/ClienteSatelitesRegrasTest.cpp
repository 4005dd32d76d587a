// Rules of the client screen's satellites that a user meets on the way: a
// CNAE code changed while the client is being edited keeps the edit, the
// group's name is the family's group, a button acting on a row waits for one, and
// every table the change history offers logs its changes.
#include <gtest/gtest.h>

#include "SateliteClienteFixture.h"
#include "frame/forms/U_PesquisaGlobal5.h"
#include "registry/U_Entidade2_Cliente_Grupo.h"
#include "registry/U_Historico_Entidade.h"

namespace clientesatelitesregrastest {

using registry::TF_Entidade2_Cliente;
using registry::TF_Entidade2_Cliente_Grupo;
using testsupport::ScriptedDialogs;
using testsupport::ScriptedModalDriver;

namespace {

class ClienteSatelitesRegrasTest : public satelitecliente::SateliteClienteTest {
  protected:
    void escolheCnae(ScriptedModalDriver& driver, const QString& codigo) {
        driver.on(QStringLiteral("F_PesquisaGlobal5"), [codigo](plat::Form& f) {
            auto& p = static_cast<forms::TF_PesquisaGlobal5&>(f);
            ASSERT_TRUE(p.Query->locate(QStringLiteral("Código"), {plat::Value(codigo)}));
            p.B_OK->click();
        });
    }
    static QString texto(TF_Entidade2_Cliente& t, const char* campo) {
        return t.qryCliente.fieldByName(QString::fromLatin1(campo)).asString();
    }
};

}  // namespace

TEST_F(ClienteSatelitesRegrasTest, ACnaeChangeKeepsTheClientsUnsavedEdits) {
    sql("insert into talda_ven.cnae (id_cnae, codigo, descricao, revenda) values "
        "(4601, '4711-3/02', 'Varejo', 1), (4602, '5611-2/01', 'Restaurante', 0)");
    for (const char* atualiza : {"0", "1"}) {
        SCOPED_TRACE(std::string("atualiza_consumidor_final ") + atualiza);
        sql(std::string("update talda.config_talda set atualiza_consumidor_final = ") + atualiza);
        sql("delete from talda_ven.cnae_cliente");
        ScriptedModalDriver driver;
        abre(driver, [&](TF_Entidade2_Cliente& t) {
            poe(t.qryCliente, "CONTATO", QStringLiteral("Maria"));
            poe(t.qryCliente, "OBSERVACAO", QStringLiteral("Cliente visitado"));
            escolheCnae(driver, QStringLiteral("5611-2/01"));
            testsupport::userClick(botao(t, "B_AddCNAE"));
            ASSERT_EQ(t.Q_CNAECliente.recordCount(), 1);
            EXPECT_TRUE(t.qryCliente.editing());
            EXPECT_EQ(texto(t, "CONTATO"), QStringLiteral("Maria"));
            EXPECT_EQ(texto(t, "OBSERVACAO"), QStringLiteral("Cliente visitado"));
            // The flag the database set is the record's too, so a save keeps it.
            EXPECT_EQ(texto(t, "CONSUMIDOR_FINAL"),
                      QString::fromStdString(
                          sql("select consumidor_final from talda_fin.cliente where codigo_cliente "
                              "= 19906")));
            ScriptedDialogs dialogs;
            dialogs.expect(QStringLiteral("Deseja excluir o registro?"), plat::mrYes);
            testsupport::userClick(botao(t, "B_ExcluiCNAE"));
            EXPECT_TRUE(t.qryCliente.editing());
            EXPECT_EQ(texto(t, "CONTATO"), QStringLiteral("Maria"));
            EXPECT_EQ(texto(t, "OBSERVACAO"), QStringLiteral("Cliente visitado"));
        });
    }
}

TEST_F(ClienteSatelitesRegrasTest, TheGroupsNameIsTheOneOfTheChosenFamily) {
    sql("insert into talda_mat.familia values (1, 'RACOES'), (2, 'SEMENTES')");
    sql("insert into talda_mat.grupo values (1, 1, 'BOVINOS'), (1, 2, 'AVES'), "
        "(2, 1, 'MILHO'), (2, 2, 'SOJA')");
    struct Caso {
        int familia;
        int grupo;
        const char* nome;
    };
    const Caso casos[] = {
        {1, 1, "BOVINOS"}, {2, 1, "MILHO"}, {1, 2, "AVES"}, {2, 2, "SOJA"}, {1, 3, ""}};
    ScriptedModalDriver driver;
    driver.on(QStringLiteral("F_Entidade2_Cliente_Grupo"), [&](plat::Form& f) {
        auto& g = static_cast<TF_Entidade2_Cliente_Grupo&>(f);
        for (const Caso& c : casos) {
            g.qryGrupoCliente.fieldByName(QStringLiteral("CODIGO_FAMILIA")).setValue(c.familia);
            g.qryGrupoCliente.fieldByName(QStringLiteral("CODIGO_GRUPO")).setValue(c.grupo);
            g.dbegrupoExit();
            EXPECT_EQ(g.qryGrupoCliente.fieldByName(QStringLiteral("DESCRICAO_GRUPO"))
                          .asString()
                          .toStdString(),
                      c.nome)
                << c.familia << "/" << c.grupo;
        }
        g.qryGrupoCliente.cancel();
        g.setModalResult(plat::mrCancel);
    });
    abre(driver,
         [&](TF_Entidade2_Cliente& t) { testsupport::userClick(botao(t, "sbInsFamiliaGrupo")); });
    EXPECT_EQ(driver.shown.size(), 2u);  // the client screen and the editor
}

// The buttons whose lists' rows decide them are off while their lists are
// empty, on the credit tab too; a credit document not delivered yet turns
// its buttons on.
TEST_F(ClienteSatelitesRegrasTest, ButtonsThatActOnARowWaitForOne) {
    sql("update talda.config_talda set aprovacao_limite_credito = 1");
    ScriptedModalDriver driver;
    abre(driver, [&](TF_Entidade2_Cliente& t) {
        for (const char* nome :
             {"B_ExcluiLimite", "B_RegistrarDocumento", "B_ExcluiDocumento", "sbEditFamiliaGrupo",
              "sbDelFamiliaGrupo", "SpeedButton22", "Sb_ExcluiContaCategoria"})
            EXPECT_FALSE(botao(t, nome)->isEnabled()) << nome;
        EXPECT_TRUE(botao(t, "B_AdicionaDocumento")->isEnabled());
    });
    sql("insert into talda_fin.tipo_cadastro (id_tipo_cadastro, codigo, descricao) "
        "values (4601, 4601, 'Revenda')");
    sql("insert into talda_fin.tipo_cadastro_documento (id_tipo_cadastro_documento, "
        "id_tipo_cadastro, descricao) values (4601, 4601, 'Contrato social')");
    sql("insert into talda_fin.cliente_documentos (id_cliente_documento, codigo_cliente, "
        "id_tipo_cadastro_documento) values (4601, 19906, 4601)");
    abre(driver, [&](TF_Entidade2_Cliente& t) {
        EXPECT_TRUE(botao(t, "B_ExcluiDocumento")->isEnabled());
        EXPECT_TRUE(botao(t, "B_RegistrarDocumento")->isEnabled());
    });
}

// The tables the change history window offers are the party's and its
// roles' tables: every one of them that the database has logs its changes.
TEST_F(ClienteSatelitesRegrasTest, EveryTableTheChangeHistoryOffersLogsItsChanges) {
    auto* historico = plat::Form::create<registry::TF_Historico_Entidade>();
    QStringList tabelas = historico->cboTabela->items();
    historico->release();
    tabelas.removeAll(QStringLiteral("<<TODAS>>"));
    ASSERT_EQ(tabelas.size(), 17);
    QStringList semRegistro;
    for (const QString& tabela : tabelas) {
        const std::string nome = tabela.toLower().toStdString();
        if (sql("select to_regclass('" + nome + "') is not null") != "t")
            continue;
        const std::string gatilhos =
            sql("select count(*) from pg_trigger t join pg_proc p on p.oid = t.tgfoid "
                "join pg_namespace n on n.oid = p.pronamespace where t.tgrelid = '" +
                nome +
                "'::regclass and n.nspname = 'talda' and p.proname = "
                "'registra_parametro_log' and not t.tgisinternal");
        if (gatilhos == "0")
            semRegistro << tabela;
    }
    EXPECT_TRUE(semRegistro.isEmpty()) << semRegistro.join(QLatin1Char(' ')).toStdString();

    // A satellite row changed: its change is logged under the client's code.
    sql("insert into talda_fin.cliente_tabela_preco (id_cliente_tabela_preco, codigo_cliente, "
        "sequencial_tabela_preco, padrao) values (4601, 19906, null, 0)");
    sql("update talda_fin.cliente_tabela_preco set padrao = 1 where id_cliente_tabela_preco = "
        "4601");
    EXPECT_EQ(sql("select chave_tabela || ' ' || nome_campo || ' ' || valor_anterior || '>' || "
                  "valor_atual from talda.parametro_log where nome_tabela = "
                  "'TALDA_FIN.CLIENTE_TABELA_PRECO'"),
              "19906 PADRAO 0>1");
}

}  // namespace clientesatelitesregrastest
