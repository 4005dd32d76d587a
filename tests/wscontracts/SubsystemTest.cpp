/*
 * Runs checks over all the logistics contract units together, where other tests take one unit.
 * Each test walks from the units to their interfaces and on to their operations, either comparing
 * them with the global registries and journal or sending calls through a client to a fake service
 * that answers locally. The totals tie the tests together: the 259 operations found registered are
 * also the number that must make the round trip. The last tests cover failures: answers that must
 * be refused, and argument values that must stay out of errors and journal.
 */
#include <QMap>

#include "ContractChecks.h"
#include "ContractsLoaded.h"
#include "FakeService.h"
#include "soap/Census.h"
#include "soap/Client.h"
#include "soap/Journal.h"
#include "soap/SoapError.h"
#include "wscontracts/ContractUnits.h"
#include "wscontracts/other/WS_MDE.h"
#include "wscontracts/tripmonitoring/WSIntegracaoRavex.h"

using namespace plat::soap;
using namespace wstest;
namespace ravex = wscontracts::WSIntegracaoRavex;

namespace {

class Subsystem : public ContractsLoaded {};

// The units of the logistics web-service contracts, in load order; the
// postcode look-up and the freight-card client register beside them but
// belong to the registry and to the carrier screen.
std::vector<const wscontracts::UnitDecl*> subsystemUnits() {
    std::vector<const wscontracts::UnitDecl*> units;
    // The two units left out are matched by name, so renaming either one would bring it into every
    // count below. The order of contractUnits() is kept, which the first test relies on.
    for (const wscontracts::UnitDecl* unit : wscontracts::contractUnits())
        if (QLatin1String(unit->name) != QLatin1String("WS_CEP") &&
            QLatin1String(unit->name) != QLatin1String("WS_PamCard"))
            units.push_back(unit);
    return units;
}

}  // namespace

TEST_F(Subsystem, TheLoadRegistersTwelveInterfacesWithTheir259Operations) {
    QStringList unitNames;
    for (const wscontracts::UnitDecl* unit : subsystemUnits())
        unitNames << unit->name;
    // Comparing whole lists catches a missing unit, an additional one and a changed load order
    // alike.
    EXPECT_EQ(unitNames, (QStringList{"WSMDFe", "WSCTe", "WSNFe", "WSCargas", "WSIntegracaoRavex",
                                      "U_IntegracaoMonitoramento", "WSIntegracaoSafeTrace",
                                      "InvoiceCareServices1", "WS_MDE", "U_RoterizacaoVisilogWS",
                                      "U_AverbacaoSeguroATM", "U_IntegracaoSafeTrace"}));

    QStringList ours;
    for (const wscontracts::UnitDecl* unit : subsystemUnits())
        for (const InterfaceDecl* intf : unit->interfaces)
            ours << intf->name;
    const Census census = takeCensus();
    QStringList interfaces;
    // The census covers everything registered, so it is narrowed to the interfaces these units
    // declare. The order is that of the census, and the grouping below depends on it.
    for (const QString& name : census.interfaces)
        if (ours.contains(name))
            interfaces << name;
    EXPECT_EQ(interfaces,
              (QStringList{"IMDFe", "ICTe", "INFe", "ICargas", "SiviraFullWebServiceSoap",
                           "SiviraFullWebServiceHttpGet", "SiviraFullWebServiceHttpPost",
                           "LeitorCarnesWS", "InvoiceCareServicesSoap", "IQVR",
                           "VisiLog_Rotas_PRO_WSSoap", "ATMWebSvrPortType"}));
    QMap<QString, int> byGroup;
    int total = 0;
    for (const QString& op : census.operations) {
        // An entry reads interface, dot, operation; the part before the first dot decides whose it
        // is.
        const QString intf = op.section('.', 0, 0);
        if (!ours.contains(intf))
            continue;
        ++total;
        // The position in the interface list above picks the group: 0 to 3 are logistics, 4 to 6
        // trip monitoring, 7 to 11 the others. LeitorCarnesWS, at 7, is the first of the others.
        // An interface added in the middle shifts these bounds.
        const int at = int(interfaces.indexOf(intf));
        ++byGroup[at < 4 ? "logistics" : at < 7 ? "trip monitoring" : "others"];
    }
    EXPECT_EQ(total, 259);
    // The three groups add up to the total: 188 + 49 + 22 = 259.
    EXPECT_EQ(byGroup.value("logistics"), 188);
    EXPECT_EQ(byGroup.value("trip monitoring"), 49);
    EXPECT_EQ(byGroup.value("others"), 22);
}

TEST_F(Subsystem, EveryOperationGoesOutAndComesBackUnchanged) {
    int called = 0;
    for (const wscontracts::UnitDecl* unit : subsystemUnits())
        for (const InterfaceDecl* intf : unit->interfaces) {
            SCOPED_TRACE(intf->name);
            // Summing the returned counts guards against an interface that passes because none of
            // its operations was called.
            called += expectEveryCallRoundTrips(*intf);
        }
    EXPECT_EQ(called, 259);
}

