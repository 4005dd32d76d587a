/*
 * Compares what five service contracts declare and register with values written out here, from
 * namespace, encoding and action to the names and order of parameters. The first two tests read
 * only declarations and registries and rely on the fixture for the load. The third writes an
 * untouched record to XML, and the last sends calls through a Client to a FakeService to follow
 * in-out and out parameters in both directions. Fields are often addressed by position, so
 * reordering a contract's fields breaks these tests even if the names stay the same.
 */
#include "ContractChecks.h"
#include "ContractsLoaded.h"
#include "FakeService.h"
#include "UnitCensus.h"
#include "soap/Client.h"
#include "soap/NamespaceRoles.h"
#include "soap/Serializer.h"
#include "soap/XmlTree.h"
#include "wscontracts/other/InvoiceCareServices1.h"
#include "wscontracts/other/U_AverbacaoSeguroATM.h"
#include "wscontracts/other/U_RoterizacaoVisilogWS.h"
#include "wscontracts/other/WSIntegracaoSafeTrace.h"
#include "wscontracts/other/WS_MDE.h"

using namespace plat::soap;
using namespace wstest;
namespace mde = wscontracts::WS_MDE;

namespace {

class OtherContracts : public ContractsLoaded {};

// Finds an operation by its exact name. A miss records a test failure and returns the first
// operation, so the caller still gets a valid reference and the test runs on; the interface must
// therefore have at least one operation. Wrapping both names in QLatin1String compares their
// characters, where plain char pointers would compare addresses.
const OperationDecl& operation(const InterfaceDecl& intf, const char* name) {
    for (const OperationDecl& op : intf.operations)
        if (QLatin1String(op.name) == QLatin1String(name))
            return op;
    ADD_FAILURE() << "no operation " << name;
    return intf.operations.front();
}

// A null record gives an empty list, the same as a record without fields, so an operation without
// parameters passes whichever way it is declared.
QStringList names(const TypeDecl* record) {
    QStringList list;
    if (record)
        for (const FieldDecl& f : record->fields)
            list << f.name;
    return list;
}

}  // namespace

TEST_F(OtherContracts, EachInterfaceIsRegisteredWithItsNamespaceEncodingActionAndStyle) {
    const NamespaceRoles roles = namespaceRoles();
    // One row for each interface. The action is the one expected for the operation named beside
    // it, and document tells document style (true) from RPC (false).
    const struct {
        const wscontracts::UnitDecl& unit;
        const InterfaceDecl& intf;
        const char* guid;
        QString ns;
        const char* encoding;
        const char* operation;
        QString action;
        bool document;
        int operations;
    } cases[] = {
        {wscontracts::WSIntegracaoSafeTrace::unit,
         wscontracts::WSIntegracaoSafeTrace::LeitorCarnesWS,
         "{A48CE8A4-A109-2C0F-7C19-6F8A7CD753CD}", roles.traceability(), "UTF-8", "xml", "", true,
         1},
        {wscontracts::InvoiceCareServices1::unit,
         wscontracts::InvoiceCareServices1::InvoiceCareServicesSoap,
         "{FD8528D2-28B5-6B58-DB7B-2B480F856475}", roles.targetNamespace(), "utf-8",
         "ObterDadosNFe", roles.targetNamespace() + "ObterDadosNFe", true, 2},
        {mde::unit, mde::IQVR, "{6607CE3B-B9F4-6F4A-23F9-A2B5F01AC181}", "urn:U_QVR-IQVR", "utf-8",
         "AS_Execute", "urn:U_QVR-IQVR#AS_Execute", false, 9},
        {wscontracts::U_RoterizacaoVisilogWS::unit,
         wscontracts::U_RoterizacaoVisilogWS::VisiLog_Rotas_PRO_WSSoap,
         "{9077118E-58D1-808B-0617-66BCB229FBDB}", roles.targetNamespace(), "utf-8", "getRotas",
         roles.targetNamespace() + "getRotas", true, 3},
        {wscontracts::U_AverbacaoSeguroATM::unit,
         wscontracts::U_AverbacaoSeguroATM::ATMWebSvrPortType,
         "{7B838219-78E4-EEC2-9CDB-E58C0CBE8435}", "urn:ATMWebSvr", "ISO-8859-1", "averbaATM",
         "urn:ATMWebSvr#averbaATM", false, 7},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.intf.name);
        const auto info = invRegistry().interfaceInfo(c.intf);
        // Stops the test here if the interface is unknown, since the checks below read through
        // info.
        ASSERT_TRUE(info && info->registered);
        EXPECT_EQ(QString(info->decl->guid), c.guid);
        EXPECT_EQ(info->ns, c.ns);
        EXPECT_EQ(info->encoding, c.encoding);
        // The two RPC rows expect the interface's namespace, a # and the operation's name. The
        // document rows expect the namespace followed directly by the name, or an empty action for
        // LeitorCarnesWS.
        EXPECT_EQ(info->soapAction(c.operation), c.action);
        EXPECT_EQ(info->isDocument(), c.document);
        EXPECT_EQ(int(c.intf.operations.size()), c.operations);
        const UnitCensus census = unitCensus(c.unit);
        EXPECT_EQ(census.interfaces, 1);
        EXPECT_EQ(census.methodInfos, 0);
        EXPECT_EQ(census.paramInfos, 0);
        EXPECT_EQ(census.itemNames, 0);
    }
    // The empty action in the table could also come from an empty pattern; this shows that no
    // pattern was registered at all.
    EXPECT_FALSE(invRegistry()
                     .interfaceInfo(wscontracts::WSIntegracaoSafeTrace::LeitorCarnesWS)
                     ->actionPattern.has_value());

    // The invoice-care results are text types registered by their type
    // information alone, in this order.
    namespace care = wscontracts::InvoiceCareServices1;
    EXPECT_EQ(unitCensus(care::unit).texts, 2);
    ASSERT_EQ(care::unit.types.size(), 2u);
    // Addresses are compared, so the unit has to list these very declarations and not equal copies
    // of them.
    EXPECT_EQ(care::unit.types[0], &care::ObterDadosNFeResult_type);
    EXPECT_EQ(care::unit.types[1], &care::ObterListagemNFeResult_type);
    for (const TypeDecl* type : care::unit.types) {
        EXPECT_EQ(type->kind, Kind::String);
        const auto name = remTypeRegistry().xmlName(*type);
        EXPECT_EQ(name->ns, roles.targetNamespace());
        EXPECT_EQ(name->name, QLatin1String(type->name));
    }
    // The operation must point at the named text type; a plain string type would read the same but
    // lose the registered name.
    EXPECT_EQ(operation(care::InvoiceCareServicesSoap, "ObterDadosNFe").output->fields[0].type,
              &care::ObterDadosNFeResult_type);

    const UnitCensus look = unitCensus(mde::unit);
    EXPECT_EQ(look.typeClasses, 1);
    EXPECT_EQ(look.elementClasses, 0);
    EXPECT_EQ(look.arrays, 1);
    // The record and its array are named in urn:U_QVR, without the -IQVR that ends the interface's
    // own namespace.
    EXPECT_EQ(remTypeRegistry().xmlName(mde::NFeStruct_type)->ns, "urn:U_QVR");
    EXPECT_EQ(remTypeRegistry().xmlName(mde::NFeStructArray_type)->ns, "urn:U_QVR");
}

