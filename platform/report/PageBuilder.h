#pragma once

#include <vector>

#include "report/Band.h"
#include "report/Page.h"
#include "report/ReportItem.h"

namespace plat::report {

class Report;

// Walks a report's dataset and lays its bands out into pages, the way the
// old band engine did: page header, title on the first page, column header,
// group headers whose key changed, detail, sub-details, group footers, summary;
// the page footer at the foot of every page; a band that does not fit starts a
// new page. Page-count texts are filled in once the last page is known.
class PageBuilder {
  public:
    // The pages of an earlier build lend their storage to the new ones: a
    // report prepared again (preview, then print) writes into memory it
    // already holds instead of asking the system for all of it once more.
    explicit PageBuilder(Report& report, std::vector<Page> spare = {})
        : report_(report), spare_(std::move(spare)) {}
    std::vector<Page> build();

  private:
    struct PendingCount {
        size_t page;
        size_t element;
        const SysData* item;
    };

    const std::vector<Band*>& topBands(BandKind kind) const;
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
    std::vector<Page> spare_;
    size_t spareUsed_ = 0;
    PrintContext context_;
    double y_ = 0;
    bool bodyEmpty_ = true;    // nothing but page bands on the page yet
    bool inPageBand_ = false;  // page bands never break the page
    std::vector<PendingCount> counts_;
    // The report's own bands (not children) by kind, gathered once per build:
    // every row asks for them.
    std::vector<Band*> byKind_[int(BandKind::Child) + 1];
};

}  // namespace plat::report
