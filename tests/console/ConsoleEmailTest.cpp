// "&E-mail" / Ctrl+E of the console: the marked rows turned into one PDF
// statement per agent in the temporary folder and the notification composer
// with one recipient per agent; "Enviar" queues them for the ERP's sender.
#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>
#include <map>

#include <gtest/gtest.h>

#include "console/ConsoleFixture.h"
#include "frame/U_Notify.h"
#include "support/Scripted.h"

using consoletest::ConsoleTest;
using testsupport::ScriptedDialogs;
using testsupport::ScriptedModalDriver;

namespace {

// Runs the console's e-mail action from marked grid rows to queued notifications and checks each
// stage from outside. marca sets the marks, envia presses Ctrl+E and copies the composer's
// contents while it is open, and the PDF helpers read the statements back from a temporary folder
// of the test's own. Expected names, addresses and queue rows come from the database, so they
// follow its data. The console must be open and searched before rows are marked, and marks must be
// set before envia.
QString pdfTexto(const QString& path) {
    QProcess p;
    p.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), path, QStringLiteral("-")});
    // A tool that does not start or a file it cannot read gives empty text, not an error. Checks
    // that a document is absent therefore mean something only beside one that finds text in the
    // same file.
    p.waitForFinished();
    return QString::fromUtf8(p.readAllStandardOutput());
}

// Width and height of the first page, in points.
QString pdfPagina(const QString& path) {
    QProcess p;
    p.start(QStringLiteral("pdfinfo"), {path});
    p.waitForFinished();
    // "Page size: 841.89 x 595.28 pts" becomes "841.89x595.28". Without a match the result is
    // empty, which the caller's split turns into one part instead of two.
    const auto m = QRegularExpression(QStringLiteral("Page size:\\s+([0-9.]+) x ([0-9.]+) pts"))
                       .match(QString::fromUtf8(p.readAllStandardOutput()));
    return m.hasMatch() ? m.captured(1) + QLatin1Char('x') + m.captured(2) : QString();
}

// A marked row: its agent, kind, document and key.
struct Marca {
    QString agente;
    QString especie;
    QString documento;
    // The title's sequence for kind TIT, the cheque's for any other kind.
    QString chave;
};

// What the composer held when it was shown.
struct Composto {
    // Still false if the composer never opened. Tests assert it before using the maps, whose at()
    // throws for a party that is not there.
    bool mostrado = false;
    QString assunto;
    QString mensagem;
    QStringList destinatarios;                        // "id_entidade email"
    std::map<qint64, QStringList> anexos;             // by party: file names
    std::map<qint64, std::vector<frame::TTag>> tags;  // by party
};

class ConsoleEmailTest : public ConsoleTest {
  protected:
    void SetUp() override {
        ConsoleTest::SetUp();
        // Each test its own temporary folder, where the statements go.
        antes_ = qgetenv("TMPDIR");
        // On Unix Qt takes its temporary path from TMPDIR, so this sends the statements to pasta_.
        // The environment belongs to the whole process, hence the old value is put back in
        // TearDown for the tests that follow.
        qputenv("TMPDIR", pasta_.path().toLocal8Bit());
    }
    void TearDown() override {
        qputenv("TMPDIR", antes_);
        ConsoleTest::TearDown();
    }

    // Marks n rows of the agent (of the company, when given) in the grid.
    std::vector<Marca> marca(const QString& agente, int n, int empresa = 0) {
        plat::Query& q = *f->Q_Acompanhamento_Operacional;
        std::vector<Marca> marcadas;
        auto campo = [&](int r, const char* nome) {
            return q.valueAt(r, q.fieldByName(QString::fromLatin1(nome)).index()).toString();
        };
        // Rows already marked are passed over, so marks add up: a second call for the same agent
        // takes his next rows and returns only the new ones. Rows are read by index without moving
        // the cursor.
        for (int r = 0; r < q.recordCount() && int(marcadas.size()) < n; ++r) {
            if (campo(r, "CODIGO_REPRESENTANTE") != agente ||
                (empresa && campo(r, "CODIGO_EMPRESA").toInt() != empresa) ||
                campo(r, "SELECIONADO") == QLatin1String("1"))
                continue;
            // Row indexes start at 0 and record numbers at 1. The mark is written to the current
            // record, so the cursor has to be on the row before edit.
            q.setRecNo(r + 1);
            q.edit();
            q.fieldByName(QStringLiteral("SELECIONADO")).setAsInteger(1);
            q.post();
            const QString especie = campo(r, "ESPECIE");
            // The kind decides which column holds the key, as a row is either a title or a cheque.
            marcadas.push_back(
                {agente, especie, campo(r, "DOCUMENTO"),
                 campo(r, especie == QLatin1String("TIT") ? "SEQUENCIAL_TITULO_RECEBER"
                                                          : "SEQUENCIAL_CHEQUE_PRE")});
        }
        EXPECT_EQ(int(marcadas.size()), n) << agente.toStdString();
        return marcadas;
    }

