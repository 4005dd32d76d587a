/*
 * Holds the CT-e contract unit to its expected shape, from registration to messages on the wire.
 * The tests start with the journal and the counts of the registries, then check that like-named
 * types are told apart by namespace, which fields a record writes, in which order it releases what
 * it owns, and how parameters and results are registered. The last two look at the generated WSDL
 * and send every operation on a round trip. Most expectations are exact names, counts and orders,
 * so a change to the contract's declarations has to be matched here.
 */
#include <QRegularExpression>

#include "ContractChecks.h"
#include "ContractsLoaded.h"
#include "Filler.h"
#include "UnitCensus.h"
#include "soap/NamespaceRoles.h"
#include "soap/Serializer.h"
#include "soap/Wsdl.h"
#include "soap/XmlTree.h"
#include "wscontracts/logistics/WSCTe.h"

using namespace plat::soap;
using namespace wstest;
namespace cte = wscontracts::WSCTe;

namespace {

class WSCTe : public ContractsLoaded {};

const char* const embarcadorCTe = "Dominio.ObjetosDeValor.Embarcador.CTe";
const char* const webServiceCTe = "Dominio.ObjetosDeValor.WebService.CTe";

// The child elements of a record written on its own, by local name (with the
// namespace when asked), at a path of local names.
QStringList children(const Record& record, const QString& path = {}, bool withNs = false) {
    // The record is really written and parsed again, so the names are those of the XML and not
    // those of the declarations.
    const auto root = parseXml(recordToXml(record, QStringLiteral("r")).toUtf8());
    const XmlNode* node = root.get();
    // An empty path gives no steps and so the children of the root. A step that is not found turns
    // the node null for the rest of the walk, and the list comes back empty.
    for (const QString& step : path.split('/', Qt::SkipEmptyParts))
        node = node ? node->child(step) : nullptr;
    QStringList names;
    if (node)
        for (const auto& child : node->children)
            names << (withNs ? '{' + child->ns + '}' : QString()) + child->name;
    return names;
}

// Builds a list of empty records of one class. The list owns them, and the setters take it over by
// move.
template <typename T>
RecordArray items(int count) {
    RecordArray list;
    for (int i = 0; i < count; ++i)
        list.push_back(std::make_unique<T>());
    return list;
}

}  // namespace

TEST_F(WSCTe, LoadRegistersTheContractOnceWithItsTypesInFourSteps) {
    // The numbers are methods, parameter entries, type classes, arrays, enumerations and item
    // names. The 110 parameter entries include the 42 results.
    expectContractCensus(unitCensus(cte::unit), 42, 110, 119, 49, 62, 53);

    // The interface's lines first, outside any step; then the types, step by
    // step; every call took effect.
    const QStringList lines = journal().lines(QStringLiteral("WSCTe"));
    const QStringList steps = journal().steps(QStringLiteral("WSCTe"));
    // The terms follow the census: 42 methods, 110 parameter entries, 238 classes (119 type
    // classes and as many element classes), 111 arrays and enumerations (49 + 62), and 53 item
    // names. With the 3 other lines that makes 557.
    EXPECT_EQ(lines.size(), 3 + 42 + 110 + 238 + 111 + 53);
    EXPECT_EQ(journalBlocks(journal(), QStringLiteral("WSCTe")),
              (QStringList{"", "Enumerations", "MasterData", "TransportDocuments", "Integration"}));
    // The 155 lines that belong to no step are those of the interface, its methods and their
    // parameters.
    EXPECT_EQ(steps.count(QString()), 3 + 42 + 110);
    // Both sides are true or false together: a type or item-name line must lie in a step, and any
    // other registration must lie outside. The lines and steps lists run in parallel, so one index
    // serves both.
    for (qsizetype i = 0; i < lines.size(); ++i)
        EXPECT_EQ(
            lines[i].startsWith("Register") && !steps[i].isEmpty(),
            lines[i].startsWith("RegisterXS") || lines[i].startsWith("RegisterExternalPropName"))
            << lines[i].toStdString();
    EXPECT_TRUE(lines.filter(QRegularExpression(" (ignored|dropped|flags added)$")).isEmpty());
    // Each step holds what its files declare: the enumerations alone first,
    // the records of the transport document in the third.
    QStringList firstStep;
    for (qsizetype i = 0; i < lines.size(); ++i)
        if (steps[i] == "Enumerations")
            firstStep << lines[i];
    EXPECT_EQ(firstStep.size(), 62);
    // Together with the size above, this shows that the step holds nothing else: all 62 of its
    // lines are of this one kind.
    EXPECT_EQ(firstStep.filter("RegisterXSInfo(").size(), 62);
    // QStringList::indexOf() wants the expression to match the whole line, hence the closing .* in
    // the pattern.
    const qsizetype cteClass = lines.indexOf(QRegularExpression("RegisterXSClass\\(CTe3, .*"));
    // Must stop the test here, since a result of -1 would be used as an index next.
    ASSERT_GE(cteClass, 0);
    EXPECT_EQ(steps[cteClass], "TransportDocuments");

    // The whole journal is compared, not only the lines of this unit, so a second start-up that
    // touched another unit would show as well.
    const QStringList everything = journal().lines();
    cte::startUp();
    EXPECT_EQ(journal().lines(), everything) << "a second start-up calls no registry";

    // A load into registries of its own journals the same lines in the same steps.
    Journal log;
    InvokableRegistry calls(log);
    RemotableTypeRegistry types(log);
    cte::registerInto(calls, types);
    EXPECT_EQ(log.lines(QStringLiteral("WSCTe")), lines);
    EXPECT_EQ(log.steps(QStringLiteral("WSCTe")), steps);
}

