// The boleto registration service's answers, as the module reads them on its
// three roads: the include (IncluirBoletosPlugBoleto), the print of one
// registered title (ImprimirBoletosPlugBoleto) and the print of a batch
// (ImprimirLoteBoletosPlugBoleto), against a local HTTPS service that gives
// the input's answers in the order the requests come. With no database, an
// answer that would be stored ends at the platform's error.
//
// A road ends normally, with the platform's error or with a silent abort
// after telling the user; anything else is a fault, and so is a file saved
// as the batch's PDF that the service did not send as one.
#include <libpq-fe.h>

#include <QCoreApplication>
#include <QFile>
#include <QTemporaryDir>
#include <optional>

#include "Entries.h"
#include "Input.h"
#include "SilentDialogs.h"
#include "boleto/U_PlugBoleto.h"
#include "core/Error.h"
#include "db/Query.h"
#include "shell/Shell.h"
#include "support/FakeHttpsServer.h"

namespace fuzz {

namespace {

// A query over rows kept in memory, built as libpq would hand them over:
// the print roads take a query, which they may close and open again.
class RowsQuery : public plat::Query {
  public:
    struct Column {
        const char* name;
        Oid type;  // 25 text, 20 int8, 1700 numeric
    };
    using Row = std::vector<std::optional<QByteArray>>;  // nullopt: Null

    RowsQuery(std::vector<Column> columns, std::vector<Row> rows)
        : columns_(std::move(columns)), rows_(std::move(rows)) {}

  protected:
    plat::PgResult openCursor() override {
        plat::PgResult result(PQmakeEmptyPGresult(nullptr, PGRES_TUPLES_OK));
        std::vector<PGresAttDesc> attrs;
        for (const Column& c : columns_) {
            PGresAttDesc a{};
            a.name = const_cast<char*>(c.name);
            a.typid = c.type;
            a.typlen = -1;
            a.atttypmod = -1;
            attrs.push_back(a);
        }
        PQsetResultAttrs(result.get(), int(attrs.size()), attrs.data());
        for (size_t r = 0; r < rows_.size(); ++r) {
            for (size_t c = 0; c < columns_.size(); ++c) {
                QByteArray value = rows_[r][c].value_or(QByteArray());
                PQsetvalue(result.get(), int(r), int(c), rows_[r][c] ? value.data() : nullptr,
                           rows_[r][c] ? int(value.size()) : -1);
            }
        }
        return result;
    }

  private:
    std::vector<Column> columns_;
    std::vector<Row> rows_;
};

// The service: each request gets the next of the input's answers; past them
// it answers 404 with no body. An answer's first byte chooses the status
// (mostly 200; no 5xx, which the client would wait on and try again), the
// rest is the body.
class Service {
  public:
    Service() {
        server_.handler = [this](const testsupport::HttpRequest&) { return next(); };
    }
    const testsupport::FakeHttpsServer& server() const { return server_; }
    // What the service recorded of earlier inputs is dropped: it would grow
    // with every run.
    void play(Input* input) {
        input_ = input;
        server_.requests.clear();
        server_.received.clear();
    }

  private:
    testsupport::HttpAnswer next() {
        testsupport::HttpAnswer a;
        if (!input_ || input_->atEnd()) {
            a.status = 404;
            return a;
        }
        const QByteArray part = input_->part();
        static const int kStatus[] = {200, 200, 200, 200, 400, 401, 403, 404};
        a.status = part.isEmpty() ? 200 : kStatus[std::uint8_t(part[0]) % 8];
        a.body = part.mid(1);
        return a;
    }

