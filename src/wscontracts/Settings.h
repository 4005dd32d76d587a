#pragma once

#include <QByteArray>
#include <QString>

#include "soap/NamespaceRoles.h"

namespace wscontracts {

// The installation's settings of the contract units, read when the library
// loads, before the units register. The environment wins over the module's
// settings file (the user's Cobranca/cobranca.ini, as for the scramble key),
// which wins over the defaults:
//
//   setting                     environment                            settings file
//   default target namespace    COBRANCA_SOAP_TARGET_NAMESPACE         soap/targetNamespace
//   data-contract base          COBRANCA_SOAP_DATA_CONTRACT_BASE       soap/dataContractBase
//   serializer schema base      COBRANCA_SOAP_SERIALIZER_SCHEMA_BASE   soap/serializerSchemaBase
//   trip-monitoring host        COBRANCA_SOAP_TRIP_MONITORING_HOST     soap/tripMonitoringHost
//   traceability namespace      COBRANCA_SOAP_TRACEABILITY_NAMESPACE   soap/traceabilityNamespace
//   freight-card namespace      COBRANCA_SOAP_FREIGHT_CARD_NAMESPACE   soap/freightCardNamespace
//   logistics platform customer COBRANCA_SOAP_CUSTOMER                 soap/customer
//
// Defaults: the standard .NET namespaces "http://tempuri.org/",
// "http://schemas.datacontract.org" and "http://schemas.microsoft.com",
// "http://localhost" and "http://localhost/" for the two services whose hosts
// are not known, the freight-card provider's own namespace
// "http://webservice.pamcard.jee.pamcary.com.br", and "Cliente" for the customer. Values are
// trimmed; an empty one counts as not set.
struct Settings {
    plat::soap::NamespaceRoles roles;
    // Names two members of the platform's integration-type enumeration (itself
    // and itself followed by "FourKites") and the last segment of its own
    // data-contract namespace.
    QString customer = QStringLiteral("Cliente");
};

Settings readSettings();
// Puts the settings in force: the SOAP run time's namespace roles, which the
// units read when they register, and the members named after the customer.
void applySettings(const Settings& settings);
// The customer in force.
QString customer();

// An enumeration member named after the platform's customer: the generated
// member slot, written now and again whenever the customer changes.
class CustomerMember {
  public:
    CustomerMember(const char** slot, const char* prefix, const char* suffix);
    ~CustomerMember();
    CustomerMember(const CustomerMember&) = delete;
    CustomerMember& operator=(const CustomerMember&) = delete;

    void update(const QString& customer);

  private:
    const char** slot_;
    QByteArray prefix_;
    QByteArray suffix_;
    QByteArray text_;
};

}  // namespace wscontracts
