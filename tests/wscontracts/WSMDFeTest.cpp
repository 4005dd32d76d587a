/*
 * Checks one loaded contract from several sides: the registrations it leaves in the journal and
 * registries, the types its fields point to, the XML its records produce, the order in which
 * records free what they own, and the flags on its parameters. The tests read the registries and
 * journal that the library itself filled, and a test that needs a fresh load brings registries of
 * its own. XML checks serialize a record and parse the text again, so they see what goes on the
 * wire. Release checks use Traced records, which put their labels in released() as they are
 * destroyed; the owner must therefore be gone before that list is read.
 */
#include <QRegularExpression>

#include "ContractsLoaded.h"
#include "UnitCensus.h"
#include "soap/Census.h"
#include "soap/Journal.h"
#include "soap/NamespaceRoles.h"
#include "soap/Serializer.h"
#include "soap/XmlTree.h"
#include "wscontracts/logistics/WSMDFe.h"

using namespace plat::soap;
using namespace wstest;
namespace mdfe = wscontracts::WSMDFe;

// The file's own names, apart from those of the units compiled in its batch.
namespace wsmdfetest {

namespace {

class WSMDFe : public ContractsLoaded {};

// The child elements of a record written on its own, by local name.
QStringList children(const Record& record, const QString& path = {}) {
    // The record is written under a throwaway root "r", so the root's children are the record's
    // own fields.
    const auto root = parseXml(recordToXml(record, QStringLiteral("r")).toUtf8());
    const XmlNode* node = root.get();
    // An empty path has no steps and stays at the root. A step that finds nothing leaves node null
    // for the remaining steps, so a missing element and an element without children both give an
    // empty list.
    for (const QString& step : path.split('/', Qt::SkipEmptyParts))
        node = node ? node->child(step) : nullptr;
    QStringList names;
    if (node)
        for (const auto& child : node->children)
            names << child->name;
    return names;
}

// The marker "(absent)" keeps an element that was never written apart from one written with empty
// text.
QString text(const Record& record, const QString& element) {
    const auto root = parseXml(recordToXml(record, QStringLiteral("r")).toUtf8());
    const XmlNode* node = root->child(element);
    return node ? node->text : QStringLiteral("(absent)");
}

// The name a registration line names first: "RegisterXSClass(Veiculo2, …" → Veiculo2.
QString subject(const QString& line) {
    // The raw string needs its own delimiter because the pattern contains a parenthesis followed
    // by a quote. The third group catches a quoted word right after the first name:
    // RegisterExternalPropName(Veiculo2, "Reboques" becomes "RegisterExternalPropName
    // Veiculo2.Reboques". A line that does not match gives a single space, which equals no
    // expected subject.
    static const QRegularExpression call(QStringLiteral(R"re(^(\w+)\((\w+)(?:, "(\w+)")?)re"));
    const auto match = call.match(line);
    return match.captured(1) + ' ' + match.captured(2) +
           (match.captured(3).isEmpty() ? QString() : '.' + match.captured(3));
}

}  // namespace

TEST_F(WSMDFe, LoadRegistersTheWholeContractOnceAndInItsOrder) {
    // These figures return in the sums below: 47 is counted twice there, as 94, for a type class
    // and an element class per record, and 17 and 32 are added up to 49. A change to the contract
    // has to be carried through to both sums.
    expectContractCensus(unitCensus(mdfe::unit), 11, 28, 47, 17, 32, 21);

    // The journal of the unit: every call took effect, and each record's item
    // names follow its type class, its element class after them.
    const QStringList lines = journal().lines(QStringLiteral("WSMDFe"));
    EXPECT_EQ(lines.size(), 3 + 11 + 28 + 94 + 49 + 21);
    EXPECT_TRUE(lines.filter(QRegularExpression(" (ignored|dropped|flags added)$")).isEmpty());
    for (const TypeDecl* type : mdfe::unit.types) {
        // A type with a base is an element class. It has no item names to look for here and is met
        // as the line that closes its type class's group.
        if (type->kind != Kind::Record || type->base)
            continue;
        const QString name = QLatin1String(type->name);
        // indexOf with a regular expression wants the whole line to match, hence the trailing
        // ".*". The comma ends the name, so Veiculo2 cannot be found in the line of a longer name
        // that begins the same way.
        const qsizetype at =
            lines.indexOf(QRegularExpression("RegisterXSClass\\(" + name + ", .*"));
        ASSERT_GE(at, 0) << name.toStdString();
        qsizetype next = at + 1;
        for (const FieldDecl& f : type->fields) {
            // Only fields with an item name have a line in the journal, so next moves on for those
            // alone and stays in step with the log.
            if (f.itemName) {
                EXPECT_EQ(subject(lines.value(next++)),
                          "RegisterExternalPropName " + name + '.' + QLatin1String(f.name));
            }
        }
        // After the last item name a class registration has to follow. value() returns an empty
        // string past the end of the list, so a journal that stops early fails this check instead
        // of being read out of range.
        EXPECT_TRUE(subject(lines.value(next)).startsWith("RegisterXSClass "))
            << lines.value(next).toStdString();
    }

    const QStringList everything = journal().lines();
    mdfe::startUp();
    EXPECT_EQ(journal().lines(), everything) << "a second start-up calls no registry";

    // Two loads (into registries of their own) list the same registrations,
    // and the same as the library's load did.
    Journal firstLog, secondLog;
    // Each pair of registries writes to its own journal, which leaves the library's journal
    // untouched and lets the first one be compared with it at the end.
    InvokableRegistry firstCalls(firstLog), secondCalls(secondLog);
    RemotableTypeRegistry firstTypes(firstLog), secondTypes(secondLog);
    mdfe::registerInto(firstCalls, firstTypes);
    mdfe::registerInto(secondCalls, secondTypes);
    const QStringList listing = canonicalListing(firstCalls, firstTypes);
    EXPECT_EQ(listing.size(), 1 + 11 + 28 + 94 + 49 + 21);
    EXPECT_EQ(canonicalListing(secondCalls, secondTypes), listing);
    // The library's load lists the same lines in the same order, beside those
    // of the other contract units.
    const QStringList library = canonicalListing();
    qsizetype at = 0;
    // The library's listing must contain these lines as a subsequence: each search starts just
    // after the previous hit. Without the increment, two equal lines in the listing could both be
    // satisfied by one line of the library's.
    for (const QString& line : listing) {
        at = library.indexOf(line, at);
        ASSERT_GE(at, 0) << line.toStdString();
        ++at;
    }
    EXPECT_EQ(firstLog.lines(QStringLiteral("WSMDFe")), lines);
}

TEST_F(WSMDFe, TwoCompanyRecordsShareTheirXmlNameUnderTheirOwnNamespaces) {
    const TypeDecl& objetos = unitType(mdfe::unit, "Empresa", dc("Dominio.ObjetosDeValor"));
    const TypeDecl& pessoas =
        unitType(mdfe::unit, "Empresa", dc("Dominio.ObjetosDeValor.Embarcador.Pessoas"));
    // The field counts, 37 and 19, show that the two are different records and not one declaration
    // reached by two names.
    EXPECT_NE(&objetos, &pessoas);
    EXPECT_EQ(objetos.fields.size(), 37u);
    EXPECT_EQ(pessoas.fields.size(), 19u);
    // Each element class stands for its own type class, under the same name.
    for (const TypeDecl* type : mdfe::unit.types) {
        if (type->base == &objetos || type->base == &pessoas) {
            EXPECT_EQ(remTypeRegistry().xmlName(*type)->ns,
                      remTypeRegistry().xmlName(*type->base)->ns);
        }
    }
    auto holderOf = [](const char* record) {
        const TypeDecl& type =
            unitType(mdfe::unit, record, dc("Dominio.ObjetosDeValor.WebService.MDFe"));
        // The field index comes from a temporary record of the type, and the field's declared type
        // is read through a second one. Only the pointer to that type leaves the lambda, so
        // neither temporary has to outlive the call.
        return Record(type).field(Record(type).fieldIndex(u"TransportadoraEmitente")).type;
    };
    // The same field name leads to a different Empresa in each of the two manifest records, which
    // a lookup by the short name alone could not tell apart.
    EXPECT_EQ(holderOf("MDFe"), &pessoas);
    EXPECT_EQ(holderOf("MDFeAquaviario"), &objetos);
}

TEST_F(WSMDFe, OnlyWhatWasSetIsWrittenAndWireNamesKeepTheirOrder) {
    mdfe::Endereco2 endereco;
    EXPECT_TRUE(children(endereco).isEmpty()) << "a new record writes no child";
    for (int i = 0; i < endereco.fieldCount(); ++i)
        EXPECT_FALSE(endereco.isSpecified(i));

    mdfe::Pais2 pais;
    // Zero and the empty string count as values once they are set. Being written depends on the
    // setter having been called, not on what it was given.
    pais.setCodigoPais(0);
    pais.setNomePais("");
    EXPECT_EQ(children(pais), (QStringList{"CodigoPais", "NomePais"}));
    EXPECT_EQ(text(pais, "CodigoPais"), "0");

    // Item names: the item type's XML name, "string" for the lists of text.
    mdfe::GrupoPessoa2 grupo;
    RecordArray modelos;
    modelos.push_back(std::make_unique<mdfe::ModeloVeicular2>());
    modelos.push_back(std::make_unique<mdfe::ModeloVeicular2>());
    grupo.setModelosVeiculares(std::move(modelos));
    auto operacao = std::make_unique<mdfe::TipoOperacao2>();
    operacao->setCNPJsDaOperacao({QStringLiteral("11"), QStringLiteral("22")});
    RecordArray operacoes;
    operacoes.push_back(std::move(operacao));
    // The list's element takes the field's own spelling, TiposOperacaoes, while the items inside
    // take the name of their type, TipoOperacao.
    grupo.setTiposOperacaoes(std::move(operacoes));
    EXPECT_EQ(children(grupo, "ModelosVeiculares"),
              (QStringList{"ModeloVeicular", "ModeloVeicular"}));
    EXPECT_EQ(children(grupo, "TiposOperacaoes"), QStringList{"TipoOperacao"});
    EXPECT_EQ(children(grupo, "TiposOperacaoes/TipoOperacao/CNPJsDaOperacao"),
              (QStringList{"string", "string"}));

    mdfe::Motorista2 motorista;
    // The setters run in another order than the one expected below, so the output order can only
    // come from the record's declaration. There tipoMotorista, with its small first letter, stands
    // after the capitalised names. Its value 2 goes out as the enumeration name "Terceiro".
    motorista.settipoMotorista(2);
    motorista.setTransportador(std::make_unique<mdfe::Empresa4>());
    motorista.setRG("1");
    motorista.setAtivo(false);
    EXPECT_EQ(children(motorista), (QStringList{"Ativo", "RG", "Transportador", "tipoMotorista"}));
    EXPECT_EQ(text(motorista, "tipoMotorista"), "Terceiro");

    // The manual manifest: two CIOT items, and nothing of what was never set.
    auto manual = std::make_unique<mdfe::MDFeManual2>();
    RecordArray ciots;
    for (const char* numero : {"1", "2"}) {
        auto ciot = std::make_unique<Traced<mdfe::CIOT2>>(QStringLiteral("CIOT ") + numero);
        ciot->setNumero(numero);
        ciots.push_back(std::move(ciot));
    }
    manual->setListaCIOT(std::move(ciots));
    EXPECT_EQ(children(*manual), QStringList{"ListaCIOT"});
    EXPECT_EQ(children(*manual, "ListaCIOT"), (QStringList{"CIOT", "CIOT"}));
    // Writing the record took nothing out of it: both items are still owned by the manifest and
    // are released only now, in list order.
    manual.reset();
    EXPECT_EQ(released(), (QStringList{"CIOT 1", "CIOT 2"}));

    // A status result: the first member is written by name when set, and
    // nothing when never set.
    mdfe::RetornoOfStatusMDFeCgwIm_SdB2 status;
    EXPECT_FALSE(children(status).contains("Objeto"));
    status.setObjeto(0);
    EXPECT_EQ(text(status, "Objeto"), "Todos");
}

TEST_F(WSMDFe, RecordsReleaseWhatTheyOwnInTheirOrder) {
    {
        // An owner reports before its parts, so the address comes first, then the city, then the
        // city's two records. The inner block ends the address's life before the list is checked.
        auto endereco = std::make_unique<Traced<mdfe::Endereco2>>("endereço");
        auto cidade = std::make_unique<Traced<mdfe::Localidade2>>("cidade");
        cidade->setPais(std::make_unique<Traced<mdfe::Pais2>>("país"));
        cidade->setRegiao(std::make_unique<Traced<mdfe::Regiao2>>("região"));
        endereco->setCidade(std::move(cidade));
    }
    EXPECT_EQ(released(), (QStringList{"endereço", "cidade", "país", "região"}));

    // A vehicle owns its trailers, and they theirs: five vehicles go, each
    // with its model, depth first.
    released().clear();
    {
        auto vehicle = [](const QString& name) {
            auto v = std::make_unique<Traced<mdfe::Veiculo2>>("veículo " + name);
            v->setModelo(std::make_unique<Traced<mdfe::Modelo2>>("modelo " + name));
            return v;
        };
        auto root = vehicle("0");
        RecordArray trailers;
        for (const QString name : {"1", "2"}) {
            auto trailer = vehicle(name);
            RecordArray own;
            own.push_back(vehicle(name + ".1"));
            trailer->setReboques(std::move(own));
            trailers.push_back(std::move(trailer));
        }
        // An empty slot in a list must be passed over without a fault and without an entry in the
        // released list.
        trailers.push_back(nullptr);
        root->setReboques(std::move(trailers));
    }
    // Lists go before single records at every level. That is why "modelo 0" comes last although it
    // was set first: vehicle 0 frees its whole trailer list before its own model.
    EXPECT_EQ(released(),
              (QStringList{"veículo 0", "veículo 1", "veículo 1.1", "modelo 1.1", "modelo 1",
                           "veículo 2", "veículo 2.1", "modelo 2.1", "modelo 2", "modelo 0"}));

    // A driver: each list's items (their slots already cleared), the list
    // emptied before the next one, then the single records in field order.
    released().clear();
    {
        auto motorista = std::make_unique<mdfe::Motorista2>();
        // Seen through the base record: by then the driver's own part is gone.
        const Record* holder = motorista.get();
        // The indexes are looked up while the driver is whole; the callbacks that run during its
        // release then need only the base pointer and these numbers.
        const int contacts = motorista->fieldIndex(u"ListaContatos");
        const int accounts = motorista->fieldIndex(u"ListaDadosBancarios");
        // Builds the callback that a traced contact runs as it is released, adding to its label
        // what the list looks like at that moment. It captures by value, since the callback
        // outlives the call to seen().
        auto seen = [holder, contacts](int slot) {
            return [holder, contacts, slot] {
                return QStringLiteral(" (%1 contacts, slot %2)")
                    .arg(holder->records(contacts).size())
                    .arg(holder->records(contacts)[size_t(slot)] ? "set" : "cleared");
            };
        };
        RecordArray contatos;
        contatos.push_back(std::make_unique<Traced<mdfe::MotoristaContato2>>("contato 1", seen(0)));
        contatos.push_back(std::make_unique<Traced<mdfe::MotoristaContato2>>("contato 2", seen(1)));
        motorista->setListaContatos(std::move(contatos));
        RecordArray contas;
        contas.push_back(std::make_unique<Traced<mdfe::DadosBancarios2>>("conta", [=] {
            return QStringLiteral(" (%1 contacts)").arg(holder->records(contacts).size());
        }));
        motorista->setListaDadosBancarios(std::move(contas));
        motorista->setDadosBancarios(
            std::make_unique<Traced<mdfe::DadosBancarios2>>("dados bancários"));
        motorista->setEndereco(std::make_unique<Traced<mdfe::Endereco2>>("endereço"));
        motorista->setTransportador(std::make_unique<Traced<mdfe::Empresa4>>("transportador", [=] {
            return QStringLiteral(" (%1 accounts)").arg(holder->records(accounts).size());
        }));
    }
    // Contact 2 still counts two contacts, so the list keeps its length until its last item has
    // gone, while each item's slot is cleared before the item is destroyed. "conta" then counts no
    // contacts, and "transportador" no accounts.
    EXPECT_EQ(released(),
              (QStringList{"contato 1 (2 contacts, slot cleared)",
                           "contato 2 (2 contacts, slot cleared)", "conta (0 contacts)",
                           "dados bancários", "endereço", "transportador (0 accounts)"}));

    released().clear();
    {
        mdfe::Modelo2 modelo;
        modelo.setMarca(std::make_unique<Traced<mdfe::Marca2>>("marca"));
    }
    EXPECT_EQ(released(), QStringList{"marca"});

    // A page of manifests in a result: the result frees its page, the page
    // each manifest, each manifest its issuing company.
    released().clear();
    {
        auto result = std::make_unique<mdfe::RetornoOfPaginacaoOfMDFeUBGeyIFJ51p1vPsU2>();
        auto page = std::make_unique<Traced<mdfe::PaginacaoOfMDFeUBGeyIFJ2>>("página");
        RecordArray manifests;
        for (const QString name : {"1", "2"}) {
            auto manifest = std::make_unique<Traced<mdfe::MDFe2>>("MDF-e " + name);
            // The manifest owns this date-time too, but it is not a traced object and leaves no
            // entry in the list below.
            manifest->setDataAutorizacao(
                std::make_unique<XSDateTime>(QStringLiteral("2024-01-02T03:04:05-03:00")));
            manifest->setTransportadoraEmitente(
                std::make_unique<Traced<mdfe::Empresa4>>("emitente " + name));
            manifests.push_back(std::move(manifest));
        }
        page->setItens(std::move(manifests));
        result->setObjeto(std::move(page));
    }
    EXPECT_EQ(released(),
              (QStringList{"página", "MDF-e 1", "emitente 1", "MDF-e 2", "emitente 2"}));
}

TEST_F(WSMDFe, ParametersAreRegisteredAsTheOperationTableMarksThem) {
    const auto info = invRegistry().interfaceInfo(mdfe::IMDFe);
    ASSERT_TRUE(info);
    EXPECT_EQ(QString(info->decl->guid), "{5C66A51F-2581-396D-29FE-2EF0CA825275}");
    const QString op = QStringLiteral("AtualizarSituacaoMDFeAquaviario");
    // param() gives null for a parameter that has no registration. The texts of the same operation
    // do have one, flagged Nillable and with an empty namespace.
    EXPECT_EQ(info->param(op, "dataEvento"), nullptr);
    for (const char* text : {"chaveMDFe", "protocolo", "mensagemRetornoSefaz", "motivo"}) {
        ASSERT_TRUE(info->param(op, text)) << text;
        EXPECT_EQ(info->param(op, text)->flags, Nillable) << text;
        EXPECT_EQ(info->param(op, text)->ns, "") << text;
    }
    // An enumeration parameter is registered for its namespace, without flags.
    EXPECT_EQ(info->param(op, "statusMDFe")->ns, dc("Dominio.Enumeradores"));
    EXPECT_EQ(info->param(op, "statusMDFe")->flags, NoFlags);

    const ParamInfo* tipo = info->param("BuscarMDFes", "tipoDocumentoRetorno");
    ASSERT_TRUE(tipo);
    EXPECT_EQ(tipo->ns, dc("Dominio.ObjetosDeValor.Embarcador.Enumeradores"));
    EXPECT_EQ(tipo->flags, NoFlags);
    EXPECT_EQ(info->param("BuscarMDFes", "inicio"), nullptr);
    EXPECT_EQ(info->param("EnviarArquivoXMLMDFe", "arquivo")->ns, namespaceRoles().message());
    EXPECT_EQ(info->param("SolicitarEmissaoMDFe", "mdfeManual")->ns,
              dc("Dominio.ObjetosDeValor.WebService.MDFe"));
    EXPECT_EQ(info->param("SolicitarEmissaoMDFe", "mdfeManual")->flags, Nillable);

    const MethodInfo* method = info->method("BuscarMDFes");
    ASSERT_TRUE(method);
    EXPECT_EQ(method->returnName, "BuscarMDFesResult");
    // The method's return and the parameter entry of the same name carry different flags: Optional
    // and Nillable together on the method, Nillable alone on the entry checked below.
    EXPECT_EQ(method->returnFlags, Optional | Nillable);
    const ParamInfo* result = info->param("BuscarMDFes", "BuscarMDFesResult");
    ASSERT_TRUE(result);
    EXPECT_EQ(result->ns, dc("SGT.WebService"));
    EXPECT_EQ(result->flags, Nillable);
}

}  // namespace wsmdfetest