    testsupport::FakeHttpsServer server_;
    Input* input_ = nullptr;
};

// The module's settings pointed at the local service: made once, never
// destroyed (the service outlives the test program's application object).
Service& service() {
    if (!QCoreApplication::instance()) {
        static int argc = 1;
        static char name[] = "fuzz_registration_answer";
        static char* argv[] = {name, nullptr};
        new QCoreApplication(argc, argv);
    }
    static Service* s = [] {
        auto* made = new Service;
        const QByteArray base = made->server().baseUrl().toUtf8();
        qputenv("COBRANCA_PLUGBOLETO_URL_API", base + "/api/v1/boletos");
        qputenv("COBRANCA_PLUGBOLETO_URL_IMPRESSAO", base + "/api/v1/boletos/impressao/lote/");
        qputenv("COBRANCA_PLUGBOLETO_CNPJ_SH", "11222333000181");
        qputenv("COBRANCA_PLUGBOLETO_CNPJ_CEDENTE", "44555666000172");
        qputenv("COBRANCA_PLUGBOLETO_TOKEN", "0123456789abcdef0123456789abcdef");
        qputenv("COBRANCA_PLUGBOLETO_CA_FILE", testsupport::FakeHttpsServer::caFile().toUtf8());
        qputenv("COBRANCA_PLUGBOLETO_TIMEOUT_MS", "5000");
        // One look for the PDF: the first wait already passes the limit.
        qputenv("COBRANCA_PLUGBOLETO_LIMITE_PDF_MS", "1");
        return made;
    }();
    return *s;
}

// For one input: every wait and every program the roads would start left
// out, the messages answered unseen, the service playing the input.
class Road {
  public:
    explicit Road(Input& input)
        : wait_(boleto::setEsperaPlugBoleto([](std::chrono::milliseconds) {})),
          runner_(plat::shell::setRunner([](const QString&, const QStringList&) { return true; })),
          dialogs_(plat::Dialogs::install(&silent_)) {
        service().play(&input);
    }
    ~Road() {
        service().play(nullptr);
        plat::Dialogs::install(dialogs_);
        plat::shell::setRunner(runner_);
        boleto::setEsperaPlugBoleto(wait_);
    }
    Road(const Road&) = delete;
    Road& operator=(const Road&) = delete;

    QString folder() const { return dir_.path() + QLatin1Char('/'); }

  private:
    SilentDialogs silent_;
    QTemporaryDir dir_;
    boleto::TEspera wait_;
    plat::shell::Runner runner_;
    plat::Dialogs* dialogs_;
};

template <typename F>
void runRoad(F f) {
    try {
        f();
    } catch (const plat::Error&) {
    } catch (const plat::SilentAbort&) {
    }
}

std::unique_ptr<RowsQuery> titleToInclude() {
    return std::make_unique<RowsQuery>(
        std::vector<RowsQuery::Column>{{"SEQUENCIAL_TITULO_RECEBER", 20},
                                       {"NUMERO_TITULO_BANCO", 25},
                                       {"ID_INTEGRACAO_PLUGBOLETO", 25},
                                       {"SEQ_CONTA_CORRENTE_DEFAULT", 20},
                                       {"VALOR", 1700}},
        std::vector<RowsQuery::Row>{{"1", "123", std::nullopt, "1", "10.00"}});
}

std::unique_ptr<RowsQuery> registeredTitles() {
    return std::make_unique<RowsQuery>(
        std::vector<RowsQuery::Column>{
            {"SEQUENCIAL_TITULO_RECEBER", 20}, {"ID_INTEGRACAO_PLUGBOLETO", 25}, {"VALOR", 1700}},
        std::vector<RowsQuery::Row>{{"1", "42", "10.00"}, {"2", "9007199254740993", std::nullopt}});
}

}  // namespace

// Parts: the service's answers, one per request in the order the roads make
// them: a byte for the status, then the body.
int registrationAnswer(const std::uint8_t* data, std::size_t size) {
    Input in(data, size);
    const Road road(in);
    runRoad([&] {
        const auto boletos = titleToInclude();
        RowsQuery observacao({{"OBSERVACAO_BOLETO", 25}}, {{"Pagar até o vencimento."}});
        boletos->open();
        boleto::IncluirBoletosPlugBoleto(*boletos, observacao);
    });
    runRoad([&] {
        const auto solicita = registeredTitles();
        solicita->open();
        boleto::ImprimirBoletosPlugBoleto(*solicita, QStringLiteral("FINANCEIRO"),
                                          QStringLiteral("TITULOS_RECEBER"), QString());
    });
    runRoad([&] {
        const auto solicita = registeredTitles();
        const QString file = boleto::ImprimirLoteBoletosPlugBoleto(
            *solicita, QStringLiteral("Open"), nullptr, road.folder());
        if (file.isEmpty())
            return;
        QFile saved(file);
        require(saved.open(QIODevice::ReadOnly) && saved.read(4) == "%PDF",
                "a batch's PDF saved from an answer that was no PDF");
    });
    return 0;
}

}  // namespace fuzz
