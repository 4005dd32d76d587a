#include "StubServer.h"

StubServer::StubServer() {
    server_.listen(QHostAddress::LocalHost, 0);
    connect(&server_, &QTcpServer::newConnection, this, [this] {
        while (QTcpSocket* socket = server_.nextPendingConnection()) {
            buffer_.clear();
            connect(socket, &QTcpSocket::readyRead, this, [this, socket] { read(socket); });
            connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
        }
    });
}

QUrl StubServer::url() const {
    return QUrl(QStringLiteral("http://127.0.0.1:%1/service").arg(server_.serverPort()));
}

void StubServer::answer(int status, QByteArray body) {
    response_ = "HTTP/1.1 " + QByteArray::number(status) +
                (status == 200 ? " OK" : " Internal Server Error") +
                "\r\nContent-Type: text/xml; charset=utf-8\r\nContent-Length: " +
                QByteArray::number(body.size()) + "\r\nConnection: close\r\n\r\n" + body;
}

void StubServer::read(QTcpSocket* socket) {
    buffer_ += socket->readAll();
    const int end = buffer_.indexOf("\r\n\r\n");
    if (end < 0)
        return;
    headers_.clear();
    const QList<QByteArray> lines = buffer_.left(end).split('\n');
    requestLine_ = lines.value(0).trimmed();
    for (const QByteArray& line : lines.mid(1)) {
        const int colon = line.indexOf(':');
        if (colon > 0)
            headers_.insert(line.left(colon).trimmed().toLower(), line.mid(colon + 1).trimmed());
    }
    const int length = headers_.value("content-length").toInt();
    if (buffer_.size() < end + 4 + length)
        return;
    body_ = buffer_.mid(end + 4, length);
    if (silent_)
        return;
    socket->write(response_);
    socket->disconnectFromHost();
}
