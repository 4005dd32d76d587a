// The boleto issue dialog on the registration road, against a fake
// registration service over HTTPS signed by the tests' authority: what each
// request carries, what each answer writes, and what the user is told.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QUrlQuery>

#include "PlugBoletoFixture.h"
#include "boleto/U_EdocImpressaoBoleto.h"
#include "boleto/U_MapeamentoDadosPlugBoleto.h"
#include "frame/U_TALDA.h"
#include "net/JsonWriter.h"
#include "ui/Clock.h"

namespace {

using testsupport::FakeHttpsServer;
using testsupport::HttpAnswer;
using testsupport::HttpRequest;
using testsupport::ScriptedDialogs;
using testsupport::ScriptedModalDriver;

// The zero byte and 0xFF show whether the PDF is carried as bytes: text handling would cut it at
// the first or change the second.
const char kPdfBytes[] = "%PDF-1.4\n% registrado\x00\xff\n%%EOF\n";
// The size is given because a QByteArray built from the bare pointer would stop at the zero byte.
// The 1 taken off is the literal's own terminator.
const QByteArray kPdf(kPdfBytes, sizeof(kPdfBytes) - 1);

QByteArray json(const char* texto) {
    return QByteArray(texto);
}

// The top-level keys of a JSON object text, in the order written.
QStringList chavesNaOrdem(const QString& objeto) {
    // QJsonObject does not keep the order in which keys were written, so it only supplies the
    // names and the order comes from each key's position in the text. The search includes both
    // quotes and the colon, so a key that is part of a longer one, or a value with the same text,
    // is not taken for it. This needs text with no space before the colon.
    const QJsonObject o = QJsonDocument::fromJson(objeto.toUtf8()).object();
    QList<QPair<qsizetype, QString>> posicoes;
    for (const QString& k : o.keys())
        posicoes.append({objeto.indexOf(QLatin1Char('"') + k + QStringLiteral("\":")), k});
    std::sort(posicoes.begin(), posicoes.end());
    QStringList chaves;
    for (const auto& p : posicoes)
        chaves << p.second;
    return chaves;
}

class PlugBoletoTest : public plugboletofixture::PlugBoletoFixture {
  protected:
    // The service as it answers when all goes well; tests replace a part.
    HttpAnswer responde(const HttpRequest& r) override {
        const QString alvo = QString::fromUtf8(r.target);
        // The print address does not match here, as it ends in "/impressao/lote" and not in
        // "/boletos/lote". The standard answer gives the id PB90501 whatever title was sent.
        if (r.method == "POST" && alvo.endsWith("/api/v1/boletos/lote"))
            return inclusao
                       ? inclusao(r)
                       : HttpAnswer{200, json("{\"_status\":\"sucesso\",\"_dados\":{\"_sucesso\":"
                                              "[{\"idintegracao\":\"PB90501\",\"situacao\":"
                                              "\"SALVO\"}],\"_falha\":[]}}")};
        if (r.method == "POST" && alvo.endsWith("/api/v1/boletos/impressao/lote"))
            return impressao ? impressao(r)
                             : HttpAnswer{200, json("{\"_status\":\"sucesso\",\"_dados\":{"
                                                    "\"situacao\":\"PROCESSANDO\",\"protocolo\":"
                                                    "\"PROTO-1\"}}")};
        if (r.method == "GET" && alvo.contains("/api/v1/boletos/impressao/lote/"))
            return download ? download(r) : HttpAnswer{200, kPdf, "application/pdf"};
        if (r.method == "GET" && alvo.contains("/api/v1/boletos?")) {
            const QUrlQuery q(QUrl(alvo).query());
            // Two queries differ only in the case of their first letter, and QUrlQuery tells them
            // apart: "idIntegracao" asks why one boleto failed, "IdIntegracao" asks for the
            // situation of a list of ids.
            if (q.hasQueryItem("idIntegracao"))
                return HttpAnswer{200, json("{\"_dados\":[{\"motivo\":\"CEP do pagador "
                                            "inválido\"}]}")};
            QJsonArray dados;
            // The value is decoded before it is split, so each id comes back in its plain form, as
            // the caller knows it. The standard answer reports each one as EMITIDO, which lets the
            // print request go ahead.
            for (const QString& id :
                 q.queryItemValue("IdIntegracao", QUrl::FullyDecoded).split(','))
                dados.append(QJsonObject{{"situacao", "EMITIDO"}, {"idintegracao", id}});
            return HttpAnswer{200, QJsonDocument(QJsonObject{{"_dados", dados}}).toJson()};
        }
        return HttpAnswer{404, "{}"};
    }

