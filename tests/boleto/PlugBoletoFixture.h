/*
 * Runs the boleto dialog against a local HTTPS server and leaves behind records of what happened.
 * SetUp loads the demo rows, takes on the application user's role, installs the recorders, starts
 * the server and creates the titles screen, in that order. A test then sets answers and presses
 * buttons, and checks the server's requests, the recorded opens and waits, and the database.
 * TearDown gives the process-wide settings back.
 */
#pragma once

#include <QFile>
#include <QString>
#include <QStringList>
#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "boleto/U_PlugBoleto.h"
#include "core/Error.h"
#include "module/Library.h"
#include "receivables/U_Titulo_Receber_Novo.h"
#include "receivables/U_Titulo_Receber_Novo_Detalhe_Boleto.h"
#include "shell/Shell.h"
#include "support/DemoData.h"
#include "support/FakeHttpsServer.h"
#include "support/FrameFixture.h"
#include "support/Scripted.h"

namespace plugboletofixture {

// The titles screen over the demo's registration titles, with the fake
// registration service configured in the environment, the shell recording
// what it is asked to open (and the content of the file), and the waits
// between polls recorded instead of slept. Each test class answers the
// service's requests its own way (responde).
class PlugBoletoFixture : public testsupport::FrameTest {
  protected:
    using HttpAnswer = testsupport::HttpAnswer;
    using HttpRequest = testsupport::HttpRequest;
    using Dialogo = boleto::TF_Titulo_Receber_Novo_Detalhe_Boleto;

    // Tests compare the request header with this value and search the captured output for it, so
    // it must not turn up there by chance.
    static constexpr const char* kToken = "0123456789abcdef0123456789abcdef";

    // SetUp calls DBSync itself, once the demo rows are loaded and the role is set.
    bool syncOnSetUp() const override { return false; }
    bool withDemo() const override { return true; }

    virtual HttpAnswer responde(const HttpRequest& r) = 0;

    void SetUp() override {
        FrameTest::SetUp();
        // These scripts run before the switch of user below, with the rights the session started
        // with.
        for (const char* f : {"db/demo/140_demo_titulo_receber.sql", "db/demo/210_demo_boleto.sql",
                              "db/demo/300_demo_plugboleto.sql"})
            sql(testsupport::sourceFile(f));
        sql("set session authorization demo");
        // PostgreSQL checks SET ROLE against the session user, so the authorization has to be set
        // first.
        sql("set role talda_user");
        sql("call talda.set_nls_parameters()");
        sql("call pkg_talda.set_empresa(1)");
        DBSync(nullptr, conn.get(), nullptr);
        shellAnterior_ = plat::shell::setRunner([this](const QString& p, const QStringList& a) {
            abertos.push_back(QStringList{p} + a);
            if (!a.isEmpty()) {
                // The file is the last argument for both xdg-open and lp. It is read now, so a
                // test can check the bytes even if the file is removed later.
                QFile f(a.last());
                if (f.open(QIODevice::ReadOnly))
                    conteudoAberto = f.readAll();
            }
            return true;
        });
        esperaAnterior_ = boleto::setEsperaPlugBoleto(
            [this](std::chrono::milliseconds ms) { esperas.push_back(int(ms.count())); });
        servidor = std::make_unique<testsupport::FakeHttpsServer>();
        // The handler asks responde at each request, so a test can change an answer halfway
        // through.
        servidor->handler = [this](const HttpRequest& r) { return responde(r); };
        configura(*servidor);
        l = plat::Form::create<receivables::TF_Titulo_Receber_Novo>();
        receivables::F_Titulo_Receber_Novo = l;
    }

    void TearDown() override {
        l->release();
        for (const char* v : kVariaveis)
            qunsetenv(v);
        // Both recorders capture this fixture, so the earlier ones must be back before it is
        // destroyed.
        boleto::setEsperaPlugBoleto(esperaAnterior_);
        plat::shell::setRunner(shellAnterior_);
        FrameTest::TearDown();
    }

    // May be called again to move to another server. It also sets the time-out back to 5000 ms, so
    // a test's own time-out must be set after it.
    void configura(const testsupport::FakeHttpsServer& s) {
        qputenv("COBRANCA_PLUGBOLETO_URL_API", (s.baseUrl() + "/api/v1/boletos").toUtf8());
        qputenv("COBRANCA_PLUGBOLETO_URL_IMPRESSAO",
                (s.baseUrl() + "/api/v1/boletos/impressao/lote/").toUtf8());
        qputenv("COBRANCA_PLUGBOLETO_CNPJ_SH", "11222333000181");
        qputenv("COBRANCA_PLUGBOLETO_CNPJ_CEDENTE", "44555666000172");
        qputenv("COBRANCA_PLUGBOLETO_TOKEN", kToken);
        qputenv("COBRANCA_PLUGBOLETO_CA_FILE", testsupport::FakeHttpsServer::caFile().toUtf8());
        qputenv("COBRANCA_PLUGBOLETO_TIMEOUT_MS", "5000");
    }

    // The caller must release the dialog.
    Dialogo* novoDialogo(qint64 chave) {
        auto* d = plat::Form::create<Dialogo>(l);
        d->setSequencialTitulo(double(chave));
        d->habilitaOpcaoValorDocumento(false);
        return d;
    }

    // The dialog shown for the title, the justification typed and the
    // preview pressed; whatever the press raised is swallowed as a user's
    // click would have it.
    void visualiza(qint64 chave, const QString& justificativa) {
        auto* d = novoDialogo(chave);
        testsupport::ScriptedModalDriver driver;
        driver.on("F_Titulo_Receber_Novo_Detalhe_Boleto", [&](plat::Form&) {
            d->mmJustificativa->setText(justificativa);
            try {
                d->B_Visualiza->click();
            } catch (const plat::SilentAbort&) {
            }
            // Reached after a SilentAbort too; without it showModal would not return. Other
            // exceptions are not caught here.
            d->B_Sair->click();
        });
        d->showModal();
        d->release();
    }

    int boletosGuardados(qint64 chave) {
        return std::stoi(
            sql("select count(*) from talda_fin.titulo_receber_boleto where "
                "sequencial_titulo_receber = " +
                std::to_string(chave)));
    }

    std::unique_ptr<testsupport::FakeHttpsServer> servidor;
    // Left empty, each of these lets responde give its standard answer.
    std::function<HttpAnswer(const HttpRequest&)> inclusao, impressao, download;
    std::vector<QStringList> abertos;
    QByteArray conteudoAberto;
    // In milliseconds, in the order asked for.
    std::vector<int> esperas;
    receivables::TF_Titulo_Receber_Novo* l = nullptr;

  private:
    // Must name each variable that a test sets, also those configura does not, such as the PDF
    // limit; otherwise a value leaks into the next test.
    static constexpr const char* kVariaveis[] = {
        "COBRANCA_PLUGBOLETO_URL_API",    "COBRANCA_PLUGBOLETO_URL_IMPRESSAO",
        "COBRANCA_PLUGBOLETO_CNPJ_SH",    "COBRANCA_PLUGBOLETO_CNPJ_CEDENTE",
        "COBRANCA_PLUGBOLETO_TOKEN",      "COBRANCA_PLUGBOLETO_CA_FILE",
        "COBRANCA_PLUGBOLETO_TIMEOUT_MS", "COBRANCA_PLUGBOLETO_LIMITE_PDF_MS"};

    plat::shell::Runner shellAnterior_;
    boleto::TEspera esperaAnterior_;
};

}  // namespace plugboletofixture
