/*
 * Checks the WSCargas contract declarations in three ways: what loading them puts in the
 * registries, what records write as XML and read back, and in which order records release what
 * they own. The helpers at the top carry the record cases: one finds a declaration by name and
 * namespace, one flattens a written record into strings, and one sends a record through XML into a
 * new object. Lookups go to the shared registries, except where the customer setting changes and
 * the unit is registered into fresh ones. Expected counts are literal numbers, so a deliberate
 * change to the contract has to be followed here.
 */
#include <QRegularExpression>
#include <limits>

#include "ContractChecks.h"
#include "ContractsLoaded.h"
#include "UnitCensus.h"
#include "soap/NamespaceRoles.h"
#include "soap/Serializer.h"
#include "soap/SoapError.h"
#include "soap/XmlTree.h"
#include "wscontracts/Settings.h"
#include "wscontracts/logistics/WSCTe.h"
#include "wscontracts/logistics/WSCargas.h"
#include "wscontracts/logistics/WSMDFe.h"
#include "wscontracts/logistics/WSNFe.h"

using namespace plat::soap;
using namespace wstest;
namespace cargas = wscontracts::WSCargas;

namespace {

class WSCargas : public ContractsLoaded {};

// Kept without the data-contract prefix. cargaType applies dc() itself, so it takes these bare;
// other uses have to wrap them in dc() before comparing with a registered namespace.
const char* const webServiceCarga = "Dominio.ObjetosDeValor.WebService.Carga";
const char* const documentos = "Dominio.ObjetosDeValor.Embarcador.Documentos";

// The name is the XML name, which can differ from the C++ class: "Pedido" in the customer
// namespace, for example, belongs to Pedido8. Because names repeat across namespaces, ns has to be
// given for anything outside the default one, and without the prefix.
const TypeDecl& cargaType(const char* name, const char* ns = webServiceCarga) {
    return unitType(cargas::unit, QLatin1String(name), dc(ns));
}

// The record's child elements, written on its own, as "Name=text" ("Name=nil"
// for a nil element).
QStringList written(const Record& record) {
    // Goes through the XML text and the parser instead of reading the fields, so a field the
    // serializer leaves out is missing from the list as well. The root name "r" is arbitrary and
    // is not part of the result.
    const auto root = parseXml(recordToXml(record, QStringLiteral("r")).toUtf8());
    QStringList children;
    // Document order is kept, so comparing the list also checks the order of the elements. An
    // empty string gives "Name=", and a nil element "Name=nil".
    for (const auto& child : root->children)
        children << child->name + '=' + (child->isNil() ? QStringLiteral("nil") : child->text);
    return children;
}

// The reader gets the record's own declaration, because the root "r" does not say which type it
// is. The result is a plain Record pointer; callers that need the typed getters cast it down.
std::unique_ptr<Record> roundTrip(const Record& record) {
    return recordFromXml(recordToXml(record, QStringLiteral("r")), record.decl());
}

// The customer namespace under the customer in force.
QString customerNamespace() {
    // Asks for the customer at each call and caches nothing, so the result follows a setting
    // applied in the middle of a test.
    return dc("Dominio.ObjetosDeValor.WebService.Rest") + '.' + wscontracts::customer();
}

}  // namespace

TEST_F(WSCargas, LoadRegistersTheContractOnceWithItsTypesInSevenSteps) {
    expectContractCensus(unitCensus(cargas::unit), 101, 187, 234, 89, 91, 117);

    // The totals repeat the census above: 468 is twice 234, and 180 is 89 + 91, which makes 1056
    // for the first and 291 for the second. A census change therefore has to be carried over to
    // both sums. The list opens with an empty name ahead of the seven steps.
    expectJournal(QStringLiteral("WSCargas"), 3 + 101 + 187 + 468 + 180 + 117,
                  {"", "Enumerations", "MasterData", "TransportDocuments", "ProductsAndOrders",
                   "CargoRecords", "CargoIntegration", "Envelopes"},
                  3 + 101 + 187);
    EXPECT_EQ(stepOfRecord(QStringLiteral("WSCargas"), QStringLiteral("CargaIntegracao2")),
              "CargoIntegration");

    // A copy of the whole journal, not only of this unit's lines, so a second start-up that
    // touched a registry on behalf of another unit would show too.
    const QStringList everything = journal().lines();
    cargas::startUp();
    EXPECT_EQ(journal().lines(), everything) << "a second start-up calls no registry";
}