TEST_F(WSCTe, LikeNamedTypesResolveByTheirNamespace) {
    const RemotableTypeRegistry& types = remTypeRegistry();
    // Both are named CTe and differ only in namespace. The field counts, 67 and 127, show at once
    // which of the two a lookup returned.
    const TypeDecl& embarcador = unitType(cte::unit, "CTe", dc(embarcadorCTe));
    const TypeDecl& webService = unitType(cte::unit, "CTe", dc(webServiceCTe));
    EXPECT_EQ(embarcador.fields.size(), 67u);
    EXPECT_EQ(webService.fields.size(), 127u);
    // The global registry may answer with the like-named type of another unit, so the shape is
    // compared here and not the address.
    EXPECT_EQ(types.typeOf(dc(embarcadorCTe), "CTe")->fields.size(), 67u);
    EXPECT_EQ(types.typeOf(dc(webServiceCTe), "CTe")->fields.size(), 127u);

    // Each row gives a name, its namespace and the first thing found inside the type.
    // UnidadeMedida shows why the namespace is needed: in one it is a record that starts with
    // Codigo, in another an enumeration that starts with M3.
    const struct {
        const char* name;
        const char* ns;
        Kind kind;
        const char* shape;  // the first field, or an array's item
    } cases[] = {
        {"CTeComplementar", embarcadorCTe, Kind::Record, "ChaveCTeComplementado"},
        {"CTeComplementar", webServiceCTe, Kind::Record, "CTe"},
        {"ArrayOfCTe", embarcadorCTe, Kind::Array, "CTe"},
        {"ArrayOfCTe", webServiceCTe, Kind::Array, "CTe"},
        {"UnidadeMedida", embarcadorCTe, Kind::Record, "Codigo"},
        {"UnidadeMedida", "Dominio.Enumeradores", Kind::Enumeration, "M3"},
        {"Observacao", embarcadorCTe, Kind::Record, "Campo"},
        {"Observacao", "Dominio.ObjetosDeValor.CTe", Kind::Record, "Descricao"},
        {"Motorista", "Dominio.ObjetosDeValor", Kind::Record, "Ativo"},
        {"Protocolos", "Dominio.ObjetosDeValor.WebService.Carga", Kind::Record, "Destinatario"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.name) + " of " + c.ns);
        // The registry finds that kind there (another unit's copy, maybe);
        // the unit has its own.
        const TypeDecl* found = types.typeOf(dc(c.ns), c.name);
        // Stops the test before the null pointer would be used.
        ASSERT_TRUE(found);
        EXPECT_EQ(found->kind, c.kind);
        const TypeDecl* type = &unitType(cte::unit, c.name, dc(c.ns));
        EXPECT_EQ(type->kind, c.kind);
        if (c.kind == Kind::Array) {
            // The items are the record of the array's own namespace.
            const auto item = types.xmlName(*type->item);
            // The inner parentheses are needed: ' ' + dc(...) makes a QString first. Without them,
            // c.shape + ' ' would move the char pointer on by 32 places instead of joining text.
            EXPECT_EQ(item->name + ' ' + item->ns, c.shape + (' ' + dc(c.ns)));
            continue;
        }
        // Arrays have left the loop by now, so a case that is not a record is an enumeration and
        // has members instead of fields.
        EXPECT_EQ(QString(c.kind == Kind::Record ? type->fields[0].name : type->members[0]),
                  c.shape);
    }
    // Each field means the type of its own namespace.
    EXPECT_EQ(embarcador.fields[size_t(Record(embarcador).fieldIndex(u"CTeComplementar"))].type,
              &unitType(cte::unit, "CTeComplementar", dc(embarcadorCTe)));
    // Two neighbouring fields are checked by position: the third is an enumeration, the fourth the
    // record UnidadeMedida of the Embarcador namespace. Inserting a field before them shifts both.
    const TypeDecl& quantidade = unitType(cte::unit, "QuantidadeCarga", dc(embarcadorCTe));
    EXPECT_EQ(quantidade.fields[2].type->kind, Kind::Enumeration);
    EXPECT_EQ(quantidade.fields[3].type, &unitType(cte::unit, "UnidadeMedida", dc(embarcadorCTe)));
    const TypeDecl& dadosCTes = unitType(cte::unit, "DadosCTes", dc(webServiceCTe));
    // The namespaces cross here: DadosCTes belongs to the web-service namespace, yet its first
    // field is the array of the Embarcador one. Resolving a field by the namespace of its owner
    // would find the wrong ArrayOfCTe.
    EXPECT_EQ(dadosCTes.fields[0].type, &unitType(cte::unit, "ArrayOfCTe", dc(embarcadorCTe)));
}

