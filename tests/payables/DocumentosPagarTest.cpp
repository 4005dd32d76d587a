// What documents a payable title in its detail: the payment history and its
// print, the occurrences with their rules, the attached files, and both
// editors inside a goods return's transaction. Driven in process over the
// payables demo (title 820001: 1.250,00, open).
#include <gtest/gtest.h>

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPrinter>
#include <QTemporaryDir>
#include <functional>

#include "core/Error.h"
#include "db/Database.h"
#include "frame/forms/U_Preview.h"
#include "payables/PagarFixture.h"
#include "payables/U_Titulo_Pagar_Detalhe_Anexos.h"
#include "payables/U_Titulo_Pagar_Detalhe_Ocorrencia.h"
#include "report/Printing.h"
#include "report/Report.h"
#include "shell/Shell.h"
#include "support/Scripted.h"

using pagartest::PagarTest;
using testsupport::ScriptedDialogs;
using testsupport::ScriptedModalDriver;

namespace documentospagartest {
namespace {

// The SQL strings in this file spell out 820001 themselves, so changing this constant means
// changing each of them as well.
constexpr long long kTitulo = 820001;

// Each test starts with title 820001 open for editing and its history, occurrence and attachment
// lists loaded. Tests act through the form's handlers, while a scripted modal driver fills in the
// editors, and then compare what admin() reads from the tables. Rows inserted by SQL after SetUp
// show up in the form only once abre() has run again.
class DocumentosPagarTest : public PagarTest {
  protected:
    // The kinds, the bank number and the deletion right have to be in the tables before cria() and
    // abre(), which build the form and load the title from them.
    void SetUp() override {
        PagarTest::SetUp();
        // The four kinds differ in what the tests need: 9101 and 9102 have atualiza_titulo 1, so
        // their deletion order matters; 9103 takes no complement; 9104 takes one, which the editor
        // fills with the title's bank number, 00012345.
        admin(
            "insert into talda_fin.ocorrencia_pagar (id_ocorrencia_pagar, descricao, "
            "tipo_complemento, campo_modificacao, tipo_modificacao, atualiza_titulo, complemento) "
            "values (9101, 'Prorrogação', 'D', 'U', null, 1, 1), "
            "(9102, 'Abatimento', 'N', 'A', 'A', 1, 1), (9103, 'Aviso', 'C', 'X', null, 0, 0), "
            "(9104, 'Nosso número', 'C', 'R', null, 0, 1); "
            "update talda_fin.titulo_pagar set numero_titulo_banco = '00012345' "
            "where sequencial_titulo_pagar = 820001; "
            "update talda_rh.funcionario set permite_excluir_ocorrencia = 1 "
            "where username = 'demo'");
        // Replaces the program launcher, so that opening an attachment only records the command
        // line and reports success. The previous runner is kept for TearDown to put back.
        anterior_ = plat::shell::setRunner([this](const QString& p, const QStringList& a) {
            abertos << p + QLatin1Char(' ') + a.join(QLatin1Char(' '));
            return true;
        });
        cria();
        abre();
    }
    // The recording runner captures this fixture, so it must be taken out before the object goes
    // away.
    void TearDown() override {
        plat::shell::setRunner(anterior_);
        PagarTest::TearDown();
    }
    // Cancels an edit still pending, repeats the search to pick up rows changed behind the form,
    // and puts the title back into edit before loading its three lists. The ASSERT returns from
    // this helper only: if the title isn't found, the calling test still runs on.
    void abre() {
        if (titulo().active() && titulo().editing())
            titulo().cancel();
        pesquisa(true, true, true, 0);
        ASSERT_TRUE(titulo().locate("SEQUENCIAL_TITULO_PAGAR", {plat::Value(kTitulo)}));
        titulo().edit();
        detalhe()->AbreHistorico();
        detalhe()->AbreOcorrencias();
        detalhe()->AbreAnexos();
    }
    // An occurrence written by another process, created `minutos` ago.
    void ocorrencia(int id, int tipo, int minutos, const std::string& extra = "null, null, null") {
        // The text in extra is pasted in as SQL and must supply exactly three values, for
        // sequencial_nota_entrada, origem and observacao in that order. The default leaves all
        // three null. A larger minutos makes an older row, which is how the tests set the creation
        // order.
        admin(
            "insert into talda_fin.historico_ocorrencia (id_historico_ocorrencia, "
            "sequencial_titulo_pagar, id_ocorrencia_pagar, complemento, data, data_criacao, "
            "sequencial_nota_entrada, origem, observacao) values (" +
            std::to_string(id) + ", 820001, " + std::to_string(tipo) +
            ", '10', localtimestamp(0), localtimestamp(0) - interval '" + std::to_string(minutos) +
            " minutes', " + extra + ")");
    }
    // Gives the stored ids in ascending order with a space between them, such as "93001 93002".
    // Without the coalesce, string_agg would return null rather than an empty string when no row
    // is left.
    std::string ocorrencias() {
        return admin(
            "select coalesce(string_agg(id_historico_ocorrencia::text, ' ' order by "
            "id_historico_ocorrencia), '') "
            "from talda_fin.historico_ocorrencia where sequencial_titulo_pagar = 820001");
    }
    plat::Query& historico() { return *detalhe()->Q_HistoricoOcorrencia; }
    // Moves the list's cursor to the row that the next delete click is meant to act on. Callers
    // assert the result, as otherwise the click would hit some other row.
    bool posiciona(int id) {
        return historico().locate("ID_HISTORICO_OCORRENCIA",
                                  {plat::Value(static_cast<long long>(id))});
    }
    // A new occurrence typed in the editor: its kind, then the complement edit.
    void novaOcorrencia(ScriptedModalDriver& driver, int tipo, const QString& complemento = {}) {
        // The handler has to be registered before the click below, because that click opens the
        // modal editor and the driver must already know how to answer it.
        driver.on(QStringLiteral("F_Titulo_Pagar_Detalhe_Ocorrencia"), [=, this](plat::Form& f) {
            auto& e = static_cast<payables::TF_Titulo_Pagar_Detalhe_Ocorrencia&>(f);
            // Writing the field directly moves no focus, so the exit handler that reacts to the
            // kind is called by hand. The complement is typed after it, in the order a user would
            // follow, and an empty argument leaves whatever the editor itself supplies.
            historico().fieldByName(QStringLiteral("ID_OCORRENCIA_PAGAR")).setAsInteger(tipo);
            e.OcorrenciaExit();
            if (!complemento.isEmpty())
                e.edtComplemento->setText(complemento);
            e.B_Grava->click();
        });
        detalhe()->b_add_ocorrenciaClick();
    }
    // Meant for tests that store a single occurrence of the kind, since the query neither orders
    // nor aggregates its rows.
    std::string complementoGravado(int tipo) {
        return admin(
            "select complemento from talda_fin.historico_ocorrencia where "
            "sequencial_titulo_pagar = 820001 and id_ocorrencia_pagar = " +
            std::to_string(tipo));
    }
    // Creates the file in the temporary folder. The QFile closes when the function returns, so the
    // bytes are flushed before an editor reads them.
    QString arquivo(const QString& nome, const QByteArray& dados) {
        const QString caminho = pasta_.filePath(nome);
        QFile f(caminho);
        f.open(QIODevice::WriteOnly);
        f.write(dados);
        return caminho;
    }
    // A new attachment through the editor: the file chosen (none: no file)
    // and a description; a refusal names the message expected, after which
    // the editor is closed without saving.
    void novoAnexo(ScriptedDialogs& dialogs, ScriptedModalDriver& driver,
                   std::optional<QString> caminho, const QString& descricao,
                   const QString& recusa = {}) {
        // Everything is copied into the handler except dialogs, which is shared by reference so
        // that the answers queued here reach the test's own script.
        driver.on(QStringLiteral("F_Titulo_Pagar_Detalhe_Anexos"),
                  [=, this, &dialogs](plat::Form& f) {
                      auto& e = static_cast<payables::TF_Titulo_Pagar_Detalhe_Anexos&>(f);
                      // The answer for the file dialog is queued before the button is clicked,
                      // since the dialog opens inside that click. With nullopt the button is never
                      // touched, which is how a test saves without a file.
                      if (caminho) {
                          dialogs.expectOpenFile(*caminho);
                          e.btnArquivo->click();
                      }
                      detalhe()
                          ->Q_TituloPagarAnexos->fieldByName(QStringLiteral("DESCRICAO"))
                          .setAsString(descricao);
                      // Two dialogs follow a refused save, in this order: the refusal itself, then
                      // the question raised when the editor is closed with unsaved data, answered
                      // No so that nothing is written.
                      if (!recusa.isEmpty()) {
                          dialogs.expect(recusa);
                          dialogs.expect("Dados alterados. Deseja gravar o registro?", plat::mrNo);
                      }
                      // The refusal's abort has to be caught inside the handler. If it escaped,
                      // the closing step below would be skipped and the editor would stay open.
                      tenta([&] { e.B_Grava->click(); });
                      if (e.isVisible())
                          e.closeForm();
                  });
        detalhe()->B_AdicionaAnexosClick();
    }
    // A refused action ends in a silent abort, which the frame swallows.
    static void tenta(const std::function<void()>& acao) {
        // Only SilentAbort is absorbed. Any other exception passes through and fails the test, so
        // a real error can't be taken for a refusal.
        try {
            acao();
        } catch (const plat::SilentAbort&) {
        }
    }
    // The argument goes into the SQL as written, so an expression such as md5(arquivo) works as
    // well as a column name. Values are joined in id order, null ones are skipped, and no rows
    // give an empty string.
    std::string anexos(const std::string& coluna) {
        return admin("select coalesce(string_agg(" + coluna +
                     ", ' ' order by id_titulo_pagar_anexos), '') from "
                     "talda_fin.titulo_pagar_anexos where sequencial_titulo_pagar = 820001");
    }

