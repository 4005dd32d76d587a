#pragma once

#include <QString>
#include <vector>

#include "db/DataSet.h"

namespace plat {

// A table that lives in memory only: text columns declared by name and
// size, rows appended by the program. Nothing reaches a database; the rows
// stay in the dataset's cache until clear() makes the table empty again.
class MemTable : public DataSet {
  public:
    struct Column {
        QString name;
        int size = 0;
    };

    MemTable() = default;
    explicit MemTable(std::vector<Column> columns) : columns_(std::move(columns)) {}

    const std::vector<Column>& columns() const { return columns_; }
    // Takes effect at the next opening (or clear()).
    void addColumn(const QString& name, int size) { columns_.push_back({name, size}); }
    // A field added at run time: false, and nothing added, when the table
    // already has a column of that name (names compare without case).
    bool tryAddColumn(const QString& name, int size);
    bool hasColumn(const QString& name) const;

    // Recreates the table without rows, open. Rows are added with append(),
    // field values and post().
    void clear();

  protected:
    PgResult openCursor() override;

  private:
    std::vector<Column> columns_;
};

}  // namespace plat
