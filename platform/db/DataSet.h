#pragma once

#include <QHash>
#include <QString>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "core/Value.h"
#include "db/DataSource.h"
#include "db/Field.h"
#include "db/PgResult.h"

namespace plat {

class Database;
class DbError;
class UpdateSql;

struct Bookmark {
    uint64_t rowId = 0;  // 0: no bookmark
    int hint = -1;       // the row's position when the bookmark was taken
    bool isNull() const { return rowId == 0; }
};

struct LocateOptions {
    bool caseInsensitive = false;
    bool partialKey = false;
};

// Rows of a result with a cursor over them, edited in a cache and written back
// through an update object.
//
// Fetched rows stay in the server's result and are decoded only when a field
// is read, so opening a large result costs little more than receiving it. A
// row takes values of its own once it is edited.
//
// With a fetch size, a dataset opens with that many rows and the others
// arrive as they are needed: moving past the last row that arrived, a grid
// scrolling down, or anything that needs them all (recordCount, last, locate,
// append, writing changes). Every other statement on the same database also
// brings them first, since they hold the connection.
//
// Events are plain assignable values: a screen sets its handlers, and may save
// one, clear it and put it back.
class DataSet {
  public:
    enum class State { Inactive, Browse, Edit, Insert };
    enum class UpdateKind { Modify, Insert, Delete };
    enum class UpdateAction { Fail, Abort, Skip, Retry };
    using Event = std::function<void(DataSet&)>;
    using UpdateErrorEvent =
        std::function<void(DataSet&, const DbError&, UpdateKind, UpdateAction&)>;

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
    bool editing() const { return state_ == State::Edit || state_ == State::Insert; }

    int fieldCount() const { return int(boundFields_.size()); }
    Field& field(int i) { return *boundFields_[size_t(i)]; }
    Field* findField(const QString& name) const;
    // Throws Error("Field 'X' not found") when missing.
    Field& fieldByName(const QString& name) const;

    // Navigation first posts (or, when nothing was typed, cancels) an edit.
    void first();
    void last();
    void next();
    void prior();
    int moveBy(int distance);
    bool eof() const { return eof_; }
    bool bof() const { return bof_; }
    // Every row, so it waits for those still to arrive.
    int recordCount() const;
    bool isEmpty() const { return rows_.empty(); }
    // 1-based position of the current row, 0 when there is none.
    int recNo() const { return cur_ + 1; }
    void setRecNo(int recNo);

    // Rows on demand; 0 (the default) brings every row at open.
    int fetchSize() const { return fetchSize_; }
    void setFetchSize(int rows) { fetchSize_ = rows; }
    bool allFetched() const { return !fetching_; }
    int fetchedCount() const { return int(rows_.size()); }
    // Brings the next rows (a fetch size of them); false when none were left.
    bool fetchMore();
    void fetchAll();

    Bookmark bookmark() const;
    // The bookmark of a fetched row (0-based), current or not, and the row a
    // bookmark stands on now (-1 when it is gone).
    Bookmark bookmarkAt(int row) const;
    int findRow(const Bookmark& b) const;
    bool bookmarkValid(const Bookmark& b) const { return findRow(b) >= 0; }
    void gotoBookmark(const Bookmark& b);

    // Moves to the first row whose fields (names separated by ';') hold the
    // values; numbers and dates compare as such, texts by the options.
    bool locate(const QString& keyFields, const std::vector<Value>& keyValues,
                LocateOptions options = {});

    // Editing. edit() on an empty dataset inserts.
    void edit();
    void insert();  // a new row before the current one
    void append();  // a new row at the end
    void post();
    void cancel();
    void remove();  // deletes the current row
    // A field was set since edit/insert began.
    bool modified() const;
    // Posts a pending edit, or cancels it when nothing was set.
    void checkBrowseMode();

    // Cached updates. With the cache off, each post and delete is written at
    // once through the update object (no commit of its own) and cleared.
    bool cachedUpdates() const { return cachedUpdates_; }
    void setCachedUpdates(bool on) { cachedUpdates_ = on; }
    UpdateSql* updateObject() const { return updateObject_; }
    void setUpdateObject(UpdateSql* u) { updateObject_ = u; }
    bool updatesPending() const;
    // Writes every cached change through the update object, all or nothing;
    // a modify or delete that touches no row or several raises "Update
    // failed". The cache keeps the changes until commitUpdates().
    void applyUpdates();
    void commitUpdates();
    // Restores the values read, drops appended rows and brings deleted ones back.
    void cancelUpdates();
    // Takes values read again from the database into the current row, by
    // field name (names the dataset lacks are skipped): they become the row's
    // stored values, the row carries no cached change afterwards, and an edit
    // under way goes on from them with nothing typed. Not for a new row.
    void replaceCurrentRow(const std::vector<std::pair<QString, Value>>& values);

