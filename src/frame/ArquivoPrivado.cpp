/*
 * Turns a stored file name and its bytes into a file in an owner-only folder, and can hand that
 * file to the desktop. AbreAnexoGuardado reduces the name, asks about unfamiliar types, then
 * writes through GravaArquivoPrivado, which reduces the name again for direct callers. The writer
 * reports failure as an empty path, and AbreAnexoGuardado turns that into an exception carrying
 * the caller's text.
 */
#include "frame/ArquivoPrivado.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include "core/Error.h"
#include "shell/Shell.h"
#include "ui/Dialogs.h"

namespace frame {

QString PastaPrivada(const QString& pasta) {
    QString caminho = QDir::cleanPath(pasta);
    // mkpath also succeeds on a folder that already exists, so the permissions are set again on
    // each call.
    if (!QDir().mkpath(caminho) ||
        !QFile::setPermissions(
            caminho, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner))
        throw plat::Error(QStringLiteral("Não foi possível preparar a pasta %1").arg(caminho));
    return caminho + QLatin1Char('/');
}

QString NomeArquivoGuardado(const QString& guardado) {
    QString nome = guardado.trimmed();
    // Backslashes become slashes first because fileName() cuts at slashes; otherwise a Windows
    // path could stay whole on another system.
    nome.replace(QLatin1Char('\\'), QLatin1Char('/'));
    nome = QFileInfo(nome).fileName();
    if (nome == QLatin1String(".") || nome == QLatin1String(".."))
        return QString();
    return nome;
}

QString GravaArquivoPrivado(const QString& pasta, const QString& nome, const QByteArray& dados) {
    const QString base = NomeArquivoGuardado(nome);
    if (base.isEmpty())
        return QString();
    QString caminho;
    try {
        caminho = PastaPrivada(pasta) + base;
    } catch (const plat::Error&) {
        return QString();
    }
    QFile arquivo(caminho);
    // The byte count catches a short write, and flush brings out errors still hidden in the
    // buffer.
    if (!arquivo.open(QIODevice::WriteOnly | QIODevice::Truncate) ||
        arquivo.write(dados) != dados.size() || !arquivo.flush())
        return QString();
    return caminho;
}

namespace {

// Attachments the desktop may open without asking.
bool documentoConhecido(const QString& nome) {
    static const QStringList tipos = {
        QStringLiteral("txt"),  QStringLiteral("pdf"), QStringLiteral("doc"),
        QStringLiteral("docx"), QStringLiteral("xls"), QStringLiteral("xlsx"),
        QStringLiteral("csv"),  QStringLiteral("rtf"), QStringLiteral("odt"),
        QStringLiteral("ods"),  QStringLiteral("jpg"), QStringLiteral("jpeg"),
        QStringLiteral("png"),  QStringLiteral("gif"), QStringLiteral("bmp"),
        QStringLiteral("tif"),  QStringLiteral("tiff")};
    // Only the last suffix counts, in either case: "NOTA.PDF" is known, "nota.pdf.exe" is not.
    return tipos.contains(QFileInfo(nome).suffix().toLower());
}

}  // namespace

bool AbreAnexoGuardado(const QString& pasta, const QString& guardado, const QByteArray& dados,
                       const QString& erro) {
    const QString nome = NomeArquivoGuardado(guardado);
    if (nome.isEmpty())
        throw plat::Error(erro);
    // Asked before anything is written, so declining leaves no file.
    if (!documentoConhecido(nome) &&
        plat::messageDlg(QStringLiteral("O anexo \"%1\" não é um documento conhecido. Deseja "
                                        "abri-lo assim mesmo?")
                             .arg(nome),
                         plat::MsgType::Confirmation, plat::Btn::YesNo) != plat::mrYes)
        return false;
    const QString caminho = GravaArquivoPrivado(pasta, nome, dados);
    if (caminho.isEmpty())
        throw plat::Error(erro);
    // An opener that cannot start tells the user itself.
    plat::shell::openDocument(caminho);
    return true;
}

}  // namespace frame
