// A result envelope carrying 5,000 filled cargo integration records (the answer
// of the cargo service's BuscarCarga), written and read back through the SOAP
// run time, against a bare QXmlStreamWriter writing and a bare QXmlStreamReader
// walking the same document in the same run. Goal: each within 3 times.
#include <QXmlStreamReader>
#include <QXmlStreamWriter>
#include <chrono>
#include <cstdio>
#include <vector>

#include "soap/NamespaceRoles.h"
#include "soap/Serializer.h"
#include "soap/XmlTree.h"
#include "support/BenchMain.h"
#include "wscontracts/ContractUnits.h"
#include "wscontracts/logistics/WSCargas.h"

using namespace plat::soap;
namespace cargas = wscontracts::WSCargas;

namespace {

constexpr int kRecords = 5000;

// Every field of the record set: values of each kind, a new record in each
// record field, one new record in each array of records, two values in each
// array of values.
void fill(Record& record, int turn) {
    for (int i = 0; i < record.fieldCount(); ++i) {
        const TypeDecl& type = *record.field(i).type;
        switch (type.kind) {
            case Kind::String:
                record.setText(i, QStringLiteral("Texto %1 & ação").arg(turn + i));
                break;
            case Kind::Int:
                record.setInteger(i, turn * 7 + i);
                break;
            case Kind::Long:
                record.setInteger(i, 9007199254740993LL + turn);
                break;
            case Kind::Boolean:
                record.setBoolean(i, (turn + i) % 2 == 0);
                break;
            case Kind::Double:
                record.setReal(i, turn + 0.25);
                break;
            case Kind::Decimal:
                record.setDecimal(i, std::make_unique<XSDecimal>(QStringLiteral("1234.50")));
                break;
            case Kind::DateTime:
                record.setDateTime(i, std::make_unique<XSDateTime>("2024-02-29T23:59:58-03:00"));
                break;
            case Kind::Enumeration:
                record.setOrdinal(i, (turn + i) % int(type.members.size()));
                break;
            case Kind::Record:
                record.setRecord(i, Record::create(type));
                break;
            case Kind::Array:
                if (isRecordArray(type)) {
                    RecordArray items;
                    items.push_back(Record::create(*type.item));
                    record.setRecords(i, std::move(items));
                } else if (type.item->kind == Kind::Enumeration) {
                    record.setValues(i, {0, 1});
                } else {
                    record.setValues(i, {QStringLiteral("A"), QStringLiteral("B")});
                }
                break;
            default:
                break;
        }
    }
}

struct Document {
    std::unique_ptr<Record> result;
    Place place;
    QByteArray xml;
};

QByteArray write(const Record& result, const Place& place) {
    QByteArray xml;
    QXmlStreamWriter writer(&xml);
    writer.writeNamespace(kXsiNamespace, QStringLiteral("xsi"));
    Serializer(Style::Document, remTypeRegistry()).writeRecord(writer, place, result);
    return xml;
}

std::unique_ptr<Record> read(const QByteArray& xml, const TypeDecl& type) {
    const auto root = parseXml(xml, xml.size());
    Serializer serializer(Style::Document, remTypeRegistry());
    auto result = Record::create(type);
    serializer.readContent(*root, *result);
    return result;
}

const Document& document() {
    static const Document doc = [] {
        wscontracts::registerAll();
        Document d;
        auto result = std::make_unique<cargas::RetornoOfArrayOfCargaIntegracaoVQbIXuKl2>();
        RecordArray records;
        for (int k = 0; k < kRecords; ++k) {
            auto carga = std::make_unique<cargas::CargaIntegracao2>();
            fill(*carga, k);
            records.push_back(std::move(carga));
        }
        result->setCodigoMensagem(200);
        result->setMensagem(QStringLiteral("Cargas encontradas"));
        result->setObjeto(std::move(records));
        result->setStatus(true);
        d.place = Place{.name = QStringLiteral("BuscarCargaResult"),
                        .ns = namespaceRoles().dataContract(QStringLiteral("SGT.WebService"))};
        d.result = std::move(result);
        d.xml = write(*d.result, d.place);
        return d;
    }();
    return doc;
}

// The document's content, to be written again by a bare writer.
struct Event {
    QXmlStreamReader::TokenType token;
    QString ns, name, text;
    QXmlStreamAttributes attributes;
};

const std::vector<Event>& events() {
    static const std::vector<Event> list = [] {
        std::vector<Event> out;
        QXmlStreamReader reader(document().xml);
        while (!reader.atEnd()) {
            switch (reader.readNext()) {
                case QXmlStreamReader::StartElement:
                    out.push_back({reader.tokenType(),
                                   reader.namespaceUri().toString(),
                                   reader.name().toString(),
                                   {},
                                   reader.attributes()});
                    break;
                case QXmlStreamReader::EndElement:
                    out.push_back({reader.tokenType(), {}, {}, {}, {}});
                    break;
                case QXmlStreamReader::Characters:
                    out.push_back({reader.tokenType(), {}, {}, reader.text().toString(), {}});
                    break;
                default:
                    break;
            }
        }
        return out;
    }();
    return list;
}

QByteArray bareWrite() {
    QByteArray xml;
    QXmlStreamWriter writer(&xml);
    writer.writeNamespace(kXsiNamespace, QStringLiteral("xsi"));
    for (const Event& e : events()) {
        if (e.token == QXmlStreamReader::StartElement) {
            writer.writeStartElement(e.ns, e.name);
            for (const QXmlStreamAttribute& a : e.attributes)
                if (a.namespaceUri() != QLatin1String("http://www.w3.org/2000/xmlns/"))
                    writer.writeAttribute(a);
        } else if (e.token == QXmlStreamReader::EndElement) {
            writer.writeEndElement();
        } else {
            writer.writeCharacters(e.text);
        }
    }
    return xml;
}

qint64 bareWalk(const QByteArray& xml) {
    QXmlStreamReader reader(xml);
    qint64 elements = 0;
    while (!reader.atEnd())
        if (reader.readNext() == QXmlStreamReader::StartElement)
            ++elements;
    return elements;
}

void BM_BareWrite(benchmark::State& state) {
    events();
    for (auto _ : state) {
        QByteArray xml = bareWrite();
        benchmark::DoNotOptimize(xml);
    }
}

void BM_RunTimeWrite(benchmark::State& state) {
    const Document& d = document();
    for (auto _ : state) {
        QByteArray xml = write(*d.result, d.place);
        benchmark::DoNotOptimize(xml);
    }
}

void BM_BareRead(benchmark::State& state) {
    const Document& d = document();
    for (auto _ : state)
        benchmark::DoNotOptimize(bareWalk(d.xml));
}

void BM_RunTimeRead(benchmark::State& state) {
    const Document& d = document();
    for (auto _ : state) {
        auto result = read(d.xml, d.result->decl());
        benchmark::DoNotOptimize(result);
    }
}

BENCHMARK(BM_BareWrite)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_RunTimeWrite)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_BareRead)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_RunTimeRead)->Unit(benchmark::kMillisecond)->Iterations(3);

