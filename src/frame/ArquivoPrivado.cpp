#include "frame/ArquivoPrivado.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include "core/Error.h"

namespace frame {

QString PastaPrivada(const QString& pasta) {
    QString caminho = QDir::cleanPath(pasta);
    if (!QDir().mkpath(caminho) ||
        !QFile::setPermissions(
            caminho, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner))
        throw plat::Error(QStringLiteral("Não foi possível preparar a pasta %1").arg(caminho));
    return caminho + QLatin1Char('/');
}

QString NomeArquivoGuardado(const QString& guardado) {
    QString nome = guardado.trimmed();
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
    if (!arquivo.open(QIODevice::WriteOnly | QIODevice::Truncate) ||
        arquivo.write(dados) != dados.size() || !arquivo.flush())
        return QString();
    return caminho;
}

}  // namespace frame
