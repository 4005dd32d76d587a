/*
 * Owns a report's bands and its laid-out pages, and feeds those pages to every output. Painting,
 * images, PDF export and printing all go through pages(), which runs a PageBuilder only when no
 * finished layout is held. Later changes to the bands show once prepare() runs again.
 */
#include "report/Report.h"

#include <QPageSize>
#include <QPrintEngine>
#include <QPrinter>

#include "report/PageBuilder.h"
#include "report/ReportOutput.h"

namespace plat::report {

Report::Report() = default;
Report::~Report() = default;

// paperSize wins over paper, and landscape swaps the sides: A4 goes from 793.70 x 1122.52 units to
// 1122.52 x 793.70.
QSizeF Report::pageSize() const {
    const QSizeF papel = !paperSize.isEmpty()     ? paperSize
                         : paper == Paper::Letter ? QSizeF(mm(215.9), mm(279.4))
                                                  : QSizeF(mm(210), mm(297));
    return orientation == Orientation::Portrait ? papel : papel.transposed();
}

double Report::contentWidth() const {
    return pageSize().width() - margins.left() - margins.right();
}

Band& Report::addBand(BandKind kind, const QString& name, double height) {
    return linkedBand(kind, name, height, nullptr);
}

// Each band has its own allocation, so the returned reference stays valid while the list grows.
Band& Report::linkedBand(BandKind kind, const QString& name, double height, Band* owner) {
    bands_.push_back(std::make_unique<Band>(*this, kind, name, height, owner));
    return *bands_.back();
}

Band* Report::band(const QString& name) const {
    for (const auto& b : bands_)
        if (b->name().compare(name, Qt::CaseInsensitive) == 0)
            return b.get();
    return nullptr;
}

Item* Report::findItem(const QString& name) const {
    for (const auto& b : bands_)
        if (Item* i = b->item(name))
            return i;
    return nullptr;
}

void Report::prepare() {
    // Cleared first, so if the build throws, the next pages() call lays out again instead of
    // showing the emptied list.
    prepared_ = false;
    pages_ = PageBuilder(*this, std::move(pages_)).build();
    prepared_ = true;
}

const std::vector<Page>& Report::pages() {
    if (!prepared_)
        prepare();
    return pages_;
}

// An index outside the pages raises std::out_of_range; a negative one becomes a huge size_t and
// fails alike.
void Report::paintPage(int index, QPainter& painter, double scale) {
    report::paintPage(pages().at(size_t(index)), painter, scale);
}

QImage Report::pageImage(int index, double zoom) {
    return renderPage(pages().at(size_t(index)), zoom);
}

void Report::exportPdf(const QString& path) {
    writePdf(pages(), path, title);
}

void Report::print(QPrinter& printer) {
    if (printActualSize) {
        // Qt's CUPS engine takes the job's options as name/value pairs under
        // its private key 0xfe00; other engines ignore the key.
        const auto cupsOptions = QPrintEngine::PrintEnginePropertyKey(0xfe00);
        QPrintEngine* engine = printer.printEngine();
        // Extended and written back, so options already set on the job are kept.
        QStringList options = engine->property(cupsOptions).toStringList();
        options << QStringLiteral("print-scaling") << QStringLiteral("none")
                << QStringLiteral("fit-to-page") << QStringLiteral("false");
        engine->setProperty(cupsOptions, options);
    }
    printPages(pages(), printer, title);
}

}  // namespace plat::report