// Adds up the censuses of four units. The sums catch a declaration lost from one of them but do
// not tell which one, and a loss in one unit can be hidden by a gain in another, so the per-unit
// census remains the finer check.
TEST_F(WSCargas, TheFourLogisticsServicesStandComplete) {
    UnitCensus all;
    int classes = 0, typeInfos = 0;
    for (const wscontracts::UnitDecl* unit : {&wscontracts::WSMDFe::unit, &wscontracts::WSCTe::unit,
                                              &wscontracts::WSNFe::unit, &cargas::unit}) {
        const UnitCensus c = unitCensus(*unit);
        all.interfaces += c.interfaces;
        all.methodInfos += c.methodInfos;
        all.paramInfos += c.paramInfos;
        all.resultInfos += c.resultInfos;
        all.itemNames += c.itemNames;
        // These two totals each merge two census fields: 974 covers type and element classes
        // together, and 420 covers arrays and enumerations.
        classes += c.typeClasses + c.elementClasses;
        typeInfos += c.arrays + c.enumerations;
    }
    EXPECT_EQ(all.interfaces, 4);
    EXPECT_EQ(all.methodInfos, 188);
    EXPECT_EQ(all.paramInfos, 407);
    EXPECT_EQ(all.resultInfos, 188);
    EXPECT_EQ(classes, 974);
    EXPECT_EQ(typeInfos, 420);
    EXPECT_EQ(all.itemNames, 223);
}

