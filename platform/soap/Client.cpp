#include "soap/Client.h"

#include <QEventLoop>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QTimer>

#include "net/HttpClient.h"
#include "soap/Envelope.h"
#include "soap/SoapError.h"
#include "soap/XmlTree.h"

namespace plat::soap {

Client::Client(const InterfaceDecl& intf, QUrl url, const InvokableRegistry& invokables,
               const RemotableTypeRegistry& types)
    : url_(std::move(url)), types_(types) {
    auto info = invokables.interfaceInfo(intf);
    if (!info || !info->registered)
        throw SoapError(
            QStringLiteral("Interface %1 is not registered").arg(QLatin1String(intf.name)));
    info_ = std::move(*info);
    net::useOpenSsl();
}

const OperationDecl& Client::operation(const QString& name) const {
    if (const OperationDecl* op = info_.operation(name))
        return *op;
    throw SoapError(
        QStringLiteral("%1 has no operation %2").arg(QLatin1String(info_.decl->name), name));
}

std::unique_ptr<Record> Client::arguments(const QString& name) const {
    return Record::create(*operation(name).input);
}

std::unique_ptr<Record> Client::call(const QString& name, const Record& arguments) {
    const OperationDecl& op = operation(name);
    if (&arguments.decl() != op.input)
        throw SoapError(QStringLiteral("These are not the arguments of %1").arg(name));
    const QByteArray answer =
        post(writeRequest(info_, op, arguments, types_), info_.soapAction(name));
    return readResponse(info_, op, answer, types_);
}

QByteArray Client::post(const QByteArray& body, const QString& action) {
    QNetworkAccessManager manager;
    QNetworkRequest request(url_);
    request.setHeader(QNetworkRequest::ContentTypeHeader,
                      QByteArrayLiteral("text/xml; charset=utf-8"));
    request.setRawHeader("SOAPAction", '"' + action.toUtf8() + '"');
    if (url_.scheme() == QLatin1String("https"))
        request.setSslConfiguration(net::sslConfiguration(caFile_));
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute,
                         QNetworkRequest::ManualRedirectPolicy);

    std::unique_ptr<QNetworkReply> reply(manager.post(request, body));
    QEventLoop loop;
    QTimer timer;
    timer.setSingleShot(true);
    bool timedOut = false;
    QObject::connect(&timer, &QTimer::timeout, &loop, [&] {
        timedOut = true;
        loop.quit();
    });
    QObject::connect(reply.get(), &QNetworkReply::finished, &loop, &QEventLoop::quit);
    // An answer is refused as soon as it passes what it may hold, not after
    // the whole of it has been taken into memory.
    bool tooLarge = false;
    QObject::connect(reply.get(), &QNetworkReply::downloadProgress, &loop, [&](qint64 received) {
        if (received > kMaxXmlBytes) {
            tooLarge = true;
            loop.quit();
        }
    });
    timer.start(timeout_);
    if (!reply->isFinished())
        loop.exec(QEventLoop::ExcludeUserInputEvents);
    if (timedOut) {
        reply->abort();
        throw TransportError(QStringLiteral("No answer from %1 within %2 s")
                                 .arg(url_.toDisplayString(QUrl::RemoveUserInfo))
                                 .arg(timeout_.count() / 1000.0),
                             true);
    }
    if (tooLarge || reply->bytesAvailable() > kMaxXmlBytes) {
        reply->abort();
        throw SoapError(QStringLiteral("The answer of %1 is larger than %2 bytes")
                            .arg(url_.toDisplayString(QUrl::RemoveUserInfo))
                            .arg(kMaxXmlBytes));
    }
    const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    if (status >= 300 && status < 400)
        throw TransportError(QStringLiteral("%1: redirect to %2 not followed")
                                 .arg(url_.toDisplayString(QUrl::RemoveUserInfo),
                                      QString::fromUtf8(reply->rawHeader("Location"))));
    const QByteArray answer = reply->readAll();
    // A fault comes with status 500: its envelope says more than the status.
    const bool isXml =
        reply->header(QNetworkRequest::ContentTypeHeader).toString().contains(QLatin1String("xml"));
    if (reply->error() != QNetworkReply::NoError && !(isXml && !answer.isEmpty()))
        throw TransportError(QStringLiteral("%1: %2").arg(
            url_.toDisplayString(QUrl::RemoveUserInfo), reply->errorString()));
    return answer;
}

}  // namespace plat::soap
