// The boleto issuing service when things go wrong around it: two clerks on
// one title, a disk that fills up while a PDF is written, another user's
// files in the shared temporary folder, an account whose outside component
// is missing, and a print system that would fit the page to its paper.
#include <sys/resource.h>
#include <sys/stat.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <atomic>
#include <chrono>
#include <csignal>
#include <thread>

#include <gtest/gtest.h>

#include "BoletoDemoFixture.h"
#include "boleto/U_CobreBemX.h"
#include "boleto/U_EdocImpressaoBoleto.h"
#include "core/Error.h"
#include "frame/U_TALDA.h"
#include "shell/Shell.h"
#include "support/DemoData.h"
#include "support/FrameFixture.h"
#include "support/Scripted.h"

namespace emissaofalhastest {

using boleto::TF_eDocImpressaoBoleto;
using testsupport::ScriptedDialogs;

// Every file the test process writes stops at `bytes`, as on a full disk: the
// write fails (no signal) and the file keeps what was written before.
class LimiteDeArquivo {
  public:
    // The old limit and the old signal handler are read first, since the destructor can put back
    // only what was saved here.
    explicit LimiteDeArquivo(rlim_t bytes) {
        getrlimit(RLIMIT_FSIZE, &anterior_);
        // SIGXFSZ ends the process by default when a write passes the limit. Ignored, it leaves
        // the write to fail with an error code, which is what a full disk looks like to the
        // writing code.
        sinal_ = std::signal(SIGXFSZ, SIG_IGN);
        rlimit limite = anterior_;
        // Only the soft limit goes down. An unprivileged process may raise its soft limit again up
        // to the hard one, but could not raise a lowered hard limit, and the destructor would
        // fail.
        limite.rlim_cur = bytes;
        setrlimit(RLIMIT_FSIZE, &limite);
    }
    ~LimiteDeArquivo() {
        // The limit goes back before the handler: the other way round, a write between the two
        // steps could meet the low limit with the default action in force.
        setrlimit(RLIMIT_FSIZE, &anterior_);
        std::signal(SIGXFSZ, sinal_);
    }
    // A copy would run the destructor a second time and restore the limit and the handler at a
    // moment that belongs to another scope.
    LimiteDeArquivo(const LimiteDeArquivo&) = delete;
    LimiteDeArquivo& operator=(const LimiteDeArquivo&) = delete;

  private:
    rlimit anterior_{};
    void (*sinal_)(int) = SIG_DFL;
};

// An outside component that takes whatever it is given.
class ComponenteMudo : public boleto::TCobreBemX {
    class Documento : public boleto::TDocumentoCobreBemX {
      public:
        void set(const QString&, const QVariant&) override {}
        void AdicionaEnderecoEmailSacado(const QString&, const QString&) override {}
    };

  public:
    void set(const QString&, const QVariant&) override {}
    // The answer is 8 whatever property is asked for, so code that reads a value back gets a valid
    // number and goes on.
    QVariant get(const QString&) override { return QVariant(8); }
    void LimpaDocumentos() override {}
    // Each call hands out the same member, so the reference stays valid as long as the component
    // lives and the documents of a run cannot be told apart.
    boleto::TDocumentoCobreBemX& AdicionaDocumento() override { return documento_; }
    void ImprimeBoletosSemPreview() override {}

