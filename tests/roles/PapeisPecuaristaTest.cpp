// The cattle farmer's papers worked on by key, as the farmer screen's tabs
// hand them the current row: signature cards, documents with their
// NicePlanet return file, and the lawsuits linked to the farmer.
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include "core/Error.h"
#include "db/Database.h"
#include "db/Query.h"
#include "roles/PapeisPecuarista.h"
#include "shell/Shell.h"
#include "support/ArquivoTeste.h"
#include "support/FakeHttpsServer.h"
#include "support/FrameFixture.h"
#include "support/Scripted.h"

namespace papeispecuaristatest {
namespace {

using testsupport::ScriptedDialogs;

// Looked up by name at each call rather than kept in a variable, so no test holds a reference
// across two set-ups.
plat::Database& modulo() {
    return plat::Database::byName(QStringLiteral("Data_Base"));
}

// Two farmers, 51 and 52, are seeded before each test, and the program launcher is swapped for one
// that records paths instead of starting anything. The helpers below insert rows by plain SQL with
// keys chosen by the test, so the functions under test can be called with known keys and the
// expected strings can be written out in full.
class PapeisPecuaristaTest : public testsupport::FrameTest {
  protected:
    void SetUp() override {
        // The base set-up comes before the inserts below, and TearDown runs the base's part last,
        // so the two methods undo each other in reverse order.
        FrameTest::SetUp();
        // Files opened for the user go under a data folder of the test's own.
        dadosAnteriores_ = qgetenv("XDG_DATA_HOME");
        // The variable belongs to the whole process, so a value left behind would reach later
        // tests; TearDown puts the saved one back. encodeName turns the path into the bytes the
        // file system expects.
        qputenv("XDG_DATA_HOME", QFile::encodeName(dados_.path()));
        // setRunner hands back the previous runner, kept for TearDown. The lambda captures this
        // fixture, so it must not stay installed once the fixture is gone. value(0) gives an empty
        // string for an empty argument list where at(0) would assert, and returning true reports a
        // successful launch.
        anterior_ = plat::shell::setRunner([this](const QString&, const QStringList& args) {
            abertos.push_back(args.value(0));
            return true;
        });
        sql("insert into talda_fis.empresa (codigo_empresa, razao_social, cgc) "
            "values (1, 'Empresa Matriz', '11.222.333/0001-81')");
        // Party 801 becomes farmer 51 and party 802 farmer 52 in the insert that follows. The
        // second farmer is there to own rows that must not influence the first one's checks.
        sql("insert into talda_ven.entidade (id_entidade, codigo_entidade, nome, cpf_cnpj, "
            "tipo_entidade, ativa) values "
            "(801, 8801, 'João Criador', '123.456.789-09', 'F', 1), "
            "(802, 8802, 'Ana Criadora', '987.654.321-00', 'F', 1)");
        sql("insert into talda_pec.pecuarista (id_entidade, id_pecuarista) values "
            "(801, 51), (802, 52)");
    }
    void TearDown() override {
        // A failed ASSERT leaves the test body at once, possibly between startTransaction and
        // commit. Rolling back here keeps such a transaction from leaking into the next test.
        if (modulo().inTransaction())
            modulo().rollback();
        plat::shell::setRunner(anterior_);
        qputenv("XDG_DATA_HOME", dadosAnteriores_);
        FrameTest::TearDown();
    }

