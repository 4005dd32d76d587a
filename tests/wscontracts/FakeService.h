#pragma once

#include <QByteArray>
#include <QHash>
#include <QStringList>
#include <QTcpServer>
#include <QUrl>
#include <functional>
#include <memory>
#include <optional>

#include "soap/InvokableRegistry.h"
#include "soap/Record.h"
#include "soap/RemotableTypeRegistry.h"
#include "support/FakeHttpsServer.h"

class QTcpSocket;

namespace wstest {

// A SOAP service on a local port that plays any registered interface: it reads
// each request through the registries (wrapper, arguments, SOAPAction) and
// answers with what the test's handler puts in the operation's output record,
// written through the registries too. A request it cannot read, or whose
// SOAPAction is not the operation's, gets a fault saying why.
class FakeService : public QObject {
  public:
    // Fills the output record (the operation's result, in-out and out
    // parameters) for the arguments.
    using Handler =
        std::function<void(const plat::soap::OperationDecl& operation,
                           const plat::soap::Record& arguments, plat::soap::Record& output)>;

    struct Call {
        QString operation;
        QByteArray action;   // the SOAPAction header as received
        QByteArray request;  // the whole request body
        QByteArray response;
        // The wrapper's child elements, in the order received.
        QStringList parameters;
        std::unique_ptr<plat::soap::Record> arguments;
        // Why the request got a fault; empty when it was served.
        QString error;
    };

    explicit FakeService(
        const plat::soap::InterfaceDecl& intf,
        const plat::soap::InvokableRegistry& invokables = plat::soap::invRegistry(),
        const plat::soap::RemotableTypeRegistry& types = plat::soap::remTypeRegistry());

    QUrl url() const;
    void onCall(Handler handler);
    // Every later call is answered with this body element inside an envelope,
    // whatever it asked.
    void answerWith(const QByteArray& bodyElement, int status = 200);
    void answerFault(const QString& faultString);

    const Call& last() const { return last_; }
    int calls() const { return calls_; }

    // The answer to one request, as the service's own port gives it; another
    // front end (FakeTlsService) hands its requests here.
    QByteArray serve(const QByteArray& action, const QByteArray& body, int& status);

  private:
    void read(QTcpSocket* socket);
    QByteArray response(const plat::soap::OperationDecl& operation,
                        const plat::soap::Record* output) const;

    plat::soap::InterfaceInfo info_;
    const plat::soap::RemotableTypeRegistry& types_;
    QTcpServer server_;
    QHash<QTcpSocket*, QByteArray> buffers_;
    Handler handler_;
    QByteArray canned_;
    int cannedStatus_ = 200;
    Call last_;
    int calls_ = 0;
};

// The same service behind the tests' HTTPS server: its certificate signed by
// the tests' authority (testsupport::FakeHttpsServer::caFile()) or, as
// Rogue, by no one trusted. A handler may answer a request itself (a
// redirect, silence) before it reaches the service.
class FakeTlsService {
  public:
    explicit FakeTlsService(FakeService& service,
                            testsupport::FakeHttpsServer::Certificate certificate =
                                testsupport::FakeHttpsServer::Certificate::Trusted);
    QUrl url() const;
    std::function<std::optional<testsupport::HttpAnswer>(const testsupport::HttpRequest&)> before;
    testsupport::FakeHttpsServer server;
};

// A SOAP 1.1 envelope around one body element.
QByteArray envelope(const QByteArray& bodyElement);

}  // namespace wstest