  private:
    Documento documento_;
};

// Each test gets its own temporary and data folders, a shell runner that records instead of
// starting programs, and a form with no outside component behind it. The environment, the runner
// and the factory are process-wide, so SetUp saves the former values and TearDown puts them back.
class EmissaoFalhas : public boletodemo::BoletoDemoTest {
  protected:
    void SetUp() override {
        BoletoDemoTest::SetUp();
        // The shared temporary folder and the user's own data folder of this test.
        for (const char* v : {"TMPDIR", "XDG_DATA_HOME"})
            anteriores_.emplace_back(v, qgetenv(v));
        // On Unix, Qt takes its temporary folder from TMPDIR and the user's data location from
        // XDG_DATA_HOME, so both are set before the form exists and can ask for a path.
        qputenv("TMPDIR", QFile::encodeName(compartilhada.path()));
        qputenv("XDG_DATA_HOME", QFile::encodeName(dados.path()));
        anteriorShell_ =
            plat::shell::setRunner([this](const QString& programa, const QStringList& args) {
                // The program comes first and its arguments follow, so first() of an entry is the
                // program and last() its final argument, here the file. Returning true reports the
                // call as successful.
                chamadas.push_back(QStringList{programa} + args);
                return true;
            });
        // An empty factory stands for the missing component; the test about the component sets its
        // own for each case.
        anteriorFabrica_ = boleto::setFabricaCobreBemX({});
        f = plat::Form::create<TF_eDocImpressaoBoleto>();
        f->Imprimir = 0;
    }
    // The form goes first, while its runner and factory are still in place. The runner must be
    // replaced before the fixture dies, because its lambda writes to chamadas through this.
    void TearDown() override {
        f->release();
        boleto::setFabricaCobreBemX(anteriorFabrica_);
        plat::shell::setRunner(anteriorShell_);
        for (const auto& [nome, valor] : anteriores_)
            qputenv(nome, valor);
        FrameTest::TearDown();
    }
    // GerarBoleto takes no title numbers: it works through key list 10. The list is cleared first
    // so that titles of an earlier run are not issued again.
    void lista(std::initializer_list<qint64> titulos) {
        frame::ClearInList(10);
        for (qint64 t : titulos)
            frame::AddToInList(10, plat::Value(static_cast<long long>(t)));
    }
    // One run with fixed arguments; only the sending varies. Tests that count notifications after
    // a failure leave enviar at true, otherwise a count of zero would prove nothing.
    bool gera(bool enviar = true) {
        return f->GerarBoleto("M", "V", 0, QDateTime(QDate(2027, 2, 1), QTime()), "Reemissão", true,
                              enviar, false);
    }
    std::string um(const std::string& s) { return sql(s); }
    // Under XDG_DATA_HOME, therefore inside dados. The shared folder test checks that the service
    // puts its files here, with access for the owner alone.
    QString pastaPrivada() const { return dados.path() + "/MORVANTI"; }

    // QTemporaryDir deletes its folder when the fixture is destroyed, which is after TearDown, so
    // the form has been released by then.
    QTemporaryDir compartilhada;
    QTemporaryDir dados;
    TF_eDocImpressaoBoleto* f = nullptr;
    std::vector<QStringList> chamadas;

