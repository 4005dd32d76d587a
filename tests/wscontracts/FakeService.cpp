#include "FakeService.h"

#include <QTcpSocket>
#include <QXmlStreamWriter>

#include "soap/Envelope.h"
#include "soap/Serializer.h"
#include "soap/SoapError.h"
#include "soap/XmlTree.h"

using namespace plat::soap;

namespace wstest {

namespace {

QByteArray fault(const QString& faultString) {
    QByteArray xml;
    QXmlStreamWriter w(&xml);
    w.writeStartElement(kEnvelopeNamespace, QStringLiteral("Fault"));
    w.writeTextElement(QStringLiteral("faultcode"), QStringLiteral("s:Client"));
    w.writeTextElement(QStringLiteral("faultstring"), faultString);
    w.writeEndElement();
    return xml;
}

}  // namespace

QByteArray envelope(const QByteArray& bodyElement) {
    return QByteArrayLiteral(R"(<?xml version="1.0" encoding="utf-8"?>)"
                             R"(<s:Envelope xmlns:s="http://schemas.xmlsoap.org/soap/envelope/">)"
                             R"(<s:Body>)") +
           bodyElement + QByteArrayLiteral("</s:Body></s:Envelope>");
}

FakeService::FakeService(const InterfaceDecl& intf, const InvokableRegistry& invokables,
                         const RemotableTypeRegistry& types)
    : types_(types) {
    const auto info = invokables.interfaceInfo(intf);
    if (!info || !info->registered)
        throw SoapError(
            QStringLiteral("Interface %1 is not registered").arg(QLatin1String(intf.name)));
    info_ = *info;
    server_.listen(QHostAddress::LocalHost, 0);
    connect(&server_, &QTcpServer::newConnection, this, [this] {
        while (QTcpSocket* socket = server_.nextPendingConnection()) {
            connect(socket, &QTcpSocket::readyRead, this, [this, socket] { read(socket); });
            connect(socket, &QTcpSocket::disconnected, this, [this, socket] {
                buffers_.remove(socket);
                socket->deleteLater();
            });
        }
    });
}

QUrl FakeService::url() const {
    return QUrl(QStringLiteral("http://127.0.0.1:%1/service").arg(server_.serverPort()));
}

void FakeService::onCall(Handler handler) {
    handler_ = std::move(handler);
    canned_.clear();
}

void FakeService::answerWith(const QByteArray& bodyElement, int status) {
    canned_ = envelope(bodyElement);
    cannedStatus_ = status;
}

void FakeService::answerFault(const QString& faultString) {
    answerWith(fault(faultString), 500);
}

void FakeService::read(QTcpSocket* socket) {
    QByteArray& buffer = buffers_[socket];
    buffer += socket->readAll();
    const qsizetype end = buffer.indexOf("\r\n\r\n");
    if (end < 0)
        return;
    QHash<QByteArray, QByteArray> headers;
    for (const QByteArray& line : buffer.left(end).split('\n').mid(1)) {
        const qsizetype colon = line.indexOf(':');
        if (colon > 0)
            headers.insert(line.left(colon).trimmed().toLower(), line.mid(colon + 1).trimmed());
    }
    const qsizetype length = headers.value("content-length").toLongLong();
    if (buffer.size() < end + 4 + length)
        return;
    const QByteArray body = buffer.mid(end + 4, length);
    buffer.clear();
    int status = 200;
    const QByteArray answer = serve(headers.value("soapaction"), body, status);
    socket->write("HTTP/1.1 " + QByteArray::number(status) +
                  (status == 200 ? " OK" : " Internal Server Error") +
                  "\r\nContent-Type: text/xml; charset=utf-8\r\nContent-Length: " +
                  QByteArray::number(answer.size()) + "\r\nConnection: close\r\n\r\n" + answer);
    socket->disconnectFromHost();
}

QByteArray FakeService::serve(const QByteArray& action, const QByteArray& body, int& status) {
    ++calls_;
    last_ = Call{};
    last_.action = action;
    last_.request = body;
    if (!canned_.isEmpty()) {
        status = cannedStatus_;
        return last_.response = canned_;
    }
    try {
        const auto root = parseXml(body);
        const XmlNode* soapBody = root->child(QStringLiteral("Body"));
        if (root->name != QLatin1String("Envelope") || !soapBody || soapBody->children.empty())
            throw SoapError(QStringLiteral("The request is not a SOAP envelope"));
        const XmlNode& wrapper = *soapBody->children.front();
        last_.operation = wrapper.name;
        const OperationDecl* op = info_.operation(wrapper.name);
        if (!op)
            throw SoapError(QStringLiteral("No operation %1").arg(wrapper.name));
        if (info_.isDocument() && wrapper.ns != info_.ns)
            throw SoapError(QStringLiteral("%1 is not in %2").arg(wrapper.name, info_.ns));
        const QByteArray expected = '"' + info_.soapAction(wrapper.name).toUtf8() + '"';
        if (action != expected)
            throw SoapError(QStringLiteral("SOAPAction %1 is not %2")
                                .arg(QString::fromUtf8(action), QString::fromUtf8(expected)));
        auto arguments = Record::create(*op->input);
        Serializer serializer(info_.isDocument() ? Style::Document : Style::Rpc, types_);
        serializer.indexIds(*soapBody);
        for (const auto& child : wrapper.children) {
            last_.parameters << child->name;
            const int index = arguments->indexOf(child->name);
            if (index < 0)
                throw SoapError(
                    QStringLiteral("%1 has no parameter %2").arg(wrapper.name, child->name));
            const Place place = parameterPlace(info_, *op, arguments->field(index));
            if (child->ns != place.ns)
                throw SoapError(QStringLiteral("%1 is not in %2").arg(child->name, place.ns));
            serializer.readMember(*child, *arguments, index);
        }
        std::unique_ptr<Record> output = op->output ? Record::create(*op->output) : nullptr;
        if (handler_ && output)
            handler_(*op, *arguments, *output);
        last_.arguments = std::move(arguments);
        return last_.response = response(*op, output.get());
    } catch (const plat::Error& error) {
        last_.error = error.message();
        status = 500;
        return last_.response = envelope(fault(error.message()));
    }
}

QByteArray FakeService::response(const OperationDecl& operation, const Record* output) const {
    const Style style = info_.isDocument() ? Style::Document : Style::Rpc;
    QByteArray xml;
    QXmlStreamWriter writer(&xml);
    writer.writeStartDocument();
    writer.writeNamespace(kEnvelopeNamespace, QStringLiteral("s"));
    writer.writeNamespace(kXsiNamespace, QStringLiteral("xsi"));
    writer.writeNamespace(kXsdNamespace, QStringLiteral("xsd"));
    writer.writeStartElement(kEnvelopeNamespace, QStringLiteral("Envelope"));
    writer.writeStartElement(kEnvelopeNamespace, QStringLiteral("Body"));
    writer.writeStartElement(info_.ns, QLatin1String(operation.name) + QLatin1String("Response"));
    const Serializer serializer(style, types_);
    // The result first, then the in-out and out parameters.
    for (int i = 0; output && i < output->fieldCount(); ++i)
        serializer.writeMember(writer, *output, i,
                               parameterPlace(info_, operation, output->field(i)));
    writer.writeEndDocument();
    return xml;
}

FakeTlsService::FakeTlsService(FakeService& service,
                               testsupport::FakeHttpsServer::Certificate certificate)
    : server(certificate) {
    server.handler = [this, &service](const testsupport::HttpRequest& request) {
        if (before)
            if (auto answer = before(request))
                return *answer;
        testsupport::HttpAnswer answer;
        answer.body = service.serve(request.header("SOAPAction"), request.body, answer.status);
        answer.contentType = "text/xml; charset=utf-8";
        return answer;
    };
}

QUrl FakeTlsService::url() const {
    return QUrl(server.baseUrl() + QStringLiteral("/service"));
}

}  // namespace wstest
