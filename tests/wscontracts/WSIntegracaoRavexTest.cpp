/*
 * Checks the WSIntegracaoRavex contract from its registration to calls against a fake service. It
 * has one SOAP interface with 27 operations and two twins, for HTTP GET and POST, with the same 11
 * operations each. The twins declare result types of their own under the XML names of the SOAP
 * results, so several checks compare declarations by address as well as by name. The lookup
 * helpers throw SoapError when a name is missing, which ends the case at once instead of passing
 * on a null.
 */
#include <QRegularExpression>

#include "ContractChecks.h"
#include "ContractsLoaded.h"
#include "FakeService.h"
#include "UnitCensus.h"
#include "soap/Client.h"
#include "soap/Journal.h"
#include "soap/NamespaceRoles.h"
#include "soap/Serializer.h"
#include "soap/SoapError.h"
#include "soap/XmlTree.h"
#include "wscontracts/tripmonitoring/WSIntegracaoRavex.h"

using namespace plat::soap;
using namespace wstest;
namespace ravex = wscontracts::WSIntegracaoRavex;

namespace {

class WSIntegracaoRavex : public ContractsLoaded {};

// The service address doubles as the XML namespace of the contract, so the expected names are
// built from it and not from a literal.
QString service() {
    return namespaceRoles().serviceAddress();
}

// The reference points into the interface's own list, so it stays good as long as the interface
// does. Names are compared exactly, including case.
const OperationDecl& operation(const InterfaceDecl& intf, const char* name) {
    for (const OperationDecl& op : intf.operations)
        if (QLatin1String(op.name) == QLatin1String(name))
            return op;
    throw SoapError(QStringLiteral("no operation %1").arg(QLatin1String(name)));
}

// The first output field is the result. Use it only for operations that have an output: GravarLog
// has none, and its output pointer is null.
const TypeDecl& resultType(const InterfaceDecl& intf, const char* name) {
    return *operation(intf, name).output->fields[0].type;
}

// Gives "{namespace}name". A type the registry does not know yields a readable text, so a failed
// comparison shows the reason.
QString xmlName(const TypeDecl& type) {
    const auto name = remTypeRegistry().xmlName(type);
    return name ? '{' + name->ns + '}' + name->name : QStringLiteral("(not registered)");
}

const FieldDecl& field(const TypeDecl& type, const char* name) {
    for (const FieldDecl& f : type.fields)
        if (QLatin1String(f.name) == QLatin1String(name))
            return f;
    throw SoapError(QStringLiteral("no field %1").arg(QLatin1String(name)));
}

}  // namespace

