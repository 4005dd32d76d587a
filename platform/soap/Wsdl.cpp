#include "soap/Wsdl.h"

#include <QXmlStreamWriter>
#include <algorithm>
#include <map>

#include "soap/Envelope.h"
#include "soap/SoapError.h"

namespace plat::soap {

namespace {

constexpr char kWsdl[] = "http://schemas.xmlsoap.org/wsdl/";
constexpr char kWsdlSoap[] = "http://schemas.xmlsoap.org/wsdl/soap/";
constexpr char kHttpTransport[] = "http://schemas.xmlsoap.org/soap/http";

class WsdlWriter {
  public:
    WsdlWriter(const InterfaceInfo& intf, const RemotableTypeRegistry& types)
        : intf_(intf), types_(types), document_(intf.isDocument()) {}

    QString write(const QUrl& location);

  private:
    void collect(const TypeDecl& type);
    ContractName nameOf(const TypeDecl& type) const;
    QString ref(const TypeDecl& type) const;
    QString prefix(const QString& ns) const { return prefixes_.at(ns); }
    void writeSchema(const QString& ns);
    void writeType(const TypeDecl& type);
    void writeElement(const QString& name, const TypeDecl& type, Flags flags, bool qualifiedForm);
    void writeWrappers();
    void writeMessages();
    void writePortType();
    void writeBinding();
    QString interfaceName() const { return QLatin1String(intf_.decl->name); }

