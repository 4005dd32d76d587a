#pragma once

#include <QByteArray>
#include <QList>
#include <QPair>
#include <QString>
#include <QUrl>
#include <chrono>

#include "core/Error.h"

namespace plat::net {

// No HTTP answer came: the peer could not be reached, its certificate was not
// trusted, or it did not answer within the time-out.
class TransportError : public Error {
  public:
    TransportError(QString message, bool timedOut = false, bool transient = false)
        : Error(std::move(message)), timedOut_(timedOut), transient_(transient) {}
    bool timedOut() const { return timedOut_; }
    // The connection broke in a way another try may mend.
    bool transient() const { return transient_; }

  private:
    bool timedOut_;
    bool transient_;
};

struct Response {
    int status = 0;
    QByteArray body;
    QList<QPair<QByteArray, QByteArray>> headers;

    QByteArray header(const QByteArray& name) const;
};

// An HTTP(S) client for one service: a call blocks its caller in a local
// event loop (so it works on the GUI thread), every request has a time-out,
// and a GET that met a transport error or a 5xx answer is tried again a few
// times with growing pauses. A POST is never repeated: it may not be
// idempotent. Peers are always verified, against the system's authorities
// and the optional extra CA file. Redirects are not followed (they could
// carry the headers elsewhere). Nothing here logs headers or bodies.
class HttpClient {
  public:
    HttpClient();

    void setHeader(const QByteArray& name, const QByteArray& value);
    void setContentType(const QByteArray& type) { contentType_ = type; }
    void setTimeout(std::chrono::milliseconds timeout) { timeout_ = timeout; }
    std::chrono::milliseconds timeout() const { return timeout_; }
    // Retries of a GET after the first try, and the pause before the first
    // retry (doubled for each further one).
    void setRetries(int retries, std::chrono::milliseconds firstPause);
    // PEM file of further authorities to trust (an empty path: none). A file
    // that cannot be read, or holds no certificate, is an error at the call.
    void setExtraCaFile(const QString& path) { caFile_ = path; }
    // Answers larger than this are refused.
    void setMaxBodyBytes(qint64 bytes) { maxBody_ = bytes; }

    // The answer, whatever its status; TransportError when none came.
    Response get(const QUrl& url);
    Response post(const QUrl& url, const QByteArray& body);

  private:
    Response send(const QByteArray& verb, const QUrl& url, const QByteArray& body);

    QList<QPair<QByteArray, QByteArray>> headers_;
    QByteArray contentType_;
    std::chrono::milliseconds timeout_{std::chrono::seconds(60)};
    int retries_ = 2;
    std::chrono::milliseconds firstPause_{500};
    QString caFile_;
    qint64 maxBody_ = 64 * 1024 * 1024;
};

// Waits in a local event loop, so sockets and timers go on working.
void pause(std::chrono::milliseconds time);

}  // namespace plat::net
