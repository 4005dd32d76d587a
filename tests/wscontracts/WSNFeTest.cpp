/*
 * Checks the INFe contract against fixed expectations: what its load registers and in which steps,
 * which types it leaves out, how like-named records are told apart, what records free and in which
 * order, how parameters are registered, and what the service description and a round trip of its
 * operations show. A second contract unit, WSCTe, serves as the counterpart for types that only
 * one of the two declares or that both do. Much of the work is done by tables of names, namespaces
 * and figures that a loop hands to shared helpers, so a change to the contract mostly means a
 * change to a table. The tests read the registries the library's load has filled.
 */
#include <QRegularExpression>

#include "ContractChecks.h"
#include "ContractsLoaded.h"
#include "UnitCensus.h"
#include "soap/NamespaceRoles.h"
#include "soap/Serializer.h"
#include "soap/SoapError.h"
#include "soap/Wsdl.h"
#include "soap/XmlTree.h"
#include "wscontracts/logistics/WSCTe.h"
#include "wscontracts/logistics/WSNFe.h"

using namespace plat::soap;
using namespace wstest;
namespace nfe = wscontracts::WSNFe;
namespace cte = wscontracts::WSCTe;

// The file's own names, apart from those of the units compiled in its batch.
namespace wsnfetest {

namespace {

class WSNFe : public ContractsLoaded {};

// Both namespaces declare a NotaFiscal, one with 90 fields and one with 15, so a row that gives
// the name alone would not say which is meant.
const char* const embarcadorNFe = "Dominio.ObjetosDeValor.Embarcador.NFe";
const char* const webServiceCarga = "Dominio.ObjetosDeValor.WebService.Carga";

// Finds an operation by the text of its name and returns the contract's own declaration. An
// unknown name throws instead of returning null, so callers can go straight on to input and
// fields, and a misspelling fails with the name in the message.
const OperationDecl& operation(const char* name) {
    for (const OperationDecl& op : nfe::INFe.operations)
        if (QLatin1String(op.name) == QLatin1String(name))
            return op;
    throw SoapError(QStringLiteral("INFe has no %1").arg(QLatin1String(name)));
}

}  // namespace

TEST_F(WSNFe, LoadRegistersTheContractOnceWithItsTypesInThreeSteps) {
    expectContractCensus(unitCensus(nfe::unit), 34, 82, 87, 30, 50, 32);

    // The total of 405 follows from the census above: 174 is twice 87, for the two classes of each
    // record, and 80 is 30 and 50 together. The last argument, 119, repeats the first three terms
    // of that sum and has to change along with them.
    expectJournal(QStringLiteral("WSNFe"), 3 + 34 + 82 + 174 + 80 + 32,
                  {"", "Enumerations", "MasterData", "Invoices"}, 3 + 34 + 82);
    EXPECT_EQ(stepOfRecord(QStringLiteral("WSNFe"), QStringLiteral("NotaFiscal3")), "Invoices");

    const QStringList everything = journal().lines();
    nfe::startUp();
    EXPECT_EQ(journal().lines(), everything) << "a second start-up calls no registry";
}

TEST_F(WSNFe, EachUnitLeavesOutWhatItsOperationsDoNotReach) {
    // Each row says that a unit lacks a type of this name in this namespace, not that it lacks the
    // name altogether. Empresa of Dominio.ObjetosDeValor is missing from the WSCTe unit, for
    // example, while the order record further down has a field of that very type. CTe is listed
    // twice because it has to be absent from both namespaces.
    const struct {
        const wscontracts::UnitDecl& unit;
        const char* name;
        const char* ns;  // null: the serialization-arrays namespace
    } absent[] = {
        {nfe::unit, "CentroResultado", "Dominio.ObjetosDeValor.Embarcador.ConfiguracaoContabil"},
        {nfe::unit, "ContaContabil", "Dominio.ObjetosDeValor.Embarcador.ConfiguracaoContabil"},
        {nfe::unit, "ArrayOfContaContabil",
         "Dominio.ObjetosDeValor.Embarcador.ConfiguracaoContabil"},
        {nfe::unit, "RetornoIntegracaoPagamento", "Dominio.ObjetosDeValor.Embarcador.Escrituracao"},
        {nfe::unit, "Motorista", "Dominio.ObjetosDeValor"},
        {nfe::unit, "ArrayOfMotorista", "Dominio.ObjetosDeValor"},
        {nfe::unit, "Observacao", "Dominio.ObjetosDeValor.CTe"},
        {nfe::unit, "ArrayOfObservacao", "Dominio.ObjetosDeValor.CTe"},
        {nfe::unit, "CTe", "Dominio.ObjetosDeValor.Embarcador.CTe"},
        {nfe::unit, "CTe", "Dominio.ObjetosDeValor.WebService.CTe"},
        {nfe::unit, "ArrayOfint", nullptr},
        {nfe::unit, "PaginacaoOfint", "SGT.WebService"},
        {cte::unit, "NotaFiscal", embarcadorNFe},
        {cte::unit, "Produto", "Dominio.ObjetosDeValor.Embarcador.Pedido"},
        {cte::unit, "TokenNF", embarcadorNFe},
        {cte::unit, "Pedido", webServiceCarga},
        {cte::unit, "ArrayOfProtocolos", webServiceCarga},
        {cte::unit, "ValePedagio", "Dominio.ObjetosDeValor.MDFe"},
        {cte::unit, "Empresa", "Dominio.ObjetosDeValor"},
        {cte::unit, "RetornoOfint", "SGT.WebService"},
    };
    for (const auto& a : absent) {
        // The null has to be dealt with first, as it stands for a namespace that comes from the
        // roles table and not from a name in the row.
        const QString ns = a.ns ? dc(a.ns) : namespaceRoles().serializationArrays();
        // unitType() reports a type it cannot find by throwing, so the exception is the proof of
        // absence.
        EXPECT_THROW(unitType(a.unit, a.name, ns), SoapError) << a.unit.name << ' ' << a.name;
    }
    // What both declare is the same type twice over, under the same names.
    const QString carga = dc(webServiceCarga);
    const TypeDecl& mine = unitType(nfe::unit, "Protocolos", carga);
    const TypeDecl& theirs = unitType(cte::unit, "Protocolos", carga);
    // Each unit has a declaration object of its own, so equality has to be shown field by field.
    // The size check is an ASSERT because the loop uses one index for both lists.
    EXPECT_NE(&mine, &theirs);
    ASSERT_EQ(mine.fields.size(), theirs.fields.size());
    for (size_t i = 0; i < mine.fields.size(); ++i) {
        // The names are C strings held by two separate declarations; a plain EXPECT_EQ would
        // compare their addresses instead of their text.
        EXPECT_STREQ(mine.fields[i].name, theirs.fields[i].name);
        EXPECT_EQ(mine.fields[i].flags, theirs.fields[i].flags);
    }
}

TEST_F(WSNFe, LikeNamedRecordsResolveByTheirNamespace) {
    const RemotableTypeRegistry& types = remTypeRegistry();
    // The field count serves as the fingerprint of a record: three types named NotaFiscal have 90,
    // 15 and 17 fields, and two named Pedido have 88 and 2. A lookup that ignored the namespace
    // would return the wrong count for some of them.
    const struct {
        const char* name;
        const char* ns;
        size_t fields;
    } cases[] = {
        {"NotaFiscal", embarcadorNFe, 90},
        {"NotaFiscal", webServiceCarga, 15},
        {"NotaFiscal", "Dominio.ObjetosDeValor.Embarcador.CTe", 17},
        {"Pedido", webServiceCarga, 88},
        {"Pedido", "Dominio.ObjetosDeValor.WebService.Ocorrencia", 2},
        {"Produto", "Dominio.ObjetosDeValor.Embarcador.Pedido", 63},
        {"Filial", "Dominio.ObjetosDeValor.Embarcador.Filial", 7},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.name) + " of " + c.ns);
        const TypeDecl* type = types.typeOf(dc(c.ns), c.name);
        // Ends the test on a failed lookup, since the next line reads through the pointer.
        ASSERT_TRUE(type);
        EXPECT_EQ(type->fields.size(), c.fields);
    }
    // The C++ names carry a number because one scope cannot hold two types called NotaFiscal. On
    // the wire both keep the plain name and differ by namespace.
    EXPECT_EQ(&unitType(nfe::unit, "NotaFiscal", dc(embarcadorNFe)), &nfe::NotaFiscal3_type);
    EXPECT_EQ(&unitType(nfe::unit, "NotaFiscal", dc(webServiceCarga)), &nfe::NotaFiscal4_type);
    // The enumeration UnidadeMedida keeps its name where no record shares it.
    EXPECT_EQ(types.typeOf(dc("Dominio.Enumeradores"), "UnidadeMedida")->kind, Kind::Enumeration);

    // The order's invoices are its own namespace's; its products are records.
    const TypeDecl& pedido = unitType(nfe::unit, "Pedido", dc(webServiceCarga));
    // Goes from a field's name to its index, from there to its declared type, and then to the XML
    // name registered for that type. A temporary record is built because the search by name is a
    // method of Record. NotasFiscais, for instance, gives "ArrayOfNotaFiscal of" followed by the
    // namespace.
    auto fieldType = [&](const char* field) {
        const auto name = types.xmlName(
            *pedido.fields[size_t(Record(pedido).fieldIndex(QString::fromLatin1(field)))].type);
        return name->name + " of " + name->ns;
    };
    EXPECT_EQ(fieldType("NotasFiscais"), "ArrayOfNotaFiscal of " + dc(webServiceCarga));
    EXPECT_EQ(fieldType("Produtos"),
              "ArrayOfCargaPedidoProduto of " + dc("Dominio.ObjetosDeValor.Embarcador.Carga"));
    EXPECT_EQ(fieldType("ProdutosPedido"),
              "ArrayOfProduto of " + dc("Dominio.ObjetosDeValor.Embarcador.Pedido"));
    // Two fields of one record both lead to a type named Empresa, in different namespaces;
    // comparing the short name alone would miss a mix-up between them.
    EXPECT_EQ(fieldType("EmpresaResponsavel"), "Empresa of " + dc("Dominio.ObjetosDeValor"));
    EXPECT_EQ(fieldType("TransportadoraEmitentePedido"),
              "Empresa of " + dc("Dominio.ObjetosDeValor.Embarcador.Pessoas"));
    // The type's name has nothing in common with the field's, so the link can only be read from
    // the declaration.
    EXPECT_EQ(fieldType("TipoRateio"), "TipoEmissaoCTeDocumentos of " +
                                           dc("Dominio.ObjetosDeValor.Embarcador.Enumeradores"));
}

