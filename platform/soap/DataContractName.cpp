#include "soap/DataContractName.h"

#include <QCryptographicHash>

namespace plat::soap {

QString namespacesDigest(const QStringList& namespaces) {
    QString joined = QStringLiteral(" %1").arg(namespaces.size());
    for (const QString& ns : namespaces)
        joined += QLatin1Char(' ') + ns;
    const QByteArray hash = QCryptographicHash::hash(joined.toUtf8(), QCryptographicHash::Md5);
    QString digest;
    for (const QChar c : QString::fromLatin1(hash.left(6).toBase64())) {
        if (c == '/')
            digest += QLatin1String("_S");
        else if (c == '+')
            digest += QLatin1String("_P");
        else if (c != '=')
            digest += c;
    }
    return digest;
}

bool isBuiltInNamespace(const QString& ns) {
    return ns == QLatin1String("http://www.w3.org/2001/XMLSchema") ||
           ns == QLatin1String("http://schemas.microsoft.com/2003/10/Serialization/");
}

QString genericContractName(const QString& stem, const QList<ContractName>& arguments) {
    QString name = stem;
    QStringList namespaces;
    bool allBuiltIn = true;
    for (const ContractName& argument : arguments) {
        name += argument.name;
        namespaces << argument.ns;
        allBuiltIn = allBuiltIn && isBuiltInNamespace(argument.ns);
    }
    return allBuiltIn ? name : name + namespacesDigest(namespaces);
}

}  // namespace plat::soap