    // The source files live in pasta_, apart from dados_ where opened copies are written, so
    // finding a file under pastaPapeis() proves that the code under test put it there.
    QString arquivo(const QString& nome, const QByteArray& dados) {
        return testsupport::gravaArquivo(pasta_.filePath(nome), dados);
    }
    // A null emissao is written as SQL null, otherwise the text is quoted. The result is 1 in each
    // row made here. integracao 0 means not yet sent, while a value such as 777 marks a document
    // that was.
    void documento(int id, int pecuarista, int tipo, const char* emissao, int excluido = 0,
                   int integracao = 0) {
        sql("insert into talda_pec.pecuarista_documentos (id_pecuarista_documentos, "
            "id_pecuarista, tipo, resultado, data_emissao_certidao, excluido, id_integracao) "
            "values (" +
            std::to_string(id) + ", " + std::to_string(pecuarista) + ", " + std::to_string(tipo) +
            ", 1, " + (emissao ? "'" + std::string(emissao) + "'" : std::string("null")) + ", " +
            std::to_string(excluido) + ", " + std::to_string(integracao) + ")");
    }
    // A null fim leaves the validity open-ended. The number is derived from the key, so
    // processo(3, ...) is lawsuit 'P3', and company 1 is the one inserted in SetUp.
    void processo(int id, const char* inicio, const char* fim) {
        sql("insert into talda_fis.reinf_processo (id_reinf_processo, numero_processo, "
            "codigo_empresa, codigo_tipo_processo, inicio_validade, fim_validade) values (" +
            std::to_string(id) + ", 'P" + std::to_string(id) + "', 1, 2, '" + inicio + "', " +
            (fim ? "'" + std::string(fim) + "'" : std::string("null")) + ")");
    }
    // No column list is given, so the values follow the table's own order: link key, farmer,
    // lawsuit. vincula(10, 51, 1) is link 10 from farmer 51 to lawsuit 1.
    void vincula(int id, int pecuarista, int processo) {
        sql("insert into talda_pec.pecuarista_processo_judicial values (" + std::to_string(id) +
            ", " + std::to_string(pecuarista) + ", " + std::to_string(processo) + ")");
    }
    // Derived from the XDG_DATA_HOME value set in SetUp, so it is valid just while that override
    // is in force.
    QString pastaPapeis() const { return dados_.path() + QStringLiteral("/Cobranca/pecuarista"); }

    // The first argument of each launch, in order. Its size tells whether a refused call started
    // something after all.
    std::vector<QString> abertos;
    QTemporaryDir pasta_;

