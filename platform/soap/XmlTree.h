#pragma once

#include <QByteArray>
#include <QString>
#include <QXmlStreamAttributes>
#include <QXmlStreamWriter>
#include <memory>
#include <vector>

namespace plat::soap {

// What a message read whole may hold. Every contract nests a few levels deep
// and answers in kilobytes; beyond these the text is refused rather than let a
// hostile or broken peer exhaust the stack or the memory of the host.
constexpr int kMaxXmlDepth = 256;
constexpr qsizetype kMaxXmlBytes = 16 * 1024 * 1024;

// An element of a message read whole, so that the reader can follow SOAP
// multi-references (href="#id") in any direction.
struct XmlNode {
    QString ns;
    QString name;
    QXmlStreamAttributes attributes;
    QString text;  // the element's own character data
    std::vector<std::unique_ptr<XmlNode>> children;

    XmlNode() = default;
    // Frees the subtree without recursion.
    ~XmlNode();
    XmlNode(const XmlNode&) = delete;
    XmlNode& operator=(const XmlNode&) = delete;

    QString attribute(const char* ns, const char* name) const;
    QString attribute(const char* name) const;  // without namespace
    bool isNil() const;
    // The first child element with that local name, in any namespace.
    const XmlNode* child(const QString& localName) const;
    // The element written back as text, for fields that carry XML documents.
    void write(QXmlStreamWriter& writer) const;
};

// Character data with each CR written as "&#13;": a CR written raw reaches
// the peer's parser as a line feed.
void writeText(QXmlStreamWriter& writer, const QString& text);

// Throws SoapError when the text is not well-formed XML, is longer than
// maxBytes or nests elements deeper than kMaxXmlDepth. Answers from a peer are
// read under kMaxXmlBytes; only a document of the module's own (a benchmark's)
// may say otherwise.
std::unique_ptr<XmlNode> parseXml(const QByteArray& xml, qsizetype maxBytes = kMaxXmlBytes);

}  // namespace plat::soap
