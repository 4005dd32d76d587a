/*
 * Checks the ICargas contract from four sides: what the registries hold for it, what a client
 * sends for it, what its description says, and whether its operations survive a round trip. The
 * first test compares registry entries with a table of expected parameters. The second sends calls
 * from a real Client to a FakeService on a local port, then parses the request the service kept.
 * The flags fixed in the first test explain the elements seen in the second, so the two should
 * change together.
 */
#include "ContractChecks.h"
#include "ContractsLoaded.h"
#include "FakeService.h"
#include "UnitCensus.h"
#include "soap/Client.h"
#include "soap/NamespaceRoles.h"
#include "soap/Wsdl.h"
#include "soap/XmlTree.h"
#include "wscontracts/logistics/WSCargas.h"

using namespace plat::soap;
using namespace wstest;
namespace cargas = wscontracts::WSCargas;

namespace {

// Adds nothing to its base; it gives these tests a suite name of their own.
class ICargasService : public ContractsLoaded {};

// Searches the operation table from start to end and returns a pointer into it, or null for an
// unknown name. Several callers use the result without checking, so the name they pass must exist.
const OperationDecl* operation(const char* name) {
    // Taken by reference because the address of the element is returned; a copy would be gone by
    // then.
    for (const OperationDecl& op : cargas::ICargas.operations)
        if (QLatin1String(op.name) == QLatin1String(name))
            return &op;
    return nullptr;
}

// The XML name and namespace of what the operation's result carries in Objeto.
QString carried(const char* name) {
    // Field 0 of an output is the operation's result, and Objeto is read by its place, the fourth
    // field of the envelope. A different field order there would make this read something else.
    const TypeDecl& result = *operation(name)->output->fields[0].type;
    const auto objeto = remTypeRegistry().xmlName(*result.fields[3].type);
    return remTypeRegistry().xmlName(result)->name + " carries " + objeto->name + " of " +
           objeto->ns;
}

// The request's argument element of that name.
const XmlNode* argument(const XmlNode& request, const QString& name) {
    // The first child of Body is the operation's wrapper, and the arguments are its children. The
    // pointer leads into the parsed request, so the caller has to keep that tree alive while using
    // it.
    return request.child("Body")->children.front()->child(name);
}

}  // namespace

