// The boleto issuing service over the demo titles: selection, numbering,
// filling, storage, e-mail and the final merge, with the shell's open and
// print recorded and every dialog scripted.
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <clocale>

#include <gtest/gtest.h>

#include "BoletoDemoFixture.h"
#include "billing/boBoletoSaida.h"
#include "boleto/U_EdocImpressaoBoleto.h"
#include "boleto/U_MensagemNossoNumero.h"
#include "core/Error.h"
#include "db/Database.h"
#include "frame/U_TALDA.h"
#include "shell/Shell.h"
#include "support/DemoData.h"
#include "support/FrameFixture.h"
#include "support/Scripted.h"

namespace {

using boleto::TF_eDocImpressaoBoleto;

// Gives each test the issuing form and replaces the shell's runner with one that only records.
// Every launch lands in chamadas as the program followed by its arguments, and reports success, so
// no viewer or printer is started.
class BoletoTest : public boletodemo::BoletoDemoTest {
  protected:
    void SetUp() override {
        BoletoDemoTest::SetUp();
        // The runner is replaced before the form exists. The lambda holds this, so the previous
        // runner, kept here, must be put back before the fixture is destroyed.
        anterior_ =
            plat::shell::setRunner([this](const QString& programa, const QStringList& args) {
                chamadas.push_back(QStringList{programa} + args);
                return true;
            });
        f = plat::Form::create<TF_eDocImpressaoBoleto>();
    }
    void TearDown() override {
        // The form goes while the recorder is still installed, then the runner is restored, and
        // the frame is torn down last.
        f->release();
        plat::shell::setRunner(anterior_);
        FrameTest::TearDown();
    }
    // Fills selection list 10, from which the issuing run takes its titles. Clearing it first
    // makes a second call replace the selection instead of adding to it; an empty argument leaves
    // nothing selected.
    void lista(std::initializer_list<qint64> titulos) {
        frame::ClearInList(10);
        for (qint64 t : titulos)
            frame::AddToInList(10, plat::Value(static_cast<long long>(t)));
    }
    // Runs the issue with base date 2027-02-01. regerar false reuses a stored boleto instead of
    // drawing a new one, and enviar queues the e-mail. Among the values of opcao, 0 charges the
    // original value and 2 the updated one.
    bool gera(bool regerar = true, bool enviar = true, int opcao = 0) {
        return f->GerarBoleto("M", "V", opcao, QDateTime(QDate(2027, 2, 1), QTime()),
                              "Reemissão pedida", regerar, enviar, false);
    }
    std::string um(const std::string& s) { return sql(s); }
    // std::stoi throws on empty text, so the query has to return a number, as count(*) does even
    // when no row matches.
    int conta(const std::string& s) { return std::stoi(sql(s)); }

    TF_eDocImpressaoBoleto* f = nullptr;
    std::vector<QStringList> chamadas;

