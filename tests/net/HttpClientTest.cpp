// The HTTPS client against a fake server of the tests' authority: headers,
// status and body both ways, peers always verified, time-outs, and retries
// only where a request may be repeated.
#include <gtest/gtest.h>

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>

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

// An answer that breaks off after its status, 500 of the 10,000 bytes it
// announced, is no answer: a GET tries again and then fails, a POST fails at
// once, and neither hands the part back.
TEST(HttpClientTest, RespostaCortadaDepoisDoStatusEErro) {
    FakeHttpsServer s;
    int chamadas = 0;
    s.handler = [&](const HttpRequest&) {
        ++chamadas;
        HttpAnswer a{200, "%PDF-1.4\n" + QByteArray(490, 'x'), "application/pdf"};
        a.announcedLength = 10000;
        return a;
    };
    HttpClient c = confiando();
    const QUrl url(s.baseUrl() + "/impressao/lote/P1");
    struct Caso {
        bool get;
        int chamadas;
    };
    for (const Caso caso : {Caso{true, 3}, Caso{false, 1}}) {
        SCOPED_TRACE(caso.get ? "GET" : "POST");
        chamadas = 0;
        try {
            const auto r = caso.get ? c.get(url) : c.post(url, "[]");
            FAIL() << "a cut answer came back with status " << r.status << " and " << r.body.size()
                   << " bytes";
        } catch (const TransportError& e) {
            EXPECT_FALSE(e.timedOut());
            EXPECT_TRUE(e.transient());
            EXPECT_TRUE(e.mayHaveArrived());
            EXPECT_TRUE(e.message().contains(s.baseUrl())) << e.what();
        }
        EXPECT_EQ(chamadas, caso.chamadas);
    }
}

// Within a deadline no try outlasts it, whatever the client's own time-out
// and retries would allow.
TEST(HttpClientTest, GetDentroDoPrazo) {
    struct Caso {
        const char* nome;
        HttpAnswer resposta;
    };
    HttpAnswer muda;
    muda.silent = true;
    HttpAnswer lenta{503, "ocupado"};
    lenta.delayMs = 250;
    for (const Caso& caso : {Caso{"muda", muda}, Caso{"lenta", lenta}}) {
        SCOPED_TRACE(caso.nome);
        FakeHttpsServer s;
        HttpClient c;
        c.setExtraCaFile(FakeHttpsServer::caFile());
        c.setTimeout(std::chrono::seconds(5));
        c.setRetries(3, std::chrono::milliseconds(300));
        // The first secure connection loads the authorities, which a slow
        // (sanitizer) build takes seconds over: done before the clock starts.
        s.handler = [](const HttpRequest&) { return HttpAnswer{200, "pronto"}; };
        ASSERT_EQ(c.get(QUrl(s.baseUrl() + "/aquece")).status, 200);
        s.handler = [&](const HttpRequest&) { return caso.resposta; };
        QElapsedTimer relogio;
        relogio.start();
        try {
            const auto r = c.get(QUrl(s.baseUrl() + "/consulta"), QDeadlineTimer(700));
            EXPECT_EQ(r.status, 503);
        } catch (const TransportError& e) {
            EXPECT_TRUE(e.timedOut()) << e.what();
        }
        EXPECT_LT(relogio.elapsed(), 2500);
    }
}

// The extra CA file adds to the system's authorities instead of replacing
// them: with a site's file set, a peer certified by the system's store (here
// a store named by OpenSSL's SSL_CERT_FILE or SSL_CERT_DIR) is taken, and one
// nobody certifies is not.
TEST(HttpClientTest, ArquivoDeAutoridadesSomaAsDoSistema) {
    const QString tls = QStringLiteral(COBRANCA_SOURCE_DIR "/tests/net/tls/");
    QTemporaryDir pastaDoSistema;
    ASSERT_TRUE(QFile::copy(tls + "ca.pem", pastaDoSistema.filePath("ca.pem")));
    struct Caso {
        const char* variavel;
        QString sistema;
        QString arquivo;
        FakeHttpsServer::Certificate certificado;
        bool aceito;
    };
    using C = FakeHttpsServer::Certificate;
    const Caso casos[] = {
        {"SSL_CERT_FILE", tls + "ca.pem", tls + "site-ca.pem", C::Trusted, true},
        {"SSL_CERT_DIR", pastaDoSistema.path(), tls + "site-ca.pem", C::Trusted, true},
        {"SSL_CERT_FILE", tls + "ca.pem", tls + "site-ca.pem", C::Rogue, false},
        {"SSL_CERT_FILE", QString(), tls + "site-ca.pem", C::Trusted, false},
        {"SSL_CERT_FILE", tls + "ca.pem", QString(), C::Trusted, true},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.variavel + (" " + c.sistema + " + " + c.arquivo).toStdString());
        if (!c.sistema.isEmpty())
            qputenv(c.variavel, c.sistema.toUtf8());
        FakeHttpsServer s(c.certificado);
        s.handler = [](const HttpRequest&) { return HttpAnswer{200, "ok"}; };
        HttpClient cliente;
        cliente.setExtraCaFile(c.arquivo);
        cliente.setRetries(0, std::chrono::milliseconds(0));
        bool aceito = false;
        try {
            aceito = cliente.get(QUrl(s.baseUrl() + "/x")).body == "ok";
        } catch (const TransportError& e) {
            EXPECT_FALSE(e.mayHaveArrived()) << e.what();
        }
        qunsetenv(c.variavel);
        EXPECT_EQ(aceito, c.aceito);
        EXPECT_EQ(s.requests.size(), c.aceito ? 1u : 0u);
    }
}

}  // namespace
