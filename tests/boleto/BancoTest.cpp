// The bank register and its editor: defaults, the code and ISPB edits, the
// identity lock of banks under boleto homologation, financial products, and
// what a code change or a delete does to what points at the bank.
#include <QTest>

#include <gtest/gtest.h>

#include "BancoFixture.h"
#include "frame/forms/U_PesquisaGlobal5.h"

using bancotest::BancoTest;
using boleto::TF_Banco;
using boleto::TF_Banco_Detalhe;
using testsupport::ScriptedDialogs;
using testsupport::ScriptedModalDriver;

TEST_F(BancoTest, ListsTheBanksByCode) {
    ScriptedModalDriver driver;
    mostraLista(driver, [&](TF_Banco& l) {
        EXPECT_EQ(l.caption(), "Banco");
        QStringList codigos;
        for (l.Q_Banco.first(); !l.Q_Banco.eof(); l.Q_Banco.next())
            codigos << l.Q_Banco.fieldByName("CODIGO_BANCO").asString();
        // The order is numeric: as text, "237" would come before "33".
        EXPECT_EQ(codigos, (QStringList{"1", "33", "237", "341", "748", "756"}));
        QStringList titulos;
        for (const plat::GridColumn& c : l.DBGrid1->shownColumns())
            titulos << c.title;
        EXPECT_EQ(titulos, (QStringList{"Código", "Nome", "Home Page"}));
        l.closeForm();
    });
}

// The editor's handler is registered before the list is shown, because B_Novo opens the editor
// while the list's own handler is still running.
TEST_F(BancoTest, ANewBankStartsWithItsDefaultsAndAnEmptyRemittanceNumberIsStoredAsOne) {
    ScriptedModalDriver driver;
    driver.on("F_Banco_Detalhe", [&](plat::Form& f) {
        ativa(f);
        TF_Banco_Detalhe& e = editor();
        EXPECT_EQ(e.cbLeiaute->text(), "CNAB 240");
        EXPECT_EQ(e.edtNumeroInicial->text(), "1");
        // The editor works on the list's own Q_Banco, so the defaults can be read from the new
        // record there before anything is saved. The trailing space of "BOM PARA " is part of the
        // default.
        plat::Query& q = lista->Q_Banco;
        EXPECT_EQ(q.fieldByName("DESCRICAO_VENCIMENTO").asString(), "BOM PARA ");
        EXPECT_EQ(q.fieldByName("ANO_QUANTIDADE_CASAS").asInteger(), 4);
        EXPECT_FALSE(e.DBEdit1->isReadOnly());
        EXPECT_TRUE(e.chkBancoCorrespondente->isEnabled());
        digita(e.DBEdit1, "422");
        digita(e.DBEdit2, "Banco Safra S.A.");
        // Emptying the field is the case under test: the row read back below must hold 1 in its
        // second value, not null.
        digita(e.edtNumeroInicial, "");
        e.B_Grava->click();
    });
    mostraLista(driver, [&](TF_Banco& l) { l.B_Novo->click(); });
    // concat_ws leaves nulls out, so the eleven values between the bars also show that none of
    // these columns was stored as null.
    EXPECT_EQ(sql("select concat_ws('|', nome, numero_inicial_remessa_pagfor, leiaute_pagfor, "
                  "descricao_vencimento, ano_quantidade_casas, tipo_numeracao_boleto, "
                  "numero_documento_boleto, banco_correspondente, linha_valor, coluna_ano_cheque3, "
                  "largura) from talda_fin.banco where codigo_banco = 422"),
              "Banco Safra S.A.|1|CNAB 240|BOM PARA |4|B|T|0|0|0|0");
}

// Name and home page are typed first and the code last, so that whatever leaving the code field
// does is seen to replace typed text: 341 is registered and brings its stored values, 998 is not
// and leaves both fields empty.
TEST_F(BancoTest, LeavingTheCodeOfANewBankBringsTheStoredNameOrEmptiesIt) {
    struct Caso {
        const char* codigo;
        const char* nome;
        const char* homePage;
    };
    const Caso casos[] = {{"341", "Itaú Unibanco S.A.", "www.itau.com.br"}, {"998", "", ""}};
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.codigo);
        ScriptedModalDriver driver;
        ScriptedDialogs dialogs;
        // Closing the editor with a new record pending raises this question; No keeps the record
        // from being saved.
        dialogs.expect("Dados alterados. Deseja gravar o registro?", plat::mrNo);
        driver.on("F_Banco_Detalhe", [&](plat::Form& f) {
            ativa(f);
            TF_Banco_Detalhe& e = editor();
            digita(e.DBEdit2, "Nome Digitado");
            digita(e.DBEdit3, "www.digitado.com.br");
            digita(e.DBEdit1, c.codigo);
            // Moving the focus off DBEdit1 is what sets off the look-up by code, so the checks
            // must come after it.
            e.DBEdit2->setFocus();
            EXPECT_EQ(e.DBEdit2->text(), c.nome);
            EXPECT_EQ(e.DBEdit3->text(), c.homePage);
            f.closeForm();
        });
        mostraLista(driver, [&](TF_Banco& l) { l.B_Novo->click(); });
    }
}

