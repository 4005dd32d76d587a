#include "soap/NamespaceRoles.h"

#include <QMutex>
#include <QMutexLocker>
#include <QStringBuilder>

#include "soap/Registrations.h"

namespace plat::soap {

namespace {

QMutex mutex;

NamespaceRoles& current() {
    static NamespaceRoles roles;
    return roles;
}

}  // namespace

// Built in one piece: the load asks for a few thousand of these.
QString NamespaceRoles::dataContract(const QString& clrNamespace) const {
    return dataContractBase % QLatin1String("/2004/07/") % clrNamespace;
}

QString NamespaceRoles::serializationArrays() const {
    return serializerSchemaBase + QLatin1String("/2003/10/Serialization/Arrays");
}

QString NamespaceRoles::message() const {
    return serializerSchemaBase + QLatin1String("/Message");
}

QString NamespaceRoles::serviceAddress() const {
    return tripMonitoringHost + QLatin1String("/sivirafull/Service.asmx");
}

NamespaceRoles namespaceRoles() {
    runPendingRegistrations();
    QMutexLocker lock(&mutex);
    return current();
}

void setNamespaceRoles(const NamespaceRoles& roles) {
    runPendingRegistrations();
    QMutexLocker lock(&mutex);
    current() = roles;
}

}  // namespace plat::soap
