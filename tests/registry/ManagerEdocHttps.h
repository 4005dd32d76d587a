// The electronic-document manager as the tests stand it up: an HTTPS server
// of the tests' authority that answers every request with the canned
// response (or never), and keeps what it was asked.
#pragma once

#include <QByteArray>
#include <memory>
#include <vector>

#include "support/FakeHttpsServer.h"

namespace manageredochttps {

class ManagerEdocHttps {
  public:
    ManagerEdocHttps();

    quint16 port() const { return port_; }
    // The authority the screens must be given to trust it.
    static QString caFile() { return testsupport::FakeHttpsServer::caFile(); }

    void answer(int status, QByteArray body, QByteArray contentType = "text/xml; charset=utf-8");
    void neverAnswer();
    // Refuses connections from now on, as a stopped service does.
    void stop();

    const std::vector<testsupport::HttpRequest>& requests() const;
    const testsupport::HttpRequest& last() const { return requests().back(); }
    // Whatever reached it, in the clear or not.
    QByteArray received() const;

  private:
    std::unique_ptr<testsupport::FakeHttpsServer> server_;
    testsupport::HttpAnswer answer_;
    std::vector<testsupport::HttpRequest> stopped_;
    QByteArray receivedBeforeStop_;
    quint16 port_ = 0;
};

}  // namespace manageredochttps