TEST_F(ICargasService, ParametersAreRegisteredAsTheOperationTableMarksThem) {
    // Pins the size of the contract: adding or removing an operation has to be matched here.
    ASSERT_EQ(cargas::ICargas.operations.size(), 101u);
    EXPECT_EQ(expectParametersRegisteredByKind(cargas::ICargas), 86);
    const auto info = invRegistry().interfaceInfo(cargas::ICargas);
    ASSERT_TRUE(info);
    EXPECT_EQ(QString(info->decl->guid), "{84AE44A1-D31A-3469-0250-07F89224BC94}");
    EXPECT_EQ(info->encoding, "utf-8");
    EXPECT_TRUE(info->isDocument());
    // The action is the target namespace, then the interface's name, a slash and the operation's
    // name.
    EXPECT_EQ(info->soapAction("AdicionarCarga"),
              namespaceRoles().targetNamespace() + "ICargas/AdicionarCarga");
    EXPECT_EQ(info->returnName("GerarEncaixeRetira"), "GerarEncaixeRetiraResult");

    // Lists of plain ints have their items in this shared namespace, while lists of records use
    // the contract namespace of their items.
    const QString arrays = namespaceRoles().serializationArrays();
    // A row with registered set to false expects no entry at all, and its last three columns are
    // not compared. The same parameter name can differ by operation: faixaInicial is nillable in
    // AtualizarFaixaTemperatura but has no entry for CriarFaixaTemperatura. The item column is
    // filled only for lists.
    const struct {
        const char* operation;
        const char* parameter;
        bool registered;
        QString ns;
        Flags flags;
        QString item;
    } cases[] = {
        {"AtualizarFaixaTemperatura", "faixaInicial", true, {}, Nillable, {}},
        {"AtualizarFaixaTemperatura", "faixaFinal", true, {}, Nillable, {}},
        {"CriarFaixaTemperatura", "faixaInicial", false, {}, NoFlags, {}},
        {"CriarFaixaTemperatura", "faixaFinal", false, {}, NoFlags, {}},
        {"AverbarCarga", "novoValorMercadoria", false, {}, NoFlags, {}},
        {"BuscarCargasPorTransportadorV2",
         "naoRetornarCargasComplementares",
         true,
         {},
         Nillable,
         {}},
        {"InformarSeparacaoMercadoria", "separacaoMercadoriaConfirmada", false, {}, NoFlags, {}},
        {"AverbarCarga", "forma", true, dc("Dominio.Enumeradores"), NoFlags, {}},
        {"AverbarCarga", "numeroOrgemServico", true, {}, Nillable, {}},
        {"AgruparCargas", "ProtocoloCargas", true, arrays, Nillable, "int"},
        {"ConfirmarIntegracaoCargasAgrupadas", "ListaProtocoloCarga", true, arrays, Nillable,
         "int"},
        {"ConfirmarConsultaAlteracoesPedidosFinalizadas", "protocolosIntegracaoPedido", true,
         arrays, Nillable, "int"},
        {"BuscarDocumentacao",
         "protocolo",
         true,
         dc("Dominio.ObjetosDeValor.Embarcador.Documentos"),
         Nillable,
         {}},
        {"ConfirmarFrete",
         "protocolo",
         true,
         dc("Dominio.ObjetosDeValor.WebService.Carga"),
         Nillable,
         {}},
        {"VincularCargas", "protocolos", true, dc("Dominio.ObjetosDeValor.WebService.Carga"),
         Nillable, "Protocolos"},
        {"DisponibilizarCargaPedidosDestinadoParaSeparacao", "pedidos", true,
         dc("Dominio.ObjetosDeValor.WebService.Carga"), Nillable, "Pedido"},
        {"GerarCarregamento",
         "carregamento",
         true,
         dc("Dominio.ObjetosDeValor.Embarcador.Carga"),
         Nillable,
         {}},
        {"GerarEncaixeRetira",
         "carregamentoIntegracao",
         true,
         dc("Dominio.ObjetosDeValor.WebService.Carregamento.EncaixeRetira"),
         Nillable,
         {}},
        {"SalvarDocumentoTransporte",
         "documentoTransporte",
         true,
         dc("Dominio.ObjetosDeValor.WebService.Rest"),
         Nillable,
         {}},
        {"AtualizarStatusPreCarga", "etapas", true,
         dc("Dominio.ObjetosDeValor.WebService.GestaoPatio"), Nillable, "AtualizacaoStatusEtapa"},
        {"AtualizarValorFrete",
         "valorFrete",
         true,
         dc("Dominio.ObjetosDeValor.Embarcador.Frete"),
         Nillable,
         {}},
        {"EncerrarCarga", "protocoloIntegracaoCarga", false, {}, NoFlags, {}},
    };
    for (const auto& c : cases) {
        // Names the row in any failure below, since all rows share the same checks.
        SCOPED_TRACE(std::string(c.operation) + '.' + c.parameter);
        ASSERT_TRUE(operation(c.operation));
        const ParamInfo* param = info->param(c.operation, c.parameter);
        ASSERT_EQ(param != nullptr, c.registered);
        // Reached without an entry only where the row expects none, so there is nothing more to
        // compare.
        if (!param)
            continue;
        EXPECT_EQ(param->ns, c.ns);
        EXPECT_EQ(param->flags, c.flags);
        EXPECT_EQ(param->itemName, c.item);
    }

    // Four operations take nothing; the pages start with inicio and limite.
    QStringList none, paged;
    for (const OperationDecl& op : cargas::ICargas.operations) {
        // Must come first: the branch after it reads field 0, which an operation without
        // parameters does not have.
        if (op.input->fields.empty())
            none << op.name;
        else if (QLatin1String(op.input->fields[0].name) == QLatin1String("inicio"))
            paged << op.name;
    }
    // The comparison is sensitive to order, so the names stand as they come in the operation
    // table.
    EXPECT_EQ(none, (QStringList{
                        "BuscarCargasPorTransportador", "BuscarCargasAgrupadasAguardandoIntegracao",
                        "BuscarCargasCanceladasPorTransportador", "BuscarCargaPedidoDestinado"}));
    EXPECT_EQ(paged.size(), 11);

    // Like-named records travel apart, by the namespace of each operation.
    EXPECT_EQ(operation("BuscarDocumentacao")->input->fields[0].type, &cargas::Protocolos4_type);
    // This result and the next both carry a record called Carga; only the namespace tells them
    // apart, and the envelope names end differently to match. The list result below shares its
    // namespace, and its name ending, with the second.
    EXPECT_EQ(carried("BuscarResumoCargaPorCodigosIntegracao"),
              "RetornoOfCargapqvO6z3K carries Carga of " +
                  dc("Dominio.ObjetosDeValor.WebService.Carga.Resumo"));
    EXPECT_EQ(
        carried("BuscarCargaPorTransportador"),
        "RetornoOfCargaVQbIXuKl carries Carga of " + dc("Dominio.ObjetosDeValor.WebService.Carga"));
    EXPECT_EQ(carried("BuscarCarga"),
              "RetornoOfArrayOfCargaIntegracaoVQbIXuKl carries "
              "ArrayOfCargaIntegracao of " +
                  dc("Dominio.ObjetosDeValor.WebService.Carga"));
    EXPECT_EQ(carried("SolicitarCancelamentoDaCarga"),
              "RetornoOfRetornoSolicitacaoCancelamentoTRAZTvlX carries "
              "RetornoSolicitacaoCancelamento of " +
                  dc("Dominio.ObjetosDeValor.Embarcador.Enumeradores"));
}