// The figures beside the ratios, and a check that the document comes back whole.
void PrintFigures() {
    const Document& d = document();
    const auto back = read(d.xml, d.result->decl());
    std::printf("ABSOLUTE document: %.1f MB, %lld elements, %d records; read back %s\n",
                double(d.xml.size()) / (1024.0 * 1024.0), bareWalk(d.xml), kRecords,
                back->equals(*d.result) ? "equal" : "DIFFERENT");
    auto time = [](auto&& what) {
        const auto start = std::chrono::steady_clock::now();
        what();
        return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start)
            .count();
    };
    const double bare = time([] { benchmark::DoNotOptimize(bareWrite()); });
    const double ours = time([&] { benchmark::DoNotOptimize(write(*d.result, d.place)); });
    const double walk = time([&] { benchmark::DoNotOptimize(bareWalk(d.xml)); });
    const double readBack = time([&] { benchmark::DoNotOptimize(read(d.xml, d.result->decl())); });
    std::printf("ABSOLUTE write: run time %.0f ms, bare writer %.0f ms (%.2fx)\n", ours, bare,
                ours / bare);
    std::printf("ABSOLUTE read: run time %.0f ms, bare reader %.0f ms (%.2fx)\n", readBack, walk,
                readBack / walk);
}

}  // namespace

int main(int argc, char** argv) {
    const int rc = benchsupport::runWithGoals(
        argc, argv,
        {{"BM_RunTimeWrite", "BM_BareWrite", 3.0,
          "5,000 cargo records written by the SOAP run time vs a bare QXmlStreamWriter"},
         {"BM_RunTimeRead", "BM_BareRead", 3.0,
          "5,000 cargo records read by the SOAP run time vs a bare QXmlStreamReader walk"}});
    PrintFigures();
    return rc;
}