// The ten booking records have no presence flags, so a record on which nothing was set still
// writes every field: empty strings, zeros, the default date-time, and nil for records it does not
// hold.
TEST_F(WSCargas, BookingRecordsWriteEveryFieldInTheirOwnOrder) {
    // What a date-time field that holds nothing is written as: midnight on the first day of year
    // 1, with no offset. A record field that holds nothing goes as nil instead.
    const QString zero = QStringLiteral("0001-01-01T00:00:00");
    const struct {
        const char* name;
        QStringList written;
    } cases[] = {
        {"BookingContainerDetails",
         {"EmptyGate=" + zero, "TerminalName=", "ContainerAtCY=" + zero,
          "ContainerNumber=", "SealNumber=", "EmptyGateInDestination=" + zero}},
        {"BookingContainer", {"ContainerDetails=nil"}},
        {"BookingPortageCargoDetails", {"TotalNumberOfPackages=0"}},
        {"BookingPortageFreight",
         {"BookingDate=" + zero, "BookingNumber=0",
          "Despachante=", "PortOfLoading=", "PortOfLoadingETS=" + zero,
          "PortOfDischargeETA=" + zero, "RevisionOfDeparture=" + zero, "Departure=" + zero,
          "RevisionArrival=" + zero, "FinalArrival=" + zero, "GateOutDestination=" + zero,
          "ShippingLineSCACCode=", "OceanBLNo=", "VoyageNo=", "VesselName=", "ShipmentMovement=0",
          "CargoDeadline=" + zero, "DraftDeadline=" + zero}},
        {"BookingPortageRoutingInformation",
         {"RoutingCode=0", "VoyageNo=0", "VesselName=", "PortOfoadingLocation=",
          "PortOfLoading=" + zero, "PortOfDischargLocation=", "PortOfDischarge=" + zero}},
        {"BookingPortage", {"Freight=nil", "RoutingInformation=nil", "CargoDetails=nil"}},
        {"BookingStatusAir",
         {"StatusCode=", "StatusDateTime=" + zero, "UTCTimeDifference=", "StatusLocation="}},
        {"BookingStatusMaritme",
         {"StatusCode=", "StatusDateTime=" + zero,
          "UTCTimeDifference=", "StatusLocation=", "StatusRemarks="}},
        {"BookingStatus", {"ShipmentStatus=0", "StatusMaritme=nil", "StatusAir=nil"}},
        {"Booking",
         {"ProtocolReferenceIntegration=", "ClientReference=", "Reference=", "ModeOfTransport=0",
          "TypeOfTransport=0", "Status=nil", "Portage=nil", "Container=nil"}},
    };
    size_t plainFields = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const TypeDecl& type = cargaType(c.name);
        for (const FieldDecl& f : type.fields)
            EXPECT_FALSE(f.flags & Optional) << f.name << " has no presence flag";
        plainFields += type.fields.size();
        // Nothing is set between create and written, so the expected lists are the defaults. They
        // are compared as lists, which pins the element order along with the values.
        EXPECT_EQ(written(*Record::create(type)), c.written);
    }
    // The cases in table order give 6 + 1 + 1 + 18 + 7 + 3 + 4 + 5 + 3 + 8 = 56. The count over
    // the whole unit below has to reach the same number, which leaves no room for a field without
    // the flag in any other record it visits.
    EXPECT_EQ(plainFields, 56u);
    // Every other field of the unit is optional.
    size_t others = 0;
    // Types with a base are passed over, so the count covers root record declarations only.
    for (const TypeDecl* type : cargas::unit.types)
        if (type->kind == Kind::Record && !type->base)
            for (const FieldDecl& f : type->fields)
                others += f.flags & Optional ? 0 : 1;
    EXPECT_EQ(others, 56u);

    // Like-named fields of two records differ in kind.
    const Record freight(cargaType("BookingPortageFreight"));
    const Record routing(cargaType("BookingPortageRoutingInformation"));
    auto kind = [](const Record& r, const char* field) {
        // Finds the field by name, so these checks do not depend on its position.
        return r.field(r.fieldIndex(QString::fromLatin1(field))).type->kind;
    };
    EXPECT_EQ(kind(freight, "VoyageNo"), Kind::String);
    EXPECT_EQ(kind(routing, "VoyageNo"), Kind::Int);
    EXPECT_EQ(kind(freight, "PortOfLoading"), Kind::String);
    EXPECT_EQ(kind(routing, "PortOfLoading"), Kind::DateTime);

    // A booking filled in goes and comes back as it was written.
    cargas::BookingPortageFreight2 filled;
    // The setter takes ownership of the date-time. Only three of the 18 fields are set, and the
    // offset has to survive as written: converted to UTC, the value would come back as 10:08:09
    // and fail the check on the first element.
    filled.setBookingDate(std::make_unique<XSDateTime>("2024-05-06T07:08:09-03:00"));
    filled.setBookingNumber(17);
    filled.setVoyageNo(QStringLiteral("V-12"));
    const auto back = roundTrip(filled);
    EXPECT_EQ(written(*back), written(filled));
    EXPECT_EQ(written(*back)[0], "BookingDate=2024-05-06T07:08:09-03:00");
    // Departure was never set in filled, but its default was written, so the record read back
    // holds a real date-time object where the first one held none.
    EXPECT_EQ(back->dateTime(back->fieldIndex(u"Departure"))->text(), zero)
        << "a date-time left empty comes back as the peer's default";
    EXPECT_EQ(remTypeRegistry().xmlName(cargaType("BookingStatusMaritme"))->name,
              "BookingStatusMaritme");

    // The two fields that accept nil where their kind elsewhere does not.
    const QString nils =
        QStringLiteral(R"(<r xmlns:xsi="http://www.w3.org/2001/XMLSchema-instance">%1</r>)");
    // A nil boolean brings no value, so the field reads false and yet counts as specified. That
    // keeps it apart from an element that was not sent at all.
    const auto completa = recordFromXml(nils.arg(R"(<FecharCargaAutomaticamente xsi:nil="true"/>)"),
                                        cargaType("CargaIntegracaoCompleta"));
    const int fechar = completa->fieldIndex(QStringLiteral("FecharCargaAutomaticamente"));
    EXPECT_TRUE(completa->isSpecified(fechar));
    EXPECT_FALSE(completa->boolean(fechar));
    // Compared as a whole and not bit by bit, so an additional flag on the field fails the check
    // as well.
    EXPECT_EQ(completa->field(fechar).flags, Optional | Nillable);
    const auto rota = recordFromXml(nils.arg(R"(<TipoUltimoPontoRoteirizacao xsi:nil="true"/>)"),
                                    cargaType("CargaRotaFrete"));
    EXPECT_TRUE(rota->isSpecified(rota->fieldIndex(QStringLiteral("TipoUltimoPontoRoteirizacao"))));
}

