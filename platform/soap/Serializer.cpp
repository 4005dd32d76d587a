#include "soap/Serializer.h"

#include <QLocale>
#include <cmath>

#include "soap/SoapError.h"

namespace plat::soap {

namespace {

QString doubleText(double value) {
    if (std::isnan(value))
        return QStringLiteral("NaN");
    if (std::isinf(value))
        return value > 0 ? QStringLiteral("INF") : QStringLiteral("-INF");
    return QString::number(value, 'g', QLocale::FloatingPointShortest);
}

// A value that could not be read, named by the element that held it.
class ElementError : public SoapError {
  public:
    using SoapError::SoapError;
};

SoapError badValue(const QString& text, const TypeDecl& type) {
    return SoapError(QStringLiteral("'%1' is not a valid %2").arg(text, QLatin1String(type.name)));
}

// The one range check of integer values read: fields and array items alike.
qint64 integerOf(const QString& text, const TypeDecl& type) {
    bool ok = false;
    const qint64 value = text.trimmed().toLongLong(&ok);
    if (!ok || !fitsInteger(type.kind, value))
        throw badValue(text, type);
    return value;
}

bool isInteger(Kind kind) {
    return kind == Kind::Int || kind == Kind::Long || kind == Kind::Short ||
           kind == Kind::UnsignedByte;
}

bool booleanOf(const QString& text, const TypeDecl& type) {
    const QString t = text.trimmed();
    if (t == QLatin1String("true") || t == QLatin1String("1"))
        return true;
    if (t == QLatin1String("false") || t == QLatin1String("0"))
        return false;
    throw badValue(text, type);
}

double doubleOf(const QString& text, const TypeDecl& type) {
    const QString t = text.trimmed();
    if (t == QLatin1String("INF"))
        return INFINITY;
    if (t == QLatin1String("-INF"))
        return -INFINITY;
    if (t == QLatin1String("NaN"))
        return NAN;
    bool ok = false;
    const double value = t.toDouble(&ok);
    if (!ok)
        throw badValue(text, type);
    return value;
}

int ordinalOf(const QString& text, const TypeDecl& type) {
    const QString name = text.trimmed();
    for (size_t i = 0; i < type.members.size(); ++i)
        if (QAnyStringView::compare(name, QUtf8StringView(type.members[i])) == 0)
            return int(i);
    throw badValue(text, type);
}

// Errors of what is written name the type, never the value: arguments carry
// passwords.
QString memberName(const TypeDecl& type, qint64 ordinal) {
    if (ordinal < 0 || ordinal >= qint64(type.members.size()))
        throw SoapError(
            QStringLiteral("A value is not a member of %1").arg(QLatin1String(type.name)));
    return QString::fromUtf8(type.members[ordinal]);
}

// The text of a scalar held in a value array or a variant.
QString itemText(const TypeDecl& type, const QVariant& value) {
    switch (type.kind) {
        case Kind::Enumeration:
            return memberName(type, value.toLongLong());
        case Kind::Boolean:
            return value.toBool() ? QStringLiteral("true") : QStringLiteral("false");
        case Kind::Double:
            return doubleText(value.toDouble());
        default:
            break;
    }
    if (isInteger(type.kind)) {
        bool ok = false;
        const qlonglong n = value.toLongLong(&ok);
        if (!ok || !fitsInteger(type.kind, n))
            throw SoapError(
                QStringLiteral("A value is not a valid %1").arg(QLatin1String(type.name)));
        return QString::number(n);
    }
    return value.toString();
}

}  // namespace

Serializer::Serializer(Style style, const RemotableTypeRegistry& types)
    : style_(style), types_(types) {}

QString Serializer::contentNamespace(const Record& record, const Place& place) const {
    if (style_ == Style::Rpc)
        return {};
    if (!place.contentNs.isEmpty())
        return place.contentNs;
    const auto name = types_.xmlName(record.decl());
    return name ? name->ns : QString();
}

Place Serializer::fieldPlace(const Record& holder, int index, const QString& holderNs) const {
    return fieldPlace(holder, index, holderNs, *types_.fieldNames(holder.decl()));
}

Place Serializer::fieldPlace(const Record& holder, int index, const QString& holderNs,
                             const FieldNames& names) const {
    const FieldDecl& f = holder.field(index);
    const bool qualified = style_ == Style::Document && !(f.flags & Unqualified);
    const FieldName& name = names[size_t(index)];
    return Place{.name = name.element,
                 .ns = qualified ? holderNs : QString(),
                 .flags = f.flags,
                 .itemName = name.item};
}

QString Serializer::typeName(QXmlStreamWriter& writer, const TypeDecl& type) const {
    const auto name = types_.xmlName(type);
    if (!name)
        throw SoapError(QStringLiteral("%1 is not registered").arg(QLatin1String(type.name)));
    if (name->ns == QLatin1String(kXsdNamespace))
        return QLatin1String("xsd:") + name->name;
    writer.writeNamespace(name->ns, QStringLiteral("ns1"));
    return QLatin1String("ns1:") + name->name;
}

void Serializer::writeType(QXmlStreamWriter& writer, const TypeDecl& type) const {
    if (style_ == Style::Rpc)
        writer.writeAttribute(kXsiNamespace, QStringLiteral("type"), typeName(writer, type));
}

void Serializer::writeNil(QXmlStreamWriter& writer, const Place& place) const {
    if (!(place.flags & Nillable))
        return;
    writer.writeStartElement(place.ns, place.name);
    writer.writeAttribute(kXsiNamespace, QStringLiteral("nil"), QStringLiteral("true"));
    writer.writeEndElement();
}

void Serializer::writeNoValue(QXmlStreamWriter& writer, const Place& place, const TypeDecl& type,
                              const QString& peerDefault) const {
    // An element that can be neither left out nor nil still has to arrive:
    // the peer's default value is what it would have held there anyway.
    if (!(place.flags & (Optional | Nillable)))
        return writeValue(writer, place, type, peerDefault);
    writeNil(writer, place);
}

void Serializer::writeValue(QXmlStreamWriter& writer, const Place& place, const TypeDecl& type,
                            const QString& text) const {
    writer.writeStartElement(place.ns, place.name);
    writeType(writer, type);
    writeText(writer, text);
    writer.writeEndElement();
}

void Serializer::writeVariant(QXmlStreamWriter& writer, const Place& place,
                              const QVariant& value) const {
    if (!value.isValid())
        return writeNil(writer, place);
    const char* xsdName = "string";
    switch (value.typeId()) {
        case QMetaType::Int:
        case QMetaType::UInt:
            xsdName = "int";
            break;
        case QMetaType::LongLong:
        case QMetaType::ULongLong:
            xsdName = "long";
            break;
        case QMetaType::Bool:
            xsdName = "boolean";
            break;
        case QMetaType::Double:
            xsdName = "double";
            break;
        default:
            break;
    }
    writer.writeStartElement(place.ns, place.name);
    writer.writeAttribute(kXsiNamespace, QStringLiteral("type"),
                          QLatin1String("xsd:") + QLatin1String(xsdName));
    writeText(writer, value.typeId() == QMetaType::Double ? doubleText(value.toDouble())
                      : value.typeId() == QMetaType::Bool ? itemText(xsd::Boolean, value)
                                                          : value.toString());
    writer.writeEndElement();
}

void Serializer::writeRecord(QXmlStreamWriter& writer, const Place& place,
                             const Record& record) const {
    writer.writeStartElement(place.ns, place.name);
    writeType(writer, record.decl());
    const QString ns = contentNamespace(record, place);
    const auto names = types_.fieldNames(record.decl());
    for (int i = 0; i < record.fieldCount(); ++i)
        if (record.isSpecified(i))
            writeMember(writer, record, i, fieldPlace(record, i, ns, *names));
    writer.writeEndElement();
}

void Serializer::writeMember(QXmlStreamWriter& writer, const Record& holder, int index,
                             const Place& place) const {
    if (!holder.isSpecified(index))
        return;
    const TypeDecl& type = *holder.field(index).type;
    switch (type.kind) {
        case Kind::Record:
            if (const Record* r = holder.record(index))
                return writeRecord(writer, place, *r);
            return writeNil(writer, place);
        case Kind::DateTime:
            if (const XSDateTime* v = holder.dateTime(index))
                return writeValue(writer, place, type, v->text());
            return writeNoValue(writer, place, type, QStringLiteral("0001-01-01T00:00:00"));
        case Kind::Decimal:
            if (const XSDecimal* v = holder.decimal(index))
                return writeValue(writer, place, type, v->text());
            return writeNoValue(writer, place, type, QStringLiteral("0"));
        case Kind::AnyType:
            return writeVariant(writer, place, holder.variant(index));
        case Kind::Array:
            return writeArray(writer, holder, index, place);
        case Kind::XmlDocument:
            return writeDocument(writer, place, holder.text(index));
        case Kind::ByteStream:
            return writeValue(writer, place, type,
                              QString::fromLatin1(holder.bytes(index).toBase64()));
        case Kind::String:
            return writeValue(writer, place, type, holder.text(index));
        case Kind::Enumeration:
            return writeValue(writer, place, type, memberName(type, holder.ordinal(index)));
        case Kind::Boolean:
            return writeValue(writer, place, type, itemText(type, holder.boolean(index)));
        case Kind::Double:
            return writeValue(writer, place, type, doubleText(holder.real(index)));
        case Kind::Int:
        case Kind::Long:
        case Kind::Short:
        case Kind::UnsignedByte:
            return writeValue(writer, place, type, QString::number(holder.integer(index)));
    }
}

QString Serializer::defaultItemName(const TypeDecl& itemType) const {
    if (style_ == Style::Rpc)
        return QStringLiteral("item");
    const auto name = types_.xmlName(itemType);
    return name ? name->name : QLatin1String(itemType.name);
}

void Serializer::writeItem(QXmlStreamWriter& writer, const Place& place, const TypeDecl& itemType,
                           const QVariant& value) const {
    if (itemType.kind == Kind::AnyType)
        return writeVariant(writer, place, value);
    writeValue(writer, place, itemType, itemText(itemType, value));
}

void Serializer::writeArray(QXmlStreamWriter& writer, const Record& holder, int index,
                            const Place& place) const {
    const TypeDecl& type = *holder.field(index).type;
    const TypeDecl& itemType = *type.item;
    const bool ofRecords = isRecordArray(type);
    const int count =
        ofRecords ? int(holder.records(index).size()) : int(holder.values(index).size());
    Place item = place;
    item.flags = Nillable;
    item.contentNs.clear();
    if (!(place.flags & Unbounded)) {
        writer.writeStartElement(place.ns, place.name);
        if (style_ == Style::Rpc) {
            writer.writeAttribute(kXsiNamespace, QStringLiteral("type"),
                                  QStringLiteral("soapenc:Array"));
            const QString itemTypeName = typeName(writer, itemType);
            writer.writeAttribute(kEncodingNamespace, QStringLiteral("arrayType"),
                                  QStringLiteral("%1[%2]").arg(itemTypeName).arg(count));
        }
        const auto arrayName = types_.xmlName(type);
        item.name = place.itemName.isEmpty() ? defaultItemName(itemType) : place.itemName;
        item.ns = style_ == Style::Rpc                    ? QString()
                  : !place.contentNs.isEmpty()            ? place.contentNs
                  : arrayName && !arrayName->ns.isEmpty() ? arrayName->ns
                                                          : place.ns;
    }
    for (int i = 0; i < count; ++i) {
        if (!ofRecords)
            writeItem(writer, item, itemType, holder.values(index)[i]);
        else if (const Record* r = holder.records(index)[i].get())
            writeRecord(writer, item, *r);
        else
            writeNil(writer, item);
    }
    if (!(place.flags & Unbounded))
        writer.writeEndElement();
}

void Serializer::writeDocument(QXmlStreamWriter& writer, const Place& place,
                               const QString& xml) const {
    if (xml.isEmpty())
        return writeNil(writer, place);
    const auto document = parseXml(xml.toUtf8());
    if (place.flags & Ref)
        return document->write(writer);
    writer.writeStartElement(place.ns, place.name);
    document->write(writer);
    writer.writeEndElement();
}

void Serializer::indexIds(const XmlNode& root) {
    // Depth first, in document order, without recursion; a later id wins.
    std::vector<const XmlNode*> pending{&root};
    qint64 count = 0;
    while (!pending.empty()) {
        const XmlNode* node = pending.back();
        pending.pop_back();
        ++count;
        const QString id = node->attribute("id");
        if (!id.isEmpty())
            ids_.insert(id, node);
        for (auto c = node->children.rbegin(); c != node->children.rend(); ++c)
            pending.push_back(c->get());
    }
    // References may share an element, but not make the answer's few
    // elements read as billions.
    budget_ = count * kReadsPerElement + kReadsPerElement * 1024;
}

const XmlNode& Serializer::resolve(const XmlNode& node) const {
    const QString href = node.attribute("href");
    if (!href.startsWith(QLatin1Char('#')))
        return node;
    const XmlNode* target = ids_.value(href.mid(1));
    if (!target)
        throw SoapError(QStringLiteral("The answer refers to a missing element %1").arg(href));
    return *target;
}

void Serializer::spend(qint64 elements) const {
    budget_ -= elements;
    if (budget_ < 0)
        throw SoapError(QStringLiteral("The answer refers to its elements too many times"));
}

void Serializer::readContent(const XmlNode& node, Record& record) const {
    spend(qint64(node.children.size()));
    const auto names = types_.fieldNames(record.decl());
    const int count = record.fieldCount();
    // Elements come in field order: the search starts at the last field found.
    int next = 0;
    for (const auto& child : node.children) {
        for (int k = 0; k < count; ++k) {
            const int i = (next + k) % count;
            const FieldDecl& f = record.field(i);
            const bool matches = (f.flags & Ref) && f.type->kind == Kind::XmlDocument
                                     ? child->name == QLatin1String(f.name)
                                     : child->name == (*names)[size_t(i)].element;
            if (matches) {
                next = i;
                try {
                    readMember(*child, record, i);
                } catch (const ElementError&) {
                    throw;
                } catch (const SoapError& error) {
                    // Named by the innermost element, so a bad answer says where it went wrong.
                    throw ElementError(
                        QStringLiteral("Element %1: %2").arg(child->name, error.message()));
                }
                break;
            }
        }
    }
}

std::unique_ptr<Record> Serializer::readRecord(const XmlNode& node, const TypeDecl& type) const {
    const XmlNode& n = resolve(node);
    if (n.isNil())
        return nullptr;
    // References can lead back to an element being read.
    if (depth_ >= kMaxXmlDepth)
        throw SoapError(
            QStringLiteral("The answer nests records deeper than %1 levels").arg(kMaxXmlDepth));
    ++depth_;
    auto record = Record::create(type);
    try {
        readContent(n, *record);
    } catch (...) {
        --depth_;
        throw;
    }
    --depth_;
    return record;
}

QVariant Serializer::readValue(const XmlNode& node, const TypeDecl& type) const {
    const XmlNode& n = resolve(node);
    switch (type.kind) {
        case Kind::Int:
        case Kind::Short:
        case Kind::UnsignedByte:
            return int(integerOf(n.text, type));
        case Kind::Long:
            return integerOf(n.text, type);
        case Kind::Enumeration:
            return ordinalOf(n.text, type);
        case Kind::Boolean:
            return booleanOf(n.text, type);
        case Kind::Double:
            return doubleOf(n.text, type);
        case Kind::AnyType: {
            if (n.isNil())
                return QVariant();
            const QString xsiType =
                n.attribute(kXsiNamespace, "type").section(QLatin1Char(':'), -1);
            // An int stays an int, so that it goes back as xsd:int.
            if (xsiType == QLatin1String("int"))
                return int(integerOf(n.text, xsd::Int));
            if (xsiType == QLatin1String("short"))
                return integerOf(n.text, xsd::Short);
            if (xsiType == QLatin1String("long"))
                return integerOf(n.text, xsd::Long);
            if (xsiType == QLatin1String("boolean"))
                return booleanOf(n.text, xsd::Boolean);
            if (xsiType == QLatin1String("double"))
                return doubleOf(n.text, xsd::Double);
            return n.text;
        }
        default:
            return n.text;
    }
}

void Serializer::readArray(const XmlNode& node, Record& holder, int index) const {
    const FieldDecl& f = holder.field(index);
    const TypeDecl& itemType = *f.type->item;
    // An unbounded array arrives one element per item: each adds to what is there.
    const bool adds = f.flags & Unbounded;
    std::vector<const XmlNode*> items;
    if (adds)
        items.push_back(&node);
    else
        for (const auto& child : resolve(node).children)
            items.push_back(child.get());
    spend(qint64(items.size()));
    if (isRecordArray(*f.type)) {
        RecordArray records = adds ? holder.setRecords(index, {}) : RecordArray();
        for (const XmlNode* item : items)
            records.push_back(readRecord(*item, itemType));
        holder.setRecords(index, std::move(records));
    } else {
        QVariantList values = adds ? holder.values(index) : QVariantList();
        for (const XmlNode* item : items)
            values << readValue(*item, itemType);
        holder.setValues(index, values);
    }
}

void Serializer::readMember(const XmlNode& node, Record& holder, int index) const {
    const XmlNode& n = resolve(node);
    const TypeDecl& type = *holder.field(index).type;
    const bool nil = n.isNil();
    switch (type.kind) {
        case Kind::Record:
            holder.setRecord(index, readRecord(n, type));
            return;
        case Kind::Array:
            if (nil && !(holder.field(index).flags & Unbounded)) {
                isRecordArray(type) ? void(holder.setRecords(index, {}))
                                    : holder.setValues(index, {});
                return;
            }
            return readArray(n, holder, index);
        case Kind::DateTime:
            holder.setDateTime(index, nil ? nullptr : std::make_unique<XSDateTime>(n.text));
            return;
        case Kind::Decimal:
            holder.setDecimal(index, nil ? nullptr : std::make_unique<XSDecimal>(n.text));
            return;
        case Kind::XmlDocument: {
            QString text;
            QXmlStreamWriter writer(&text);
            if (holder.field(index).flags & Ref)
                n.write(writer);
            else if (!n.children.empty())
                n.children.front()->write(writer);
            holder.setText(index, text);
            return;
        }
        case Kind::ByteStream:
            holder.setBytes(index, QByteArray::fromBase64(n.text.toLatin1()));
            return;
        case Kind::String:
            holder.setText(index, nil ? QString() : n.text);
            return;
        case Kind::AnyType:
            holder.setVariant(index, readValue(n, type));
            return;
        case Kind::Enumeration:
            holder.setOrdinal(index, nil ? 0 : ordinalOf(n.text, type));
            return;
        case Kind::Boolean:
            holder.setBoolean(index, nil ? false : booleanOf(n.text, type));
            return;
        case Kind::Double:
            holder.setReal(index, nil ? 0 : doubleOf(n.text, type));
            return;
        case Kind::Int:
        case Kind::Long:
        case Kind::Short:
        case Kind::UnsignedByte:
            holder.setInteger(index, nil ? 0 : integerOf(n.text, type));
            return;
    }
}

QString recordToXml(const Record& record, const QString& elementName, Style style,
                    const RemotableTypeRegistry& types) {
    QString xml;
    QXmlStreamWriter writer(&xml);
    writer.writeNamespace(kXsiNamespace, QStringLiteral("xsi"));
    writer.writeNamespace(kXsdNamespace, QStringLiteral("xsd"));
    if (style == Style::Rpc)
        writer.writeNamespace(kEncodingNamespace, QStringLiteral("soapenc"));
    const Serializer serializer(style, types);
    const auto name = types.xmlName(record.decl());
    serializer.writeRecord(
        writer,
        Place{.name = elementName, .ns = name && style == Style::Document ? name->ns : QString()},
        record);
    return xml;
}

std::unique_ptr<Record> recordFromXml(const QString& xml, const TypeDecl& type, Style style,
                                      const RemotableTypeRegistry& types) {
    const auto root = parseXml(xml.toUtf8());
    Serializer serializer(style, types);
    serializer.indexIds(*root);
    auto record = Record::create(type);
    serializer.readContent(*root, *record);
    return record;
}

}  // namespace plat::soap
