// Bar-code types of a bank and their field rows: the one default type, the
// proposed order, the field-name check, deleting a type with its rows, the
// copy to a bank, and how the rows show.
#include <QTest>

#include <gtest/gtest.h>

#include "BancoFixture.h"
#include "boleto/U_Config_Boleto.h"
#include "boleto/U_Copia_Config_Boleto.h"
#include "boleto/U_TipoCodBar.h"

using bancotest::BancoTest;
using boleto::TF_Banco_Detalhe;
using boleto::TF_Config_Boleto;
using boleto::TF_Copia_Config_Boleto;
using boleto::TF_TipoCodBar;
using testsupport::ScriptedDialogs;
using testsupport::ScriptedModalDriver;

namespace {

// Reaches the nested windows through their owners: the bank editor holds the type window, which
// holds the field-row window. The accessors dereference those pointers unchecked, so call them
// only from handlers that run while the windows exist.
class BancoTipoCodBarTest : public BancoTest {
  protected:
    TF_TipoCodBar& tipo() { return *editor().F_TipoCodBar; }
    TF_Config_Boleto& campo() { return *tipo().F_Config_Boleto; }
    // Opens the bank's editor on its types tab, with the type made current.
    void naAbaTipos(ScriptedModalDriver& driver, int banco, int idTipo,
                    const std::function<void(TF_Banco_Detalhe&)>& handler) {
        // The editor is closed here once the handler returns, so handlers passed in must not close
        // it themselves. The tab is made active first, as the buttons used by the tests belong to
        // it.
        editaBanco(driver, banco, [&](TF_Banco_Detalhe& e) {
            e.PageControl1->setActivePage(e.TabTipoCodBar);
            // 0 means no particular type: the editor keeps the row it opened on, which is also how
            // a bank without types is entered.
            if (idTipo) {
                ASSERT_TRUE(e.Q_TipoCodBar.locate("ID_TIPO_CODBAR", {plat::Value(qint64(idTipo))}));
            }
            handler(e);
            e.closeForm();
        });
    }
    // Gives "description:default flag" per type in id order, such as "Cobranca Itau:1". string_agg
    // over no rows yields null, which coalesce turns into empty text.
    std::string tipos(int banco) {
        return sql(
            "select coalesce(string_agg(descricao || ':' || codigo_barra_padrao, ',' "
            "order by id_tipo_codbar), '') from talda_fin.tipo_codbar where codigo_banco = " +
            std::to_string(banco));
    }
    // Gives one "tipo:ordem:nome_campo:descricao:posicao:tamanho" entry per row, sorted by tipo
    // and then ordem. Neither keys nor the bank are included, so the rows of a copied type compare
    // equal to those of its source.
    std::string campos(int idTipo) {
        return sql(
            "select coalesce(string_agg(concat_ws(':', tipo, ordem, nome_campo, descricao, "
            "posicao, tamanho), ',' order by tipo, ordem), '') from talda_fin.config_boleto "
            "where id_tipo_codbar = " +
            std::to_string(idTipo));
    }
};

}  // namespace

