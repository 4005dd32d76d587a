#pragma once

#include <QByteArray>
#include <QDeadlineTimer>
#include <QList>
#include <QPair>
#include <QSslConfiguration>
#include <QString>
#include <QUrl>
#include <chrono>

#include "core/Error.h"

namespace plat::net {

// No whole HTTP answer came: the peer could not be reached, its certificate
// was not trusted, it did not answer within the time-out, or the connection
// broke while the answer came (even after its status).
class TransportError : public Error {
  public:
    TransportError(QString message, bool timedOut = false, bool transient = false,
                   bool mayHaveArrived = true)
        : Error(std::move(message)),
          timedOut_(timedOut),
          transient_(transient),
          mayHaveArrived_(mayHaveArrived) {}
    bool timedOut() const { return timedOut_; }
    // The connection broke in a way another try may mend.
    bool transient() const { return transient_; }
    // The request may have reached the peer, so a POST may have taken effect
    // there. False only when it surely never left: no connection was made,
    // or the peer was refused before anything was sent.
    bool mayHaveArrived() const { return mayHaveArrived_; }

  private:
    bool timedOut_;
    bool transient_;
    bool mayHaveArrived_;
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
// idempotent. An answer is whole or an error: a connection that breaks after
// the status, or a body shorter than its Content-Length, is a TransportError.
// Peers are always verified, against the system's authorities (the machine's
// store, and what OpenSSL's SSL_CERT_FILE and SSL_CERT_DIR name) plus the
// optional extra CA file. Redirects are not followed (they could carry the
// headers elsewhere). Nothing here logs headers or bodies.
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
    // The same within a deadline: no try, and no pause before one, goes past
    // it; a try cut short by it is a time-out.
    Response get(const QUrl& url, QDeadlineTimer deadline);
    Response post(const QUrl& url, const QByteArray& body);

  private:
    Response send(const QByteArray& verb, const QUrl& url, const QByteArray& body,
                  std::chrono::milliseconds timeout);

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

// The TLS settings of every client here: peers verified against the
// system's authorities plus those of caFile (none when empty). A file that
// cannot be read, or holds no certificate, is a TransportError.
QSslConfiguration sslConfiguration(const QString& caFile);

// Qt picks a TLS back end per process; OpenSSL is the one we ship and test,
// so every client asks for it whenever it is there.
void useOpenSsl();

}  // namespace plat::net