// Covers the largest record here, with 269 fields: its optional fields, its owned objects and the
// limits of its integers. The names of its single objects are gathered from the declaration, and
// only the arrays are listed by hand.
TEST_F(WSCargas, TheCargoIntegrationRecordOwnsEachOfItsObjectsOnce) {
    const TypeDecl& type = cargaType("CargaIntegracao");
    ASSERT_EQ(type.fields.size(), 269u);
    EXPECT_EQ(written(cargas::CargaIntegracao2()), QStringList()) << "no field was set";

    // Filled in field order, because the release order is compared with it later. It ends with 61
    // records and 24 decimals, 85 names in all.
    QStringList singles;
    int records = 0, decimals = 0, people = 0;
    for (const FieldDecl& f : type.fields) {
        if (f.type->kind == Kind::Record) {
            ++records;
            singles << QLatin1String(f.name);
            // Counted by XML name, since several fields share the one "Pessoa" type: 11 fields
            // refer to it.
            people += remTypeRegistry().xmlName(*f.type)->name == "Pessoa" ? 1 : 0;
        } else if (f.type->kind == Kind::Decimal) {
            ++decimals;
            singles << QLatin1String(f.name);
        }
    }
    EXPECT_EQ(records, 61);
    EXPECT_EQ(decimals, 24);
    EXPECT_EQ(people, 11);
    const QStringList release = releaseProbe(type);
    EXPECT_EQ(release, expectedRelease(type,
                                       {"BlocosCarregamento", "CTes", "Distribuicoes", "Motoristas",
                                        "NotasFiscais", "Produtos", "Transbordo"},
                                       singles));
    // The space that closes the pattern ends the field name, so a longer name that merely begins
    // with one of the three is not counted. Three lines for three names means that none is
    // released twice.
    EXPECT_EQ(release.filter(QRegularExpression("^(Remetente|Destinatario|Tomador) ")).size(), 3);

    // The quotation protocol is 64-bit; the tare is an int.
    cargas::CargaIntegracao2 carga;
    // The highest 64-bit value does not fit an int, and a double would round it, so coming back
    // equal shows that neither was used on the way. The lowest 32-bit value does the same for the
    // sign and range of the int.
    carga.setProtocoloCotacao(std::numeric_limits<qint64>::max());
    carga.setTaraContainer(std::numeric_limits<qint32>::min());
    const auto back = roundTrip(carga);
    auto* typed = dynamic_cast<cargas::CargaIntegracao2*>(back.get());
    ASSERT_TRUE(typed);
    EXPECT_EQ(typed->ProtocoloCotacao(), std::numeric_limits<qint64>::max());
    EXPECT_EQ(typed->TaraContainer(), std::numeric_limits<qint32>::min());
    // 2147483648 is one above the highest 32-bit value. Both the setter and the reader have to
    // refuse it instead of wrapping to a negative number. The shift is done in 64 bits because a
    // 32-bit int cannot hold the result.
    EXPECT_THROW(carga.setInteger(carga.fieldIndex(u"TaraContainer"), qint64(1) << 31), SoapError);
    EXPECT_THROW(recordFromXml("<r><TaraContainer>2147483648</TaraContainer></r>", type),
                 SoapError);
}