TEST_F(WSCTe, OnlyWhatWasSetIsWrittenUnderItsExactName) {
    cte::CTe3 documento;
    EXPECT_TRUE(children(documento).isEmpty()) << "a new CT-e writes no child";
    // An empty string counts as set: being written depends on the call of the setter, not on the
    // value.
    documento.setChave("");
    EXPECT_EQ(children(documento), QStringList{"Chave"});
    // The same holds for false, which equals the default of a boolean and must still be written.
    documento.setRetira(false);
    documento.setNFEs(items<cte::NFe2>(2));
    auto observacoes = items<cte::Observacao4>(1);
    documento.setObservacoesContribuinte(std::move(observacoes));
    documento.setContainers(items<cte::ModalAquaviarioContainer2>(1));
    documento.setDocumentosAnterioresDePapel(items<cte::DocumentoAnteriorPapel2>(1));
    EXPECT_TRUE(documento.Retira_Specified());
    // The children follow the order of the declaration, not that of the calls: Retira was set
    // before the four arrays and still comes last.
    EXPECT_EQ(children(documento),
              (QStringList{"Chave", "Containers", "DocumentosAnterioresDePapel", "NFEs",
                           "ObservacoesContribuinte", "Retira"}));
    // Items go out under the XML name, not the class name: an NFe2 is written as NFe, a
    // ModalAquaviarioContainer2 as ModalAquaviarioContainer.
    EXPECT_EQ(children(documento, "NFEs"), (QStringList{"NFe", "NFe"}));
    EXPECT_EQ(children(documento, "ObservacoesContribuinte"), QStringList{"Observacao"});
    EXPECT_EQ(children(documento, "Containers"), QStringList{"ModalAquaviarioContainer"});
    EXPECT_EQ(children(documento, "DocumentosAnterioresDePapel"),
              QStringList{"DocumentoAnteriorPapel"});

    cte::FreteValor2 frete;
    // An object with nothing set in it is still a set field, so an ICMS element is written for it.
    frete.setICMS(std::make_unique<cte::ICMS2>());
    EXPECT_EQ(children(frete), QStringList{"ICMS"});
    frete.setComponentesAdicionais(items<cte::ComponenteAdicional2>(2));
    EXPECT_EQ(children(frete, "ComponentesAdicionais"),
              (QStringList{"ComponenteAdicional", "ComponenteAdicional"}));

    cte::CTeSubstituicao2 substituicao;
    // Zero is a value too: 0.0 marks the field as specified.
    substituicao.setEmitente(0.0);
    EXPECT_TRUE(substituicao.Emitente_Specified());
    EXPECT_EQ(children(substituicao), QStringList{"Emitente"});

    // The road modal's drivers are the short record of Dominio.ObjetosDeValor.
    cte::ModalRodoviario2 rodoviario;
    rodoviario.setMotoristas(items<cte::Motorista4>(2));
    rodoviario.setVeiculos(items<cte::Veiculo2>(1));
    const QString objetos = '{' + dc("Dominio.ObjetosDeValor") + '}';
    // The namespace is asked for here because the local name Motorista alone would not tell which
    // record was written.
    EXPECT_EQ(children(rodoviario, "Motoristas", true),
              (QStringList{objetos + "Motorista", objetos + "Motorista"}));
    EXPECT_EQ(children(rodoviario, "Veiculos"), QStringList{"Veiculo"});

    cte::Protocolos2 protocolos;
    // Made from the declaration, without the typed class, so the filler can reach every field in a
    // generic way.
    auto all = Record::create(protocolos.decl());
    Filler().fill(*all);
    // Names that begin with a small letter come after all those with a capital, so the protocolo
    // fields follow Remetente.
    EXPECT_EQ(children(*all),
              (QStringList{"Destinatario", "ParametroIdentificacaoCliente", "RastreamentoPedido",
                           "Remetente", "protocoloIntegracaoCarga", "protocoloIntegracaoPedido"}));

    cte::DadosAverbacao2 averbacao;
    // The fields are set out of order and two of them to zero. Adicional, set last, is written
    // first, and all three appear.
    averbacao.setNummeroBooking("BK-1");
    averbacao.settentativasIntegracao(0);
    averbacao.setAdicional(std::make_unique<XSDecimal>("0"));
    EXPECT_EQ(children(averbacao),
              (QStringList{"Adicional", "NummeroBooking", "tentativasIntegracao"}));
    const auto filled = Filler().filled(averbacao.decl());
    // A filled record writes all of its 23 fields, against the three written above when only three
    // were set.
    EXPECT_EQ(children(*filled).size(), 23);
    EXPECT_EQ(children(*filled).last(), "tentativasIntegracao");
}