TEST_F(OtherContracts, OperationsKeepTheirParametersNamesAndCase) {
    EXPECT_EQ(names(operation(mde::IQVR, "AS_GetProviderNames").input), QStringList());
    // With no result, the output record has no return field and starts at the first in-out
    // parameter, so its positions are one lower than in operations that have a result.
    EXPECT_FALSE(operation(mde::IQVR, "AS_Execute").returnsResult);
    EXPECT_EQ(names(operation(mde::IQVR, "AS_Execute").output),
              (QStringList{"Params", "OwnerData"}));
    EXPECT_EQ(names(operation(mde::IQVR, "AS_ApplyUpdates").input),
              (QStringList{"ProviderName", "Delta", "MaxErrors", "OwnerData"}));
    // OwnerData stands in both lists because it is in-out, while ErrorCount only comes back and
    // MaxErrors only goes in.
    EXPECT_EQ(names(operation(mde::IQVR, "AS_ApplyUpdates").output),
              (QStringList{"return", "OwnerData", "ErrorCount"}));
    EXPECT_EQ(operation(mde::IQVR, "XmlArmazenado").output->fields[0].type->kind,
              Kind::UnsignedByte);
    EXPECT_EQ(operation(mde::IQVR, "ConsultaNotasDestinadas").output->fields[0].type,
              &mde::NFeStructArray_type);

    namespace trace = wscontracts::WSIntegracaoSafeTrace;
    EXPECT_EQ(names(operation(trace::LeitorCarnesWS, "xml").input),
              (QStringList{"xml", "codigoEmpresa", "senha"}));

    namespace atm = wscontracts::U_AverbacaoSeguroATM;
    const QStringList averba = names(operation(atm::ATMWebSvrPortType, "averbaATM").input);
    EXPECT_EQ(averba.size(), 49);
    EXPECT_EQ(averba.mid(0, 3), (QStringList{"usuario", "senha", "codatm"}));
    // Index 33 is the 34th parameter, and the doubled n belongs to its name. value() gives an
    // empty string past the end, so a shorter list fails the comparison instead of reading out of
    // range.
    EXPECT_EQ(averba.value(33), "ValorContainner");
    EXPECT_EQ(averba.last(), "TipoDeViagem");
    QStringList atmOps;
    for (const OperationDecl& op : atm::ATMWebSvrPortType.operations) {
        atmOps << op.name;
        // Each operation of this interface has to begin with the same three parameters; mid()
        // simply returns fewer names if a list is shorter.
        EXPECT_EQ(names(op.input).mid(0, 3), (QStringList{"usuario", "senha", "codatm"}));
    }
    EXPECT_EQ(atmOps, (QStringList{"averbaCTe", "averbaCTe20", "averbaNFe", "averbaNFe20",
                                   "averbaATM", "listaErros", "AddBackMail"}));
    QStringList routes;
    for (const OperationDecl& op :
         wscontracts::U_RoterizacaoVisilogWS::VisiLog_Rotas_PRO_WSSoap.operations)
        routes << op.name;
    EXPECT_EQ(routes, (QStringList{"getRotas", "deletePedidosLote", "getRotasPer"}));
}

