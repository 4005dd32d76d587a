#pragma once

#include <QString>
#include <QUrl>
#include <chrono>
#include <memory>

#include "soap/InvokableRegistry.h"
#include "soap/Record.h"
#include "soap/RemotableTypeRegistry.h"

namespace plat::soap {

// A SOAP 1.1 client of one registered interface at one address: HTTP POST
// through Qt Network (TLS through its OpenSSL back end, peers verified against
// the system's authorities and the optional extra CA file), the SOAPAction
// header from the interface's default action. A redirect is never followed:
// it could carry the message elsewhere; it fails the call. A call blocks its
// caller in a local event loop, so it works on the GUI thread whether or not
// the caller's own loop is running.
class Client {
  public:
    Client(const InterfaceDecl& intf, QUrl url, const InvokableRegistry& invokables = invRegistry(),
           const RemotableTypeRegistry& types = remTypeRegistry());

    void setTimeout(std::chrono::milliseconds timeout) { timeout_ = timeout; }
    // PEM file of further authorities to trust (an empty path: none); see
    // plat::net::HttpClient::setExtraCaFile.
    void setExtraCaFile(const QString& path) { caFile_ = path; }
    const QUrl& url() const { return url_; }

    // An empty argument record of the operation, to fill and pass to call().
    std::unique_ptr<Record> arguments(const QString& operation) const;
    // The answer as a record of the result and the in-out and out parameters
    // (see readResponse).
    // Throws SoapFault with the fault string, TransportError when no answer came
    // (timedOut() after the time-out), SoapError for an answer that cannot be read.
    std::unique_ptr<Record> call(const QString& operation, const Record& arguments);

  private:
    const InterfaceInfo& info() const { return info_; }
    const OperationDecl& operation(const QString& name) const;
    QByteArray post(const QByteArray& body, const QString& action);

    InterfaceInfo info_;
    QUrl url_;
    const RemotableTypeRegistry& types_;
    std::chrono::milliseconds timeout_{std::chrono::seconds(60)};
    QString caFile_;
};

}  // namespace plat::soap
