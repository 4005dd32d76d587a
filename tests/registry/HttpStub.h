#pragma once

#include <QByteArray>
#include <QList>
#include <QMap>
#include <QTcpServer>
#include <QTcpSocket>
#include <QUrl>

// A local HTTP server standing in for a peer: it keeps every request and
// answers each with the canned response, or never answers. It runs on the
// test's thread: the clients under test wait in local event loops that
// serve it.
class HttpStub : public QObject {
  public:
    struct Request {
        QByteArray line;                       // "GET /path?query HTTP/1.1"
        QMap<QByteArray, QByteArray> headers;  // names in lower case
        QByteArray body;
        QByteArray header(const QByteArray& name) const { return headers.value(name.toLower()); }
    };

    HttpStub();
    quint16 port() const { return server_.serverPort(); }
    QUrl url() const;

    void answer(int status, QByteArray body, QByteArray contentType = "text/xml; charset=utf-8");
    void neverAnswer() { silent_ = true; }
    // Refuses connections from now on, as a stopped service does.
    void stop() { server_.close(); }

    const QList<Request>& requests() const { return requests_; }
    const Request& last() const { return requests_.last(); }

  private:
    void read(QTcpSocket* socket);

    QMap<QTcpSocket*, QByteArray> buffers_;
    QList<Request> requests_;
    QByteArray response_;
    bool silent_ = false;
    // Last, so its connections close while the rest is still there.
    QTcpServer server_;
};
