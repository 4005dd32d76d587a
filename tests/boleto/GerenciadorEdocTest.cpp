// The issuing service's roads for the e-document manager of the invoicing
// side (a stand-in window here): boletos of the invoices of key list 9, the
// invoice selection, the log of missing addresses, and the hidden button that
// prints straight from the model.
#include <QCheckBox>
#include <QDateTime>
#include <QPrinter>
#include <QTemporaryDir>
#include <QTextEdit>

#include <gtest/gtest.h>

#include "BoletoDemoFixture.h"
#include "boleto/U_EdocImpressaoBoleto.h"
#include "boleto/U_GerenciadorEdoc.h"
#include "core/Error.h"
#include "frame/U_TALDA.h"
#include "report/Printing.h"
#include "shell/Shell.h"
#include "support/DemoData.h"
#include "support/FrameFixture.h"
#include "support/Scripted.h"

namespace gerenciadoredoctest {

using boleto::TF_eDocImpressaoBoleto;

// The manager's window reduced to what the service asks of it. The widgets belong to the window
// and the accessors lend plain pointers, so these are valid only while it lives. The fields are
// public for the tests to set.
class JanelaEdoc : public boleto::TGerenciadorEdoc {
  public:
    bool EstadoEdoc() const override { return estado; }
    QCheckBox* PrimeiraOpcaoEdoc() const override { return primeira.get(); }
    QCheckBox* SegundaOpcaoEdoc() const override { return segunda.get(); }
    QTextEdit* LogEdoc() const override { return log.get(); }

    // With true, the preview follows the check boxes; with false it takes the invoices of key list
    // 9. opEnviar is run with both values below and takes list 9 each time.
    bool estado = true;
    std::unique_ptr<QCheckBox> primeira = std::make_unique<QCheckBox>();
    std::unique_ptr<QCheckBox> segunda = std::make_unique<QCheckBox>();
    std::unique_ptr<QTextEdit> log = std::make_unique<QTextEdit>();
};

class GerenciadorEdocTest : public boletodemo::BoletoDemoTest {
  protected:
    void SetUp() override {
        BoletoDemoTest::SetUp();
        // Invoice 7000 billed title 90201 (Itaú), invoice 7001 title 90203
        // (Bradesco); both authorised.
        sql("INSERT INTO talda_mat.nota_saida (sequencial_nota_saida, codigo_empresa, numero_nota, "
            "serie, situacao) VALUES (9201, 1, 7001, '1', 'I'), (9202, 1, 7000, '1', 'I');"
            "INSERT INTO talda_nfe.nota_fiscal (id_nota_fiscal, sequencial_nota_saida, "
            "numero_documento, serie, situacao) VALUES (9201, 9201, 7001, '1', 'A'), (9202, 9202, "
            "7000, '1', 'A');"
            "INSERT INTO talda_fin.relacionamento_titulo_receber (id_relacionamento_titulo_receb, "
            "sequencial_titulo_receber, sequencial_nota_saida) VALUES (9201, 90203, 9201), (9202, "
            "90201, 9202)");
        // The demo data may already hold stored boletos, so the tests compare with this count and
        // not with zero.
        boletos_ = std::stoi(sql("SELECT count(*) FROM talda_fin.titulo_receber_boleto"));
        anteriorShell_ = plat::shell::setRunner([this](const QString& p, const QStringList& a) {
            shell.push_back(QStringList{p} + a);
            return true;
        });
        // One call makes one printer, so impressoes counts the print jobs. The counter goes up
        // before it is used: the files are impresso1.pdf, impresso2.pdf and so on.
        plat::report::setPrinterFactory([this] {
            auto p = std::make_unique<QPrinter>(QPrinter::HighResolution);
            p->setOutputFormat(QPrinter::PdfFormat);
            p->setOutputFileName(
                pasta.filePath(QStringLiteral("impresso%1.pdf").arg(++impressoes)));
            return p;
        });
        // The service gets a pointer to a member of this fixture, so TearDown has to put the
        // former window back before the fixture goes.
        anteriorJanela_ = boleto::setGerenciadorEdoc(&janela);
        f = plat::Form::create<TF_eDocImpressaoBoleto>();
    }
    void TearDown() override {
        f->release();
        boleto::setGerenciadorEdoc(anteriorJanela_);
        plat::report::setPrinterFactory({});
        plat::shell::setRunner(anteriorShell_);
        FrameTest::TearDown();
    }
    // Unlike a plain title list, the key list is a parameter here: 9 holds invoices, 10 holds
    // titles.
    void lista(int chave, std::initializer_list<qint64> valores) {
        frame::ClearInList(chave);
        for (qint64 v : valores)
            frame::AddToInList(chave, plat::Value(static_cast<long long>(v)));
    }
    // The keys are sorted, so the result says which titles were notified but not in what order.
    // string_agg gives NULL over no rows, which coalesce turns into an empty text.
    std::string notificados() {
        return sql(
            "SELECT coalesce(string_agg(chave, ',' ORDER BY chave), '') FROM "
            "talda.notificacao WHERE tabela = 'TALDA_FIN.TITULO_RECEBER'");
    }
    int gravados() {
        return std::stoi(sql("SELECT count(*) FROM talda_fin.titulo_receber_boleto"));
    }