    // One entry per launch: the program, a space, and its arguments joined by spaces.
    QStringList abertos;
    // The folder and the files written by arquivo() are removed when the fixture is destroyed.
    QTemporaryDir pasta_;
    plat::shell::Runner anterior_;
};

// ------------------------------------------------------------------ history

class HistoricoPagarTest : public DocumentosPagarTest {
  protected:
    // Builds one payment of each sort: 200 from movement 92001, three days old; 100 from movement
    // 92002, two days old, reversed by 92003 a day later; and 50 dated now in pagamento_fatura_wf.
    // The reversed payment has no row in pagamento_titulo, only in estorno_pagamento_titulo, so
    // the list has to recover it from there.
    void pagamentos() {
        admin(
            "insert into talda_fin.banco (codigo_banco, nome) values (341, 'ITAU') "
            "on conflict do nothing; "
            "insert into talda_fin.conta_corrente (sequencial_conta_corrente, codigo_banco, "
            "numero_conta, nome) values (92001, 341, '4455', 'Pagamentos'); "
            "insert into talda_fin.movimento_bancario (sequencial_movimento_bancario, "
            "sequencial_conta_corrente, codigo_especie_movimento, documento, data, valor, "
            "situacao) values "
            "(92001, 92001, 'TED', '501', localtimestamp(0) - interval '3 days', 200, 'C'), "
            "(92002, 92001, 'TED', '502', localtimestamp(0) - interval '2 days', 100, null), "
            "(92003, 92001, 'EST', '503', localtimestamp(0) - interval '1 day', 100, null); "
            "insert into talda_fin.pagamento_titulo (sequencial_titulo_pagar, "
            "sequencial_movimento_bancario, data_pagamento, valor, moeda_pagamento) values "
            "(820001, 92001, localtimestamp(0) - interval '3 days', 200, 1); "
            "insert into talda_fin.estorno_pagamento (id_estorno_pagamento, "
            "id_movimento_estornado, "
            "id_movimento_gerado, data) values (92001, 92002, 92003, "
            "localtimestamp(0) - interval '1 day'); "
            "insert into talda_fin.estorno_pagamento_titulo (id_estorno_pagamento, "
            "sequencial_titulo_pagar, data_pagamento, valor, moeda_pagamento) values "
            "(92001, 820001, localtimestamp(0) - interval '2 days', 100, 1); "
            "insert into talda_ger.pagamento_fatura_wf (sequencial_titulo_pagar, data_pagamento, "
            "valor) values (820001, localtimestamp(0), 50)");
        // The lists were loaded before these rows existed, so the title is opened again.
        abre();
    }
};

// Three stored payments give four rows, because the reversed one appears once as a payment and
// once as its reversal.
TEST_F(HistoricoPagarTest, AReversalIsListedTwiceAndSubtractedOnceAndAPendingPaymentCountsNothing) {
    pagamentos();
    plat::Query& b = *detalhe()->Q_Baixa;
    struct Linha {
        int estorno;
        const char* situacao;
        const char* liquido;
        QColor cor;
    };
    // Oldest first, matching the dates in pagamentos(): 200 three days ago, 100 two days ago, its
    // reversal yesterday in red, and the 50 of today still waiting for approval.
    const Linha esperadas[] = {{0, "Aprovado", "200,00", Qt::black},
                               {0, "Aprovado", "100,00", Qt::black},
                               {1, "Aprovado", "100,00", Qt::red},
                               {0, "Aguardando Aprovação", "50,00", Qt::black}};
    // Asserted rather than expected, since the loop below indexes four rows.
    ASSERT_EQ(b.recordCount(), 4);
    for (int i = 0; i < 4; ++i) {
        // Record numbers start at 1, while CorDaBaixa takes the row index from 0.
        b.setRecNo(i + 1);
        SCOPED_TRACE(i);
        EXPECT_EQ(b.fieldByName("ESTORNO").asInteger(), esperadas[i].estorno);
        EXPECT_EQ(b.fieldByName("SITUACAO").asString(), QString::fromUtf8(esperadas[i].situacao));
        EXPECT_EQ(b.fieldByName("VALOR_LIQUIDO").displayText(),
                  QString::fromLatin1(esperadas[i].liquido));
        EXPECT_EQ(detalhe()->CorDaBaixa(i), esperadas[i].cor);
    }
    b.first();
    // The first row comes from movement 92001, the only one inserted with situacao 'C'.
    EXPECT_EQ(b.fieldByName("CONCILIADO").asString(), "*");
    // Made of the movement's kind and its document number: 'TED' and '501' give "(TED) 501".
    EXPECT_EQ(b.fieldByName("DOCUMENTO").asString(), "(TED) 501");
    EXPECT_EQ(b.fieldByName("VALOR_LIQUIDADO").displayText(), "200,00");
    EXPECT_TRUE(detalhe()->b_imprimir->isEnabled());
    // Outside the modality rows: the payment, the reversed one, less its
    // reversal, and the pending invoice payment.
    EXPECT_EQ(detalhe()->SomaPagamentosSemModalidade(), plat::Currency::fromDouble(250));
    // Adding up the payments must leave the list as it was, with its four rows.
    EXPECT_EQ(b.recordCount(), 4);
}

// SetUp stores no payment, so this is the title as the demo has it. The amount shown as open must
// then equal VALOR_ATUALIZADO.
TEST_F(HistoricoPagarTest, WithoutPaymentsTheUpdatedValueIsOpenAndNothingPrints) {
    EXPECT_TRUE(detalhe()->Q_Baixa->isEmpty());
    EXPECT_FALSE(detalhe()->b_imprimir->isEnabled());
    EXPECT_EQ(detalhe()->DBText_EmAberto->caption(),
              titulo().fieldByName("VALOR_ATUALIZADO").displayText());
    ScriptedDialogs dialogs;
    dialogs.expect("Não há Dados para Imprimir!");
    // The handler is called directly, which gets past the disabled button and reaches its own
    // check for an empty list.
    detalhe()->b_imprimirClick();
    // Nothing pending means that each queued dialog really appeared. The other tests end their
    // scripts with the same check.
    EXPECT_FALSE(dialogs.pending());
}

TEST_F(HistoricoPagarTest, ThePrintListsThePaymentsWithTheTitleAndItsBalances) {
    pagamentos();
    ScriptedModalDriver driver;
    QStringList textos;
    // Collects the texts of each page from the preview and then closes it, so that the modal call
    // in the print handler can return.
    driver.on("TF_Preview", [&](plat::Form& p) {
        for (const auto& pagina : static_cast<forms::TF_Preview&>(p).ppViewer1->report()->pages())
            textos << pagina.texts();
        p.closeForm();
    });
    detalhe()->b_imprimirClick();
    // The separator keeps two neighbouring texts from running together and matching by accident.
    const QString todos = textos.join('|');
    for (const char* t : {"Histórico Pagamento", "PG-1", "(TED) 501", "Em Aberto", "Original",
                          "1.250,00", "200,00", "TALDA - Sistemas Corporativos (RB)"})
        EXPECT_TRUE(todos.contains(QString::fromUtf8(t))) << t << " in " << todos.toStdString();
}

// ------------------------------------------------------------------ occurrences

class OcorrenciaPagarTest : public DocumentosPagarTest {};

TEST_F(OcorrenciaPagarTest, AClerkWithoutTheRightDeletesNothing) {
    // SetUp grants the right to the demo user, and this takes it away again.
    admin("update talda_rh.funcionario set permite_excluir_ocorrencia = 0 where username = 'demo'");
    ocorrencia(93001, 9103, 5);
    abre();
    ASSERT_TRUE(posiciona(93001));
    ScriptedDialogs dialogs;
    // Only the refusal is queued, with no deletion question before it: the right is checked before
    // the user is asked to confirm.
    dialogs.expect("Usuário não possui permissão para excluir a Ocorrência !");
    detalhe()->b_del_ocorrenciaClick();
    EXPECT_FALSE(dialogs.pending());
    EXPECT_EQ(ocorrencias(), "93001");
}

// Row 93001 is ten minutes old and 93002 five, and both kinds update the title. Deleting the older
// one first is refused after the confirmation, and both rows stay. Going 93002, then 93001
// succeeds.
TEST_F(OcorrenciaPagarTest, TitleUpdatingOccurrencesGoNewestFirst) {
    ocorrencia(93001, 9101, 10);
    ocorrencia(93002, 9102, 5);
    abre();
    const char* const ordem = "devem ser excluídas de acordo com a ordem de criação das mesmas";
    ScriptedDialogs dialogs;
    ASSERT_TRUE(posiciona(93001));
    dialogs.expect("Deseja excluir registro?", plat::mrYes);
    dialogs.expect(QString::fromUtf8(ordem));
    tenta([&] { detalhe()->b_del_ocorrenciaClick(); });
    EXPECT_EQ(ocorrencias(), "93001 93002");
    for (int id : {93002, 93001}) {
        // The list is loaded again before each deletion, so that posiciona() searches what is
        // stored now.
        detalhe()->AbreOcorrencias();
        ASSERT_TRUE(posiciona(id));
        dialogs.expect("Deseja excluir registro?", plat::mrYes);
        detalhe()->b_del_ocorrenciaClick();
    }
    EXPECT_FALSE(dialogs.pending());
    EXPECT_EQ(ocorrencias(), "");
}

TEST_F(OcorrenciaPagarTest, TheFixedDayRulesOccurrenceStays) {
    // The extra values mark the row as coming from entry 4711 with origem 'A' and a remark
    // starting with "(CVF)". Kind 9103 doesn't update the title and the row is the only one, so
    // the creation order can't be what blocks the deletion.
    ocorrencia(93001, 9103, 5, "4711, 'A', '(CVF) vencimento em dia fixo'");
    abre();
    ASSERT_TRUE(posiciona(93001));
    ScriptedDialogs dialogs;
    dialogs.expect("Deseja excluir registro?", plat::mrYes);
    dialogs.expect("Regra de Vencimento em dias Fixo");
    tenta([&] { detalhe()->b_del_ocorrenciaClick(); });
    EXPECT_FALSE(dialogs.pending());
    EXPECT_EQ(ocorrencias(), "93001");
}

// No complement is typed for either kind. Kind 9103, which takes none, is stored with "."; kind
// 9104 receives the title's numero_titulo_banco as set in SetUp.
TEST_F(OcorrenciaPagarTest, TheComplementFollowsTheKind) {
    ScriptedModalDriver driver;
    novaOcorrencia(driver, 9103);
    novaOcorrencia(driver, 9104);
    EXPECT_EQ(complementoGravado(9103), ".");
    EXPECT_EQ(complementoGravado(9104), "00012345");
    // Neither value is set by the test, so both must come from the editor's save. PostgreSQL
    // returns a true boolean as "t".
    EXPECT_EQ(admin("select usuario is not null and data_criacao is not null from "
                    "talda_fin.historico_ocorrencia where id_ocorrencia_pagar = 9104"),
              "t");
    EXPECT_TRUE(l->Log_Talda.startsWith("Chave: 820001; Emissao: "));
}

TEST_F(OcorrenciaPagarTest, AnAbatementOccurrenceReachesTheTitleAtItsNextSave) {
    ScriptedModalDriver driver;
    novaOcorrencia(driver, 9102, QStringLiteral("100"));
    EXPECT_EQ(complementoGravado(9102), "100");
    // Saving the occurrence stores only its own row with the complement 100. The amount is checked
    // on the title after this separate save.
    detalhe()->Gravar(titulo());
    EXPECT_EQ(admin("select abatimento from talda_fin.titulo_pagar "
                    "where sequencial_titulo_pagar = 820001"),
              "100.00");
}

// Kind 9102 asks for a complement and has nothing to fill in by itself, so saving it without
// typing one must stop at the message.
TEST_F(OcorrenciaPagarTest, AKindWithAComplementRefusesAnEmptyOne) {
    ScriptedModalDriver driver;
    ScriptedDialogs dialogs;
    dialogs.expect("Por Favor informe o Complemento!");
    driver.on(QStringLiteral("F_Titulo_Pagar_Detalhe_Ocorrencia"), [&](plat::Form& f) {
        auto& e = static_cast<payables::TF_Titulo_Pagar_Detalhe_Ocorrencia&>(f);
        historico().fieldByName(QStringLiteral("ID_OCORRENCIA_PAGAR")).setAsInteger(9102);
        e.OcorrenciaExit();
        // Whatever the refusal throws is absorbed here, so that the handler can still check the
        // row and close the editor.
        try {
            e.B_Grava->click();
        } catch (const std::exception&) {
        }
        // After the refusal the new row must still be in edit, where the user could complete it.
        // It is cancelled before closing because no closing question is queued in this script.
        EXPECT_TRUE(historico().editing());
        historico().cancel();
        e.closeForm();
    });
    detalhe()->b_add_ocorrenciaClick();
    EXPECT_FALSE(dialogs.pending());
    EXPECT_EQ(ocorrencias(), "");
}

// ------------------------------------------------------------------ attachments

class AnexoPagarTest : public DocumentosPagarTest {};

// Each attempt lacks just one thing, so each message has a single cause: first a description
// without a file, then a file without a description.
TEST_F(AnexoPagarTest, NoFileThenNoDescriptionAreRefusedAndNothingIsWritten) {
    ScriptedDialogs dialogs;
    ScriptedModalDriver driver;
    novoAnexo(dialogs, driver, std::nullopt, QStringLiteral("Nota"),
              QStringLiteral("É Obrigatório anexar um arquivo"));
    novoAnexo(dialogs, driver, arquivo("nota.pdf", "%PDF"), QString(),
              QStringLiteral("É Obrigatório informar a Descrição do Arquivo"));
    EXPECT_FALSE(dialogs.pending());
    EXPECT_EQ(anexos("nome_arquivo"), "");
}

TEST_F(AnexoPagarTest, TheStoredBytesAreTheFilesAndADescriptionChangeKeepsThem) {
    QByteArray dados;
    // Since 7 is odd, i * 7 runs through all 256 byte values, zero included, so the content would
    // be damaged by any handling as text. At 70000 bytes it is also longer than a 16-bit length
    // can express.
    for (int i = 0; i < 70000; ++i)
        dados.append(char(i * 7));
    ScriptedDialogs dialogs;
    ScriptedModalDriver driver;
    novoAnexo(dialogs, driver, arquivo("contrato.pdf", dados), QStringLiteral("Contrato"));
    // Comparing digests avoids fetching the content. Both Qt's toHex and PostgreSQL's md5 write
    // lower-case hexadecimal, so the strings can be compared directly.
    const std::string md5 =
        QCryptographicHash::hash(dados, QCryptographicHash::Md5).toHex().toStdString();
    EXPECT_EQ(anexos("md5(arquivo)"), md5);
    EXPECT_EQ(anexos("nome_arquivo"), "contrato.pdf");
    EXPECT_TRUE(detalhe()->B_ModificaAnexos->isEnabled());
    // This time the handler changes only the description and chooses no file, so the save must
    // leave the stored content alone, as the second digest check confirms.
    driver.on(QStringLiteral("F_Titulo_Pagar_Detalhe_Anexos"), [&](plat::Form& f) {
        auto& e = static_cast<payables::TF_Titulo_Pagar_Detalhe_Anexos&>(f);
        detalhe()
            ->Q_TituloPagarAnexos->fieldByName(QStringLiteral("DESCRICAO"))
            .setAsString(QStringLiteral("Contrato assinado"));
        e.B_Grava->click();
    });
    detalhe()->B_ModificaAnexosClick();
    EXPECT_EQ(anexos("descricao"), "Contrato assinado");
    EXPECT_EQ(anexos("md5(arquivo)"), md5);
}

// The stored name is "../../x.sh", but both the question and the copy on disk use only "x.sh".
// Answering No launches nothing; answering Yes writes the copy and launches it.
TEST_F(AnexoPagarTest, AStoredNameWithFoldersOpensAsItsLastPartAfterTheQuestion) {
    admin(
        "insert into talda_fin.titulo_pagar_anexos (id_titulo_pagar_anexos, "
        "sequencial_titulo_pagar, descricao, nome_arquivo, arquivo) values "
        "(nextval('talda_fin.sq_titulo_pagar_anexos'), 820001, 'Script', '../../x.sh', "
        "'echo')");
    abre();
    ScriptedDialogs dialogs;
    dialogs.expect("O anexo \"x.sh\" não é um documento conhecido", plat::mrNo);
    detalhe()->AbreAnexoTitulo();
    EXPECT_TRUE(abertos.isEmpty());
    dialogs.expect("O anexo \"x.sh\" não é um documento conhecido", plat::mrYes);
    detalhe()->AbreAnexoTitulo();
    EXPECT_FALSE(dialogs.pending());
    const QString copia = payables::TF_Titulo_Pagar_Detalhe::PastaAnexosPagar() + "x.sh";
    // Must be an ASSERT, because front() on an empty list is undefined.
    ASSERT_EQ(abertos.size(), 1);
    // Only the end is compared, as the recorded line starts with the program that opens the file.
    EXPECT_TRUE(abertos.front().endsWith(copia)) << abertos.front().toStdString();
    QFile f(copia);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), "echo");
}