TEST_F(WSNFe, RecordsReleaseTheirArraysThenTheirSingleObjectsInFieldOrder) {
    // The order inside each list is part of the expectation, so a new owning field belongs at its
    // place in the declaration and not at the end. In these lists capitals sort before small
    // letters, which puts ValorCOFINS ahead of ValorComponenteAdValorem. Fields that own no object
    // are left out: the first row names 42 of that record's 90 fields. Two rows have both lists
    // empty, for records from which no release of an owned object is expected.
    const struct {
        const char* name;
        const char* ns;
        QStringList arrays;
        QStringList singles;
    } cases[] = {
        {"NotaFiscal",
         embarcadorNFe,
         {"Containeres", "Produtos", "Volumes"},
         {"AliquotaICMS",
          "BaseCalculoICMS",
          "BaseCalculoST",
          "Canhoto",
          "Contabilizacao",
          "Cubagem",
          "Destinatario",
          "Emitente",
          "Expedidor",
          "KMRota",
          "MetroCubico",
          "PesoAferido",
          "PesoBruto",
          "PesoLiquido",
          "QuantidadePallets",
          "Recebedor",
          "TipoCarga",
          "Tomador",
          "Transportador",
          "Valor",
          "ValorCOFINS",
          "ValorComponenteAdValorem",
          "ValorComponenteAdicionalEntrega",
          "ValorComponenteDescarga",
          "ValorComponenteFreteCrossDocking",
          "ValorComponentePedagio",
          "ValorDesconto",
          "ValorFrete",
          "ValorFreteLiquido",
          "ValorICMS",
          "ValorIPI",
          "ValorImpostoImportacao",
          "ValorOutros",
          "ValorPIS",
          "ValorST",
          "ValorSeguro",
          "ValorTotalProdutos",
          "Veiculo",
          "VolumesTotal"}},
        {"Produto",
         "Dominio.ObjetosDeValor.Embarcador.Pedido",
         {"Filiais", "Organizacao", "ProdutoDivisoesCapacidade", "ProdutoLotes"},
         {"Altura",
          "AlturaCM",
          "Camada",
          "Comprimento",
          "ComprimentoCM",
          "EnderecoProduto",
          "FinalidadeProduto",
          "Largura",
          "LarguraCM",
          "Lastro",
          "LinhaSeparacao",
          "MarcaProduto",
          "MetroCubito",
          "PesoLiquidoUnitario",
          "PesoTotalEmbalagem",
          "PesoUnitario",
          "QtdPalet",
          "Quantidade",
          "QuantidadeEmbalagem",
          "QuantidadePallet",
          "QuantidadePlanejada",
          "TipoEmbalagem",
          "ValorDesconto",
          "ValorTotal",
          "ValorUnitario"}},
        {"Pedido",
         webServiceCarga,
         {"NotasFiscais", "Produtos", "ProdutosPedido", "Transbordo"},
         {"CentroCusto",
          "Container",
          "CubagemTotal",
          "Destinatario",
          "Destino",
          "Embarcador",
          "EmpresaResponsavel",
          "Expedidor",
          "Origem",
          "PercentualADValorem",
          "PesoBruto",
          "PortoDestino",
          "PortoOrigem",
          "PropostaComercial",
          "ProvedorOS",
          "Recebedor",
          "Remetente",
          "TerminalPortoDestino",
          "TerminalPortoOrigem",
          "TipoCargaEmbarcador",
          "TipoContainerReserva",
          "TipoOperacao",
          "Tomador",
          "TransportadoraEmitente",
          "TransportadoraEmitentePedido",
          "ValorDescarga",
          "ValorFrete",
          "ValorPedagio",
          "ValorTaxaDocumento",
          "ValorTotalPaletes",
          "Viagem",
          "ViagemLongoCurso"}},
        {"NotaFiscal",
         webServiceCarga,
         {"Produtos"},
         {"DataEmissao", "Destinatario", "Emitente", "Peso", "Valor", "ValorFrete"}},
        {"FinalidadeProduto",
         "Dominio.ObjetosDeValor.Embarcador.Pedido",
         {},
         {"PlanoContaCredito", "PlanoContaDebito"}},
        {"Lote", embarcadorNFe, {}, {"DataFabricacao", "DataValidade", "QuantidadeLote"}},
        {"TokenNF", embarcadorNFe, {}, {"AverbacaoNF"}},
        {"Transbordo",
         "Dominio.ObjetosDeValor.Embarcador.Carga",
         {},
         {"Navio", "Porto", "Terminal", "Viagem"}},
        {"TipoCargaEmbarcador", "Dominio.ObjetosDeValor.Embarcador.Carga", {}, {}},
        {"PaginacaoOfNotaFiscal6G1AQy_Sx", "SGT.WebService", {"Itens"}, {}},
        {"RetornoOfPaginacaoOfCanhoto6G1AQy_Sx51p1vPsU", "SGT.WebService", {}, {"Objeto"}},
        {"RetornoOfint", "SGT.WebService", {}, {}},
    };
    for (const auto& c : cases) {
        // Two rows share the name NotaFiscal, so the trace adds the namespace to show which one
        // failed.
        SCOPED_TRACE(std::string(c.name) + " of " + c.ns);
        const TypeDecl& type = unitType(nfe::unit, c.name, dc(c.ns));
        // What the probe saw being released is compared with the sequence built from the row,
        // arrays first and single objects after them.
        EXPECT_EQ(releaseProbe(type), expectedRelease(type, c.arrays, c.singles));
    }
}