  private:
    // The folder and its contents are removed when the fixture is destroyed, which comes after
    // TearDown has restored the environment variable.
    QTemporaryDir dados_;
    QByteArray dadosAnteriores_;
    plat::shell::Runner anterior_;
};

// ---------------------------------------------------------------- signature cards

TEST_F(PapeisPecuaristaTest, ASecondCardClosesTheFirstAndKeepsItsBytes) {
    ASSERT_TRUE(roles::IncluiCartaoAssinatura(51, arquivo("cartao1.pdf", "%PDF-um")));
    // The length is given explicitly because the content starts with a zero byte: built from the
    // bare literal, the array would end there and be empty. The three bytes must come back as hex
    // 000102.
    ASSERT_TRUE(roles::IncluiCartaoAssinatura(51, arquivo("cartao2.pdf", QByteArray("\0\1\2", 3))));
    // The caller had no transaction open, so each call has to begin and finish its own.
    EXPECT_FALSE(modulo().inTransaction());
    // Committed: another session sees both, the newest alone current.
    testsupport::Conn outra = testDb->connect();
    // Each card reads as name, whether its end date is null, whether the user is the session's,
    // and the bytes in hex. The first card therefore shows false because it has been closed, and
    // the second true because it is current; 255044462d756d is "%PDF-um".
    EXPECT_EQ(testsupport::exec(outra.get(),
                                "select string_agg(cartao_assinatura_nome || ':' || "
                                "(data_vigencia is null) || ':' || (usuario = session_user) || "
                                "':' || encode(cartao_assinatura_arquivo, 'hex'), ' ' order by "
                                "data_inclusao, id_pecuarista_assinatura) "
                                "from talda_pec.pecuarista_assinatura where id_pecuarista = 51"),
              "cartao1.pdf:false:true:255044462d756d cartao2.pdf:true:true:000102");
    // The end of the first card must equal the inclusion time of the second exactly, leaving
    // neither a gap nor an overlap. One matching pair is expected, with the current card on its
    // right side.
    EXPECT_EQ(testsupport::exec(outra.get(),
                                "select count(*) from talda_pec.pecuarista_assinatura a "
                                "join talda_pec.pecuarista_assinatura b on "
                                "a.data_vigencia = b.data_inclusao and b.data_vigencia is null"),
              "1");
}

// Adding a card means closing the old one and inserting the new one, and both must be undone
// together when the insert fails. PostgreSQL refuses further statements after an error until a
// rollback, so the later commit with the caller's update intact shows that the failure was
// contained inside the call.
TEST_F(PapeisPecuaristaTest, AFailedCardIsUndoneWholeAndTheCallersWorkStays) {
    ASSERT_TRUE(roles::IncluiCartaoAssinatura(51, arquivo("antigo.txt", "a")));
    // The constraint lets the database itself refuse the insert for one file name, while the card
    // added just before satisfies it and stays.
    sql("alter table talda_pec.pecuarista_assinatura add constraint ck_teste "
        "check (cartao_assinatura_nome <> 'recusado.txt')");
    modulo().startTransaction();
    modulo().execute(QStringLiteral(
        "update talda_pec.pecuarista set cpf_cnpj = 'alterado' where id_pecuarista = 51"));
    {
        ScriptedDialogs d;
        d.expect(QStringLiteral("Problemas ao Incluir o Cartão de Assinatura \r"));
        EXPECT_FALSE(roles::IncluiCartaoAssinatura(51, arquivo("recusado.txt", "r")));
        d.expect(QStringLiteral("Problemas ao Incluir o Cartão de Assinatura \r"));
        // Here the failure is an unreadable file, not a refused insert, yet it must give the same
        // message and leave the caller's transaction usable.
        EXPECT_FALSE(roles::IncluiCartaoAssinatura(51, pasta_.filePath("nao-existe.txt")));
        EXPECT_FALSE(d.pending());
    }
    // Asserted rather than expected: the commit on the next line makes sense just while the
    // caller's transaction is still open.
    ASSERT_TRUE(modulo().inTransaction());
    modulo().commit();
    // "true" says that the old card's end date is null again, so closing it was undone along with
    // the refused insert.
    EXPECT_EQ(sql("select string_agg(cartao_assinatura_nome || ':' || (data_vigencia is null), "
                  "' ') from talda_pec.pecuarista_assinatura"),
              "antigo.txt:true");
    EXPECT_EQ(sql("select cpf_cnpj from talda_pec.pecuarista where id_pecuarista = 51"),
              "alterado");
    // Nothing chosen: nothing done, nothing said.
    EXPECT_FALSE(roles::IncluiCartaoAssinatura(51, QString()));
}

TEST_F(PapeisPecuaristaTest, ACardIsOpenedUnderItsBaseNameInThePrivateFolder) {
    // Card 1 carries a stored name that climbs two folders, to prove that the path part is
    // dropped; card 2 has an empty name and no bytes.
    sql("insert into talda_pec.pecuarista_assinatura values "
        "(1, 51, 'x', now(), null, '../../x.sh', 'abc'), (2, 51, 'x', now(), now(), '', null)");
    ASSERT_TRUE(roles::VisualizaCartaoAssinatura(1));
    const QString esperado = pastaPapeis() + QStringLiteral("/x.sh");
    EXPECT_EQ(abertos, std::vector<QString>{esperado});
    QFile f(esperado);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), "abc");
    // Qt keeps the group's permission bits in 0x0070 and everybody else's in 0x0007. Zero under
    // this mask means that just the owner can enter the folder.
    EXPECT_EQ(QFileInfo(pastaPapeis()).permissions() & 0x0077, 0);

    ScriptedDialogs d;
    // Card 2 exists without a file and card 99 does not exist at all; both end in the same message
    // and a false result.
    for (int id : {2, 99}) {
        d.expect(QStringLiteral("Cartão de Assinatura não anexado! Verifique."));
        EXPECT_FALSE(roles::VisualizaCartaoAssinatura(id));
    }
    // Still the one launch from card 1, so neither refusal reached the runner.
    EXPECT_EQ(abertos.size(), 1u);
}

// ---------------------------------------------------------------- documents