// A value of the wrong kind names its element and gives no result, document
// and RPC alike. Nothing names the SOAP interface's result element, so it
// travels under the run time's default name.
TEST_F(Subsystem, AnAnswerWithAnElementOfTheWrongKindIsRefused) {
    FakeService soap(ravex::SiviraFullWebServiceSoap);
    // Placa holds ordinary text and only CodigoStatus a word its field cannot take, so the error
    // has to single out the second element.
    soap.answerWith(QByteArrayLiteral(
        R"(<RetornarStatusVeiculoResponse xmlns="http://localhost/sivirafull/Service.asmx">)"
        R"(<return><Placa>ABC1D23</Placa>)"
        R"(<CodigoStatus>livre</CodigoStatus></return>)"
        R"(</RetornarStatusVeiculoResponse>)"));
    Client client(ravex::SiviraFullWebServiceSoap, soap.url());
    // Declared outside the try block so that it can be checked afterwards: the assignment happens
    // only if the call returns, so a refusal leaves the pointer null.
    std::unique_ptr<Record> answer;
    try {
        answer = client.call(QStringLiteral("RetornarStatusVeiculo"),
                             *client.arguments(QStringLiteral("RetornarStatusVeiculo")));
        // Reached only when no exception came. The explicit try block is used here because the
        // text of the error is examined too, which the plain EXPECT_THROW further down does not
        // do.
        ADD_FAILURE() << "the answer was taken";
    } catch (const SoapError& error) {
        EXPECT_TRUE(error.message().contains("CodigoStatus")) << error.message().toStdString();
    }
    EXPECT_FALSE(answer);

    namespace mde = wscontracts::WS_MDE;
    FakeService rpc(mde::IQVR);
    // The RPC answer states its type in xsi:type. An xsd:unsignedByte runs from 0 to 255, so 300
    // is not a value of it.
    rpc.answerWith(QByteArrayLiteral(
        R"(<ns1:XmlArmazenadoResponse xmlns:ns1="urn:U_QVR-IQVR" )"
        R"(xmlns:xsi="http://www.w3.org/2001/XMLSchema-instance">)"
        R"(<return xsi:type="xsd:unsignedByte">300</return></ns1:XmlArmazenadoResponse>)"));
    Client look(mde::IQVR, rpc.url());
    EXPECT_THROW(look.call(QStringLiteral("XmlArmazenado"),
                           *look.arguments(QStringLiteral("XmlArmazenado"))),
                 SoapError);
}

// The contracts carry passwords: no journal line and no error text carries an
// argument's value.
TEST_F(Subsystem, NoJournalLineOrErrorTextCarriesAnArgument) {
    const QString secret = QStringLiteral("S3nh@-que-nao-aparece");
    // Taken before any call, so that the comparison at the end proves the calls added no line at
    // all, not just none with the secret.
    const QStringList before = journal().lines();
    QStringList errors;
    for (const wscontracts::UnitDecl* unit : subsystemUnits())
        for (const InterfaceDecl* intf : unit->interfaces) {
            if (QString(intf->name).startsWith('I') && QString(intf->name) != "IQVR")
                continue;  // the logistics platform's contracts carry no password
            FakeService service(*intf);
            // One canned answer serves every operation. Whether a call accepts it or throws is
            // left open; what counts is the text of any error it raises.
            service.answerWith(QByteArrayLiteral("<Resposta><return>nada</return></Resposta>"));
            Client client(*intf, service.url());
            for (const OperationDecl& op : intf->operations) {
                auto arguments = client.arguments(QLatin1String(op.name));
                bool carries = false;
                for (int i = 0; i < arguments->fieldCount(); ++i) {
                    const Kind kind = arguments->field(i).type->kind;
                    // True once a single parameter can hold the secret, and it stays true for the
                    // rest of the operation.
                    carries = carries || kind == Kind::String || kind == Kind::AnyType;
                    if (kind == Kind::String)
                        arguments->setText(i, secret);
                    else if (kind == Kind::AnyType)
                        arguments->setVariant(i, secret);
                    else if (kind == Kind::Int) {
                        // 1LL << 40 is 1,099,511,627,776, far above the 2,147,483,647 a signed
                        // 32-bit integer can hold, so the setter has to throw.
                        EXPECT_THROW(arguments->setInteger(i, 1LL << 40), SoapError);
                    }
                }
                try {
                    client.call(QLatin1String(op.name), *arguments);
                } catch (const plat::Error& error) {
                    // Kept for after the loops, where the errors of all interfaces are searched
                    // together.
                    errors << error.message();
                }
                // The equality works both ways: an operation with a text or any-type parameter
                // must send the secret, and one with neither must not. The secret has no character
                // that XML escapes, so a search of the raw bytes finds it.
                EXPECT_EQ(service.last().request.contains(secret.toUtf8()), carries)
                    << "the value itself goes to the service";
            }
        }
    for (const QString& error : errors)
        EXPECT_FALSE(error.contains(secret)) << error.toStdString();
    for (const QString& line : journal().lines())
        EXPECT_FALSE(line.contains(secret));
    EXPECT_EQ(journal().lines(), before);

    // Nor does a value that does not fit its field.
    try {
        // The digits are distinctive enough that finding them in the message can only mean the
        // refused value was copied into it.
        ravex::Item().setInteger(0, 314159);
        ADD_FAILURE() << "taken";
    } catch (const SoapError& error) {
        EXPECT_FALSE(error.message().contains("314159")) << error.message().toStdString();
    }
}
