// Every input kept under fuzz/ (each fuzzer's seeds and the reproducers of
// the faults fuzzing found) goes through its reader's entry again, as the
// fuzzer calls it: none may crash, fail a check of the entry or take long.
#include <gtest/gtest.h>

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <cstdio>

#include "Entries.h"

namespace {

QStringList keptInputs(const QString& entry) {
    QStringList files;
    for (const char* folder : {"seeds", "regressions"}) {
        const QDir dir(QStringLiteral(COBRANCA_SOURCE_DIR "/fuzz/%1/%2").arg(folder, entry));
        for (const QString& name : dir.entryList(QDir::Files, QDir::Name))
            files << dir.filePath(name);
    }
    return files;
}

class Replay : public ::testing::TestWithParam<fuzz::NamedEntry> {};

TEST_P(Replay, KeptInputsReadWithoutFault) {
    const fuzz::NamedEntry entry = GetParam();
    const QStringList files = keptInputs(QLatin1String(entry.name));
    ASSERT_FALSE(files.isEmpty()) << "no kept input for " << entry.name;
    for (const QString& path : files) {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << path.toStdString();
        const QByteArray bytes = file.readAll();
        // Said before the call: a crash ends the program before any report.
        std::fprintf(stderr, "replay %s\n", qPrintable(path));
        QElapsedTimer timer;
        timer.start();
        entry.entry(reinterpret_cast<const std::uint8_t*>(bytes.constData()),
                    std::size_t(bytes.size()));
        EXPECT_LT(timer.elapsed(), 10000) << path.toStdString() << " takes too long";
    }
}

INSTANTIATE_TEST_SUITE_P(Entries, Replay,
                         ::testing::ValuesIn(fuzz::entries().begin(), fuzz::entries().end()),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