// ------------------------------------------------------------------ linked documents

class VinculosPagarTest : public DocumentosPagarTest {};

TEST_F(VinculosPagarTest, AnAdvancePartlyCompensatedByADueDateRowShowsItsBalance) {
    // Turns 820002 into an advance of 1.000: origem 'A' and a cost row whose empenho belongs to a
    // group of tipo 'D'. It is used up twice, by 300 in a due-date row and by 120 paid towards
    // title 820001.
    admin(
        "insert into talda_ger.grupo_empenho (codigo_grupo_empenho, descricao, tipo) values "
        "(751, 'Adiantamentos', 'D'); "
        "insert into talda_ger.empenho (codigo_empenho, descricao, codigo_grupo_empenho) values "
        "(75001, 'Adiantamento a fornecedor', 751); "
        "update talda_fin.titulo_pagar set origem = 'A', valor = 1000 "
        "where sequencial_titulo_pagar = 820002; "
        "insert into talda_fin.custo_titulo_pagar (id_custo_titulo_pagar, sequencial_titulo_pagar, "
        "codigo_empenho, valor) values (nextval('talda_fin.sq_custo_titulo_pagar'), 820002, 75001, "
        "1000); "
        "insert into talda_mat.vencimentos_nota (sequencial_vencimento, sequencial_nota_entrada, "
        "valor, valor_pago, sequencial_titulo_pagar) values (95001, 95001, 300, 300, 820002); "
        "insert into talda_fin.pagamento_tit_com_adiantamento (sequencial_titulo_pagar, "
        "sequencial_titulo_adiantamento, valor_pago) values (820001, 820002, 120)");
    // The title was changed by SQL, so the search is repeated before its totals are read.
    pesquisa(true, true, true, 0);
    ASSERT_TRUE(titulo().locate("SEQUENCIAL_TITULO_PAGAR", {plat::Value(820002LL)}));
    detalhe()->ReabreTotal();
    plat::Query& t = *detalhe()->Q_Total;
    ASSERT_EQ(t.recordCount(), 1);
    // Compensated by the due-date row and by the title it paid.
    EXPECT_EQ(t.fieldByName("VALOR_ADIANTAMENTO").displayText(), "1.000,00");
    // 300 + 120 = 420, which leaves 1.000 - 420 = 580.
    EXPECT_EQ(t.fieldByName("T_COMPENSADO").displayText(), "420,00");
    EXPECT_EQ(t.fieldByName("SALDO").displayText(), "580,00");
    // With the 120 gone only the due-date row counts: 300 used and 700 left. Each change needs
    // another ReabreTotal() to show.
    admin("delete from talda_fin.pagamento_tit_com_adiantamento");
    detalhe()->ReabreTotal();
    EXPECT_EQ(t.fieldByName("T_COMPENSADO").displayText(), "300,00");
    EXPECT_EQ(t.fieldByName("SALDO").displayText(), "700,00");
    // A title that is no advance has no balance.
    ASSERT_TRUE(titulo().locate("SEQUENCIAL_TITULO_PAGAR", {plat::Value(kTitulo)}));
    detalhe()->ReabreTotal();
    EXPECT_TRUE(t.isEmpty());
}

