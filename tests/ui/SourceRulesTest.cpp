// Windows of the system show messages and modal windows only through
// plat::Dialogs and plat::ModalDriver, so tests can drive every one of them.
#include <QDirIterator>
#include <QFile>
#include <QRegularExpression>

#include <gtest/gtest.h>

TEST(SourceRules, NoSystemFileOpensDialogsOrModalLoopsItself) {
    static const QRegularExpression forbidden(QStringLiteral(
        R"(\b(QMessageBox|QFileDialog|QInputDialog|QPrintDialog)\b|[.>]\s*exec\s*\(|\bexec\s*\(\s*\))"));
    QDirIterator it(QStringLiteral(COBRANCA_SOURCE_DIR "/src"), {"*.h", "*.cpp"}, QDir::Files,
                    QDirIterator::Subdirectories);
    int files = 0;
    while (it.hasNext()) {
        const QString path = it.next();
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::ReadOnly)) << path.toStdString();
        ++files;
        int line = 0;
        for (const QByteArray& text : f.readAll().split('\n')) {
            ++line;
            const auto m = forbidden.match(QString::fromUtf8(text));
            EXPECT_FALSE(m.hasMatch())
                << path.toStdString() << ":" << line << ": " << text.trimmed().toStdString();
        }
    }
    EXPECT_GT(files, 0);
}
