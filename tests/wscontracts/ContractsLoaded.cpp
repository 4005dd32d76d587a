#include "ContractsLoaded.h"

#include <QSettings>
#include <QTemporaryDir>

#include "wscontracts/ContractUnits.h"
#include "wscontracts/Settings.h"

namespace wstest {

void isolateSettings() {
    static QTemporaryDir folder;
    QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, folder.path());
    for (const char* variable :
         {"COBRANCA_SOAP_TARGET_NAMESPACE", "COBRANCA_SOAP_DATA_CONTRACT_BASE",
          "COBRANCA_SOAP_SERIALIZER_SCHEMA_BASE", "COBRANCA_SOAP_TRIP_MONITORING_HOST",
          "COBRANCA_SOAP_TRACEABILITY_NAMESPACE", "COBRANCA_SOAP_FREIGHT_CARD_NAMESPACE",
          "COBRANCA_SOAP_CUSTOMER", "COBRANCA_PAMCARD_CA_FILE", "COBRANCA_PAMCARD_TIMEOUT_MS"})
        qunsetenv(variable);
}

void ContractsLoaded::SetUp() {
    isolateSettings();
    wscontracts::registerAll();
    released().clear();
}

void ContractsLoaded::TearDown() {
    wscontracts::applySettings(wscontracts::Settings());
}

QStringList& released() {
    static QStringList names;
    return names;
}

}  // namespace wstest
