// The printed boleto as PDF: one boleto through GerarPDF against a raw
// QPdfWriter page drawing the same texts, rules and bars in the same run;
// 250 boletos written and merged into one file against 250 raw pages and the
// same merge. Goals: within 2x of the raw pages, one boleto under 20 ms, 250
// under 8 s, one boleto's file under 100 KB.
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QTemporaryDir>
#include <chrono>
#include <cstdio>

#include "billing/boBoleto.h"
#include "billing/boBoletoSaida.h"
#include "core/DateTime.h"
#include "report/PdfMerge.h"
#include "support/BenchMain.h"
#include "support/SampleBoleto.h"

using namespace billing;
using namespace Qt::StringLiterals;
using plat::report::PageElement;

namespace {

constexpr int kLote = 250;

void Preencher(TboTitulo& t) {
    benchsupport::fillSampleBoleto(t);
    TboContaBancaria& c = t.Cedente.ContaBancaria;
    c.CodigoAgencia = u"1248"_s;
    c.NumeroConta = u"02124"_s;
    t.NossoNumero = u"00010152"_s;
    t.Cedente.CodigoCedente = u"12345"_s;
    t.Sacado.Endereco.Rua = u"Rua das Acácias"_s;
    t.Sacado.Endereco.Numero = u"120"_s;
    t.Sacado.Endereco.Bairro = u"Centro"_s;
    t.Instrucoes = {u"Não receber após 30 dias do vencimento"_s,
                    u"Multa de 2% após o vencimento"_s};
}

// What the raw page draws: the boleto's own texts, rules and bars, taken once
// from its page model.
struct PaginaCrua {
    struct Texto {
        QFont fonte;
        QPointF origem;
        QString texto;
    };
    std::vector<Texto> textos;
    std::vector<QLineF> linhas;
    std::vector<QRectF> barras;
    QString codigo;
};

PaginaCrua Desmontar() {
    TboTitulo t;
    Preencher(t);
    std::unique_ptr<TBoleto> boleto = CriarBoleto(t);
    PaginaCrua crua;
    crua.codigo = t.CodigoBarra().Codigo;
    for (const PageElement& e : boleto->pages().front().elements) {
        if (e.kind == PageElement::Kind::Text)
            for (const auto& l : e.lines)
                crua.textos.push_back({e.font, l.origin, l.text});
        else if (e.kind == PageElement::Kind::Line)
            crua.linhas.push_back(e.line);
        else if (e.kind == PageElement::Kind::Painted)
            crua.barras.push_back(e.rect);
    }
    return crua;
}

void EscreverCrua(const PaginaCrua& c, const QString& arquivo) {
    QPdfWriter writer(arquivo);
    writer.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, {}));
    QPainter p(&writer);
    const double escala = writer.resolution() / 96.0;
    p.scale(escala, escala);
    const double fator = 96.0 / writer.logicalDpiY();
    for (const auto& t : c.textos) {
        QFont f = t.fonte;
        f.setPointSizeF(f.pointSizeF() * fator);
        p.setFont(f);
        p.drawText(t.origem, t.texto);
    }
    p.setPen(QPen(Qt::black, 0.8));
    for (const QLineF& l : c.linhas)
        p.drawLine(l);
    for (const QRectF& r : c.barras)
        TboCobCodBar(c.codigo).Desenhar(p, r);
}

void BM_PaginaCrua(benchmark::State& state) {
    const PaginaCrua crua = Desmontar();
    QTemporaryDir pasta;
    const QString arquivo = pasta.filePath(u"crua.pdf"_s);
    for (auto _ : state) {
        EscreverCrua(crua, arquivo);
        QFile::remove(arquivo);
    }
}

void BM_GerarPDF(benchmark::State& state) {
    QTemporaryDir pasta;
    qputenv("TMPDIR", QFile::encodeName(pasta.path()));
    TboTitulo t;
    Preencher(t);
    QStringList linhas;
    QFile::remove(t.GerarPDF(u"X"_s, u"A"_s, linhas));  // warm: fonts, logos
    for (auto _ : state)
        QFile::remove(t.GerarPDF(u"X"_s, u"A"_s, linhas));
}

void BM_250PaginasCruas(benchmark::State& state) {
    const PaginaCrua crua = Desmontar();
    for (auto _ : state) {
        QTemporaryDir pasta;
        QStringList arquivos;
        for (int i = 0; i < kLote; ++i) {
            arquivos << pasta.filePath(u"crua%1.pdf"_s.arg(i));
            EscreverCrua(crua, arquivos.back());
        }
        plat::report::mergePdfFiles(arquivos, pasta.filePath(u"unido.pdf"_s));
    }
}

void BM_250Boletos(benchmark::State& state) {
    TboTitulo t;
    Preencher(t);
    for (auto _ : state) {
        QTemporaryDir pasta;
        qputenv("TMPDIR", QFile::encodeName(pasta.path()));
        benchsupport::writeBoletoBatch(t, kLote, 10152, u"A"_s, u"Boletos.pdf"_s);
    }
}

BENCHMARK(BM_PaginaCrua)->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(BM_GerarPDF)->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(BM_250PaginasCruas)->Unit(benchmark::kMillisecond)->Iterations(2);
BENCHMARK(BM_250Boletos)->Unit(benchmark::kMillisecond)->Iterations(2);

double Segundos(const std::function<void()>& f) {
    const auto inicio = std::chrono::steady_clock::now();
    f();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - inicio).count();
}

// The absolute goals beside the ratios.
int ImprimirAbsolutos() {
    QTemporaryDir pasta;
    qputenv("TMPDIR", QFile::encodeName(pasta.path()));
    TboTitulo t;
    Preencher(t);
    QStringList linhas;
    const QString primeiro = t.GerarPDF(u"X"_s, u"A"_s, linhas);
    const double kb = double(QFileInfo(primeiro).size()) / 1024.0;
    constexpr int kVezes = 50;
    const double um = Segundos([&] {
                          for (int i = 0; i < kVezes; ++i)
                              QFile::remove(t.GerarPDF(u"X"_s, u"A"_s, linhas));
                      }) /
                      kVezes;
    const double lote = Segundos(
        [&] { benchsupport::writeBoletoBatch(t, kLote, 20152, u"A"_s, u"Boletos.pdf"_s); });
    const bool okUm = um < 0.020, okLote = lote < 8.0, okKb = kb < 100.0;
    std::printf("TIME one boleto GerarPDF (warm): %.2f ms (goal < 20 ms) %s\n", um * 1e3,
                okUm ? "OK" : "OVER");
    std::printf("TIME 250 boletos GerarPDF + UnePDFs: %.2f s (goal < 8 s) %s\n", lote,
                okLote ? "OK" : "OVER");
    std::printf("TIME one boleto PDF size: %.1f KB (goal < 100 KB) %s\n", kb, okKb ? "OK" : "OVER");
    return okUm && okLote && okKb ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    const QByteArray tmpdir = qgetenv("TMPDIR");
    const int rc = benchsupport::runWithGoals(
        argc, argv,
        {{"BM_GerarPDF", "BM_PaginaCrua", 2.0,
          "one boleto GerarPDF vs a raw QPdfWriter page of the same texts, rules and bars"},
         {"BM_250Boletos", "BM_250PaginasCruas", 2.0,
          "250 boletos written and merged vs 250 raw pages and the same merge"}});
    const int absolutos = ImprimirAbsolutos();
    qputenv("TMPDIR", tmpdir);
    return rc != 0 ? rc : absolutos;
}
