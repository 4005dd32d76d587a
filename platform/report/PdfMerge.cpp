#include "report/PdfMerge.h"

#include <qpdf/qpdf-c.h>

#include <QFile>
#include <QSaveFile>
#include <memory>
#include <vector>

#include "core/Error.h"
#include "core/SharedLibrary.h"

namespace plat::report {

namespace {

// qpdf's C functions, taken from the library the first time a merge needs
// them.
struct Qpdf {
    SharedLibrary& library;
#define COBRANCA_QPDF(name) decltype(&::name) name = library.function<decltype(::name)>(#name)
    COBRANCA_QPDF(qpdf_init);
    COBRANCA_QPDF(qpdf_cleanup);
    COBRANCA_QPDF(qpdf_silence_errors);
    COBRANCA_QPDF(qpdf_set_suppress_warnings);
    COBRANCA_QPDF(qpdf_has_error);
    COBRANCA_QPDF(qpdf_get_error);
    COBRANCA_QPDF(qpdf_get_error_full_text);
    COBRANCA_QPDF(qpdf_empty_pdf);
    COBRANCA_QPDF(qpdf_read);
    COBRANCA_QPDF(qpdf_get_num_pages);
    COBRANCA_QPDF(qpdf_get_page_n);
    COBRANCA_QPDF(qpdf_add_page);
    COBRANCA_QPDF(qpdf_init_write_memory);
    COBRANCA_QPDF(qpdf_write);
    COBRANCA_QPDF(qpdf_get_buffer_length);
    COBRANCA_QPDF(qpdf_get_buffer);
#undef COBRANCA_QPDF
};

const Qpdf& qpdf() {
    static SharedLibrary library(COBRANCA_QPDF_SONAME, "qpdf");
    static const Qpdf api{library};
    return api;
}

// One qpdf document, released with its pages when it goes.
class Documento {
  public:
    Documento() : data_(qpdf().qpdf_init()) {
        qpdf().qpdf_silence_errors(data_);
        qpdf().qpdf_set_suppress_warnings(data_, QPDF_TRUE);
    }
    ~Documento() { qpdf().qpdf_cleanup(&data_); }
    Documento(const Documento&) = delete;
    Documento& operator=(const Documento&) = delete;

    qpdf_data data() const { return data_; }
    // The error the last call left, or an empty text; warnings are not errors.
    QString erro(QPDF_ERROR_CODE code) const {
        if (!(code & QPDF_ERRORS) && !qpdf().qpdf_has_error(data_))
            return {};
        const qpdf_error e = qpdf().qpdf_get_error(data_);
        return e ? QString::fromUtf8(qpdf().qpdf_get_error_full_text(data_, e))
                 : QStringLiteral("erro desconhecido");
    }

  private:
    qpdf_data data_;
};

// The pages of `source` added at the end of `merged`; the error, if any.
QString copiaPaginas(const Documento& merged, const Documento& source) {
    const Qpdf& api = qpdf();
    const int pages = api.qpdf_get_num_pages(source.data());
    if (pages < 0)
        return source.erro(QPDF_ERRORS);
    for (int n = 0; n < pages; ++n) {
        const qpdf_oh page = api.qpdf_get_page_n(source.data(), size_t(n));
        const QString failed =
            merged.erro(api.qpdf_add_page(merged.data(), source.data(), page, QPDF_FALSE));
        if (!failed.isEmpty())
            return failed;
    }
    return {};
}

}  // namespace

void mergePdfFiles(const QStringList& inputs, const QString& output) {
    if (inputs.isEmpty())
        throw Error(QStringLiteral("Nenhum arquivo PDF para unir"));
    const Qpdf& api = qpdf();
    // Pages copied from a source are read from it while writing, so every
    // source stays open until the merged file has been made.
    std::vector<std::unique_ptr<Documento>> sources;
    Documento merged;
    if (const QString failed = merged.erro(api.qpdf_empty_pdf(merged.data())); !failed.isEmpty())
        throw Error(QStringLiteral("Não foi possível unir os arquivos PDF: %1").arg(failed));
    for (const QString& input : inputs) {
        auto source = std::make_unique<Documento>();
        QString failed = source->erro(
            api.qpdf_read(source->data(), QFile::encodeName(input).constData(), nullptr));
        if (failed.isEmpty())
            failed = copiaPaginas(merged, *source);
        if (!failed.isEmpty())
            throw Error(
                QStringLiteral("Não foi possível ler o arquivo PDF %1: %2").arg(input, failed));
        sources.push_back(std::move(source));
    }
    // Made in memory first: the output may be one of the sources.
    QString failed = merged.erro(api.qpdf_init_write_memory(merged.data()));
    if (failed.isEmpty())
        failed = merged.erro(api.qpdf_write(merged.data()));
    const unsigned char* bytes = api.qpdf_get_buffer(merged.data());
    if (failed.isEmpty() && !bytes)
        failed = QStringLiteral("nada foi escrito");
    if (!failed.isEmpty())
        throw Error(QStringLiteral("Não foi possível unir os arquivos PDF: %1").arg(failed));
    QSaveFile file(output);
    if (!file.open(QIODevice::WriteOnly) ||
        file.write(reinterpret_cast<const char*>(bytes),
                   qint64(api.qpdf_get_buffer_length(merged.data()))) < 0 ||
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