// Bank 341 already has a default type. A second one ticked as default is refused and its window
// stays open; closing it then asks about the unsaved record, and No drops it.
TEST_F(BancoTipoCodBarTest, OnlyOneTypeOfABankIsTheDefault) {
    ScriptedModalDriver driver;
    ScriptedDialogs dialogs;
    dialogs.expect(
        "Operação não permitida! Já existe um Tipo de Codigo de Barras Padrão para este "
        "Banco.",
        plat::mrOk, ".:: Informação ::.");
    dialogs.expect("Dados alterados. Deseja gravar o registro?", plat::mrNo);
    driver.on("F_TipoCodBar", [&](plat::Form& f) {
        ativa(f);
        digita(tipo().DBEdit1, "Boleto de Concessionaria");
        tipo().Chk_Padrao->click();
        testsupport::userClick(tipo().B_Grava);
        EXPECT_TRUE(f.isVisible());
        f.closeForm();
    });
    naAbaTipos(driver, 341, 0, [&](TF_Banco_Detalhe& e) { e.bt_AdicionaTpCodBar->click(); });
    EXPECT_EQ(tipos(341), "Boleto de Cobrança Itaú:1");
    EXPECT_FALSE(dialogs.pending());

    // The default itself is saved again with its box ticked.
    driver.on("F_TipoCodBar", [&](plat::Form& f) {
        ativa(f);
        EXPECT_TRUE(tipo().Chk_Padrao->isChecked());
        // The new description proves that the save went through. The search for another default
        // must leave out the type being saved, or this row would be refused because of itself.
        digita(tipo().DBEdit1, "Cobranca Itau");
        tipo().B_Grava->click();
    });
    naAbaTipos(driver, 341, 1, [&](TF_Banco_Detalhe& e) { e.bt_ModificaTpCodBar->click(); });
    EXPECT_EQ(tipos(341), "Cobranca Itau:1");
}

TEST_F(BancoTipoCodBarTest, ANewFieldRowProposesTheNextBarCodeOrder) {
    sql("insert into talda_fin.tipo_codbar (id_tipo_codbar, codigo_banco, descricao) values "
        "(500, 33, 'Com Campos'), (501, 33, 'Vazio')");
    // Type 500 has orders 1, 2 and 5 under tipo 0 and order 9 under tipo 1. The proposal must be
    // 6: counting rows would not give it, and taking the highest of both layouts would give 10.
    // Type 501 has no rows and must start at 1.
    sql("insert into talda_fin.config_boleto (sequencial_config_boleto, id_tipo_codbar, tipo, "
        "ordem, nome_campo) values (500, 500, 0, 1, 'MOEDA'), (501, 500, 0, 2, "
        "'CAMPO_LIVRE'), "
        "(502, 500, 0, 5, 'NOSSO_NUMERO'), (503, 500, 1, 9, 'CAMPO_LIVRE')");
    struct Caso {
        int idTipo;
        const char* ordem;
    };
    for (const Caso c : {Caso{500, "6"}, Caso{501, "1"}}) {
        SCOPED_TRACE(c.idTipo);
        ScriptedModalDriver driver;
        ScriptedDialogs dialogs;
        dialogs.expect("Dados alterados. Deseja gravar o registro?", plat::mrNo);
        // The innermost window is scripted first: it opens from bt_Adiciona, inside the handler of
        // the type window below.
        driver.on("F_Config_Boleto", [&](plat::Form& f) {
            EXPECT_EQ(campo().DBEdit1->text(), c.ordem);
            // A new row starts under tipo 0, the layout whose highest order the proposal is built
            // on.
            EXPECT_EQ(campo().rgTipo->itemIndex(), 0);
            f.closeForm();
        });
        driver.on("F_TipoCodBar", [&](plat::Form& f) {
            tipo().bt_Adiciona->click();
            f.closeForm();
        });
        naAbaTipos(driver, 33, c.idTipo,
                   [&](TF_Banco_Detalhe& e) { e.bt_ModificaTpCodBar->click(); });
    }
}

