#pragma once

#include <QHash>
#include <QString>
#include <cstdint>
#include <memory>
#include <vector>

#include "core/Value.h"
#include "db/Field.h"
#include "db/PgResult.h"

namespace plat {

class Database;

struct Bookmark {
    uint64_t rowId = 0;  // 0: no bookmark
    int hint = -1;       // the row's position when the bookmark was taken
    bool isNull() const { return rowId == 0; }
};

struct LocateOptions {
    bool caseInsensitive = false;
    bool partialKey = false;
};

// Rows of a result with a cursor over them. The fetched rows stay in the
// server's result and are decoded only when a field is read, so opening a
// large result costs little more than receiving it.
class DataSet {
public:
    enum class State { Inactive, Browse, Edit, Insert };

    DataSet();
    virtual ~DataSet();
    DataSet(const DataSet&) = delete;
    DataSet& operator=(const DataSet&) = delete;

    const QString& name() const { return name_; }
    void setName(const QString& name) { name_ = name; }

    void open();
    void close();
    bool active() const { return state_ != State::Inactive; }
    void setActive(bool active) { active ? open() : close(); }
    State state() const { return state_; }

    int fieldCount() const { return int(boundFields_.size()); }
    Field& field(int i) { return *boundFields_[size_t(i)]; }
    Field* findField(const QString& name) const;
    // Throws Error("Field 'X' not found") when missing.
    Field& fieldByName(const QString& name) const;

    void first();
    void last();
    void next();
    void prior();
    int moveBy(int distance);
    bool eof() const { return eof_; }
    bool bof() const { return bof_; }
    int recordCount() const { return int(rows_.size()); }
    bool isEmpty() const { return rows_.empty(); }
    // 1-based position of the current row, 0 when there is none.
    int recNo() const { return cur_ + 1; }
    void setRecNo(int recNo);

    Bookmark bookmark() const;
    bool bookmarkValid(const Bookmark& b) const { return findRow(b) >= 0; }
    void gotoBookmark(const Bookmark& b);

    // Moves to the first row whose fields (names separated by ';') hold the
    // values; numbers and dates compare as such, texts by the options.
    bool locate(const QString& keyFields, const std::vector<Value>& keyValues, LocateOptions options = {});

    // The current row's value of one column, for the fields.
    bool cellIsNull(int column) const;
    Value cellValue(int column, FieldType type) const;
    // The server's text of a fetched, unchanged cell; null when there is none.
    const char* cellText(int column, int* length) const;

protected:
    // Runs the statement and hands over its result (PGRES_TUPLES_OK).
    virtual PgResult openCursor() = 0;
    Database* database_ = nullptr;  // set by openCursor's owner while open

private:
    struct Row {
        uint64_t id = 0;
        int src = -1;  // row of the fetched result; -1 when not fetched
        std::unique_ptr<std::vector<Value>> values;  // current values when held here
    };

    void bindFields();
    void checkActive() const;
    int findRow(const Bookmark& b) const;
    void setCursor(int index);
    bool rowMatches(int row, const std::vector<Field*>& fields, const std::vector<Value>& values,
                    LocateOptions options);

    QString name_;
    State state_ = State::Inactive;
    PgResult result_;
    std::vector<Row> rows_;
    uint64_t nextRowId_ = 1;
    int cur_ = -1;
    bool bof_ = true;
    bool eof_ = true;
    std::vector<std::unique_ptr<Field>> fields_;  // every field ever bound
    std::vector<Field*> boundFields_;             // those in the current result, by position
    QHash<QString, Field*> byName_;               // lower-case name -> bound field
};

}  // namespace plat
