#pragma once

#include <QString>
#include <vector>

#include "core/Value.h"
#include "ui/GridViewColumn.h"

namespace plat {

class DataSet;
class GridViewOrder;

// The counts and sums of a grid view: over every row it shows (the footer)
// and over each group. Counts take the cells that are not Null; sums of exact
// numbers stay exact (Currency); a sum of Nulls alone is Null.
class GridViewSummaries {
  public:
    struct Item {
        int field = -1;  // the dataset's field; -1 gives Null
        SummaryKind kind = SummaryKind::Sum;
    };

    // One pass over the dataset in its own order: reading the rows in view
    // order would jump about the fetched result, which is much slower.
    void compute(const DataSet& ds, const GridViewOrder& order, const std::vector<Item>& footer,
                 const std::vector<Item>& groups);
    void clear();

    Value footer(int item) const;
    Value group(int group, int item) const;

    // A summary's value through its number pattern; "" for Null.
    static QString text(const QString& format, const Value& v);

  private:
    std::vector<Value> footer_;
    std::vector<Value> groups_;  // by group, then by item
    size_t groupItems_ = 0;
};

}  // namespace plat