    // The agents of the result, in code order (of one company, when given).
    QStringList agentes(int empresa = 0) {
        plat::Query& q = *f->Q_Acompanhamento_Operacional;
        QStringList out;
        for (int r = 0; r < q.recordCount(); ++r) {
            const QString a =
                q.valueAt(r, q.fieldByName(QStringLiteral("CODIGO_REPRESENTANTE")).index())
                    .toString();
            const int e =
                int(q.valueAt(r, q.fieldByName(QStringLiteral("CODIGO_EMPRESA")).index()).toInt());
            // An agent enters once, at his first row that fits; with a company given, one row in
            // that company is enough even if his others belong elsewhere.
            if (!out.contains(a) && (!empresa || e == empresa))
                out << a;
        }
        // Sorted as text, so "10" comes before "9". The tests need only a repeatable order, not a
        // numeric one.
        out.sort();
        return out;
    }

    // The agent's statement as the e-mail names it.
    QString arquivo(const QString& agente) {
        // The name is read at each call, so the path follows a change of razao_social. Agent 12
        // called "Sul" gives "Sul_121.pdf": name, underscore, code, then a fixed 1. Characters
        // that cannot stand in a file name are not replaced here.
        const std::string nome =
            sql("select razao_social from talda_fin.representante where codigo_representante = " +
                agente.toStdString());
        return pasta_.path() + QLatin1Char('/') + QString::fromStdString(nome) + QLatin1Char('_') +
               agente + QStringLiteral("1.pdf");
    }

    // Ctrl+E; the composer read, then sent or closed.
    Composto envia(bool enviar) {
        ScriptedModalDriver driver;
        Composto c;
        // Registered before the key press, because the composer opens within it and the handler
        // has to run while it is modal. Everything a test needs is copied into c here, for use
        // after the key press returns.
        driver.on(
            QStringLiteral("TF_Notify"), [&](plat::Form& form) {
                auto& n = static_cast<frame::TF_Notify&>(form);
                c.mostrado = true;
                // The message panel must already be gone when the composer appears, and it must
                // still be hidden once the action ends.
                EXPECT_FALSE(f->pnlMensagem->isVisible());
                c.assunto = n.edtAssunto->text();
                c.mensagem = n.meMensagens->text();
                for (int r = 0; r < n.qryDestinatario.recordCount(); ++r) {
                    c.destinatarios
                        << n.qryDestinatario
                                   .valueAt(r, n.qryDestinatario.fieldByName("ID_ENTIDADE").index())
                                   .toString() +
                               QLatin1Char(' ') +
                               n.qryDestinatario
                                   .valueAt(r, n.qryDestinatario.fieldByName("EMAIL").index())
                                   .toString();
                }
                for (const auto& a : n.listaAnexos)
                    c.anexos[a->idEntidade] << a->nomeArquivo;
                for (const auto& e : n.ListaEntidades)
                    c.tags[e->idEntidade] = e->ListaTags;
                // Two messages follow in this order: the question, then the notice of success.
                // With enviar false the button is never clicked and nothing may be queued.
                if (enviar) {
                    ScriptedDialogs dialogs;
                    dialogs.expect(QStringLiteral("Deseja Enviar as Notificações?"), plat::mrYes)
                        .expect(QStringLiteral("Notificações Geradas com Sucesso!"));
                    n.btnEnviar->click();
                    EXPECT_FALSE(dialogs.pending());
                }
            });
        QTest::keyClick(f, Qt::Key_E, Qt::ControlModifier);
        EXPECT_FALSE(f->pnlMensagem->isVisible());
        return c;
    }

    std::string idEntidade(const QString& agente) {
        return sql("select id_entidade from talda_fin.representante where codigo_representante = " +
                   agente.toStdString());
    }

    QTemporaryDir pasta_;

  private:
    QByteArray antes_;
};

QString tag(const std::vector<frame::TTag>& tags, const char* nome, int vez = 0) {
    for (const frame::TTag& t : tags) {
        // vez drops only when the name matches, because && skips the right side otherwise. With
        // vez 1 the first match compares 1 with 0 and goes on; the second compares 0 with 0 and
        // returns.
        if (t.variavel.toString() == QLatin1String(nome) && vez-- == 0)
            return t.valor.toString();
    }
    return QStringLiteral("<none>");
}

}  // namespace

