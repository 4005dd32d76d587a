// The HTTPS client against a fake server of the tests' authority: headers,
// status and body both ways, peers always verified, time-outs, and retries
// only where a request may be repeated.
#include <gtest/gtest.h>

#include <QElapsedTimer>

#include "net/HttpClient.h"
#include "support/FakeHttpsServer.h"

namespace {

using plat::net::HttpClient;
using plat::net::TransportError;
using testsupport::FakeHttpsServer;
using testsupport::HttpAnswer;
using testsupport::HttpRequest;

HttpClient confiando() {
    HttpClient c;
    c.setExtraCaFile(FakeHttpsServer::caFile());
    c.setRetries(2, std::chrono::milliseconds(1));
    return c;
}

TEST(HttpClientTest, PostLevaCabecalhosECorpoETrazStatusECorpo) {
    FakeHttpsServer s;
    s.handler = [](const HttpRequest&) { return HttpAnswer{201, "{\"ok\":1}"}; };
    HttpClient c = confiando();
    c.setContentType("application/json");
    c.setHeader("token-sh", "abc");
    const auto r = c.post(QUrl(s.baseUrl() + "/api/v1/boletos/lote"), "[{\"a\":1}]");
    EXPECT_EQ(r.status, 201);
    EXPECT_EQ(r.body, "{\"ok\":1}");
    EXPECT_EQ(r.header("content-type"), "application/json");
    ASSERT_EQ(s.requests.size(), 1u);
    EXPECT_EQ(s.requests[0].method, "POST");
    EXPECT_EQ(s.requests[0].target, "/api/v1/boletos/lote");
    EXPECT_EQ(s.requests[0].header("token-sh"), "abc");
    EXPECT_EQ(s.requests[0].header("Content-Type"), "application/json");
    EXPECT_EQ(s.requests[0].body, "[{\"a\":1}]");
}

// A certificate nobody trusts, or the tests' one without its authority, is
// refused before any request (with its headers) is sent.
TEST(HttpClientTest, CertificadoSemAutoridadeConfiavelRecusadoAntesDoPedido) {
    struct Caso {
        FakeHttpsServer::Certificate certificado;
        bool comAutoridade;
    };
    for (const Caso c : {Caso{FakeHttpsServer::Certificate::Rogue, true},
                         Caso{FakeHttpsServer::Certificate::Trusted, false}}) {
        FakeHttpsServer s(c.certificado);
        HttpClient cliente;
        if (c.comAutoridade)
            cliente.setExtraCaFile(FakeHttpsServer::caFile());
        cliente.setHeader("token-sh", "segredo-que-nao-sai");
        EXPECT_THROW(cliente.get(QUrl(s.baseUrl() + "/x")), TransportError);
        EXPECT_TRUE(s.requests.empty());
        EXPECT_FALSE(s.received.contains("segredo-que-nao-sai"));
    }
}

TEST(HttpClientTest, EnderecoSemHttpsRecusado) {
    HttpClient c;
    EXPECT_THROW(c.get(QUrl("http://127.0.0.1:1/x")), TransportError);
}

TEST(HttpClientTest, SemRespostaDaTempoEsgotadoDepoisDoPrazo) {
    FakeHttpsServer s;
    s.handler = [](const HttpRequest&) {
        HttpAnswer a;
        a.silent = true;
        return a;
    };
    HttpClient c = confiando();
    c.setTimeout(std::chrono::milliseconds(300));
    QElapsedTimer relogio;
    relogio.start();
    try {
        c.get(QUrl(s.baseUrl() + "/lento"));
        FAIL() << "no time-out";
    } catch (const TransportError& e) {
        EXPECT_TRUE(e.timedOut());
        EXPECT_GE(relogio.elapsed(), 300);
        EXPECT_TRUE(e.message().contains("não respondeu em 0,3 segundos")) << e.what();
    }
    // A timed-out GET is not repeated: the caller's time limit holds. (On a
    // loaded machine the limit can pass before the request has arrived.)
    EXPECT_LE(s.requests.size(), 1u);
}

TEST(HttpClientTest, GetRepeteErro5xxPostNunca) {
    FakeHttpsServer s;
    int chamadas = 0;
    s.handler = [&](const HttpRequest&) {
        ++chamadas;
        return chamadas < 3 ? HttpAnswer{503, "ocupado"} : HttpAnswer{200, "pronto"};
    };
    HttpClient c = confiando();
    const auto r = c.get(QUrl(s.baseUrl() + "/consulta"));
    EXPECT_EQ(r.status, 200);
    EXPECT_EQ(r.body, "pronto");
    EXPECT_EQ(chamadas, 3);

    chamadas = 0;
    s.handler = [&](const HttpRequest&) {
        ++chamadas;
        return HttpAnswer{500, "falhou"};
    };
    EXPECT_EQ(c.post(QUrl(s.baseUrl() + "/lote"), "[]").status, 500);
    EXPECT_EQ(chamadas, 1);
    // Retries are bounded: the last 5xx comes back.
    chamadas = 0;
    EXPECT_EQ(c.get(QUrl(s.baseUrl() + "/consulta")).status, 500);
    EXPECT_EQ(chamadas, 3);
}

}  // namespace