TEST_F(WSCTe, RecordsReleaseTheirArraysThenTheirSingleObjectsInFieldOrder) {
    // Each row lists what a record owns: first the arrays, then the single objects, both in field
    // order. The singles include values held through a pointer, such as the decimal Adicional of
    // DadosAverbacao. Two empty lists, as for TokenCte, mean the record has nothing of the kind to
    // release. A new field that owns an object must be entered at its place.
    const struct {
        const char* name;
        const char* ns;
        QStringList arrays;
        QStringList singles;
    } cases[] = {
        {"CTe",
         embarcadorCTe,
         {"Containers", "DocumentosAnteriores", "DocumentosAnterioresDePapel", "NFEs",
          "NotasFiscais", "ObservacoesContribuinte", "ObservacoesFisco", "OutrosDocumentos",
          "ProdutosPerigosos", "QuantidadesCarga", "Seguros"},
         {"CTeAnulacao",
          "CTeComplementar",
          "CTeSubstituicao",
          "DataCancelamento",
          "DataEmissao",
          "Destinatario",
          "Duplicata",
          "Emitente",
          "Expedidor",
          "InformacaoCarga",
          "InformacaoModal",
          "LocalidadeFimPrestacao",
          "LocalidadeInicioPrestacao",
          "ModalAereo",
          "ModalAquaviario",
          "ModalDutoviario",
          "ModalFerroviario",
          "ModalMultimodal",
          "ModalRodoviario",
          "ObservacoesGeral",
          "PesoTotal",
          "Recebedor",
          "Remetente",
          "Tomador",
          "ValorFrete"}},
        {"DadosAverbacao",
         embarcadorCTe,
         {},
         {"Adicional", "ApoliceSeguroAverbacao", "CTe", "DataRetorno", "Desconto", "IOF",
          "Percentual"}},
        {"ModalRodoviario", embarcadorCTe, {"Motoristas", "Veiculos"}, {}},
        {"ApoliceSeguro",
         embarcadorCTe,
         {},
         {"DataUltimoAlerta", "Empresa", "FimVigencia", "GrupoPessoa", "InicioVigencia", "Pessoa",
          "Seguradora", "ValorLimiteApolice"}},
        {"FreteValor",
         "Dominio.ObjetosDeValor.Embarcador.Frete",
         {"ComponentesAdicionais"},
         {"FreteFilialEmissora", "FreteProprio", "ICMS", "ISS", "ValorAReceberSemImpostoIncluso",
          "ValorPrestacaoServico", "ValorTotalAReceber"}},
        {"ComponenteAdicional",
         "Dominio.ObjetosDeValor.Embarcador.Frete",
         {},
         {"Componente", "ValorComponente"}},
        {"Container",
         "Dominio.ObjetosDeValor.Embarcador.Carga",
         {},
         {"DencidadeProduto", "PesoLiquido", "TipoContainer", "Volume"}},
        {"TipoContainer",
         "Dominio.ObjetosDeValor.Embarcador.Carga",
         {},
         {"MetrosCubicos", "PesoLiquido", "PesoMaximo", "Tara", "Valor"}},
        {"CTe",
         webServiceCTe,
         {"Containeres", "ContasContabeis", "Documentos", "DocumentosAnterior", "Motoristas",
          "ObservacoesContribuinte"},
         {"AliquotaCofins",
          "AliquotaISS",
          "AliquotaIcmsDestinatario",
          "AliquotaIcmsPobreza",
          "AliquotaIcmsRemetente",
          "AliquotaPis",
          "CentroResultado",
          "CentroResultadoDestinatario",
          "CentroResultadoEscrituracao",
          "Destinatario",
          "Expedidor",
          "LocalidadeFimPrestacao",
          "LocalidadeInicioPrestacao",
          "PercentualIcmsDestinatario",
          "PercentualIcmsRemetente",
          "Peso",
          "PesoCubado",
          "PesoFaturado",
          "Recebedor",
          "Remetente",
          "TipoOperacao",
          "Tomador",
          "TransportadoraEmitente",
          "ValorBaseIcms",
          "ValorBaseIcmsDestinatario",
          "ValorBaseIcmsPobreza",
          "ValorBaseIcmsRemetente",
          "ValorFrete",
          "ValorIcmsDestinatario",
          "ValorIcmsPobreza",
          "ValorIcmsReduzido",
          "ValorIcmsRemetente",
          "ValorIss",
          "ValorReducao",
          "ValorTaxaFeeder",
          "ValorTotalMercadoria",
          "Veiculo"}},
        {"CTeComplementar", webServiceCTe, {}, {"CTe", "Ocorrencia"}},
        {"Ocorrencia", "Dominio.ObjetosDeValor.WebService.Ocorrencia", {"Pedidos"}, {}},
        {"CCe", webServiceCTe, {"CampoCCe"}, {"DataEmissao", "DataRetornoSefaz"}},
        {"FaturasCTe",
         webServiceCTe,
         {"Faturas"},
         {"Desconto", "Empresa", "Favorecido", "ValorIndividual", "ValorTotal", "Viagem"}},
        {"Titulo", webServiceCTe, {}, {"CTe", "ValorTitulo"}},
        {"Protocolos",
         "Dominio.ObjetosDeValor.WebService.Carga",
         {},
         {"Destinatario", "Remetente"}},
        {"TokenCte", embarcadorCTe, {}, {}},
        {"InformacaoModal", embarcadorCTe, {}, {}},
        {"RetornoIntegracaoPagamento", "Dominio.ObjetosDeValor.Embarcador.Escrituracao", {}, {}},
        {"PaginacaoOfint", "SGT.WebService", {}, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.name) + " of " + c.ns);
        const TypeDecl& type = unitType(cte::unit, c.name, dc(c.ns));
        // The probe is given only the type, while the expectation is built from the row, so a
        // field missing from either list makes the two differ.
        EXPECT_EQ(releaseProbe(type), expectedRelease(type, c.arrays, c.singles));
    }
    // The typed classes release the same way: the two drivers, then the vehicle.
    released().clear();
    {
        // The inner block ends the life of the record before the log is read. The log is shared,
        // which is why it was cleared just before.
        auto rodoviario = std::make_unique<cte::ModalRodoviario2>();
        RecordArray motoristas;
        // Each traced item carries a label for the log. Once the list is moved into the record,
        // the record alone owns the items, so their release comes from its destruction.
        motoristas.push_back(std::make_unique<Traced<cte::Motorista4>>("motorista 1"));
        motoristas.push_back(std::make_unique<Traced<cte::Motorista4>>("motorista 2"));
        rodoviario->setMotoristas(std::move(motoristas));
        RecordArray veiculos;
        veiculos.push_back(std::make_unique<Traced<cte::Veiculo2>>("veículo"));
        rodoviario->setVeiculos(std::move(veiculos));
    }
    EXPECT_EQ(released(), (QStringList{"motorista 1", "motorista 2", "veículo"}));
}

