#pragma once

#include <QByteArray>
#include <QList>
#include <QPair>
#include <QString>
#include <functional>
#include <memory>
#include <vector>

class QSslServer;

namespace testsupport {

struct HttpRequest {
    QByteArray method;
    QByteArray target;  // path and query, as sent
    QList<QPair<QByteArray, QByteArray>> headers;
    QByteArray body;

    QByteArray header(const QByteArray& name) const;
};

struct HttpAnswer {
    int status = 200;
    QByteArray body;
    QByteArray contentType = "application/json";
    bool silent = false;  // never answer
    // The Content-Length sent instead of the body's own (more than the body
    // cuts the answer short: the connection closes after the body).
    qint64 announcedLength = -1;
    int delayMs = 0;  // the answer goes out after this pause
};

// An HTTPS server on 127.0.0.1 for the tests, on the thread that made it
// (a blocking client's local event loop serves it). Its certificate is
// signed by the tests' authority (caFile()) or, as Rogue, by no one trusted.
// Each request is recorded and answered by the handler.
class FakeHttpsServer {
  public:
    enum class Certificate { Trusted, Rogue };
    explicit FakeHttpsServer(Certificate certificate = Certificate::Trusted);
    ~FakeHttpsServer();

    QString baseUrl() const;
    static QString caFile();

    std::function<HttpAnswer(const HttpRequest&)> handler;
    std::vector<HttpRequest> requests;
    // Whatever reached the server in the clear, every connection's bytes.
    QByteArray received;

  private:
    std::unique_ptr<QSslServer> server_;
};

}  // namespace testsupport
