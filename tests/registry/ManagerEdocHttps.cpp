/*
 * Wraps a test HTTPS server whose handler returns answer_ as it stands when a request comes in, so
 * a new answer applies from the next request on. stop() copies the record out before destroying
 * the server, and the accessors then read that copy.
 */
#include "ManagerEdocHttps.h"

#include <QUrl>

namespace manageredochttps {

ManagerEdocHttps::ManagerEdocHttps() : server_(std::make_unique<testsupport::FakeHttpsServer>()) {
    port_ = quint16(QUrl(server_->baseUrl()).port());
    server_->handler = [this](const testsupport::HttpRequest&) { return answer_; };
}

void ManagerEdocHttps::answer(int status, QByteArray body, QByteArray contentType) {
    answer_ = testsupport::HttpAnswer{status, std::move(body), std::move(contentType)};
}

void ManagerEdocHttps::neverAnswer() {
    // The flag lasts until answer() replaces the whole struct.
    answer_.silent = true;
}

void ManagerEdocHttps::stop() {
    if (!server_)
        return;
    stopped_ = server_->requests;
    receivedBeforeStop_ = server_->received;
    server_.reset();
}

const std::vector<testsupport::HttpRequest>& ManagerEdocHttps::requests() const {
    return server_ ? server_->requests : stopped_;
}

QByteArray ManagerEdocHttps::received() const {
    return server_ ? server_->received : receivedBeforeStop_;
}

}  // namespace manageredochttps
