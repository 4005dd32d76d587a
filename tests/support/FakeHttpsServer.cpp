#include "support/FakeHttpsServer.h"

#include <QFile>
#include <QSslCertificate>
#include <QSslConfiguration>
#include <QSslKey>
#include <QSslServer>
#include <QSslSocket>
#include <QTimer>
#include <stdexcept>

namespace testsupport {

namespace {

QByteArray readFile(const QString& path) {
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        throw std::runtime_error("cannot read " + path.toStdString());
    return f.readAll();
}

QString tlsFile(const char* name) {
    return QStringLiteral(COBRANCA_SOURCE_DIR "/tests/net/tls/") + QLatin1String(name);
}

QByteArray reason(int status) {
    switch (status) {
        case 200:
            return "OK";
        case 400:
            return "Bad Request";
        case 401:
            return "Unauthorized";
        case 403:
            return "Forbidden";
        case 404:
            return "Not Found";
        case 500:
            return "Internal Server Error";
        default:
            return "Status";
    }
}

// A whole request at the start of the buffer: taken out and returned.
bool takeRequest(QByteArray& buffer, HttpRequest& out) {
    const qsizetype end = buffer.indexOf("\r\n\r\n");
    if (end < 0)
        return false;
    const QList<QByteArray> lines = buffer.left(end).split('\n');
    HttpRequest r;
    const QList<QByteArray> first = lines.value(0).trimmed().split(' ');
    r.method = first.value(0);
    r.target = first.value(1);
    qsizetype length = 0;
    for (qsizetype i = 1; i < lines.size(); ++i) {
        const QByteArray line = lines[i].trimmed();
        const qsizetype colon = line.indexOf(':');
        if (colon <= 0)
            continue;
        const QByteArray name = line.left(colon).trimmed();
        const QByteArray value = line.mid(colon + 1).trimmed();
        r.headers.append({name, value});
        if (name.compare("content-length", Qt::CaseInsensitive) == 0)
            length = value.toLongLong();
    }
    if (buffer.size() < end + 4 + length)
        return false;
    r.body = buffer.mid(end + 4, length);
    buffer.remove(0, end + 4 + length);
    out = std::move(r);
    return true;
}

}  // namespace

QByteArray HttpRequest::header(const QByteArray& name) const {
    for (const auto& [k, v] : headers)
        if (k.compare(name, Qt::CaseInsensitive) == 0)
            return v;
    return {};
}

QString FakeHttpsServer::caFile() {
    return tlsFile("ca.pem");
}

FakeHttpsServer::FakeHttpsServer(Certificate certificate) : server_(new QSslServer) {
    const bool trusted = certificate == Certificate::Trusted;
    QSslConfiguration cfg = QSslConfiguration::defaultConfiguration();
    cfg.setLocalCertificate(
        QSslCertificate(readFile(tlsFile(trusted ? "server.pem" : "rogue.pem")), QSsl::Pem));
    cfg.setPrivateKey(
        QSslKey(readFile(tlsFile(trusted ? "server.key" : "rogue.key")), QSsl::Ec, QSsl::Pem));
    cfg.setPeerVerifyMode(QSslSocket::VerifyNone);  // the client shows no certificate
    server_->setSslConfiguration(cfg);
    QObject::connect(server_.get(), &QTcpServer::pendingConnectionAvailable, server_.get(), [this] {
        while (QTcpServer* s = server_.get()) {
            auto* socket = qobject_cast<QSslSocket*>(s->nextPendingConnection());
            if (!socket)
                break;
            auto buffer = std::make_shared<QByteArray>();
            auto serve = [this, socket, buffer] {
                const QByteArray data = socket->readAll();
                received += data;
                *buffer += data;
                HttpRequest request;
                while (takeRequest(*buffer, request)) {
                    requests.push_back(request);
                    const HttpAnswer a = handler ? handler(request) : HttpAnswer{};
                    if (a.silent)
                        continue;
                    const qint64 length =
                        a.announcedLength >= 0 ? a.announcedLength : a.body.size();
                    const QByteArray out = "HTTP/1.1 " + QByteArray::number(a.status) + ' ' +
                                           reason(a.status) + "\r\nContent-Type: " + a.contentType +
                                           "\r\nContent-Length: " + QByteArray::number(length) +
                                           "\r\nConnection: close\r\n\r\n" + a.body;
                    auto send = [socket, out] {
                        socket->write(out);
                        socket->disconnectFromHost();
                    };
                    if (a.delayMs > 0)
                        QTimer::singleShot(a.delayMs, socket, send);
                    else
                        send();
                }
            };
            QObject::connect(socket, &QSslSocket::readyRead, socket, serve);
            QObject::connect(socket, &QSslSocket::disconnected, socket, &QObject::deleteLater);
            if (socket->bytesAvailable() > 0)
                serve();
        }
    });
    if (!server_->listen(QHostAddress::LocalHost))
        throw std::runtime_error("the fake HTTPS server cannot listen");
}

FakeHttpsServer::~FakeHttpsServer() = default;

QString FakeHttpsServer::baseUrl() const {
    return QStringLiteral("https://127.0.0.1:%1").arg(server_->serverPort());
}

}  // namespace testsupport
