// The registration road when things go wrong: a title on two rows, another
// clerk, an include whose answer is lost, a PDF cut short or never ready,
// and numbers a double would round. Against the fake registration service
// over HTTPS signed by the tests' authority.
#include <gtest/gtest.h>

#include <QElapsedTimer>
#include <QFile>

#include "PlugBoletoFixture.h"
#include "net/HttpClient.h"

namespace PlugBoletoFalhasTest {

using testsupport::FakeHttpsServer;
using testsupport::HttpAnswer;
using testsupport::HttpRequest;
using testsupport::ScriptedDialogs;

const char kPdfInteiro[] = "%PDF-1.4\n% registrado\n%%EOF\n";
const QString kPerguntaReenvio = QStringLiteral("a resposta não chegou");

class PlugBoletoFalhasTest : public plugboletofixture::PlugBoletoFixture {
  protected:
    // What the tests had opened is removed with them.
    void TearDown() override {
        const std::vector<QStringList> arquivos = abertos;
        PlugBoletoFixture::TearDown();
        for (const QStringList& a : arquivos)
            QFile::remove(a.last());
    }

    // The service as it answers when all goes well; tests replace a part.
    HttpAnswer responde(const HttpRequest& r) override {
        const QString alvo = QString::fromUtf8(r.target);
        if (r.method == "POST" && alvo.endsWith("/api/v1/boletos/lote"))
            return inclusao ? inclusao(r)
                            : HttpAnswer{200,
                                         "{\"_dados\":{\"_sucesso\":[{\"idintegracao\":"
                                         "\"PB-NOVO\"}],\"_falha\":[]}}"};
        if (r.method == "POST" && alvo.endsWith("/api/v1/boletos/impressao/lote"))
            return impressao ? impressao(r)
                             : HttpAnswer{200, "{\"_dados\":{\"protocolo\":\"PROTO-1\"}}"};
        if (r.method == "GET" && alvo.contains("/api/v1/boletos/impressao/lote/"))
            return download ? download(r) : HttpAnswer{200, kPdfInteiro, "application/pdf"};
        if (r.method == "GET" && alvo.contains("/api/v1/boletos?IdIntegracao="))
            return HttpAnswer{200, "{\"_dados\":[{\"situacao\":\"EMITIDO\",\"idintegracao\":\"" +
                                       alvo.section('=', 1).toUtf8() + "\"}]}"};
        return HttpAnswer{404, "{}"};
    }

    int inclusoes() const {
        int n = 0;
        for (const HttpRequest& r : servidor->requests)
            n += r.method == "POST" && r.target.endsWith("/api/v1/boletos/lote");
        return n;
    }

    // One press of the registration: the title's rows as the dialog reads
    // them, handed to the include.
    QStringList inclui(qint64 chave) {
        auto* d = novoDialogo(chave);
        d->Q_ParametrosPlugBoleto.open();
        try {
            const QStringList falhas =
                boleto::IncluirBoletosPlugBoleto(d->Q_ParametrosPlugBoleto, d->Q_Obs_Banco);
            d->release();
            return falhas;
        } catch (...) {
            d->release();
            throw;
        }
    }

    // The dialog shown, the justification typed and the preview pressed.
    using PlugBoletoFixture::visualiza;
    void visualiza(qint64 chave) { visualiza(chave, "Reemissão pedida"); }

    std::unique_ptr<plat::Query> solicita(qint64 chave) {
        auto q = std::make_unique<plat::Query>();
        q->sql().setText(
            "SELECT sequencial_titulo_receber, valor, id_integracao_plugboleto FROM "
            "talda_fin.titulo_receber WHERE sequencial_titulo_receber = :CHAVE");
        q->paramByName("CHAVE").setAsInteger(chave);
        q->open();
        return q;
    }

