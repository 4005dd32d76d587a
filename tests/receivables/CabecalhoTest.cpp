// The title detail's header checks while a title is changed: inactive
// parties, late interest and fine from the collection species, the account
// number and its bank, the ledger account.
#include <gtest/gtest.h>

#include "core/Error.h"
#include "ui/Clock.h"
#include "frame/forms/U_PesquisaGlobal.h"
#include "receivables/TituloFixture.h"
#include "support/Scripted.h"

using testsupport::ScriptedDialogs;
using testsupport::ScriptedModalDriver;
using titulotest::TituloTest;
using Detalhe = receivables::TF_Titulo_Receber_Novo_Detalhe;

namespace {

// Calls the editors' exit handlers directly on a title under change and reads the outcome from the
// query's fields. The change is cancelled at the end of altera, so the stored title stays as it
// was and several rounds can start from the same data.
class CabecalhoTest : public TituloTest {
  protected:
    void SetUp() override {
        TituloTest::SetUp();
        cria();
    }
    // The detail of manual title 90007 being changed.
    void altera(const std::function<void(Detalhe&)>& faz) {
        abrePorChave(90007);
        ScriptedModalDriver driver;
        // Without this flag a detail that never opened would let the test pass, since the checks
        // sit inside the script.
        bool visto = false;
        driver.on(QStringLiteral("F_Titulo_Receber_Novo_Detalhe"), [&](plat::Form&) {
            visto = true;
            ASSERT_TRUE(titulo().editing());
            faz(*detalhe());
            // The edit is dropped before the window gets its result, so closing leaves nothing to
            // save.
            titulo().cancel();
            detalhe()->setModalResult(plat::mrCancel);
        });
        l->B_Altera->click();
        EXPECT_TRUE(visto);
    }
    plat::Field& campo(const char* nome) { return titulo().fieldByName(QLatin1String(nome)); }
    // The handler refuses silently after its message.
    static void recusado(const std::function<void()>& saida) {
        // A handler that merely shows its message and returns fails here: it has to abort, which
        // is what stops the step that called it.
        EXPECT_THROW(saida(), plat::SilentAbort);
    }
};

}  // namespace

TEST_F(CabecalhoTest, AnInactivePartyIsRefusedInEachEditorWithItsText) {
    // Done before the detail opens. Client 10008 serves three of the cases below, as client,
    // assignor and issuer; the agent with the lowest code serves the fourth.
    admin(
        "update talda_ven.entidade set ativa = 0 where id_entidade in (select id_entidade from "
        "talda_fin.cliente where codigo_cliente = 10008 union select id_entidade from "
        "talda_fin.representante where codigo_representante = (select min(codigo_representante) "
        "from talda_fin.representante))");
    const std::string agente = sql("select min(codigo_representante) from talda_fin.representante");
    altera([&](Detalhe& d) {
        // Each case pairs a field with the exit handler of its editor; the handlers share one
        // message that differs only in the party's role.
        const struct {
            const char* campo;
            std::string valor;
            std::function<void()> saida;
            const char* papel;
        } casos[] = {
            {"CODIGO_CLIENTE", "10008", [&] { d.DBEdit2Exit(); }, "Cliente"},
            {"CODIGO_CEDENTE", "10008", [&] { d.edtCedenteExit(); }, "Cedente"},
            {"CODIGO_CLIENTE_EMITENTE", "10008", [&] { d.DBEdit14Exit(); }, "Emitente"},
            {"CODIGO_REPRESENTANTE", agente, [&] { d.DBEdit16Exit(); }, "Agente"},
        };
        for (const auto& c : casos) {
            SCOPED_TRACE(c.papel);
            campo(c.campo).setAsString(QString::fromStdString(c.valor));
            // A new script for each case, so the log has to hold exactly one message each time.
            ScriptedDialogs dialogs;
            dialogs.expect(QStringLiteral("Atenção! Esse %1 encontra-se inativado no Sistema. "
                                          "Verificar o Cadastro de Entidades! ")
                               .arg(QLatin1String(c.papel)));
            recusado(c.saida);
            EXPECT_FALSE(dialogs.pending());
            ASSERT_EQ(dialogs.log.size(), 1u);
            EXPECT_EQ(dialogs.log[0].type, plat::MsgType::Error);
            EXPECT_EQ(campo(c.campo).asString().toStdString(), c.valor);  // kept as typed
        }
        // An active client passes and fills its name and the assignor.
        campo("CODIGO_CLIENTE").setAsString("10009");
        // The cases above left 10008 here. It is emptied so that the client's exit has a blank
        // assignor to fill.
        campo("CODIGO_CEDENTE").clear();
        d.DBEdit2Exit();
        EXPECT_EQ(campo("CODIGO_CEDENTE").asString(), QStringLiteral("10009"));
        EXPECT_FALSE(campo("RAZAO_SOCIAL_CLIENTE").asString().isEmpty());
    });
    // Read from the database after the cancel: none of the codes tried above reached the stored
    // title.
    EXPECT_EQ(sql("select codigo_cliente from talda_fin.titulo_receber where "
                  "sequencial_titulo_receber = 90007"),
              "10007");
}

