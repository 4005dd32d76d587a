// Answers a broken or hostile peer may send: too deep, too large, references
// that loop or multiply, values out of their type's range, impossible dates;
// and texts whose CR must reach the peer as a CR.
#include <gtest/gtest.h>

#include "QtPrinters.h"
#include "StubServer.h"
#include "WSAmostra.h"
#include "soap/Client.h"
#include "soap/Serializer.h"
#include "soap/SoapError.h"
#include "soap/XmlTree.h"

using namespace plat::soap;
namespace orders = soaptest::WSAmostra;

namespace {

// Records of this test only: one of each integer kind, singly and in arrays,
// and a record that holds records of its own type.
extern const TypeDecl Numeros_type;
const TypeDecl IntArray{.kind = Kind::Array, .name = "ArrayOfint", .item = &xsd::Int};
const TypeDecl ShortArray{.kind = Kind::Array, .name = "ArrayOfshort", .item = &xsd::Short};
const TypeDecl ByteArray{
    .kind = Kind::Array, .name = "ArrayOfunsignedByte", .item = &xsd::UnsignedByte};
const FieldDecl kNumeros[] = {
    {"Int", &xsd::Int, Optional},           {"Short", &xsd::Short, Optional},
    {"Byte", &xsd::UnsignedByte, Optional}, {"Ints", &IntArray, Optional},
    {"Shorts", &ShortArray, Optional},      {"Bytes", &ByteArray, Optional},
    {"Qualquer", &xsd::AnyType, Optional},  {"Texto", &xsd::String, Optional},
    {"A", &Numeros_type, Optional},         {"B", &Numeros_type, Optional},
};
const TypeDecl Numeros_type{.kind = Kind::Record, .name = "Numeros", .fields = kNumeros};

QString nested(int depth) {
    return QString("<a>").repeated(depth) + QString("</a>").repeated(depth);
}

}  // namespace

TEST(HostileAnswer, DeepNestingIsRefusedWithoutExhaustingTheStack) {
    EXPECT_NO_THROW(parseXml(nested(kMaxXmlDepth).toUtf8()));
    EXPECT_THROW(parseXml(nested(kMaxXmlDepth + 1).toUtf8()), SoapError);
    // Far deeper than any stack: refused, and the part read is freed.
    EXPECT_THROW(parseXml(QByteArray("<a>").repeated(100000)), SoapError);
    EXPECT_THROW(recordFromXml(nested(100000), Numeros_type), SoapError);

    // A tree built deeper than the reader allows still frees and indexes
    // without recursion.
    auto root = std::make_unique<XmlNode>();
    XmlNode* node = root.get();
    for (int i = 0; i < 1000000; ++i) {
        node->children.push_back(std::make_unique<XmlNode>());
        node = node->children.back().get();
    }
    node->attributes.append(QStringLiteral("id"), QStringLiteral("fundo"));
    Serializer(Style::Rpc, remTypeRegistry()).indexIds(*root);
    root.reset();
}