  private:
    plat::shell::Runner anterior_;
};

// Writes the bytes to a temporary file and has pdftotext send the text to standard output, which
// "-" asks for. The file is closed first so that the bytes are on disk when the program reads
// them, and the directory disappears on return.
QString textoPdf(const QByteArray& pdf) {
    QTemporaryDir dir;
    QFile arq(dir.filePath("b.pdf"));
    arq.open(QIODevice::WriteOnly);
    arq.write(pdf);
    arq.close();
    QProcess p;
    p.start("pdftotext", {arq.fileName(), "-"});
    p.waitForFinished(30000);
    return QString::fromUtf8(p.readAllStandardOutput());
}

// Fetches the newest stored boleto of a title, the one with the highest id, since each new issue
// adds a row. The bytes travel as hexadecimal because results arrive here as text.
QByteArray boletoGravado(PGconn* c, qint64 titulo) {
    const std::string hex = testsupport::exec(
        c,
        "SELECT encode(boleto_impresso, 'hex') FROM talda_fin.titulo_receber_boleto "
        "WHERE sequencial_titulo_receber = " +
            std::to_string(titulo) + " ORDER BY id_titulo_receber_boleto DESC LIMIT 1");
    return QByteArray::fromHex(QByteArray::fromStdString(hex));
}

// Follows one title through the whole run: the number drawn, the stored boleto, the queued e-mail
// and the opened file. A second run then prints instead, without e-mail, and must leave the number
// as it was.
TEST_F(BoletoTest, TituloItauNumeradoGravadoEnviadoEAberto) {
    lista({90201});
    // 0 opens the finished file and 1 sends it to the printer, as the two programs recorded below
    // show.
    f->Imprimir = 0;
    EXPECT_TRUE(gera());
    EXPECT_EQ(um("SELECT numero_titulo_banco FROM talda_fin.titulo_receber WHERE "
                 "sequencial_titulo_receber = 90201"),
              "1001");
    EXPECT_EQ(conta("SELECT count(*) FROM talda_fin.titulo_receber_boleto WHERE "
                    "sequencial_titulo_receber = 90201"),
              1);
    const QString linha =
        QString::fromStdString(um("SELECT linha_digitavel_boleto FROM talda_fin.titulo_receber "
                                  "WHERE sequencial_titulo_receber = 90201"));
    // The typed line has 47 digits, and three dots and four spaces bring it to 54 characters. It
    // begins with the bank, 341, then the currency digit 9 and the first digit of the bank's own
    // field.
    ASSERT_EQ(linha.size(), 54);
    EXPECT_TRUE(linha.startsWith("34191"));
    // The line stored on the title must be the very one printed on the boleto.
    EXPECT_TRUE(textoPdf(boletoGravado(conn.get(), 90201)).contains(linha));
    // The first two values are the arguments passed by gera; the third is the title's own amount.
    EXPECT_EQ(um("SELECT origem || '|' || justificativa || '|' || valor_boleto FROM "
                 "talda_fin.titulo_receber_boleto "
                 "WHERE sequencial_titulo_receber = 90201"),
              "M|Reemissão pedida|1250.00");
    // One notification to the client's financial address, with the PDF.
    EXPECT_EQ(um("SELECT count(*) || '|' || min(chave) FROM talda.notificacao WHERE tabela = "
                 "'TALDA_FIN.TITULO_RECEBER'"),
              "1|90201");
    EXPECT_EQ(conta("SELECT count(*) FROM talda.notificacao_anexo"), 1);
    // The run launches one program, for the merged file, and not one for each boleto.
    ASSERT_EQ(chamadas.size(), 1u);
    EXPECT_EQ(chamadas[0][0], "xdg-open");
    // path() returns the folder without its final slash, while PastaPrivada() ends in one.
    EXPECT_EQ(QFileInfo(chamadas[0][1]).path() + '/', billing::PastaPrivada());
    EXPECT_TRUE(QFileInfo(chamadas[0][1]).fileName().startsWith("Merge"));

    // Printing instead of opening.
    chamadas.clear();
    f->Imprimir = 1;
    EXPECT_TRUE(gera(true, false));
    ASSERT_EQ(chamadas.size(), 1u);
    EXPECT_EQ(chamadas[0][0], "lp");
    // A title keeps the nosso número the bank knows it by.
    EXPECT_EQ(um("SELECT numero_titulo_banco FROM talda_fin.titulo_receber WHERE "
                 "sequencial_titulo_receber = 90201"),
              "1001");
}

// With nothing selected the outcome depends on the flag: set, the message is thrown as an error
// for the calling screen to handle; clear, it is shown in a dialog and the run ends in a silent
// abort. Neither way stores or opens anything.
TEST_F(BoletoTest, ListaVaziaAvisaOuLevantaSemGravar) {
    lista({});
    f->ImpressaoBoletoPelaTelaTituloReceber = true;
    try {
        gera();
        // Reached only if gera returns, which would mean that the empty selection went unnoticed.
        FAIL() << "sem exceção";
    } catch (const plat::Error& e) {
        EXPECT_EQ(e.message(), "Não há boletos a serem impressos!");
    }
    f->ImpressaoBoletoPelaTelaTituloReceber = false;
    testsupport::ScriptedDialogs d;
    d.expect("Não há boletos a serem impressos!");
    EXPECT_THROW(gera(), plat::SilentAbort);
    EXPECT_FALSE(d.pending());
    EXPECT_EQ(conta("SELECT count(*) FROM talda_fin.titulo_receber_boleto WHERE "
                    "sequencial_titulo_receber > 90200"),
              0);
    EXPECT_TRUE(chamadas.empty());
}

TEST_F(BoletoTest, TituloComDuasNotasSaiUmaVez) {
    // Links title 90202 to two invoices. A query joining titles to invoices then yields the title
    // twice, and the run still has to handle it once.
    sql("INSERT INTO talda_mat.nota_saida (sequencial_nota_saida, codigo_empresa, numero_nota) "
        "VALUES (9101, 1, 555001), (9102, 1, 555002);"
        "INSERT INTO talda_fin.relacionamento_titulo_receber (id_relacionamento_titulo_receb, "
        "sequencial_titulo_receber, sequencial_nota_saida) VALUES (9101, 90202, 9101), (9102, "
        "90202, 9102)");
    lista({90202});
    f->Imprimir = 0;
    EXPECT_TRUE(gera());
    EXPECT_EQ(conta("SELECT count(*) FROM talda_fin.titulo_receber_boleto WHERE "
                    "sequencial_titulo_receber = 90202"),
              1);
    EXPECT_EQ(conta("SELECT count(*) FROM talda.notificacao"), 1);
    // 5001 is the first number drawn for this title from the demo data, so the bank's counter
    // moved by a single step.
    EXPECT_EQ(um("SELECT numero_boleto FROM talda_fin.banco WHERE codigo_banco = 1"), "5001");
}

// Both titles are filled into the same model one after the other. Guarantor and observation are
// set only for the first one's account and bank, so a value not cleared between titles would show
// up in the second.
TEST_F(BoletoTest, AvalistaNaoPassaDeUmTituloAoOutro) {
    sql("UPDATE talda_fin.conta_corrente SET imprime_sacador_avalista = 1, sacador_avalista = "
        "'Avalista Exemplo Ltda', "
        "sacador_avalista_cnpj = '11.222.333/0001-81' WHERE sequencial_conta_corrente = 3;"
        "UPDATE talda_fin.banco SET observacao_boleto = 'Frase do Itaú.' WHERE codigo_banco = 341");
    // The order matters: the title with a guarantor has to come before the one without.
    lista({90201, 90203});
    f->Imprimir = 0;
    EXPECT_TRUE(gera(true, false));
    EXPECT_TRUE(textoPdf(boletoGravado(conn.get(), 90201)).contains("AVALISTA EXEMPLO"));
    EXPECT_FALSE(textoPdf(boletoGravado(conn.get(), 90203)).contains("AVALISTA EXEMPLO"));
    // After the run the model still holds the last title, 90203, whose guarantor must be empty.
    EXPECT_TRUE(f->boBoleto->SacadoAvalista.Nome.isEmpty());
    // Nor does the first title's observation reach the second's stored lines.
    EXPECT_EQ(um("SELECT string_agg(coalesce(linha_instrucao_1, '-'), '|' ORDER BY "
                 "sequencial_titulo_receber) "
                 "FROM talda_fin.titulo_receber_boleto WHERE sequencial_titulo_receber IN (90201, "
                 "90203)"),
              "Frase do Itaú.|-");
}

// Checks which bank code and wallet are printed for banks with special rules. Two new banks, each
// numbering by account, take over existing demo titles.
TEST_F(BoletoTest, TabelaDePreenchimento) {
    // Bank 741 prints as 237 with wallet 19; 399 is CSB registered, CNR not.
    sql("INSERT INTO talda_fin.banco (codigo_banco, nome) VALUES (741, 'Banco 741');"
        "INSERT INTO talda_fin.conta_corrente (sequencial_conta_corrente, codigo_banco, "
        "sequencial_agencia, "
        "codigo_empresa, numero_conta, digito_conta, nome, codigo_cedente, digito_cedente) "
        "VALUES (741, 741, 2, 1, '98765', '4', 'Conta 741', '0098765', '4');"
        "UPDATE talda_fin.banco SET tipo_numeracao_boleto = 'C' WHERE codigo_banco = 741;"
        "UPDATE talda_fin.titulo_receber SET codigo_banco = 741, sequencial_conta_corrente = 741 "
        "WHERE sequencial_titulo_receber = 90203;"
        "INSERT INTO talda_fin.banco (codigo_banco, nome, tipo_numeracao_boleto) VALUES (107, "
        "'Banco 107', 'C');"
        "INSERT INTO talda_fin.conta_corrente (sequencial_conta_corrente, codigo_banco, "
        "sequencial_agencia, "
        "codigo_empresa, numero_conta, digito_conta, nome, codigo_cedente, digito_cedente) "
        "VALUES (107, 107, 2, 1, '98767', '0', 'Conta 107', '0098767', '0');"
        "UPDATE talda_fin.titulo_receber SET codigo_banco = 107, sequencial_conta_corrente = 107, "
        "id_especie_cobranca = 1 WHERE sequencial_titulo_receber = 90202");
    // 90207 goes last because its values are read from the form and not from a stored boleto.
    lista({90202, 90203, 90206, 90207});
    f->Imprimir = 0;
    EXPECT_TRUE(gera(true, false));
    struct Caso {
        qint64 titulo;
        const char* banco;
        const char* carteira;
    };
    // The model of the last title stays on the form; the others are read
    // back from what each boleto printed.
    EXPECT_EQ(f->boBoleto->Cedente.ContaBancaria.Banco.Codigo(), "399");
    EXPECT_EQ(f->boBoleto->Carteira, "CNR");
    // Title 90202 was moved to bank 107 and prints as 237 with wallet 09; 90203 was moved to 741
    // and prints as 237 with wallet 19. The printed code includes its check digit, as in "237-2".
    for (const Caso& c :
         {Caso{90202, "237-2", "09"}, Caso{90203, "237-2", "19"}, Caso{90206, "399-9", "CSB"}}) {
        const QString texto = textoPdf(boletoGravado(conn.get(), c.titulo));
        EXPECT_TRUE(texto.contains(c.banco)) << c.titulo;
        EXPECT_TRUE(texto.contains(c.carteira)) << c.titulo;
    }
}

// Stored instruction lines are cut at each '.', so a text without one yields no line at all,
// although it is still printed whole on the boleto.
TEST_F(BoletoTest, ObservacaoSemPontoGuardaOitoLinhasVazias) {
    sql("UPDATE talda_fin.banco SET observacao_boleto = 'Não receber após 30 dias' WHERE "
        "codigo_banco = 341");
    lista({90201});
    f->Imprimir = 0;
    EXPECT_TRUE(gera(true, false));
    // concat_ws skips nulls but keeps empty texts. An empty result therefore means that all eight
    // columns are null; eight empty texts would have given seven bars.
    EXPECT_EQ(um("SELECT concat_ws('|', linha_instrucao_1, linha_instrucao_2, linha_instrucao_3, "
                 "linha_instrucao_4, "
                 "linha_instrucao_5, linha_instrucao_6, linha_instrucao_7, linha_instrucao_8) "
                 "FROM talda_fin.titulo_receber_boleto WHERE sequencial_titulo_receber = 90201"),
              "");
    EXPECT_TRUE(textoPdf(boletoGravado(conn.get(), 90201)).contains("Não receber após 30 dias"));

    // Two sentences: each up to its '.', the rest dropped.
    sql("UPDATE talda_fin.banco SET observacao_boleto = 'Primeira frase. Segunda frase. sobra' "
        "WHERE codigo_banco = 341");
    EXPECT_TRUE(gera(true, false));
    // This run added a second row for the title, so the newest is chosen by id. The blank after
    // the first '.' is not kept in the second line, and "sobra", which has no '.', is stored
    // nowhere.
    EXPECT_EQ(um("SELECT linha_instrucao_1 || '|' || linha_instrucao_2 || '|' || "
                 "coalesce(linha_instrucao_3, '') "
                 "FROM talda_fin.titulo_receber_boleto WHERE sequencial_titulo_receber = 90201 "
                 "ORDER BY id_titulo_receber_boleto DESC LIMIT 1"),
              "Primeira frase.|Segunda frase.|");
}

// With the updated value the amount already includes interest, fine and deductions. The boleto
// therefore falls due on the base date, and the separate discount, rebate and interest fields must
// be zero, or they would be applied twice.
TEST_F(BoletoTest, ValorAtualizadoVenceNaDataBaseSemDescontoNemJuros) {
    sql("UPDATE talda_fin.titulo_receber SET desconto = 10, data_desconto = timestamp '2027-01-05' "
        "WHERE sequencial_titulo_receber = 90201");
    lista({90201});
    f->Imprimir = 0;
    EXPECT_TRUE(gera(true, false, 2));
    // Refers to the model on the form, which the second run fills again, so these checks must come
    // before it.
    const billing::TboTitulo& b = *f->boBoleto;
    EXPECT_EQ(b.DataVencimento.date(), QDate(2027, 2, 1));
    EXPECT_EQ(b.ValorDesconto, plat::Currency());
    EXPECT_EQ(b.ValorAbatimento, plat::Currency());
    EXPECT_EQ(b.ValorMoraJuros, plat::Currency());
    // The two lines read next are counted from the end; without them the index would be out of
    // range.
    ASSERT_GE(b.Instrucoes.size(), 2);
    EXPECT_EQ(
        b.Instrucoes.at(b.Instrucoes.size() - 2),
        "ESTE BOLETO DESTINA-SE A PAGAMENTO EXCLUSIVO ATÉ A DATA EXPRESSA NO CAMPO VENCIMENTO.");
    EXPECT_EQ(b.Instrucoes.last(), "VALOR COBRADO ATUALIZADO COM JUROS, MULTA E DEDUÇÕES DEVIDOS.");

    // The original value keeps the discount.
    EXPECT_TRUE(gera(true, false, 0));
    // The discount of 10 is a percentage: 10% of 1250.00 is 125.00.
    EXPECT_EQ(f->boBoleto->ValorDesconto, plat::Currency::fromDouble(125.00));
}

TEST_F(BoletoTest, ReusaOBoletoMaisNovoDentroDaPastaTemporaria) {
    // Three stored boletos: one older, and two created at the same moment. Between those two the
    // higher id, 5003, must win.
    sql("INSERT INTO talda_fin.titulo_receber_boleto (id_titulo_receber_boleto, "
        "sequencial_titulo_receber, "
        "boleto_impresso, nome_arquivo, data_criacao) VALUES "
        "(5001, 90204, convert_to('velho', 'UTF8'), 'velho.pdf', timestamp '2026-12-01 10:00:00'),"
        "(5002, 90204, convert_to('empate-a', 'UTF8'), 'a.pdf', timestamp '2026-12-02 10:00:00'),"
        "(5003, 90204, convert_to('empate-b', 'UTF8'), 'b.pdf', timestamp '2026-12-02 10:00:00')");
    const QString caminho = f->carregarBoleto(90204);
    EXPECT_EQ(caminho, billing::PastaPrivada() + "b.pdf");
    QFile arq(caminho);
    ASSERT_TRUE(arq.open(QIODevice::ReadOnly));
    EXPECT_EQ(arq.readAll(), "empate-b");

    // regerar false: the stored boleto is what is merged; these are no PDF,
    // so the merge fails and the run says so, without opening anything.
    lista({90204});
    f->Imprimir = 0;
    {
        // The scripted dialogs are limited to this block, as the runs after it are expected to
        // show none.
        testsupport::ScriptedDialogs d;
        d.expect("não foi possível uni-los");
        EXPECT_FALSE(gera(false, false));
    }
    // Still the three rows inserted above: reusing a stored boleto neither draws nor stores, and
    // the title gets no number.
    EXPECT_EQ(conta("SELECT count(*) FROM talda_fin.titulo_receber_boleto WHERE "
                    "sequencial_titulo_receber = 90204"),
              3);
    EXPECT_TRUE(um("SELECT coalesce(numero_titulo_banco, '') FROM talda_fin.titulo_receber "
                   "WHERE sequencial_titulo_receber = 90204")
                    .empty());
    EXPECT_TRUE(chamadas.empty());

    // A real stored boleto is reused: nothing new is drawn or stored.
    lista({90205});
    // Issues 90205 once, so that a true PDF is stored for the next run to reuse.
    EXPECT_TRUE(gera(true, false));
    const std::string numero = um(
        "SELECT numero_boleto FROM talda_fin.conta_corrente WHERE sequencial_conta_corrente = 12");
    // Forgets the first run's launch, so that the single call counted below belongs to the run
    // that reuses.
    chamadas.clear();
    EXPECT_TRUE(gera(false, false));
    EXPECT_EQ(conta("SELECT count(*) FROM talda_fin.titulo_receber_boleto WHERE "
                    "sequencial_titulo_receber = 90205"),
              1);
    // An unchanged counter shows that the second run drew no number.
    EXPECT_EQ(um("SELECT numero_boleto FROM talda_fin.conta_corrente WHERE "
                 "sequencial_conta_corrente = 12"),
              numero);
    ASSERT_EQ(chamadas.size(), 1u);
    EXPECT_TRUE(QFileInfo(chamadas[0][1]).fileName().startsWith("Merge"));

    // A stored name of blanks counts as none: the file then gets a generated name that starts with
    // "Tit" and the title's number.
    sql("UPDATE talda_fin.titulo_receber_boleto SET nome_arquivo = '  ' WHERE "
        "id_titulo_receber_boleto = 5003");
    const QString gerado = QFileInfo(f->carregarBoleto(90204)).fileName();
    EXPECT_TRUE(gerado.startsWith("Tit90204")) << gerado.toStdString();
    EXPECT_TRUE(gerado.endsWith(".pdf"));

    sql("UPDATE talda_fin.titulo_receber_boleto SET nome_arquivo = '../../x.pdf' WHERE "
        "id_titulo_receber_boleto = 5003");
    // Only the last part of the stored name is used, so "../../x.pdf" becomes x.pdf inside the
    // private folder.
    EXPECT_EQ(f->carregarBoleto(90204), billing::PastaPrivada() + "x.pdf");
    // A title without a stored boleto gives an empty path, and ImprimeBoletoGerado below answers
    // false for it.
    EXPECT_TRUE(f->carregarBoleto(90206).isEmpty());

    chamadas.clear();
    EXPECT_TRUE(f->ImprimeBoletoGerado(90204, true));
    ASSERT_EQ(chamadas.size(), 1u);
    // Here the stored file itself is opened, not a merged one.
    EXPECT_EQ(chamadas[0], (QStringList{"xdg-open", billing::PastaPrivada() + "x.pdf"}));
    EXPECT_FALSE(f->ImprimeBoletoGerado(90206, true));
}

// The next number is ultimo + 1, compared with fim. At 99 of 100 the next is 100, the last one:
// the message appears but the answer is false. At 100 of 100 the next would be 101, past the end,
// and the answer is true.
TEST_F(BoletoTest, FaixaDoNossoNumero) {
    struct Caso {
        const char* tipo;
        int ultimo;
        int fim;
        int resta;
        int flag;
        const char* mensagem;  // "" when nothing is shown
        bool resposta;
    };
    const Caso casos[] = {
        {"B", 99, 100, 0, 0, "A faixa de nosso-número acabou!", false},
        {"B", 100, 100, 0, 0, "A faixa de nosso-número acabou!", true},
        {"B", 90, 100, 10, 1, "A faixa de nosso-número atual está acabando!!", false},
        {"B", 90, 100, 10, 0, "", false},
        {"C", 99, 100, 0, 0,
         "A faixa de nosso-número da conta corrente 11223-5 (Itaú Cobrança Insumos) acabou!",
         false},
    };
    // Both counters get the same value, so tipo alone decides which one is used: B for the bank's,
    // C for the account's, whose message also names the account. The limit and the warning
    // settings are read from the account in both cases.
    for (const Caso& c : casos) {
        sql("UPDATE talda_fin.banco SET tipo_numeracao_boleto = '" + std::string(c.tipo) +
            "', numero_boleto = " + std::to_string(c.ultimo) +
            " WHERE codigo_banco = 341;"
            "UPDATE talda_fin.conta_corrente SET numero_boleto = " +
            std::to_string(c.ultimo) + ", nosso_numero_fim = " + std::to_string(c.fim) +
            ", quantidade_resta_msg = " + std::to_string(c.resta) +
            ", flag_mensagem = " + std::to_string(c.flag) + " WHERE sequencial_conta_corrente = 3");
        QString mostrada;
        testsupport::ScriptedModalDriver driver;
        // Keeps the text of the warning window. mostrada is new for each case and stays empty if
        // the window never opens.
        driver.on("TF_MensagemNossoNumero", [&](plat::Form& form) {
            mostrada = static_cast<boleto::TF_MensagemNossoNumero&>(form).lblMensagem->caption();
        });
        EXPECT_EQ(f->VerificarFaixaNossoNumero(341, 3), c.resposta) << c.mensagem;
        // Only the first line is compared. For the case with the flag off, the first line of an
        // empty text is empty too, which matches the "" in the table.
        EXPECT_EQ(mostrada.section('\r', 0, 0), QString::fromUtf8(c.mensagem));
        if (!mostrada.isEmpty()) {
            // The number shown as current is the next one to be drawn: with ultimo 99 the text
            // says 100, and the limit is 100.
            EXPECT_TRUE(mostrada.contains(
                QString(" Atual  -> %1\r Limite -> %2").arg(c.ultimo + 1).arg(c.fim)));
            EXPECT_TRUE(mostrada.endsWith(
                "Entre em contato com o Banco Itaú Unibanco S.A., para obter uma nova faixa."));
        }
    }
    sql("UPDATE talda_fin.conta_corrente SET nosso_numero_fim = NULL WHERE "
        "sequencial_conta_corrente = 3");
    // Without an end there is no range to run out of.
    EXPECT_FALSE(f->VerificarFaixaNossoNumero(341, 3));
}

TEST_F(BoletoTest, SorteioAlemDaFaixaRecusadoSemGravar) {
    // The counter already stands at the end of the range, 1 to 100, so the next draw would give
    // 101.
    sql("UPDATE talda_fin.banco SET numero_boleto = 100 WHERE codigo_banco = 341;"
        "UPDATE talda_fin.conta_corrente SET nosso_numero_ini = 1, nosso_numero_fim = 100 "
        "WHERE sequencial_conta_corrente = 3");
    lista({90201});
    f->Imprimir = 0;
    try {
        gera(true, false);
        FAIL() << "sem exceção";
    } catch (const plat::Error& e) {
        // In an issuing run the exhausted range is raised as an error, which carries the same
        // message as the warning window.
        EXPECT_TRUE(e.message().contains("A faixa de nosso-número acabou!"))
            << e.message().toStdString();
    }
    EXPECT_EQ(conta("SELECT count(*) FROM talda_fin.titulo_receber_boleto WHERE "
                    "sequencial_titulo_receber = 90201"),
              0);
    // '-' stands for null: the title received no number, and the check before shows that no boleto
    // was stored.
    EXPECT_EQ(um("SELECT coalesce(numero_titulo_banco, '-') FROM talda_fin.titulo_receber "
                 "WHERE sequencial_titulo_receber = 90201"),
              "-");
}

// Drawing a number commits the transaction that is open on the connection, including changes the
// caller made earlier. Callers can therefore not roll back their own work after this call.
TEST_F(BoletoTest, NossoNumeroConfirmaATransacaoAberta) {
    plat::Database& db = plat::Database::byName("Data_Base");
    lista({90202});
    db.startTransaction();
    // A change to an unrelated title, pending when the number is drawn, serves to show what gets
    // committed.
    db.execute(
        "UPDATE talda_fin.titulo_receber SET observacao = 'alterado antes' WHERE "
        "sequencial_titulo_receber = 90205");
    f->Q_Impressao_Boleto_Laser.close();
    // GerarNossoNumero takes the title from the current row of this query, which an issuing run
    // would have opened; here one row with the key is enough.
    f->Q_Impressao_Boleto_Laser.sql().setText(
        "SELECT sequencial_titulo_receber FROM talda_fin.titulo_receber WHERE "
        "sequencial_titulo_receber = 90202");
    f->Q_Impressao_Boleto_Laser.open();
    EXPECT_EQ(f->GerarNossoNumero(), "5001");
    EXPECT_FALSE(db.inTransaction());
    // Another connection sees both the number and the caller's own change.
    testsupport::Conn outra = testDb->connect();
    EXPECT_EQ(testsupport::exec(outra.get(),
                                "SELECT observacao FROM talda_fin.titulo_receber "
                                "WHERE sequencial_titulo_receber = 90205"),
              "alterado antes");
    EXPECT_EQ(testsupport::exec(outra.get(),
                                "SELECT numero_titulo_banco FROM talda_fin.titulo_receber "
                                "WHERE sequencial_titulo_receber = 90202"),
              "5001");
}

// Amounts in the observation must use the decimal comma even when the process runs in the C
// locale, so the format cannot come from the system settings.
TEST_F(BoletoTest, VariaveisDaObservacaoEmPtBrSemLocale) {
    const char* anterior = std::setlocale(LC_ALL, nullptr);
    // The text returned by setlocale may be overwritten by the next call, so it is copied before
    // the locale is changed.
    const std::string salvo = anterior ? anterior : "C";
    std::setlocale(LC_ALL, "C");
    // The two fines differ on purpose, to show which one each marker uses: <multa> gives the 2 of
    // the charge type, while <valor multa> gives the title's 10% of 1250.00, that is 125,00.
    sql("UPDATE talda_fin.titulo_receber SET multa = 10 WHERE sequencial_titulo_receber = 90201;"
        "UPDATE talda_fin.especie_cobranca SET multa = 2 WHERE id_especie_cobranca = 11");
    lista({90201});
    // No issuing run comes before the calls below, so the form's query is opened by hand, with the
    // base date and value option it needs as parameters.
    f->Q_Impressao_Boleto_Laser.close();
    f->Q_Impressao_Boleto_Laser.sql().setText(f->sql_boleto_laser);
    frame::ToggleSqlHints(f->Q_Impressao_Boleto_Laser, {"CRITERIO-01"}, false);
    f->Q_Impressao_Boleto_Laser.paramByName("DATA_BASE")
        .setAsDateTime(QDateTime(QDate(2027, 2, 1), QTime()));
    f->Q_Impressao_Boleto_Laser.paramByName("OPCAO_VALOR").setAsInteger(0);
    f->Q_Impressao_Boleto_Laser.open();
    // The amount marker works with a space or an underscore. The invoice marker disappears because
    // there is no invoice number to show, which leaves nothing after the last bar.
    EXPECT_EQ(
        f->SubstituirVariaveisObservacao(
            "<multa>|<valor multa>|<valor_multa>|<codigo cliente>|<numero nota>", 90201, 0, 0),
        "2,00|125,00|125,00|10002|");
    // The title has no rebate, so the marker is replaced by nothing, yet the flag checked next is
    // still set: it records that the marker was present.
    EXPECT_EQ(f->SubstituirVariaveisObservacao("Abatimento<valor abatimento>.", 90201, 1, 1),
              "Abatimento.");
    EXPECT_EQ(f->ObservacaoValorAbatimento, 1);
    EXPECT_EQ(f->SubstituirVariaveisObservacao("<dias protesto>", 90201, 1, 0),
              "Sujeito a Protesto após 5 dias do Vencimento");
    EXPECT_EQ(f->ObservacaoDiasProtesto, 1);
    // A text without markers comes back unchanged, and the flag left at 1 by the previous call
    // returns to 0.
    EXPECT_EQ(f->SubstituirVariaveisObservacao("sem marcas", 90201, 0, 0), "sem marcas");
    EXPECT_EQ(f->ObservacaoDiasProtesto, 0);
    std::setlocale(LC_ALL, salvo.c_str());
}

// Takes the e-mail step alone through its outcomes: sending not wanted, sent, switched off for the
// company, and no sender configured. Only the last one answers false.
TEST_F(BoletoTest, EmailParaOsEnderecosFinanceiros) {
    const std::string entidade =
        um("SELECT c.id_entidade FROM talda_fin.cliente c JOIN talda_fin.titulo_receber t "
           "ON t.codigo_cliente = c.codigo_cliente WHERE t.sequencial_titulo_receber = 90201");
    // The client's demo addresses are removed first, so the recipients can be compared as one
    // exact text. Of the three new ones, only the two marked 'FI' may receive the boleto.
    sql("DELETE FROM talda_ven.entidade_email WHERE id_entidade = " + entidade +
        ";"
        "INSERT INTO talda_ven.entidade_email (id_entidade_email, id_entidade, tipo_mail, email) "
        "VALUES "
        "(9001, " +
        entidade + ", 'FI', 'a@cliente.example.com'), (9002, " + entidade +
        ", 'CO', 'outro@cliente.example.com'), (9003, " + entidade +
        ", 'FI', 'b@cliente.example.com')");
    QTemporaryDir dir;
    const QString pdf = dir.filePath("boleto.pdf");
    QFile arq(pdf);
    arq.open(QIODevice::WriteOnly);
    arq.write("%PDF-1.4");
    arq.close();

    // Not wanting to send counts as success: the answer is true and nothing is queued.
    EXPECT_TRUE(f->GerarNotificacaoEnvioBoleto(90201, false));
    EXPECT_EQ(conta("SELECT count(*) FROM talda.notificacao"), 0);

    EXPECT_TRUE(f->GerarNotificacaoEnvioBoleto(90201, pdf, true));
    // The 'FI' addresses are joined with ';', and the 'CO' address that lies between them is left
    // out.
    EXPECT_EQ(um("SELECT destinatario || '|' || remetente FROM talda.notificacao"),
              "a@cliente.example.com;b@cliente.example.com|cobranca@empresa.example.com.br");
    const std::string mensagem = um("SELECT mensagem FROM talda.notificacao");
    // The message names the file without its folder, and the absence of '<' shows that no marker
    // was left unreplaced.
    EXPECT_NE(mensagem.find("(boleto.pdf)"), std::string::npos) << mensagem;
    EXPECT_EQ(mensagem.find("<"), std::string::npos) << mensagem;
    EXPECT_EQ(conta("SELECT count(*) FROM talda.notificacao_anexo"), 1);

    // A company without boleto e-mail: true, nothing written.
    sql("UPDATE talda_fin.parametros SET enviar_email_boleto = 0 WHERE codigo_empresa = 1");
    EXPECT_TRUE(f->GerarNotificacaoEnvioBoleto(90201, pdf, true));
    // Still the one notification queued above.
    EXPECT_EQ(conta("SELECT count(*) FROM talda.notificacao"), 1);

    // No default sender: false, nothing queued.
    sql("UPDATE talda_fin.parametros SET enviar_email_boleto = 1 WHERE codigo_empresa = 1;"
        "UPDATE talda.processo_notificacao SET remetente_default = NULL");
    EXPECT_FALSE(f->GerarNotificacaoEnvioBoleto(90201, pdf, true));
    EXPECT_EQ(conta("SELECT count(*) FROM talda.notificacao"), 1);
}

// While ID_SERASA_PEFIN_ITEM is set, the boleto belongs to that item: its line, image and place of
// payment are stored there, and the title gets no boleto row.
TEST_F(BoletoTest, BoletoDoItemPefinFicaNoItem) {
    sql("INSERT INTO talda_fin.serasa_pefin (id_serasa_pefin) VALUES (77);"
        "INSERT INTO talda_fin.serasa_pefin_item (id_serasa_pefin_item, id_serasa_pefin, "
        "indicador_tipo_comunicado, sequencial_titulo_receber) VALUES (77, 77, 'I', 90201);"
        "UPDATE talda_fin.titulo_receber SET linha_digitavel_boleto = 'anterior' WHERE "
        "sequencial_titulo_receber = 90201");
    lista({90201});
    f->ID_SERASA_PEFIN_ITEM = 77;
    f->Imprimir = 0;
    EXPECT_TRUE(gera(true, false));
    // The text 'anterior' was put there beforehand, so finding it again shows that the run did not
    // write the title's line.
    EXPECT_EQ(um("SELECT linha_digitavel_boleto FROM talda_fin.titulo_receber WHERE "
                 "sequencial_titulo_receber = 90201"),
              "anterior");
    EXPECT_EQ(conta("SELECT count(*) FROM talda_fin.titulo_receber_boleto WHERE "
                    "sequencial_titulo_receber = 90201"),
              0);
    // The item holds the full line of 54 characters, and true says that the printed boleto is
    // there.
    EXPECT_EQ(um("SELECT length(linha_digitavel) || '|' || (boleto_impresso IS NOT NULL) || '|' || "
                 "local_pagamento "
                 "FROM talda_fin.serasa_pefin_item WHERE id_serasa_pefin_item = 77"),
              "54|true|APÓS O VENCIMENTO PAGUE SOMENTE NO ITAÚ");
}

}  // namespace