// A field of any type has no fixed kind in the declaration, so the XML has to carry the kind along
// with the value. Each value is tried as a single field and as an array item.
TEST_F(WSCargas, AnyTypeValuesKeepTheirKindThereAndBack) {
    // Each value breaks a different shortcut: 9007199254740993 is 2^53 + 1 and becomes ...992 as a
    // double, 0.1 needs enough digits to come back exactly, and the text needs both escaping and
    // UTF-8.
    const QVariant values[] = {QVariant(int(-42)), QVariant(qint64(9007199254740993LL)),
                               QVariant(true), QVariant(0.1), QVariant(QStringLiteral("Ação <&>"))};
    for (const QVariant& value : values) {
        SCOPED_TRACE(value.toString().toStdString());
        cargas::FreteRota2 rota;
        rota.setrotaSemFrete(value);
        auto back = roundTrip(rota);
        const QVariant field = dynamic_cast<cargas::FreteRota2&>(*back).rotaSemFrete();
        // QVariant equality converts between number types, so an int -42 equals a 64-bit -42. Only
        // the type id shows that the kind has changed.
        EXPECT_EQ(field.typeId(), value.typeId());
        EXPECT_EQ(field, value);

        cargas::Cliente2 cliente;
        // The second item is always a string, so for the numbers and the boolean the array is
        // mixed and each item has to carry a type of its own.
        cliente.setCidades({value, QStringLiteral("Recife")});
        back = roundTrip(cliente);
        const QVariantList items = dynamic_cast<cargas::Cliente2&>(*back).Cidades();
        ASSERT_EQ(items.size(), 2);
        EXPECT_EQ(items[0].typeId(), value.typeId());
        EXPECT_EQ(items[0], value);
    }
    const auto root = [](const Record& r) { return parseXml(recordToXml(r, "r").toUtf8()); };
    cargas::Cliente2 cliente;
    cliente.setCidades({QVariant(7)});
    EXPECT_EQ(root(cliente)->child("Cidades")->child("anyType")->attribute(kXsiNamespace, "type"),
              "xsd:int");

    // An empty variant is still a value that was set: it goes as nil.
    cargas::FreteRota2 rota;
    rota.settabelas(QVariant());
    EXPECT_TRUE(rota.tabelas_Specified());
    EXPECT_FALSE(rota.rotaSemFrete_Specified());
    EXPECT_EQ(written(rota), QStringList{"tabelas=nil"});
    const auto back = roundTrip(rota);
    EXPECT_TRUE(back->equals(rota));

    // Doubles and 64-bit protocols that an int or a double would spoil.
    cliente.setCodigo(1.5);
    EXPECT_EQ(dynamic_cast<cargas::Cliente2&>(*roundTrip(cliente)).Codigo(), 1.5);
    cargas::Protocolos4 protocolos;
    protocolos.setProtocolo(9007199254740993LL);
    EXPECT_EQ(written(protocolos), QStringList{"Protocolo=9007199254740993"});
    EXPECT_EQ(dynamic_cast<cargas::Protocolos4&>(*roundTrip(protocolos)).Protocolo(),
              9007199254740993LL);
    EXPECT_EQ(remTypeRegistry().xmlName(cargas::Protocolos4_type)->ns, dc(documentos));
}

