#include "support/XmlSubtrees.h"

#include <QXmlStreamReader>
#include <QXmlStreamWriter>
#include <memory>

namespace testsupport {

namespace {

void startElement(QXmlStreamWriter& writer, const QXmlStreamReader& reader,
                  QMap<QString, QString> declarations, const QMap<QString, QString>& schemaFiles) {
    writer.writeStartElement(reader.qualifiedName().toString());
    for (const auto& d : reader.namespaceDeclarations())
        declarations[d.prefix().toString()] = d.namespaceUri().toString();
    for (auto it = declarations.begin(); it != declarations.end(); ++it)
        writer.writeAttribute(it.key().isEmpty() ? "xmlns" : "xmlns:" + it.key(), it.value());
    for (const auto& a : reader.attributes())
        writer.writeAttribute(a.qualifiedName().toString(), a.value().toString());
    if (reader.name() == QLatin1String("import") && !schemaFiles.isEmpty())
        writer.writeAttribute("schemaLocation",
                              schemaFiles.value(reader.attributes().value("namespace").toString()));
}

}  // namespace

QStringList subtrees(const QString& xml, const QString& localName,
                     const QMap<QString, QString>& schemaFiles) {
    QXmlStreamReader reader(xml);
    QList<QMap<QString, QString>> scopes{{}};
    QStringList copies;
    QString copy;
    std::unique_ptr<QXmlStreamWriter> writer;
    int depth = 0;
    while (!reader.atEnd()) {
        reader.readNext();
        if (reader.isStartElement()) {
            QMap<QString, QString> scope = scopes.last();
            for (const auto& d : reader.namespaceDeclarations())
                scope[d.prefix().toString()] = d.namespaceUri().toString();
            if (!writer && reader.name() == localName) {
                copy.clear();
                writer = std::make_unique<QXmlStreamWriter>(&copy);
                startElement(*writer, reader, scopes.last(), schemaFiles);
                depth = 1;
            } else if (writer) {
                startElement(*writer, reader, {}, schemaFiles);
                ++depth;
            }
            scopes << scope;
        } else if (reader.isEndElement()) {
            scopes.removeLast();
            if (writer) {
                writer->writeEndElement();
                if (--depth == 0) {
                    writer.reset();
                    copies << copy;
                }
            }
        } else if (reader.isCharacters() && writer) {
            writer->writeCharacters(reader.text().toString());
        }
    }
    return copies;
}

}  // namespace testsupport