    Event beforeOpen, afterOpen, beforeClose, afterClose;
    Event beforeInsert, afterInsert, onNewRecord;
    Event beforeEdit, afterEdit, beforePost, afterPost, beforeCancel, afterCancel;
    Event beforeDelete, afterDelete, beforeScroll, afterScroll;
    UpdateErrorEvent onUpdateError;

    // Reading another row without moving the cursor (grids, reports).
    Value valueAt(int row, int column) const;
    // Values of a column that the owner works out from the rows fetched
    // (running sums and the like) instead of the server: values[i] belongs
    // to the i-th row fetched since open. A row edited keeps its own value;
    // rows fetched or added later read the server's cell. Cleared at close.
    void setColumnValues(int column, std::vector<Value> values);
    // While alive, the fields read the given row; no event runs and the
    // cursor comes back afterwards. Only in browse state.
    class Peek {
      public:
        Peek(DataSet& ds, int row);
        ~Peek();
        Peek(const Peek&) = delete;
        Peek& operator=(const Peek&) = delete;

      private:
        DataSet& ds_;
        int saved_;
    };

    // For the fields.
    bool cellIsNull(int column) const;
    Value cellValue(int column) const;
    // The server's text of a fetched, unchanged cell; null when there is none.
    const char* cellText(int column, int* length) const;
    Value oldCellValue(int column) const;
    void setCellValue(int column, const Value& value);
    bool cellModified(int column) const;

    // For the data sources.
    void attachSource(DataSource* source);
    void detachSource(DataSource* source);
    void notify(DataEvent event, Field* field = nullptr);

  protected:
    // Runs the statement and hands over its result (PGRES_TUPLES_OK).
    virtual PgResult openCursor() = 0;
    Database* database_ = nullptr;  // the database of the open result

  private:
    enum class RowStatus { Unmodified, Modified, Inserted };
    struct Row {
        uint64_t id = 0;
        int src = -1;                              // row of the fetched result; -1 when not fetched
        int chunk = 0;                             // which of the fetched results holds it
        std::unique_ptr<std::vector<Value>> cur;   // current values when held here
        std::unique_ptr<std::vector<Value>> orig;  // values before the cached change
        RowStatus status = RowStatus::Unmodified;
    };
    struct DeletedRow {
        Row row;
        int position;
    };
    struct Pending {
        UpdateKind kind;
        const Row* row;
    };

    void bindFields();
    bool fetchRows(int rows);
    const PGresult* resultOf(const Row& row) const { return results_[size_t(row.chunk)].get(); }
    void checkActive() const;
    void checkEditing(const Field* field) const;
    void setCursor(int index);
    void scrollTo(const std::function<void()>& move);
    bool rowMatches(int row, const std::vector<Field*>& fields, const std::vector<Value>& values,
                    LocateOptions options);
    std::vector<Value> rowValues(const Row& row) const;
    Value storedValue(const Row& row, int column) const;
    void newRow(bool atEnd);
    void applyPending();
    void applyRows(const std::vector<Pending>& pending);
    void applyLive();

    QString name_;
    State state_ = State::Inactive;
    std::vector<PgResult> results_;  // the fetched rows, as they arrived
    int fetchSize_ = 0;
    bool fetching_ = false;  // rows are still to arrive
    std::vector<Row> rows_;
    std::vector<DeletedRow> deleted_;
    uint64_t nextRowId_ = 1;
    uint64_t firstRowId_ = 1;  // the id of the first row fetched at open
    // Per bound column, values set by setColumnValues (empty when none).
    std::vector<std::vector<Value>> columnValues_;
    const Value* ownValue(const Row& row, int column) const;
    int cur_ = -1;
    bool bof_ = true;
    bool eof_ = true;
    std::vector<Value> buffer_;    // the row being edited or inserted
    std::vector<bool> bufferSet_;  // columns set since the edit began
    bool cachedUpdates_ = true;
    UpdateSql* updateObject_ = nullptr;
    std::vector<DataSource*> sources_;
    std::vector<std::unique_ptr<Field>> fields_;  // every field ever bound
    std::vector<Field*> boundFields_;             // those in the current result, by position
    QHash<QString, Field*> byName_;               // lower-case name -> bound field
};

}  // namespace plat
