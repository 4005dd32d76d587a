// Bar code and linha digitável of one boleto per call, against formatting the
// same 44 digits with snprintf in the same run. Goal: under 5 µs per boleto.
#include <chrono>
#include <cstdio>

#include "billing/boCobranca.h"
#include "core/DateTime.h"
#include "support/BenchMain.h"

using namespace billing;
using namespace Qt::StringLiterals;

namespace {

// The Itaú boleto of the tests: agência 1248, conta 02124, carteira 109.
void Preencher(TboTitulo& t) {
    t.Cedente.ContaBancaria.Banco.SetCodigo(u"341"_s);
    t.Cedente.ContaBancaria.CodigoAgencia = u"1248"_s;
    t.Cedente.ContaBancaria.NumeroConta = u"02124"_s;
    t.Carteira = u"109"_s;
    t.NossoNumero = u"00010152"_s;
    t.DataVencimento = plat::makeDateTime(QDate(2029, 5, 20));
    t.ValorDocumento = *plat::Currency::parse("6757.87");
}

void BM_SnprintfDigitos(benchmark::State& state) {
    char codigo[64];
    const char* campoLivre = "1090001015271248021246000";
    long long centavos = 675787;
    for (auto _ : state) {
        benchmark::DoNotOptimize(centavos);
        std::snprintf(codigo, sizeof codigo, "%03d%d%d%04d%010lld%s", 341, 9, 4, 2548, centavos,
                      campoLivre);
        benchmark::DoNotOptimize(codigo);
    }
}

void BM_CodigoBarraELinha(benchmark::State& state) {
    TboTitulo t;
    Preencher(t);
    for (auto _ : state) {
        const TboCobCodBar codigo = t.CodigoBarra();
        QString linha = codigo.LinhaDigitavel();
        benchmark::DoNotOptimize(linha);
    }
}

BENCHMARK(BM_SnprintfDigitos)->MinTime(1.0);
BENCHMARK(BM_CodigoBarraELinha)->MinTime(1.0);

// The absolute figure beside the ratio: microseconds per boleto, over a
// million boletos.
void ImprimirMicrossegundos() {
    TboTitulo t;
    Preencher(t);
    constexpr int kVezes = 1'000'000;
    const auto inicio = std::chrono::steady_clock::now();
    for (int i = 0; i < kVezes; ++i) {
        QString linha = t.CodigoBarra().LinhaDigitavel();
        benchmark::DoNotOptimize(linha);
    }
    const std::chrono::duration<double, std::micro> total =
        std::chrono::steady_clock::now() - inicio;
    const double porBoleto = total.count() / kVezes;
    std::printf("ABSOLUTE bar code + linha digitável: %.3f µs per boleto (goal < 5 µs) %s\n",
                porBoleto, porBoleto < 5.0 ? "OK" : "OVER");
}

}  // namespace

int main(int argc, char** argv) {
    const int rc = benchsupport::runWithGoals(
        argc, argv,
        // 5 µs is about 35 times this machine's snprintf of 44 digits (~140 ns).
        {{"BM_CodigoBarraELinha", "BM_SnprintfDigitos", 35.0,
          "bar code + linha digitavel of one boleto vs snprintf of its 44 digits"}});
    ImprimirMicrossegundos();
    return rc;
}
