// Bradesco's cheque custody return file, through the import as the host calls
// it (the screen's agency 1234, account 5678), and the line splitter and code
// page every bank file is read with. With no database the import ends with
// the platform's error at its first look-up, after reading the whole file.
#include <QFile>
#include <QTemporaryDir>

#include "Entries.h"
#include "SilentDialogs.h"
#include "console/U_RetornoCustodiaChequeBradesco.h"
#include "core/Error.h"
#include "core/TextFile.h"

namespace fuzz {

namespace {

void import(const QByteArray& bytes) {
    static const QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("retorno.txt"));
    QFile file(path);
    require(
        file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(bytes) == bytes.size(),
        "cannot write the return file");
    file.close();
    const QByteArray name = QFile::encodeName(path);
    const CobrancaCustodyReturn screen{name.constData(), 1234, 5678, 1};
    SilentDialogs silent;
    plat::Dialogs* previous = plat::Dialogs::install(&silent);
    try {
        console::ImportarRetornoCustodiaBradesco(screen);
    } catch (const plat::Error&) {
    }
    plat::Dialogs::install(previous);
}

void splitAndDecode(const QByteArray& bytes) {
    for (const QByteArray& line : plat::splitLines(bytes)) {
        require(!line.contains('\r') && !line.contains('\n'), "a line keeps a line end");
        require(plat::toWindows1252(plat::fromWindows1252(line)) == line,
                "a Windows-1252 line does not read back");
    }
}

}  // namespace

int custodyReturn(const std::uint8_t* data, std::size_t size) {
    const QByteArray bytes(reinterpret_cast<const char*>(data), qsizetype(size));
    splitAndDecode(bytes);
    import(bytes);
    return 0;
}

}  // namespace fuzz