TEST_F(VinculosPagarTest, TheAdvanceTitlesThatPaidATitleAndItsApprovalsAreListed) {
    admin(
        "insert into talda_fin.pagamento_tit_com_adiantamento (sequencial_titulo_pagar, "
        "sequencial_titulo_adiantamento, valor_pago) values (820001, 820002, 120), "
        "(820001, 820004, 80); "
        "insert into talda_fin.titulo_pagar_aprovacao (id_titulo_pagar_aprovacao, "
        "sequencial_titulo_pagar, tipo, usuario, data) values "
        "(nextval('talda_fin.sq_titulo_pagar_aprovacao'), 820001, 'V', 'ANA', localtimestamp(0)), "
        "(nextval('talda_fin.sq_titulo_pagar_aprovacao'), 820001, 'A', 'BIA', localtimestamp(0))");
    detalhe()->AbreDocumentos();
    plat::Query& a = *detalhe()->Q_TitulosAdiantamento;
    ASSERT_EQ(a.recordCount(), 2);
    EXPECT_EQ(a.fieldByName("NUMERO_TITULO").asString(), "PG-2");
    // The first row already carries the total of both advances, 120 + 80, and not its own 120.
    EXPECT_EQ(a.fieldByName("TOTAL_PAGO").displayText(), "200,00");
    EXPECT_TRUE(detalhe()->tabTitulosAdiantamento->tabVisible());
    QStringList tipos;
    plat::Query& h = *detalhe()->Q_HistoricoAprovacao;
    for (h.first(); !h.eof(); h.next())
        tipos << h.fieldByName("DESCRICAO").asString() + ' ' + h.fieldByName("USUARIO").asString();
    // The creation line comes from the title itself, as only the other two are inserted here.
    // Those two have the same date, because localtimestamp doesn't move within a statement, so the
    // date alone can't put 'V' before 'A'.
    EXPECT_EQ(tipos, QStringList({"Criação demo", "Visto ANA", "Aprovação BIA"}));
}

