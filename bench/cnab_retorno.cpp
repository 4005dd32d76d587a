// Reading a 15,000-line CNAB 400 return of bank 341 into titles, against
// reading the same file into a list of decoded lines in the same run. Goals:
// within 10 times the plain reading, and under 0.2 s.
#include <QFile>
#include <QTemporaryDir>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <initializer_list>
#include <utility>

#include "billing/boCobranca.h"
#include "core/TextFile.h"
#include "support/BenchMain.h"

using namespace billing;
using namespace Qt::StringLiterals;

namespace {

// Builds one synthetic return file in a temporary directory and times two ways of reading it:
// splitting and decoding its lines, and parsing it into titles through TboCobranca. The record
// builders feed Arquivo, whose bytes are written once by the shared instance behind Retorno, so
// both benchmarks read the same file from disk. After the ratio between them has been judged, the
// parse is timed again by hand for an absolute figure.
constexpr int kLinhas = 15'000;

// A record of blanks with each text laid at its position (from 1).
QString Registro(std::initializer_list<std::pair<int, QString>> ACampos) {
    // Positions count from 1 and string indexes from 0, hence the minus one. Each text replaces as
    // many blanks as it has characters, so the record stays 400 long as long as the text ends by
    // position 400: six digits at 395 fill 395 to 400 exactly.
    QString r(400, u' ');
    for (const auto& [posicao, texto] : ACampos)
        r.replace(posicao - 1, texto.size(), texto);
    return r;
}

// Pads with zeros on the left, so Numero(250, 13) gives 0000000000250. A value wider than the
// field is not cut and would run over the positions that follow it.
QString Numero(qint64 AValor, int ATamanho) {
    return QString::number(AValor).rightJustified(ATamanho, u'0');
}

// Header, liquidations with every field the reader keeps, trailer; every
// tenth a confirmation without credit date or amounts.
QByteArray Arquivo() {
    QByteArray bytes;
    const auto linha = [&bytes](const QString& ARegistro) {
        // The accented É of the payer's name takes one byte in Windows-1252 against two in UTF-8,
        // so a 400-character record stays 400 bytes before its CR LF.
        bytes += plat::toWindows1252(ARegistro) + "\r\n";
    };
    linha(Registro({{1, u"02RETORNO01COBRANCA"_s},
                    {47, u"EMPRESA EXEMPLAR"_s},
                    {77, u"341BANCO ITAU S.A."_s},
                    {95, u"100324"_s},
                    {109, u"00042"_s},
                    {395, u"000001"_s}}));
    // Runs from 2 to 14,999 because the header is record 1 and the trailer record 15,000. That
    // leaves 14,998 detail records: 1,499 confirmations, at 10, 20 and so on to 14,990, and 13,499
    // liquidations.
    for (int i = 2; i < kLinhas; ++i) {
        if (i % 10 == 0) {
            linha(Registro({{1, u"102"_s},
                            {63, Numero(i, 8)},
                            {109, u"02"_s},
                            {296, u"000000"_s},
                            {395, Numero(i, 6)}}));
            continue;
        }
        linha(Registro({{1, u"10212345678000195"_s},
                        {18, u"0057"_s},
                        {24, u"123457"_s},
                        {38, u"DOC-"_s + QString::number(i)},
                        {63, Numero(i, 8)},
                        {83, u"109"_s},
                        {108, u"I06"_s},
                        {153, Numero(10000 + i, 13)},
                        {174, u"01"_s},
                        {176, Numero(250, 13)},
                        {215, Numero(0, 13)},
                        {228, Numero(100, 13)},
                        {241, Numero(200, 13)},
                        {267, Numero(41, 13)},
                        {280, Numero(75, 13)},
                        {296, u"180324"_s},
                        {325, u"JOSÉ DA SILVA"_s},
                        {395, Numero(i, 6)}}));
    }
    linha(Registro({{1, u"9201341"_s}, {395, Numero(kLinhas, 6)}}));
    return bytes;
}

struct Arquivos {
    // Must stay declared before caminho, whose initializer asks it for the path; members are built
    // in declaration order. Its destructor removes the directory and the file with it.
    QTemporaryDir dir;
    QString caminho;
    Arquivos() : caminho(dir.filePath(u"retorno.ret"_s)) {
        QFile f(caminho);
        if (!f.open(QIODevice::WriteOnly) || f.write(Arquivo()) < 0)
            std::abort();
    }
};

const Arquivos& Retorno() {
    // Built on the first call and kept until the program ends. Google Benchmark may call a
    // benchmark function several times while it settles the iteration count, and the file is not
    // generated again for that.
    static const Arquivos arquivos;
    return arquivos;
}

void BM_LinhasDecodificadas(benchmark::State& state) {
    // Fetched before the loop, so generating the file is not counted in the first reading.
    const QString caminho = Retorno().caminho;
    for (auto _ : state) {
        QFile f(caminho);
        if (!f.open(QIODevice::ReadOnly)) {
            state.SkipWithError("the return file cannot be read");
            return;
        }
        QStringList linhas;
        for (const QByteArray& linha : plat::splitLines(f.readAll()))
            linhas << plat::fromWindows1252(linha);
        // Keeps the compiler from dropping the decoding because nothing else uses the list.
        benchmark::DoNotOptimize(linhas);
    }
}

void BM_LerRetorno341(benchmark::State& state) {
    TboCobranca cobranca;
    cobranca.NomeArquivo = Retorno().caminho;
    for (auto _ : state) {
        // The same object reads on every pass, so the count must come out at 14,998 each time;
        // titles piling up from one pass to the next would fail here on the second.
        if (!cobranca.LerRetorno() || cobranca.Titulos().Count() != kLinhas - 2) {
            state.SkipWithError("the return was not read whole");
            return;
        }
    }
}

BENCHMARK(BM_LinhasDecodificadas)->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(BM_LerRetorno341)->Unit(benchmark::kMillisecond)->MinTime(2.0);

// The absolute figure beside the ratio: seconds for one reading, the best of
// five (the machine is shared).
void ImprimirSegundos() {
    TboCobranca cobranca;
    cobranca.NomeArquivo = Retorno().caminho;
    // Starts above any real reading, so the first one replaces it.
    double melhor = 1e9;
    for (int i = 0; i < 5; ++i) {
        const auto inicio = std::chrono::steady_clock::now();
        cobranca.LerRetorno();
        const std::chrono::duration<double> tempo = std::chrono::steady_clock::now() - inicio;
        melhor = std::min(melhor, tempo.count());
    }
    std::printf("ABSOLUTE LerRetorno of a %d-line 341 return: %.3f s (goal < 0.2 s) %s\n", kLinhas,
                melhor, melhor < 0.2 ? "OK" : "OVER");
}

}  // namespace

int main(int argc, char** argv) {
    const int rc = benchsupport::runWithGoals(
        argc, argv,
        {{"BM_LerRetorno341", "BM_LinhasDecodificadas", 10.0,
          "LerRetorno of a 15,000-line 341 return vs reading it into decoded lines"}});
    // Printed for information: OVER here leaves the exit code alone, which comes from the ratio
    // goal only.
    ImprimirSegundos();
    return rc;
}