TEST_F(ConsoleEmailTest, MarksOfTwoAgentsBecomeTwoStatementsAndTwoQueuedNotifications) {
    entraComo("demo");
    abre();
    pesquisaDias(1, 30);
    const QStringList todos = agentes();
    ASSERT_GE(todos.size(), 3);
    // The third agent gets no marks and serves as the control: no notification may be queued for
    // him.
    const QString a = todos[0], b = todos[1], outro = todos[2];
    const std::vector<Marca> deA = marca(a, 3), deB = marca(b, 1);

    const Composto c = envia(true);
    ASSERT_TRUE(c.mostrado);

    // One statement per agent, named after him, in the temporary folder,
    // listing his marked rows only, on landscape A4 pages.
    QStringList arquivos = QDir(pasta_.path()).entryList(QDir::Files);
    arquivos.sort();
    // File names follow the agents' names, not their codes, so both lists are sorted before they
    // are compared.
    QStringList esperados{QFileInfo(arquivo(a)).fileName(), QFileInfo(arquivo(b)).fileName()};
    esperados.sort();
    EXPECT_EQ(arquivos, esperados);
    const QString textoA = pdfTexto(arquivo(a)), textoB = pdfTexto(arquivo(b));
    for (const Marca& m : deA) {
        EXPECT_TRUE(textoA.contains(m.documento)) << m.documento.toStdString();
        EXPECT_FALSE(textoB.contains(m.documento)) << m.documento.toStdString();
    }
    for (const Marca& m : deB) {
        EXPECT_TRUE(textoB.contains(m.documento));
        EXPECT_FALSE(textoA.contains(m.documento));
    }
    // An unmarked row of the agent stays out.
    plat::Query& q = *f->Q_Acompanhamento_Operacional;
    // This relies on the marks still standing after the send; had they been cleared, the marked
    // titles would count as unmarked and be found in the text.
    for (int r = 0; r < q.recordCount(); ++r) {
        const auto v = [&](const char* n) {
            return q.valueAt(r, q.fieldByName(QString::fromLatin1(n)).index()).toString();
        };
        if (v("CODIGO_REPRESENTANTE") == a && v("SELECIONADO") != QLatin1String("1") &&
            v("ESPECIE") == QLatin1String("TIT")) {
            // The word boundaries keep document 12 from being found inside 123, and escape makes
            // any punctuation in the number literal.
            EXPECT_FALSE(textoA.contains(QRegularExpression(
                QStringLiteral("\\b") + QRegularExpression::escape(v("DOCUMENTO")) +
                QStringLiteral("\\b"))))
                << v("DOCUMENTO").toStdString();
        }
    }
    EXPECT_TRUE(
        textoA.contains(QStringLiteral("Acompanhamento de Inadimplência Operacional - Analítico")));
    const QStringList pagina = pdfPagina(arquivo(a)).split(QLatin1Char('x'));
    ASSERT_EQ(pagina.size(), 2);
    // A4 is 297 by 210 mm, at 72 points to 25.4 mm: 841.89 by 595.28. The larger figure first
    // means landscape.
    EXPECT_NEAR(pagina[0].toDouble(), 841.89, 0.5);
    EXPECT_NEAR(pagina[1].toDouble(), 595.28, 0.5);

    // The composer: the two agents (by name) with their financial address,
    // each with his own statement and tags, and the company's text.
    const qint64 idA = std::stoll(idEntidade(a)), idB = std::stoll(idEntidade(b));
    // Ordered by razao_social while a and b were picked by code, so the list is built by the
    // database in the order the composer must show.
    const QStringList destinatarios =
        QString::fromStdString(
            sql("select string_agg(id_entidade || ' ' || e_mail, ',' order by razao_social) from "
                "talda_fin.representante where codigo_representante in (" +
                a.toStdString() + "," + b.toStdString() + ")"))
            .split(QLatin1Char(','));
    EXPECT_EQ(c.destinatarios, destinatarios);
    EXPECT_EQ(c.anexos.at(idA), QStringList{QFileInfo(arquivo(a)).fileName()});
    EXPECT_EQ(c.anexos.at(idB), QStringList{QFileInfo(arquivo(b)).fileName()});
    EXPECT_EQ(tag(c.tags.at(idA), "<LISTA_ANEXO>"), QFileInfo(arquivo(a)).fileName());
    EXPECT_EQ(tag(c.tags.at(idB), "<RAZAO_SOCIAL_REPRESENTANTE>").toStdString(),
              sql("select razao_social from talda_fin.representante where codigo_representante = " +
                  b.toStdString()));
    EXPECT_NE(tag(c.tags.at(idA), "<CLIENTE_RAZAO_SOCIAL>", 0), QStringLiteral("<none>"));
    EXPECT_EQ(c.assunto, QStringLiteral("Títulos em atraso dos seus clientes"));
    // The composer still shows the tag itself; the agent's name takes its place only in the queued
    // message, checked further down.
    EXPECT_TRUE(c.mensagem.startsWith(QStringLiteral("Prezado(a) <RAZAO_SOCIAL_REPRESENTANTE>")));

    // Queued: one notification per agent, each with its own statement.
    QStringList filas;
    // Each entry reads "party table file size". The size on disk against the length of the stored
    // attachment shows that the whole file was queued.
    for (const auto& [id, agente] : {std::pair{idA, a}, std::pair{idB, b}}) {
        filas << QString::number(id) + QStringLiteral(" TALDA_MAT.PROCESSO_COMPRA ") +
                     QFileInfo(arquivo(agente)).fileName() + QLatin1Char(' ') +
                     QString::number(QFileInfo(arquivo(agente)).size());
    }
    // The party's key is compared as text on both sides, so 10 sorts before 9 here as in the
    // query's order by.
    filas.sort();
    EXPECT_EQ(sql("select string_agg(n.chave || ' ' || n.tabela || ' ' || a.nome_arquivo || ' ' "
                  "|| length(a.anexo), '|' order by n.chave) from talda.notificacao n join "
                  "talda.notificacao_anexo a on a.id_notificacao = n.id_notificacao"),
              filas.join(QLatin1Char('|')).toStdString());
    // Each message with its agent's name and statement in place of the tags.
    const std::string nomeB =
        sql("select razao_social from talda_fin.representante where codigo_representante = " +
            b.toStdString());
    // The name stands between $q$ marks so that an apostrophe in it cannot end the SQL string. No
    // "<" left in the message means every tag was replaced.
    EXPECT_EQ(sql("select count(*) from talda.notificacao where chave = '" + std::to_string(idB) +
                  "' and position($q$" + nomeB + "$q$ in mensagem) > 0 and position($q$" +
                  QFileInfo(arquivo(b)).fileName().toStdString() +
                  "$q$ in mensagem) > 0 and position('<' in mensagem) = 0"),
              "1");
    EXPECT_EQ(sql("select count(*) from talda.notificacao where chave = (select id_entidade::text "
                  "from talda_fin.representante where codigo_representante = " +
                  outro.toStdString() + ")"),
              "0");
}

