#include "BoletoDeTeste.h"

#include <QDir>
#include <QImage>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <algorithm>
#include <vector>

#include "Impressao.h"
#include "core/DateTime.h"

using namespace billing;
using namespace Qt::StringLiterals;

namespace boletodeteste {

namespace {

QString Rodar(const QString& APrograma, const QStringList& AArgumentos) {
    QProcess p;
    p.start(APrograma, AArgumentos);
    p.waitForFinished(60000);
    return QString::fromUtf8(p.readAllStandardOutput());
}

}  // namespace

void Preencher(TboTitulo& t, const QString& ABanco) {
    impressao::DoBanco(t, ABanco);
    t.ValorDocumento = *plat::Currency::parse("1234.56");
    t.NossoNumero = u"4567"_s;
    t.NumeroDocumento = u"NF-1020/1"_s;
    t.DataDocumento = plat::makeDateTime(QDate(2029, 4, 20));
    t.DataJuliana = u"1409"_s;
    t.Cedente.Nome = u"Agropecuária Boa Vista Ltda"_s;
    t.Cedente.RazaoSocial = u"Agropecuária Boa Vista Ltda"_s;
    t.Cedente.NumeroCPFCGC = u"12345678000195"_s;
    t.Sacado.Nome = u"José da Conceição"_s;
    t.Sacado.TipoInscricao = tiPessoaFisica;
    t.Sacado.NumeroCPFCGC = u"12345678909"_s;
    t.Sacado.Endereco.Rua = u"Rua das Acácias"_s;
    t.Sacado.Endereco.Numero = u"120"_s;
    t.Sacado.Endereco.Complemento = u"sala 3"_s;
    t.Sacado.Endereco.Bairro = u"Centro"_s;
    t.Sacado.Endereco.Cidade = u"Goiânia"_s;
    t.Sacado.Endereco.Estado = u"GO"_s;
    t.Sacado.Endereco.CEP = u"74000100"_s;
    t.Instrucoes = {u"Não receber após 30 dias do vencimento"_s,
                    u"Multa de 2% após o vencimento"_s};
}

QString TextoPdf(const QString& AArquivo) {
    return Rodar(u"pdftotext"_s, {AArquivo, u"-"_s}).simplified();
}

int PaginasPdf(const QString& AArquivo) {
    const QRegularExpression paginas(u"Pages:\\s+(\\d+)"_s);
    return paginas.match(Rodar(u"pdfinfo"_s, {AArquivo})).captured(1).toInt();
}

QString TamanhoPaginaPdf(const QString& AArquivo) {
    const QRegularExpression tamanho(u"Page size:\\s+([^\\n]+)"_s);
    return tamanho.match(Rodar(u"pdfinfo"_s, {AArquivo})).captured(1).trimmed();
}

QStringList CodigosLidos(const QString& AArquivo) {
    QTemporaryDir pasta;
    Rodar(u"pdftoppm"_s, {u"-r"_s, u"300"_s, u"-png"_s, AArquivo, pasta.filePath(u"p"_s)});
    QStringList codigos;
    const QStringList paginas = QDir(pasta.path()).entryList({u"*.png"_s}, QDir::Files, QDir::Name);
    for (const QString& pagina : paginas) {
        const QString lido = Rodar(u"zbarimg"_s, {u"--raw"_s, u"-q"_s, u"-Sdisable"_s,
                                                  u"-Si25.enable"_s, pasta.filePath(pagina)});
        for (const QString& linha : lido.split(u'\n', Qt::SkipEmptyParts))
            codigos << linha.trimmed();
    }
    return codigos;
}

Barras MedirBarras(const QString& AArquivo) {
    constexpr int kDpi = 400;
    const QString pagina = QString::number(PaginasPdf(AArquivo));
    QTemporaryDir pasta;
    // A grey map: one byte a pixel, within what an image may take.
    Rodar(u"pdftoppm"_s, {u"-r"_s, QString::number(kDpi), u"-gray"_s, u"-f"_s, pagina, u"-l"_s,
                          pagina, u"-singlefile"_s, AArquivo, pasta.filePath(u"p"_s)});
    const QImage imagem =
        QImage(pasta.filePath(u"p.pgm"_s)).convertToFormat(QImage::Format_Grayscale8);
    // The runs of dark and light pixels of a row.
    const auto trechos = [&](int y) {
        std::vector<std::pair<bool, int>> r;
        const uchar* linha = imagem.constScanLine(y);
        for (int x = 0; x < imagem.width(); ++x) {
            const bool escuro = linha[x] < 128;
            if (!r.empty() && r.back().first == escuro)
                ++r.back().second;
            else
                r.emplace_back(escuro, 1);
        }
        return r;
    };
    // The rows crossing the bars (114 bars, some 230 runs): the tallest
    // stretch of such rows, taller than any line of text.
    int primeira = -1;
    int ultima = -1;
    for (int y = 0, inicio = -1; y <= imagem.height(); ++y) {
        if (y < imagem.height() && trechos(y).size() >= 200) {
            if (inicio < 0)
                inicio = y;
            continue;
        }
        if (inicio >= 0 && y - inicio > ultima - primeira + 1) {
            primeira = inicio;
            ultima = y - 1;
        }
        inicio = -1;
    }
    Barras b;
    if (primeira < 0)
        return b;
    const double mmPorPixel = 25.4 / kDpi;
    b.altura = (ultima - primeira + 1) * mmPorPixel;
    // Between the first and the last bar, every element is narrow or wide.
    std::vector<std::pair<bool, int>> r = trechos((primeira + ultima) / 2);
    r.erase(r.begin());
    r.pop_back();
    const auto [menor, maior] = std::minmax_element(
        r.begin(), r.end(), [](const auto& a, const auto& c) { return a.second < c.second; });
    const double corte = (menor->second + maior->second) / 2.0;
    double estreitos = 0, largos = 0;
    int nEstreitos = 0, nLargos = 0;
    for (const auto& [escuro, largura] : r) {
        if (largura < corte) {
            estreitos += largura;
            ++nEstreitos;
        } else {
            largos += largura;
            ++nLargos;
        }
    }
    if (nEstreitos == 0 || nLargos == 0)
        return b;
    b.estreita = estreitos / nEstreitos * mmPorPixel;
    b.razao = (largos / nLargos) / (estreitos / nEstreitos);
    return b;
}

}  // namespace boletodeteste
