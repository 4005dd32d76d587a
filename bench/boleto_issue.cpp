// The boleto issuing service over a large database: 1,000,000 titles
// generated over the demo, 250 of them set to collect through Itaú. One run of
// GerarBoleto on those 250 (local road, no e-mail: selection, nosso número,
// model, PDF, storage, merge) against 250 bare GerarPDF calls of an equally
// filled model plus the same merge, in the same run. Goal: within 1.5x.
#include <QApplication>
#include <QFile>
#include <QTemporaryDir>
#include <cstdio>
#include <memory>

#include "billing/boCobranca.h"
#include "boleto/U_EdocImpressaoBoleto.h"
#include "core/DateTime.h"
#include "frame/U_TALDA.h"
#include "module/Library.h"
#include "shell/Shell.h"
#include "support/BenchMain.h"
#include "support/BenchSession.h"
#include "support/DemoData.h"
#include "support/SampleBoleto.h"
#include "support/TestDatabase.h"

using namespace Qt::StringLiterals;

namespace {

constexpr int kLote = 250;

std::unique_ptr<testsupport::TestDatabase> g_db;
boleto::TF_eDocImpressaoBoleto* g_servico = nullptr;
std::vector<qint64> g_titulos;

void prepareDatabase() {
    g_db = std::make_unique<testsupport::TestDatabase>();
    testsupport::Conn c = g_db->connect();
    std::fprintf(stderr, "loading the demo and generating 1,000,000 titles...\n");
    testsupport::loadDemo(c.get());
    testsupport::exec(c.get(), testsupport::sourceFile("db/demo/140_demo_titulo_receber.sql"));
    testsupport::exec(c.get(), testsupport::sourceFile("db/demo/210_demo_boleto.sql"));
    benchsupport::generateBilledTitles(c.get(), 1000000);
    // 250 open titles in the middle of the keys collect through Itaú.
    testsupport::exec(c.get(),
                      "create temporary table lote as select sequencial_titulo_receber from "
                      "talda_fin.titulo_receber "
                      "where data_baixa is null and sequencial_titulo_receber > 600000 "
                      "order by sequencial_titulo_receber limit 250");
    testsupport::exec(
        c.get(),
        "update talda_fin.titulo_receber t set id_especie_cobranca = 11, codigo_banco = 341, "
        "sequencial_conta_corrente = 3, situacao_aprovacao = 'A', codigo_empresa = 1 "
        "from lote l where l.sequencial_titulo_receber = t.sequencial_titulo_receber");
    const std::string chaves = testsupport::exec(
        c.get(), "select string_agg(cast(sequencial_titulo_receber as varchar), ',') from lote");
    for (const QString& k : QString::fromStdString(chaves).split(u','))
        g_titulos.push_back(k.toLongLong());
    testsupport::exec(c.get(), "vacuum analyze");
}

plat::Form* openSession() {
    // The merged file is "opened": the opener is recorded, not started.
    plat::shell::setRunner([](const QString&, const QStringList&) { return true; });
    g_servico = plat::Form::create<boleto::TF_eDocImpressaoBoleto>();
    g_servico->Imprimir = 0;
    return g_servico;
}

// The run's files (boletos, the merged file) go to a folder of the run's own.
void pastaDaRodada(const QTemporaryDir& pasta) {
    qputenv("TMPDIR", QFile::encodeName(pasta.path()));
    qputenv("XDG_DATA_HOME", QFile::encodeName(pasta.path()));
}

void BM_GerarBoleto250(benchmark::State& state) {
    QTemporaryDir pasta;
    pastaDaRodada(pasta);
    frame::ClearInList(10);
    for (qint64 t : g_titulos)
        frame::AddToInList(10, plat::Value(static_cast<long long>(t)));
    const QDateTime hoje = plat::makeDateTime(QDate::currentDate());
    for (auto _ : state) {
        if (!g_servico->GerarBoleto(u"M"_s, u"V"_s, 0, hoje, QString(), true, false, false))
            state.SkipWithError("GerarBoleto failed");
    }
}

// The same work without the service: the model filled once, 250 PDFs written
// by the engine, the same merge.
void BM_GerarPDF250(benchmark::State& state) {
    QTemporaryDir pasta;
    pastaDaRodada(pasta);
    billing::TboTitulo t;
    benchsupport::fillSampleBoleto(t);
    billing::TboContaBancaria& c = t.Cedente.ContaBancaria;
    c.CodigoAgencia = u"1450"_s;
    c.NumeroConta = u"11223"_s;
    c.DigitoConta = u"5"_s;
    t.Cedente.CodigoCedente = u"000011223"_s;
    t.Sacado.Endereco.Rua = u"Rua das Acácias, 120"_s;
    for (auto _ : state)
        benchsupport::writeBoletoBatch(t, kLote, 10152, u"M"_s, u"Merge.pdf"_s);
}

BENCHMARK(BM_GerarPDF250)->Unit(benchmark::kMillisecond)->Iterations(2);
BENCHMARK(BM_GerarBoleto250)->Unit(benchmark::kMillisecond)->Iterations(2);

}  // namespace

int main(int argc, char** argv) {
    return benchsupport::runOnFrame(argc, argv, g_db, prepareDatabase, openSession,
                                    {{"BM_GerarBoleto250", "BM_GerarPDF250", 1.5,
                                      "250 titles issued (select, number, fill, PDF, store, merge) "
                                      "with 1,000,000 titles in the "
                                      "table vs 250 bare GerarPDF calls and the same merge"}});
}
