#pragma once

#include <QString>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace plat {

class DataSet;

// The order in which a grid view shows a dataset's rows: a permutation of the
// rows, sorted by some fields, kept to those a filter accepts and cut into
// groups. The dataset is never moved nor queried again, so a large result
// sorts and filters in memory.
class GridViewOrder {
  public:
    struct Key {
        int field = -1;  // the field's index in the dataset
        bool descending = false;
    };
    struct Group {
        int level = 0;
        int parent = -1;  // -1 at the top level
        int indexInParent = 0;
        int begin = 0;  // positions in rows()
        int end = 0;
        std::vector<int> children;  // sub-groups; none at the last level
        QString path;               // the keys from the top, to know the group again
    };
    using Filter = std::function<bool(int row)>;

    // Sorts every row of the dataset by the group keys, then by the sort keys
    // (stably: rows that compare equal keep the dataset's order), and applies
    // the filter last set.
    void sort(DataSet& ds, const std::vector<Key>& groupKeys, const std::vector<Key>& sortKeys);
    // The first rows of the dataset in its own order, unsorted and ungrouped.
    void take(int rows);
    // Rows that arrived after take(): appended in their order. How many of
    // them the filter lets through, asked before appending them.
    int acceptedFrom(int rows) const;
    void extend(int rows);
    // Keeps only the sorted rows the filter accepts (all when empty) and
    // groups them again; the order stays.
    void setFilter(Filter accept);
    void clear();

    // The dataset's row count when it was sorted.
    int sourceCount() const { return int(sorted_.size()); }
    // The dataset rows shown, in view order.
    const std::vector<int>& rows() const { return rows_; }
    // Position of a dataset row in rows(); -1 when filtered out.
    int positionOf(int row) const;

    bool grouped() const { return groupCount_ > 0; }
    const std::vector<Group>& groups() const { return groups_; }
    const std::vector<int>& topGroups() const { return topGroups_; }
    // The last-level group holding a position of rows(); -1 when not grouped.
    int leafGroupAt(int position) const;

  private:
    // One sort or group key, read from every row of the dataset once.
    struct Column {
        bool text = false;
        bool descending = false;
        std::vector<uint8_t> null;
        std::vector<double> number;
        // Folded texts end to end, UTF-8: one buffer for all the rows.
        std::string chars;
        std::vector<uint32_t> start;  // where each row's text starts, and the end
        std::string_view textAt(int row) const;
        int compare(int a, int b) const;
        QString keyText(int row) const;
    };
    static void readColumn(DataSet& ds, const Key& key, Column& into);
    void build();
    void buildGroups(int level, int begin, int end, int parent, const QString& path);

    std::vector<Column> keys_;  // the group keys, then the sort keys
    size_t groupCount_ = 0;
    std::vector<int> sorted_;  // every row, sorted
    Filter filter_;
    std::vector<int> rows_;
    std::vector<int> position_;  // by dataset row
    std::vector<Group> groups_;
    std::vector<int> topGroups_;
    std::vector<int> leafBegins_;  // begin of each last-level group, in order
    std::vector<int> leaves_;
};

}  // namespace plat
