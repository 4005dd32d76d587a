// The "Boleto" tab of the title detail: which actions are open, the view and
// e-mail of the stored boleto, the refusals of the new, complementary and
// substitute boleto, and the Serasa notice's boleto.
#include <gtest/gtest.h>

#include "db/Database.h"
#include "frame/Rotinas.h"
#include "frame/U_Erro.h"
#include "frame/U_Notify.h"
#include "frame/U_TALDA.h"
#include "receivables/BoletoFixture.h"
#include "receivables/U_Titulo_Receber_Novo_Detalhe_Boleto_Complementar.h"

using testsupport::ScriptedDialogs;
using testsupport::ScriptedModalDriver;
using titulotest::BoletoFixture;

namespace {

// Both helpers turn a state into one string, so a single comparison covers five buttons or three
// tables and a failure prints the whole picture.
class BoletoAcoesTest : public BoletoFixture {
  protected:
    // The five buttons as "VENCS" letters, "-" for a disabled one.
    static QString botoes(receivables::TF_Titulo_Receber_Novo_Detalhe& d) {
        QString s;
        // The order of the pairs fixes the order of the letters. "VE---" means that only viewing
        // and sending are open.
        for (auto [b, c] : {std::pair{d.btnVisualizaBoleto, 'V'}, std::pair{d.btnEnvia, 'E'},
                            std::pair{d.btnNovoBoleto, 'N'}, std::pair{d.btnComplementar, 'C'},
                            std::pair{d.btnSubstituirBoleto, 'S'}})
            s += b->isEnabled() ? QChar::fromLatin1(c) : QLatin1Char('-');
        return s;
    }
    // Gives titles/boletos/inconsistencies, for instance "20/4/0". Comparing it before and after
    // an action shows rows added or removed, but not a changed value in an existing row.
    QString contagem() {
        return valor(
            "select (select count(*) from talda_fin.titulo_receber) || '/' || "
            "(select count(*) from talda_fin.titulo_receber_boleto) || '/' || "
            "(select count(*) from talda_fin.titulo_receb_inconsistencia)");
    }
};

}  // namespace

