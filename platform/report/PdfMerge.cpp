#include "report/PdfMerge.h"

#include <qpdf/Buffer.hh>
#include <qpdf/QPDF.hh>
#include <qpdf/QPDFPageDocumentHelper.hh>
#include <qpdf/QPDFWriter.hh>

#include <QFile>
#include <QSaveFile>
#include <memory>
#include <vector>

#include "core/Error.h"

namespace plat::report {

void mergePdfFiles(const QStringList& inputs, const QString& output) {
    if (inputs.isEmpty())
        throw Error(QStringLiteral("Nenhum arquivo PDF para unir"));
    // Pages copied from a source are read from it while writing, so every
    // source stays open until the merged file has been made.
    std::vector<std::unique_ptr<QPDF>> sources;
    QPDF merged;
    merged.emptyPDF();
    QPDFPageDocumentHelper pages(merged);
    for (const QString& input : inputs) {
        auto source = std::make_unique<QPDF>();
        source->setSuppressWarnings(true);
        try {
            source->processFile(QFile::encodeName(input).constData());
            for (QPDFPageObjectHelper& page : QPDFPageDocumentHelper(*source).getAllPages())
                pages.addPage(page, false);
        } catch (const std::exception& e) {
            throw Error(QStringLiteral("Não foi possível ler o arquivo PDF %1: %2")
                            .arg(input, QString::fromUtf8(e.what())));
        }
        sources.push_back(std::move(source));
    }
    // Made in memory first: the output may be one of the sources.
    std::shared_ptr<Buffer> bytes;
    try {
        QPDFWriter writer(merged);
        writer.setOutputMemory();
        writer.write();
        bytes = writer.getBufferSharedPointer();
    } catch (const std::exception& e) {
        throw Error(QStringLiteral("Não foi possível unir os arquivos PDF: %1")
                        .arg(QString::fromUtf8(e.what())));
    }
    QSaveFile file(output);
    if (!file.open(QIODevice::WriteOnly) ||
        file.write(reinterpret_cast<const char*>(bytes->getBuffer()), qint64(bytes->getSize())) <
            0 ||
        !file.commit())
        throw Error(QStringLiteral("Não foi possível gravar o arquivo %1").arg(output));
}

bool isWholePdf(const QByteArray& pdf) {
    if (!pdf.startsWith("%PDF-"))
        return false;
    qsizetype end = pdf.size();
    while (end > 0 && (pdf[end - 1] == '\n' || pdf[end - 1] == '\r' || pdf[end - 1] == ' ' ||
                       pdf[end - 1] == '\t' || pdf[end - 1] == '\0'))
        --end;
    return QByteArrayView(pdf.constData(), end).endsWith("%%EOF");
}

}  // namespace plat::report