TEST_F(WSNFe, ParametersAreRegisteredAsTheirKindsAsk) {
    EXPECT_EQ(expectParametersRegisteredByKind(nfe::INFe), 48);
    const auto info = invRegistry().interfaceInfo(nfe::INFe);
    ASSERT_TRUE(info);
    EXPECT_EQ(QString(info->decl->guid), "{962A44B6-80C1-3A54-84D7-09A893F36BCC}");
    // The action is made of the target namespace, the interface name, a slash and the operation
    // name; the return name is the operation name with "Result" added.
    EXPECT_EQ(info->soapAction("BuscarCanhoto"),
              namespaceRoles().targetNamespace() + "INFe/BuscarCanhoto");
    EXPECT_EQ(info->returnName("BuscarCanhoto"), "BuscarCanhotoResult");

    // The decimal tare has no registration; the texts and lists beside it do.
    EXPECT_EQ(info->param("EnvioNFeColeta", "taraContainer"), nullptr);
    for (const char* name : {"numeroOS", "numeroContainer", "listaLacres", "listaChaves"})
        EXPECT_EQ(info->param("EnvioNFeColeta", name)->flags, Nillable) << name;
    // The registration carries the namespace of the parameter's type, and this list's type belongs
    // to the serialization arrays, not to one of the contract's own namespaces.
    EXPECT_EQ(info->param("EnvioNFeColeta", "listaChaves")->ns,
              namespaceRoles().serializationArrays());
    // The delivery date is a registered, nillable date-time; the creation
    // bounds of BuscarNotasPorNumeroCarga are text.
    EXPECT_EQ(info->param("EnviarImagemCanhoto", "dataEntregaNotaCliente")->flags, Nillable);
    // Parameters are picked by position here, the sixth and, on the next line, the second.
    // Inserting one before them shifts the index.
    EXPECT_EQ(operation("EnviarImagemCanhoto").input->fields[5].type->kind, Kind::DateTime);
    EXPECT_EQ(operation("BuscarNotasPorNumeroCarga").input->fields[1].type->kind, Kind::String);

    // The four stream operations, and only they, take a byte stream and
    // answer a string.
    QStringList streams, strings;
    // Both lists are filled in one pass and in the order of declaration. An operation that takes a
    // stream but answers something else, or the reverse, ends up in one list only and breaks one
    // of the two comparisons below.
    for (const OperationDecl& op : nfe::INFe.operations) {
        const auto result = remTypeRegistry().xmlName(*op.output->fields[0].type);
        if (result->name == "RetornoOfstring")
            strings << op.name;
        // The stream has to be the sole parameter; an operation that takes one beside other
        // parameters does not count.
        if (op.input->fields.size() == 1 && op.input->fields[0].type->kind == Kind::ByteStream)
            streams << op.name;
    }
    const QStringList expected{"EnviarStreamImagemCanhoto", "EnviarArquivoXMLNFe",
                               "EnviarStreamImagemOcorrencia", "EnviarXMLNotaFiscal"};
    EXPECT_EQ(streams, expected);
    EXPECT_EQ(strings, expected);

    QStringList parameters;
    // The order and the mixed capitals of these names belong to the contract, so they are compared
    // exactly as declared.
    for (const FieldDecl& p :
         operation("IntegrarNotasFiscaisComAverbacaoeValePedagio").input->fields)
        parameters << p.name;
    EXPECT_EQ(parameters,
              (QStringList{"protocolo", "TokensXMLNotasFiscais", "Averbacao", "ValePedagio"}));
    EXPECT_EQ(info->param("IntegrarNotasFiscaisComAverbacaoeValePedagio", "ValePedagio")->ns,
              dc("Dominio.ObjetosDeValor.MDFe"));
    EXPECT_EQ(info->param("IntegrarNotaFiscalPorPedido", "Pedido")->ns, dc(webServiceCarga));
    // The parameters notaFiscal here and notasFiscais below differ by more than number: they draw
    // on the two namespaces that each have their own NotaFiscal.
    EXPECT_EQ(info->param("RemoverNotaFiscal", "notaFiscal")->ns, dc(webServiceCarga));
    EXPECT_EQ(info->param("InformarDadosContabeisNotaFiscal", "notasFiscais")->ns,
              dc(embarcadorNFe));
}

