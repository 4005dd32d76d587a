/*
 * Reads the installation's settings and keeps the customer's name in step with the enumeration
 * members built from it. Applying settings stores the name and rewrites each live member, while a
 * member created later takes the current name in its constructor. One mutex guards both the name
 * and the list of members.
 */
#include "wscontracts/Settings.h"

#include <QMutex>
#include <QMutexLocker>
#include <QSettings>
#include <algorithm>
#include <vector>

#include "soap/Registrations.h"

namespace wscontracts {

namespace {

QMutex mutex;

// A static inside a function is built on first use, so a CustomerMember constructed during static
// initialisation already finds the name and the list ready.
QString& current() {
    static QString name = Settings().customer;
    return name;
}

std::vector<CustomerMember*>& members() {
    static std::vector<CustomerMember*> list;
    return list;
}

// The environment's value, else the settings file's, else the default.
void read(const QSettings& file, const char* variable, const char* key, QString& value) {
    // Trimming comes before the test, so a variable holding only spaces falls through to the file.
    QString found = qEnvironmentVariable(variable).trimmed();
    if (found.isEmpty())
        found = file.value(QLatin1String(key)).toString().trimmed();
    // With nothing found, value keeps the default it came in with.
    if (!found.isEmpty())
        value = found;
}

}  // namespace

Settings readSettings() {
    const QSettings file(QSettings::IniFormat, QSettings::UserScope, QStringLiteral("Cobranca"),
                         QStringLiteral("cobranca"));
    Settings settings;
    plat::soap::NamespaceRoles& roles = settings.roles;
    read(file, "COBRANCA_SOAP_TARGET_NAMESPACE", "soap/targetNamespace",
         roles.defaultTargetNamespace);
    read(file, "COBRANCA_SOAP_DATA_CONTRACT_BASE", "soap/dataContractBase", roles.dataContractBase);
    read(file, "COBRANCA_SOAP_SERIALIZER_SCHEMA_BASE", "soap/serializerSchemaBase",
         roles.serializerSchemaBase);
    read(file, "COBRANCA_SOAP_TRIP_MONITORING_HOST", "soap/tripMonitoringHost",
         roles.tripMonitoringHost);
    read(file, "COBRANCA_SOAP_TRACEABILITY_NAMESPACE", "soap/traceabilityNamespace",
         roles.traceabilityNamespace);
    read(file, "COBRANCA_SOAP_FREIGHT_CARD_NAMESPACE", "soap/freightCardNamespace",
         roles.freightCardNamespace);
    read(file, "COBRANCA_SOAP_CUSTOMER", "soap/customer", settings.customer);
    return settings;
}

void applySettings(const Settings& settings) {
    plat::soap::setNamespaceRoles(settings.roles);
    QMutexLocker lock(&mutex);
    current() = settings.customer;
    for (CustomerMember* member : members())
        member->update(settings.customer);
}

QString customer() {
    // Runs before the lock is taken: applySettings locks the same non-recursive mutex, so a
    // registration reaching it from here would deadlock.
    plat::soap::runPendingRegistrations();
    QMutexLocker lock(&mutex);
    return current();
}

CustomerMember::CustomerMember(const char** slot, const char* prefix, const char* suffix)
    : slot_(slot), prefix_(prefix), suffix_(suffix) {
    // Held across both steps, so no change of customer can fall between writing the text and
    // joining the list.
    QMutexLocker lock(&mutex);
    update(current());
    members().push_back(this);
}

CustomerMember::~CustomerMember() {
    QMutexLocker lock(&mutex);
    auto& list = members();
    list.erase(std::remove(list.begin(), list.end(), this), list.end());
}

// Takes no lock itself; the constructor and applySettings call it with the mutex held. An empty
// prefix, "Cliente" and "FourKites" give "ClienteFourKites".
void CustomerMember::update(const QString& customer) {
    // The slot points into text_, whose buffer may move on assignment, so it is set again each
    // time.
    text_ = prefix_ + customer.toUtf8() + suffix_;
    *slot_ = text_.constData();
}

}  // namespace wscontracts