TEST_F(BancoTest, ABankWithAHomologatedAccountKeepsItsIdentity) {
    // Itaú's own account, and Sicoob's, whose correspondent is Banco do Brasil's.
    sql("insert into talda_fin.homologacao_boleto (id_especie_cobranca, sequencial_conta_corrente, "
        "homologado) values (1, 3, 1), (1, 4, 1)");
    struct Caso {
        int codigo;
        bool bloqueado;
    };
    // Account 3 locks 341. Account 4 locks two banks, its own 756 and the correspondent 1. Bank
    // 237 is reached by neither and stays editable.
    for (const Caso c : {Caso{341, true}, Caso{1, true}, Caso{756, true}, Caso{237, false}}) {
        SCOPED_TRACE(c.codigo);
        ScriptedModalDriver driver;
        editaBanco(driver, c.codigo, [&](TF_Banco_Detalhe& e) {
            EXPECT_EQ(e.IdentidadeBloqueada(), c.bloqueado);
            EXPECT_EQ(e.DBEdit1->isReadOnly(), c.bloqueado);
            EXPECT_EQ(e.DBEdit2->isReadOnly(), c.bloqueado);
            EXPECT_EQ(e.chkBancoCorrespondente->isEnabled(), !c.bloqueado);
            // Only a difference from white is required of a locked field; the exact colour is left
            // open.
            EXPECT_EQ(e.DBEdit1->color() != QColor(Qt::white), c.bloqueado);
            e.closeForm();
        });
    }
    // A new bank is always editable, also after a locked one.
    ScriptedModalDriver driver;
    ScriptedDialogs dialogs;
    dialogs.expect("Dados alterados. Deseja gravar o registro?", plat::mrNo);
    driver.on("F_Banco_Detalhe", [&](plat::Form& f) {
        EXPECT_FALSE(editor().DBEdit1->isReadOnly());
        EXPECT_TRUE(editor().chkBancoCorrespondente->isEnabled());
        f.closeForm();
    });
    // The list stands on locked bank 341 when B_Novo is clicked, so the lock has to follow the new
    // record and not the row that was current before.
    mostraLista(driver, [&](TF_Banco& l) {
        ASSERT_TRUE(l.Q_Banco.locate("CODIGO_BANCO", {plat::Value(qint64(341))}));
        l.B_Novo->click();
    });
}

TEST_F(BancoTest, TheIspbTakesOnlyDigitsUpToEight) {
    ScriptedModalDriver driver;
    ScriptedDialogs dialogs;
    dialogs.expect("Dados alterados. Deseja gravar o registro?", plat::mrNo);
    editaBanco(driver, 237, [&](TF_Banco_Detalhe& e) {
        e.PageControl1->setActivePage(e.TabPagamentoEletronico);
        // Eleven digits are typed among other characters: 1, 2, 3, 4, 5, 6, 7, 8, 9, 0, 1. The
        // letters and the hyphen are dropped, and input stops after the eighth digit, which gives
        // 12345678.
        digita(e.edtCodigoISPB, "12ab-345x678901");
        EXPECT_EQ(e.edtCodigoISPB->text(), "12345678");
        // The record is read only after the focus has left the edit, when the typed text has been
        // handed to the dataset.
        e.DBEdit3->setFocus();
        EXPECT_EQ(lista->Q_Banco.fieldByName("CODIGO_ISPB").asString(), "12345678");
        e.closeForm();
    });
}

// Bank 341 starts with products 2 and 3. The test adds 4 through the look-up and removes 2, so 3
// and 4 must remain.
TEST_F(BancoTest, ProductsAreAddedAndRemovedAtOnceAndTheLookUpOffersOnlyNewOnes) {
    ScriptedModalDriver driver;
    ScriptedDialogs dialogs;
    dialogs.expect("Deseja excluir o registro ?", plat::mrYes);
    QStringList oferecidos;
    driver.on("F_PesquisaGlobal5", [&](plat::Form& f) {
        auto& p = static_cast<forms::TF_PesquisaGlobal5&>(f);
        // The whole offer is collected before a row is chosen. It holds only 4, since the bank
        // already has the other products.
        for (p.Query->first(); !p.Query->eof(); p.Query->next())
            oferecidos << p.Query->fieldByName("Código").asString();
        ASSERT_TRUE(p.Query->locate("Código", {plat::Value(qint64(4))}));
        p.B_OK->click();
    });
    editaBanco(driver, 341, [&](TF_Banco_Detalhe& e) {
        e.PageControl1->setActivePage(e.TabProdutos);
        // Opens the look-up, whose handler above picks product 4 and confirms before this click
        // returns.
        e.SpeedButton2->click();
        ASSERT_TRUE(
            e.Q_ProdutoFinanceiro.locate("ID_PRODUTO_FINANCEIRO", {plat::Value(qint64(2))}));
        // Removes the current row, here product 2 after the locate, once the scripted question is
        // answered with Yes.
        e.SpeedButton4->click();
        // The editor is closed without B_Grava: both changes must already be in the table by now.
        e.closeForm();
    });
    EXPECT_EQ(oferecidos, (QStringList{"4"}));
    EXPECT_EQ(
        sql("select string_agg(id_produto_financeiro::text, ',' order by id_produto_financeiro) "
            "from talda_fin.banco_produto_financeiro where codigo_banco = 341"),
        "3,4");
    // Reopened, the editor reads them again.
    QStringList produtos;
    editaBanco(driver, 341, [&](TF_Banco_Detalhe& e) {
        for (e.Q_ProdutoFinanceiro.first(); !e.Q_ProdutoFinanceiro.eof();
             e.Q_ProdutoFinanceiro.next())
            produtos << e.Q_ProdutoFinanceiro.fieldByName("DESCRICAO").asString();
        e.closeForm();
    });
    EXPECT_EQ(produtos, (QStringList{"Cobrança Vinculada", "Conta Garantida"}));
}