// The same message is expected twice, once for leaving the field and once for saving. The log size
// after each action shows which of the two raised it.
TEST_F(BancoTipoCodBarTest, AFieldNameThatIsNotAPaymentColumnIsRefusedOnLeavingAndOnSaving) {
    const std::string antes = campos(1);
    ScriptedModalDriver driver;
    ScriptedDialogs dialogs;
    dialogs.expect("Nome de Campo Inválido!", plat::mrOk);
    dialogs.expect("Nome de Campo Inválido!", plat::mrOk);
    driver.on("F_Config_Boleto", [&](plat::Form& f) {
        ativa(f);
        digita(campo().DBEdit2, "valor_xyz");
        // Leaving DBEdit2 triggers the first check.
        campo().DBEdit4->setFocus();
        EXPECT_EQ(dialogs.log.size(), 1u);
        testsupport::userClick(campo().B_Grava);
        EXPECT_TRUE(f.isVisible());
        EXPECT_EQ(dialogs.log.size(), 2u);
        // The refused save must not have written anything for the type.
        EXPECT_EQ(campos(1), antes);
        // A column's name is taken, and names the row when it has no description.
        digita(campo().DBEdit2, "nosso_numero");
        digita(campo().DBEdit4, "26");
        digita(campo().DBEdit5, "8");
        // The name was typed in lower case with the description still empty. Once the focus has
        // moved on to DBEdit4, the description shows the name in upper case.
        EXPECT_EQ(campo().DBEdit3->text(), "NOSSO_NUMERO");
        campo().B_Grava->click();
    });
    driver.on("F_TipoCodBar", [&](plat::Form& f) {
        tipo().bt_Adiciona->click();
        // The list is read again, back on the row that was current.
        EXPECT_EQ(tipo().Q_Config_Boleto.recordCount(), 13);
        EXPECT_EQ(tipo().Q_Config_Boleto.fieldByName("NOME_CAMPO").asString(), "MOEDA");
        f.closeForm();
    });
    naAbaTipos(driver, 341, 1, [&](TF_Banco_Detalhe& e) { e.bt_ModificaTpCodBar->click(); });
    // The rows are sorted by tipo, so the new one, tipo 0 with order 6, belongs after the last
    // tipo 0 row. The first ",1:" marks where the tipo 1 rows begin, and the expected text is
    // built by inserting the new entry just before it.
    EXPECT_EQ(campos(1), antes.substr(0, antes.find(",1:")) +
                             ",0:6:NOSSO_NUMERO:NOSSO_NUMERO:26:8" +
                             antes.substr(antes.find(",1:")));
    // The bank was not typed in the window: the row takes it from the type it belongs to.
    EXPECT_EQ(
        sql("select codigo_banco from talda_fin.config_boleto where nome_campo = 'NOSSO_NUMERO'"),
        "341");
}

// The four blocks form one sequence on type 1, each starting from what the one before left, so
// they cannot be reordered. The dialogs are scripted anew in each block, while the driver is
// shared.
TEST_F(BancoTipoCodBarTest, DeletingATypeAsksForItsFieldRowsFirst) {
    const std::string linhas = campos(1);
    ScriptedModalDriver driver;
    {
        SCOPED_TRACE("No to the field rows keeps everything");
        ScriptedDialogs dialogs;
        dialogs.expect(
            "Existem registros de campos para esse tipo de CodBar.\rDeseja excluir eles "
            "para poder continuar?",
            plat::mrNo, ".:: Confirmação ::.");
        naAbaTipos(driver, 341, 1, [&](TF_Banco_Detalhe& e) { e.bt_ExcluirTpCodBar->click(); });
        EXPECT_EQ(tipos(341), "Boleto de Cobrança Itaú:1");
        EXPECT_EQ(campos(1), linhas);
    }
    {
        SCOPED_TRACE("Yes, then No to the type, keeps the type without its rows");
        ScriptedDialogs dialogs;
        dialogs.expect("Existem registros de campos", plat::mrYes);
        dialogs.expect("Deseja excluir registro?", plat::mrNo);
        naAbaTipos(driver, 341, 1, [&](TF_Banco_Detalhe& e) { e.bt_ExcluirTpCodBar->click(); });
        EXPECT_EQ(tipos(341), "Boleto de Cobrança Itaú:1");
        // The field rows go as soon as the first question is answered with Yes. Saying No to the
        // second keeps the type but does not bring them back.
        EXPECT_EQ(campos(1), "");
    }
    {
        SCOPED_TRACE("A type without rows is deleted after its own question");
        ScriptedDialogs dialogs;
        dialogs.expect("Deseja excluir registro?", plat::mrYes);
        naAbaTipos(driver, 341, 1, [&](TF_Banco_Detalhe& e) {
            e.bt_ExcluirTpCodBar->click();
            EXPECT_TRUE(e.Q_TipoCodBar.isEmpty());
            // Deleting the type leaves the bank record in edit mode, so the user can carry on in
            // the editor. No question about unsaved changes is scripted for the closing that
            // follows.
            EXPECT_EQ(lista->Q_Banco.state(), plat::DataSet::State::Edit);
        });
        EXPECT_EQ(tipos(341), "");
    }
    {
        SCOPED_TRACE("With no type there is nothing to delete or copy");
        ScriptedDialogs dialogs;
        dialogs.expect("Não foi encontrado nenhum \"Tipo de CodBar\" para ser excluído!",
                       plat::mrOk, ".:: Advertência ::.");
        dialogs.expect("Não foi encontrado nenhum \"Tipo de CodBar\" para ser copiado!", plat::mrOk,
                       ".:: Advertência ::.");
        naAbaTipos(driver, 341, 0, [&](TF_Banco_Detalhe& e) {
            e.bt_ExcluirTpCodBar->click();
            e.b_copiaTpCodBar->click();
        });
    }
}

