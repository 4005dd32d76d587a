#include "net/HttpClient.h"

#include "core/Fmt.h"

#include <QEventLoop>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QSslCertificate>
#include <QSslConfiguration>
#include <QSslSocket>
#include <QTimer>
#include <memory>

namespace plat::net {

namespace {

// Qt picks a TLS back end per process; OpenSSL is the one we ship and test.
void useOpenSsl() {
    static const bool once = [] {
        if (QSslSocket::availableBackends().contains(QLatin1String("openssl")))
            QSslSocket::setActiveBackend(QStringLiteral("openssl"));
        return true;
    }();
    (void)once;
}

QString where(const QUrl& url) {
    return url.toDisplayString(QUrl::RemoveUserInfo | QUrl::RemoveQuery | QUrl::RemoveFragment);
}

QSslConfiguration sslConfiguration(const QString& caFile) {
    QSslConfiguration cfg = QSslConfiguration::defaultConfiguration();
    cfg.setPeerVerifyMode(QSslSocket::VerifyPeer);
    if (!caFile.isEmpty()) {
        const QList<QSslCertificate> extra = QSslCertificate::fromPath(caFile, QSsl::Pem);
        if (extra.isEmpty())
            throw TransportError(
                QStringLiteral("O arquivo de autoridades %1 não contém certificado legível.")
                    .arg(caFile));
        QList<QSslCertificate> all = cfg.caCertificates();
        all.append(extra);
        cfg.setCaCertificates(all);
    }
    return cfg;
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

}  // namespace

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
    std::chrono::milliseconds nextPause = firstPause_;
    for (int attempt = 0;; ++attempt) {
        try {
            Response r = send(QByteArrayLiteral("GET"), url, {});
            if (r.status < 500 || attempt >= retries_)
                return r;
        } catch (const TransportError& e) {
            if (!e.transient() || attempt >= retries_)
                throw;
        }
        pause(nextPause);
        nextPause *= 2;
    }
}

Response HttpClient::post(const QUrl& url, const QByteArray& body) {
    return send(QByteArrayLiteral("POST"), url, body);
}

Response HttpClient::send(const QByteArray& verb, const QUrl& url, const QByteArray& body) {
    if (url.scheme().compare(QLatin1String("https"), Qt::CaseInsensitive) != 0)
        throw TransportError(QStringLiteral("O endereço %1 não usa HTTPS.").arg(where(url)));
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
    timer.start(timeout_);
    if (!reply->isFinished())
        loop.exec(QEventLoop::ExcludeUserInputEvents);
    if (timedOut) {
        reply->abort();
        throw TransportError(QStringLiteral("O serviço %1 não respondeu em %2 segundos.")
                                 .arg(where(url))
                                 .arg(plat::fmt::floatToStr(double(timeout_.count()) / 1000.0)),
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
                             false, transient(reply->error()));
    }
    Response r;
    r.status = status.toInt();
    r.body = reply->readAll();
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
