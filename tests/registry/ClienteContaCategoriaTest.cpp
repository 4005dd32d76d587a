// The client's ledger account per order category: the editor's checks before
// post, the duplicate category's message, the session's company for a row
// without company, the head office's accounts for a branch, the delete.
#include "ClienteContasFixture.h"
#include "frame/forms/U_PesquisaGlobal2.h"
#include "registry/U_Entidade2ClienteContaCategoria.h"

namespace clientecontacategoriatest {

using clientecontasfixture::ClienteContasTest;
using registry::TF_Entidade2_Cliente;
using registry::TF_Entidade2ClienteContaCategoria;
using testsupport::ScriptedDialogs;
using testsupport::ScriptedModalDriver;

namespace {

class ClienteContaCategoriaTest : public ClienteContasTest {
  protected:
    // Puts the whole table into one line, each row as category:account:history:company in the
    // order of its key. A dash stands for a null column and, alone, for an empty table.
    std::string linhas() {
        return sql(
            "select coalesce(string_agg(sequencial_categoria_pedido || ':' || "
            "codigo_conta_contabil || ':' || coalesce(id_historico::text, '-') || ':' || "
            "coalesce(codigo_empresa::text, '-'), ' ' order by sequencial_conta_categoria), '-') "
            "from talda_ven.conta_categoria");
    }
    // Fills the columns a user types into. The account and history go in as their visible numbers
    // and saving turns them into keys: 11201 becomes 4711 and history 101 becomes 4700. An empty
    // Value leaves the column null.
    static void preenche(plat::DataSet& q, const plat::Value& categoria, const plat::Value& conta,
                         const plat::Value& historico, const plat::Value& empresa) {
        poe(q, "SEQUENCIAL_CATEGORIA_PEDIDO", categoria);
        poe(q, "NUMERO_CONTA", conta);
        poe(q, "CODIGO_HISTORICO", historico);
        poe(q, "CODIGO_EMPRESA", empresa);
    }
};

}  // namespace

TEST_F(ClienteContaCategoriaTest, ARowIsAddedOnceAndASecondOfItsCategoryIsRefused) {
    ScriptedModalDriver driver;
    // One step for each opening of the editor, run in order. at() throws if the editor opens more
    // often than planned, and the count at the end catches an opening too few.
    std::vector<std::function<void(TF_Entidade2ClienteContaCategoria&)>> passos;
    size_t passo = 0;
    driver.on(QStringLiteral("F_Entidade2ClienteContaCategoria"), [&](plat::Form& f) {
        passos.at(passo++)(static_cast<TF_Entidade2ClienteContaCategoria&>(f));
    });
    // Without company the row is checked against the session's company.
    passos.push_back([&](TF_Entidade2ClienteContaCategoria& e) {
        plat::DataSet& q = *e.dsCategoriaSaida.dataSet();
        EXPECT_EQ(q.state(), plat::DataSet::State::Insert);
        EXPECT_EQ(q.fieldByName(QStringLiteral("CODIGO_CLIENTE")).asInteger(), 19941);
        preenche(q, 4700, 11201, 101, plat::Value());
        testsupport::userClick(e.B_Grava);
        EXPECT_FALSE(q.editing());
    });
    // The same category again: the message, the editor open on what was typed.
    passos.push_back([&](TF_Entidade2ClienteContaCategoria& e) {
        plat::DataSet& q = *e.dsCategoriaSaida.dataSet();
        // Another account but the same category, so the category alone makes the row a duplicate.
        preenche(q, 4700, 11202, plat::Value(), plat::Value());
        ScriptedDialogs dialogs;
        dialogs.expect(QStringLiteral("Esta Categoria de Entrada já está cadastrada."), plat::mrOk,
                       QStringLiteral("Mensagem"));
        testsupport::userClick(e.B_Grava);
        EXPECT_FALSE(dialogs.pending());
        EXPECT_TRUE(q.editing());
        EXPECT_EQ(q.fieldByName(QStringLiteral("NUMERO_CONTA")).asInteger(), 11202);
        // The refused row is still in edit, so leaving asks whether to save it. No gives it up,
        // and the list stays at one row.
        dialogs.expect(QStringLiteral("Deseja gravar o registro?"), plat::mrNo);
        testsupport::userClick(e.B_Sair);
        EXPECT_FALSE(dialogs.pending());
    });
    abre(driver, [&](TF_Entidade2_Cliente& t) {
        // Nothing to delete while the list is empty; the button opens up once the first row is
        // there.
        EXPECT_FALSE(botao(t, "Sb_ExcluiContaCategoria")->isEnabled());
        testsupport::userClick(botao(t, "SpeedButton23"));
        // Seen from another session while the screen is still open, so saving in this editor
        // commits at once.
        EXPECT_EQ(outra("select count(*) from talda_ven.conta_categoria"), "1");
        EXPECT_TRUE(botao(t, "Sb_ExcluiContaCategoria")->isEnabled());
        testsupport::userClick(botao(t, "SpeedButton23"));
        EXPECT_EQ(t.Q_CategoriaSaida.recordCount(), 1);
    });
    EXPECT_EQ(passo, 2u);
    EXPECT_EQ(linhas(), "4700:4711:4700:-");
}

// Posts straight to the list's query without the editor, so the checks are shown to belong to the
// dataset and to hold however a row is entered.
TEST_F(ClienteContaCategoriaTest, TheChecksBeforePostRefuseWithTheirMessages) {
    // Each refused case has one thing wrong and the rest acceptable, so its message can come from
    // one check only. An empty {} is a null column. The last case is accepted: company 2 is a
    // branch and uses the head office's account 11201.
    const struct {
        const char* nome;
        plat::Value categoria, conta, historico, empresa;
        const char* mensagem;  // nullptr: the row is posted
    } casos[] = {
        {"sem categoria", {}, 11201, {}, {}, "É necessário informar a categoria do pedido!"},
        {"categoria desconhecida", 999, 11201, {}, {}, "Categoria do pedido não cadastrada!"},
        {"sem conta", 4700, {}, {}, {}, "A conta contábil deve ser informada!"},
        {"conta desconhecida",
         4700,
         99999,
         {},
         {},
         "Conta Contábil não cadastrada para empresa informada, ou esta incorreta!!"},
        {"conta inativa", 4700, 11203, {}, {}, "Conta Contábil informada está desativada!!"},
        {"conta sintética",
         4700,
         11200,
         {},
         {},
         "Conta Contábil informada não é de último nível!!"},
        {"histórico desconhecido", 4700, 11201, 999, {}, "Histórico não cadastrado!!"},
        {"conta da matriz para a filial", 4700, 11201, 102, 2, nullptr},
    };
    ScriptedModalDriver driver;
    abre(driver, [&](TF_Entidade2_Cliente& t) {
        plat::Query& q = t.Q_CategoriaSaida;
        for (const auto& c : casos) {
            SCOPED_TRACE(c.nome);
            q.append();
            preenche(q, c.categoria, c.conta, c.historico, c.empresa);
            ScriptedDialogs dialogs;
            if (c.mensagem) {
                dialogs.expect(QString::fromUtf8(c.mensagem));
                // After its message the check ends the post with a silent exception. The row stays
                // in edit, so it has to be cancelled before the next case appends its own.
                EXPECT_THROW(q.post(), plat::SilentAbort);
                EXPECT_TRUE(q.editing());
                q.cancel();
            } else {
                q.post();
                // Posting has filled in the keys behind the typed numbers: account 11201 is 4711
                // and history 102 is 4701.
                EXPECT_EQ(q.fieldByName(QStringLiteral("CODIGO_CONTA_CONTABIL")).asInteger(), 4711);
                EXPECT_EQ(q.fieldByName(QStringLiteral("ID_HISTORICO")).asInteger(), 4701);
            }
            EXPECT_FALSE(dialogs.pending());
        }
        // A company the user may not use, or without chart of accounts.
        sql("insert into talda_fis.empresa (codigo_empresa, razao_social) values (3, 'Outra')");
        q.append();
        // Category 4701, because 4700 is taken by the row just accepted; a duplicate must not be
        // what gets refused here.
        preenche(q, 4701, 11201, {}, 3);
        ScriptedDialogs dialogs;
        dialogs.expect(QStringLiteral("Conta Contábil não cadastrada para empresa informada"));
        EXPECT_THROW(q.post(), plat::SilentAbort);
        // The same row is posted twice. First company 3 stands alone and the account is not found
        // for it; once it is a branch of company 1, the check gets further and refuses the company
        // itself. The row stayed in edit, so nothing has to be typed again.
        sql("insert into talda_fis.filial values (1, 3)");
        dialogs.expect(QStringLiteral(
            "A Empresa informada não possui plano de contas cadastrado ou o usuário não tem "
            "permissão para usá-la!!"));
        EXPECT_THROW(q.post(), plat::SilentAbort);
        EXPECT_FALSE(dialogs.pending());
        q.cancel();
        q.cancelUpdates();
    });
}

TEST_F(ClienteContaCategoriaTest, TheEditorsFieldsLookUpAndTheDeleteAsksFirst) {
    sql("insert into talda_ven.conta_categoria (sequencial_conta_categoria, codigo_cliente, "
        "sequencial_categoria_pedido, codigo_conta_contabil) values (4790, 19941, 4701, 4712)");
    ScriptedModalDriver driver;
    driver.on(QStringLiteral("F_Entidade2ClienteContaCategoria"), [&](plat::Form& f) {
        auto& e = static_cast<TF_Entidade2ClienteContaCategoria&>(f);
        plat::DataSet& q = *e.dsCategoriaSaida.dataSet();
        EXPECT_EQ(q.fieldByName(QStringLiteral("DESC_CATEGORIA")).asString(), "BONIFICACAO");
        // An account of no company of the row's: refused on exit.
        poe(q, "NUMERO_CONTA", 77777);
        ScriptedDialogs dialogs;
        dialogs.expect(QStringLiteral(
            "Não foi localizado conta contábil para empresa, ou não existe no Morvanti!"));
        // False tells the caller that the account was refused, and the description is emptied so
        // that no old text stands beside a wrong number.
        EXPECT_FALSE(e.dbeContaExit());
        EXPECT_TRUE(q.fieldByName(QStringLiteral("DESC_CONTA_CONTABIL")).isNull());
        // The search offers the usable client accounts of the session's company.
        QStringList oferecidas;
        // Registered from inside the editor's handler, because the search opens on top of the
        // editor while that handler is still running.
        driver.on(QStringLiteral("F_PesquisaGlobal2"), [&](plat::Form& p) {
            auto& pg = static_cast<forms::TF_PesquisaGlobal2&>(p);
            for (pg.Query->first(); !pg.Query->eof(); pg.Query->next())
                oferecidas << pg.Query->fieldByName(QStringLiteral("Conta Contábil")).asString();
            // Listing the accounts has left the search at its end, so it must be placed on 11201
            // again before OK takes the current row.
            ASSERT_TRUE(pg.Query->locate(QStringLiteral("Conta Contábil"), {plat::Value(11201)}));
            pg.B_OK->click();
        });
        e.sbContaClick();
        // Two accounts are left out: 11203, which is inactive, and 11200, which is not of the last
        // level. Posting refuses the same two.
        EXPECT_EQ(oferecidas, (QStringList{"11201", "11202"}));
        EXPECT_EQ(q.fieldByName(QStringLiteral("DESC_CONTA_CONTABIL")).asString(),
                  "CLIENTES NACIONAIS");
        testsupport::userClick(e.B_Grava);
    });
    abre(driver, [&](TF_Entidade2_Cliente& t) {
        testsupport::userClick(botao(t, "SpeedButton19"));
        ScriptedDialogs dialogs;
        dialogs.expect(QStringLiteral("Deseja excluir registro?"), plat::mrNo);
        testsupport::userClick(botao(t, "Sb_ExcluiContaCategoria"));
        // Answering No keeps the row; the same click answered Yes then removes it.
        EXPECT_EQ(t.Q_CategoriaSaida.recordCount(), 1);
        dialogs.expect(QStringLiteral("Deseja excluir registro?"), plat::mrYes);
        testsupport::userClick(botao(t, "Sb_ExcluiContaCategoria"));
        EXPECT_FALSE(dialogs.pending());
        EXPECT_FALSE(botao(t, "Sb_ExcluiContaCategoria")->isEnabled());
        // The delete is committed at once as well: the other session finds the table empty before
        // the screen closes.
        EXPECT_EQ(outra("select count(*) from talda_ven.conta_categoria"), "0");
    });
}

}  // namespace clientecontacategoriatest
