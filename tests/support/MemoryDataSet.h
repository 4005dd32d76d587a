#pragma once

#include <libpq-fe.h>

#include <QString>
#include <optional>
#include <vector>

#include "db/DataSet.h"

namespace testsupport {

// A dataset over rows made in the test, without a server: the result is
// built the way libpq would hand it over (columns with their type OIDs,
// values in the server's text form), so fields behave as after a query.
class MemoryDataSet : public plat::DataSet {
  public:
    struct Column {
        QString name;
        Oid type;  // 25 text, 20 int8, 1700 numeric, 1114 timestamp, 16 bool...
    };
    using Row = std::vector<std::optional<QString>>;  // nullopt: Null

    MemoryDataSet(std::vector<Column> columns, std::vector<Row> rows)
        : columns_(std::move(columns)), rows_(std::move(rows)) {}

  protected:
    plat::PgResult openCursor() override;

  private:
    std::vector<Column> columns_;
    std::vector<Row> rows_;
};

}  // namespace testsupport
