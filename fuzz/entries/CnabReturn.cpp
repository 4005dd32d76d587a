// The CNAB return readers of banks 341 and 653 (CNAB 400) and of bank 104
// (CNAB 240 and CNAB 400), through the component as a caller reads a file.
// Each entry makes the file's first line its bank's header, so that every
// input reaches that reader's records.
//
// A reading either refuses the file with the reader's own error and keeps
// nothing, or reads it. A file that was read must read the same with other
// line ends, and damage done to it (a record cut short, two records joined
// on one line, its last record lost) must be refused or change nothing: a
// reader that reads a damaged file as another file's titles is at fault.
#include <QDateTime>
#include <QFile>
#include <QTemporaryDir>
#include <optional>

#include "Entries.h"
#include "billing/boCobranca.h"
#include "core/Error.h"
#include "core/TextFile.h"

namespace fuzz {

namespace {

struct CnabHeader {
    int length;
    // The first year a date of the layout can hold.
    int firstYear;
    std::vector<std::pair<int, QByteArray>> fields;
};

const CnabHeader kItau{400, 1970, {{1, "02RETORNO01COBRANCA"}, {77, "341"}}};
const CnabHeader kIndusval{400, 1970, {{1, "02RETORNO01COBRANCA"}, {77, "653"}}};
const CnabHeader kCaixa400{400, 1970, {{1, "02RETORNO01COBRANCA"}, {77, "104"}}};
const CnabHeader kCaixa240{240, 1990, {{1, "104"}, {8, "0"}, {143, "2"}}};

// The bytes with their first line made the header: cut or filled with blanks
// to the layout's length, its identifying fields written over.
QByteArray withHeader(const QByteArray& bytes, const CnabHeader& header) {
    qsizetype end = 0;
    while (end < bytes.size() && bytes[end] != '\r' && bytes[end] != '\n')
        ++end;
    QByteArray first = bytes.left(end).leftJustified(header.length, ' ', true);
    for (const auto& [position, text] : header.fields)
        first.replace(position - 1, text.size(), text);
    return first + bytes.mid(end);
}

// What a reading gave: the refusal, or the file's values and its titles.
struct Reading {
    bool read = false;
    QStringList values;
    bool operator==(const Reading&) const = default;
};

void requireDate(const QDateTime& date, int firstYear) {
    if (date.isNull() || date.date() == QDate(1899, 12, 30))
        return;
    require(date.isValid() && date.date().year() >= firstYear && date.date().year() <= 2100,
            "a return date read outside its layout's years");
}

QString titleValues(const billing::TboTitulo& t, int firstYear) {
    for (const QDateTime* date : {&t.DataVencimento, &t.DataCredito, &t.DataDocumento})
        requireDate(*date, firstYear);
    QStringList v{t.NossoNumero,
                  t.SeuNumero,
                  t.Carteira,
                  t.MotivoRejeicaoComando,
                  QString::number(int(t.TipoOcorrencia)),
                  QString::number(int(t.EspecieDocumento)),
                  t.DataVencimento.toString(Qt::ISODate),
                  t.DataCredito.toString(Qt::ISODate),
                  t.Sacado.Nome,
                  t.Sacado.NumeroCPFCGC,
                  t.Cedente.Nome,
                  t.Cedente.NumeroCPFCGC,
                  t.Cedente.ContaBancaria.NumeroConta};
    for (const plat::Currency* amount :
         {&t.ValorDocumento, &t.ValorDespesaCobranca, &t.ValorIOF, &t.ValorAbatimento,
          &t.ValorDesconto, &t.ValorMoraJuros, &t.ValorOutrosCreditos, &t.ValorOutrasDespesas})
        v << amount->toPlainString();
    return v.join(QLatin1Char('|'));
}

Reading readFile(const QByteArray& bytes, const CnabHeader& header) {
    static const QTemporaryDir dir;
    billing::TboCobranca c;
    c.NomeArquivo = dir.filePath(QStringLiteral("retorno.ret"));
    QFile file(c.NomeArquivo);
    require(
        file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(bytes) == bytes.size(),
        "cannot write the return file");
    file.close();
    // Values a refused file must leave as they were.
    c.NumeroArquivo = -7;
    c.Titulos().Add(billing::TboTitulo());
    Reading reading;
    try {
        reading.read = c.LerRetorno();
    } catch (const plat::Error&) {
        require(c.Titulos().Count() == 0, "a refused return keeps titles");
        require(c.NumeroArquivo == -7, "a refused return changes the file number");
        return reading;
    }
    if (!reading.read)
        return reading;
    requireDate(c.DataArquivo, header.firstYear);
    reading.values << QString::number(c.NumeroArquivo) << c.DataArquivo.toString(Qt::ISODate);
    for (int i = 0; i < c.Titulos().Count(); ++i)
        reading.values << titleValues(c.Titulos().Items(i), header.firstYear);
    return reading;
}

QByteArray joined(const QList<QByteArray>& lines, const char* end) {
    QByteArray bytes;
    for (const QByteArray& line : lines)
        bytes += line + end;
    return bytes;
}

bool blankLine(const QByteArray& line) {
    return line.count(' ') == line.size();
}

// A damaged copy either is refused or reads as the file did.
void requireRefusedOrSame(const QByteArray& damaged, const CnabHeader& header,
                          const Reading& reading, const char* what) {
    const Reading again = readFile(damaged, header);
    require(!again.read || again == reading, what);
}

void requireLineEndsAlike(const QList<QByteArray>& lines, const CnabHeader& header,
                          const Reading& reading) {
    for (const char* end : {"\n", "\r", "\r\r\n"}) {
        const Reading again = readFile(joined(lines, end), header);
        require(again == reading, "a return reads otherwise with other line ends");
    }
}

void requireDamageRefused(QList<QByteArray> lines, const CnabHeader& header, const Reading& reading,
                          size_t pick) {
    while (!lines.isEmpty() && blankLine(lines.last()))
        lines.removeLast();
    if (lines.size() < 2)
        return;
    const QList<QByteArray> withoutLast = lines.mid(0, lines.size() - 1);
    requireRefusedOrSame(joined(withoutLast, "\r\n"), header, reading,
                         "a return without its last record reads as other titles");
    const qsizetype k = qsizetype(pick % size_t(lines.size() - 1));
    QList<QByteArray> join = lines;
    join[k] += join[k + 1];
    join.removeAt(k + 1);
    requireRefusedOrSame(joined(join, "\r\n"), header, reading,
                         "a return with two records on one line reads as other titles");
    const qsizetype c = 1 + qsizetype(pick / 7 % size_t(lines.size() - 1));
    if (lines[c].size() > 1) {
        QList<QByteArray> cut = lines;
        cut[c].truncate(1 + qsizetype(pick / 131 % size_t(lines[c].size() - 1)));
        requireRefusedOrSame(joined(cut, "\r\n"), header, reading,
                             "a return with a record cut short reads as other titles");
    }
}

int readReturn(const std::uint8_t* data, std::size_t size, const CnabHeader& header) {
    const QByteArray input(reinterpret_cast<const char*>(data), qsizetype(size));
    const QByteArray bytes = withHeader(input, header);
    const Reading reading = readFile(bytes, header);
    if (!reading.read)
        return 0;
    const QList<QByteArray> lines = plat::splitLines(bytes);
    requireLineEndsAlike(lines, header, reading);
    requireDamageRefused(lines, header, reading, qHashBits(data, size, 60));
    return 0;
}

}  // namespace

int cnab400Itau(const std::uint8_t* data, std::size_t size) {
    return readReturn(data, size, kItau);
}

int cnab400Indusval(const std::uint8_t* data, std::size_t size) {
    return readReturn(data, size, kIndusval);
}

int cnab400Caixa(const std::uint8_t* data, std::size_t size) {
    return readReturn(data, size, kCaixa400);
}

int cnab240Caixa(const std::uint8_t* data, std::size_t size) {
    return readReturn(data, size, kCaixa240);
}

}  // namespace fuzz
