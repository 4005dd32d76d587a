#include "soap/Envelope.h"

#include <QXmlStreamWriter>

#include "soap/Serializer.h"
#include "soap/SoapError.h"

namespace plat::soap {

namespace {

Style styleOf(const InterfaceInfo& intf) {
    return intf.isDocument() ? Style::Document : Style::Rpc;
}

QString wrapperName(const InterfaceInfo& intf, const OperationDecl& operation) {
    const MethodInfo* m = intf.method(QLatin1String(operation.name));
    return m && !m->externalName.isEmpty() ? m->externalName : QLatin1String(operation.name);
}

QString childText(const XmlNode& node, const char* name) {
    const XmlNode* child = node.child(QLatin1String(name));
    return child ? child->text.trimmed() : QString();
}

[[noreturn]] void raiseFault(const XmlNode& fault) {
    QString detail;
    if (const XmlNode* d = fault.child(QStringLiteral("detail"))) {
        QXmlStreamWriter writer(&detail);
        for (const auto& child : d->children)
            child->write(writer);
        if (d->children.empty())
            detail = d->text.trimmed();
    }
    throw SoapFault(childText(fault, "faultstring"), childText(fault, "faultcode"),
                    childText(fault, "faultactor"), detail);
}

}  // namespace

Place parameterPlace(const InterfaceInfo& intf, const OperationDecl& operation,
                     const FieldDecl& param) {
    const ParamInfo* info = intf.param(QLatin1String(operation.name), QLatin1String(param.name));
    Place place{.name = QLatin1String(param.name), .flags = param.flags};
    if (info) {
        if (!info->externalName.isEmpty())
            place.name = info->externalName;
        place.contentNs = info->ns;
        place.itemName = info->itemName;
        place.flags |= info->flags;
    }
    if (intf.isDocument() && !(place.flags & Unqualified))
        place.ns = intf.ns;
    return place;
}

QByteArray writeRequest(const InterfaceInfo& intf, const OperationDecl& operation,
                        const Record& arguments, const RemotableTypeRegistry& types) {
    const Style style = styleOf(intf);
    QByteArray xml;
    QXmlStreamWriter writer(&xml);
    writer.writeStartDocument();
    writer.writeNamespace(kEnvelopeNamespace, QStringLiteral("soap"));
    writer.writeNamespace(kXsiNamespace, QStringLiteral("xsi"));
    writer.writeNamespace(kXsdNamespace, QStringLiteral("xsd"));
    if (style == Style::Rpc)
        writer.writeNamespace(kEncodingNamespace, QStringLiteral("soapenc"));
    writer.writeStartElement(kEnvelopeNamespace, QStringLiteral("Envelope"));
    writer.writeStartElement(kEnvelopeNamespace, QStringLiteral("Body"));
    if (style == Style::Rpc)
        writer.writeAttribute(kEnvelopeNamespace, QStringLiteral("encodingStyle"),
                              kEncodingNamespace);
    writer.writeStartElement(intf.ns, wrapperName(intf, operation));
    const Serializer serializer(style, types);
    for (int i = 0; i < arguments.fieldCount(); ++i)
        serializer.writeMember(writer, arguments, i,
                               parameterPlace(intf, operation, arguments.field(i)));
    writer.writeEndDocument();
    return xml;
}

std::unique_ptr<Record> readResponse(const InterfaceInfo& intf, const OperationDecl& operation,
                                     const QByteArray& xml, const RemotableTypeRegistry& types) {
    const auto envelope = parseXml(xml);
    const XmlNode* body = envelope->child(QStringLiteral("Body"));
    if (envelope->name != QLatin1String("Envelope") || !body)
        throw SoapError(QStringLiteral("The answer is not a SOAP envelope"));
    if (body->children.empty())
        throw SoapError(QStringLiteral("The answer's body is empty"));
    const XmlNode& response = *body->children.front();
    if (response.name == QLatin1String("Fault") && response.ns == QLatin1String(kEnvelopeNamespace))
        raiseFault(response);
    if (!operation.output)
        return nullptr;

    auto output = Record::create(*operation.output);
    Serializer serializer(styleOf(intf), types);
    serializer.indexIds(*body);
    // RPC answers name their result freely: the first element is the result.
    const XmlNode* result = nullptr;
    if (operation.returnsResult)
        result = intf.isDocument()
                     ? response.child(intf.returnName(QLatin1String(operation.name)))
                     : (response.children.empty() ? nullptr : response.children.front().get());
    if (result)
        serializer.readMember(*result, *output, 0);
    // In-out and out parameters come back under their own names.
    for (int i = operation.returnsResult ? 1 : 0; i < output->fieldCount(); ++i) {
        const QString name = parameterPlace(intf, operation, output->field(i)).name;
        for (const auto& child : response.children)
            if (child.get() != result && child->name == name) {
                serializer.readMember(*child, *output, i);
                break;
            }
    }
    return output;
}

}  // namespace plat::soap
