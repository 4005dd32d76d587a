// The client's lists picked from a look-up or typed in their grids: price
// tables and their single default, CNAE codes with the final-consumer
// refresh, label models, contacts written by the arrow keys and sections
// posted from their last column. Every change is written at once and left
// for the party's transaction to commit.
#include <QTest>

#include <gtest/gtest.h>

#include "SateliteClienteFixture.h"
#include "core/Error.h"
#include "frame/forms/U_PesquisaGlobal.h"
#include "frame/forms/U_PesquisaGlobal5.h"
#include "registry/U_Entidade2_Cliente_Listas.h"

namespace clientelistasgradetest {

using registry::TF_Entidade2_Cliente;
using testsupport::ScriptedDialogs;
using testsupport::ScriptedModalDriver;

namespace {

// Shares a scripted answer for the look-up that several lists open, along with what it offered.
// sql() sees the screen's uncommitted writes and outra() only committed ones, so a pair of counts
// tells a write from a commit.
class ClienteListasTest : public satelitecliente::SateliteClienteTest {
  protected:
    // The look-up answers with the row whose column has the value; the codes
    // it offered are kept.
    void escolhe5(ScriptedModalDriver& driver, const char* coluna, const plat::Value& valor) {
        // Call it before the click that opens the look-up. The handler runs after this method has
        // returned, so the value is captured by copy; the column name is kept as a bare pointer
        // and has to outlive the handler, as a literal does.
        driver.on(QStringLiteral("F_PesquisaGlobal5"), [this, coluna, valor](plat::Form& f) {
            auto& p = static_cast<forms::TF_PesquisaGlobal5&>(f);
            // Only the codes of the latest look-up remain, so a test that picks several times
            // checks the offer of the last one.
            oferecidos.clear();
            for (p.Query->first(); !p.Query->eof(); p.Query->next())
                oferecidos << p.Query->field(0).asString();
            // Runs after the offer has been read and before the row is chosen, which lets a test
            // change the database while the look-up is open.
            if (antesDeEscolher)
                antesDeEscolher();
            ASSERT_TRUE(p.Query->locate(QString::fromUtf8(coluna), {valor}));
            p.B_OK->click();
        });
    }
    QStringList oferecidos;
    // Stays set once assigned and runs in each later look-up answered through escolhe5; empty
    // means no step in between.
    std::function<void()> antesDeEscolher;
};

}  // namespace

TEST_F(ClienteListasTest, TheFirstPriceTableIsTheDefaultAndASecondDefaultIsRefused) {
    // Table 30 belongs to company 2 and table 50 is cancelled; the others are active tables of
    // company 1.
    sql("insert into talda_ven.tabela_preco (sequencial_tabela_preco, numero_tabela, descricao, "
        "codigo_empresa, cancelado) values (4601, 10, 'Dez', 1, 0), (4602, 20, 'Vinte', 1, 0), "
        "(4603, 30, 'Trinta', 2, 0), (4604, 40, 'Quarenta', 1, 0), (4605, 50, 'Velha', 1, 1)");
    ScriptedModalDriver driver;
    abre(driver, [&](TF_Entidade2_Cliente& t) {
        for (int numero : {10, 20}) {
            escolhe5(driver, "Código", numero);
            testsupport::userClick(botao(t, "btnAdicionaTabelaPreco"));
        }
        // The offer of the second look-up: 10 is already linked and 50 is cancelled. Table 30 is
        // there although it belongs to company 2, because prices are not yet kept per company.
        EXPECT_EQ(oferecidos.join(QLatin1Char(' ')), QStringLiteral("20 30 40"));
        EXPECT_EQ(sql("select string_agg(t.numero_tabela || ':' || c.padrao, ' ' order by "
                      "t.numero_tabela) from talda_fin.cliente_tabela_preco c join "
                      "talda_ven.tabela_preco t using (sequencial_tabela_preco)"),
                  "10:1 20:0");
        // Ticking the second: refused, the row left unposted.
        plat::DBGrid* grade = t.satelite(QStringLiteral("cxGridTabelaPrecoDBTableView1"));
        ScriptedDialogs dialogs;
        dialogs.expect(QStringLiteral("Atenção! Marque somente uma tabela de preço como padrão!"));
        // Second row, third column: the default box of table 20, ticked through the grid's model
        // as the user's click would do.
        grade->model()->setData(grade->model()->index(1, 2), Qt::Checked, Qt::CheckStateRole);
        EXPECT_FALSE(dialogs.pending());
        EXPECT_TRUE(t.Q_TabelaPreco.editing());
        EXPECT_EQ(sql("select count(*) from talda_fin.cliente_tabela_preco where padrao = 1"), "1");
        // The refused row is still in edit, so the tick has to be dropped before the list is used
        // again.
        t.Q_TabelaPreco.cancel();
        // A type with a standard table keeps them: neither add nor delete.
        t.V_UtilizaTabelaPrecoPadrao = true;
        for (const char* b : {"btnAdicionaTabelaPreco", "btnExcluiTabelaPreco"}) {
            dialogs.expect(QStringLiteral(
                "Atenção! O Tipo deste cliente utiliza Tabela de Preço Padrão, favor realizar "
                "a manutenção no Tipo de Cliente  "));
            testsupport::userClick(botao(t, b));
        }
        EXPECT_FALSE(dialogs.pending());
        // Back to a type without a standard table, or the delete below would be turned away with
        // the same message.
        t.V_UtilizaTabelaPrecoPadrao = false;
        // Deleting asks and writes at once, without a commit.
        dialogs.expect(QStringLiteral("Deseja excluir registro?"), plat::mrYes);
        t.Q_TabelaPreco.first();
        testsupport::userClick(botao(t, "btnExcluiTabelaPreco"));
        EXPECT_EQ(sql("select count(*) from talda_fin.cliente_tabela_preco"), "1");
        // The other session sees no link at all: neither the two adds nor the delete has been
        // committed.
        EXPECT_EQ(outra("select count(*) from talda_fin.cliente_tabela_preco"), "0");
    });
    // Prices kept per company: only the session's company's tables.
    sql("update talda_ven.parametros set tabela_preco_descentralizada = 1");
    abre(driver, [&](TF_Entidade2_Cliente& t) {
        escolhe5(driver, "Código", 40);
        testsupport::userClick(botao(t, "btnAdicionaTabelaPreco"));
        // Table 20 is still linked from the first screen, 30 belongs to company 2 and 50 is
        // cancelled. Table 10 is free again after the delete, which leaves 10 and 40.
        EXPECT_EQ(oferecidos.join(QLatin1Char(' ')), QStringLiteral("10 40"));
    });
}

TEST_F(ClienteListasTest, ACnaeCodeRefreshesTheFinalConsumerFlagAndReopensTheClient) {
    // Turns on the refresh of the final-consumer flag, which the CNAE buttons carry out in this
    // test.
    sql("update talda.config_talda set atualiza_consumidor_final = 1");
    // Only the first code is marked as resale; the flag is expected to follow that mark, not the
    // code itself.
    sql("insert into talda_ven.cnae (id_cnae, codigo, descricao, revenda) values "
        "(4601, '4711-3/02', 'Varejo', 1), (4602, '5611-2/01', 'Restaurante', 0), "
        "(4603, '0111-3/01', 'Arroz', 0)");
    // Reads through the other session, so a new value shows up only once it has been committed.
    const auto consumidor = [this] {
        return outra("select consumidor_final from talda_fin.cliente where codigo_cliente = 19906");
    };
    ScriptedModalDriver driver;
    abre(driver, [&](TF_Entidade2_Cliente& t) {
        escolhe5(driver, "Código", QStringLiteral("5611-2/01"));
        testsupport::userClick(botao(t, "B_AddCNAE"));
        // The restaurant code is not for resale, so the client counts as a final consumer.
        EXPECT_EQ(consumidor(), "1");
        // The client is in edit again after the refresh, so the user can keep typing on the
        // screen.
        EXPECT_TRUE(t.qryCliente.editing());
        escolhe5(driver, "Código", QStringLiteral("4711-3/02"));
        testsupport::userClick(botao(t, "B_AddCNAE"));
        // One resale code is enough to clear the flag, even with the restaurant code still linked.
        EXPECT_EQ(consumidor(), "0");
        EXPECT_EQ(oferecidos.join(QLatin1Char(' ')), QStringLiteral("4711-3/02 0111-3/01"));
        ASSERT_EQ(t.Q_CNAECliente.recordCount(), 2);
        // A code gone meanwhile.
        antesDeEscolher = [&] { outra("delete from talda_ven.cnae where id_cnae = 4603"); };
        // The step set above deletes the code from the other session once the offer has been read.
        // The row can still be located in the look-up's fetched rows, so the missing code is
        // noticed only when it is added.
        escolhe5(driver, "Código", QStringLiteral("0111-3/01"));
        ScriptedDialogs dialogs;
        dialogs.expect(QStringLiteral("Código CNAE não encontrado! Por favor, verifique."));
        testsupport::userClick(botao(t, "B_AddCNAE"));
        EXPECT_FALSE(dialogs.pending());
        // The two links made before are kept and none is added for the code that has gone.
        EXPECT_EQ(t.Q_CNAECliente.recordCount(), 2);
        // Deleting the resale code.
        ASSERT_TRUE(t.Q_CNAECliente.locate(QStringLiteral("ID_CNAE"), {plat::Value(4601)}));
        dialogs.expect(QStringLiteral("Deseja excluir o registro?"), plat::mrYes);
        testsupport::userClick(botao(t, "B_ExcluiCNAE"));
        // With the resale code removed only the restaurant code is left, and the flag goes back to
        // 1.
        EXPECT_EQ(consumidor(), "1");
        EXPECT_TRUE(t.qryCliente.editing());
        EXPECT_EQ(t.Q_CNAECliente.recordCount(), 1);
    });
}

TEST_F(ClienteListasTest, OnlyActiveLabelLayoutsNotYetLinkedAreOffered) {
    // Each layout but the first fails one condition: 4602 is inactive, 4603 has another
    // destination and 4604 is linked to the client by the next insert.
    sql("insert into talda_ven.layout_exp (id_layout_exp, descricao, destino, ativo) values "
        "(4601, 'Etiqueta A', 'ET', 1), (4602, 'Inativa', 'ET', 0), (4603, 'Nota', 'NF', 1), "
        "(4604, 'Ligada', 'ET', 1)");
    sql("insert into talda_fin.cliente_etiqueta (id_cliente_etiqueta, codigo_cliente, "
        "id_layout_exp) values (4601, 19906, 4604)");
    ScriptedModalDriver driver;
    QStringList oferta;
    driver.on(QStringLiteral("F_PesquisaGlobal"), [&](plat::Form& f) {
        auto& p = static_cast<forms::TF_PesquisaGlobal&>(f);
        for (p.Query->first(); !p.Query->eof(); p.Query->next())
            oferta << p.Query->field(0).asString();
        // Reading the offer left the cursor past the end, so it goes back to the first row before
        // OK takes the current one.
        p.Query->first();
        p.B_OK->click();
    });
    abre(driver, [&](TF_Entidade2_Cliente& t) {
        testsupport::userClick(botao(t, "B_AdicionaEtiqueta"));
        EXPECT_EQ(oferta, QStringList{QStringLiteral("4601")});
        // The link seeded for 4604 and the one just picked.
        ASSERT_EQ(t.Q_Modelo_Etiqueta.recordCount(), 2);
        EXPECT_TRUE(
            t.Q_Modelo_Etiqueta.locate(QStringLiteral("DESCRICAO"), {plat::Value("Etiqueta A")}));
        // The other session sees the seeded link alone; the new one waits for the party's commit.
        EXPECT_EQ(outra("select count(*) from talda_fin.cliente_etiqueta"), "1");
    });
}

// The arrow key is what posts the row, so the same key press is tried before and after the
// required birthday is filled in.
TEST_F(ClienteListasTest, AContactIsPostedWholeAndTheArrowKeysWriteIt) {
    ScriptedModalDriver driver;
    abre(driver, [&](TF_Entidade2_Cliente& t) {
        plat::Query& q = t.qryContatoCliente;
        plat::DBGrid* grade = t.satelite(QStringLiteral("DBGrid16"));
        testsupport::userClick(botao(t, "SpeedButton27"));
        ASSERT_EQ(q.state(), plat::DataSet::State::Insert);
        poe(q, "NOME", QStringLiteral("Carla"));
        poe(q, "TELEFONE", QStringLiteral("1633330000"));
        // No birthday: not posted, nothing written.
        QTest::keyClick(grade, Qt::Key_Down);
        // The refused row stays open with its name and telephone, so only the birthday has to be
        // added.
        EXPECT_TRUE(q.editing());
        EXPECT_EQ(sql("select count(*) from talda_fin.cliente_contato"), "0");
        // An unset QTime with a valid date becomes midnight in Qt, so this is the plain date.
        poe(q, "DATA_ANIVERSARIO", plat::Value(QDateTime(QDate(1990, 5, 4), QTime())));
        QTest::keyClick(grade, Qt::Key_Down);
        EXPECT_FALSE(q.editing());
        // What is typed in TELEFONE is stored in the column fone.
        EXPECT_EQ(sql("select nome || ' ' || fone from talda_fin.cliente_contato"),
                  "Carla 1633330000");
        EXPECT_EQ(outra("select count(*) from talda_fin.cliente_contato"), "0");
        // Changing it through Modifica and deleting it.
        testsupport::userClick(botao(t, "SpeedButton28"));
        EXPECT_EQ(q.state(), plat::DataSet::State::Edit);
        poe(q, "TELEFONE", QStringLiteral("1699990000"));
        // Up writes the row just as Down does.
        QTest::keyClick(grade, Qt::Key_Up);
        EXPECT_EQ(sql("select fone from talda_fin.cliente_contato"), "1699990000");
        ScriptedDialogs dialogs;
        dialogs.expect(QStringLiteral("Deseja excluir o registro ?"), plat::mrYes);
        testsupport::userClick(botao(t, "SpeedButton29"));
        EXPECT_EQ(sql("select count(*) from talda_fin.cliente_contato"), "0");
    });
}

TEST_F(ClienteListasTest, ASectionRowPostsFromItsLastColumnWithBothCodes) {
    sql("insert into talda_ven.secao_comercial values (4601, 'Açougue'), (4602, 'Padaria')");
    // Number 10 exists in both companies, so the number alone does not identify a table; the row
    // has to keep the table's own key.
    sql("insert into talda_ven.tabela_preco (sequencial_tabela_preco, numero_tabela, descricao, "
        "codigo_empresa) values (4601, 10, 'Dez', 1), (4603, 10, 'Dez da filial', 2)");
    ScriptedModalDriver driver;
    abre(driver, [&](TF_Entidade2_Cliente& t) {
        plat::Query& q = t.Q_Secao;
        plat::DBGrid* grade = t.satelite(QStringLiteral("DBGrid17"));
        testsupport::userClick(botao(t, "b_add_secao"));
        ASSERT_EQ(q.state(), plat::DataSet::State::Insert);
        escolhe5(driver, "Código", 4602);
        // Asks for the look-up of column 0, the section, as the grid's cell button would; column 2
        // further down does the same for the price table.
        grade->onColumnLookup(*grade, 0);
        EXPECT_EQ(q.fieldByName(QStringLiteral("DESCRICAO_SECAO")).asString(), "Padaria");
        // Only one code: leaving the last column keeps the row.
        grade->onColExit(*grade, 3);
        EXPECT_TRUE(q.editing());
        // The selection goes back to the first column whether the row was posted or kept, so the
        // user can complete it from the start.
        EXPECT_EQ(grade->selectedIndex(), 0);
        escolhe5(driver, "Número", 10);
        grade->onColumnLookup(*grade, 2);
        // The description is that of company 1's table, not "Dez da filial".
        EXPECT_EQ(q.fieldByName(QStringLiteral("DESCRICAO_TABELA")).asString(), "Dez");
        grade->onColExit(*grade, 3);
        EXPECT_FALSE(q.editing());
        EXPECT_EQ(grade->selectedIndex(), 0);
        // The section's code with table key 4601, not the number 10 that was picked in the
        // look-up.
        EXPECT_EQ(sql("select id_secao_comercial || ':' || sequencial_tabela_preco from "
                      "talda_ven.secao_comercial_cliente"),
                  "4602:4601");
        EXPECT_EQ(outra("select count(*) from talda_ven.secao_comercial_cliente"), "0");
    });
}

TEST_F(ClienteListasTest, AReadOnlyScreenTakesNoTypingInItsGrids) {
    sql("insert into talda_ven.tabela_preco (sequencial_tabela_preco, numero_tabela, descricao, "
        "codigo_empresa) values (4601, 10, 'Dez', 1)");
    sql("insert into talda_fin.cliente_tabela_preco values (4601, 19906, 4601, 0)");
    ScriptedModalDriver driver;
    // The last argument, true, opens the client screen read-only.
    abre(
        driver,
        [&](TF_Entidade2_Cliente& t) {
            plat::DBGrid* tabelas = t.satelite(QStringLiteral("cxGridTabelaPrecoDBTableView1"));
            // The same tick that puts a row in edit on a writable screen; here the model must not
            // start an edit.
            tabelas->model()->setData(tabelas->model()->index(0, 2), Qt::Checked,
                                      Qt::CheckStateRole);
            EXPECT_FALSE(t.Q_TabelaPreco.editing());
            // Appends straight on the queries, without a button or grid, so the refusal has to
            // come from the dataset itself.
            for (plat::Query* q : {&t.Q_Secao, &t.qryContatoCliente})
                EXPECT_THROW(q->append(), plat::SilentAbort);
            EXPECT_FALSE(botao(t, "SpeedButton27")->isEnabled());
        },
        true);
    // The seeded link keeps its 0, so the tick did not reach the database either.
    EXPECT_EQ(sql("select padrao from talda_fin.cliente_tabela_preco"), "0");
}

}  // namespace clientelistasgradetest
