#pragma once

#include "db/SqlLines.h"

namespace plat {

// The insert, modify and delete statements that write a dataset's cached
// changes back. ":COL" takes a field's new value, ":OLD_COL" its value
// before the change. A statement holding only comments does nothing, which
// makes a dataset over "… where 1 = 0" a local table.
class UpdateSql {
  public:
    UpdateSql() : insertSql_([] {}), modifySql_([] {}), deleteSql_([] {}) {}

    SqlLines& insertSql() { return insertSql_; }
    SqlLines& modifySql() { return modifySql_; }
    SqlLines& deleteSql() { return deleteSql_; }

  private:
    SqlLines insertSql_;
    SqlLines modifySql_;
    SqlLines deleteSql_;
};

// True when the text holds nothing but comments and blanks.
bool isCommentOnly(const QString& sql);

}  // namespace plat