    const InterfaceInfo& intf_;
    const RemotableTypeRegistry& types_;
    const bool document_;
    QString text_;
    QXmlStreamWriter w_{&text_};
    std::vector<const TypeDecl*> reached_;
    std::map<QString, QString> prefixes_;
    QStringList namespaces_;  // in order of first use
};

ContractName WsdlWriter::nameOf(const TypeDecl& type) const {
    const auto name = types_.xmlName(type);
    if (!name)
        throw SoapError(QStringLiteral("%1 is not registered").arg(QLatin1String(type.name)));
    return *name;
}

QString WsdlWriter::ref(const TypeDecl& type) const {
    const ContractName name = nameOf(type);
    if (name.ns == QLatin1String(kXsdNamespace))
        return QLatin1String("xs:") + name.name;
    return prefix(name.ns) + QLatin1Char(':') + name.name;
}

void WsdlWriter::collect(const TypeDecl& type) {
    const ContractName name = nameOf(type);
    if (name.ns == QLatin1String(kXsdNamespace))
        return;
    if (std::find(reached_.begin(), reached_.end(), &type) != reached_.end())
        return;
    reached_.push_back(&type);
    if (!namespaces_.contains(name.ns))
        namespaces_ << name.ns;
    for (const FieldDecl& f : type.fields)
        collect(*f.type);
    if (type.item && type.kind == Kind::Array)
        collect(*type.item);
}

void WsdlWriter::writeElement(const QString& name, const TypeDecl& type, Flags flags,
                              bool qualifiedForm) {
    w_.writeStartElement(kXsdNamespace, QStringLiteral("element"));
    if (flags & Optional)
        w_.writeAttribute(QStringLiteral("minOccurs"), QStringLiteral("0"));
    if (flags & Unbounded)
        w_.writeAttribute(QStringLiteral("maxOccurs"), QStringLiteral("unbounded"));
    w_.writeAttribute(QStringLiteral("name"), name);
    if (!qualifiedForm)
        w_.writeAttribute(QStringLiteral("form"), QStringLiteral("unqualified"));
    if (flags & Nillable)
        w_.writeAttribute(QStringLiteral("nillable"), QStringLiteral("true"));
    const TypeDecl& shown = (flags & Unbounded) && type.item ? *type.item : type;
    w_.writeAttribute(QStringLiteral("type"), ref(shown));
    w_.writeEndElement();
}

void WsdlWriter::writeType(const TypeDecl& type) {
    const ContractName name = nameOf(type);
    if (type.kind == Kind::Enumeration) {
        w_.writeStartElement(kXsdNamespace, QStringLiteral("simpleType"));
        w_.writeAttribute(QStringLiteral("name"), name.name);
        w_.writeStartElement(kXsdNamespace, QStringLiteral("restriction"));
        w_.writeAttribute(QStringLiteral("base"), QStringLiteral("xs:string"));
        for (const char* member : type.members) {
            w_.writeEmptyElement(kXsdNamespace, QStringLiteral("enumeration"));
            w_.writeAttribute(QStringLiteral("value"), QString::fromUtf8(member));
        }
        w_.writeEndElement();
        w_.writeEndElement();
        return;
    }
    if (type.kind == Kind::ByteStream) {
        w_.writeStartElement(kXsdNamespace, QStringLiteral("simpleType"));
        w_.writeAttribute(QStringLiteral("name"), name.name);
        w_.writeEmptyElement(kXsdNamespace, QStringLiteral("restriction"));
        w_.writeAttribute(QStringLiteral("base"), QStringLiteral("xs:base64Binary"));
        w_.writeEndElement();
        return;
    }
    w_.writeStartElement(kXsdNamespace, QStringLiteral("complexType"));
    w_.writeAttribute(QStringLiteral("name"), name.name);
    if (type.kind == Kind::Array && !document_) {
        // SOAP-encoded arrays restrict soapenc:Array by their item type.
        w_.writeStartElement(kXsdNamespace, QStringLiteral("complexContent"));
        w_.writeStartElement(kXsdNamespace, QStringLiteral("restriction"));
        w_.writeAttribute(QStringLiteral("base"), QStringLiteral("soapenc:Array"));
        w_.writeEmptyElement(kXsdNamespace, QStringLiteral("attribute"));
        w_.writeAttribute(QStringLiteral("ref"), QStringLiteral("soapenc:arrayType"));
        w_.writeAttribute(kWsdl, QStringLiteral("arrayType"),
                          ref(*type.item) + QLatin1String("[]"));
        w_.writeEndElement();
        w_.writeEndElement();
        w_.writeEndElement();
        return;
    }
    w_.writeStartElement(kXsdNamespace, QStringLiteral("sequence"));
    if (type.kind == Kind::Array) {
        writeElement(nameOf(*type.item).name, *type.item,
                     Optional | Unbounded | (type.item->kind == Kind::Record ? Nillable : NoFlags),
                     true);
    } else {
        for (const FieldDecl& f : type.fields) {
            const QString field = QLatin1String(f.name);
            writeElement(types_.elementName(type, field), *f.type, f.flags,
                         document_ && !(f.flags & Unqualified));
        }
    }
    w_.writeEndElement();
    w_.writeEndElement();
}

void WsdlWriter::writeWrappers() {
    for (const OperationDecl& op : intf_.decl->operations) {
        const QString name = QLatin1String(op.name);
        for (const bool response : {false, true}) {
            w_.writeStartElement(kXsdNamespace, QStringLiteral("element"));
            w_.writeAttribute(QStringLiteral("name"),
                              response ? name + QLatin1String("Response") : name);
            w_.writeStartElement(kXsdNamespace, QStringLiteral("complexType"));
            w_.writeStartElement(kXsdNamespace, QStringLiteral("sequence"));
            if (!response) {
                for (const FieldDecl& p : op.input->fields) {
                    const Place place = parameterPlace(intf_, op, p);
                    writeElement(place.name, *p.type, place.flags, !place.ns.isEmpty());
                }
            } else if (op.output) {
                const MethodInfo* m = intf_.method(name);
                const ParamInfo* p = intf_.param(name, intf_.returnName(name));
                const Flags flags = (m ? m->returnFlags : NoFlags) | (p ? p->flags : NoFlags);
                if (op.returnsResult)
                    writeElement(intf_.returnName(name), *op.output->fields[0].type, flags,
                                 !(flags & Unqualified));
                // The in-out and out parameters that come back.
                for (size_t i = op.returnsResult ? 1 : 0; i < op.output->fields.size(); ++i) {
                    const Place place = parameterPlace(intf_, op, op.output->fields[i]);
                    writeElement(place.name, *op.output->fields[i].type, place.flags,
                                 !place.ns.isEmpty());
                }
            }
            w_.writeEndElement();
            w_.writeEndElement();
            w_.writeEndElement();
        }
    }
}

void WsdlWriter::writeSchema(const QString& ns) {
    w_.writeStartElement(kXsdNamespace, QStringLiteral("schema"));
    w_.writeAttribute(QStringLiteral("targetNamespace"), ns);
    w_.writeAttribute(QStringLiteral("elementFormDefault"),
                      document_ ? QStringLiteral("qualified") : QStringLiteral("unqualified"));
    for (const QString& other : namespaces_) {
        if (other == ns)
            continue;
        w_.writeEmptyElement(kXsdNamespace, QStringLiteral("import"));
        w_.writeAttribute(QStringLiteral("namespace"), other);
    }
    if (!document_) {
        w_.writeEmptyElement(kXsdNamespace, QStringLiteral("import"));
        w_.writeAttribute(QStringLiteral("namespace"), QLatin1String(kEncodingNamespace));
    }
    for (const TypeDecl* type : reached_)
        if (nameOf(*type).ns == ns)
            writeType(*type);
    // The global elements that element classes stand for.
    for (const TypeEntry& entry : types_.types()) {
        if (!entry.type->base || entry.ns != ns)
            continue;
        if (std::find(reached_.begin(), reached_.end(), entry.type->base) == reached_.end())
            continue;
        writeElement(entry.xmlName(), *entry.type->base, Nillable, true);
    }
    if (document_ && ns == intf_.ns)
        writeWrappers();
    w_.writeEndElement();
}

void WsdlWriter::writeMessages() {
    for (const OperationDecl& op : intf_.decl->operations) {
        const QString name = QLatin1String(op.name);
        for (const bool response : {false, true}) {
            w_.writeStartElement(kWsdl, QStringLiteral("message"));
            w_.writeAttribute(QStringLiteral("name"), name + (response ? QLatin1String("Response")
                                                                       : QLatin1String("Request")));
            if (document_) {
                w_.writeEmptyElement(kWsdl, QStringLiteral("part"));
                w_.writeAttribute(QStringLiteral("name"), QStringLiteral("parameters"));
                w_.writeAttribute(QStringLiteral("element"),
                                  QStringLiteral("tns:") + name +
                                      (response ? QLatin1String("Response") : QLatin1String("")));
            } else if (!response) {
                for (const FieldDecl& p : op.input->fields) {
                    w_.writeEmptyElement(kWsdl, QStringLiteral("part"));
                    w_.writeAttribute(QStringLiteral("name"), parameterPlace(intf_, op, p).name);
                    w_.writeAttribute(QStringLiteral("type"), ref(*p.type));
                }
            } else if (op.output) {
                for (size_t i = 0; i < op.output->fields.size(); ++i) {
                    const FieldDecl& part = op.output->fields[i];
                    w_.writeEmptyElement(kWsdl, QStringLiteral("part"));
                    w_.writeAttribute(QStringLiteral("name"),
                                      i == 0 && op.returnsResult
                                          ? intf_.returnName(name)
                                          : parameterPlace(intf_, op, part).name);
                    w_.writeAttribute(QStringLiteral("type"), ref(*part.type));
                }
            }
            w_.writeEndElement();
        }
    }
}

void WsdlWriter::writePortType() {
    w_.writeStartElement(kWsdl, QStringLiteral("portType"));
    w_.writeAttribute(QStringLiteral("name"), interfaceName());
    for (const OperationDecl& op : intf_.decl->operations) {
        const QString name = QLatin1String(op.name);
        w_.writeStartElement(kWsdl, QStringLiteral("operation"));
        w_.writeAttribute(QStringLiteral("name"), name);
        w_.writeEmptyElement(kWsdl, QStringLiteral("input"));
        w_.writeAttribute(QStringLiteral("message"),
                          QStringLiteral("tns:") + name + QLatin1String("Request"));
        w_.writeEmptyElement(kWsdl, QStringLiteral("output"));
        w_.writeAttribute(QStringLiteral("message"),
                          QStringLiteral("tns:") + name + QLatin1String("Response"));
        w_.writeEndElement();
    }
    w_.writeEndElement();
}

void WsdlWriter::writeBinding() {
    w_.writeStartElement(kWsdl, QStringLiteral("binding"));
    w_.writeAttribute(QStringLiteral("name"), interfaceName() + QLatin1String("binding"));
    w_.writeAttribute(QStringLiteral("type"), QStringLiteral("tns:") + interfaceName());
    w_.writeEmptyElement(kWsdlSoap, QStringLiteral("binding"));
    w_.writeAttribute(QStringLiteral("style"),
                      document_ ? QStringLiteral("document") : QStringLiteral("rpc"));
    w_.writeAttribute(QStringLiteral("transport"), QLatin1String(kHttpTransport));
    for (const OperationDecl& op : intf_.decl->operations) {
        const QString name = QLatin1String(op.name);
        w_.writeStartElement(kWsdl, QStringLiteral("operation"));
        w_.writeAttribute(QStringLiteral("name"), name);
        w_.writeEmptyElement(kWsdlSoap, QStringLiteral("operation"));
        w_.writeAttribute(QStringLiteral("soapAction"), intf_.soapAction(name));
        w_.writeAttribute(QStringLiteral("style"),
                          document_ ? QStringLiteral("document") : QStringLiteral("rpc"));
        for (const char* direction : {"input", "output"}) {
            w_.writeStartElement(kWsdl, QLatin1String(direction));
            w_.writeEmptyElement(kWsdlSoap, QStringLiteral("body"));
            w_.writeAttribute(QStringLiteral("use"),
                              document_ ? QStringLiteral("literal") : QStringLiteral("encoded"));
            if (!document_) {
                w_.writeAttribute(QStringLiteral("encodingStyle"),
                                  QLatin1String(kEncodingNamespace));
                w_.writeAttribute(QStringLiteral("namespace"), intf_.ns);
            }
            w_.writeEndElement();
        }
        w_.writeEndElement();
    }
    w_.writeEndElement();
}

QString WsdlWriter::write(const QUrl& location) {
    if (document_)
        namespaces_ << intf_.ns;
    for (const OperationDecl& op : intf_.decl->operations) {
        for (const FieldDecl& p : op.input->fields)
            collect(*p.type);
        if (op.output)
            for (const FieldDecl& f : op.output->fields)
                collect(*f.type);
    }
    prefixes_[intf_.ns] = QStringLiteral("tns");
    int next = 1;
    for (const QString& ns : namespaces_)
        if (!prefixes_.count(ns))
            prefixes_[ns] = QStringLiteral("ns%1").arg(next++);

    w_.setAutoFormatting(true);
    w_.writeStartDocument();
    w_.writeNamespace(kWsdl, QStringLiteral("wsdl"));
    w_.writeNamespace(kWsdlSoap, QStringLiteral("soap"));
    w_.writeNamespace(kXsdNamespace, QStringLiteral("xs"));
    w_.writeNamespace(kEncodingNamespace, QStringLiteral("soapenc"));
    for (const auto& [ns, p] : prefixes_)
        w_.writeNamespace(ns, p);
    w_.writeStartElement(kWsdl, QStringLiteral("definitions"));
    w_.writeAttribute(QStringLiteral("name"), interfaceName() + QLatin1String("service"));
    w_.writeAttribute(QStringLiteral("targetNamespace"), intf_.ns);
    w_.writeStartElement(kWsdl, QStringLiteral("types"));
    for (const QString& ns : namespaces_)
        writeSchema(ns);
    w_.writeEndElement();
    writeMessages();
    writePortType();
    writeBinding();
    w_.writeStartElement(kWsdl, QStringLiteral("service"));
    w_.writeAttribute(QStringLiteral("name"), interfaceName() + QLatin1String("service"));
    w_.writeStartElement(kWsdl, QStringLiteral("port"));
    w_.writeAttribute(QStringLiteral("name"), interfaceName() + QLatin1String("Port"));
    w_.writeAttribute(QStringLiteral("binding"),
                      QStringLiteral("tns:") + interfaceName() + QLatin1String("binding"));
    w_.writeEmptyElement(kWsdlSoap, QStringLiteral("address"));
    w_.writeAttribute(QStringLiteral("location"), location.toString());
    w_.writeEndDocument();
    return text_;
}

}  // namespace

QString wsdl(const InterfaceDecl& intf, const QUrl& location, const InvokableRegistry& invokables,
             const RemotableTypeRegistry& types) {
    const auto info = invokables.interfaceInfo(intf);
    if (!info || !info->registered)
        throw SoapError(
            QStringLiteral("Interface %1 is not registered").arg(QLatin1String(intf.name)));
    return WsdlWriter(*info, types).write(location);
}

}  // namespace plat::soap
