#pragma once

#include <QHash>
#include <QString>
#include <QXmlStreamWriter>
#include <limits>
#include <memory>

#include "soap/Record.h"
#include "soap/RemotableTypeRegistry.h"
#include "soap/XmlTree.h"

namespace plat::soap {

// Document/literal (the .NET and Java services) or RPC/encoded (SOAP
// section 5: unqualified elements, xsi:type on every value, encoded arrays).
enum class Style { Document, Rpc };

// Where one member (a record's field or a message's parameter) is written.
struct Place {
    QString name{};
    // The element's namespace; empty for an unqualified element.
    QString ns{};
    // The namespace of what the element holds, when it is not the type's own.
    QString contentNs{};
    Flags flags = NoFlags;
    // The element name of array items, when one is registered.
    QString itemName{};
};

// Writes and reads records as XML by their declaration tables and the
// remotable-type registry. The rules are those of SERIALISATION.md beside
// this file.
class Serializer {
  public:
    Serializer(Style style, const RemotableTypeRegistry& types);

    void writeRecord(QXmlStreamWriter& writer, const Place& place, const Record& record) const;
    // Nothing when the member is an optional field that was never set.
    void writeMember(QXmlStreamWriter& writer, const Record& holder, int index,
                     const Place& place) const;
    // The place of a record's field, the record's content being in holderNs.
    Place fieldPlace(const Record& holder, int index, const QString& holderNs) const;
    // The namespace the record's fields are written in.
    QString contentNamespace(const Record& record, const Place& place) const;

    // Lets href="#id" references reach the elements below root, and bounds
    // how much reading may follow them.
    void indexIds(const XmlNode& root);
    // Each child element into the field it names; unknown elements are skipped.
    void readContent(const XmlNode& node, Record& record) const;
    // The element into the member through its setter, so its presence flag is set.
    void readMember(const XmlNode& node, Record& holder, int index) const;

  private:
    Place fieldPlace(const Record& holder, int index, const QString& holderNs,
                     const FieldNames& names) const;
    void writeValue(QXmlStreamWriter& writer, const Place& place, const TypeDecl& type,
                    const QString& text) const;
    void writeVariant(QXmlStreamWriter& writer, const Place& place, const QVariant& value) const;
    void writeArray(QXmlStreamWriter& writer, const Record& holder, int index,
                    const Place& place) const;
    void writeItem(QXmlStreamWriter& writer, const Place& place, const TypeDecl& itemType,
                   const QVariant& value) const;
    void writeDocument(QXmlStreamWriter& writer, const Place& place, const QString& xml) const;
    void writeNil(QXmlStreamWriter& writer, const Place& place) const;
    // A date-time or decimal that holds no object: nil when the element is
    // nillable, the peer's default value when it must be written, else nothing.
    void writeNoValue(QXmlStreamWriter& writer, const Place& place, const TypeDecl& type,
                      const QString& peerDefault) const;
    void writeType(QXmlStreamWriter& writer, const TypeDecl& type) const;
    QString typeName(QXmlStreamWriter& writer, const TypeDecl& type) const;
    QString defaultItemName(const TypeDecl& itemType) const;

    const XmlNode& resolve(const XmlNode& node) const;
    void spend(qint64 elements) const;
    std::unique_ptr<Record> readRecord(const XmlNode& node, const TypeDecl& type) const;
    QVariant readValue(const XmlNode& node, const TypeDecl& type) const;
    void readArray(const XmlNode& node, Record& holder, int index) const;

    // Elements a reading may visit per element of the message.
    static constexpr qint64 kReadsPerElement = 16;

    Style style_;
    const RemotableTypeRegistry& types_;
    QHash<QString, const XmlNode*> ids_;
    mutable int depth_ = 0;
    mutable qint64 budget_ = std::numeric_limits<qint64>::max();
};

// A record on its own, as one element (for tests and traces).
QString recordToXml(const Record& record, const QString& elementName, Style style = Style::Document,
                    const RemotableTypeRegistry& types = remTypeRegistry());
std::unique_ptr<Record> recordFromXml(const QString& xml, const TypeDecl& type,
                                      Style style = Style::Document,
                                      const RemotableTypeRegistry& types = remTypeRegistry());

}  // namespace plat::soap
