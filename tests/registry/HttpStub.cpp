/*
 * Serves HTTP on loopback through Qt signals: each new socket is wired to read(), which gathers
 * its bytes until a whole request is there, records it and sends the prepared response. answer()
 * builds that response in advance, so a change applies to requests completed after it. One request
 * is answered per connection, which is then closed.
 */
#include "HttpStub.h"

#include <cctype>

HttpStub::HttpStub() {
    server_.listen(QHostAddress::LocalHost, 0);
    connect(&server_, &QTcpServer::newConnection, this, [this] {
        // One newConnection signal can stand for several waiting sockets, so the queue is emptied.
        while (QTcpSocket* socket = server_.nextPendingConnection()) {
            connect(socket, &QTcpSocket::readyRead, this, [this, socket] { read(socket); });
            connect(socket, &QTcpSocket::disconnected, this, [this, socket] {
                buffers_.remove(socket);
                socket->deleteLater();
            });
        }
    });
    answer(200, {});
}

QUrl HttpStub::url() const {
    return QUrl(QStringLiteral("http://127.0.0.1:%1").arg(server_.serverPort()));
}

void HttpStub::answer(int status, QByteArray body, QByteArray contentType) {
    response_ = "HTTP/1.1 " + QByteArray::number(status) + (status < 400 ? " OK" : " Error") +
                "\r\nContent-Type: " + contentType +
                "\r\nContent-Length: " + QByteArray::number(body.size()) +
                "\r\nConnection: close\r\n\r\n" + body;
}

void HttpStub::read(QTcpSocket* socket) {
    QByteArray& buffer = buffers_[socket];
    buffer += socket->readAll();
    // Anything but HTTP (a TLS handshake) is refused at once.
    if (!buffer.isEmpty() && !std::isalpha(static_cast<unsigned char>(buffer[0]))) {
        // abort() emits disconnected, whose handler removes this buffer, so the reference must not
        // be used afterwards.
        socket->abort();
        return;
    }
    const qsizetype end = buffer.indexOf("\r\n\r\n");
    if (end < 0)
        return;
    Request request;
    const QList<QByteArray> lines = buffer.left(end).split('\n');
    request.line = lines.value(0).trimmed();
    for (const QByteArray& line : lines.mid(1)) {
        const qsizetype colon = line.indexOf(':');
        if (colon > 0)
            request.headers.insert(line.left(colon).trimmed().toLower(),
                                   line.mid(colon + 1).trimmed());
    }
    const int length = request.headers.value("content-length").toInt();
    // A request may arrive in pieces. With the blank line at 40 and a length of 10, it is complete
    // at 54 bytes; a missing length counts as 0.
    if (buffer.size() < end + 4 + length)
        return;
    request.body = buffer.mid(end + 4, length);
    buffer.clear();
    requests_ << request;
    if (silent_)
        return;
    socket->write(response_);
    socket->disconnectFromHost();
}