TEST_F(ConsoleEmailTest, ASecondRunReplacesTheStatements) {
    entraComo("demo");
    abre();
    pesquisaDias(1, 30);
    const QString a = agentes().first();
    const std::vector<Marca> primeira = marca(a, 1);
    envia(false);
    const QString antes = pdfTexto(arquivo(a));
    ASSERT_TRUE(antes.contains(primeira[0].documento));
    const std::vector<Marca> segunda = marca(a, 1);
    // Makes sure the second document was not in the first statement; otherwise finding it later
    // would not prove that the file was written again.
    ASSERT_FALSE(antes.contains(segunda[0].documento));
    envia(false);
    const QString depois = pdfTexto(arquivo(a));
    // The first mark was never removed, so the second statement lists both rows under the same
    // file name, and the folder still holds one file.
    EXPECT_TRUE(depois.contains(primeira[0].documento));
    EXPECT_TRUE(depois.contains(segunda[0].documento));
    EXPECT_EQ(QDir(pasta_.path()).entryList(QDir::Files).size(), 1);
    EXPECT_EQ(sql("select count(*) from talda.notificacao"), "0");
}

TEST_F(ConsoleEmailTest, AnAgentsNameCannotLeadTheStatementOutOfTheFolder) {
    entraComo("demo");
    abre();
    pesquisaDias(1, 30);
    const QString a = agentes().first();
    marca(a, 1);
    const struct {
        const char* nome;
        const char* arquivo;
    } casos[] = {
        {"A/B Representações", "A-B Representações"},
        {"../../Fora", "..-..-Fora"},
        {"C:\\Agente", "C--Agente"},
    };
    // One mark serves all the cases: the same agent is renamed each time and his row stays marked.
    // Each slash, backslash and colon becomes a hyphen, so C:\Agente gives C--Agente, while dots
    // are kept.
    for (const auto& caso : casos) {
        SCOPED_TRACE(caso.nome);
        admin("update talda_fin.representante set razao_social = $q$" + std::string(caso.nome) +
              "$q$ where codigo_representante = " + a.toStdString());
        const Composto c = envia(false);
        EXPECT_TRUE(c.mostrado);
        const QString esperado =
            QString::fromUtf8(caso.arquivo) + QLatin1Char('_') + a + QStringLiteral("1.pdf");
        // (A name that starts with a dot makes a hidden file.)
        EXPECT_TRUE(QDir(pasta_.path()).entryList(QDir::Files | QDir::Hidden).contains(esperado));
        EXPECT_FALSE(pdfTexto(pasta_.filePath(esperado)).isEmpty());
    }
    EXPECT_FALSE(QFileInfo::exists(pasta_.path() + QStringLiteral("/../Fora_") + a + "1.pdf"));
}