TEST_F(CabecalhoTest, LateInterestAndFineFollowTheSpeciesAndTheMethods) {
    admin(
        "update talda_fin.especie_cobranca set percentual_mora_diaria = 2, multa = 2 where "
        "id_especie_cobranca = 1");
    // With a value of 1000,00 and a rate of 2, a result of 20 means 2 percent of the value and a
    // result of 2 means the number taken as an amount. The same method name works the opposite way
    // for the two charges: METODO_C gives interest of 2 but a fine of 20. The last case shows that
    // lower case is accepted for the interest and that an empty fine method gives the amount.
    const struct {
        const char* mora;
        const char* multa;
        const char* moraDiaria;
        const char* multaTitulo;
    } casos[] = {
        {"METODO_C", "METODO_C", "2", "20"},
        {"METODO_A", "METODO_A", "20", "2"},
        {"metodo_c", "", "2", "2"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(std::string(c.mora) + "/" + c.multa);
        // Written before altera, so the detail opens with these methods already in place.
        admin(std::string("update talda.config_talda set calculo_mora = '") + c.mora +
              "', calculo_multa = '" + c.multa + "'");
        altera([&](Detalhe& d) {
            campo("ID_ESPECIE_COBRANCA").setAsInteger(1);
            // The species has to come before the value: its exit brings the bank and locks that
            // editor, and the exit of the value below is followed by the check of both charges.
            d.DBEdit8Exit();
            EXPECT_EQ(campo("CODIGO_BANCO").asInteger(), 237);
            EXPECT_FALSE(d.DBEdit27->isEnabled());
            campo("VALOR").setAsString("1000,00");
            d.DBEdit4Exit();
            EXPECT_EQ(campo("MORA_DIARIA").asCurrency(), *plat::Currency::parse(c.moraDiaria));
            EXPECT_EQ(campo("MULTA").asCurrency(), *plat::Currency::parse(c.multaTitulo));
            // Both charges come from the species here, so their editors are closed to typing.
            EXPECT_FALSE(d.DBEdit5->isEnabled());
            EXPECT_FALSE(d.DBEdit6->isEnabled());
        });
    }
}

TEST_F(CabecalhoTest, AnAccountNumberTwiceInTheBankAsksAndCancelEmptiesIt) {
    // Makes 98765 ambiguous within bank 237, where 55555 still names a single account.
    admin(
        "insert into talda_fin.conta_corrente (sequencial_conta_corrente, codigo_banco, "
        "sequencial_agencia, codigo_empresa, numero_conta, digito_conta, nome) values "
        "(50, 237, 2, 1, '98765', '1', 'Bradesco Segunda Conta')");
    altera([&](Detalhe& d) {
        campo("CODIGO_BANCO").setAsInteger(237);
        // Once in the bank: taken at once.
        campo("NUMERO_CONTA").setAsString("55555");
        // The test sets the field and not the editor, so the change handler is called by hand
        // before the exit, in the order that typing would give.
        d.DBEdit17Change();
        d.DBEdit17Exit();
        EXPECT_EQ(campo("SEQUENCIAL_CONTA_CORRENTE").asInteger(), 6);
        EXPECT_EQ(campo("NOME_CONTA_CORRENTE").asString(),
                  QStringLiteral("Bradesco Conta Encerrada"));
        // Twice: the look-up offers the bank's accounts; cancelling empties both.
        for (bool escolhe : {false, true}) {
            SCOPED_TRACE(escolhe);
            campo("NUMERO_CONTA").setAsString("98765");
            d.DBEdit17Change();
            ScriptedDialogs dialogs;
            dialogs.expect(
                QStringLiteral("Existem várias contas correntes com o número "
                               "informado..\r Informe a conta corrente desejada"));
            ScriptedModalDriver driver;
            driver.on(QStringLiteral("F_PesquisaGlobal"), [&](plat::Form& f) {
                // A cast to a reference throws when another window appears under this name, so the
                // mistake shows at once.
                auto& p = dynamic_cast<forms::TF_PesquisaGlobal&>(f);
                p.Word_Search->setText(QStringLiteral("BRADESCO"));
                p.B_Pesquisa->click();
                // Only the title's bank.
                for (int r = 0; r < p.Query->recordCount(); ++r)
                    EXPECT_EQ(p.Query->valueAt(r, 2).toString(),
                              QStringLiteral("Banco Bradesco S.A."));
                if (escolhe) {
                    // Key 50 is the account inserted above, which tells it from the other one with
                    // the same number.
                    ASSERT_TRUE(p.Query->locate(QStringLiteral("ID"), {plat::Value(50LL)}));
                    p.B_OK->click();
                } else {
                    p.setModalResult(plat::mrCancel);
                }
            });
            // The message, the look-up and its answer all take place inside this call.
            d.DBEdit17Exit();
            EXPECT_FALSE(dialogs.pending());
            if (escolhe) {
                EXPECT_EQ(campo("SEQUENCIAL_CONTA_CORRENTE").asInteger(), 50);
                EXPECT_EQ(campo("NUMERO_CONTA").asString(), QStringLiteral("98765"));
                EXPECT_EQ(campo("NOME_CONTA_CORRENTE").asString(),
                          QStringLiteral("Bradesco Segunda Conta"));
            } else {
                // The typed number goes too, so the title is not left with a number that points to
                // no account.
                EXPECT_TRUE(campo("SEQUENCIAL_CONTA_CORRENTE").isNull());
                EXPECT_TRUE(campo("NUMERO_CONTA").isNull());
                EXPECT_TRUE(campo("NOME_CONTA_CORRENTE").isNull());
            }
        }
    });
}

TEST_F(CabecalhoTest, ACorrespondentBanksAccountSwapsWithItsCorrespondent) {
    altera([&](Detalhe& d) {
        // Zero matches neither 756 here nor 341 further down, so both calls meet a bank that
        // differs from the remembered one.
        d.old_banco = 0;
        campo("CODIGO_BANCO").setAsInteger(756);
        campo("SEQUENCIAL_CONTA_CORRENTE").setAsInteger(4);
        campo("NUMERO_CONTA").setAsString("70011");
        d.ValidaContaCorrente();
        // Account 4 of bank 756 is replaced by account 1 of bank 1, which becomes the title's own.
        // The account that was entered moves to the correspondent fields checked below, so both
        // sides of the swap are kept.
        EXPECT_EQ(campo("SEQUENCIAL_CONTA_CORRENTE").asInteger(), 1);
        EXPECT_EQ(campo("CODIGO_BANCO").asInteger(), 1);
        EXPECT_EQ(campo("NUMERO_CONTA").asString(), QStringLiteral("45120"));
        EXPECT_EQ(campo("NOME_CONTA_CORRENTE").asString(), QStringLiteral("BB Cobrança Boa Vista"));
        EXPECT_EQ(campo("SEQ_CONTA_CORRESPONDENTE").asInteger(), 4);
        EXPECT_EQ(campo("BANCO_CORRESPONDENTE").asInteger(), 756);
        EXPECT_EQ(campo("NUMERO_CONTA_CORRES").asString(), QStringLiteral("70011"));
        EXPECT_EQ(campo("NOME_CONTA_CORRES").asString(), QStringLiteral("Sicoob Boa Vista"));
        EXPECT_EQ(campo("NOME_BANCO_CORRESPONDENTE").asString(),
                  QStringLiteral("Banco Cooperativo Sicoob S.A."));
        // An account of another bank is refused and emptied.
        d.old_banco = 0;
        campo("CODIGO_BANCO").setAsInteger(341);
        campo("SEQUENCIAL_CONTA_CORRENTE").setAsInteger(2);
        ScriptedDialogs dialogs;
        dialogs.expect(
            QStringLiteral("Conta corrente inválida ou não pertence ao banco informado!"));
        recusado([&] { d.ValidaContaCorrente(); });
        // The refusal empties the account key but also leaves PesquisarConta true.
        EXPECT_TRUE(campo("SEQUENCIAL_CONTA_CORRENTE").isNull());
        EXPECT_TRUE(d.PesquisarConta);
    });
}

TEST_F(CabecalhoTest, LedgerAccountAndBankChecks) {
    admin("update talda.config_talda set plano_contas_unificado = 2");
    altera([&](Detalhe& d) {
        campo("CODIGO_EMPENHO").setAsInteger(99999);
        ScriptedDialogs dialogs;
        dialogs.expect(QStringLiteral("Conta Contábil Desativada!!"));
        recusado([&] { d.DBEdit3Exit(); });
        ASSERT_EQ(dialogs.log.size(), 1u);
        // This refusal is a warning, where an inactive party gives an error.
        EXPECT_EQ(dialogs.log[0].type, plat::MsgType::Warning);
        // The code stays in the field after the refusal, so the user can correct it.
        EXPECT_EQ(campo("CODIGO_EMPENHO").asInteger(), 99999);

        // A new bank brings its default account.
        campo("CODIGO_BANCO").setAsInteger(1);
        // Entering with bank 1 and leaving with 341 makes the exit see a changed bank; both calls
        // are needed, in this order.
        d.DBEdit27Enter();
        campo("CODIGO_BANCO").setAsInteger(341);
        d.DBEdit27Exit();
        EXPECT_EQ(campo("SEQUENCIAL_CONTA_CORRENTE").asInteger(), 3);
        EXPECT_EQ(campo("NUMERO_CONTA").asString(), QStringLiteral("11223"));
        EXPECT_EQ(campo("NOME_BANCO").asString(), QStringLiteral("Itaú Unibanco S.A."));
    });
}

TEST_F(CabecalhoTest, CurrencyCompaniesDiscountAndProfitOrLossExits) {
    admin("update talda.config_talda set controla_lucro_perda = 1");
    admin("update talda_fin.parametros set obrigatorio_objeto_custo = 1 where codigo_empresa = 2");
    // The database works out the expected amount: the open value times the rate of index 2 on the
    // due date, rounded to two places.
    const std::string esperado =
        sql("select round(pkg_titulo_receber.valor_aberto(90007) * talda_fin.valor_indice(2, "
            "data_vencimento), 2) from talda_fin.titulo_receber where sequencial_titulo_receber = "
            "90007");
    altera([&](Detalhe& d) {
        // A foreign currency shows its name, today's rate and the symbols.
        campo("CODIGO_INDICE").setAsInteger(2);
        d.DBEdit13Exit();
        EXPECT_EQ(campo("DESCRICAO_INDICE").asString(), QStringLiteral("Dólar Americano"));
        // Taken from the application's clock and not the system's, so the date matches the one the
        // screen writes.
        const QString hoje = plat::Clock::now().date().toString(QStringLiteral("dd/MM/yyyy"));
        // Only the form is checked, the day followed by " - R$ " and an amount with a decimal
        // comma, because the rate itself depends on the data.
        EXPECT_TRUE(campo("COTACAO_DIA").asString().startsWith(hoje + QStringLiteral(" - R$ ")))
            << campo("COTACAO_DIA").asString().toStdString();
        EXPECT_TRUE(campo("COTACAO_DIA").asString().contains(QLatin1Char(',')));
        EXPECT_FALSE(d.LabelCotacaoDia->isHidden());
        EXPECT_FALSE(d.DBTextMoeda1->isHidden());
        // Back to index 1, to show that the rate and the symbols are hidden again and not merely
        // shown once.
        campo("CODIGO_INDICE").setAsInteger(1);
        d.DBEdit13Exit();
        EXPECT_TRUE(d.LabelCotacaoDia->isHidden());
        EXPECT_TRUE(d.DBTextMoeda2->isHidden());

        // The companies' names; a company that needs a cost object shows it.
        campo("CODIGO_EMPRESA_LOCAL").setAsInteger(2);
        d.DBEdit11Exit();
        EXPECT_EQ(campo("RAZAO_SOCIAL_EMPRESA_ORIGEM").asString().toStdString(),
                  sql("select razao_social from talda_fis.empresa where codigo_empresa = 2"));
        campo("CODIGO_EMPRESA").setAsInteger(2);
        d.DBEdit30Exit();
        EXPECT_EQ(campo("RAZAO_SOCIAL_EMPRESA").asString().toStdString(),
                  sql("select razao_social from talda_fis.empresa where codigo_empresa = 2"));
        // Company 2 was set above to require a cost object, so its exit brings up the editor and
        // the button.
        EXPECT_FALSE(d.DBEdit15->isHidden());
        EXPECT_FALSE(d.b_objeto_custo->isHidden());

        // Leaving an empty discount makes it 0 and clears its date.
        d.HabilitaDesconto(true);
        campo("DESCONTO").clear();
        campo("DATA_DESCONTO").setAsString("01/03/2027");
        // Entering the discount opens its date for typing; leaving it empty closes the date again
        // and drops the 01/03/2027 set above.
        d.DBEdit7Enter();
        EXPECT_FALSE(d.DBDateEdit4->isReadOnly());
        d.DBEdit7Exit();
        // Tested apart from the amount, so that a null read as zero cannot pass for a stored 0.
        EXPECT_FALSE(campo("DESCONTO").isNull());
        EXPECT_EQ(campo("DESCONTO").asCurrency(), plat::Currency());
        EXPECT_TRUE(campo("DATA_DESCONTO").isNull());
        EXPECT_TRUE(d.DBDateEdit4->isReadOnly());

        // The profit or loss: the open value at the chosen index on the due date.
        campo("CODIGO_INDICE_LUCRO_PERDA").setAsInteger(2);
        d.DBLookupComboBox3Exit();
        EXPECT_EQ(campo("VALOR_LUCRO_PERDA").asCurrency(), *plat::Currency::parse(esperado));

        // Changing the original due date of a stored title leaves the due date.
        const QString vencimento = campo("DATA_VENCIMENTO").asString();
        campo("DATA_VENCIMENTO_ORIGINAL").setAsString("01/01/2030");
        d.DBDateEdit2Exit();
        EXPECT_EQ(campo("DATA_VENCIMENTO").asString(), vencimento);
        EXPECT_TRUE(d.DBDateEdit3->isEnabled());
    });
}