TEST_F(WSIntegracaoRavex, ThreeInterfacesUnderTheServiceAddressWithoutOperationInformation) {
    // The registry can hold interfaces of other units, so only names with this prefix are
    // collected. The list keeps the registry's order, which has to put the SOAP interface first.
    QStringList order;
    for (const InterfaceInfo& info : invRegistry().interfaces())
        if (QString(info.decl->name).startsWith("SiviraFullWebService"))
            order << info.decl->name;
    EXPECT_EQ(order, (QStringList{"SiviraFullWebServiceSoap", "SiviraFullWebServiceHttpGet",
                                  "SiviraFullWebServiceHttpPost"}));

    const auto soap = invRegistry().interfaceInfo(ravex::SiviraFullWebServiceSoap);
    ASSERT_TRUE(soap);
    EXPECT_EQ(QString(soap->decl->guid), "{E24CA0A5-92F0-51BF-1AA6-0E95E3A55D99}");
    EXPECT_EQ(soap->ns, service());
    EXPECT_TRUE(service().endsWith("/sivirafull/Service.asmx"));
    EXPECT_EQ(soap->encoding, "utf-8");
    EXPECT_TRUE(soap->isDocument());
    // The action is the namespace, a slash and the operation name. The twins have no action
    // pattern, and theirs is an empty string.
    EXPECT_EQ(soap->soapAction("ImportarViagem"), service() + "/ImportarViagem");
    EXPECT_EQ(soap->decl->operations.size(), 27u);
    const struct {
        const InterfaceDecl& intf;
        const char* guid;
    } twins[] = {{ravex::SiviraFullWebServiceHttpGet, "{B967EE7D-5068-8102-A688-E873E4CF59D9}"},
                 {ravex::SiviraFullWebServiceHttpPost, "{6C49A10C-1583-6431-6EDC-3E776CC236E0}"}};
    QStringList soapSlots;
    for (const OperationDecl& op : ravex::SiviraFullWebServiceSoap.operations)
        soapSlots << op.name;
    EXPECT_EQ(soapSlots.first(), "sgrImportarProgramacao");
    EXPECT_EQ(soapSlots.last(), "CancelarViagemPlanejada");
    for (const auto& twin : twins) {
        SCOPED_TRACE(twin.intf.name);
        const auto info = invRegistry().interfaceInfo(twin.intf);
        ASSERT_TRUE(info);
        EXPECT_EQ(QString(info->decl->guid), twin.guid);
        EXPECT_EQ(info->ns, service());
        EXPECT_EQ(info->encoding, "utf-8");
        EXPECT_FALSE(info->isDocument());
        EXPECT_FALSE(info->actionPattern.has_value());
        EXPECT_EQ(info->soapAction("Autenticar"), "");
        QStringList slotOrder;
        for (const OperationDecl& op : twin.intf.operations)
            slotOrder << op.name;
        // Both twins are held to this one list, so a change to one of them without the other
        // fails. The order of the operations counts too.
        EXPECT_EQ(slotOrder,
                  (QStringList{"sgrCancelaProgramacao", "sgrRetornaReservasCliente", "Autenticar",
                               "GravarLog", "RetornarViagemDevolucao", "CancelarViagem",
                               "RetornarAnomalias", "RetornarNFsEntregues", "RetornarStatusVeiculo",
                               "ConsultarPlacaDisponivel", "CancelarViagemPlanejada"}));
        // Every parameter of a twin travels as text.
        for (const OperationDecl& op : twin.intf.operations)
            for (const FieldDecl& p : op.input->fields)
                EXPECT_EQ(p.type->kind, Kind::String) << op.name << '.' << p.name;
    }

    // The 35 classes include the 4 element classes, which leaves 31 plain type classes. The zeros
    // say that this contract registers no method or parameter information.
    const UnitCensus census = unitCensus(ravex::unit);
    EXPECT_EQ(census.interfaces, 3);
    EXPECT_EQ(census.methodInfos, 0);
    EXPECT_EQ(census.paramInfos, 0);
    EXPECT_EQ(census.typeClasses + census.elementClasses, 35);
    EXPECT_EQ(census.elementClasses, 4);
    EXPECT_EQ(census.arrays, 16);
    EXPECT_EQ(census.enumerations, 0);
    EXPECT_EQ(census.itemNames, 6);

    const QStringList lines = journal().lines(QStringLiteral("WSIntegracaoRavex"));
    // Matches only at the end of a line. A line with one of these endings would mean that a
    // registration did not go in as it was declared.
    EXPECT_TRUE(lines.filter(QRegularExpression(" (ignored|dropped|flags added)$")).isEmpty());
    const QStringList everything = journal().lines();
    ravex::startUp();
    EXPECT_EQ(journal().lines(), everything) << "a second start-up calls no registry";
}

// Only text, record and array fields have presence flags; the plain ones are
// always part of the record and always written.
TEST_F(WSIntegracaoRavex, ANewRecordWritesItsPlainFieldsOnly) {
    int optional = 0, plain = 0, nillable = 0;
    for (const TypeDecl* type : ravex::unit.types) {
        // Types with a base are passed over, so the totals below count the fields of root records
        // only.
        if (type->kind != Kind::Record || type->base)
            continue;
        SCOPED_TRACE(type->name);
        const auto record = Record::create(*type);
        QStringList plainFields;
        for (int i = 0; i < record->fieldCount(); ++i) {
            const FieldDecl& f = record->field(i);
            const Kind kind = f.type->kind;
            // These three kinds can be absent, so a new record reports them as not specified. The
            // remaining kinds have a value from the start and report true.
            const bool stored = kind == Kind::String || kind == Kind::Record || kind == Kind::Array;
            EXPECT_EQ(bool(f.flags & Optional), stored) << f.name;
            EXPECT_EQ(record->isSpecified(i), !stored) << f.name;
            // Counted across both groups, so the 51 overlaps the 200 and the 146, which together
            // make 346 fields.
            if (f.flags & Nillable)
                ++nillable;
            (stored ? optional : plain)++;
            if (!stored)
                plainFields << f.name;
        }
        const auto xml = parseXml(recordToXml(*record, QStringLiteral("r")).toUtf8());
        QStringList written;
        for (const auto& child : xml->children)
            written << child->name;
        // A reference to the dataset schema is left out while it holds nothing.
        plainFields.removeAll(QStringLiteral("schema"));
        // Checks three things at once: no plain field is missing, no optional one is written, and
        // the order is that of the declaration.
        EXPECT_EQ(written, plainFields);
    }
    EXPECT_EQ(optional, 200);
    EXPECT_EQ(plain, 146);
    EXPECT_EQ(nillable, 51);

    // Nillable nulls go as nil, the others as the peer's default values.
    const auto viagem = parseXml(recordToXml(ravex::Viagem(), QStringLiteral("r")).toUtf8());
    // InicioCarregamento and EstimativaInicio are both unset here. The first goes as nil and the
    // second as the year 1 date, so code that fills a Viagem cannot treat the two alike.
    EXPECT_TRUE(viagem->child("InicioCarregamento")->isNil());
    EXPECT_TRUE(viagem->child("Peso")->isNil());
    EXPECT_EQ(viagem->child("EstimativaInicio")->text, "0001-01-01T00:00:00");
    EXPECT_EQ(viagem->child("IdCliente")->text, "0");
    EXPECT_EQ(viagem->child("PossuiOrdemEspecial")->text, "false");
    const auto item = parseXml(recordToXml(ravex::Item(), QStringLiteral("r")).toUtf8());
    EXPECT_EQ(item->child("Quantidade")->text, "0");
    EXPECT_TRUE(item->child("ValidoAte")->isNil());
    EXPECT_EQ(item->child("Sequencia")->text, "0");
}

