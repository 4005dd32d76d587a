#include "soap/XmlTree.h"

#include <QXmlStreamReader>

#include "soap/SoapError.h"
#include "soap/Types.h"

namespace plat::soap {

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
        writer.writeCharacters(text);
    for (const auto& c : children)
        c->write(writer);
    writer.writeEndElement();
}

std::unique_ptr<XmlNode> parseXml(const QByteArray& xml) {
    QXmlStreamReader reader(xml);
    std::unique_ptr<XmlNode> root;
    std::vector<XmlNode*> open;
    while (!reader.atEnd()) {
        reader.readNext();
        if (reader.isStartElement()) {
            auto node = std::make_unique<XmlNode>();
            node->ns = reader.namespaceUri().toString();
            node->name = reader.name().toString();
            node->attributes = reader.attributes();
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
