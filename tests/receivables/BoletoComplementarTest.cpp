// The complementary boleto dialog opened from the title detail (title 90310:
// partly received, with the bank-withdrawal instruction): its look-ups and
// exit checks, the proposed number, the conversion and its undo.
#include <gtest/gtest.h>

#include "frame/forms/U_PesquisaGlobal.h"
#include "receivables/BoletoFixture.h"
#include "receivables/U_Titulo_Receber_Novo_Detalhe_Boleto_Complementar.h"
#include "ui/DataControls.h"

namespace boletocomplementartest {

using boleto::TF_Titulo_Receber_Novo_Detalhe_Boleto_Complementar;
using testsupport::ScriptedDialogs;
using testsupport::ScriptedModalDriver;

// Every test enters through the button of the detail instead of building the dialog itself, so the
// dialog starts with the values the detail gives it.
class BoletoComplementarTest : public titulotest::BoletoFixture {
  protected:
    // Opens the dialog of title 90310 and runs the steps in it.
    void noDialogo(const std::function<void(TF_Titulo_Receber_Novo_Detalhe_Boleto_Complementar&,
                                            ScriptedModalDriver&)>& passos) {
        ScriptedModalDriver driver;
        // Without this flag a dialog that never opened would skip all the steps and let the test
        // pass.
        bool aberto = false;
        driver.on("F_Titulo_Receber_Novo_Detalhe_Boleto_Complementar", [&](plat::Form& f) {
            aberto = true;
            // The driver is handed on so that the steps can register handlers for windows opened
            // from within the dialog.
            passos(static_cast<TF_Titulo_Receber_Novo_Detalhe_Boleto_Complementar&>(f), driver);
            // Closes the dialog once the steps are done; until then the click on btnComplementar
            // does not return.
            f.closeForm();
        });
        naTela(
            90310,
            [&](receivables::TF_Titulo_Receber_Novo_Detalhe& d) {
                d.PageControl1->setActivePage(d.TabBoleto);
                d.btnComplementar->click();
            },
            &driver);
        EXPECT_TRUE(aberto);
    }
    // Follows the conversion from its origin item (type O, title 90310) to the items of type D
    // with the same conversion number. Gives their title keys separated by commas, or an empty
    // string when there is no conversion.
    QString gerados() {
        return valor(
            "select coalesce(string_agg(d.sequencial_titulo_receber::text, ','), '') "
            "from talda_fin.item_conversao_receber o join talda_fin.item_conversao_receber d "
            "on d.sequencial_conversao = o.sequencial_conversao and d.tipo_item = 'D' "
            "where o.tipo_item = 'O' and o.sequencial_titulo_receber = 90310");
    }
};

TEST_F(BoletoComplementarTest, ACollectionSpeciesFixesTheBankAnotherFreesIt) {
    noDialogo([&](TF_Titulo_Receber_Novo_Detalhe_Boleto_Complementar& b, ScriptedModalDriver&) {
        EXPECT_EQ(b.edtBanco->text(), "237");
        EXPECT_EQ(b.edtContaCorrente->text(), "98765");
        EXPECT_EQ(b.v_sequencial_conta_corrente, 2);
        EXPECT_EQ(b.B_Gravar->text(), "&Gravar");
        EXPECT_FALSE(b.b_imprime->isEnabled());
        EXPECT_FALSE(b.b_detalhe->isEnabled());
        EXPECT_EQ(b.cxRadioGroupValor->itemIndex(), 1);

        b.edtEspecieCobranca->setText("11");  // Itaú, a collection species
        // The exit handler is called directly, since setting the text from code does not move the
        // focus out of the field.
        b.edtEspecieCobrancaExit();
        EXPECT_EQ(b.txtDescricaoEspecieCobranca->caption(), "Cobrança Itaú");
        EXPECT_EQ(b.edtBanco->text(), "341");
        EXPECT_FALSE(b.edtBanco->isEnabled());
        EXPECT_FALSE(b.btnBanco->isEnabled());
        // The bank's default account follows the bank.
        EXPECT_EQ(b.v_sequencial_conta_corrente, 3);

        b.edtEspecieCobranca->setText("2");  // a wallet
        b.edtEspecieCobrancaExit();
        EXPECT_TRUE(b.edtBanco->isEnabled());
        EXPECT_TRUE(b.btnBanco->isEnabled());
        EXPECT_EQ(b.edtContaCorrente->text(), "");
        // Zero is the key for no account chosen, and must go together with the emptied field.
        EXPECT_EQ(b.v_sequencial_conta_corrente, 0);

        b.edtEspecieCobranca->setText("");
        b.edtEspecieCobrancaExit();
        EXPECT_EQ(b.txtDescricaoEspecieCobranca->caption(), "< Todos >");
    });
}

// The account number alone does not identify an account. When the bank has two with the same
// number, a look-up decides, and cancelling it leaves no account at all.
TEST_F(BoletoComplementarTest, AnAccountHeldTwiceAtTheBankIsChosenInTheLookUp) {
    // Shares number, bank and company with the account the dialog starts with (key 2), so that
    // 98765 becomes ambiguous. Key 50 tells the two apart.
    admin(
        "insert into talda_fin.conta_corrente (sequencial_conta_corrente, codigo_banco, "
        "sequencial_agencia, codigo_empresa, numero_conta, digito_conta, nome) values "
        "(50, 237, 2, 1, '98765', '1', 'Bradesco Segunda Conta')");
    noDialogo(
        [&](TF_Titulo_Receber_Novo_Detalhe_Boleto_Complementar& b, ScriptedModalDriver& driver) {
            // Cancelling comes first, then choosing, in the same open dialog: the second pass also
            // shows that a cancelled look-up can be repeated.
            for (bool escolhe : {false, true}) {
                SCOPED_TRACE(escolhe);
                // Typed again in each pass, because cancelling empties the field.
                b.edtContaCorrente->setText("98765");
                ScriptedDialogs dialogs;
                dialogs.expect(
                    "Existem várias contas correntes com o número informado..\r Informe a "
                    "conta corrente desejada na pesquisa a seguir!");
                // Must be registered before the exit handler runs, as that call shows the message
                // and the look-up and returns only after both are closed.
                driver.on("F_PesquisaGlobal", [&](plat::Form& f) {
                    auto& p = dynamic_cast<forms::TF_PesquisaGlobal&>(f);
                    p.B_Pesquisa->click();
                    // The look-up may list only accounts of the chosen bank; column 2 of each row
                    // holds the bank's name.
                    for (int r = 0; r < p.Query->recordCount(); ++r)
                        EXPECT_EQ(p.Query->valueAt(r, 2).toString(), "Banco Bradesco S.A.");
                    if (escolhe) {
                        // Picks the added account and not the one the title already had, so the
                        // key 50 checked below can only come from this choice.
                        ASSERT_TRUE(p.Query->locate("ID", {plat::Value(50LL)}));
                        p.B_OK->click();
                    } else {
                        p.setModalResult(plat::mrCancel);
                    }
                });
                b.edtContaCorrenteExit();
                EXPECT_FALSE(dialogs.pending());
                EXPECT_EQ(b.v_sequencial_conta_corrente, escolhe ? 50 : 0);
                EXPECT_EQ(b.edtContaCorrente->text(), escolhe ? "98765" : "");
                EXPECT_EQ(b.txtDescricaoContaCorrente->caption(),
                          escolhe ? "Bradesco Segunda Conta" : "");
            }
        });
}

// The number is split at the hyphen and the instalment raised until one is free: from 7001-1 it
// tries 02 and 03, finds both taken, and proposes 7001-04. The single digit in the start value
// shows that the proposal is padded to two digits.
TEST_F(BoletoComplementarTest, TheProposedNumberSkipsInstalmentsInUse) {
    // Same client (10002), company and title species as 90310.
    admin(
        "update talda_fin.titulo_receber set numero_titulo = '7001-1' where "
        "sequencial_titulo_receber = 90310;"
        "update talda_fin.titulo_receber set numero_titulo = '7001-02' where "
        "sequencial_titulo_receber = 90301;"
        "update talda_fin.titulo_receber set numero_titulo = '7001-03' where "
        "sequencial_titulo_receber = 90304");
    noDialogo([&](TF_Titulo_Receber_Novo_Detalhe_Boleto_Complementar& b, ScriptedModalDriver&) {
        EXPECT_EQ(b.edtTitulo->text(), "7001-04");
        // The dialog keeps the proposal in a variable besides the field, and both must start out
        // equal.
        EXPECT_EQ(b.v_numero_titulo, "7001-04");
    });
}

// One button converts and then undoes, and its caption tells which comes next. The steps build on
// each other in the same dialog: a refused bank, the conversion, an undo refused because of a
// stored boleto, and the undo that works.
TEST_F(BoletoComplementarTest, ConvertAndUndo) {
    const QString titulos = valor("select count(*) from talda_fin.titulo_receber");
    QString chave;
    noDialogo([&](TF_Titulo_Receber_Novo_Detalhe_Boleto_Complementar& b, ScriptedModalDriver&) {
        {
            // Each script lives in its own block, so it is gone before the next one is set up and
            // its log holds only the messages of that step.
            ScriptedDialogs dialogs;
            dialogs.expect("Banco inválido! Verifique!");
            // Set without leaving the field, so the check that refuses it is the one made by
            // B_Gravar itself.
            b.edtBanco->setText("999");
            testsupport::userClick(b.B_Gravar);
            EXPECT_FALSE(dialogs.pending());
        }
        b.edtBanco->setText("237");
        b.edtTitulo->setText("COMPL-310");
        // The dialog starts with index 1. Index 0 is chosen here, and the new title then carries
        // the open value, 1500.00.
        b.cxRadioGroupValor->setItemIndex(0);
        {
            ScriptedDialogs dialogs;
            // The text stops before the key, which is not known in advance; expect is satisfied by
            // the part given.
            dialogs.expect("Conversão realizada com sucesso! Gerado a Chave ");
            b.B_Gravar->click();
            EXPECT_FALSE(dialogs.pending());
            ASSERT_EQ(dialogs.log.size(), 1u);
            // Takes what follows the last space of the message: "... Gerado a Chave 123" gives
            // "123". A full stop after the key would end up in it.
            chave = dialogs.log[0].text.mid(dialogs.log[0].text.lastIndexOf(' ') + 1);
        }
        // The key shown to the user must be the one the database links to 90310.
        EXPECT_EQ(gerados(), chave);
        EXPECT_EQ(b.B_Gravar->text(), "&Desfazer");
        EXPECT_TRUE(b.b_imprime->isEnabled());
        EXPECT_TRUE(b.b_detalhe->isEnabled());
        // The new title: the number typed, the open value, approved, in the account.
        EXPECT_EQ(valor("select numero_titulo || '|' || valor || '|' || situacao_aprovacao || '|' "
                        "|| sequencial_conta_corrente || '|' || codigo_banco from "
                        "talda_fin.titulo_receber where sequencial_titulo_receber = " +
                        chave.toStdString()),
                  "COMPL-310|1500.00|A|2|237");

        // Once its boleto is stored the conversion stays.
        admin(
            "insert into talda_fin.titulo_receber_boleto (id_titulo_receber_boleto, "
            "sequencial_titulo_receber, boleto_impresso, nome_arquivo, origem) values "
            "(nextval('talda_fin.sq_titulo_receber_boleto'), " +
            chave.toStdString() + ", convert_to('%PDF-1.4', 'UTF8'), 'x.pdf', 'M')");
        {
            ScriptedDialogs dialogs;
            // The order is that of the screen: confirmation first, and only after Yes the check
            // for a stored boleto.
            dialogs.expect("Deseja realmente desfazer a Conversão do Título?", plat::mrYes);
            dialogs.expect("Operação não permitida o boleto já foi impresso!");
            b.B_Gravar->click();
            EXPECT_FALSE(dialogs.pending());
        }
        // A refused undo must leave the conversion in place and the button still offering to undo.
        EXPECT_EQ(gerados(), chave);
        EXPECT_EQ(b.B_Gravar->text(), "&Desfazer");

        // With the stored boleto gone nothing holds the conversion any longer, and the same click
        // now succeeds.
        admin("delete from talda_fin.titulo_receber_boleto where sequencial_titulo_receber = " +
              chave.toStdString());
        {
            ScriptedDialogs dialogs;
            dialogs.expect("Deseja realmente desfazer a Conversão do Título?", plat::mrYes);
            dialogs.expect("Conversão desfeita com sucesso!");
            b.B_Gravar->click();
            EXPECT_FALSE(dialogs.pending());
        }
        // The undo removes the link between the titles as well, and the dialog is ready to convert
        // again, with printing closed until it does.
        EXPECT_EQ(gerados(), "");
        EXPECT_EQ(b.B_Gravar->text(), "&Gravar");
        EXPECT_FALSE(b.b_imprime->isEnabled());
    });
    EXPECT_FALSE(chave.isEmpty());
    // The new title itself must be gone too, bringing the count back to where it was before the
    // conversion.
    EXPECT_EQ(valor("select count(*) from talda_fin.titulo_receber"), titulos);
}

// The print button has two ways: it opens the issue dialog while the new title has no boleto, and
// the stored file once there is one. The conversion keeps the values the dialog proposes.
TEST_F(BoletoComplementarTest, TheNewTitlesBoletoGoesThroughTheIssueDialogOrTheStoredFile) {
    noDialogo(
        [&](TF_Titulo_Receber_Novo_Detalhe_Boleto_Complementar& b, ScriptedModalDriver& driver) {
            {
                ScriptedDialogs dialogs;
                dialogs.expect("Conversão realizada com sucesso!");
                b.B_Gravar->click();
            }
            // Read from the database, so the windows opened below are compared with the title
            // really created.
            const QString chave = gerados();
            // No boleto yet: the issue dialog for the new title.
            double titulo = 0;
            driver.on("F_Titulo_Receber_Novo_Detalhe_Boleto", [&](plat::Form& f) {
                titulo =
                    static_cast<boleto::TF_Titulo_Receber_Novo_Detalhe_Boleto&>(f).SequencialTitulo;
                f.closeForm();
            });
            b.b_imprime->click();
            // The dialog holds the key as a double. It is turned into an integer first, because
            // QString::number writes a double with six significant digits and would alter a longer
            // key.
            EXPECT_EQ(QString::number(qint64(titulo)), chave);
            // A stored boleto is opened.
            admin(
                "insert into talda_fin.titulo_receber_boleto (id_titulo_receber_boleto, "
                "sequencial_titulo_receber, boleto_impresso, nome_arquivo, origem) values "
                "(nextval('talda_fin.sq_titulo_receber_boleto'), " +
                chave.toStdString() + ", convert_to('%PDF-1.4', 'UTF8'), 'guardado.pdf', 'M')");
            // Clears earlier commands, so the single entry expected below belongs to this click.
            shell.clear();
            b.b_imprime->click();
            ASSERT_EQ(shell.size(), 1u);
            // The path is the last argument of the recorded command, and its file name is the
            // stored nome_arquivo.
            EXPECT_TRUE(shell[0].last().endsWith("guardado.pdf"));
            // The new title in the read-only window.
            QString numero;
            driver.on("F_Titulo_Receber_Novo_Detalhe_Boleto_Visualiza", [&](plat::Form& f) {
                // The caption comes from the data behind the read-only window, so its match with
                // the dialog's number shows that the new title is loaded and not 90310.
                numero = f.findChild<plat::DBText*>("dbNUMERO_TITULO")->caption();
                f.closeForm();
            });
            b.b_detalhe->click();
            EXPECT_EQ(numero, b.edtTitulo->text());
        });
}

}  // namespace boletocomplementartest
