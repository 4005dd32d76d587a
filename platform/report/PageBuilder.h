#pragma once

#include <vector>

#include "report/Page.h"
#include "report/ReportItem.h"

namespace plat::report {

class Band;
class Report;
enum class BandKind;

// Walks a report's dataset and lays its bands out into pages, the way the
// old band engine did: page header, title on the first page, column header,
// group headers whose key changed, detail, sub-details, group footers, summary;
// the page footer at the foot of every page; a band that does not fit starts a
// new page. Page-count texts are filled in once the last page is known.
class PageBuilder {
  public:
    explicit PageBuilder(Report& report) : report_(report) {}
    std::vector<Page> build();

  private:
    struct PendingCount {
        size_t page;
        size_t element;
        const SysData* item;
    };

    std::vector<Band*> topBands(BandKind kind) const;
    void printRows();
    void printRecord(const std::vector<Band*>& groups, size_t fromLevel,
                     std::vector<QString>& keys);
    void printSubDetail(Band& band);
    QString groupKey(const Band& header) const;
    void printAll(BandKind kind);
    bool print(Band& band);
    void place(const Band& band, double height);
    void startPage();
    void finishPage();
    double bodyBottom() const;
    void fillPageCounts();

    Report& report_;
    std::vector<Page> pages_;
    PrintContext context_;
    double y_ = 0;
    bool bodyEmpty_ = true;    // nothing but page bands on the page yet
    bool inPageBand_ = false;  // page bands never break the page
    std::vector<PendingCount> counts_;
};

}  // namespace plat::report
