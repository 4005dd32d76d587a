#pragma once

#include <QByteArray>
#include <QString>
#include <QXmlStreamAttributes>
#include <QXmlStreamWriter>
#include <memory>
#include <vector>

namespace plat::soap {

// An element of a message read whole, so that the reader can follow SOAP
// multi-references (href="#id") in any direction.
struct XmlNode {
    QString ns;
    QString name;
    QXmlStreamAttributes attributes;
    QString text;  // the element's own character data
    std::vector<std::unique_ptr<XmlNode>> children;

    QString attribute(const char* ns, const char* name) const;
    QString attribute(const char* name) const;  // without namespace
    bool isNil() const;
    // The first child element with that local name, in any namespace.
    const XmlNode* child(const QString& localName) const;
    // The element written back as text, for fields that carry XML documents.
    void write(QXmlStreamWriter& writer) const;
};

// Throws SoapError when the text is not well-formed XML.
std::unique_ptr<XmlNode> parseXml(const QByteArray& xml);

}  // namespace plat::soap
