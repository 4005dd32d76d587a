#pragma once

#include <QDateTime>
#include <QFont>
#include <QImage>
#include <QMarginsF>
#include <QString>
#include <functional>
#include <memory>
#include <vector>

#include "report/Band.h"
#include "report/Page.h"

class QPainter;
class QPrinter;

namespace plat {
class DataSet;
}

namespace plat::report {

// A band report on A4 (or Letter) paper: bands printed around the rows of a dataset,
// laid out once into pages (the page model) that every output paints alike.
//
// Building: add bands and items, set the dataset and events; the orientation
// may change while building (band widths follow it). prepare() runs the
// events and lays out every page; the outputs prepare when no pages were made
// yet and otherwise reuse them, so a preview and the print it offers show the
// same pages.
class Report {
  public:
    enum class Orientation { Portrait, Landscape };
    enum class Paper { A4, Letter };
    using BeforePrint = std::function<void(Report&, bool& print)>;

    Report();
    // Virtual: screens derive their reports and hold them through this type.
    virtual ~Report();
    Report(const Report&) = delete;
    Report& operator=(const Report&) = delete;

    QString title;  // preview caption, print job and PDF title
    Orientation orientation = Orientation::Portrait;
    Paper paper = Paper::A4;
    QMarginsF margins = QMarginsF(mm(10), mm(10), mm(10), mm(10));
    // A paper of its own (width and height in units, portrait); empty: `paper`.
    QSizeF paperSize;
    QFont font = QFont(QStringLiteral("Arial"), 10);  // taken by text items when added
    DataSet* dataSet = nullptr;
    bool printIfEmpty = true;  // an empty dataset still prints its page bands, title and summary
    BeforePrint beforePrint;   // runs first when preparing; no print gives no pages
    // Printed as laid out: the print system may not fit the pages to its paper.
    bool printActualSize = false;
    // The date-time system data show the clock's time (plat::Clock) when the
    // pages are made.

    QSizeF pageSize() const;  // the paper in the orientation, in units
    double contentWidth() const;

    // Top-level bands, kept in the order added (linked bands come from Band).
    Band& addBand(BandKind kind, const QString& name, double height);
    Band* band(const QString& name) const;  // any band, any letter case
    Item* findItem(const QString& name) const;
    template <class T>
    T* findItemAs(const QString& name) const {
        return dynamic_cast<T*>(findItem(name));
    }
    const std::vector<std::unique_ptr<Band>>& bands() const { return bands_; }

    // Lays out every page again.
    void prepare();
    bool prepared() const { return prepared_; }
    const std::vector<Page>& pages();
    int pageCount() { return int(pages().size()); }
    // Page index from 0; scale: device pixels to a unit (1 = 96 dpi).
    void paintPage(int index, QPainter& painter, double scale);
    QImage pageImage(int index, double zoom = 1.0);
    // One page of the report's paper per page; raises plat::Error when the file cannot be written.
    void exportPdf(const QString& path);
    // The printer's page range (1-based, as chosen in its set-up) and copies.
    void print(QPrinter& printer);

  private:
    friend class Band;  // makes its linked bands here
    Band& linkedBand(BandKind kind, const QString& name, double height, Band* owner);

    std::vector<std::unique_ptr<Band>> bands_;
    std::vector<Page> pages_;
    bool prepared_ = false;
};

}  // namespace plat::report
