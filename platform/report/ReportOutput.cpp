#include "report/ReportOutput.h"

#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QPrinter>
#include <QSaveFile>
#include <algorithm>
#include <cmath>

#include "core/Error.h"
#include "ui/PrintSetup.h"

namespace plat::report {

namespace {

QPageLayout::Orientation orientationOf(const Page& page) {
    return page.size.width() > page.size.height() ? QPageLayout::Landscape : QPageLayout::Portrait;
}

// The paper a page was laid out on: A4 or Letter when it has their size,
// else a paper of its own.
QPageSize paperOf(const Page& page) {
    const QSizeF retrato =
        page.size.width() > page.size.height() ? page.size.transposed() : page.size;
    const auto mede = [&](double largura, double altura) {
        return std::abs(retrato.width() - mm(largura)) < 1 &&
               std::abs(retrato.height() - mm(altura)) < 1;
    };
    if (mede(210, 297))
        return QPageSize(QPageSize::A4);
    if (mede(215.9, 279.4))
        return QPageSize(QPageSize::Letter);
    return QPageSize(
        QSizeF(retrato.width() * 25.4 / kUnitsPerInch, retrato.height() * 25.4 / kUnitsPerInch),
        QPageSize::Millimeter);
}

// Paints pages on a paged device whose page layout is already set; newPage
// moves the device to its next page.
template <class Device>
void paintPages(Device& device, QPainter& painter, const std::vector<const Page*>& pages) {
    const double scale = device.resolution() / kUnitsPerInch;
    for (size_t i = 0; i < pages.size(); ++i) {
        if (i > 0) {
            device.setPageOrientation(orientationOf(*pages[i]));
            device.newPage();
        }
        paintPage(*pages[i], painter, scale);
    }
}

}  // namespace

void writePdf(const std::vector<Page>& pages, const QString& path, const QString& title) {
    // Written under a temporary name and renamed when whole: a write that
    // fails half-way (a full disk) leaves no cut file under the name.
    QSaveFile file(path);
    const auto falha = [&] {
        const QString motivo = file.errorString();
        return Error(QStringLiteral("Não foi possível gravar o arquivo %1").arg(path) +
                     (motivo.isEmpty() ? QString() : QStringLiteral(": ") + motivo));
    };
    if (!file.open(QIODevice::WriteOnly))
        throw falha();
    QPdfWriter writer(&file);
    writer.setTitle(title);
    writer.setCreator(QStringLiteral("Cobrança"));
    writer.setPageLayout(
        QPageLayout(pages.empty() ? QPageSize(QPageSize::A4) : paperOf(pages.front()),
                    pages.empty() ? QPageLayout::Portrait : orientationOf(pages.front()),
                    QMarginsF(0, 0, 0, 0)));
    QPainter painter;
    if (!painter.begin(&writer))
        throw falha();
    std::vector<const Page*> all;
    for (const Page& p : pages)
        all.push_back(&p);
    paintPages(writer, painter, all);
    if (!painter.end() || file.error() != QFileDevice::NoError || !file.commit())
        throw falha();
}

void printPages(const std::vector<Page>& pages, QPrinter& printer, const QString& title) {
    int from = 1;
    int to = int(pages.size());
    if (printer.printRange() == QPrinter::PageRange && printer.fromPage() > 0) {
        from = std::max(from, printer.fromPage());
        to = std::min(to, printer.toPage() > 0 ? printer.toPage() : to);
    }
    std::vector<const Page*> chosen;
    // A printer that cannot make copies itself gets the pages that often.
    const int copies = printer.supportsMultipleCopies() ? 1 : std::max(1, printer.copyCount());
    for (int c = 0; c < copies; ++c)
        for (int n = from; n <= to; ++n)
            chosen.push_back(&pages[size_t(n - 1)]);
    if (chosen.empty())
        return;
    printer.setDocName(title);
    printer.setFullPage(true);
    printer.setPageLayout(QPageLayout(paperOf(*chosen.front()), orientationOf(*chosen.front()),
                                      QMarginsF(0, 0, 0, 0)));
    QPainter painter;
    if (!painter.begin(&printer))
        throw Error(printFailureMessage(printer, title));
    paintPages(printer, painter, chosen);
    painter.end();
}

QImage renderPage(const Page& page, double zoom) {
    QImage image(int(std::ceil(page.size.width() * zoom)),
                 int(std::ceil(page.size.height() * zoom)), QImage::Format_RGB32);
    image.setDotsPerMeterX(3780);
    image.setDotsPerMeterY(3780);
    image.fill(Qt::white);
    QPainter painter(&image);
    paintPage(page, painter, zoom);
    return image;
}

}  // namespace plat::report