TEST_F(PapeisPecuaristaTest, DocumentChecksBeforePost) {
    // The stored issue date has an hour, 10:00, while the cases below pass a bare day or 23:30. A
    // comparison of full timestamps would miss both duplicates.
    documento(1, 51, 1, "2024-03-05 10:00");
    documento(2, 51, 1, "2024-04-01", 1);  // marked deleted: does not count
    documento(3, 52, 1, "2024-05-01");     // another farmer's
    const plat::Value nulo;
    const plat::Value dia(QDate(2024, 3, 5));
    const plat::Value outroDia(QDate(2024, 3, 6));
    // The values of each case are row key, farmer, type, validity, result, issue date and deleted
    // flag. Key 10 matches no stored document, so it acts as a different row, while key 1 is the
    // stored one and must not collide with itself.
    const struct {
        const char* caso;
        roles::DocumentoPecuarista doc;
        const char* mensagem;  // nullptr: accepted
    } casos[] = {
        {"type 1 without issue date", {10, 51, 1, nulo, 1, nulo, 0}, "Informe a Data de Emissão"},
        {"type 1 without result", {10, 51, 1, nulo, nulo, outroDia, 0}, "Informe o Resultado! "},
        {"type 1 same issue day", {10, 51, 1, nulo, 1, dia, 0}, "mesma data de emissão certidão"},
        {"same issue day, other hour",
         {10, 51, 1, nulo, 1, plat::Value(QDateTime(QDate(2024, 3, 5), QTime(23, 30))), 0},
         "mesma data de emissão certidão"},
        {"the row itself", {1, 51, 1, nulo, 1, dia, 0}, nullptr},
        {"same day as a marked one",
         {10, 51, 1, nulo, 1, plat::Value(QDate(2024, 4, 1)), 0},
         nullptr},
        {"same day as another farmer's",
         {10, 51, 1, nulo, 1, plat::Value(QDate(2024, 5, 1)), 0},
         nullptr},
        {"same day, other type", {10, 51, 5, nulo, nulo, dia, 0}, nullptr},
        {"type 1 new row, no key yet", {nulo, 51, 1, nulo, 1, outroDia, 0}, nullptr},
        {"type 2 without validity", {10, 51, 2, nulo, nulo, nulo, 0}, "Informe a Data de Validade"},
        {"type 4 without validity", {10, 51, 4, nulo, nulo, nulo, 0}, "Informe a Data de Validade"},
        {"type 4 with validity", {10, 51, 4, outroDia, nulo, nulo, 0}, nullptr},
        {"type 3 needs neither date", {10, 51, 3, nulo, nulo, nulo, 0}, nullptr},
        {"a deleted row is not checked", {10, 51, 1, nulo, nulo, nulo, 1}, nullptr},
    };
    // Every case gets its own script. One without a message registers no dialog and must return
    // true; one with a message must return false and have shown it, which pending() confirms.
    for (const auto& c : casos) {
        ScriptedDialogs d;
        if (c.mensagem)
            d.expect(QString::fromUtf8(c.mensagem));
        EXPECT_EQ(roles::ConfereDocumentoPecuarista(c.doc), c.mensagem == nullptr) << c.caso;
        EXPECT_FALSE(d.pending()) << c.caso;
    }
}

TEST_F(PapeisPecuaristaTest, ASentDocumentIsOnlyMarkedDeletedAndNeverChanged) {
    // Document 1 has an integration key and document 2 has zero, which decides below between
    // marking and real deletion.
    documento(1, 51, 3, nullptr, 0, 777);
    documento(2, 51, 3, nullptr, 0, 0);
    ScriptedDialogs d;
    d.expect(QStringLiteral("Já foi integrado a NicePlanet"));
    // The check looks at the integration value alone: 777 blocks the change with a message, while
    // zero and null both count as not sent and pass silently.
    EXPECT_FALSE(roles::DocumentoPodeSerAlterado(plat::Value(777)));
    EXPECT_TRUE(roles::DocumentoPodeSerAlterado(plat::Value(0)));
    EXPECT_TRUE(roles::DocumentoPodeSerAlterado(plat::Value()));

    // Answering no returns false and leaves document 2 in place for the loop that follows.
    d.expect(QStringLiteral("Deseja excluir registro?"), plat::mrNo);
    EXPECT_FALSE(roles::ExcluiDocumentoPecuarista(2));
    // Both deletions return true to the caller, although one removes the row and the other just
    // marks it.
    for (int id : {1, 2}) {
        d.expect(QStringLiteral("Deseja excluir registro?"), plat::mrYes);
        EXPECT_TRUE(roles::ExcluiDocumentoPecuarista(id));
    }
    // One row remains: document 1 with its deleted flag set to 1. Document 2, never sent, is gone
    // from the table.
    EXPECT_EQ(sql("select string_agg(id_pecuarista_documentos || ':' || excluido, ' ') "
                  "from talda_pec.pecuarista_documentos"),
              "1:1");
}

