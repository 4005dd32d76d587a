#include "net/HttpClient.h"

#include "core/Fmt.h"

#include <QDir>
#include <QEventLoop>
#include <QHash>
#include <QMutex>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QSslCertificate>
#include <QSslConfiguration>
#include <QSslSocket>
#include <QTimer>
#include <memory>

namespace plat::net {

void useOpenSsl() {
    static const bool once = [] {
        if (QSslSocket::availableBackends().contains(QLatin1String("openssl")))
            QSslSocket::setActiveBackend(QStringLiteral("openssl"));
        return true;
    }();
    (void)once;
}

namespace {

QString where(const QUrl& url) {
    return url.toDisplayString(QUrl::RemoveUserInfo | QUrl::RemoveQuery | QUrl::RemoveFragment);
}

// The machine's store as Qt finds it: read once, it takes a noticeable time.
const QList<QSslCertificate>& machineAuthorities() {
    static const QList<QSslCertificate> all = QSslConfiguration::systemCaCertificates();
    return all;
}

// The file and folder OpenSSL's own variables point the system's store at.
QStringList openSslStoreOverrides() {
    QStringList paths;
    const QString file = qEnvironmentVariable("SSL_CERT_FILE");
    if (!file.isEmpty())
        paths << file;
    const QString dir = qEnvironmentVariable("SSL_CERT_DIR");
    for (const QString& d : dir.split(QDir::listSeparator(), Qt::SkipEmptyParts))
        for (const QString& name : QDir(d).entryList(QDir::Files))
            paths << QDir(d).filePath(name);
    return paths;
}

QList<QSslCertificate> certificatesOf(const QStringList& paths) {
    static QMutex mutex;
    static QHash<QString, QList<QSslCertificate>> read;
    const QMutexLocker lock(&mutex);
    QList<QSslCertificate> all;
    for (const QString& path : paths) {
        auto it = read.find(path);
        if (it == read.end())
            it = read.insert(path, QSslCertificate::fromPath(path, QSsl::Pem));
        all += *it;
    }
    return all;
}

// Errors worth another try of an idempotent request: the peer was there but
// the connection broke. A refused certificate or a time-out is not.
bool transient(QNetworkReply::NetworkError e) {
    switch (e) {
        case QNetworkReply::ConnectionRefusedError:
        case QNetworkReply::RemoteHostClosedError:
        case QNetworkReply::TemporaryNetworkFailureError:
        case QNetworkReply::NetworkSessionFailedError:
        case QNetworkReply::UnknownNetworkError:
        case QNetworkReply::ProxyConnectionClosedError:
            return true;
        default:
            return false;
    }
}

// Errors that leave no doubt the request never reached the peer.
bool neverLeft(QNetworkReply::NetworkError e) {
    switch (e) {
        case QNetworkReply::ConnectionRefusedError:
        case QNetworkReply::HostNotFoundError:
        case QNetworkReply::SslHandshakeFailedError:
        case QNetworkReply::ProxyConnectionRefusedError:
        case QNetworkReply::ProxyNotFoundError:
        case QNetworkReply::ProtocolUnknownError:
            return true;
        default:
            return false;
    }
}

// Errors of the connection itself, as opposed to those Qt derives from an
// HTTP error status (its content, protocol-operation and server ranges).
bool brokeInTransit(QNetworkReply::NetworkError e) {
    return (e > QNetworkReply::NoError && e < QNetworkReply::ProxyConnectionRefusedError) ||
           e == QNetworkReply::ProtocolFailure;
}

// A body shorter than the length its headers announced. A compressed answer
// is left to the connection's own checks: its length counts other bytes.
bool shorterThanAnnounced(const QNetworkReply& reply, const QByteArray& body, qint64& announced) {
    const QByteArray encoding = reply.rawHeader("Content-Encoding").trimmed().toLower();
    if (!encoding.isEmpty() && encoding != "identity")
        return false;
    bool ok = false;
    announced = reply.rawHeader("Content-Length").trimmed().toLongLong(&ok);
    return ok && body.size() < announced;
}

// The time a try may take: the client's time-out, cut to what is left of the
// deadline.
std::chrono::milliseconds within(std::chrono::milliseconds timeout, const QDeadlineTimer& deadline,
                                 const QUrl& url) {
    if (deadline.isForever())
        return timeout;
    const auto left =
        std::chrono::duration_cast<std::chrono::milliseconds>(deadline.remainingTimeAsDuration());
    if (left.count() <= 0)
        throw TransportError(QStringLiteral("O prazo para falar com %1 acabou.").arg(where(url)),
                             true, false, false);
    return std::min(timeout, left);
}

}  // namespace

QSslConfiguration sslConfiguration(const QString& caFile) {
    QSslConfiguration cfg = QSslConfiguration::defaultConfiguration();
    cfg.setPeerVerifyMode(QSslSocket::VerifyPeer);
    QList<QSslCertificate> extra;
    if (!caFile.isEmpty()) {
        extra = QSslCertificate::fromPath(caFile, QSsl::Pem);
        if (extra.isEmpty())
            throw TransportError(
                QStringLiteral("O arquivo de autoridades %1 não contém certificado legível.")
                    .arg(caFile),
                false, false, false);
    }
    const QStringList overrides = openSslStoreOverrides();
    if (extra.isEmpty() && overrides.isEmpty())
        return cfg;  // Qt looks the system's authorities up by itself
    // Naming any authority stops Qt from looking the system's up by itself,
    // so they are named too.
    cfg.setCaCertificates(cfg.caCertificates() + machineAuthorities() + certificatesOf(overrides) +
                          extra);
    return cfg;
}

QByteArray Response::header(const QByteArray& name) const {
    for (const auto& [k, v] : headers)
        if (k.compare(name, Qt::CaseInsensitive) == 0)
            return v;
    return {};
}

HttpClient::HttpClient() {
    useOpenSsl();
}

void HttpClient::setHeader(const QByteArray& name, const QByteArray& value) {
    for (auto& h : headers_) {
        if (h.first.compare(name, Qt::CaseInsensitive) == 0) {
            h.second = value;
            return;
        }
    }
    headers_.append({name, value});
}

void HttpClient::setRetries(int retries, std::chrono::milliseconds firstPause) {
    retries_ = std::max(0, retries);
    firstPause_ = firstPause;
}

Response HttpClient::get(const QUrl& url) {
    return get(url, QDeadlineTimer(QDeadlineTimer::Forever));
}

Response HttpClient::get(const QUrl& url, QDeadlineTimer deadline) {
    std::chrono::milliseconds nextPause = firstPause_;
    for (int attempt = 0;; ++attempt) {
        const bool last = attempt >= retries_;
        try {
            Response r = send(QByteArrayLiteral("GET"), url, {}, within(timeout_, deadline, url));
            if (r.status < 500 || last || deadline.remainingTimeAsDuration() <= nextPause)
                return r;
        } catch (const TransportError& e) {
            if (!e.transient() || last || deadline.remainingTimeAsDuration() <= nextPause)
                throw;
        }
        pause(nextPause);
        nextPause *= 2;
    }
}

Response HttpClient::post(const QUrl& url, const QByteArray& body) {
    return send(QByteArrayLiteral("POST"), url, body, timeout_);
}

Response HttpClient::send(const QByteArray& verb, const QUrl& url, const QByteArray& body,
                          std::chrono::milliseconds timeout) {
    if (url.scheme().compare(QLatin1String("https"), Qt::CaseInsensitive) != 0)
        throw TransportError(QStringLiteral("O endereço %1 não usa HTTPS.").arg(where(url)), false,
                             false, false);
    QNetworkAccessManager manager;
    QNetworkRequest request(url);
    request.setSslConfiguration(sslConfiguration(caFile_));
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute,
                         QNetworkRequest::ManualRedirectPolicy);
    if (!contentType_.isEmpty())
        request.setHeader(QNetworkRequest::ContentTypeHeader, contentType_);
    for (const auto& [name, value] : headers_)
        request.setRawHeader(name, value);