    JanelaEdoc janela;
    TF_eDocImpressaoBoleto* f = nullptr;
    std::vector<QStringList> shell;
    QTemporaryDir pasta;
    int impressoes = 0;
    int boletos_ = 0;

  private:
    boleto::TGerenciadorEdoc* anteriorJanela_ = nullptr;
    plat::shell::Runner anteriorShell_;
};

// The list names 9201 (invoice 7001) first, yet invoice 7000 has to be issued first. Reading the
// stored boletos by their key shows the order of issue: 90201, then 90203. The origin is A here,
// while the preview by titles stores M.
TEST_F(GerenciadorEdocTest, SendingIssuesTheInvoicesInInvoiceOrder) {
    janela.estado = false;
    lista(9, {9201, 9202});
    EXPECT_TRUE(f->GerenciarGeracaoBoleto(boleto::opEnviar, true, false));
    EXPECT_EQ(sql("SELECT string_agg(sequencial_titulo_receber || ':' || origem, ',' ORDER BY "
                  "id_titulo_receber_boleto) FROM talda_fin.titulo_receber_boleto WHERE "
                  "sequencial_titulo_receber IN (90201, 90203)"),
              "90201:A,90203:A");
    EXPECT_EQ(notificados(), "90201,90203");
    ASSERT_EQ(shell.size(), 1u);  // the merged file, printed
    EXPECT_EQ(shell[0][0], "lp");
}

// Title 90201 is of species 11, 90203 is not. The setting holds back the mail alone: both boletos
// are stored, so the count goes up by 2, and one title is notified.
TEST_F(GerenciadorEdocTest, ASpeciesThatKeepsItsBoletoOutOfTheInvoiceMailIsNotMailed) {
    sql("UPDATE talda_fin.especie_cobranca SET nao_emite_boleto_faturamento = 1 WHERE "
        "id_especie_cobranca = 11");
    lista(9, {9201, 9202});
    EXPECT_TRUE(f->GerenciarGeracaoBoleto(boleto::opReenviar, true, false));
    EXPECT_EQ(gravados(), boletos_ + 2);
    EXPECT_EQ(notificados(), "90203");
}

// Neither invoice can be mailed without a sender, but the log names only the first one in invoice
// order, 7000. The run returns false although both boletos are stored.
TEST_F(GerenciadorEdocTest, AMissingSenderIsLoggedOnce) {
    sql("UPDATE talda.processo_notificacao SET remetente_default = NULL");
    lista(9, {9201, 9202});
    EXPECT_FALSE(f->GerenciarGeracaoBoleto(boleto::opEnviar, true, false));
    const QString log = janela.log->toPlainText();
    EXPECT_EQ(log.count("É necessário informar o email do remetente(Processo Notificação 1) para "
                        "a NFe 7000 série 1"),
              1)
        << log.toStdString();
    EXPECT_FALSE(log.contains("7001")) << log.toStdString();
    // Lines of the log are parted by a line break, so none at all means a single entry.
    EXPECT_EQ(log.count('\n'), 0);
    EXPECT_EQ(gravados(), boletos_ + 2);
    EXPECT_EQ(notificados(), "");
}

// The window decides where the preview looks: with the second box checked it takes the titles of
// key list 10 and drops 90202, which has no invoice. The second half turns the state off.
TEST_F(GerenciadorEdocTest, ThePreviewOfTheSecondOptionTakesTheTitlesOfTheInvoiceSelection) {
    janela.segunda->setChecked(true);
    lista(10, {90201, 90202});  // 90202 has no invoice
    f->Imprimir = 0;
    EXPECT_TRUE(f->GerenciarGeracaoBoleto(boleto::opVisualizar, false, false));
    EXPECT_EQ(sql("SELECT string_agg(sequencial_titulo_receber || ':' || origem, ',') FROM "
                  "talda_fin.titulo_receber_boleto WHERE sequencial_titulo_receber IN (90201, "
                  "90202)"),
              "90201:M");
    // Without the window's state the preview takes the invoices of key list 9.
    janela.estado = false;
    // This test has filled list 10 only, so a run over list 9 finds no boleto. It says so in a
    // dialog and then leaves with SilentAbort.
    testsupport::ScriptedDialogs dialogs;
    dialogs.expect("Não há boletos a serem impressos!");
    EXPECT_THROW(f->GerenciarGeracaoBoleto(boleto::opVisualizar, false, false), plat::SilentAbort);
}

// This road draws the boletos from the model on the printer. It draws a nosso número for each
// title but stores no boleto, writes no linha digitável, notifies nobody and sends nothing to the
// shell.
TEST_F(GerenciadorEdocTest, TheHiddenButtonPrintsEachInvoiceAndStoresNothing) {
    // The form itself is not shown in the test, so isVisible would be false for every child.
    // isVisibleTo asks whether the button would appear if the form did.
    EXPECT_FALSE(f->B_ImpressaoLaser->isVisibleTo(f));
    EXPECT_EQ(f->B_ImpressaoLaser->text(), "&Impressão");
    lista(9, {9201, 9202});
    const std::string numerosAntes =
        sql("SELECT string_agg(coalesce(linha_digitavel_boleto, '-'), ',') FROM "
            "talda_fin.titulo_receber WHERE sequencial_titulo_receber IN (90201, 90203)");
    f->Imprimir = 1;
    // click() runs the connected handler before it returns, also on a hidden button, so the
    // results can be checked right away.
    f->B_ImpressaoLaser->click();
    EXPECT_EQ(impressoes, 2);
    EXPECT_EQ(gravados(), boletos_);
    EXPECT_EQ(notificados(), "");
    EXPECT_TRUE(shell.empty());
    EXPECT_EQ(sql("SELECT string_agg(coalesce(linha_digitavel_boleto, '-'), ',') FROM "
                  "talda_fin.titulo_receber WHERE sequencial_titulo_receber IN (90201, 90203)"),
              numerosAntes);
    // Each title got its nosso número.
    EXPECT_EQ(sql("SELECT count(*) FROM talda_fin.titulo_receber WHERE sequencial_titulo_receber "
                  "IN (90201, 90203) AND numero_titulo_banco IS NOT NULL"),
              "2");
}

// The plain text shows the order and the line breaks, the HTML the formatting, which toPlainText
// drops.
TEST_F(GerenciadorEdocTest, TheLogWritesColouredLines) {
    boleto::AnexaLogEdoc(&janela, "linha comum", QColor(Qt::black));
    boleto::AnexaLogEdoc(&janela, "linha de erro", QColor(Qt::red));
    EXPECT_EQ(janela.log->toPlainText(), "linha comum\nlinha de erro");
    EXPECT_TRUE(janela.log->toHtml().contains("font-weight")) << janela.log->toHtml().toStdString();
    // A company of country 5860 also sees it.
    sql("UPDATE talda.config_talda SET codigo_pais_empresa = 5860");
    testsupport::ScriptedDialogs dialogs;
    // Scripted only now: the two lines written before the country was changed must not open a
    // dialog. The text of the log line follows the fixed sentence after a carriage return.
    dialogs.expect(
        "Ocorreu um erro ao tentar executar o processo solicitado. Segue abaixo o erro "
        "retornado.\rfalhou");
    boleto::AnexaLogEdoc(&janela, "falhou", QColor(Qt::red));
    EXPECT_FALSE(dialogs.pending());
}

}  // namespace gerenciadoredoctest