TEST_F(PapeisPecuaristaTest, ADocumentsPdfIsWrittenByKeyUnderItsBaseName) {
    documento(1, 51, 3, nullptr);
    // The return value is the name without its folder, the same one stored in nome_arquivo, so a
    // caller can display it without reading the row again.
    EXPECT_EQ(roles::GravaArquivoDocumento(1, arquivo("certidao.pdf", "%PDF-1.4 x")),
              "certidao.pdf");
    EXPECT_EQ(sql("select nome_arquivo || ':' || convert_from(arquivo, 'UTF8') "
                  "from talda_pec.pecuarista_documentos"),
              "certidao.pdf:%PDF-1.4 x");
    // A key that matches no row must raise an error rather than pass as an update of zero rows.
    // The missing file on the next line is raised as well, so neither case can be mistaken for a
    // stored document.
    EXPECT_THROW(roles::GravaArquivoDocumento(99, arquivo("outro.pdf", "%PDF")), plat::Error);
    EXPECT_THROW(roles::GravaArquivoDocumento(1, pasta_.filePath("nao-existe.pdf")), plat::Error);
}

// ---------------------------------------------------------------- NicePlanet return file

TEST_F(PapeisPecuaristaTest, OnlyAnHttpsReturnFileThatIsAPdfIsOpened) {
    testsupport::FakeHttpsServer servidor;
    // The handler captures this variable by reference, so assigning new content further down
    // changes the next answer without installing another handler.
    QByteArray corpo = "%PDF-1.7 retorno";
    servidor.handler = [&](const testsupport::HttpRequest&) {
        testsupport::HttpAnswer a;
        a.body = corpo;
        a.contentType = "application/pdf";
        return a;
    };
    // The test server's own certificate file is passed to each call, since its certificate would
    // otherwise have no reason to be accepted by the client.
    const QString ca = testsupport::FakeHttpsServer::caFile();
    const QString url = servidor.baseUrl() + QStringLiteral("/retorno/123");
    // The stored name is a Windows path. Its backslashes must count as separators here too,
    // leaving car.pdf as the file name.
    ASSERT_TRUE(roles::AbreRetornoNicePlanet(url, QStringLiteral("C:\\docs\\..\\car.pdf"), ca));
    EXPECT_EQ(abertos, std::vector<QString>{pastaPapeis() + QStringLiteral("/car.pdf")});
    // Asserted because the next line reads element 0.
    ASSERT_EQ(servidor.requests.size(), 1u);
    EXPECT_EQ(servidor.requests[0].target, "/retorno/123");

    ScriptedDialogs d;
    // Not a PDF by its name, or by its content: told, not opened, not kept.
    d.expect(QStringLiteral("não é um PDF"));
    EXPECT_FALSE(roles::AbreRetornoNicePlanet(url, QStringLiteral("car.sh"), ca));
    // Now the name ends in .pdf but the bytes do not start like a PDF, so the content check has to
    // refuse it by itself.
    corpo = "#!/bin/sh\nrm -rf ~\n";
    d.expect(QStringLiteral("não é um PDF"));
    EXPECT_FALSE(roles::AbreRetornoNicePlanet(url, QStringLiteral("outro.pdf"), ca));
    EXPECT_FALSE(QFile::exists(pastaPapeis() + QStringLiteral("/outro.pdf")));
    // One opened file and two refused ones make three requests: even car.sh was fetched before it
    // was turned down.
    EXPECT_EQ(servidor.requests.size(), 3u);

    // Refused before any request.
    const QString http = QString(url).replace(QStringLiteral("https:"), QStringLiteral("http:"));
    // The first address has the same host, port and path as the working one, so the scheme alone
    // explains its refusal. The last has no scheme at all and is refused with the same message.
    for (const QString& recusado : {http, QStringLiteral("file:///etc/passwd"),
                                    QStringLiteral("ftp://x/car.pdf"), QStringLiteral("car.pdf")}) {
        d.expect(QStringLiteral("só endereços https são aceitos"), plat::mrOk,
                 QStringLiteral("Atenção"));
        EXPECT_FALSE(roles::AbreRetornoNicePlanet(recusado, QStringLiteral("car.pdf"), ca))
            << recusado.toStdString();
    }
    // An empty address has its own message, because it means that there is no return file rather
    // than a bad address.
    d.expect(QStringLiteral("sem arquivo de retorno"));
    EXPECT_FALSE(roles::AbreRetornoNicePlanet(QString(), QStringLiteral("car.pdf"), ca));
    // A failed answer is told.
    servidor.handler = [](const testsupport::HttpRequest&) {
        testsupport::HttpAnswer a;
        a.status = 404;
        return a;
    };
    d.expect(QStringLiteral("HTTP 404"));
    EXPECT_FALSE(roles::AbreRetornoNicePlanet(url, QStringLiteral("car.pdf"), ca));
    EXPECT_FALSE(d.pending());
    // The three earlier requests plus the 404 make four, so the five refused addresses, the empty
    // one among them, never reached the server.
    EXPECT_EQ(servidor.requests.size(), 4u);
    EXPECT_EQ(abertos.size(), 1u);
}

