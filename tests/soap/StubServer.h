#pragma once

#include <QByteArray>
#include <QMap>
#include <QTcpServer>
#include <QTcpSocket>
#include <QUrl>

// A local HTTP server that plays a SOAP service: it keeps the last request and
// answers every one with the same canned response, or never answers.
class StubServer : public QObject {
  public:
    StubServer();
    QUrl url() const;

    void answer(int status, QByteArray body);
    void neverAnswer() { silent_ = true; }

    const QByteArray& requestBody() const { return body_; }
    QByteArray requestHeader(const QByteArray& name) const {
        return headers_.value(name.toLower());
    }
    const QByteArray& requestLine() const { return requestLine_; }

  private:
    void read(QTcpSocket* socket);

    QTcpServer server_;
    QMap<QByteArray, QByteArray> headers_;
    QByteArray requestLine_;
    QByteArray body_;
    QByteArray buffer_;
    QByteArray response_;
    bool silent_ = false;
};