TEST_F(WSIntegracaoRavex, FieldsKeepTheirKindsAndSpellings) {
    // The same field name has three different kinds across four records, so a range that holds for
    // one of them does not carry over to the next.
    EXPECT_EQ(field(ravex::Item_type, "Sequencia").type->kind, Kind::UnsignedByte);
    EXPECT_EQ(field(ravex::NotaFiscal_type, "Sequencia").type->kind, Kind::Short);
    EXPECT_EQ(field(ravex::Entrega_type, "Sequencia").type->kind, Kind::Short);
    EXPECT_EQ(field(ravex::EntregaPlanejada_type, "Sequencia").type->kind, Kind::Int);
    ravex::Item item;
    // 255 is the highest unsigned byte, so 256 is refused instead of wrapping to 0. In the same
    // way 40000 is above 32767, the highest short, although it would fit an unsigned 16-bit
    // number.
    item.setSequencia(255);
    EXPECT_EQ(item.Sequencia(), 255);
    EXPECT_THROW(item.setInteger(0, 256), SoapError);
    ravex::NotaFiscal nota;
    EXPECT_THROW(nota.setInteger(0, 40000), SoapError);

    // The spelling is part of the contract: field names become element names, so tidying "Orderm"
    // would change the XML that is sent. The positions are pinned along with the names.
    EXPECT_EQ(QString(ravex::CoordenadaRoteiro_type.fields[2].name), "Orderm");
    EXPECT_EQ(QString(ravex::ItemDevolucao_type.fields[5].name), "CubagemDevolida");
    EXPECT_EQ(xmlName(ravex::programacao_type), '{' + service() + "}programacao");
    const OperationDecl& anomalias =
        operation(ravex::SiviraFullWebServiceSoap, "RetornarAnomalias");
    EXPECT_EQ(QString(anomalias.input->fields[3].name), "viagemFechadas");
    EXPECT_EQ(anomalias.input->fields[3].type->kind, Kind::Boolean);
    // An operation without a result has a null output, which is why the loops over operations test
    // it before they read the result type.
    EXPECT_FALSE(operation(ravex::SiviraFullWebServiceSoap, "GravarLog").output);

    // Item names only where the contract registers them.
    EXPECT_EQ(remTypeRegistry().itemName(ravex::programacao_type, "destinatarios"),
              "DestinatarioProgramacao");
    // An array field without a registered item name gives an empty string here and not an error.
    EXPECT_EQ(remTypeRegistry().itemName(ravex::Viagem_type, "Entregas"), "");
    EXPECT_EQ(remTypeRegistry().itemName(ravex::Entrega_type, "NotasFiscais"), "");
    EXPECT_EQ(remTypeRegistry().itemName(ravex::NotaFiscal_type, "Itens"), "");
}