TEST_F(BancoTipoCodBarTest, ATypeIsCopiedWholeOrNotAtAll) {
    const std::string linhas = campos(1);
    // Opens the copy window on type 1 of bank 341, enters the destination and confirms. The
    // dialogs a destination leads to must be scripted by the caller, before the call.
    auto copiaPara = [&](const char* destino) {
        ScriptedModalDriver driver;
        driver.on("F_Copia_Config_Boleto", [&](plat::Form& f) {
            auto& d = static_cast<TF_Copia_Config_Boleto&>(f);
            EXPECT_EQ(d.L_BancoOrigem->caption(), "341 - Itaú Unibanco S.A.");
            // Only the id in front of the description is checked.
            EXPECT_EQ(d.L_TipoCodBarOrigem->caption().left(4), "1 - ");
            digita(d.edtBanco, destino);
            d.B_OK->click();
        });
        naAbaTipos(driver, 341, 1, [&](TF_Banco_Detalhe& e) {
            e.b_copiaTpCodBar->click();
            // Type 1 must still be the current row afterwards, whether the copy was refused,
            // failed or succeeded.
            EXPECT_EQ(e.Q_TipoCodBar.fieldByName("ID_TIPO_CODBAR").asInteger(), 1);
        });
    };
    {
        SCOPED_TRACE("to an unregistered bank");
        ScriptedDialogs dialogs;
        dialogs.expect("Banco Destino informado (999) não encontrado !\rInforme um Banco válido!",
                       plat::mrOk, ".:: Advertência ::.");
        copiaPara("999");
        EXPECT_EQ(sql("select count(*) from talda_fin.tipo_codbar"), "1");
    }
    {
        SCOPED_TRACE("failing half way");
        // The trigger is set up over a connection of its own, apart from the one the copy works
        // on.
        testsupport::Conn admin = testDb->connect();
        // Rejects a single copied field row: rows of type 1 pass because of the id test, and other
        // field names pass too. The error thus comes from the database in the middle of the copy.
        testsupport::exec(
            admin.get(),
            "create function talda_fin.recusa_copia() returns trigger language plpgsql as $$ begin "
            "if new.id_tipo_codbar <> 1 and new.nome_campo = 'VALOR_DOCUMENTO' then "
            "raise exception 'campo recusado'; end if; return new; end $$; "
            "create trigger recusa before insert on talda_fin.config_boleto for each row "
            "execute function talda_fin.recusa_copia()");
        ScriptedDialogs dialogs;
        dialogs.expect("Problemas ao Copiar Tipo. Processo Cancelado!\r\r", plat::mrOk,
                       ".:: Advertência ::.");
        copiaPara("237");
        // The message must carry the database's own text after its fixed beginning.
        EXPECT_TRUE(dialogs.log.back().text.contains("campo recusado"));
        // The counts are back at one type and twelve rows, so whatever was written before the
        // error has been undone.
        EXPECT_EQ(sql("select count(*) from talda_fin.tipo_codbar"), "1");
        EXPECT_EQ(sql("select count(*) from talda_fin.config_boleto"), "12");
        // Without this the copy in the next block would be rejected as well.
        testsupport::exec(admin.get(), "drop trigger recusa on talda_fin.config_boleto");
    }
    {
        SCOPED_TRACE("to the same bank");
        copiaPara("341");
        // The copy comes after the original in id order and has flag 0, although its source is the
        // default: a bank may have only one.
        EXPECT_EQ(tipos(341), "Boleto de Cobrança Itaú:1,Boleto de Cobrança Itaú:0");
        const std::string novo =
            sql("select id_tipo_codbar from talda_fin.tipo_codbar where codigo_banco = 341 and "
                "id_tipo_codbar <> 1");
        EXPECT_EQ(campos(std::stoi(novo)), linhas);
        // Twelve rows and twelve copies give 24 different keys, so the copies were numbered anew.
        EXPECT_EQ(
            sql("select count(distinct sequencial_config_boleto) from talda_fin.config_boleto"),
            "24");
    }
}