TEST_F(WSCTe, ParametersAreRegisteredAsTheirKindsAsk) {
    // 68 is what remains of the 110 entries of the census once the 42 results are taken off.
    EXPECT_EQ(expectParametersRegisteredByKind(cte::ICTe), 68);
    const auto info = invRegistry().interfaceInfo(cte::ICTe);
    ASSERT_TRUE(info);
    EXPECT_EQ(QString(info->decl->guid), "{34419398-8DEB-8BCA-3692-08ABF2F5E622}");
    EXPECT_EQ(info->encoding, "utf-8");
    EXPECT_TRUE(info->isDocument());

    // Gives the names in declared order. An unknown operation yields a text of its own, so a
    // mistyped name fails with a clear message and cannot pass for an operation without
    // parameters.
    auto parameters = [](const char* operation) {
        for (const OperationDecl& op : cte::ICTe.operations)
            if (QLatin1String(op.name) == QLatin1String(operation)) {
                QStringList names;
                for (const FieldDecl& p : op.input->fields)
                    names << QLatin1String(p.name);
                return names;
            }
        return QStringList{"(no such operation)"};
    };
    EXPECT_EQ(parameters("BuscarTitulosPorPeriodo"),
              (QStringList{"inicio", "limite", "dataInicial", "dataFinal"}));
    EXPECT_EQ(parameters("BuscarCTesPorPeriodoTk"),
              (QStringList{"dataInicial", "dataFinal", "tipoDocumentoRetorno", "inicio", "limite",
                           "codigoTipoOperacao", "situacao", "token"}));
    EXPECT_EQ(parameters("AnularCTe"),
              (QStringList{"protocoloCTe", "dataEventoDesacordo", "valorCTeSustituicao",
                           "cnpjTomador", "observacaoCTeAnulacao", "observacaoCTeSustituicao"}));
    // The names of these operations are close to one another and their parameters differ:
    // IntegrarDadosCTesAnteriores takes protocolo and Ctes, while IntegrarDadosCTeAnteriores, one
    // letter shorter, takes only dadosCtes.
    EXPECT_EQ(parameters("IntegrarDadosCTesAnteriores"), (QStringList{"protocolo", "Ctes"}));
    EXPECT_EQ(parameters("IntegrarCTesAnteriores"), (QStringList{"protocolo", "TokensXMLCtes"}));
    EXPECT_EQ(parameters("IntegrarDadosCTeAnteriores"), QStringList{"dadosCtes"});

    for (const char* decimal : {"valorAcrescimo", "valorDesconto"})
        EXPECT_EQ(info->param("QuitarTituloCTe", decimal), nullptr) << decimal;
    // The operation does declare this parameter, as its list above shows, but like the two
    // decimals before it, it has no entry in the registry. The 68 entries are therefore not all
    // the parameters there are.
    EXPECT_EQ(info->param("AnularCTe", "valorCTeSustituicao"), nullptr);
    // An enumeration parameter is registered for its namespace alone; no flag goes with it.
    const ParamInfo* tipo = info->param("BuscarCTes", "tipoDocumentoRetorno");
    ASSERT_TRUE(tipo);
    EXPECT_EQ(tipo->ns, dc("Dominio.ObjetosDeValor.Embarcador.Enumeradores"));
    EXPECT_EQ(tipo->flags, NoFlags);
    EXPECT_EQ(info->param("EnviarArquivoXMLCTe", "arquivo")->ns, namespaceRoles().message());
    // The item name is what each element inside the array is called, here TokenCte under
    // TokensXMLCtes.
    EXPECT_EQ(info->param("IntegrarCTesAnteriores", "TokensXMLCtes")->itemName, "TokenCte");
    EXPECT_EQ(info->param("IntegrarDadosCTesAnteriores", "Ctes")->ns, dc(embarcadorCTe));

    // Like-named results travel apart: the web-service CT-e by protocol, the
    // Embarcador one by key.
    auto carried = [](const char* operation) {
        for (const OperationDecl& op : cte::ICTe.operations)
            if (QLatin1String(op.name) == QLatin1String(operation)) {
                // The first output field is the result, and the fourth field of that record is the
                // object it carries. Both positions are fixed here, so a result record with its
                // fields in another order would break the lambda.
                const TypeDecl& result = *op.output->fields[0].type;
                const auto name = remTypeRegistry().xmlName(result);
                const auto objeto = remTypeRegistry().xmlName(*result.fields[3].type);
                return name->name + " carries " + objeto->name + " of " + objeto->ns;
            }
        return QStringLiteral("(no such operation)");
    };
    // The names of the result records keep the two kinds of CTe apart: RetornoOfCTepIzbOyUQ
    // carries the one of the web-service namespace, RetornoOfCTe_S2VakUsz the Embarcador one.
    EXPECT_EQ(carried("BuscarCTePorProtocolo"),
              "RetornoOfCTepIzbOyUQ carries CTe of " + dc(webServiceCTe));
    EXPECT_EQ(carried("BuscarCTeCanceladoPorProtocolo"),
              "RetornoOfCTepIzbOyUQ carries CTe of " + dc(webServiceCTe));
    EXPECT_EQ(carried("BuscarCTePorChave"),
              "RetornoOfCTe_S2VakUsz carries CTe of " + dc(embarcadorCTe));
    EXPECT_EQ(carried("BuscarCTesFaturadosPendenteDeIntegracao"),
              "RetornoOfPaginacaoOfint51p1vPsU carries PaginacaoOfint of " + dc("SGT.WebService"));
}