    std::string registro(qint64 chave) {
        return sql(
            "select coalesce(id_integracao_plugboleto, '-') || '|' || "
            "case when inclusao_plugboleto_pendente is null then 'livre' else 'pendente' "
            "end from talda_fin.titulo_receber where sequencial_titulo_receber = " +
            std::to_string(chave));
    }
};

// A title linked to two invoices, at a bank that prints the invoice number,
// comes in two rows; its boleto is included once, and the id it gets stays.
TEST_F(PlugBoletoFalhasTest, TituloDeDuasNotasTemUmaInclusao) {
    sql("update talda_fin.banco set numero_documento_boleto = 'N' where codigo_banco = 341");
    sql("insert into talda_mat.nota_saida (sequencial_nota_saida, codigo_empresa, numero_nota) "
        "values (90601, 1, 4711), (90602, 1, 4712)");
    sql("insert into talda_fin.relacionamento_titulo_receber (id_relacionamento_titulo_receb, "
        "sequencial_titulo_receber, sequencial_nota_saida) values (90601, 90501, 90601), "
        "(90602, 90501, 90602)");
    {
        auto* d = novoDialogo(90501);
        d->Q_ParametrosPlugBoleto.open();
        EXPECT_EQ(d->Q_ParametrosPlugBoleto.recordCount(), 2);
        d->release();
    }
    int n = 0;
    inclusao = [&](const HttpRequest&) {
        return HttpAnswer{200, "{\"_dados\":{\"_sucesso\":[{\"idintegracao\":\"PB-" +
                                   QByteArray::number(++n) + "\"}],\"_falha\":[]}}"};
    };
    visualiza(90501);
    EXPECT_EQ(inclusoes(), 1);
    EXPECT_EQ(registro(90501), "PB-1|livre");
    EXPECT_EQ(boletosGuardados(90501), 1);
    EXPECT_EQ(abertos.size(), 1u);
}

// The id is read again from the database just before the include: a title
// another clerk registered after this one's rows were read is not sent.
TEST_F(PlugBoletoFalhasTest, TituloQueOutroCaixaRegistrouNaoEEnviado) {
    auto* d = novoDialogo(90502);
    d->Q_ParametrosPlugBoleto.open();
    sql("update talda_fin.titulo_receber set id_integracao_plugboleto = 'PB-OUTRO-CAIXA' "
        "where sequencial_titulo_receber = 90502");
    const QStringList falhas =
        boleto::IncluirBoletosPlugBoleto(d->Q_ParametrosPlugBoleto, d->Q_Obs_Banco);
    d->release();
    EXPECT_TRUE(falhas.isEmpty());
    EXPECT_EQ(inclusoes(), 0);
    EXPECT_EQ(registro(90502), "PB-OUTRO-CAIXA|livre");
}

// An include whose answer never came whole may have been registered: the
// next press does not send it blind but asks, and sends it only on a yes.
// An include the service surely never got (its certificate was refused)
// leaves nothing behind.
TEST_F(PlugBoletoFalhasTest, InclusaoSemRespostaNaoEReenviadaAsCegas) {
    qputenv("COBRANCA_PLUGBOLETO_TIMEOUT_MS", "400");
    HttpAnswer muda;
    muda.silent = true;
    HttpAnswer cortada{200, "{\"_dados\":{\"_sucesso\":[{\"idintegracao\":\"PB-"};
    cortada.announcedLength = 10000;
    struct Caso {
        const char* nome;
        HttpAnswer resposta;
        bool servidorEstranho;
        const char* aviso;
        bool pergunta;
    };
    const Caso casos[] = {
        {"sem resposta", muda, false, nullptr, true},
        {"cortada", cortada, false, nullptr, true},
        {"quebrada", HttpAnswer{200, "<html>Gateway</html>", "text/html"}, false, nullptr, true},
        {"502", HttpAnswer{502, "{}"}, false, "respondeu com o status 502", true},
        {"certificado recusado", HttpAnswer{}, true, nullptr, false},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        sql("update talda_fin.titulo_receber set id_integracao_plugboleto = null, "
            "inclusao_plugboleto_pendente = null where sequencial_titulo_receber = 90502");
        FakeHttpsServer estranho(FakeHttpsServer::Certificate::Rogue);
        if (c.servidorEstranho)
            configura(estranho);
        inclusao = [&](const HttpRequest&) { return c.resposta; };
        {
            ScriptedDialogs dialogs;
            if (c.aviso)
                dialogs.expect(c.aviso);
            try {
                inclui(90502);
            } catch (const plat::Error&) {
            }
            EXPECT_FALSE(dialogs.pending());
        }
        configura(*servidor);
        qputenv("COBRANCA_PLUGBOLETO_TIMEOUT_MS", "400");
        inclusao = nullptr;
        const int enviadas = inclusoes();
        EXPECT_EQ(registro(90502), c.pergunta ? "-|pendente" : "-|livre");
        if (c.pergunta) {
            ScriptedDialogs dialogs;
            dialogs.expect(kPerguntaReenvio, plat::mrNo);
            const QStringList falhas = inclui(90502);
            EXPECT_FALSE(dialogs.pending());
            EXPECT_EQ(inclusoes(), enviadas);
            ASSERT_EQ(falhas.size(), 1);
            EXPECT_TRUE(falhas[0].contains("33002000123 não foi incluído"))
                << falhas[0].toStdString();
            EXPECT_EQ(registro(90502), "-|pendente");

            dialogs.expect(kPerguntaReenvio, plat::mrYes);
            EXPECT_TRUE(inclui(90502).isEmpty());
            EXPECT_FALSE(dialogs.pending());
        } else {
            EXPECT_TRUE(inclui(90502).isEmpty());
        }
        EXPECT_EQ(inclusoes(), enviadas + 1);
        EXPECT_EQ(registro(90502), "PB-NOVO|livre");
    }
}

// A PDF cut short, in transit or without its "%%EOF" trailer, is refused by
// both downloads: nothing is stored with the title and nothing is opened.
TEST_F(PlugBoletoFalhasTest, PdfIncompletoNaoEGuardadoNemAberto) {
    sql("update talda_fin.titulo_receber set id_integracao_plugboleto = 'PB-CORTE' "
        "where sequencial_titulo_receber = 90502");
    HttpAnswer cortado{200, QByteArray("%PDF-1.4\n") + QByteArray(491, 'x'), "application/pdf"};
    cortado.announcedLength = 10000;
    const HttpAnswer semFim{200, "%PDF-1.4\n1 0 obj<</Type/Catalog>>endobj\n", "application/pdf"};
    for (const HttpAnswer& resposta : {cortado, semFim}) {
        SCOPED_TRACE(resposta.announcedLength);
        download = [&](const HttpRequest&) { return resposta; };
        auto q = solicita(90502);
        EXPECT_THROW(boleto::ImprimirBoletosPlugBoleto(*q, "FINANCEIRO", "TITULOS_RECEBER", "x"),
                     plat::Error);
        ScriptedDialogs dialogs;
        dialogs.expect("Ocorreu algum Erro ao Solicitar o Processo de Geração de Boletos.");
        EXPECT_THROW(boleto::ImprimirLoteBoletosPlugBoleto(*q, "Open"), plat::SilentAbort);
        EXPECT_FALSE(dialogs.pending());
        EXPECT_EQ(boletosGuardados(90502), 0);
        EXPECT_TRUE(abertos.empty());
    }
}

// The PDF wait has a deadline on the time it takes, requests included: a
// service that never answers, or answers slowly with errors worth retrying,
// does not hold the window past the limit.
TEST_F(PlugBoletoFalhasTest, DownloadLentoParaNoLimite) {
    sql("update talda_fin.titulo_receber set id_integracao_plugboleto = 'PB-LENTO' "
        "where sequencial_titulo_receber = 90502");
    // The first wait of 5 s passes at once through the recorder, so one
    // second is left for the requests.
    qputenv("COBRANCA_PLUGBOLETO_LIMITE_PDF_MS", "6000");
    HttpAnswer muda;
    muda.silent = true;
    HttpAnswer lenta{503, "ocupado"};
    lenta.delayMs = 400;
    for (const HttpAnswer& resposta : {muda, lenta}) {
        SCOPED_TRACE(resposta.silent ? "muda" : "lenta");
        esperas.clear();
        download = [&](const HttpRequest&) { return resposta; };
        auto q = solicita(90502);
        QElapsedTimer relogio;
        relogio.start();
        try {
            boleto::ImprimirBoletosPlugBoleto(*q, "FINANCEIRO", "TITULOS_RECEBER", "x");
            FAIL() << "a PDF that never came was taken";
        } catch (const plat::Error& e) {
            EXPECT_TRUE(e.message().contains("não ficou pronto")) << e.what();
        }
        // Without the deadline a silent service holds the window for the
        // request's own 60-second time-out; the bound leaves room for a slow
        // (sanitizer) build's first secure connection.
        EXPECT_LT(relogio.elapsed(), 5000);
        EXPECT_EQ(esperas, std::vector<int>{5000});
        EXPECT_EQ(boletosGuardados(90502), 0);
    }
}

// The service's id and protocol written as JSON numbers are read from the
// answer's own characters: no digit of a long id is lost, no fraction rounded.
TEST_F(PlugBoletoFalhasTest, IdEProtocoloNumericosLidosDigitoADigito) {
    inclusao = [](const HttpRequest&) {
        return HttpAnswer{200,
                          "{\"_dados\":{\"_sucesso\":[{\"idintegracao\":9007199254740993}],"
                          "\"_falha\":[]}}"};
    };
    impressao = [](const HttpRequest&) {
        return HttpAnswer{200, "{\"_dados\":{\"situacao\":\"PROCESSANDO\",\"protocolo\":2.5}}"};
    };
    visualiza(90502);
    EXPECT_EQ(registro(90502), "9007199254740993|livre");
    std::vector<QByteArray> alvos;
    for (const HttpRequest& r : servidor->requests) {
        if (r.method == "GET" && r.target.contains("/impressao/lote/"))
            alvos.push_back(r.target);
        if (r.method == "POST" && r.target.endsWith("/impressao/lote")) {
            EXPECT_TRUE(r.body.endsWith("\"Boletos\":[9007199254740993]}")) << r.body.data();
        }
    }
    EXPECT_EQ(alvos, (std::vector<QByteArray>{"/api/v1/boletos/impressao/lote/2.5",
                                              "/api/v1/boletos/impressao/lote/2.5"}));
    EXPECT_EQ(boletosGuardados(90502), 1);
}

}  // namespace PlugBoletoFalhasTest