// ---------------------------------------------------------------- lawsuits

TEST_F(PapeisPecuaristaTest, TheLawsuitLookUpOffersOnlyLawsuitsNotLinkedToTheFarmer) {
    // Lawsuit 1 gets linked to farmer 51, 2 to farmer 52 and 3 to nobody, so for farmer 51 the
    // look-up must offer 2 and 3.
    processo(1, "2024-01-01", "2024-12-31");
    processo(2, "2024-01-01", nullptr);
    processo(3, "2025-01-01", nullptr);
    vincula(1, 51, 1);
    vincula(2, 52, 2);  // another farmer's link does not hide it
    plat::Query q;
    q.sql().setText(roles::SqlProcessosDisponiveis());
    q.paramByName(QStringLiteral("ID_PECUARISTA")).setValue(plat::Value(51));
    q.open();
    QStringList chaves;
    for (q.first(); !q.eof(); q.next())
        chaves << q.fieldByName(QStringLiteral("Chave Processo")).asString();
    // Sorted before comparing, so the test does not depend on the order in which the statement
    // returns its rows.
    chaves.sort();
    EXPECT_EQ(chaves, QStringList({"2", "3"}));
    // The column titles are the field names themselves, so renaming one in the statement breaks
    // whoever reads it by name. They hold accented letters, hence fromUtf8.
    for (const char* coluna : {"Número Processo", "Empresa", "Início Validade", "Fim Validade"})
        EXPECT_NO_THROW(q.fieldByName(QString::fromUtf8(coluna))) << coluna;
}

TEST_F(PapeisPecuaristaTest, LawsuitLinkChecksBeforePost) {
    processo(1, "2024-01-01", "2024-12-31");
    processo(2, "2024-01-01", "2024-12-31");  // same validity as 1
    processo(3, "2024-01-01", nullptr);
    processo(4, "2025-01-01", nullptr);
    // Farmer 51 holds lawsuits 1 and 3 through links 10 and 11; farmer 52 holds none, which the
    // final check relies on.
    vincula(10, 51, 1);
    vincula(11, 51, 3);
    const plat::Value nulo;
    // Lawsuit 1 also shares its own validity, yet must give the "same lawsuit" message, so that
    // check takes precedence. Lawsuit 4 runs from 2025 with no end and overlaps lawsuit 3, yet
    // passes: validities are compared for equality, not overlap. Link 10 with lawsuit 1 is the
    // stored row saved again and must not collide with itself.
    const struct {
        const char* caso;
        plat::Value vinculo;
        plat::Value processo;
        const char* mensagem;
    } casos[] = {
        {"same validity", nulo, 2, "Já Existe Um Processo com a mesma Validade!"},
        {"same lawsuit", nulo, 1, "Esse mesmo processo já foi adicionado!"},
        {"another validity", nulo, 4, nullptr},
        {"the link row itself", 10, 1, nullptr},
        {"nothing chosen", nulo, nulo, nullptr},
        {"no valid lawsuit", nulo, 0, nullptr},
    };
    for (const auto& c : casos) {
        ScriptedDialogs d;
        if (c.mensagem)
            d.expect(QString::fromUtf8(c.mensagem), plat::mrOk, QStringLiteral("Atenção"));
        // The result must be true exactly when the case has no message, so a null or zero lawsuit
        // passes without a word.
        EXPECT_EQ(roles::ConfereProcessoPecuarista(51, c.vinculo, c.processo), !c.mensagem)
            << c.caso;
        EXPECT_FALSE(d.pending()) << c.caso;
    }
    // Another farmer may link the same lawsuits.
    EXPECT_TRUE(roles::ConfereProcessoPecuarista(52, nulo, 2));
}

}  // namespace
}  // namespace papeispecuaristatest