    std::unique_ptr<QNetworkReply> reply(verb == "GET" ? manager.get(request)
                                                       : manager.post(request, body));
    QEventLoop loop;
    QTimer timer;
    timer.setSingleShot(true);
    timer.setTimerType(Qt::PreciseTimer);  // a coarse one may end the wait early
    bool timedOut = false;
    bool tooLarge = false;
    QObject::connect(&timer, &QTimer::timeout, &loop, [&] {
        timedOut = true;
        loop.quit();
    });
    QObject::connect(reply.get(), &QNetworkReply::finished, &loop, &QEventLoop::quit);
    QObject::connect(reply.get(), &QNetworkReply::downloadProgress, &loop, [&](qint64 received) {
        if (received > maxBody_) {
            tooLarge = true;
            loop.quit();
        }
    });
    timer.start(timeout);
    if (!reply->isFinished())
        loop.exec(QEventLoop::ExcludeUserInputEvents);
    if (timedOut) {
        reply->abort();
        throw TransportError(QStringLiteral("O serviço %1 não respondeu em %2 segundos.")
                                 .arg(where(url))
                                 .arg(plat::fmt::floatToStr(double(timeout.count()) / 1000.0)),
                             true);
    }
    if (tooLarge) {
        reply->abort();
        throw TransportError(
            QStringLiteral("A resposta de %1 passa de %2 bytes.").arg(where(url)).arg(maxBody_));
    }
    const QVariant status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute);
    if (!status.isValid() || status.toInt() == 0) {
        throw TransportError(QStringLiteral("Não foi possível falar com %1: %2")
                                 .arg(where(url), reply->errorString()),
                             false, transient(reply->error()), !neverLeft(reply->error()));
    }
    // A status came, but the answer did not come whole.
    if (brokeInTransit(reply->error()))
        throw TransportError(QStringLiteral("A resposta de %1 foi interrompida: %2")
                                 .arg(where(url), reply->errorString()),
                             false, true);
    Response r;
    r.status = status.toInt();
    r.body = reply->readAll();
    qint64 announced = 0;
    if (shorterThanAnnounced(*reply, r.body, announced))
        throw TransportError(QStringLiteral("A resposta de %1 chegou incompleta: %2 de %3 bytes.")
                                 .arg(where(url))
                                 .arg(r.body.size())
                                 .arg(announced),
                             false, true);
    for (const auto& h : reply->rawHeaderPairs())
        r.headers.append(h);
    return r;
}

void pause(std::chrono::milliseconds time) {
    if (time.count() <= 0)
        return;
    QEventLoop loop;
    QTimer::singleShot(time, &loop, &QEventLoop::quit);
    loop.exec(QEventLoop::ExcludeUserInputEvents);
}

}  // namespace plat::net