// ------------------------------------------------------------------ cheque request

class SolicitacaoChequePagarTest : public DocumentosPagarTest {
  protected:
    // The factory is global to the report module, so it is cleared here to keep later tests from
    // printing into this test's file.
    void TearDown() override {
        plat::report::setPrinterFactory({});
        DocumentosPagarTest::TearDown();
    }
    // Makes each print go to a PDF at the given path, so that no real printer is needed and a bad
    // path can stand for a failing one.
    void imprimeEm(const QString& pdf) {
        plat::report::setPrinterFactory([pdf] {
            auto p = std::make_unique<QPrinter>(QPrinter::HighResolution);
            p->setOutputFormat(QPrinter::PdfFormat);
            p->setOutputFileName(pdf);
            return p;
        });
    }
    // Leaves the edit begun by abre() first, then marks the titles one at a time: locate makes the
    // row current and the grid selects the current row.
    void seleciona(std::initializer_list<long long> chaves) {
        titulo().cancel();
        for (long long c : chaves) {
            ASSERT_TRUE(titulo().locate("SEQUENCIAL_TITULO_PAGAR", {plat::Value(c)}));
            l->Grid->setCurrentRowSelected(true);
        }
    }
    // Looks at the whole table and not just the selected titles, so a flag set on any other title
    // shows up too.
    std::string pedidos() {
        return admin(
            "select coalesce(string_agg(sequencial_titulo_pagar::text, ' ' order by "
            "sequencial_titulo_pagar), '') from "
            "talda_fin.titulo_pagar where pedido_cheque = 1");
    }
};

