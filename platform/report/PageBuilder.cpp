/*
 * Lays a report out in one pass over its rows. build() sorts the top-level bands by kind, opens
 * the first page, prints the rows and the summary, closes the last page and then fills in the page
 * counts. Bands reach the paper through print(), which may turn the page, and place(), which
 * appends to the last page at y_ and moves y_ down. A builder serves one build, since its finished
 * pages are moved out.
 */
#include "report/PageBuilder.h"

#include <ranges>

#include "db/DataSet.h"
#include "db/Field.h"
#include "report/Report.h"
#include "ui/Clock.h"

namespace plat::report {

std::vector<Page> PageBuilder::build() {
    for (const auto& b : report_.bands())
        if (!b->owner())
            byKind_[int(b->kind())].push_back(b.get());
    pages_.reserve(spare_.size());
    context_.printTime = Clock::now();
    bool go = true;
    if (report_.beforePrint)
        report_.beforePrint(report_, go);
    if (!go)
        return {};
    // Read after the event, so a handler may still open or replace the dataset.
    DataSet* rows = report_.dataSet;
    const bool hasRows = rows && rows->active() && !rows->isEmpty();
    if (rows && !hasRows && !report_.printIfEmpty)
        return {};

    startPage();
    if (!rows) {
        // Without a dataset there are no keys to compare, and the empty list makes printRecord()
        // skip them.
        std::vector<QString> keys;
        printRecord(topBands(BandKind::GroupHeader), 0, keys);
        for (Band* g : topBands(BandKind::GroupHeader) | std::views::reverse)
            if (g->footer())
                print(*g->footer());
    } else if (hasRows) {
        printRows();
    }
    printAll(BandKind::Summary);
    finishPage();
    fillPageCounts();
    spare_.clear();
    return std::move(pages_);
}

const std::vector<Band*>& PageBuilder::topBands(BandKind kind) const {
    return byKind_[int(kind)];
}

// Group footers print while the dataset still stands on the last row of their
// group, so they show that row's values.
void PageBuilder::printRows() {
    DataSet& rows = *report_.dataSet;
    const std::vector<Band*> groups = topBands(BandKind::GroupHeader);
    std::vector<QString> keys(groups.size());
    size_t changed = 0;
    rows.first();
    for (;;) {
        printRecord(groups, changed, keys);
        rows.next();
        // groups.size() stands for no change; otherwise changed is the outermost level whose key
        // differs. Going from keys (A, 1) to (B, 1) gives 0, so the inner group ends too although
        // its own key is the same.
        changed = groups.size();
        if (!rows.eof()) {
            for (size_t i = 0; i < groups.size() && changed == groups.size(); ++i)
                if (groupKey(*groups[i]) != keys[i])
                    changed = i;
            if (changed == groups.size())
                continue;
            // Back to the ended group's last row for its footers; the next() at the foot of the
            // loop returns to the new row.
            rows.prior();
        } else {
            changed = 0;
        }
        // Innermost footer first; the test comes before the decrement, so the unsigned index
        // reaches level 0 without wrapping.
        for (size_t i = groups.size(); i-- > changed;)
            if (groups[i]->footer())
                print(*groups[i]->footer());
        if (rows.eof())
            break;
        rows.next();
    }
}

// Prints the headers from fromLevel inwards, noting their keys for the next row, then the details.
// With two groups, 1 prints just the inner header and 2 prints none.
void PageBuilder::printRecord(const std::vector<Band*>& groups, size_t fromLevel,
                              std::vector<QString>& keys) {
    for (size_t i = fromLevel; i < groups.size(); ++i) {
        if (i < keys.size())
            keys[i] = groupKey(*groups[i]);
        print(*groups[i]);
    }
    printAll(BandKind::Detail);
    for (Band* sub : topBands(BandKind::SubDetail))
        printSubDetail(*sub);
}

// Without a dataset the band prints once; an empty dataset with printIfEmpty set gives the header
// and footer alone.
void PageBuilder::printSubDetail(Band& band) {
    if (!band.enabled)
        return;
    DataSet* rows = band.dataSet;
    const bool hasRows = rows && rows->active() && !rows->isEmpty();
    if (rows && !hasRows && !band.printIfEmpty)
        return;
    if (band.header())
        print(*band.header());
    if (!rows) {
        print(band);
    } else if (hasRows) {
        for (rows->first(); !rows->eof(); rows->next())
            print(band);
    }
    if (band.footer())
        print(*band.footer());
}

// The separator keeps the values "ab", "c" and "a", "bc" apart as keys. Without group fields the
// key stays empty, so the group ends only with an outer one or after the last row.
QString PageBuilder::groupKey(const Band& header) const {
    const DataSet* rows = report_.dataSet;
    if (!rows || header.groupFields.isEmpty())
        return {};
    QStringList parts;
    for (const QString& name : header.groupFields.split(QLatin1Char(';'), Qt::SkipEmptyParts))
        parts << rows->fieldByName(name.trimmed()).asString();
    return parts.join(QChar(0x1f));
}

void PageBuilder::printAll(BandKind kind) {
    for (Band* b : topBands(kind))
        print(*b);
}

bool PageBuilder::print(Band& band) {
    if (!band.enabled)
        return false;
    bool go = true;
    if (band.beforePrint)
        band.beforePrint(band, go);
    if (!go || !band.enabled) {
        if (band.afterPrint)
            band.afterPrint(band, false);
        return false;
    }
    const double height = band.printHeight(context_);
    // A band that meets an empty body prints there even if too tall, as another page would offer
    // no more room. The 0.01 absorbs rounding in the summed heights.
    if (!inPageBand_ && !bodyEmpty_ && y_ + height > bodyBottom() + 0.01) {
        finishPage();
        startPage();
    }
    place(band, height);
    if (!inPageBand_)
        bodyEmpty_ = false;
    // Each child makes its own fit check, so it may land on the page after its parent.
    for (Band* child : band.children())
        print(*child);
    if (band.afterPrint)
        band.afterPrint(band, true);
    return true;
}

void PageBuilder::place(const Band& band, double height) {
    std::vector<PageElement>& out = pages_.back().elements;
    const QPointF origin(report_.margins.left(), y_);
    pages_.back().bands.push_back({band.name(), QRectF(origin, QSizeF(band.width(), height))});
    band.frame.render(QRectF(origin, QSizeF(band.width(), height)), band.name(), {}, out);
    if (height > 0) {
        for (const auto& item : band.items()) {
            if (!item->enabled)
                continue;
            const size_t first = out.size();
            item->render(context_, origin, band.name(), out);
            // The total is not known yet, so the element is noted by index: pointers would break
            // when the vectors grow.
            const auto* sys = dynamic_cast<const SysData*>(item.get());
            if (sys && sys->data == SysData::Data::PageCount && out.size() > first)
                counts_.push_back({pages_.size() - 1, first, sys});
        }
    }
    y_ += height;
}

void PageBuilder::startPage() {
    // Pages of one report tend to hold alike counts of elements.
    const size_t previous = pages_.empty() ? 0 : pages_.back().elements.size();
    if (spareUsed_ < spare_.size()) {
        Page& reused = spare_[spareUsed_++];
        reused.elements.clear();
        reused.bands.clear();
        pages_.push_back(
            Page{report_.pageSize(), std::move(reused.elements), std::move(reused.bands)});
    } else {
        pages_.push_back(Page{report_.pageSize(), {}, {}});
    }
    pages_.back().elements.reserve(previous);
    context_.pageNumber = int(pages_.size());
    y_ = report_.margins.top();
    bodyEmpty_ = true;
    inPageBand_ = true;
    printAll(BandKind::PageHeader);
    inPageBand_ = false;
    if (pages_.size() == 1)
        printAll(BandKind::Title);
    // Column headers never push themselves to another page.
    const bool empty = bodyEmpty_;
    inPageBand_ = true;
    printAll(BandKind::ColumnHeader);
    inPageBand_ = false;
    bodyEmpty_ = empty;
}

void PageBuilder::finishPage() {
    y_ = bodyBottom();
    inPageBand_ = true;
    printAll(BandKind::PageFooter);
    inPageBand_ = false;
}

// On A4 portrait with 10 mm margins and one footer 30 units high: 1122.52 - 37.80 - 30 = 1054.72.
double PageBuilder::bodyBottom() const {
    double footers = 0;
    for (Band* b : topBands(BandKind::PageFooter))
        if (b->enabled)
            footers += b->height;
    return report_.pageSize().height() - report_.margins.bottom() - footers;
}

void PageBuilder::fillPageCounts() {
    const int count = int(pages_.size());
    for (const PendingCount& c : counts_) {
        PageElement& e = pages_[c.page].elements[c.element];
        // The shared context still holds the last page's number, so a copy takes the element's own
        // page, counted from 1.
        PrintContext context = context_;
        context.pageNumber = int(c.page) + 1;
        e.text = c.item->textWithCount(context, count);
        layoutText(e);
    }
}

}  // namespace plat::report