TEST_F(OtherContracts, ALookUpRecordWritesItsFourteenFieldsAlways) {
    mde::NFeStruct nfe;
    for (int i = 0; i < nfe.fieldCount(); ++i) {
        // No field may be optional, and a fresh record must count each one as specified, so the
        // XML below has to carry elements for values that were not set.
        EXPECT_FALSE(nfe.field(i).flags & Optional) << nfe.field(i).name;
        EXPECT_TRUE(nfe.isSpecified(i)) << nfe.field(i).name;
    }
    const auto xml = parseXml(recordToXml(nfe, QStringLiteral("r"), Style::Rpc).toUtf8());
    QStringList written;
    for (const auto& child : xml->children)
        written << child->name;
    // Compares the whole list, so a missing, extra or reordered element fails.
    EXPECT_EQ(written, names(&mde::NFeStruct_type));
    EXPECT_EQ(written.size(), 14);
    // Values that were not set still appear: nnf as 0, chave as an element with empty text.
    EXPECT_EQ(xml->child("nnf")->text, "0");
    EXPECT_EQ(xml->child("chave")->text, "");
}

// The data provider's calls send their in-out parameters and read them back
// with the out ones, RPC/encoded.
TEST_F(OtherContracts, InOutAndOutParametersComeBackWithTheResult) {
    FakeService service(mde::IQVR);
    service.onCall([](const OperationDecl& op, const Record& arguments, Record& output) {
        // AS_Execute has only two output fields, so its branch returns before the code below,
        // which writes up to index 3 for AS_GetRecords: result, Params, OwnerData and an integer
        // that only comes back.
        if (QLatin1String(op.name) == QLatin1String("AS_Execute")) {
            output.setVariant(0, 6);
            output.setVariant(1, QStringLiteral("executado"));
            return;
        }
        output.setVariant(0, QStringLiteral("<dados/>"));
        // Derived from the request, so the answer proves that the service read Params as a number
        // and not just that it replied.
        output.setVariant(1, arguments.variant(arguments.fieldIndex(u"Params")).toInt() + 1);
        output.setVariant(2, QStringLiteral("devolvido"));
        output.setInteger(3, 17);
    });
    Client client(mde::IQVR, service.url());
    auto arguments = client.arguments(QStringLiteral("AS_GetRecords"));
    arguments->setText(0, QStringLiteral("dspNotas"));
    arguments->setInteger(1, -1);
    // Params is looked up by name because its position differs: 4 in the request, but 1 in the
    // answer, where the result comes first.
    arguments->setVariant(arguments->fieldIndex(u"Params"), 41);
    arguments->setVariant(arguments->fieldIndex(u"OwnerData"), QStringLiteral("enviado"));
    const auto answer = client.call(QStringLiteral("AS_GetRecords"), *arguments);

    EXPECT_EQ(service.last().error, "");
    EXPECT_EQ(service.last().parameters, (QStringList{"ProviderName", "Count", "Options",
                                                      "CommandText", "Params", "OwnerData"}));
    // Index 5 is OwnerData, the last of the six parameters. The service read enviado here and
    // answers devolvido, so the two directions can't be mistaken for each other.
    EXPECT_EQ(service.last().arguments->variant(5).toString(), "enviado");
    ASSERT_TRUE(answer);
    EXPECT_EQ(answer->variant(0).toString(), "<dados/>");
    // 41 went out and the handler added 1.
    EXPECT_EQ(answer->variant(1), QVariant(42));
    EXPECT_EQ(answer->variant(2).toString(), "devolvido");
    EXPECT_TRUE(answer->isSpecified(3));
    EXPECT_EQ(answer->integer(3), 17);

    // A procedure brings back only its in-out parameters.
    auto execute = client.arguments(QStringLiteral("AS_Execute"));
    // The handler ignores this 5 and sets 6 itself, so the value checked below can only have come
    // from the answer.
    execute->setVariant(2, 5);
    const auto executed = client.call(QStringLiteral("AS_Execute"), *execute);
    ASSERT_TRUE(executed);
    EXPECT_EQ(executed->fieldCount(), 2);
    EXPECT_EQ(executed->variant(0), QVariant(6));
    EXPECT_EQ(executed->variant(1).toString(), "executado");
    // The last call is now AS_Execute. Its raw response is read as well, to show that no result
    // element was written: the wrapper has two children and Params is the first.
    const auto response = parseXml(service.last().response);
    const XmlNode& wrapper = *response->child("Body")->children.front();
    EXPECT_EQ(wrapper.children.size(), 2u);
    EXPECT_EQ(wrapper.children.front()->name, "Params");
}