TEST_F(SolicitacaoChequePagarTest, APrinterThatFailsFlagsNothing) {
    // The folders sem/pasta are never created, so the PDF can't be opened for writing and the
    // print fails. No title may be flagged before the print has succeeded.
    imprimeEm(pasta_.filePath("sem/pasta/pedido.pdf"));
    seleciona({820001, 820005});
    ScriptedDialogs dialogs;
    dialogs.expectPrintSetup(plat::PrintSetup{});
    dialogs.expect("");
    l->b_solicitacaoClick();
    EXPECT_FALSE(dialogs.pending());
    EXPECT_EQ(pedidos(), "");
}

TEST_F(SolicitacaoChequePagarTest, AfterAGoodPrintExactlyTheSelectedTitlesAreFlagged) {
    const QString pdf = pasta_.filePath("pedido.pdf");
    imprimeEm(pdf);
    // Exactly these two keys must come back from pedidos(), which also proves that no unselected
    // title was flagged.
    seleciona({820001, 820005});
    ScriptedDialogs dialogs;
    dialogs.expectPrintSetup(plat::PrintSetup{});
    l->b_solicitacaoClick();
    EXPECT_FALSE(dialogs.pending());
    EXPECT_EQ(pedidos(), "820001 820005");
    EXPECT_TRUE(QFileInfo(pdf).size() > 0);
}

// ------------------------------------------------------------------ goods return

TEST_F(DocumentosPagarTest, InAGoodsReturnTheEditorsWriteIntoItsTransactionUncommitted) {
    // Puts the editors into goods return mode, in which the caller owns the transaction. The test
    // plays that caller by starting it before either editor opens.
    l->utiliza_devolucao = 1;
    plat::Database& db = plat::Database::byName(QStringLiteral("Data_Base"));
    db.startTransaction();
    ScriptedDialogs dialogs;
    ScriptedModalDriver driver;
    novaOcorrencia(driver, 9103);
    novoAnexo(dialogs, driver, arquivo("nota.pdf", "%PDF"), QStringLiteral("Nota"));
    // Both saves have run by now, and neither may have ended the transaction.
    EXPECT_TRUE(db.inTransaction());
    // The rows are written but not committed, so admin() can't see them yet. A commit inside an
    // editor would show here and would also outlive the rollback below.
    EXPECT_EQ(ocorrencias(), "");
    EXPECT_EQ(anexos("nome_arquivo"), "");
    db.rollback();
    EXPECT_EQ(ocorrencias(), "");
    EXPECT_EQ(anexos("nome_arquivo"), "");
}

}  // namespace
}  // namespace documentospagartest