// The twins return the element classes and the second array declarations,
// under the XML names of the SOAP interface's results.
TEST_F(WSIntegracaoRavex, TheTwinsReturnTheirOwnDeclarationsUnderTheSameNames) {
    const InterfaceDecl& soap = ravex::SiviraFullWebServiceSoap;
    // Walks the operations of the twins and not of the SOAP interface, which has more. An
    // operation that the SOAP interface lacks makes resultType throw.
    for (const InterfaceDecl* twin :
         {&ravex::SiviraFullWebServiceHttpGet, &ravex::SiviraFullWebServiceHttpPost}) {
        for (const OperationDecl& op : twin->operations) {
            SCOPED_TRACE(std::string(twin->name) + '.' + op.name);
            if (!op.output)
                continue;
            const TypeDecl& mine = *op.output->fields[0].type;
            const TypeDecl& theirs = resultType(soap, op.name);
            // The two must be separate declarations that share one XML name. A record result
            // derives from the SOAP result type, while an array result is a second array over the
            // same item type.
            EXPECT_NE(&mine, &theirs);
            EXPECT_EQ(xmlName(mine), xmlName(theirs));
            if (mine.kind == Kind::Record)
                EXPECT_EQ(mine.base, &theirs) << "the element class of the SOAP result";
            else
                EXPECT_EQ(mine.item, theirs.item) << "an array of the same record";
        }
    }
    EXPECT_EQ(xmlName(resultType(soap, "RetornarStatusVeiculo")),
              '{' + service() + "}StatusVeiculo");
    EXPECT_EQ(xmlName(resultType(soap, "RetornarAnomalias")), '{' + service() + "}ArrayOfAnomalia");

    // Two declarations of the dataset, one per programme result.
    const FieldDecl& adicionar = field(ravex::sgrAdicionarProgramacaoResult_type, "ReturnDataset");
    const TypeDecl& editar = *field(ravex::sgrEditarProgramacaoResult_type, "ReturnDataset").type;
    // Compared by address first: both results hold a dataset with the same XML name, but each has
    // a declaration of its own.
    EXPECT_NE(adicionar.type, &editar);
    EXPECT_EQ(xmlName(*adicionar.type), xmlName(editar));
    const FieldDecl& schema = field(editar, "schema");
    EXPECT_EQ(schema.type->kind, Kind::XmlDocument);
    EXPECT_EQ(schema.flags, Ref);

    // The twin sends its non-text values as text.
    FakeService get(ravex::SiviraFullWebServiceHttpGet);
    // The client is given the same interface as the fake service and the address on which that
    // service answers.
    Client client(ravex::SiviraFullWebServiceHttpGet, get.url());
    auto arguments = client.arguments(QStringLiteral("RetornarNFsEntregues"));
    // viagemFechadas is a boolean in the SOAP interface but a string in this twin, so the caller
    // has to supply the word "true" through setText.
    arguments->setText(arguments->fieldIndex(u"viagemFechadas"), QStringLiteral("true"));
    client.call(QStringLiteral("RetornarNFsEntregues"), *arguments);
    auto cancel = client.arguments(QStringLiteral("CancelarViagem"));
    cancel->setText(cancel->fieldIndex(u"IdViagem"), QStringLiteral("123"));
    client.call(QStringLiteral("CancelarViagem"), *cancel);
    // last() gives the most recent request, so this reads the CancelarViagem call and not the one
    // before it.
    const auto request = parseXml(get.last().request);
    // The first child of Body is the element of the operation, and the parameters lie inside it.
    // The type attribute below shows that "123" is sent as a string even though it looks like a
    // number.
    const XmlNode* idViagem = request->child("Body")->children.front()->child("IdViagem");
    ASSERT_TRUE(idViagem);
    EXPECT_EQ(idViagem->text, "123");
    EXPECT_EQ(idViagem->attribute(kXsiNamespace, "type"), "xsd:string");
}

TEST_F(WSIntegracaoRavex, ResultsReleaseWhatTheyHold) {
    {
        // The middle object is not traced, so it leaves no name in the list. The rows appearing
        // there show that it was released along with the result.
        auto reservas = std::make_unique<ravex::sgrRetornaReservasCliente>();
        plat::soap::RecordArray rows;
        for (const char* name : {"Table1[0]", "Table1[1]", "Table1[2]"})
            rows.push_back(std::make_unique<Traced<ravex::Table1>>(QLatin1String(name)));
        reservas->setTable(std::move(rows));
        auto result = std::make_unique<Traced<ravex::sgrRetornaReservasClienteResult>>(
            QStringLiteral("result"));
        // Each move hands ownership one level up, rows to reservas and reservas to result, so the
        // end of the block frees the whole chain through result.
        result->setsgrRetornaReservasCliente(std::move(reservas));
    }
    // The result is noted before its rows, and the rows go in array order.
    EXPECT_EQ(released(), (QStringList{"result", "Table1[0]", "Table1[1]", "Table1[2]"}));

    EXPECT_EQ(releaseProbe(ravex::Anomalia_type),
              expectedRelease(ravex::Anomalia_type, {"ItensDevolvidos"}, {}));
    EXPECT_EQ(releaseProbe(ravex::NotaFiscal_type),
              expectedRelease(ravex::NotaFiscal_type, {"Itens"},
                              {"EstimativaInicio", "EstimativaFim", "Peso", "PesoLiquido",
                               "Cubagem", "Valor"}));
}

TEST_F(WSIntegracaoRavex, EveryOperationOfTheThreeInterfacesGoesOutAndComesBackUnchanged) {
    // The helper returns how many operations it ran. The number matters because a run over no
    // operations would report no failure; together the three make 49 calls.
    EXPECT_EQ(expectEveryCallRoundTrips(ravex::SiviraFullWebServiceSoap), 27);
    EXPECT_EQ(expectEveryCallRoundTrips(ravex::SiviraFullWebServiceHttpGet), 11);
    EXPECT_EQ(expectEveryCallRoundTrips(ravex::SiviraFullWebServiceHttpPost), 11);
}
