#pragma once

#include <QString>

namespace plat::soap {

// The namespaces that contracts name by role. The base URIs are settings
// (their defaults are the standard .NET ones); the paths behind them are fixed.
struct NamespaceRoles {
    // The .NET web-service default namespace; ends in "/".
    QString defaultTargetNamespace = QStringLiteral("http://tempuri.org/");
    // The .NET data-contract base: data-contract namespace N is base + "/2004/07/" + N.
    QString dataContractBase = QStringLiteral("http://schemas.datacontract.org");
    // The .NET serializer's schema base, under which the arrays and message namespaces live.
    QString serializerSchemaBase = QStringLiteral("http://schemas.microsoft.com");
    // Scheme and host of the trip-monitoring service (no default host is known).
    QString tripMonitoringHost = QStringLiteral("http://localhost");
    // The traceability service's namespace; ends in "/" (no default host is known).
    QString traceabilityNamespace = QStringLiteral("http://localhost/");
    // The freight-card service's target namespace, as its provider's service
    // description names it.
    QString freightCardNamespace = QStringLiteral("http://webservice.pamcard.jee.pamcary.com.br");

    QString targetNamespace() const { return defaultTargetNamespace; }
    QString dataContract(const QString& clrNamespace) const;
    QString serializationArrays() const;
    QString message() const;
    QString serviceAddress() const;
    QString traceability() const { return traceabilityNamespace; }
    QString freightCard() const { return freightCardNamespace; }
};

// The roles in force; the contract units read them when they register.
NamespaceRoles namespaceRoles();
// Set from the installation's settings before the contract units register.
void setNamespaceRoles(const NamespaceRoles& roles);

}  // namespace plat::soap
