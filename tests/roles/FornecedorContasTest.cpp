// The supplier's ledger accounts: per company (typed in the grid), the
// automatic analytic account and the accounts per entry category.
#include <QPlainTextEdit>
#include <QTest>

#include <gtest/gtest.h>

#include "roles/PapelFixture.h"
#include "roles/U_Entidade2_Fornecedor.h"
#include "roles/U_Entidade2_Fornecedor_Conta_Categoria.h"
#include "support/Scripted.h"
#include "ui/DBGrid.h"
#include "ui/Edits.h"

using roles::AbaContabilidadeFornecedor;
using roles::TF_Entidade2_Fornecedor;
using testsupport::ScriptedDialogs;

namespace {

using rolestest::kGravar;

// Fixture for the supplier's accounting tab. It sets up two companies with their own charts of
// accounts; a test stores the supplier with armazena, then fornecedor opens the screen with the
// tab in front and runs the script. Rows typed in the grid are driven through linha, which sets a
// field of the current row, and saiDaColuna, which leaves a column as the grid would;
// contasPorEmpresa then shows what reached the table.
class FornecedorContasTest : public rolestest::TelaPapelTest {
  protected:
    void SetUp() override {
        TelaPapelTest::SetUp();
        sql("insert into talda_fis.empresa (codigo_empresa, razao_social, cgc) "
            "values (2, 'Empresa Filial', '11.222.333/0002-62')");
        // The session's user is granted company 1 only. Company 2 has accounts but no grant, and
        // the category form refuses it for that reason, while the per-company grid accepts it.
        sql("insert into talda.usuario_empresa (username, codigo_empresa) values (session_user, "
            "1)");
        // Company 1: liabilities (type P) and expenses (type D); company 2:
        // its own liabilities. Last-level accounts listed for suppliers: 2101, 3101.
        sql("insert into talda_fis.conta_contabil (codigo_conta_contabil, codigo_empresa, conta, "
            "classificacao, descricao, ativa, codigo_conta_pai, tipo_classificacao) values "
            "(90, 1, 21, '2.1', 'Passivo Circulante', 1, null, 'P'), "
            "(91, 1, 2101, '2.1.01', 'Fornecedores', 1, 90, 'P'), "
            "(92, 2, 31, '3.1', 'Passivo Filial', 1, null, 'P'), "
            "(93, 2, 3101, '3.1.01', 'Fornecedores Filial', 1, 92, 'P'), "
            "(94, 1, 41, '4.1', 'Despesas Gerais', 1, null, 'D'), "
            "(95, 1, 4101, '4.1.01', 'Despesas Diversas', 1, 94, 'D')");
        // The list holds keys, not account numbers: 91 is account 2101 of company 1 and 93 is
        // account 3101 of company 2. The scripts type the numbers and the queries read back the
        // keys, which shows that the number was looked up.
        sql("insert into talda_fis.conta_contabil_fornecedor values (91), (93)");
    }
    void fornecedor(int entidade, const std::function<void(TF_Entidade2_Fornecedor&)>& acao) {
        bool chegou = false;
        abre<TF_Entidade2_Fornecedor>(entidade, detalhe->rbFornecedor, "F_Entidade2_Fornecedor",
                                      [&](TF_Entidade2_Fornecedor& t) {
                                          // The tab is brought forward before the script runs,
                                          // because its widgets can take the focus only while they
                                          // are shown.
                                          t.PageControl1->setActivePage(t.TS_Contabilidade);
                                          acao(t);
                                          chegou = true;
                                      });
        EXPECT_TRUE(chegou);
    }
    void armazena(const char* conta) {
        // conta is placed in the statement as SQL text, so "91" stores that key and "null" stores
        // no account. Call this before opening the screen, which otherwise finds no supplier for
        // party 700.
        sql(std::string("insert into talda_mat.fornecedor (codigo_fornecedor, id_entidade, "
                        "razao_social, tipo_fornecedor, codigo_conta_contabil) values "
                        "(7700, 700, 'Cooperativa Sul', 'P', ") +
            conta + ")");
    }
    static void sai(TF_Entidade2_Fornecedor& t) {
        ScriptedDialogs dialogs;
        // Without unsaved edits no question is expected; with them, No leaves the table as the
        // script last saved it.
        if (t.QryFornecedor.editing())
            dialogs.expect(kGravar, plat::mrNo, QStringLiteral("Mensagem"));
        t.B_Sair->click();
    }
    static plat::Field& linha(AbaContabilidadeFornecedor& c, const char* nome) {
        return c.Q_ParametroConta.fieldByName(QString::fromLatin1(nome));
    }
    // Leaving a column of the row being typed; a refusal shows `mensagem`.
    static void saiDaColuna(AbaContabilidadeFornecedor& c, int coluna, const QString& mensagem) {
        ScriptedDialogs dialogs;
        if (!mensagem.isEmpty())
            dialogs.expect(mensagem);
        // A refusal leaves the handler by an exception, which guard absorbs, so aceito stays
        // false. The check ties both together: a column is accepted exactly when no message was
        // expected.
        bool aceito = false;
        plat::guard([&] {
            c.dbgParametroContaColExit(coluna);
            aceito = true;
        });
        EXPECT_EQ(aceito, mensagem.isEmpty());
        EXPECT_FALSE(dialogs.pending());
    }
    std::string contasPorEmpresa() {
        // One entry per row in the order they were stored, as supplier, company and account key:
        // 7700/2/93 is account 3101 in company 2. Without rows the result is an empty string.
        return sql(
            "select coalesce(string_agg(codigo_fornecedor || '/' || codigo_empresa || '/' "
            "|| codigo_conta_contabil, ' ' order by id_parametro_fornecedor), '') "
            "from talda_fis.parametro_fornecedor");
    }
};

TEST_F(FornecedorContasTest, PerCompanyRowsStartOnlyFromAddAndAreWrittenAtOnce) {
    // The supplier starts with an account of its own, and that blocks the per-company rows: the
    // add button only shows its message and starts no row until the account is emptied and saved.
    armazena("91");
    fornecedor(700, [&](TF_Entidade2_Fornecedor& t) {
        AbaContabilidadeFornecedor& c = *t.Contabilidade;
        {
            ScriptedDialogs dialogs;
            dialogs.expect(
                QStringLiteral("Para adicionar as contas por Empresa o campo \"Conta "
                               "Contábil\" não pode conter informação."));
            testsupport::userClick(c.btnAdicionaConta);
            EXPECT_FALSE(dialogs.pending());
        }
        EXPECT_FALSE(c.Q_ParametroConta.editing());
        t.edtContaContabil->setFocus();
        t.edtContaContabil->selectAll();
        // Emptied from the keyboard and left through the box's own exit, so that the edit takes
        // the clerk's path. The save then stores null, which the query shows as 0.
        QTest::keyClick(t.edtContaContabil, Qt::Key_Backspace);
        t.edtContaContabil->runExit();
        ASSERT_TRUE(t.GravaFornecedor());
        EXPECT_EQ(sql("select coalesce(codigo_conta_contabil, 0) from talda_mat.fornecedor"), "0");

        testsupport::userClick(c.btnAdicionaConta);
        ASSERT_TRUE(c.Q_ParametroConta.editing());
        linha(c, "CODIGO_EMPRESA").setAsInteger(2);
        // Leaving the company column fills in the company's name on the row, which is still being
        // typed at this point.
        saiDaColuna(c, AbaContabilidadeFornecedor::kColEmpresa, {});
        EXPECT_EQ(linha(c, "RAZAO_SOCIAL_EMPRESA").asString(), "Empresa Filial");
        linha(c, "CONTA").setAsInteger(3101);
        // With a company and an account that fit each other, leaving the account column posts the
        // row; there is no separate save. Account 3101 of company 2 is stored as its key, 93.
        saiDaColuna(c, AbaContabilidadeFornecedor::kColConta, {});
        EXPECT_FALSE(c.Q_ParametroConta.editing());
        EXPECT_EQ(contasPorEmpresa(), "7700/2/93");

        // An account of another company only: refused, kept as typed.
        testsupport::userClick(c.btnAdicionaConta);
        // Account 3101 exists only in company 2, so the pair with company 1 is refused. The row
        // stays in edit with the number in it, and the user can correct it.
        linha(c, "CODIGO_EMPRESA").setAsInteger(1);
        saiDaColuna(c, AbaContabilidadeFornecedor::kColEmpresa, {});
        linha(c, "CONTA").setAsInteger(3101);
        saiDaColuna(c, AbaContabilidadeFornecedor::kColConta,
                    QStringLiteral("Conta inexistente ou não cadastrada para esta empresa!"));
        EXPECT_TRUE(c.Q_ParametroConta.editing());
        EXPECT_EQ(linha(c, "CONTA").asInteger(), 3101);
        // Its company cleared: the row goes.
        linha(c, "CODIGO_EMPRESA").clear();
        // Leaving the company column empty cancels the row instead of showing a message. The one
        // record left is the row stored before, 7700/2/93.
        saiDaColuna(c, AbaContabilidadeFornecedor::kColEmpresa, {});
        EXPECT_FALSE(c.Q_ParametroConta.editing());
        EXPECT_EQ(c.Q_ParametroConta.recordCount(), 1);

        // Moving down past the last row starts none.
        c.dbgParametroConta->setFocus();
        // The cursor is put on the last record first, since that is where the Down key could
        // append an empty row.
        c.Q_ParametroConta.last();
        QTest::keyClick(c.dbgParametroConta, Qt::Key_Down);
        EXPECT_FALSE(c.Q_ParametroConta.editing());
        EXPECT_EQ(c.Q_ParametroConta.recordCount(), 1);
        EXPECT_EQ(contasPorEmpresa(), "7700/2/93");
        sai(t);
    });
}

TEST_F(FornecedorContasTest, TheAnalyticPanelFollowsTheSuppliersParametersNotTheClients) {
    // The client's setting is 1 and the supplier's is 0, so a panel that read the wrong column
    // would show up here.
    sql("insert into talda_fis.parametros (codigo_empresa, criar_conta_analit_cliente, "
        "utiliza_contas_analiticas, criar_conta_analit_fornecedor) values (1, 1, 1, 0)");
    fornecedor(700, [&](TF_Entidade2_Fornecedor& t) {
        // isHidden tells whether the panel itself was hidden, while isVisible would also depend on
        // its parents being shown.
        EXPECT_TRUE(t.Contabilidade->pnlContaAnalitica->isHidden());
        sai(t);
    });
    sql("update talda_fis.parametros set criar_conta_analit_fornecedor = 1");
    fornecedor(0, [&](TF_Entidade2_Fornecedor& t) {
        EXPECT_FALSE(t.Contabilidade->pnlContaAnalitica->isHidden());
        sai(t);
    });
}

TEST_F(FornecedorContasTest, TheAnalyticAccountIsCreatedUnderASyntheticOfTheSuppliersType) {
    // The supplier's classification is set to 'P'. Synthetic account 21 has that type and is
    // accepted; 41 is of type 'D' and is refused.
    sql("insert into talda_fis.parametros (codigo_empresa, utiliza_contas_analiticas, "
        "criar_conta_analit_fornecedor, tipo_classificacao_fornec) values (1, 1, 1, 'P')");
    // The supplier needs to start without an account: the box for the synthetic account is enabled
    // then, and is disabled once an account has been created.
    armazena("null");
    fornecedor(700, [&](TF_Entidade2_Fornecedor& t) {
        AbaContabilidadeFornecedor& c = *t.Contabilidade;
        ASSERT_TRUE(c.Edt_ContaSintetica->isEnabled());
        {
            ScriptedDialogs dialogs;
            dialogs.expect(QStringLiteral(
                "Atenção! O Tipo da Conta Sintética Informada \"Despesas\" não é o mesmo tipo de "
                "conta parametrizado em Parâmetros Contábil, Aba Contas Contábeis/Conta Analítica "
                "Automática/Fornecedor \"Passivo\"."));
            c.Edt_ContaSintetica->setText(QStringLiteral("41"));
            // The exit handler is called directly and its refusal is absorbed by guard. The label
            // stays empty, so the description of a refused account is not shown.
            plat::guard([&] { c.Edt_ContaSinteticaExit(); });
            EXPECT_FALSE(dialogs.pending());
            EXPECT_TRUE(c.Lbl_ContaAnalitica->text().isEmpty());
        }
        {
            // The database refuses: its message in the error box, nothing changed.
            c.Edt_ContaSintetica->setText(QStringLiteral("777"));
            // Unlike the cases around it, this one does not call the exit handler after setting
            // 777. The unknown account is thus not stopped at the box and goes on to the
            // confirmation and the database.
            ScriptedDialogs dialogs;
            dialogs.expect(QStringLiteral("Deseja incluir Conta Contábil Automaticamente?"),
                           plat::mrYes);
            QString erro;
            testsupport::ScriptedModalDriver erros;
            // The error box is a modal form, so its script has to be registered before the click.
            // The text is collected here because the form is gone when the click returns.
            erros.on(QStringLiteral("TF_Erro"), [&](plat::Form& f) {
                for (auto* m : f.findChildren<QPlainTextEdit*>())
                    erro += m->toPlainText();
            });
            testsupport::userClick(c.SpB_ConfirmaContaAnalitica);
            EXPECT_TRUE(erro.startsWith(
                QStringLiteral("Ocorreu erro ao incluir Conta Contábil Automaticamente ")))
                << erro.toStdString();
            EXPECT_TRUE(erro.contains(QStringLiteral("777"))) << erro.toStdString();
            // The six accounts are those inserted by SetUp, so the failed attempt left no account
            // behind, and the supplier is still without one.
            EXPECT_EQ(sql("select count(*) from talda_fis.conta_contabil"), "6");
            EXPECT_EQ(sql("select coalesce(codigo_conta_contabil, 0) from talda_mat.fornecedor"),
                      "0");
        }
        c.Edt_ContaSintetica->setText(QStringLiteral("21"));
        c.Edt_ContaSinteticaExit();
        EXPECT_EQ(c.Lbl_ContaAnalitica->text(), "Passivo Circulante");
        ScriptedDialogs dialogs;
        // Both messages are scripted in the order they appear, the question and then the success,
        // before the single click that raises them.
        dialogs.expect(QStringLiteral("Deseja incluir Conta Contábil Automaticamente?"),
                       plat::mrYes);
        dialogs.expect(QStringLiteral("Processo realizado com sucesso."));
        testsupport::userClick(c.SpB_ConfirmaContaAnalitica);
        EXPECT_FALSE(dialogs.pending());
        // 4102 is one above 4101, the highest account number stored, although the new account goes
        // under 21. Its parent is checked further down as key 90.
        EXPECT_EQ(t.QryFornecedor.fieldByName(QStringLiteral("CONTA")).asInteger(), 4102);
        EXPECT_FALSE(c.Edt_ContaSintetica->isEnabled());
        // Already committed while the screen is still open.
        EXPECT_EQ(outra("select count(*) from talda_fis.parametro_fornecedor"), "1");
        // If the screen still holds edits, they are dropped here. The account and its link must
        // survive that, which the queries below check from another session.
        sai(t);
    });
    // Committed: another session sees the account and its link.
    EXPECT_EQ(outra("select c.conta || ' ' || c.descricao || ' ' || c.codigo_conta_pai from "
                    "talda_mat.fornecedor f join talda_fis.conta_contabil c on "
                    "c.codigo_conta_contabil = f.codigo_conta_contabil"),
              "4102 Cooperativa Sul 90");
    EXPECT_EQ(outra("select count(*) from talda_fis.parametro_fornecedor"), "1");
}

// Builds on the companies and accounts of FornecedorContasTest and adds entry categories, a
// history and a supplier without an account. categoria opens the category form from a button and
// runs a script in it, grava presses save inside that script and handles either outcome, and
// categorias reads the table back, so that a test can show after each form what was or was not
// stored.
class FornecedorCategoriaTest : public FornecedorContasTest {
  protected:
    void SetUp() override {
        FornecedorContasTest::SetUp();
        sql("insert into talda_mat.categoria_nota_entrada values (1, 'Insumos', 1), "
            "(2, 'Frete', 1)");
        // Key and code differ, 5 and 500: the form is given the code and the table is expected to
        // hold the key.
        sql("insert into talda_fis.historico (id_historico, codigo_historico, descricao) "
            "values (5, 500, 'Compra a prazo')");
        armazena("null");
    }
    using Passos = std::function<void(roles::TF_Entidade2_Fornecedor_Conta_Categoria&)>;
    // The category form opened by the button, played by `passos`.
    static void categoria(plat::SpeedButton* botao, const Passos& passos) {
        // The driver runs passos while the click is still waiting for the modal form. The count of
        // one catches a button that opens no form or a second one after it.
        testsupport::ScriptedModalDriver driver;
        driver.on(QStringLiteral("F_Entidade2_Fornecedor_Conta_Categoria"), [&](plat::Form& f) {
            passos(static_cast<roles::TF_Entidade2_Fornecedor_Conta_Categoria&>(f));
        });
        testsupport::userClick(botao);
        EXPECT_EQ(driver.shown.size(), 1u);
    }
    // "&Grava" answered by `mensagem` (none: saved and closed).
    static void grava(roles::TF_Entidade2_Fornecedor_Conta_Categoria& f, const QString& mensagem) {
        ScriptedDialogs dialogs;
        // Without a message, an unexpected dialog is left to the scripted set to catch, and the
        // function returns after the save. With one, the row must still be in edit, and the form
        // is left by answering No so that the next one can be opened.
        if (!mensagem.isEmpty())
            dialogs.expect(mensagem);
        testsupport::userClick(f.B_Grava);
        EXPECT_FALSE(dialogs.pending());
        if (mensagem.isEmpty())
            return;
        EXPECT_TRUE(f.qryContaCategoria.editing());
        ScriptedDialogs fecha;
        fecha.expect(kGravar, plat::mrNo);
        f.B_Sair->click();
    }
    std::string categorias() {
        // One entry per row in key order: category, account key, company and history key. An empty
        // company or history reads as 0.
        return sql(
            "select coalesce(string_agg(sequencial_categoria_entrada || '/' || "
            "codigo_conta_contabil || '/' || coalesce(codigo_empresa, 0) || '/' || "
            "coalesce(id_historico, 0), ' ' order by sequencial_conta_categoria), '') "
            "from talda_mat.conta_categoria");
    }
};

TEST_F(FornecedorCategoriaTest, ACategoryTakesTheCurrentCompanysAccountsAndOnlyAllowedCompanies) {
    fornecedor(700, [&](TF_Entidade2_Fornecedor& t) {
        AbaContabilidadeFornecedor& c = *t.Contabilidade;
        categoria(c.btnAdicionaCategoria, [&](auto& f) {
            digita(f.dbeCategoria, QStringLiteral("1"));
            digita(f.dbeConta, QStringLiteral("2101"));
            digita(f.dbeHistorico, QStringLiteral("500"));
            grava(f, {});
        });
        // Read as category 1, account key 91 for the typed 2101, no company and history key 5 for
        // the typed 500. The company was left empty, and the account was still found in the
        // current company.
        EXPECT_EQ(categorias(), "1/91/0/5");
        EXPECT_EQ(c.Q_ContaCategoria.recordCount(), 1);
        // Company 2 has accounts, but the user may not use it.
        categoria(c.btnAdicionaCategoria, [&](auto& f) {
            // The message covers two reasons. Company 2 does have accounts, among them 3101, so
            // what is missing here is the user's permission.
            digita(f.dbeEmpresa, QStringLiteral("2"));
            digita(f.dbeCategoria, QStringLiteral("2"));
            digita(f.dbeConta, QStringLiteral("3101"));
            grava(f, QStringLiteral("A Empresa informada não possui plano de contas cadastrado "
                                    "ou o usuário não tem permissão para usá-la!!"));
        });
        // The same category and account again.
        categoria(c.btnAdicionaCategoria, [&](auto& f) {
            // No history is typed this time, unlike in the stored row, so category and account
            // alone decide that the entry is a repeat.
            digita(f.dbeCategoria, QStringLiteral("1"));
            digita(f.dbeConta, QStringLiteral("2101"));
            grava(f, QStringLiteral("Esta Categoria de Entrada e esta Conta Contábil já estão "
                                    "cadastradas."));
        });
        EXPECT_EQ(categorias(), "1/91/0/5");
        // Another category for the stored row: its account is to be chosen again.
        categoria(c.btnModificaCategoria, [&](auto& f) {
            f.dbeCategoria->setFocus();
            f.dbeCategoria->clear();
            QTest::keyClicks(f.dbeCategoria, QStringLiteral("2"));
            f.dbeCategoria->runExit();
            // Changing the category empties the account, even though 2101 was valid for the row
            // before. The save that follows is refused until an account is typed, so the stored
            // pair 1/91 stays.
            EXPECT_TRUE(f.qryContaCategoria.fieldByName(QStringLiteral("NUMERO_CONTA")).isNull());
            grava(f, QStringLiteral("A conta contábil deve ser informada!"));
        });
        EXPECT_EQ(categorias(), "1/91/0/5");
        sai(t);
    });
}

}  // namespace
