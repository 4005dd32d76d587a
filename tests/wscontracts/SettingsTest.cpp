/*
 * Checks where the web-service contracts take their settings from: built-in defaults, then an INI
 * file in the user scope, then environment variables, each source overriding the one before it.
 * The first test reads the settings three times and adds one source between reads, so its blocks
 * rely on their order. The second applies settings taken from the environment before it registers
 * a unit, then looks for the resulting namespaces in a listing of the registries. The fixture
 * removes the INI file after each test.
 */
#include <QFile>
#include <QSettings>

#include "ContractsLoaded.h"
#include "soap/Census.h"
#include "wscontracts/Settings.h"
#include "wscontracts/logistics/WSMDFe.h"

using namespace plat::soap;
using namespace wstest;

namespace {

class Settings : public ContractsLoaded {
  protected:
    // The path is asked of a QSettings built with the same format, scope and names the test writes
    // with, so the two cannot drift apart. QFile::remove merely returns false when there is no
    // file, as after the second test, which writes none.
    void TearDown() override {
        QFile::remove(QSettings(QSettings::IniFormat, QSettings::UserScope, "Cobranca", "cobranca")
                          .fileName());
        isolateSettings();
        ContractsLoaded::TearDown();
    }
};

}  // namespace

TEST_F(Settings, DefaultsThenTheSettingsFileThenTheEnvironment) {
    wscontracts::Settings settings = wscontracts::readSettings();
    EXPECT_EQ(settings.roles.defaultTargetNamespace, "http://tempuri.org/");
    EXPECT_EQ(settings.roles.dataContract("SGT.WebService"),
              "http://schemas.datacontract.org/2004/07/SGT.WebService");
    EXPECT_EQ(settings.roles.serializationArrays(),
              "http://schemas.microsoft.com/2003/10/Serialization/Arrays");
    EXPECT_EQ(settings.customer, "Cliente");
    EXPECT_EQ(settings.roles.freightCard(), "http://webservice.pamcard.jee.pamcary.com.br");

    {
        // The braces matter: QSettings writes its pending changes when it is destroyed, so the
        // keys are stored before the next read.
        QSettings file(QSettings::IniFormat, QSettings::UserScope, "Cobranca", "cobranca");
        file.setValue("soap/targetNamespace", "http://sgt.example/");
        file.setValue("soap/dataContractBase", " http://contratos.example ");
        file.setValue("soap/serializerSchemaBase", "http://serializador.example");
        file.setValue("soap/tripMonitoringHost", "https://ravex.example");
        file.setValue("soap/traceabilityNamespace", "http://rastreio.example/");
        file.setValue("soap/customer", "Arquivo");
        file.setValue("soap/freightCardNamespace", "http://cartao.example/ws");
    }
    settings = wscontracts::readSettings();
    EXPECT_EQ(settings.roles.targetNamespace(), "http://sgt.example/");
    EXPECT_EQ(settings.roles.dataContract("X"), "http://contratos.example/2004/07/X");
    EXPECT_EQ(settings.roles.message(), "http://serializador.example/Message");
    // Only the host comes from the file; the path of the service stays as built in.
    EXPECT_EQ(settings.roles.serviceAddress(), "https://ravex.example/sivirafull/Service.asmx");
    EXPECT_EQ(settings.roles.traceability(), "http://rastreio.example/");
    EXPECT_EQ(settings.customer, "Arquivo");
    EXPECT_EQ(settings.roles.freightCard(), "http://cartao.example/ws");

    qputenv("COBRANCA_SOAP_TARGET_NAMESPACE", "http://ambiente.example/");
    qputenv("COBRANCA_SOAP_CUSTOMER", "Ambiente");
    qputenv("COBRANCA_SOAP_FREIGHT_CARD_NAMESPACE", "http://cartao.ambiente.example/ws");
    // Three blanks do not clear the setting: the value of the file stays in force, not the
    // built-in default.
    qputenv("COBRANCA_SOAP_TRACEABILITY_NAMESPACE", "   ");
    settings = wscontracts::readSettings();
    EXPECT_EQ(settings.roles.targetNamespace(), "http://ambiente.example/");
    EXPECT_EQ(settings.customer, "Ambiente");
    EXPECT_EQ(settings.roles.freightCard(), "http://cartao.ambiente.example/ws");
    EXPECT_EQ(settings.roles.traceability(), "http://rastreio.example/")
        << "a blank variable counts as not set";
}

// The units register under the roles in force when they start: the load reads
// the settings first.
TEST_F(Settings, UnitsRegisterUnderTheRolesInForce) {
    qputenv("COBRANCA_SOAP_TARGET_NAMESPACE", "http://sgt.example/");
    qputenv("COBRANCA_SOAP_DATA_CONTRACT_BASE", "http://contratos.example");
    wscontracts::applySettings(wscontracts::readSettings());
    // Registries of the test's own hold this one unit, so the listing is free of whatever the
    // fixture loaded under other roles.
    Journal log;
    InvokableRegistry calls(log);
    RemotableTypeRegistry types(log);
    wscontracts::WSMDFe::registerInto(calls, types);
    const QStringList listing = canonicalListing(calls, types);
    EXPECT_EQ(listing.value(0),
              "interface IMDFe ns=\"http://sgt.example/\" encoding=\"utf-8\" "
              "action=\"http://sgt.example/IMDFe/%operationName%\" style=document");
    EXPECT_TRUE(listing.contains(
        "class Veiculo2 {http://contratos.example/2004/07/Dominio.ObjetosDeValor.Embarcador.Frota}"
        "Veiculo"));
    // One remaining default base would show a namespace that was fixed before the settings were
    // applied.
    EXPECT_TRUE(listing.filter("http://schemas.datacontract.org").isEmpty());
}