    // Gives the method and path of each request in order of arrival. The query is cut off, so
    // tests that care about the ids look at the target itself.
    std::vector<QString> caminhos() const {
        std::vector<QString> r;
        for (const HttpRequest& q : servidor->requests) {
            QString alvo = QString::fromUtf8(q.target);
            alvo.remove(QRegularExpression("\\?.*$"));
            r.push_back(QString::fromLatin1(q.method) + ' ' + alvo);
        }
        return r;
    }
};

TEST_F(PlugBoletoTest, VisualizaRegistraGuardaEAbreOPdfDoServico) {
    // Output is captured around the whole press, so that a token written to either stream at any
    // step would be found.
    testing::internal::CaptureStdout();
    testing::internal::CaptureStderr();
    visualiza(90501, "Reemissão pedida");
    const std::string saida =
        testing::internal::GetCapturedStdout() + testing::internal::GetCapturedStderr();
    EXPECT_EQ(saida.find(kToken), std::string::npos);

    // One press makes two rounds after the include. The first asks for the situation, requests the
    // print and downloads the PDF stored with the title; the second does the same for the PDF that
    // is opened. A change that merges or reorders the rounds shows up here.
    EXPECT_EQ(caminhos(),
              (std::vector<QString>{"POST /api/v1/boletos/lote", "GET /api/v1/boletos",
                                    "POST /api/v1/boletos/impressao/lote",
                                    "GET /api/v1/boletos/impressao/lote/PROTO-1",
                                    "GET /api/v1/boletos", "POST /api/v1/boletos/impressao/lote",
                                    "GET /api/v1/boletos/impressao/lote/PROTO-1"}));
    // The download and the situation queries carry the credentials too, not just the two posts.
    for (const HttpRequest& r : servidor->requests) {
        EXPECT_EQ(r.header("token-sh"), kToken);
        EXPECT_EQ(r.header("cnpj-sh"), "11222333000181");
        EXPECT_EQ(r.header("cnpj-cedente"), "44555666000172");
        EXPECT_EQ(r.header("content-type"), "application/json");
    }
    EXPECT_EQ(servidor->requests[1].target, "/api/v1/boletos?IdIntegracao=PB90501");
    // Each round waits before its first download: 5 s for the stored copy, 6 s for the one to
    // open. Both PDFs came at the first try, so no further wait follows.
    EXPECT_EQ(esperas, (std::vector<int>{5000, 6000}));

    // The include: one boleto in an array, keys in the map's order, the
    // message lines after them, the name in Windows-1252 without "Á".
    const QByteArray corpo = servidor->requests[0].body;
    // Looked for in the raw bytes, since 0xC9 is "É" in Windows-1252 and would be two bytes in
    // UTF-8. The space after it also ends the hex escape in the C++ literal. The "Á" of the
    // surname has already become "A".
    EXPECT_TRUE(corpo.contains("\"SacadoNome\":\"JOS\xC9 D'AVILA\""));
    // Qt parses JSON from UTF-8 only, so the body is converted first.
    const QJsonDocument doc =
        QJsonDocument::fromJson(plat::net::fromUtf8OrWindows1252(corpo).toUtf8());
    ASSERT_TRUE(doc.isArray());
    ASSERT_EQ(doc.array().size(), 1);
    const QJsonObject b = doc.array().at(0).toObject();
    // Takes off the array's brackets to leave the object's text, which works because the array was
    // just shown to hold one boleto.
    const QString textoObjeto = plat::net::fromUtf8OrWindows1252(corpo).mid(1).chopped(1);
    QStringList esperadas;
    const boleto::TListaMapeamento& mapa = boleto::MapeamentoTitulo();
    for (int i = 0; i < mapa.Count(); ++i)
        esperadas << mapa.Entrada(i).NomeColunaAPI();
    ASSERT_EQ(esperadas.size(), 58);
    // Two message lines have text, so two keys follow the 58 of the map.
    esperadas << "TituloMensagem01"
              << "TituloMensagem02";
    EXPECT_EQ(chavesNaOrdem(textoObjeto), esperadas);
    EXPECT_EQ(b.value("TituloLocalPagamento").toString(), "");  // Itaú has none in the demo
    EXPECT_EQ(b.value("TituloValor").toString(), "1.234,50");
    EXPECT_EQ(b.value("CedenteContaNumero").toString(), "33001");
    EXPECT_EQ(b.value("CedenteContaCodigoBanco").toString(), "341");
    EXPECT_EQ(b.value("SacadoCPFCNPJ").toString(), "12345678000195");
    EXPECT_EQ(b.value("SacadoEnderecoLogradouro").toString(), "Avenida da Cobrança");
    EXPECT_EQ(b.value("SacadoEnderecoCep").toString(), "14090010");
    EXPECT_EQ(b.value("SacadoEnderecoPais").toString(), "Brasil");
    EXPECT_EQ(b.value("SacadoEmail").toString(), "financeiro@empresa.example.com.br");
    EXPECT_EQ(b.value("TituloNossoNumero").toString(), "90001");
    EXPECT_EQ(b.value("TituloDataVencimento").toString(), "20/01/2027");
    EXPECT_EQ(b.value("TituloPrazoProtesto").toString(), "5");
    EXPECT_EQ(b.value("TituloCodDesconto").toString(), "");
    // This line is exactly 70 characters long, the most a line may hold, so the period that ended
    // its sentence is cut off.
    EXPECT_EQ(b.value("TituloMensagem01").toString(),
              "Nao receber apos 30 dias do vencimento, Sujeito a Protesto apos 5 dias");
    // 24,69 is 2 per cent of the title's 1.234,50.
    EXPECT_EQ(b.value("TituloMensagem02").toString(), "Multa de R$ 24,69 apos o vencimento.");

    // The print request and the stored result.
    EXPECT_EQ(servidor->requests[2].body, "{\"TipoImpressao\":0,\"Boletos\":[\"PB90501\"]}");
    // The include also writes tipo_remessa, which stays null when the include is refused, as
    // RespostasDaInclusao checks.
    EXPECT_EQ(sql("select id_integracao_plugboleto || '|' || tipo_remessa || '|' || "
                  "numero_titulo_banco from talda_fin.titulo_receber where "
                  "sequencial_titulo_receber = 90501"),
              "PB90501|PM|90001");
    EXPECT_EQ(boletosGuardados(90501), 1);
    // The file name carries the day from the application's clock, so the expected name is built
    // from the same clock.
    const QString hoje = plat::Clock::now().date().toString("dd-MM-yyyy");
    EXPECT_EQ(sql("select nome_arquivo || '|' || origem || '|' || valor_boleto || '|' || "
                  "justificativa from talda_fin.titulo_receber_boleto where "
                  "sequencial_titulo_receber = 90501"),
              "pb_" + hoje.toStdString() + "_PB90501.pdf|M|1234.50|Reemissão pedida");
    // Compared in hex, so that the zero byte and 0xFF count as well.
    EXPECT_EQ(sql("select encode(boleto_impresso, 'hex') from talda_fin.titulo_receber_boleto "
                  "where sequencial_titulo_receber = 90501"),
              kPdf.toHex().toStdString());

    // The run's PDF, in the temporary folder under a name of its own, opened.
    ASSERT_EQ(abertos.size(), 1u);
    // A preview goes to the viewer; the "Print" action goes to lp instead.
    EXPECT_EQ(abertos[0][0], "xdg-open");
    EXPECT_TRUE(abertos[0][1].startsWith(QDir::tempPath() + "/MORVANTIPlugBoleto_"))
        << abertos[0][1].toStdString();
    EXPECT_EQ(conteudoAberto, kPdf);
    // The opened file stays in the temporary folder, so the test removes it.
    QFile::remove(abertos[0][1]);
}

// Every include answer but a success writes nothing on the title, and each
// is told; an include is sent once, whatever came back.
TEST_F(PlugBoletoTest, RespostasDaInclusao) {
    // For each status and body, avisos holds the dialogs in the order they must appear, and falha
    // a part of the text returned for the title.
    struct Caso {
        int status;
        const char* corpo;
        std::vector<QString> avisos;
        const char* falha;
    };
    const QString obrigatorios =
        " Boleto 33002000123 não Gerado, Verifique os campos Cedente Conta Número, Cedente "
        "Código Banco e/ou Cedente Convenio Número. Campos Obrigatórios.";
    // A refusal inside a 200 shows no dialog: its erros object comes back, without the braces, in
    // the returned text. A 400 shows the body first and then the list of required fields, 403 has
    // a message of its own, and the other statuses share one that quotes the number. The cases use
    // one title with no reset between them. A 502 is known to leave a title pending, so that the
    // next include asks first; keep a server error last.
    const Caso casos[] = {
        {200,
         "{\"_dados\":{\"_sucesso\":[],\"_falha\":[{\"_erro\":{\"erros\":{\"SacadoCEP\":"
         "\"inválido\"}}}]}}",
         {},
         "Ocorreu um erro:\"SacadoCEP\":\"inválido\""},
        {400,
         "{\"_mensagem\":\"campos obrigatórios\"}",
         {"{\"_mensagem\":\"campos obrigatórios\"}", obrigatorios},
         "Boleto com o título nosso número 33002000123 não foi incluído. Verifique"},
        {403,
         "{}",
         {" Boleto 33002000123 não Gerado, Número do Banco, Conta e/ou Dígito Verificador "
          "Inválidos. "},
         "Número do Banco, Conta e/ou Dígito Verificador Inválidos."},
        {401,
         "{}",
         {" Boleto 33002000123 não Gerado, o serviço de boletos respondeu com o status 401."},
         "status 401"},
        {500,
         "erro interno",
         {" Boleto 33002000123 não Gerado, o serviço de boletos respondeu com o status 500."},
         "status 500"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.status);
        // Cleared in each round, so that the count of one below proves there was no second
        // attempt, even after a 500.
        servidor->requests.clear();
        inclusao = [&](const HttpRequest&) { return HttpAnswer{c.status, c.corpo}; };
        auto* d = novoDialogo(90502);
        // The include works on the rows of this query, so it is opened here in place of the
        // dialog's button.
        d->Q_ParametrosPlugBoleto.open();
        ScriptedDialogs dialogs;
        for (const QString& a : c.avisos)
            dialogs.expect(a);
        const QStringList falhas =
            boleto::IncluirBoletosPlugBoleto(d->Q_ParametrosPlugBoleto, d->Q_Obs_Banco);
        d->release();
        // Nothing pending means that each expected dialog was shown.
        EXPECT_FALSE(dialogs.pending());
        ASSERT_EQ(falhas.size(), 1);
        EXPECT_TRUE(falhas[0].contains(QString::fromUtf8(c.falha))) << falhas[0].toStdString();
        EXPECT_EQ(servidor->requests.size(), 1u);
        // Two dashes mean that both columns are still null.
        EXPECT_EQ(sql("select coalesce(id_integracao_plugboleto, '-') || coalesce(tipo_remessa, "
                      "'-') from talda_fin.titulo_receber where sequencial_titulo_receber = "
                      "90502"),
                  "--");
    }
}

// Quotes and backslashes in a name must be escaped, or the whole body stops being JSON. The
// database holds the name with a single backslash. It comes back from the parser with both
// characters intact and only "Á" changed.
TEST_F(PlugBoletoTest, NomeComAspasEBarraVaiComoJsonValido) {
    sql("update talda_fin.cliente set razao_social = 'Loja \"Central\" \\ Ávila' "
        "where codigo_cliente = 90501");
    auto* d = novoDialogo(90502);
    d->Q_ParametrosPlugBoleto.open();
    const QString texto = boleto::MontarJsonBoletos(&d->Q_ParametrosPlugBoleto,
                                                    boleto::MapeamentoTitulo(), &d->Q_Obs_Banco);
    d->release();
    QJsonParseError erro{};
    const QJsonDocument doc = QJsonDocument::fromJson(texto.toUtf8(), &erro);
    // On a parse error the text is printed and the test stops, as the check below would tell
    // nothing.
    ASSERT_EQ(erro.error, QJsonParseError::NoError) << texto.toStdString();
    EXPECT_EQ(doc.array().at(0).toObject().value("SacadoNome").toString(),
              "Loja \"Central\" \\ Avila");
}

// A title that already has an id skips the include. The first request is then the situation query,
// and the stored id is the one printed.
TEST_F(PlugBoletoTest, TituloJaRegistradoNaoEIncluidoDeNovo) {
    sql("update talda_fin.titulo_receber set id_integracao_plugboleto = 'PB-ANTIGO' "
        "where sequencial_titulo_receber = 90502");
    visualiza(90502, "Segunda via pedida");
    ASSERT_FALSE(servidor->requests.empty());
    EXPECT_EQ(caminhos().front(), "GET /api/v1/boletos");
    EXPECT_EQ(servidor->requests.front().target, "/api/v1/boletos?IdIntegracao=PB-ANTIGO");
    EXPECT_EQ(servidor->requests[1].body, "{\"TipoImpressao\":0,\"Boletos\":[\"PB-ANTIGO\"]}");
    EXPECT_EQ(boletosGuardados(90502), 1);
    EXPECT_EQ(abertos.size(), 1u);
}

// Ids go into the address percent-encoded, and an id of digits goes into the
// print request as the number it is, digit for digit.
TEST_F(PlugBoletoTest, IdsCodificadosNoEnderecoENumerosInteiros) {
    // Twenty digits do not fit a 64-bit integer, and a double would round them, so the id can only
    // arrive whole if it is copied as text.
    sql("update talda_fin.titulo_receber set id_integracao_plugboleto = '98765432109876543210' "
        "where sequencial_titulo_receber = 90502");
    // Space, "&" and "=" would break the query, so they go as %20, %26 and %3D. The comma between
    // two ids is a separator and stays as it is.
    sql("update talda_fin.titulo_receber set id_integracao_plugboleto = 'a b&c=d' "
        "where sequencial_titulo_receber = 90501");
    plat::Query q;
    // The order is fixed so that the list of ids in the address and in the body can be compared as
    // text.
    q.sql().setText(
        "SELECT sequencial_titulo_receber, valor, id_integracao_plugboleto FROM "
        "talda_fin.titulo_receber WHERE sequencial_titulo_receber IN (90501, 90502) "
        "ORDER BY 1");
    q.open();
    boleto::ImprimirLoteBoletosPlugBoleto(q, "Print");
    ASSERT_GE(servidor->requests.size(), 2u);
    EXPECT_EQ(servidor->requests[0].target,
              "/api/v1/boletos?IdIntegracao=a%20b%26c%3Dd,98765432109876543210");
    // The same two ids in the body: the first is a JSON string with its characters unencoded, the
    // second a bare number.
    EXPECT_EQ(servidor->requests[1].body,
              "{\"TipoImpressao\":0,\"Boletos\":[\"a b&c=d\",98765432109876543210]}");
    ASSERT_EQ(abertos.size(), 1u);
    EXPECT_EQ(abertos[0][0], "lp");
    QFile::remove(abertos[0].last());
}

TEST_F(PlugBoletoTest, ImpressaoEmFalhaMostraOMotivoENaoGuarda) {
    sql("update talda_fin.titulo_receber set id_integracao_plugboleto = 'PB-FALHO' "
        "where sequencial_titulo_receber = 90502");
    // The failure comes with status 200: _dados is a text with FALHA in it where a good answer has
    // an object with the protocol.
    impressao = [](const HttpRequest&) {
        return HttpAnswer{200, "{\"_status\":\"erro\",\"_dados\":\"FALHA ao gerar\"}"};
    };
    plat::Query q;
    q.sql().setText(
        "SELECT sequencial_titulo_receber, valor, id_integracao_plugboleto FROM "
        "talda_fin.titulo_receber WHERE sequencial_titulo_receber = 90502");
    q.open();
    ScriptedDialogs dialogs;
    dialogs.expect(
        "Atenção! Boleto em situação de Falha, por favor, verifique os dados do título.");
    dialogs.expect("CEP do pagador inválido");
    // The user has already been told by the two dialogs, so the call ends with a SilentAbort,
    // which carries no further message.
    EXPECT_THROW(boleto::ImprimirBoletosPlugBoleto(q, "FINANCEIRO", "TITULOS_RECEBER", "x"),
                 plat::SilentAbort);
    EXPECT_FALSE(dialogs.pending());
    // The last request is the one for the reason, so no download was tried.
    EXPECT_EQ(servidor->requests.back().target, "/api/v1/boletos?idIntegracao=PB-FALHO");
    EXPECT_EQ(boletosGuardados(90502), 0);
}

// The PDF is fetched again until it is one; one that never comes is told
// and nothing is stored. No wait that would end past the limit is begun.
TEST_F(PlugBoletoTest, DownloadEsperaOPdfAteOLimite) {
    sql("update talda_fin.titulo_receber set id_integracao_plugboleto = 'PB-LENTO' "
        "where sequencial_titulo_receber = 90502");
    // Only the sum of the waits matters here, as none is really slept. The waits are 5000, 2000
    // and 2000 ms, 9000 in all; another 2000 would reach 11000, past the limit of 10000, so at
    // most three downloads are made.
    qputenv("COBRANCA_PLUGBOLETO_LIMITE_PDF_MS", "10000");
    plat::Query q;
    q.sql().setText(
        "SELECT sequencial_titulo_receber, valor, id_integracao_plugboleto FROM "
        "talda_fin.titulo_receber WHERE sequencial_titulo_receber = 90502");
    q.open();
    int pedidos = 0;
    download = [&](const HttpRequest&) {
        // A 200 is not enough: the body must be a PDF. The first two answers are JSON, so the
        // third request gets the file, still within the limit.
        return ++pedidos <= 2 ? HttpAnswer{200, "{\"_dados\":\"processando\"}"}
                              : HttpAnswer{200, kPdf, "application/pdf"};
    };
    boleto::ImprimirBoletosPlugBoleto(q, "GESTAO_VENDAS", "TITULOS_RECEBER", "Pedido da loja");
    EXPECT_EQ(pedidos, 3);
    EXPECT_EQ(esperas, (std::vector<int>{5000, 2000, 2000}));
    EXPECT_EQ(boletosGuardados(90502), 1);
    // The origin GESTAO_VENDAS is stored as "A"; a preview from the dialog is stored as "M".
    EXPECT_EQ(sql("select origem || '|' || justificativa from talda_fin.titulo_receber_boleto "
                  "where sequencial_titulo_receber = 90502"),
              "A|Pedido da loja");

    // Starting at -100 keeps this count apart from the first one: three requests end at -97. The
    // recorded waits are cleared for the same reason.
    pedidos = -100;
    esperas.clear();
    // A 404 is treated as not ready yet and asked again, up to the same limit.
    download = [&](const HttpRequest&) {
        ++pedidos;
        return HttpAnswer{404, "{}"};
    };
    try {
        boleto::ImprimirBoletosPlugBoleto(q, "FINANCEIRO", "TITULOS_RECEBER", "x");
        FAIL() << "a PDF that never came was taken";
    } catch (const plat::Error& e) {
        EXPECT_TRUE(e.message().contains("não ficou pronto")) << e.what();
    }
    EXPECT_EQ(pedidos, -97);
    EXPECT_EQ(esperas, (std::vector<int>{5000, 2000, 2000}));
    // The one boleto is from the first half; the second added none.
    EXPECT_EQ(boletosGuardados(90502), 1);
}

// An origin that is not known does not stop the boleto from being stored, but origem and
// justificativa stay null, so the text passed in is dropped.
TEST_F(PlugBoletoTest, OrigemDesconhecidaGuardaSemOrigemNemJustificativa) {
    boleto::TDadosBoleto d;
    d.sequencialTitulo = 90502;
    d.valorBoleto = plat::Currency::fromInt(980);
    d.nomeArquivo = "pb_x.pdf";
    d.arquivoBoleto = kPdf;
    boleto::GravarBoletoTituloReceber(d, "OUTRA", "não vai");
    EXPECT_EQ(sql("select coalesce(origem, '-') || '|' || coalesce(justificativa, '-') || '|' || "
                  "valor_boleto from talda_fin.titulo_receber_boleto where "
                  "sequencial_titulo_receber = 90502"),
              "-|-|980.00");
    // A database error is the title's failure, not a quiet return.
    d.sequencialTitulo = 999999999;
    EXPECT_THROW(boleto::GravarBoletoTituloReceber(d, "FINANCEIRO", "x"), plat::Error);
}

// A server the tests' authority did not sign is refused before any request
// with the token leaves; a server that never answers is given up after the
// configured time. Either way the title keeps no id and no boleto.
TEST_F(PlugBoletoTest, ServidorNaoConfiavelOuMudoNadaGrava) {
    FakeHttpsServer estranho(FakeHttpsServer::Certificate::Rogue);
    // This server would answer like the good one, so its empty request list shows that the
    // connection was refused before a request was made.
    estranho.handler = [this](const HttpRequest& r) { return responde(r); };
    configura(estranho);
    {
        ScriptedDialogs dialogs;
        dialogs.expect("Não foi possível falar com https://127.0.0.1");
        visualiza(90501, "Reemissão pedida");
        EXPECT_FALSE(dialogs.pending());
    }
    EXPECT_TRUE(estranho.requests.empty());
    EXPECT_FALSE(estranho.received.contains(kToken));

    configura(*servidor);
    // Set after configura, which puts the time-out back to 5000 ms. The message gives these 300 ms
    // in seconds, as 0,3.
    qputenv("COBRANCA_PLUGBOLETO_TIMEOUT_MS", "300");
    inclusao = [](const HttpRequest&) {
        HttpAnswer a;
        a.silent = true;
        return a;
    };
    {
        ScriptedDialogs dialogs;
        dialogs.expect("não respondeu em 0,3 segundos.");
        // The refused certificate left no include pending, so this press goes to the service
        // without the question about sending again.
        visualiza(90501, "Reemissão pedida");
        EXPECT_FALSE(dialogs.pending());
    }
    // A time-out does not lead to a second include: the service may have registered the first.
    EXPECT_EQ(servidor->requests.size(), 1u);
    EXPECT_EQ(sql("select coalesce(id_integracao_plugboleto, '-') from talda_fin.titulo_receber "
                  "where sequencial_titulo_receber = 90501"),
              "-");
    EXPECT_EQ(boletosGuardados(90501), 0);
}

// A title numbered "." gets its number before it is registered; in a batch a
// refused include becomes the title's inconsistency and the dialog closes.
TEST_F(PlugBoletoTest, NossoNumeroAntesDoRegistroEFalhaNoLote) {
    auto* d = novoDialogo(90503);
    // With this flag set, a failure is written to titulo_receb_inconsistencia for the title, which
    // is where the checks below look for it.
    d->ImpressaoBoletoPelaTelaTituloReceber = true;
    d->mmJustificativa->setText("Emissão do lote de teste.");
    inclusao = [](const HttpRequest&) { return HttpAnswer{403, "{}"}; };
    ScriptedDialogs dialogs;
    // The message already names 90001, so the number was given before the service was asked.
    dialogs.expect(" Boleto 90001 não Gerado, Número do Banco, Conta e/ou Dígito Verificador");
    d->B_Imprime->click();
    EXPECT_FALSE(dialogs.pending());
    d->release();
    // The number stays with the title although the include was refused.
    EXPECT_EQ(sql("select numero_titulo_banco from talda_fin.titulo_receber where "
                  "sequencial_titulo_receber = 90503"),
              "90001");
    EXPECT_EQ(sql("select count(*) || '|' || min(mensagem) from "
                  "talda_fin.titulo_receb_inconsistencia where sequencial_titulo_receber = 90503"),
              "1|Boleto com título nosso número 90001 não foi incluído. Número do Banco, Conta "
              "e/ou Dígito Verificador Inválidos.");
    EXPECT_TRUE(abertos.empty());
}

// Giving the number is the first step, and when it fails the title goes no further: no request is
// sent, the number is still "." and the reason becomes the title's inconsistency.
TEST_F(PlugBoletoTest, NossoNumeroQueFalhaParaOTituloSemRegistrar) {
    // Itaú numbers per bank from the account's range, which is spent.
    sql("update talda_fin.banco set numero_boleto = 99999 where codigo_banco = 341");
    auto* d = novoDialogo(90503);
    d->ImpressaoBoletoPelaTelaTituloReceber = true;
    d->mmJustificativa->setText("Emissão do lote de teste.");
    d->B_Visualiza->click();
    d->release();
    EXPECT_TRUE(servidor->requests.empty());
    EXPECT_EQ(sql("select numero_titulo_banco from talda_fin.titulo_receber where "
                  "sequencial_titulo_receber = 90503"),
              ".");
    EXPECT_EQ(sql("select count(*) || '|' || min(mensagem) from "
                  "talda_fin.titulo_receb_inconsistencia where sequencial_titulo_receber = 90503"),
              "1|A faixa de nosso-número acabou!");
}

// For a registered account the send button works only with a boleto already stored. None is stored
// here, so the user is told to view or print it first, and neither the local issuer nor the
// service is called.
TEST_F(PlugBoletoTest, EnviaDeContaRegistradaSoMandaOBoletoGuardado) {
    sql("update talda_fin.parametros set enviar_email_boleto = 1 where codigo_empresa = 1");
    int emissoes = 0;
    // The issuer is shared by the whole process and this one captures a local counter, so the
    // earlier one is put back before the test ends.
    const boleto::Emissor anterior =
        boleto::setEmissor([&](boleto::TF_eDocImpressaoBoleto&, const QString&, const QString&, int,
                               const QDateTime&, const QString&, bool, bool, bool) {
            ++emissoes;
            return true;
        });
    auto* d = novoDialogo(90501);
    ScriptedModalDriver driver;
    driver.on("F_Titulo_Receber_Novo_Detalhe_Boleto", [&](plat::Form&) {
        // Checked while the dialog is shown, as a control in a hidden form does not count as
        // visible.
        EXPECT_TRUE(d->B_Envia->isVisible());
        d->mmJustificativa->setText("Envio pedido pelo cliente.");
        ScriptedDialogs dialogs;
        dialogs.expect("Visualize ou imprima o boleto antes de enviá-lo.");
        d->B_Envia->click();
        EXPECT_FALSE(dialogs.pending());
        d->B_Sair->click();
    });
    d->showModal();
    d->release();
    boleto::setEmissor(anterior);
    EXPECT_EQ(emissoes, 0);
    EXPECT_TRUE(servidor->requests.empty());
    EXPECT_EQ(boletosGuardados(90501), 0);
}

// The local road keeps its checks: ten characters of justification, and a
// base date not before today for the updated value of a title already due;
// a second preview in the same dialog reopens the stored PDF.
TEST_F(PlugBoletoTest, CaminhoLocalConfereEReabreOBoletoGuardado) {
    sql("update talda_fin.titulo_receber set data_vencimento_original = timestamp '2026-11-02' "
        "where sequencial_titulo_receber = 90201");
    plat::Query& t = *l->Q_Titulo_Receber;
    t.paramByName("EMPRESA").setAsInteger(0);
    t.paramByName("CHAVE").setAsInteger(90201);
    t.paramByName("ABERTO").setAsString("S");
    t.paramByName("LIQUIDADO").setAsString("S");
    t.paramByName("VENCIDO").setAsString("S");
    t.open();
    // The checks below need the screen to hold this one title.
    ASSERT_EQ(t.recordCount(), 1);
    std::vector<int> opcoes;
    // Takes the place of the local issuer: it notes the value option it was given and stores a PDF
    // for the title, which the second preview will find.
    const boleto::Emissor anterior =
        boleto::setEmissor([&](boleto::TF_eDocImpressaoBoleto&, const QString&, const QString&,
                               int opcao, const QDateTime&, const QString&, bool, bool, bool) {
            opcoes.push_back(opcao);
            sql("insert into talda_fin.titulo_receber_boleto (id_titulo_receber_boleto, "
                "sequencial_titulo_receber, boleto_impresso, nome_arquivo, origem) values "
                "(nextval('talda_fin.sq_titulo_receber_boleto'), 90201, "
                "convert_to('%PDF-1.4 local', 'UTF8'), 'local_90201.pdf', 'M')");
            return true;
        });
    // The dialog fills the base date from the server's day, so the test takes its today from there
    // too and not from the machine's clock.
    const QDate hoje = frame::ServerNow().date();
    auto* d = novoDialogo(90201);
    ScriptedModalDriver driver;
    driver.on("F_Titulo_Receber_Novo_Detalhe_Boleto", [&](plat::Form&) {
        ScriptedDialogs dialogs;
        // Nine characters, one short of the minimum; the ten set further down are just enough.
        d->mmJustificativa->setText("123456789");
        dialogs.expect("ATENÇÃO: A justificativa deverá conter ao menos dez (10) caracteres.");
        EXPECT_THROW(d->B_Visualiza->click(), plat::SilentAbort);

        d->mmJustificativa->setText("1234567890");
        d->rdgValorDocumento->setItemIndex(2);
        // The click handler is called directly. After it the base date must hold today, the
        // earliest day accepted, so the day before is refused.
        d->rdgValorDocumentoClick();
        EXPECT_EQ(d->edtDataBase->date(), hoje);
        d->edtDataBase->setDate(hoje.addDays(-1));
        dialogs.expect("A Data Base não pode ser menor que a data corrente!");
        EXPECT_THROW(d->B_Visualiza->click(), plat::SilentAbort);
        // Neither refused press got as far as the issuer.
        EXPECT_TRUE(opcoes.empty());

        d->edtDataBase->setDate(hoje);
        // The first press calls the issuer, which stores the PDF. The second finds that PDF and
        // opens it, so the issuer is called once and the shell once.
        d->B_Visualiza->click();
        d->B_Visualiza->click();
        EXPECT_FALSE(dialogs.pending());
        d->B_Sair->click();
    });
    d->showModal();
    d->release();
    boleto::setEmissor(anterior);
    // The single entry is the option chosen in the dialog, index 2.
    EXPECT_EQ(opcoes, std::vector<int>{2});
    ASSERT_EQ(abertos.size(), 1u);
    EXPECT_TRUE(abertos[0][1].endsWith("/local_90201.pdf"));
    EXPECT_EQ(conteudoAberto, "%PDF-1.4 local");
    // The local road makes no request to the registration service.
    EXPECT_TRUE(servidor->requests.empty());
}

}  // namespace