TEST_F(ConsoleEmailTest, NothingMarkedNothingToSendOrAFileThatCannotBeWrittenQueuesNothing) {
    entraComo("demo");
    abre();
    pesquisaDias(1, 30);
    {
        // No marks.
        ScriptedDialogs dialogs;
        dialogs.expect(
            QStringLiteral("ATENÇÃO! Não existem registros selecionados. Por favor verifique."));
        QTest::keyClick(f, Qt::Key_E, Qt::ControlModifier);
        EXPECT_FALSE(dialogs.pending());
        // An empty selection is reported as an error, not as a warning.
        EXPECT_EQ(dialogs.log.back().type, plat::MsgType::Error);
    }

    // The second agent no longer serves his client's region: his marked rows
    // leave the report, the run stops before the composer, the first agent's
    // statement stays.
    const QStringList regiao = agentes(1);
    ASSERT_GE(regiao.size(), 2);
    const QString a = regiao[0], b = regiao[1];
    // Both marks are limited to company 1, the one agentes(1) was asked for, so that each agent is
    // sure to have a row to mark.
    marca(a, 1, 1);
    marca(b, 1, 1);
    admin("delete from talda_fin.regiao_representante where codigo_representante = " +
          b.toStdString());
    std::string primeiro = sql(
        "select min(razao_social) from talda_fin.representante where codigo_representante in (" +
        a.toStdString() + "," + b.toStdString() + ")");
    // Agents are handled by name and the run stops at the first one without data. If a comes
    // first, his statement is written before b stops the run; if b comes first, the run ends
    // before a is reached and neither file exists.
    const bool aAntes = primeiro == sql("select razao_social from talda_fin.representante where "
                                        "codigo_representante = " +
                                        a.toStdString());
    {
        ScriptedDialogs dialogs;
        dialogs.expect(QStringLiteral("Não há dados a serem enviados !"));
        QTest::keyClick(f, Qt::Key_E, Qt::ControlModifier);
        EXPECT_FALSE(dialogs.pending());
    }
    EXPECT_FALSE(f->pnlMensagem->isVisible());
    EXPECT_EQ(QFileInfo::exists(arquivo(a)), aAntes);
    EXPECT_FALSE(QFileInfo::exists(arquivo(b)));

    // A statement that cannot be written: the error reaches the caller.
    f->btnDesmarcarTodos->click();
    marca(a, 1, 1);
    QFile::remove(arquivo(a));
    // A directory with the statement's name blocks the write whatever rights the user running the
    // test has. The earlier file is removed first, as mkpath cannot create a directory over it.
    ASSERT_TRUE(QDir().mkpath(arquivo(a)));
    // Called directly instead of by key, because Qt does not support exceptions passing through
    // its event delivery. The panel has to be hidden on this way out too.
    EXPECT_ANY_THROW(f->SpeedButton1Click());
    EXPECT_FALSE(f->pnlMensagem->isVisible());
    EXPECT_EQ(sql("select count(*) from talda.notificacao"), "0");
}

TEST_F(ConsoleEmailTest, ACompanyWithoutAnOverdueTextLeavesSubjectAndMessageEmpty) {
    entraComo("demo");
    abre();
    pesquisaDias(1, 30);
    marca(agentes().first(), 1);
    // Switched after the search and the mark, so the grid keeps its rows and the texts are looked
    // up for company 2.
    sql("call pkg_talda.set_empresa(2)");
    const Composto c = envia(false);
    // Needed before the checks below: a composer that never opened would leave both strings empty
    // as well.
    ASSERT_TRUE(c.mostrado);
    EXPECT_TRUE(c.assunto.isEmpty());
    EXPECT_TRUE(c.mensagem.isEmpty());
}