  private:
    // The names are string literals, so the bare pointers stay valid until TearDown reads them.
    std::vector<std::pair<const char*, QByteArray>> anteriores_;
    plat::shell::Runner anteriorShell_;
    boleto::FabricaCobreBemX anteriorFabrica_;
};

// Three parties take part: outro holds the title's number in an open transaction, gera runs on
// this thread and has to wait for it, and the thread confirma commits outro once it sees that
// wait. Both clerks must end up with the one number 1001.
TEST_F(EmissaoFalhas, OSegundoEscriturarioEsperaOPrimeiroEFicaComOMesmoNossoNumero) {
    // The other clerk has drawn the title's number and not committed yet.
    testsupport::Conn outro = testDb->connect();
    // Without an explicit transaction the next statement would commit at once, release its locks
    // and leave nothing to wait for.
    testsupport::exec(outro.get(), "BEGIN");
    testsupport::exec(outro.get(), "SELECT pkg_titulo_receber.geranossonumero(90201)");
    // Read on the same connection, since other sessions cannot see the number before the commit.
    const std::string doOutro =
        testsupport::exec(outro.get(),
                          "SELECT numero_titulo_banco FROM talda_fin.titulo_receber "
                          "WHERE sequencial_titulo_receber = 90201");
    // It commits as soon as this clerk waits for it.
    std::atomic<bool> esperou = false;
    // gera blocks this thread, so the commit has to come from another one. From here on only
    // confirma uses outro, as a libpq connection must not be used by two threads at the same time.
    std::thread confirma([&] {
        // An exception that leaves a thread function ends the whole process, so it is swallowed
        // here and shows up through the checks below.
        try {
            // The watching needs a connection of its own: within an open transaction such as
            // outro's, pg_stat_activity can go on showing the snapshot of the first read.
            testsupport::Conn olho = testDb->connect();
            // At most 400 turns of 25 ms, about 10 seconds. If no wait is ever seen, the loop
            // still ends and the test fails on esperou instead of hanging.
            for (int i = 0; i < 400 && !esperou; ++i) {
                esperou = testsupport::exec(olho.get(),
                                            "SELECT count(*) FROM pg_stat_activity "
                                            "WHERE datname = current_database() "
                                            "AND wait_event_type = 'Lock'") != "0";
                if (!esperou)
                    std::this_thread::sleep_for(std::chrono::milliseconds(25));
            }
            // Outside the loop on purpose: the commit comes with or without a wait seen, so gera
            // is not left blocked.
            testsupport::exec(outro.get(), "COMMIT");
        } catch (...) {
        }
    });
    lista({90201});
    bool gerado = false;
    try {
        gerado = gera(false);
    } catch (...) {
        // Destroying a thread that is still joinable terminates the process, so it is joined
        // before the exception goes on.
        confirma.join();
        throw;
    }
    confirma.join();

    EXPECT_TRUE(esperou);
    EXPECT_TRUE(gerado);
    EXPECT_EQ(doOutro, "1001");
    EXPECT_EQ(f->boBoleto->NossoNumero, "1001");
    EXPECT_EQ(um("SELECT numero_titulo_banco FROM talda_fin.titulo_receber "
                 "WHERE sequencial_titulo_receber = 90201"),
              "1001");
    // The bank's counter shows that one number was drawn for the two clerks; a second draw would
    // have moved it past 1001.
    EXPECT_EQ(um("SELECT numero_boleto FROM talda_fin.banco WHERE codigo_banco = 341"), "1001");
}

// The rule sits in the database, so it is tried with plain updates and no form. 90201 holds '777'
// and 90203 asks for ' 777'; the refusal in the first case shows that the leading blank does not
// make it another number.
TEST_F(EmissaoFalhas, UmNossoNumeroSoServeAUmTituloEmAbertoDaConta) {
    // 90201: Itaú, account 3; 90203: Bradesco, account 2.
    sql("UPDATE talda_fin.titulo_receber SET numero_titulo_banco = '777' "
        "WHERE sequencial_titulo_receber = 90201");
    // The field sql is a piece of the SET list that moves title 90203 into the situation of the
    // case. In the settled case it is therefore 90203 that is settled, while 90201 stays open.
    struct Caso {
        const char* caso;
        const char* sql;
        bool aceito;
    };
    const Caso casos[] = {
        {"another open title of the account", "codigo_banco = 341, sequencial_conta_corrente = 3",
         false},
        {"a settled title of the account",
         "codigo_banco = 341, sequencial_conta_corrente = 3, data_baixa = timestamp '2027-01-05'",
         true},
        {"another account", "codigo_banco = 341, sequencial_conta_corrente = 1", true},
    };
    for (const Caso& c : casos) {
        // Each case runs in a transaction that is rolled back, so the next one finds 90203 as it
        // was.
        testsupport::exec(conn.get(), "BEGIN");
        // Called directly on libpq so that a refused update comes back as a result whose status
        // can be read.
        PGresult* r =
            PQexec(conn.get(), (std::string("UPDATE talda_fin.titulo_receber SET ") + c.sql +
                                ", numero_titulo_banco = ' 777' "
                                "WHERE sequencial_titulo_receber = 90203")
                                   .c_str());
        const bool aceito = PQresultStatus(r) == PGRES_COMMAND_OK;
        // Copied before PQclear, which frees the result together with its message.
        const std::string erro = PQresultErrorMessage(r);
        PQclear(r);
        // After a failed statement PostgreSQL refuses further commands until the transaction ends,
        // so the rollback also makes the connection usable again.
        testsupport::exec(conn.get(), "ROLLBACK");
        EXPECT_EQ(aceito, c.aceito) << c.caso;
        if (!aceito) {
            EXPECT_NE(erro.find("uk_titulo_receber_nosso_numero"), std::string::npos) << erro;
        }
    }
    // "." stands for no number, on any number of titles.
    sql("UPDATE talda_fin.titulo_receber SET numero_titulo_banco = '.', codigo_banco = 341, "
        "sequencial_conta_corrente = 3 WHERE sequencial_titulo_receber IN (90201, 90203)");
}

TEST_F(EmissaoFalhas, UmPdfCortadoPeloDiscoCheioNaoEGuardadoNemEnviado) {
    // A known old value, so that a run which writes the title before its file is complete would be
    // noticed.
    sql("UPDATE talda_fin.titulo_receber SET linha_digitavel_boleto = 'anterior' "
        "WHERE sequencial_titulo_receber = 90201");
    lista({90201});
    QString mensagem;
    {
        // The braces end the limit before the queries and the second half of the test, which
        // writes a file of its own. The PDF has to be larger than 4096 bytes for the write to
        // fail.
        LimiteDeArquivo discoCheio(4096);
        try {
            gera();
            ADD_FAILURE() << "no error";
        } catch (const plat::Error& e) {
            mensagem = e.message();
        }
    }
    EXPECT_TRUE(mensagem.startsWith("Não foi possível gravar o arquivo")) << mensagem.toStdString();
    EXPECT_EQ(um("SELECT count(*) FROM talda_fin.titulo_receber_boleto "
                 "WHERE sequencial_titulo_receber = 90201"),
              "0");
    // The run was asked to send, so no row here means that the failure came before the
    // notification.
    EXPECT_EQ(um("SELECT count(*) FROM talda.notificacao"), "0");
    EXPECT_EQ(um("SELECT linha_digitavel_boleto FROM talda_fin.titulo_receber "
                 "WHERE sequencial_titulo_receber = 90201"),
              "anterior");
    EXPECT_TRUE(chamadas.empty());
    // No cut file is left behind for a later run to pick up.
    EXPECT_TRUE(QDir(pastaPrivada()).entryList(QDir::Files).isEmpty())
        << QDir(pastaPrivada()).entryList(QDir::Files).join(' ').toStdString();

    // A file that is no whole PDF is never stored.
    QFile cortado(compartilhada.filePath("cortado.pdf"));
    ASSERT_TRUE(cortado.open(QIODevice::WriteOnly));
    // The header is right but the object is never closed and there is no trailer, so looking at
    // the first bytes is not enough to turn the file down.
    cortado.write("%PDF-1.4\n1 0 obj\n<< /Type /Catalog");
    // Closing flushes the buffer; GravarBoleto opens the file by name and must find these bytes on
    // the disk.
    cortado.close();
    EXPECT_THROW(f->GravarBoleto(cortado.fileName(), "M", {}, {}, {}, "linha", {}, {}, 90201),
                 plat::Error);
    EXPECT_EQ(um("SELECT count(*) FROM talda_fin.titulo_receber_boleto "
                 "WHERE sequencial_titulo_receber = 90201"),
              "0");
}

// The same unreadable file is met in both modes: a normal run shows a dialog and returns false, a
// title-screen run throws plat::Error. Both name the file, so the user knows which boleto to look
// at.
TEST_F(EmissaoFalhas, UmaUniaoQueFalhaEDitaAoUsuario) {
    // The newest stored boleto of 90204 is no PDF: the run reuses it and the
    // merge cannot read it.
    sql("INSERT INTO talda_fin.titulo_receber_boleto (id_titulo_receber_boleto, "
        "sequencial_titulo_receber, boleto_impresso, nome_arquivo, data_criacao) VALUES "
        "(5001, 90204, convert_to('estragado', 'UTF8'), 'estragado.pdf', "
        "timestamp '2026-12-01 10:00:00')");
    lista({90204});
    {
        ScriptedDialogs d;
        d.expect("estragado.pdf");
        // Called directly because gera passes "Reemissão" and true, while this run has to take up
        // the stored boleto.
        EXPECT_FALSE(f->GerarBoleto("M", "V", 0, QDateTime(QDate(2027, 2, 1), QTime()), {}, false,
                                    false, false));
        // Nothing pending means that the expected dialog was really shown.
        EXPECT_FALSE(d.pending());
    }
    f->ImpressaoBoletoPelaTelaTituloReceber = true;
    try {
        f->GerarBoleto("M", "V", 0, QDateTime(QDate(2027, 2, 1), QTime()), {}, false, false, false);
        ADD_FAILURE() << "no error";
    } catch (const plat::Error& e) {
        EXPECT_TRUE(e.message().contains("estragado.pdf")) << e.message().toStdString();
    }
    EXPECT_TRUE(chamadas.empty());
}

// Merge.pdf is made a folder with something inside, so it can be neither overwritten as a file nor
// simply deleted. Two equal runs must still succeed, each with a merged file of its own.
TEST_F(EmissaoFalhas, ArquivosDeOutroUsuarioNaPastaTemporariaNaoAtrapalham) {
    // Where the merged file used to go, something this user cannot replace.
    ASSERT_TRUE(QDir(compartilhada.path()).mkpath("Merge.pdf/de-outro-usuario"));
    lista({90201, 90202});
    EXPECT_TRUE(gera(false));
    EXPECT_TRUE(gera(false));
    ASSERT_EQ(chamadas.size(), 2u);
    const QFileInfo primeiro(chamadas[0].last());
    const QFileInfo segundo(chamadas[1].last());
    EXPECT_TRUE(primeiro.isFile());
    EXPECT_NE(primeiro.absoluteFilePath(), segundo.absoluteFilePath());
    EXPECT_EQ(primeiro.absolutePath(), QFileInfo(pastaPrivada()).absoluteFilePath());
    // Masking with 0777 leaves the permission bits; 0700 gives access to the owner and none to
    // group and others.
    struct stat pasta {};
    ASSERT_EQ(stat(QFile::encodeName(pastaPrivada()).constData(), &pasta), 0);
    EXPECT_EQ(pasta.st_mode & 0777, 0700u);
    // The boletos themselves are written there too, nothing in the shared folder.
    EXPECT_EQ(QDir(compartilhada.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot),
              QStringList{"Merge.pdf"});
    // Two titles in two runs make four files, so the second run did not write over those of the
    // first.
    EXPECT_EQ(QDir(pastaPrivada()).entryList({"Tit*.pdf"}, QDir::Files).size(), 4);
}

// Both conditions have to be checked before a number is drawn, since a number drawn for a boleto
// that cannot be printed would be lost. The title must stay without one and the account's counter
// at 100.
TEST_F(EmissaoFalhas, SemComponenteOuSemImagensNenhumNossoNumeroESorteado) {
    // Caixa (title 90204, account 11) prints through the outside component.
    sql("UPDATE talda_fin.conta_corrente SET utiliza_cobrebemx = 1 "
        "WHERE sequencial_conta_corrente = 11");
    struct Caso {
        bool componente;
        const char* imagens;
        const char* mensagem;
    };
    // Each case lacks one thing only: the first has an image folder but no component, the second a
    // component but, through the null pointer, SQL NULL as folder.
    const Caso casos[] = {
        {false, "C:\\CBX", "componente CobreBemX"},
        {true, nullptr, "É necessário informar o caminho das imagens"},
    };
    lista({90204});
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.mensagem);
        sql(std::string("UPDATE talda_fin.parametros SET caminho_imagens_cobrebemx = ") +
            (c.imagens ? "'" + std::string(c.imagens) + "'" : std::string("NULL")) +
            " WHERE codigo_empresa = 1");
        // Both branches are spelled out as FabricaCobreBemX because a lambda and an empty factory
        // have no common type for the conditional operator.
        boleto::setFabricaCobreBemX(c.componente ? boleto::FabricaCobreBemX([] {
            return std::make_unique<ComponenteMudo>();
        })
                                                 : boleto::FabricaCobreBemX());
        ScriptedDialogs d;
        d.expect(QString::fromUtf8(c.mensagem));
        // The user learns the reason from the dialog; the exception then ends the run, so the two
        // are checked together.
        EXPECT_THROW(gera(), plat::SilentAbort);
        EXPECT_FALSE(d.pending());
        EXPECT_EQ(um("SELECT coalesce(numero_titulo_banco, '-') FROM talda_fin.titulo_receber "
                     "WHERE sequencial_titulo_receber = 90204"),
                  "-");
        EXPECT_EQ(um("SELECT numero_boleto FROM talda_fin.conta_corrente "
                     "WHERE sequencial_conta_corrente = 11"),
                  "100");
    }
}

// Two roads lead to the printer: the run itself and the reprint of a stored boleto through
// ImprimeBoletoGerado. Each must give one lp call with both scaling options.
TEST_F(EmissaoFalhas, OsBoletosSaoImpressosEmTamanhoReal) {
    lista({90201});
    f->Imprimir = 1;
    EXPECT_TRUE(gera(false));
    EXPECT_TRUE(f->ImprimeBoletoGerado(90201, false));
    ASSERT_EQ(chamadas.size(), 2u);
    for (const QStringList& c : chamadas) {
        EXPECT_EQ(c.first(), "lp");
        // The path must still name a file when the call has returned, since lp would get nothing
        // but that path.
        EXPECT_TRUE(QFileInfo(c.last()).isFile());
        // Whatever the printer's default, no fitting to the paper.
        EXPECT_TRUE(c.contains("print-scaling=none")) << c.join(' ').toStdString();
        EXPECT_TRUE(c.contains("fit-to-page=false")) << c.join(' ').toStdString();
    }
}

}  // namespace emissaofalhastest