// What a request holds for arguments left as a new call makes them.
TEST_F(ICargasService, UnsetArgumentsGoAsTheirFlagsAllow) {
    FakeService service(cargas::ICargas);
    // Answers with a newly created result record and sets nothing in it, as these checks look at
    // the request only. It expects field 0 of the output to be of a record type.
    service.onCall([](const OperationDecl&, const Record&, Record& output) {
        output.setRecord(0, Record::create(*output.field(0).type));
    });
    Client client(cargas::ICargas, service.url());
    const QString tns = namespaceRoles().targetNamespace();
    // Sends the arguments exactly as the client creates them and returns the parsed request. The
    // error check is an expectation because GoogleTest's fatal assertions cannot be used in a
    // function that returns a value.
    auto send = [&](const char* name) {
        auto arguments = client.arguments(QLatin1String(name));
        client.call(QLatin1String(name), *arguments);
        EXPECT_EQ(service.last().error, "");
        return parseXml(service.last().request);
    };

    // The enumeration is always written, in the interface's namespace, never nil;
    // a decimal without flags goes as the peer's default value.
    auto averbar = send("AverbarCarga");
    const XmlNode* forma = argument(*averbar, "forma");
    ASSERT_TRUE(forma);
    EXPECT_EQ(forma->ns, tns);
    EXPECT_FALSE(forma->isNil());
    // An enumeration travels as the name of its member, not as a number.
    EXPECT_EQ(forma->text, "Definitiva");
    EXPECT_EQ(argument(*averbar, "novoValorMercadoria")->text, "0");
    EXPECT_TRUE(argument(*averbar, "numeroBooking")->text.isEmpty());

    // The same two parameter names under different flags: without an entry an unset decimal goes
    // as 0, while the nillable ones of AtualizarFaixaTemperatura go as nil.
    auto criar = send("CriarFaixaTemperatura");
    EXPECT_EQ(argument(*criar, "faixaInicial")->text, "0");
    EXPECT_FALSE(argument(*criar, "faixaFinal")->isNil());
    auto atualizar = send("AtualizarFaixaTemperatura");
    EXPECT_TRUE(argument(*atualizar, "faixaInicial")->isNil());
    EXPECT_TRUE(argument(*atualizar, "faixaFinal")->isNil());

    // The int list's items are ints of the serialization-arrays namespace.
    auto arguments = client.arguments(QStringLiteral("AgruparCargas"));
    // Field 0 is ProtocoloCargas. The values 5 and 8 must arrive as two elements called int, and
    // the text of the second shows that their order is kept.
    arguments->setValues(0, {QVariant(5), QVariant(8)});
    client.call(QStringLiteral("AgruparCargas"), *arguments);
    const auto agrupar = parseXml(service.last().request);
    const XmlNode* list = argument(*agrupar, "ProtocoloCargas");
    ASSERT_TRUE(list);
    ASSERT_EQ(list->children.size(), 2u);
    for (const auto& item : list->children) {
        EXPECT_EQ(item->name, "int");
        EXPECT_EQ(item->ns, namespaceRoles().serializationArrays());
    }
    EXPECT_EQ(list->children[1]->text, "8");
}

// These spellings are part of the contract, odd as they look: tidying one up would rename an
// element that the other side knows by its old name. The search includes both quotes, so only a
// whole name matches and FreeDeten is not found inside a longer word.
TEST_F(ICargasService, TheDescriptionCarriesTheContractsOwnSpellings) {
    const QString description = wsdl(cargas::ICargas, QUrl("http://localhost/ICargas"));
    for (const char* name : {"AtualizarPLPeObejtoPostalCorreios",
                             "InformarSinitroAvariaCarga",
                             "BuscaTiposDeOperacao",
                             "numeroOrgemServico",
                             "ObservacaoEncerramento",
                             "ProtocoloCargas",
                             "ListaProtocoloCarga",
                             "BookingStatusMaritme",
                             "PortOfoadingLocation",
                             "PortOfDischargLocation",
                             "DataDeadLCarga",
                             "SegundaDataDeadLineDraf",
                             "CodigoIntegradao",
                             "ValorRateadoComponete",
                             "rotaSemFrete",
                             "ExecaoCab",
                             "FreeDeten",
                             "IDLoteTrizy",
                             "NotasFiscal",
                             "PermiteQuebraPedidoMultiplosCarregamentos",
                             "RetornoOfArrayOfstringuHEDJ7Dj"})
        EXPECT_TRUE(description.contains(QStringLiteral("name=\"%1\"").arg(name))) << name;
}

// The second argument is the same part that stands between the target namespace and the
// operation's name in the action checked in the first test.
TEST_F(ICargasService, EveryOperationGoesOutAndComesBackUnchanged) {
    expectEveryOperationRoundTrips(cargas::ICargas, QStringLiteral("ICargas/"));
}