// The same XML name occurs in several namespaces with different fields, so a lookup by name alone
// could return the wrong record. Three types called Pedido and two called BlocoCarregamento are
// told apart here.
TEST_F(WSCargas, LikeNamedTypesResolveByTheirNamespace) {
    const RemotableTypeRegistry& types = remTypeRegistry();
    const struct {
        const char* name;
        QString ns;
        QStringList fields;
    } cases[] = {
        {"Pedido",
         dc("Dominio.ObjetosDeValor.WebService.Carga.Resumo"),
         {"CTe", "NFSe", "NumeroPedidoEmbarcador", "Protocolo"}},
        {"Pedido",
         dc("Dominio.ObjetosDeValor.WebService.Carregamento.EncaixeRetira"),
         {"CodigoIntegracao", "IdLote", "IdProposta", "Produtos"}},
        {"Pedido", customerNamespace(), {"ProtocoloPedido", "Stage", "TipoPercurso"}},
        {"BlocoCarregamento",
         dc("Dominio.ObjetosDeValor.Embarcador.Carga.MontagemCarga"),
         {"Bloco", "Codigo"}},
        {"BlocoCarregamento",
         dc("Dominio.ObjetosDeValor.Embarcador.Carga"),
         {"CodigoIntegracao", "Descricao"}},
        {"Carga",
         dc("Dominio.ObjetosDeValor.WebService.Carga.Resumo"),
         {"NumeroCarga", "Pedidos", "Protocolo", "Situacao"}},
        {"Protocolos", dc(documentos), {"Protocolo"}},
        {"Filial", dc("Dominio.ObjetosDeValor"), {"CNPJ", "Codigo", "NomeFantasia", "RazaoSocial"}},
    };
    // Holds the declarations found so far by address. Two rows that resolved to one declaration
    // would fail here even if their field lists happened to agree.
    QSet<const TypeDecl*> seen;
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.name) + " of " + c.ns.toStdString());
        const TypeDecl* type = types.typeOf(c.ns, QLatin1String(c.name));
        ASSERT_TRUE(type);
        EXPECT_FALSE(seen.contains(type));
        seen << type;
        QStringList fields;
        for (const FieldDecl& f : type->fields)
            fields << QLatin1String(f.name);
        EXPECT_EQ(fields, c.fields);
        // Its array lives beside it and holds it.
        if (QLatin1String(c.name) == QLatin1String("Pedido") ||
            QLatin1String(c.name) == QLatin1String("BlocoCarregamento")) {
            // Compares the item by address, so an array that refers to a like-named type from
            // another namespace fails.
            const TypeDecl* array = types.typeOf(c.ns, "ArrayOf" + QLatin1String(c.name));
            ASSERT_TRUE(array);
            EXPECT_EQ(array->item, type);
        }
    }

    // An answer with the summary Carga builds the summary record.
    const QString answer = QStringLiteral(R"(<r><Objeto><NumeroCarga>C-9</NumeroCarga>)"
                                          R"(<Pedidos><Pedido><Protocolo>3</Protocolo></Pedido>)"
                                          R"(</Pedidos></Objeto></r>)");
    // The answer names no types, so the record built for Objeto follows from the declaration of
    // the envelope alone. Objeto is read by its position, 3, which has to change if a field is
    // added ahead of it.
    const auto result =
        recordFromXml(answer, cargaType("RetornoOfCargapqvO6z3K", "SGT.WebService"));
    auto* summary = dynamic_cast<cargas::Carga4*>(result->record(3));
    ASSERT_TRUE(summary);
    ASSERT_EQ(summary->Pedidos().size(), 1u);
    EXPECT_EQ(dynamic_cast<cargas::Pedido6&>(*summary->Pedidos()[0]).Protocolo(), 3);
}

// The customer's name is part of a namespace, so it has to be applied before the unit is
// registered. The order here is environment, settings, then registration into fresh registries.
TEST_F(WSCargas, TheCustomerNamespaceIsNamedByTheSetting) {
    EXPECT_EQ(
        customerNamespace(),
        "http://schemas.datacontract.org/2004/07/Dominio.ObjetosDeValor.WebService.Rest.Cliente");
    qputenv("COBRANCA_SOAP_CUSTOMER", "Transportadora");
    wscontracts::applySettings(wscontracts::readSettings());
    // Fresh registries show what a registration under the new name produces, apart from what was
    // loaded earlier. The journal comes first, so it outlives both registries built on it.
    Journal log;
    InvokableRegistry calls(log);
    RemotableTypeRegistry types(log);
    cargas::registerInto(calls, types);
    const QString rest = dc("Dominio.ObjetosDeValor.WebService.Rest");
    for (const char* name : {"Pedido", "Stage", "ArrayOfPedido", "ArrayOfStage"}) {
        // Checks both sides: the name is found under the new customer and is gone from the default
        // one, so the types have moved and were not registered twice.
        EXPECT_TRUE(types.typeOf(rest + ".Transportadora", QLatin1String(name))) << name;
        EXPECT_FALSE(types.typeOf(rest + ".Cliente", QLatin1String(name))) << name;
    }
    // The same static declaration is found under the new name, so the namespace belongs to the
    // registration and not to the declaration.
    EXPECT_EQ(types.typeOf(rest + ".Transportadora", "Pedido"), &cargas::Pedido8_type);
    // The document's orders are written in that namespace.
    cargas::Pedido8 pedido;
    pedido.setProtocoloPedido(QStringLiteral("P-1"));
    // The local registry is passed in so that the namespace is taken from it.
    const auto root = parseXml(recordToXml(pedido, "r", Style::Document, types).toUtf8());
    EXPECT_EQ(root->ns, rest + ".Transportadora");
    EXPECT_EQ(root->child("ProtocoloPedido")->ns, rest + ".Transportadora");
}

