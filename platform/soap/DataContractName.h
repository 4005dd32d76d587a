#pragma once

#include <QList>
#include <QString>
#include <QStringList>

// The names that .NET data contracts give to instances of generic types: the
// type's stem, the names of its arguments and, when an argument lives outside
// the built-in namespaces, a digest of the arguments' namespaces
// ("RetornoOf" + "Pedido" + digest). Needs only Qt Core: the contract
// generator checks declared names with it.
namespace plat::soap {

struct ContractName {
    QString name;
    QString ns;
};

// Base64 of the first six bytes of the MD5 of " <count> <ns1> <ns2>…", without
// padding, with '/' written "_S" and '+' written "_P".
QString namespacesDigest(const QStringList& namespaces);
// The XML Schema namespace and the serializer's own namespace.
bool isBuiltInNamespace(const QString& ns);
QString genericContractName(const QString& stem, const QList<ContractName>& arguments);

}  // namespace plat::soap