TEST_F(BancoTipoCodBarTest, TheDefaultTypeShowsInBlueAndTheFieldRowsByLayoutExpanded) {
    sql("insert into talda_fin.tipo_codbar (id_tipo_codbar, codigo_banco, descricao) values "
        "(502, 341, 'Outro Tipo')");
    ScriptedModalDriver driver;
    driver.on("F_TipoCodBar", [&](plat::Form& f) {
        plat::GridView& g = *tipo().grdCfgBoleto;
        ASSERT_EQ(g.groupedColumns().size(), 1u);
        EXPECT_EQ(g.column(g.groupedColumns().front()).fieldName, "DESCRICAO_TIPO");
        QStringList grupos;
        // The top-level rows of the model are the groups, one for each layout; their field rows
        // lie below them.
        for (int i = 0; i < g.model()->rowCount(); ++i) {
            EXPECT_TRUE(g.isExpanded(g.model()->index(i, 0)));
            grupos << g.model()->index(i, 0).data().toString();
        }
        EXPECT_EQ(grupos.size(), 2);
        // The twelve field rows alone; the two group headings are not counted.
        EXPECT_EQ(g.viewRowCount(), 12);
        f.closeForm();
    });
    naAbaTipos(driver, 341, 502, [&](TF_Banco_Detalhe& e) {
        const plat::GridColumn coluna = e.DBGrid1->shownColumns().front();
        // Calls the grid's style callback directly and returns the text colour it chose, so the
        // colours are checked without painting anything.
        auto cor = [&](int row) {
            plat::CellStyle style;
            e.DBGrid1->onCellStyle(row, coluna, style);
            return style.foreground;
        };
        EXPECT_EQ(cor(0), QColor(Qt::blue));   // the default
        // Row 1 is type 502, on which the editor was opened. Once type 1 is current, the same row
        // turns black, being neither selected nor the default.
        EXPECT_EQ(cor(1), QColor(Qt::white));  // selected
        ASSERT_TRUE(e.Q_TipoCodBar.locate("ID_TIPO_CODBAR", {plat::Value(qint64(1))}));
        EXPECT_EQ(cor(1), QColor(Qt::black));
        EXPECT_EQ(e.lblLegendaPadrao->caption(), "Código de Barra Padrão");
        // Runs the window handler registered at the top. It needs type 1 as the current row, since
        // 502 was inserted without field rows and would show no groups.
        e.bt_ModificaTpCodBar->click();
    });
}