TEST_F(WSCargas, RecordsReleaseWhatTheyOwnInFieldOrder) {
    // Arrays are listed apart from single objects because expectedRelease takes them separately.
    // The singles follow field order, and a record with two empty lists is expected to release
    // none of its fields.
    const struct {
        const char* name;
        const char* ns;
        QStringList arrays;
        QStringList singles;
    } cases[] = {
        {"Fronteira",
         "Dominio.ObjetosDeValor.Embarcador.Logistica",
         {},
         {"FronteiraOutroLado", "Localidade"}},
        {"Cliente", "Dominio.ObjetosDeValor", {"Subareas"}, {}},
        {"FreteRota",
         "Dominio.ObjetosDeValor.Embarcador.Frete",
         {},
         {"ValorFrete", "ValorFreteAPagar", "ValorFreteLeilao", "ValorFreteOperador",
          "ValorFreteTabelaFrete", "ValorPedagio"}},
        {"BookingPortageFreight",
         webServiceCarga,
         {},
         {"BookingDate", "PortOfLoadingETS", "PortOfDischargeETA", "RevisionOfDeparture",
          "Departure", "RevisionArrival", "FinalArrival", "GateOutDestination", "CargoDeadline",
          "DraftDeadline"}},
        {"Booking", webServiceCarga, {}, {"Status", "Portage", "Container"}},
        {"Carga",
         webServiceCarga,
         {"Motoristas", "Pedidos"},
         {"TipoCarga", "Transportador", "Veiculo"}},
        {"EnvioCancelamentoCarga",
         "Dominio.ObjetosDeValor.WebService.CargaCancelamento",
         {"AverbacaoCTes", "CTes"},
         {"DataCancelamento", "Justificativa", "JustificativaCancelamento"}},
        {"DocumentoTransporte",
         "Dominio.ObjetosDeValor.WebService.Rest",
         {"Motoristas", "Pedido"},
         {"Filial", "InformacoesAdicionais", "TipoCargaEmbarcador", "TipoDT", "TipoOperacao",
          "TransportadoraEmitente", "UnidadeNegocio", "Veiculo"}},
        {"AgrupamentoCarga", "Dominio.ObjetosDeValor.Embarcador.Carga", {}, {}},
        {"RetornoOfArrayOfstringuHEDJ7Dj", "SGT.WebService", {}, {}},
        {"RetornoOfArrayOfCargaIntegracaoVQbIXuKl", "SGT.WebService", {"Objeto"}, {}},
        {"RetornoOfPaginacaoOfValePedagioVQbIXuKl51p1vPsU", "SGT.WebService", {}, {"Objeto"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.name) + " of " + c.ns);
        const TypeDecl& type = cargaType(c.name, c.ns);
        EXPECT_EQ(releaseProbe(type), expectedRelease(type, c.arrays, c.singles));
    }

    // The vehicle of the transport document holds its trailers, and they theirs.
    released().clear();
    {
        // A traced record adds its name to released() when it is destroyed, so the end of this
        // block fills the list. It was cleared beforehand because it is shared with the probes
        // above.
        auto vehicle = std::make_unique<Traced<cargas::Veiculo4>>("cavalo");
        RecordArray trailers;
        for (const char* name : {"reboque 1", "reboque 2"}) {
            auto trailer = std::make_unique<Traced<cargas::Veiculo4>>(name);
            RecordArray inner;
            inner.push_back(std::make_unique<Traced<cargas::Veiculo4>>(QString(name) + ".1"));
            trailer->setReboques(std::move(inner));
            trailers.push_back(std::move(trailer));
        }
        // Moving the array hands the trailers to the vehicle, which from here on is the only owner
        // of the whole tree.
        vehicle->setReboques(std::move(trailers));
    }
    // The parent's name comes first because the destructor of the traced class runs before that of
    // the record it derives from, which frees the trailers. Each trailer then releases its own
    // before the next one goes: "reboque 1", "reboque 1.1", then "reboque 2".
    EXPECT_EQ(released(),
              (QStringList{"cavalo", "reboque 1", "reboque 1.1", "reboque 2", "reboque 2.1"}));
}