TEST(HostileAnswer, ReferencesThatLoopOrMultiplyAreRefused) {
    // A record that refers to itself.
    EXPECT_THROW(recordFromXml(R"(<r id="x"><A href="#x"/></r>)", Numeros_type), SoapError);
    // Thirty levels, each referring twice to the next: 2^30 records from 90 elements.
    QString xml = "<r><A href=\"#n0\"/><B href=\"#n0\"/>";
    for (int i = 0; i < 30; ++i)
        xml += QString(R"(<m id="n%1"><A href="#n%2"/><B href="#n%2"/></m>)").arg(i).arg(i + 1);
    xml += "<m id=\"n30\"/></r>";
    try {
        recordFromXml(xml, Numeros_type);
        FAIL() << "no error";
    } catch (const SoapError& e) {
        // Named after the element where the reading stopped.
        EXPECT_TRUE(e.message().endsWith("The answer refers to its elements too many times"))
            << e.message().toStdString();
    }
    // Shared references of a reasonable answer still read.
    const auto shared = recordFromXml(
        R"(<r><A href="#s"/><B href="#s"/><m id="s"><Int>7</Int></m></r>)", Numeros_type);
    EXPECT_EQ(shared->record(9)->integer(0), 7);
}

TEST(HostileAnswer, AnAnswerLargerThanTheLimitIsRefused) {
    QByteArray large(kMaxXmlBytes + 1, ' ');
    large.replace(0, 3, "<a>");
    large.replace(large.size() - 4, 4, "</a>");
    EXPECT_THROW(parseXml(large), SoapError);

    orders::startUp();
    StubServer server;
    server.answer(200, large);
    Client client(orders::IPedidos, server.url());
    auto args = client.arguments("ConsultarSituacao");
    args->setText(0, "7");
    try {
        client.call("ConsultarSituacao", *args);
        FAIL() << "no error";
    } catch (const TransportError&) {
        FAIL() << "refused as a transport failure";
    } catch (const SoapError& e) {
        EXPECT_TRUE(e.message().contains("larger than")) << e.message().toStdString();
    }
}

// Single fields and array items pass the same range check, read or written.
TEST(HostileAnswer, IntegersOutOfTheirTypesRangeAreRefusedAlike) {
    const struct {
        const char* field;
        const char* array;
        const char* inRange;
        const char* outOfRange;
    } cases[] = {
        {"Int", "Ints", "-2147483648", "4294967297"},
        {"Int", "Ints", "2147483647", "2147483648"},
        {"Short", "Shorts", "-32768", "32768"},
        {"Byte", "Bytes", "255", "256"},
        {"Byte", "Bytes", "0", "-1"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.outOfRange);
        const auto ok = recordFromXml(
            QString("<r><%1>%2</%1><%3><i>%2</i></%3></r>").arg(c.field, c.inRange, c.array),
            Numeros_type);
        const int field = ok->indexOf(QString::fromLatin1(c.field));
        EXPECT_EQ(ok->integer(field), QString(c.inRange).toLongLong());
        EXPECT_EQ(ok->values(ok->indexOf(QString::fromLatin1(c.array)))[0].toLongLong(),
                  QString(c.inRange).toLongLong());
        EXPECT_THROW(
            recordFromXml(QString("<r><%1>%2</%1></r>").arg(c.field, c.outOfRange), Numeros_type),
            SoapError);
        EXPECT_THROW(recordFromXml(QString("<r><%1><i>%2</i></%1></r>").arg(c.array, c.outOfRange),
                                   Numeros_type),
                     SoapError);

        auto record = Record::create(Numeros_type);
        EXPECT_THROW(record->setInteger(field, QString(c.outOfRange).toLongLong()), SoapError);
        record->setValues(record->indexOf(QString::fromLatin1(c.array)),
                          {QString(c.outOfRange).toLongLong()});
        EXPECT_THROW(recordToXml(*record, "r"), SoapError);
    }
    EXPECT_THROW(recordFromXml(R"(<r xmlns:xsi="http://www.w3.org/2001/XMLSchema-instance">)"
                               R"(<Qualquer xsi:type="xsd:int">4294967297</Qualquer></r>)",
                               Numeros_type),
                 SoapError);
}

TEST(HostileAnswer, ImpossibleDateTimesAreRefused) {
    for (const char* impossible :
         {"2024-11-31T00:00:00", "2024-13-01T00:00:00", "2024-00-10T00:00:00",
          "2024-01-00T00:00:00", "2023-02-29T12:00:00", "2100-02-29T12:00:00",
          "2024-01-01T25:00:00", "2024-01-01T24:00:01", "2024-01-01T10:60:00",
          "2024-01-01T10:00:60", "2024-01-01T10:00:00+14:01", "2024-01-01T10:00:00-03:60"}) {
        EXPECT_THROW(XSDateTime{impossible}, SoapError) << impossible;
    }
    EXPECT_EQ(XSDateTime("2024-02-29T23:59:59.999-03:00").toDateTime(),
              QDateTime(QDate(2024, 2, 29), QTime(23, 59, 59, 999), Qt::OffsetFromUTC, -3 * 3600));
    EXPECT_EQ(XSDateTime("2000-02-29T00:00:00Z").toDateTime(),
              QDateTime(QDate(2000, 2, 29), QTime(0, 0), Qt::UTC));
    // The end of a day is the next day's start.
    EXPECT_EQ(XSDateTime("2024-12-31T24:00:00").toDateTime().date(), QDate(2025, 1, 1));
    EXPECT_NO_THROW(XSDateTime("2024-01-01T00:00:00+14:00"));
    EXPECT_NO_THROW(XSDateTime("12024-02-29T00:00:00"));
    EXPECT_NO_THROW(XSDateTime("-0044-03-15T12:00:00"));
}

TEST(HostileAnswer, CarriageReturnsTravelAsCharacterReferences) {
    auto record = Record::create(Numeros_type);
    record->setText(7, "linha 1\r\nlinha 2\rfim\r");
    record->setVariant(6, QStringLiteral("a\rb"));
    const QString xml = recordToXml(*record, "r");
    EXPECT_TRUE(xml.contains("<Texto>linha 1&#13;\nlinha 2&#13;fim&#13;</Texto>"))
        << xml.toStdString();
    EXPECT_TRUE(xml.contains("a&#13;b</Qualquer>")) << xml.toStdString();
    EXPECT_FALSE(xml.contains('\r'));
    const auto back = recordFromXml(xml, Numeros_type);
    EXPECT_EQ(back->text(7), "linha 1\r\nlinha 2\rfim\r");
    EXPECT_EQ(back->variant(6), QStringLiteral("a\rb"));
}
