#include "soap/XmlTree.h"

#include <QXmlStreamReader>

#include "soap/SoapError.h"
#include "soap/Types.h"

namespace plat::soap {

XmlNode::~XmlNode() {
    std::vector<std::unique_ptr<XmlNode>> pending = std::move(children);
    while (!pending.empty()) {
        std::unique_ptr<XmlNode> node = std::move(pending.back());
        pending.pop_back();
        for (auto& c : node->children)
            pending.push_back(std::move(c));
        node->children.clear();
    }
}

QString XmlNode::attribute(const char* ns, const char* name) const {
    return attributes.value(QLatin1String(ns), QLatin1String(name)).toString();
}

QString XmlNode::attribute(const char* name) const {
    for (const QXmlStreamAttribute& a : attributes)
        if (a.namespaceUri().isEmpty() && a.name() == QLatin1String(name))
            return a.value().toString();
    return {};
}

bool XmlNode::isNil() const {
    const QString nil = attribute(kXsiNamespace, "nil");
    return nil == QLatin1String("true") || nil == QLatin1String("1");
}

const XmlNode* XmlNode::child(const QString& localName) const {
    for (const auto& c : children)
        if (c->name == localName)
            return c.get();
    return nullptr;
}

void XmlNode::write(QXmlStreamWriter& writer) const {
    writer.writeStartElement(ns, name);
    for (const QXmlStreamAttribute& a : attributes)
        if (a.namespaceUri() != QLatin1String("http://www.w3.org/2000/xmlns/"))
            writer.writeAttribute(a);
    if (!text.trimmed().isEmpty() || children.empty())
        writeText(writer, text);
    for (const auto& c : children)
        c->write(writer);
    writer.writeEndElement();
}

void writeText(QXmlStreamWriter& writer, const QString& text) {
    qsizetype from = 0;
    for (qsizetype cr = text.indexOf(QLatin1Char('\r')); cr >= 0;
         cr = text.indexOf(QLatin1Char('\r'), from)) {
        if (cr > from)
            writer.writeCharacters(text.mid(from, cr - from));
        writer.writeEntityReference(QStringLiteral("#13"));
        from = cr + 1;
    }
    writer.writeCharacters(text.mid(from));
}

namespace {

// Element names and namespaces repeat through a message: each node shares one
// copy of its text instead of allocating its own. A direct-mapped cache: a
// clash only costs a copy.
class Names {
  public:
    QString operator()(QStringView text) {
        QString& slot = slots_[qHash(text) & (kSlots - 1)];
        if (slot != text)
            slot = text.toString();
        return slot;
    }

  private:
    static constexpr size_t kSlots = 4096;
    std::vector<QString> slots_ = std::vector<QString>(kSlots);
};

}  // namespace

std::unique_ptr<XmlNode> parseXml(const QByteArray& xml, qsizetype maxBytes) {
    if (xml.size() > maxBytes)
        throw SoapError(QStringLiteral("The answer is larger than %1 bytes").arg(maxBytes));
    QXmlStreamReader reader(xml);
    Names names;
    std::unique_ptr<XmlNode> root;
    std::vector<XmlNode*> open;
    while (!reader.atEnd()) {
        reader.readNext();
        if (reader.isStartElement()) {
            if (open.size() >= size_t(kMaxXmlDepth))
                throw SoapError(QStringLiteral("The answer nests elements deeper than %1 levels")
                                    .arg(kMaxXmlDepth));
            auto node = std::make_unique<XmlNode>();
            node->ns = names(reader.namespaceUri());
            node->name = names(reader.name());
            // Taking a share of the reader's list when it is empty would make
            // the reader copy it at the next element.
            if (const QXmlStreamAttributes& a = reader.attributes(); !a.isEmpty())
                node->attributes = a;
            XmlNode* raw = node.get();
            if (open.empty())
                root = std::move(node);
            else
                open.back()->children.push_back(std::move(node));
            open.push_back(raw);
        } else if (reader.isEndElement()) {
            open.pop_back();
        } else if (reader.isCharacters() && !open.empty()) {
            open.back()->text += reader.text();
        }
    }
    if (reader.hasError() || !root)
        throw SoapError(QStringLiteral("The answer is not well-formed XML: %1 (line %2)")
                            .arg(reader.errorString())
                            .arg(reader.lineNumber()));
    return root;
}

}  // namespace plat::soap
