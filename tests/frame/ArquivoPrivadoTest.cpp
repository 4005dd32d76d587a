/*
 * Checks how files are stored in a folder reserved for their owner: a given name is cut down to
 * its last part, the folder is created with owner-only permissions, and the bytes are written
 * under the reduced name. The tests follow that path from the name alone to a full write and then
 * to the failures, working on real files in temporary folders.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include "core/Error.h"
#include "frame/ArquivoPrivado.h"

namespace ArquivoPrivadoTest {

// Both slash styles separate parts and outer blanks are trimmed, so "  C:\Docs\Cliente\nota.pdf "
// gives "nota.pdf". A last part that is empty, "." or ".." names no file and gives an empty
// string.
TEST(ArquivoPrivado, StoredNamesKeepOnlyTheirLastPart) {
    const struct {
        const char* guardado;
        const char* nome;
    } casos[] = {
        {"nota.pdf", "nota.pdf"},
        {"  C:\\Docs\\Cliente\\nota.pdf ", "nota.pdf"},
        {"../../etc/passwd", "passwd"},
        {"/tmp/x/..", ""},
        {"..", ""},
        {".", ""},
        {"", ""},
        {"pasta/", ""},
    };
    for (const auto& c : casos)
        EXPECT_EQ(frame::NomeArquivoGuardado(QString::fromUtf8(c.guardado)).toStdString(), c.nome)
            << c.guardado;
}

TEST(ArquivoPrivado, WritesIntoAFolderOnlyItsOwnerEnters) {
    QTemporaryDir raiz;
    ASSERT_TRUE(raiz.isValid());
    // Neither "a" nor "b" exists yet, so the write has to create the whole chain.
    const QString pasta = raiz.path() + QStringLiteral("/a/b");
    const QString caminho =
        frame::GravaArquivoPrivado(pasta, QStringLiteral("..\\..\\boleto.pdf"), "%PDF-1.4");
    EXPECT_EQ(caminho, pasta + QStringLiteral("/boleto.pdf"));
    QFile f(caminho);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), QByteArray("%PDF-1.4"));
    const QFileDevice::Permissions dono =
        QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner;
    const QFileDevice::Permissions outros = QFileDevice::ReadGroup | QFileDevice::WriteGroup |
                                            QFileDevice::ExeGroup | QFileDevice::ReadOther |
                                            QFileDevice::WriteOther | QFileDevice::ExeOther;
    // The mask leaves out the extra user flags Qt reports for the current user, so exactly read,
    // write and enter for the owner must remain.
    EXPECT_EQ(QFileInfo(pasta).permissions() & (dono | outros), dono);
    EXPECT_EQ(frame::PastaPrivada(pasta + QStringLiteral("/")), pasta + QStringLiteral("/"));
}

// PastaPrivada throws when it cannot provide the folder, while GravaArquivoPrivado reports the
// same condition with an empty path, which its callers have to test.
TEST(ArquivoPrivado, FailuresAreToldNotHidden) {
    QTemporaryDir raiz;
    ASSERT_TRUE(raiz.isValid());
    QFile arquivo(raiz.path() + QStringLiteral("/ocupado"));
    ASSERT_TRUE(arquivo.open(QIODevice::WriteOnly));
    arquivo.close();
    // A file where the folder should be.
    EXPECT_THROW(frame::PastaPrivada(arquivo.fileName()), plat::Error);
    EXPECT_TRUE(
        frame::GravaArquivoPrivado(arquivo.fileName(), QStringLiteral("x.pdf"), "x").isEmpty());
    // Here the folder is fine but ".." reduces to no name, so there is nothing to write to.
    EXPECT_TRUE(frame::GravaArquivoPrivado(raiz.path(), QStringLiteral(".."), "x").isEmpty());
}

}  // namespace ArquivoPrivadoTest
