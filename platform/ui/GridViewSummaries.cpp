#include "ui/GridViewSummaries.h"

#include <algorithm>

#include "core/Fmt.h"
#include "db/DataSet.h"
#include "ui/GridViewOrder.h"

namespace plat {

namespace {

// A running count or sum.
struct Tally {
    long long count = 0;
    Currency exact;
    double inexact = 0;
    bool anyExact = false;
    bool anyInexact = false;

    void add(const Value& v) {
        switch (v.type()) {
            case Value::Type::Null:
                return;
            case Value::Type::Int:
                exact += Currency::fromInt(v.toInt());
                anyExact = true;
                break;
            case Value::Type::Currency:
                exact += v.toCurrency();
                anyExact = true;
                break;
            case Value::Type::Float:
                inexact += v.toDouble();
                anyInexact = true;
                break;
            default:
                break;  // counted, but not a number to add
        }
        ++count;
    }
    Value result(SummaryKind kind) const {
        if (kind == SummaryKind::Count)
            return Value(count);
        if (anyInexact)
            return Value(exact.toDouble() + inexact);
        return anyExact ? Value(exact) : Value();
    }
};

}  // namespace

void GridViewSummaries::compute(const DataSet& ds, const GridViewOrder& order,
                                const std::vector<Item>& footer, const std::vector<Item>& groups) {
    // Each field is read once per row, however many summaries take it.
    std::vector<int> fields;
    for (const std::vector<Item>* items : {&footer, &groups}) {
        for (const Item& i : *items) {
            if (i.field >= 0 && std::find(fields.begin(), fields.end(), i.field) == fields.end())
                fields.push_back(i.field);
        }
    }
    auto slotsOf = [&](const std::vector<Item>& items) {
        std::vector<size_t> at;
        for (const Item& i : items)
            at.push_back(size_t(std::find(fields.begin(), fields.end(), i.field) - fields.begin()));
        return at;
    };
    const std::vector<size_t> footerSlots = slotsOf(footer);
    const std::vector<size_t> groupSlots = slotsOf(groups);
    std::vector<Tally> footerTally(footer.size());
    std::vector<Tally> groupTally(order.groups().size() * groups.size());
    std::vector<Value> values(fields.size());
    const int rows = std::min(ds.fetchedCount(), order.sourceCount());
    for (int row = 0; row < rows; ++row) {
        const int position = order.positionOf(row);
        if (position < 0)
            continue;
        for (size_t f = 0; f < fields.size(); ++f)
            values[f] = ds.valueAt(row, fields[f]);
        for (size_t i = 0; i < footer.size(); ++i) {
            if (footerSlots[i] < fields.size())
                footerTally[i].add(values[footerSlots[i]]);
        }
        if (groups.empty())
            continue;
        for (int g = order.leafGroupAt(position); g >= 0; g = order.groups()[size_t(g)].parent) {
            for (size_t i = 0; i < groups.size(); ++i) {
                if (groupSlots[i] < fields.size())
                    groupTally[size_t(g) * groups.size() + i].add(values[groupSlots[i]]);
            }
        }
    }
    footer_.clear();
    for (size_t i = 0; i < footer.size(); ++i)
        footer_.push_back(footer[i].field < 0 ? Value() : footerTally[i].result(footer[i].kind));
    groupItems_ = groups.size();
    groups_.clear();
    for (size_t t = 0; t < groupTally.size(); ++t) {
        const Item& item = groups[t % groups.size()];
        groups_.push_back(item.field < 0 ? Value() : groupTally[t].result(item.kind));
    }
}

void GridViewSummaries::clear() {
    footer_.clear();
    groups_.clear();
    groupItems_ = 0;
}

Value GridViewSummaries::footer(int item) const {
    return size_t(item) < footer_.size() ? footer_[size_t(item)] : Value();
}

Value GridViewSummaries::group(int group, int item) const {
    const size_t at = size_t(group) * groupItems_ + size_t(item);
    return at < groups_.size() ? groups_[at] : Value();
}

QString GridViewSummaries::text(const QString& format, const Value& v) {
    switch (v.type()) {
        case Value::Type::Null:
            return {};
        case Value::Type::Currency:
            return fmt::formatFloat(format, v.toCurrency());
        default:
            return fmt::formatFloat(format, v.toDouble());
    }
}

}  // namespace plat