TEST_F(WSCTe, TheDescriptionCarriesTheContractsOwnSpellings) {
    const QString description = wsdl(cte::ICTe, QUrl("http://localhost/ICTe"));
    // Odd spellings such as DencidadeProduto and NummeroBooking are part of the contract. XML
    // names are matched letter by letter, so correcting one would make it a different element. The
    // search includes the quotes around the name, so Ctes is not satisfied by TokensXMLCtes.
    for (const char* name :
         {"valorCTeSustituicao", "observacaoCTeSustituicao", "Ctes", "TokensXMLCtes",
          "IntegrarDadosCTesAnteriores", "IntegrarDadosCTeAnteriores", "NummeroBooking",
          "tentativasIntegracao", "InticativoRetencaoIss", "FlagIsendoContribuicoes",
          "TipoDocumentoTransportaAnteriorPapel", "ProtolocoIntegracao", "DencidadeProduto",
          "ChaveCTEReferenciado", "NumeroCEFEEDER", "ListaCte"})
        EXPECT_TRUE(description.contains(QStringLiteral("name=\"%1\"").arg(name))) << name;
}

TEST_F(WSCTe, EveryOperationGoesOutAndComesBackUnchanged) {
    // Checked first because a round trip over an empty list of operations would pass without
    // calling anything.
    ASSERT_EQ(cte::ICTe.operations.size(), 42u);
    expectEveryOperationRoundTrips(cte::ICTe, QStringLiteral("ICTe/"));
}