// Title 90304 is used three times: its species alone leaves the actions closed, METODO_A opens
// them, and METODO_A without a species closes them again. An invoice authorised by the supplier
// leaves only viewing and sending.
TEST_F(BoletoAcoesTest, TheTabOpensTheActionsBySpeciesInvoiceAndOrigin) {
    struct Caso {
        const char* nome;
        qint64 chave;
        const char* preparo;
        const char* esperado;
    } casos[] = {
        {"collection species of type CO", 90303, "", "VENCS"},
        {"a wallet species without METODO_A", 90304, "", "-----"},
        {"a wallet species under METODO_A", 90304,
         "update talda.config_talda set calculo_faturamento = 'METODO_A'", "VENCS"},
        {"no species under METODO_A", 90304,
         "update talda.config_talda set calculo_faturamento = 'METODO_A';"
         "update talda_fin.titulo_receber set id_especie_cobranca = null "
         "where sequencial_titulo_receber = 90304",
         "-----"},
        {"a billing title of a wallet species", 90306,
         "update talda_fin.titulo_receber set id_especie_cobranca = 2 "
         "where sequencial_titulo_receber = 90306",
         "VENCS"},
        {"authorised by the supplier", 90307, "", "VE---"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        // The setting is cleared for each case because a METODO_A left by the case before would
        // open the buttons. Changes to titles are not undone, so the case that removes the species
        // of 90304 has to come after those that need it.
        admin("update talda.config_talda set calculo_faturamento = null");
        if (*c.preparo)
            admin(c.preparo);
        // Stays empty if the window never runs the steps, which then fails the comparison with the
        // five expected characters.
        QString vistos;
        naTela(c.chave, [&](receivables::TF_Titulo_Receber_Novo_Detalhe& d) {
            d.PageControl1->setActivePage(d.TabBoleto);
            vistos = botoes(d);
        });
        EXPECT_EQ(vistos, c.esperado);
    }
}

// View mode is imitated by disabling the controls of the window before it is shown. Selecting the
// boleto tab must then open its five buttons again.
TEST_F(BoletoAcoesTest, VisualizaOpensTheNewestStoredBoletoEvenInViewMode) {
    abrePorChave(90301);
    frame::SetControlsEnabled(detalhe(), false);
    // The exit button is enabled again after the general disabling, as the window must still be
    // possible to leave.
    detalhe()->B_Sair->setEnabled(true);
    ScriptedModalDriver driver;
    // Registered before showModal, which does not return until the window closes. The steps
    // therefore run inside the handler, and its closeForm lets the test go on.
    driver.on("F_Titulo_Receber_Novo_Detalhe", [&](plat::Form&) {
        receivables::TF_Titulo_Receber_Novo_Detalhe& d = *detalhe();
        d.PageControl1->setActivePage(d.TabBoleto);
        EXPECT_EQ(botoes(d), "VENCS");
        d.btnVisualizaBoleto->click();
        d.closeForm();
    });
    detalhe()->showModal();
    // Stops the test here if no command was recorded, since the next lines read the first entry.
    ASSERT_EQ(shell.size(), 1u);
    EXPECT_EQ(shell[0][0], "xdg-open");
    // Only the end of the path is compared, because the folder in front of it depends on the
    // machine.
    EXPECT_TRUE(shell[0][1].endsWith("/boleto_90301.pdf"));
}

// Control passes through three windows: the question answered with Yes, the issue dialog with its
// justification, and back to the detail. The entry in emissoes shows what was handed to the issue.
TEST_F(BoletoAcoesTest, WithoutBoletosYesPressesAtualizar) {
    ScriptedDialogs dialogs;
    dialogs.expect("ATENÇÃO: Não existe Boleto Gerado. Deseja gerar?", plat::mrYes);
    ScriptedModalDriver driver;
    // The issue dialog opens while the click on btnVisualizaBoleto is still running, so its
    // handler must be in place before naTela starts.
    driver.on("F_Titulo_Receber_Novo_Detalhe_Boleto", [&](plat::Form& f) {
        auto& b = static_cast<boleto::TF_Titulo_Receber_Novo_Detalhe_Boleto&>(f);
        b.mmJustificativa->setText("Primeiro boleto do título.");
        b.B_Visualiza->click();
        b.closeForm();
    });
    naTela(
        90303,
        [&](receivables::TF_Titulo_Receber_Novo_Detalhe& d) {
            d.PageControl1->setActivePage(d.TabBoleto);
            d.btnVisualizaBoleto->click();
            EXPECT_EQ(d.qryTituloReceberBoleto->recordCount(), 1);  // reopened after the issue
        },
        &driver);
    // Nothing pending means the question was really asked; a tab that issued without asking would
    // leave it in the list.
    EXPECT_FALSE(dialogs.pending());
    ASSERT_EQ(emissoes.size(), 1u);
    // The key is compared as text because the issue takes its titles as a string, here with a
    // single one.
    EXPECT_EQ(emissoes[0].chaves, "90303");
    EXPECT_EQ(emissoes[0].operacao, "V");
    EXPECT_EQ(emissoes[0].justificativa, "Primeiro boleto do título.");
    EXPECT_FALSE(emissoes[0].lote);
}

// The message speaks of viewing, yet sending, complementing and substituting are refused with the
// same words. btnNovoBoleto is not among the buttons tried here.
TEST_F(BoletoAcoesTest, AnInvoiceNotAuthorisedRefusesEveryActionOnItsBoleto) {
    const QString antes = contagem();
    const QString recusa =
        "Só é possível visualizar o boleto se a Nota Fiscal 120999 estiver Autorizada! Por "
        "favor, verifique!";
    naTela(90306, [&](receivables::TF_Titulo_Receber_Novo_Detalhe& d) {
        d.PageControl1->setActivePage(d.TabBoleto);
        for (plat::SpeedButton* b :
             {d.btnVisualizaBoleto, d.btnEnvia, d.btnComplementar, d.btnSubstituirBoleto}) {
            SCOPED_TRACE(b->objectName().toStdString());
            // A new script for each button, so each click has to bring up the message itself and
            // cannot profit from the one before.
            ScriptedDialogs dialogs;
            dialogs.expect(recusa);
            testsupport::userClick(b);
            EXPECT_FALSE(dialogs.pending());
        }
    });
    EXPECT_TRUE(shell.empty());
    EXPECT_TRUE(emissoes.empty());
    // The refusals must leave no new title, boleto or inconsistency behind, besides running no
    // command and issuing nothing.
    EXPECT_EQ(contagem(), antes);
}

// The click asks for confirmation, then opens the composer with one attachment and one entity,
// whose tags are to fill the message. The handler checks all of this before closing the composer
// without sending from it.
TEST_F(BoletoAcoesTest, EnviaQueuesTheNewestBoletoThroughTheComposer) {
    // A stored name with folders in it still names one file of the temporary folder.
    admin(
        "update talda_fin.titulo_receber_boleto set nome_arquivo = ' ../x/boleto_90301.pdf ' "
        "where id_titulo_receber_boleto = 90302");
    // The expected name is built from the stored one without its outer blanks, so the blanks must
    // be trimmed as well as the folders neutralised.
    const QString nome = frame::NomeArquivoValido("../x/boleto_90301.pdf");
    // Checks the expectation itself: with a slash left in it, the path comparison below would
    // accept a file outside the temporary folder.
    ASSERT_FALSE(nome.contains('/'));
    ScriptedDialogs dialogs;
    dialogs.expect("Deseja Gerar Notificação para o Título Selecionado?", plat::mrYes);
    ScriptedModalDriver driver;
    driver.on("TF_Notify", [&](plat::Form& f) {
        auto& n = static_cast<frame::TF_Notify&>(f);
        ASSERT_EQ(n.listaAnexos.size(), 1u);
        EXPECT_EQ(n.listaAnexos[0]->nomeArquivo, nome);
        // The folder and the name are joined without a separator, so DiretorioTemporario has to
        // end in one.
        EXPECT_EQ(n.listaAnexos[0]->caminhoArquivo, frame::DiretorioTemporario() + nome);
        EXPECT_EQ(n.idProcesso, 1);
        EXPECT_EQ(n.codigoEmpresa, 1);
        ASSERT_EQ(n.ListaEntidades.size(), 1u);
        const frame::TEntidade& e = *n.ListaEntidades[0];
        EXPECT_EQ(e.ListaTags.size(), 24u);
        // A missing tag gives "(none)", which keeps it apart from a tag that is present with an
        // empty value. The list below relies on that difference.
        auto tag = [&](const char* v) {
            for (const frame::TTag& t : e.ListaTags)
                if (t.variavel.toString() == QLatin1String(v))
                    return t.valor.toString();
            return QStringLiteral("(none)");
        };
        // These twelve of the 24 tags must exist even though this process has no value for them;
        // dropping one would give "(none)" and fail.
        for (const char* vazia :
             {"<CLIENTE_LISTA_ATRASADOS>", "<CLIENTE_TOTAL_ATRASADOS>", "<CLIENTE_LISTA_VENCER>",
              "<CLIENTE_TOTAL_VENCER>", "<CLIENTE_LISTA_ABERTOS>", "<CLIENTE_TOTAL_ABERTOS>",
              "<CLIENTE_LIMITE_CREDITO>", "<CLIENTE_SALDO_LIMITE_CREDITO>", "<DATA_REMESSA>",
              "<CONTA_REMESSA>", "<AGENCIA_REMESSA>", "<CLIENTE_TITULOS_VENCIMENTO_DIA>"})
            EXPECT_EQ(tag(vazia), "") << vazia;
        EXPECT_EQ(tag("<LISTA_ANEXO>"), nome);
        // Company and client names are compared with the database instead of fixed texts, so the
        // test does not depend on how the sample rows are worded.
        EXPECT_EQ(tag("<EMPRESA_RAZAO_SOCIAL>"),
                  valor("select razao_social from talda_fis.empresa where codigo_empresa = 1"));
        EXPECT_EQ(tag("<CLIENTE_RAZAO_SOCIAL>"),
                  valor("select razao_social from talda_fin.cliente where codigo_cliente = 10002"));
        // The subject still holds the tag itself: when the composer opens, the tags are listed but
        // not yet replaced in the text.
        EXPECT_EQ(n.edtAssunto->text(), "Boleto de <CLIENTE_RAZAO_SOCIAL>");
        EXPECT_TRUE(n.meMensagens->text().startsWith("Prezado cliente"));
        n.closeForm();
    });
    naTela(
        90301,
        [&](receivables::TF_Titulo_Receber_Novo_Detalhe& d) {
            d.PageControl1->setActivePage(d.TabBoleto);
            d.btnEnvia->click();
        },
        &driver);
    EXPECT_FALSE(dialogs.pending());
    EXPECT_EQ(driver.shown.size(), 2u);  // the detail and the composer
}

// Each case must meet exactly one message and leave the three counts as they were. The order
// matters, because a preparation stays in force for later cases. Once the instructions are
// deleted, 90312 and 90310 still get their own refusals from btnSubstituirBoleto, so origin and
// receipt history are checked before instruction 9.
TEST_F(BoletoAcoesTest, RefusalsOfTheNewComplementaryAndSubstituteBoletoWriteNothing) {
    struct Caso {
        qint64 chave;
        const char* botao;
        const char* preparo;
        const char* texto;
    } casos[] = {
        {90310, "btnNovoBoleto", "",
         "Operação não permitida porque o título já possui histórico de recebimento. Por favor "
         "utilize a opção Complementar!"},
        {90311, "btnNovoBoleto", "",
         "Operação não permitida porque o valor original do título já foi modificado. Por favor "
         "utilize a opção Substituir ou Complementar!"},
        {90303, "btnNovoBoleto", "delete from talda_fin.homologacao_boleto",
         "ATENÇÃO: Não está homologada a impressão de boleto para a conta 98765"},
        {90303, "btnComplementar", "",
         "Não é permitido gerar um complemento se não foi gerado boleto! Por favor, verifique!"},
        {90312, "btnComplementar", "",
         "Não é permitido gerar um Boleto Complementar de um Título que foi originado de um "
         "Boleto Substituto ou Complementar! "},
        {90313, "btnComplementar", "",
         "Operação não permitida porque o título não possui histórico de recebimento! Por favor "
         "utilize a opção Substituir!"},
        {90310, "btnComplementar", "delete from talda_fin.instrucao_titulo",
         "Operação não permitida! O título não possui a instrução (9) de retirada do banco, ou "
         "já está baixado. Por favor verifique!"},
        {90312, "btnSubstituirBoleto", "",
         "Não é permitido gerar um Boleto Substituto de um Título que foi originado de um Boleto "
         "Substituto ou Complementar! "},
        {90310, "btnSubstituirBoleto", "",
         "Operação não permitida porque o título já possui histórico de recebimento. Por favor "
         "utilize a opção Complementar!"},
        {90302, "btnSubstituirBoleto", "",
         "Operação não permitida! O título não possui a instrução (9) de retirada do banco. Por "
         "favor verifique!"},
    };
    for (const Caso& c : casos) {
        // Button and title together name the case, since 90310 appears under all three buttons.
        SCOPED_TRACE(std::string(c.botao) + " " + std::to_string(c.chave));
        if (*c.preparo)
            admin(c.preparo);
        // Taken after the preparation and anew for each case, so only what the click does can
        // change it.
        const QString antes = contagem();
        ScriptedDialogs dialogs;
        dialogs.expect(QString::fromUtf8(c.texto));
        naTela(c.chave, [&](receivables::TF_Titulo_Receber_Novo_Detalhe& d) {
            d.PageControl1->setActivePage(d.TabBoleto);
            // The table holds object names, which lets one loop reach three different buttons; a
            // name in it must match the button's objectName.
            testsupport::userClick(d.findChild<plat::SpeedButton*>(QString::fromLatin1(c.botao)));
        });
        EXPECT_FALSE(dialogs.pending());
        EXPECT_EQ(contagem(), antes);
        EXPECT_TRUE(emissoes.empty());
    }
}

// Both buttons open the same form, told apart by v_origem_processo and the caption. The titles
// mirror each other: 90310 has receipts and may only be complemented, 90313 has none and may only
// be substituted, as the refusals above show from the other side.
TEST_F(BoletoAcoesTest, ComplementarAndSubstituirOpenTheDialogWithTheirOrigin) {
    struct Caso {
        qint64 chave;
        const char* botao;
        const char* origem;
        const char* titulo;
    } casos[] = {
        {90310, "btnComplementar", "C", "Título a Receber Detalhe - Boleto Complementar"},
        {90313, "btnSubstituirBoleto", "S", "Título a Receber Detalhe - Boleto Substituto"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.botao);
        // Copied out inside the handler, as the dialog should not be used after it closes. They
        // stay empty if it never opens, and the comparisons then fail.
        QString origem, titulo, conta;
        ScriptedModalDriver driver;
        driver.on("F_Titulo_Receber_Novo_Detalhe_Boleto_Complementar", [&](plat::Form& f) {
            auto& b = static_cast<boleto::TF_Titulo_Receber_Novo_Detalhe_Boleto_Complementar&>(f);
            origem = b.v_origem_processo;
            titulo = b.caption();
            conta = b.edtContaCorrente->text();
            b.closeForm();
        });
        naTela(
            c.chave,
            [&](receivables::TF_Titulo_Receber_Novo_Detalhe& d) {
                d.PageControl1->setActivePage(d.TabBoleto);
                d.findChild<plat::SpeedButton*>(QString::fromLatin1(c.botao))->click();
            },
            &driver);
        EXPECT_EQ(origem, c.origem);
        EXPECT_EQ(titulo, c.titulo);
        EXPECT_EQ(conta, "98765");
    }
}

// The check comes before anything is issued: the message names the remittance, and emissoes stays
// empty.
TEST_F(BoletoAcoesTest, SerasaRefusesAnOpenRemittance) {
    ScriptedDialogs dialogs;
    dialogs.expect(
        "Atenção! Não é possivel visualizar o boleto pois a remessa 42 ainda não foi "
        "fechada. Por favor, verifique!");
    naTela(90309, [&](receivables::TF_Titulo_Receber_Novo_Detalhe& d) {
        d.PageControl1->setActivePage(d.TabSerasa);
        testsupport::userClick(d.btnVisualizaBoletoSerasa);
    });
    EXPECT_FALSE(dialogs.pending());
    EXPECT_TRUE(emissoes.empty());
}

// To issue the notice's boleto a title is created for the moment and removed afterwards. The two
// rounds differ only in whether the issue fails, and the clean-up must be the same in both.
TEST_F(BoletoAcoesTest, SerasaBoletoLeavesNoTemporaryTitleWhetherTheIssueWorksOrNot) {
    for (const char* falha : {"", "Falha simulada na emissão."}) {
        SCOPED_TRACE(falha);
        // Emptied for each round, otherwise the second would find two entries and the size check
        // would fail.
        emissoes.clear();
        // An empty text stands for an issue that works; any other text is the error it reports.
        falhaInjetada = QString::fromUtf8(falha);
        const QString titulos = valor("select count(*) from talda_fin.titulo_receber");
        ScriptedModalDriver driver;
        QString erro;
        // Runs only when the error window opens, so in the working round erro stays empty. It then
        // equals the empty falhaInjetada, and one comparison serves both rounds.
        driver.on("TF_Erro", [&](plat::Form& f) {
            erro = static_cast<frame::TF_Erro&>(f).Memo1->text();
            f.closeForm();
        });
        // Starts as true so that the check passes only if the step below was reached and found no
        // transaction open.
        bool transacao = true;
        naTela(
            90308,
            [&](receivables::TF_Titulo_Receber_Novo_Detalhe& d) {
                d.PageControl1->setActivePage(d.TabSerasa);
                ASSERT_TRUE(d.btnVisualizaBoletoSerasa->isEnabled());
                testsupport::userClick(d.btnVisualizaBoletoSerasa);
                // Read straight after the click, while the detail is still open. Closing the
                // window might otherwise end a transaction that the failed issue had left behind.
                transacao = plat::Database::byName("Data_Base").inTransaction();
            },
            &driver);
        EXPECT_FALSE(transacao);
        EXPECT_EQ(erro, falhaInjetada);
        ASSERT_EQ(emissoes.size(), 1u);
        EXPECT_EQ(emissoes[0].origem, "M");
        EXPECT_EQ(emissoes[0].operacao, "N");
        EXPECT_EQ(emissoes[0].dataBase.date(), QDate(2026, 12, 12));
        // The issue was given a title key, which shows the temporary title existed at that point.
        // The query that follows finds no row with that key.
        EXPECT_FALSE(emissoes[0].chaves.isEmpty());
        EXPECT_EQ(valor("select count(*) from talda_fin.titulo_receber where "
                        "sequencial_titulo_receber = " +
                        emissoes[0].chaves.toStdString()),
                  "0");
        // The total catches a leftover title under any other key.
        EXPECT_EQ(valor("select count(*) from talda_fin.titulo_receber"), titulos);
        // The notice item must not go on pointing to the removed title. The null is turned into
        // the word 'null' so that it cannot be confused with an empty result.
        EXPECT_EQ(valor("select coalesce(cast(sequencial_titulo_gerado as varchar), 'null') from "
                        "talda_fin.serasa_pefin_item where id_serasa_pefin_item = 93011"),
                  "null");
    }
}

// The complementary dialog may be opened from a detail in view mode, but opening it must not put
// the title's data set into editing.
TEST_F(BoletoAcoesTest, InViewModeComplementarLeavesTheTitleUntouched) {
    abrePorChave(90310);
    frame::SetControlsEnabled(detalhe(), false);
    detalhe()->B_Sair->setEnabled(true);
    // Both flags start with the opposite of the expected value, so a handler that never runs makes
    // the test fail.
    bool aberto = false;
    bool editando = true;
    ScriptedModalDriver driver;
    driver.on("F_Titulo_Receber_Novo_Detalhe_Boleto_Complementar", [&](plat::Form& f) {
        aberto = true;
        f.closeForm();
    });
    // The detail's handler clicks the button and the dialog's handler runs within that click.
    // Handlers are found by form name, so one driver serves both nested windows.
    driver.on("F_Titulo_Receber_Novo_Detalhe", [&](plat::Form&) {
        receivables::TF_Titulo_Receber_Novo_Detalhe& d = *detalhe();
        d.PageControl1->setActivePage(d.TabBoleto);
        d.btnComplementar->click();
        // Read once the dialog has closed and before the detail does, which is when an edit begun
        // by the button would still show.
        editando = titulo().editing();
        d.closeForm();
    });
    detalhe()->showModal();
    EXPECT_TRUE(aberto);
    EXPECT_FALSE(editando);
}