// Counts the rows of six tables that carry the bank's code, before and after the code goes from
// 341 to 342. The rows must move, not be copied: 342 ends with the old counts and 341 with zeros.
TEST_F(BancoTest, ChangingTheCodeCarriesEverythingThatPointsAtTheBank) {
    const std::string contagem =
        "select concat_ws('|', (select count(*) from talda_fin.agencia where codigo_banco = %1$s), "
        "(select count(*) from talda_fin.conta_corrente where codigo_banco = %1$s), "
        "(select count(*) from talda_fin.tipo_codbar where codigo_banco = %1$s), "
        "(select count(*) from talda_fin.config_boleto where codigo_banco = %1$s), "
        "(select count(*) from talda_fin.banco_produto_financeiro where codigo_banco = %1$s), "
        "(select count(*) from talda_fin.historico_conciliacao_extrato where codigo_banco = %1$s))";
    // QString::replace changes every occurrence, so one call fills in the code in all six
    // subqueries.
    auto conta = [&](int codigo) {
        return sql(QString::fromStdString(contagem)
                       .replace("%1$s", QString::number(codigo))
                       .toStdString());
    };
    const std::string antes = conta(341);
    // Fixes the starting counts, so that the later comparison cannot pass merely because there was
    // nothing to move.
    EXPECT_EQ(antes, "1|1|1|12|2|2");
    ScriptedModalDriver driver;
    editaBanco(driver, 341, [&](TF_Banco_Detalhe& e) {
        digita(e.DBEdit1, "342");
        // Leaves the code field before saving. On a new bank an unregistered code empties the
        // name; on an existing one the name must stay, as the last check of this test shows.
        e.DBEdit3->setFocus();
        e.B_Grava->click();
    });
    EXPECT_EQ(conta(342), antes);
    EXPECT_EQ(conta(341), "0|0|0|0|0|0");
    EXPECT_EQ(sql("select nome from talda_fin.banco where codigo_banco = 342"),
              "Itaú Unibanco S.A.");
}

TEST_F(BancoTest, ABankThatIsPointedAtIsNotDeletedAndAFreeOneIs) {
    const std::string antes =
        sql("select string_agg(codigo_banco::text, ',' order by codigo_banco) "
            "from talda_fin.banco");
    ScriptedModalDriver driver;
    ScriptedDialogs dialogs;
    // Only the start of the text is given here; the rest of the list of reasons is checked in the
    // log. No confirmation is scripted, because the refusal comes without asking.
    dialogs.expect("O banco não pode ser excluído: possui agências, ", plat::mrOk,
                   ".:: Advertência ::.");
    mostraLista(driver, [&](TF_Banco& l) {
        ASSERT_TRUE(l.Q_Banco.locate("CODIGO_BANCO", {plat::Value(qint64(237))}));
        l.B_Exclui->click();
        l.closeForm();
    });
    EXPECT_EQ(sql("select string_agg(codigo_banco::text, ',' order by codigo_banco) from "
                  "talda_fin.banco"),
              antes);
    EXPECT_FALSE(dialogs.pending());
    // back() on an empty log would be undefined, so the test stops here if no dialog was recorded.
    ASSERT_FALSE(dialogs.log.empty());
    EXPECT_TRUE(dialogs.log.back().text.contains("contas correntes"));
    EXPECT_TRUE(dialogs.log.back().text.contains("produtos financeiros"));

    dialogs.expect("Deseja excluir registro?", plat::mrYes);
    mostraLista(driver, [&](TF_Banco& l) {
        // Nothing points at bank 748, so this time the click leads to the question and, after Yes,
        // to the deletion.
        ASSERT_TRUE(l.Q_Banco.locate("CODIGO_BANCO", {plat::Value(qint64(748))}));
        l.B_Exclui->click();
        l.closeForm();
    });
    EXPECT_EQ(sql("select count(*) from talda_fin.banco where codigo_banco = 748"), "0");
}