TEST_F(WSNFe, TheDescriptionCarriesTheContractsOwnSpellings) {
    const QString description = wsdl(nfe::INFe, QUrl("http://localhost/INFe"));
    // Odd spellings such as DataHoraCriacaoEmbrcador, MetroCubito and ExecaoCap are what goes over
    // the wire. XML names match by exact text, so correcting one would break the exchange with the
    // other side. The search includes both quotes, which keeps a longer name that merely contains
    // one of these from passing for it.
    for (const char* name :
         {"IntegrarNotasFiscaisComAverbacaoeValePedagio", "TokensXMLNotasFiscais",
          "TokenXMLNotaFiscal", "NumeroControle", "DataHoraCriacaoEmbrcador", "MetroCubito",
          "ExecaoCap", "Containeres", "RetornoOfRetornoSolicitacaoCancelamentoTRAZTvlX",
          "PaginacaoOfDadosNotaFiscalgj5B5PAD", "RetornoOfCanhotoNotaFiscal6G1AQy_Sx"})
        EXPECT_TRUE(description.contains(QStringLiteral("name=\"%1\"").arg(name))) << name;
}

TEST_F(WSNFe, EveryOperationGoesOutAndComesBackUnchanged) {
    // Pins the count before the round trips, so that a shortened operation table cannot pass
    // merely because fewer operations were tried.
    ASSERT_EQ(nfe::INFe.operations.size(), 34u);
    // The prefix is the same interface part that stands between the target namespace and the
    // operation name in the SOAP action checked earlier.
    expectEveryOperationRoundTrips(nfe::INFe, QStringLiteral("INFe/"));
}

}  // namespace wsnfetest
