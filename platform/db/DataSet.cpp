#include "db/DataSet.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <map>

#include "core/Error.h"
#include "db/Database.h"
#include "db/DbError.h"
#include "db/Param.h"
#include "db/PgConvert.h"
#include "db/SqlParser.h"
#include "db/UpdateSql.h"

namespace plat {

namespace {

void fire(const DataSet::Event& e, DataSet& ds) {
    if (e)
        e(ds);
}

}  // namespace

DataSet::DataSet() = default;

DataSet::~DataSet() {
    if (fetching_ && database_)
        database_->cancelStream();
    for (DataSource* s : sources_)
        s->dataSetGone();
    if (database_)
        database_->unregisterDataSet(this);
}

// ---------------------------------------------------------------- open/close

void DataSet::open() {
    if (active())
        return;
    fire(beforeOpen, *this);
    results_.clear();
    results_.push_back(openCursor());
    fetching_ = database_ && database_->streaming(this);
    const int n = PQntuples(results_.front().get());
    rows_.clear();
    deleted_.clear();
    rows_.resize(size_t(n));
    columnValues_.clear();
    firstRowId_ = nextRowId_;
    for (int i = 0; i < n; ++i) {
        rows_[size_t(i)].id = nextRowId_++;
        rows_[size_t(i)].src = i;
    }
    bindFields();
    state_ = State::Browse;
    if (database_)
        database_->registerDataSet(this);
    setCursor(0);
    bof_ = true;
    eof_ = rows_.empty();
    fire(afterOpen, *this);
    notify(DataEvent::Opened);
    if (!rows_.empty())
        fire(afterScroll, *this);
}

void DataSet::close() {
    if (!active())
        return;
    fire(beforeClose, *this);
    state_ = State::Inactive;
    if (fetching_) {
        fetching_ = false;
        database_->cancelStream();
    }
    rows_.clear();
    deleted_.clear();
    buffer_.clear();
    results_.clear();
    columnValues_.clear();
    cur_ = -1;
    bof_ = eof_ = true;
    if (database_)
        database_->unregisterDataSet(this);
    database_ = nullptr;
    notify(DataEvent::Closed);
    fire(afterClose, *this);
}

void DataSet::bindFields() {
    for (auto& f : fields_)
        f->unbind();
    boundFields_.clear();
    byName_.clear();
    const PGresult* r = results_.front().get();
    const int columns = PQnfields(r);
    for (int c = 0; c < columns; ++c) {
        QString name = QString::fromUtf8(PQfname(r, c));
        // A repeated column name gets a suffix, as the old run time did.
        for (int k = 1; byName_.contains(name.toLower()); ++k) {
            name = QString::fromUtf8(PQfname(r, c)) + QLatin1Char('_') + QString::number(k);
        }
        Field* f = nullptr;
        for (auto& existing : fields_) {
            if (existing->index() < 0 &&
                existing->fieldName().compare(name, Qt::CaseInsensitive) == 0) {
                f = existing.get();
                break;
            }
        }
        if (!f) {
            fields_.push_back(std::make_unique<Field>(this, name));
            f = fields_.back().get();
        }
        const Oid type = PQftype(r, c);
        const int mod = PQfmod(r, c);
        const FieldType ft = fieldTypeOf(type, mod);
        int size = 0, precision = 0, scale = 0;
        if (ft == FieldType::String && mod >= 4)
            size = mod - 4;
        if (type == 1700 && mod >= 4) {
            precision = ((mod - 4) >> 16) & 0xffff;
            scale = (mod - 4) & 0xffff;
        }
        f->bind(c, ft, size, precision, scale);
        boundFields_.push_back(f);
        byName_.insert(name.toLower(), f);
    }
}

void DataSet::checkActive() const {
    if (!active())
        throw Error(
            QStringLiteral("%1: Cannot perform this operation on a closed dataset").arg(name_));
}

Field* DataSet::findField(const QString& name) const {
    return byName_.value(name.toLower(), nullptr);
}

Field& DataSet::fieldByName(const QString& name) const {
    if (Field* f = findField(name))
        return *f;
    throw Error(QStringLiteral("%1: Field '%2' not found").arg(name_, name));
}

// ---------------------------------------------------------------- fetching

bool DataSet::fetchRows(int rows) {
    if (!fetching_)
        return false;
    PgResult chunk;
    try {
        chunk = database_->fetchStream(rows);
    } catch (...) {
        fetching_ = false;
        throw;
    }
    fetching_ = database_->streaming(this);
    const int n = PQntuples(chunk.get());
    if (n == 0)
        return false;
    const int c = int(results_.size());
    results_.push_back(std::move(chunk));
    rows_.reserve(rows_.size() + size_t(n));
    for (int i = 0; i < n; ++i) {
        Row row;
        row.id = nextRowId_++;
        row.chunk = c;
        row.src = i;
        rows_.push_back(std::move(row));
    }
    notify(DataEvent::RowsFetched);
    return true;
}

bool DataSet::fetchMore() {
    return fetchRows(fetchSize_ > 0 ? fetchSize_ : INT_MAX);
}

void DataSet::fetchAll() {
    // Large chunks: fewer results to keep, and nobody waits for the first rows.
    while (fetching_)
        fetchRows(std::max(fetchSize_, 10000));
}

int DataSet::recordCount() const {
    // Counting needs every row; the rows that arrive do not change what was read.
    const_cast<DataSet*>(this)->fetchAll();
    return int(rows_.size());
}

// ---------------------------------------------------------------- navigation

void DataSet::setCursor(int index) {
    cur_ = rows_.empty() ? -1 : std::clamp(index, 0, int(rows_.size()) - 1);
}

void DataSet::scrollTo(const std::function<void()>& move) {
    checkActive();
    checkBrowseMode();
    fire(beforeScroll, *this);
    move();
    notify(DataEvent::Scrolled);
    fire(afterScroll, *this);
}

void DataSet::first() {
    scrollTo([this] {
        setCursor(0);
        bof_ = true;
        eof_ = rows_.empty();
    });
}

void DataSet::last() {
    scrollTo([this] {
        fetchAll();
        setCursor(int(rows_.size()) - 1);
        eof_ = true;
        bof_ = rows_.empty();
    });
}

void DataSet::next() {
    scrollTo([this] {
        bof_ = false;
        if (cur_ + 1 >= int(rows_.size()))
            fetchMore();
        if (cur_ + 1 >= int(rows_.size())) {
            eof_ = true;
        } else {
            setCursor(cur_ + 1);
            eof_ = false;
        }
    });
}

void DataSet::prior() {
    scrollTo([this] {
        eof_ = false;
        if (cur_ <= 0) {
            bof_ = true;
        } else {
            setCursor(cur_ - 1);
            bof_ = false;
        }
    });
}

int DataSet::moveBy(int distance) {
    int moved = 0;
    scrollTo([&] {
        if (rows_.empty())
            return;
        const int from = cur_;
        int to = from + distance;
        while (to >= int(rows_.size()) && fetchMore()) {
        }
        eof_ = bof_ = false;
        if (to >= int(rows_.size())) {
            to = int(rows_.size()) - 1;
            eof_ = true;
        }
        if (to < 0) {
            to = 0;
            bof_ = true;
        }
        setCursor(to);
        moved = to - from;
    });
    return moved;
}

void DataSet::setRecNo(int recNo) {
    checkActive();
    while (recNo > int(rows_.size()) && fetchMore()) {
    }
    if (recNo < 1 || recNo > int(rows_.size()))
        return;
    scrollTo([&] {
        setCursor(recNo - 1);
        bof_ = eof_ = false;
    });
}

Bookmark DataSet::bookmark() const {
    if (cur_ < 0)
        return {};
    return {rows_[size_t(cur_)].id, cur_};
}

Bookmark DataSet::bookmarkAt(int row) const {
    if (row < 0 || row >= int(rows_.size()))
        return {};
    return {rows_[size_t(row)].id, row};
}

int DataSet::findRow(const Bookmark& b) const {
    if (b.isNull())
        return -1;
    if (b.hint >= 0 && b.hint < int(rows_.size()) && rows_[size_t(b.hint)].id == b.rowId)
        return b.hint;
    for (size_t i = 0; i < rows_.size(); ++i) {
        if (rows_[i].id == b.rowId)
            return int(i);
    }
    return -1;
}

void DataSet::gotoBookmark(const Bookmark& b) {
    checkActive();
    const int row = findRow(b);
    if (row < 0)
        throw Error(QStringLiteral("%1: Record not found").arg(name_));
    scrollTo([&] {
        setCursor(row);
        bof_ = eof_ = false;
    });
}

bool DataSet::rowMatches(int row, const std::vector<Field*>& fields,
                         const std::vector<Value>& values, LocateOptions options) {
    cur_ = row;
    for (size_t i = 0; i < fields.size(); ++i) {
        const Field& f = *fields[i];
        const Value& want = values[i];
        if (want.isNull() || f.isNull()) {
            if (want.isNull() != f.isNull())
                return false;
            continue;
        }
        try {
            if (f.isNumeric()) {
                if (f.dataType() == FieldType::Integer && want.type() == Value::Type::Int) {
                    if (f.asInteger() != want.toInt())
                        return false;
                } else if (f.asCurrency() != want.toCurrency()) {
                    // Decimal columns compare exactly; beyond four places fall back to doubles.
                    if (std::fabs(f.asFloat() - want.toDouble()) > 1e-9)
                        return false;
                }
                continue;
            }
            if (f.isDateTime()) {
                if (f.asDateTime() != want.toDateTime())
                    return false;
                continue;
            }
        } catch (const ConvertError&) {
            return false;  // the value cannot be of this column's kind
        }
        const QString have = f.asString();
        const QString w = want.toString();
        const Qt::CaseSensitivity cs =
            options.caseInsensitive ? Qt::CaseInsensitive : Qt::CaseSensitive;
        const bool same = options.partialKey ? have.startsWith(w, cs) : have.compare(w, cs) == 0;
        if (!same)
            return false;
    }
    return true;
}

bool DataSet::locate(const QString& keyFields, const std::vector<Value>& keyValues,
                     LocateOptions options) {
    checkActive();
    checkBrowseMode();
    std::vector<Field*> fields;
    for (const QString& name : keyFields.split(QLatin1Char(';'), Qt::SkipEmptyParts)) {
        fields.push_back(&fieldByName(name.trimmed()));
    }
    if (fields.size() != keyValues.size()) {
        throw Error(QStringLiteral("%1: Locate needs one value per field").arg(name_));
    }
    fetchAll();
    const int saved = cur_;
    int found = -1;
    for (int row = 0; row < int(rows_.size()) && found < 0; ++row) {
        if (rowMatches(row, fields, keyValues, options))
            found = row;
    }
    cur_ = saved;
    if (found < 0)
        return false;
    scrollTo([&] {
        setCursor(found);
        bof_ = eof_ = false;
    });
    return true;
}

// ---------------------------------------------------------------- cells

void DataSet::setColumnValues(int column, std::vector<Value> values) {
    checkActive();
    if (column < 0 || column >= fieldCount())
        throw Error(QStringLiteral("%1: no column %2").arg(name_).arg(column));
    columnValues_.resize(size_t(fieldCount()));
    columnValues_[size_t(column)] = std::move(values);
}

const Value* DataSet::ownValue(const Row& row, int column) const {
    if (size_t(column) >= columnValues_.size() || row.id < firstRowId_)
        return nullptr;
    const std::vector<Value>& values = columnValues_[size_t(column)];
    const uint64_t i = row.id - firstRowId_;
    return i < values.size() ? &values[size_t(i)] : nullptr;
}

Value DataSet::storedValue(const Row& row, int column) const {
    if (row.cur)
        return (*row.cur)[size_t(column)];
    if (const Value* v = ownValue(row, column))
        return *v;
    if (row.src < 0 || PQgetisnull(resultOf(row), row.src, column))
        return {};
    return decodeCell(boundFields_[size_t(column)]->dataType(),
                      PQgetvalue(resultOf(row), row.src, column),
                      PQgetlength(resultOf(row), row.src, column));
}

std::vector<Value> DataSet::rowValues(const Row& row) const {
    if (row.cur)
        return *row.cur;
    std::vector<Value> values(boundFields_.size());
    for (size_t c = 0; c < values.size(); ++c)
        values[c] = storedValue(row, int(c));
    return values;
}

Value DataSet::valueAt(int row, int column) const {
    if (row < 0 || row >= int(rows_.size()))
        return {};
    if (editing() && row == cur_)
        return buffer_[size_t(column)];
    return storedValue(rows_[size_t(row)], column);
}

DataSet::Peek::Peek(DataSet& ds, int row) : ds_(ds), saved_(ds.cur_) {
    if (!ds.editing() && row >= 0 && row < int(ds.rows_.size()))
        ds.cur_ = row;
}

DataSet::Peek::~Peek() {
    ds_.cur_ = saved_;
}

bool DataSet::cellIsNull(int column) const {
    if (cur_ < 0)
        return true;
    if (editing())
        return buffer_[size_t(column)].isNull();
    const Row& row = rows_[size_t(cur_)];
    if (row.cur)
        return (*row.cur)[size_t(column)].isNull();
    if (const Value* v = ownValue(row, column))
        return v->isNull();
    return row.src < 0 || PQgetisnull(resultOf(row), row.src, column);
}

const char* DataSet::cellText(int column, int* length) const {
    if (cur_ < 0 || editing())
        return nullptr;
    const Row& row = rows_[size_t(cur_)];
    if (row.cur || row.src < 0 || ownValue(row, column) ||
        PQgetisnull(resultOf(row), row.src, column))
        return nullptr;
    *length = PQgetlength(resultOf(row), row.src, column);
    return PQgetvalue(resultOf(row), row.src, column);
}

Value DataSet::cellValue(int column) const {
    if (cur_ < 0)
        return {};
    if (editing())
        return buffer_[size_t(column)];
    return storedValue(rows_[size_t(cur_)], column);
}

Value DataSet::oldCellValue(int column) const {
    if (cur_ < 0)
        return {};
    const Row& row = rows_[size_t(cur_)];
    if (row.orig)
        return (*row.orig)[size_t(column)];
    if (row.status == RowStatus::Inserted || (state_ == State::Insert))
        return {};
    return storedValue(row, column);
}

void DataSet::checkEditing(const Field* field) const {
    if (!editing()) {
        throw Error(QStringLiteral("%1: Dataset not in edit or insert mode").arg(name_));
    }
    if (field && field->readOnly()) {
        throw Error(
            QStringLiteral("%1: Field '%2' cannot be modified").arg(name_, field->fieldName()));
    }
}

void DataSet::setCellValue(int column, const Value& value) {
    Field* f = boundFields_[size_t(column)];
    checkEditing(f);
    buffer_[size_t(column)] = value;
    bufferSet_[size_t(column)] = true;
    notify(DataEvent::FieldChanged, f);
    if (f->onChange)
        f->onChange(*f);
}

bool DataSet::cellModified(int column) const {
    return editing() && bufferSet_[size_t(column)];
}

// ---------------------------------------------------------------- editing

bool DataSet::modified() const {
    return editing() && std::find(bufferSet_.begin(), bufferSet_.end(), true) != bufferSet_.end();
}

void DataSet::edit() {
    checkActive();
    if (editing())
        return;
    if (rows_.empty()) {
        insert();
        return;
    }
    fire(beforeEdit, *this);
    buffer_ = rowValues(rows_[size_t(cur_)]);
    bufferSet_.assign(buffer_.size(), false);
    state_ = State::Edit;
    notify(DataEvent::StateChanged);
    fire(afterEdit, *this);
}

void DataSet::newRow(bool atEnd) {
    checkActive();
    checkBrowseMode();
    if (atEnd)
        fetchAll();
    fire(beforeInsert, *this);
    fire(beforeScroll, *this);
    Row row;
    row.id = nextRowId_++;
    row.status = RowStatus::Inserted;
    const int at = atEnd || cur_ < 0 ? int(rows_.size()) : cur_;
    rows_.insert(rows_.begin() + at, std::move(row));
    cur_ = at;
    bof_ = eof_ = false;
    buffer_.assign(boundFields_.size(), Value());
    bufferSet_.assign(buffer_.size(), false);
    state_ = State::Insert;
    fire(onNewRecord, *this);
    // Defaults set for a new row do not count as typing.
    bufferSet_.assign(buffer_.size(), false);
    notify(DataEvent::StateChanged);
    notify(DataEvent::DataChanged);
    fire(afterInsert, *this);
    fire(afterScroll, *this);
}

void DataSet::insert() {
    newRow(false);
}
void DataSet::append() {
    newRow(true);
}

void DataSet::post() {
    checkActive();
    if (!editing())
        return;
    notify(DataEvent::UpdateRecord);
    fire(beforePost, *this);
    for (Field* f : boundFields_) {
        if (f->required() && buffer_[size_t(f->index())].isNull()) {
            throw Error(QStringLiteral("Field '%1' must have a value").arg(f->displayLabel()));
        }
    }
    if (!cachedUpdates_)
        fetchAll();  // before holding a row: writing would bring the rest anyway
    Row& row = rows_[size_t(cur_)];
    // Kept so that a live write that fails leaves the row as it was.
    const RowStatus savedStatus = row.status;
    std::unique_ptr<std::vector<Value>> savedCur =
        row.cur ? std::make_unique<std::vector<Value>>(*row.cur) : nullptr;
    const bool hadOrig = row.orig != nullptr;
    if (state_ == State::Edit && row.status == RowStatus::Unmodified) {
        const std::vector<Value> before = rowValues(row);
        if (before != buffer_) {
            row.orig = std::make_unique<std::vector<Value>>(before);
            row.status = RowStatus::Modified;
        }
    }
    row.cur = std::make_unique<std::vector<Value>>(buffer_);
    if (!cachedUpdates_ && row.status != RowStatus::Unmodified) {
        try {
            applyLive();
        } catch (...) {
            row.status = savedStatus;
            row.cur = std::move(savedCur);
            if (!hadOrig)
                row.orig.reset();
            throw;
        }
    }
    state_ = State::Browse;
    buffer_.clear();
    bufferSet_.clear();
    notify(DataEvent::StateChanged);
    notify(DataEvent::DataChanged);
    fire(afterPost, *this);
}

void DataSet::cancel() {
    checkActive();
    if (!editing())
        return;
    fire(beforeCancel, *this);
    if (state_ == State::Insert) {
        rows_.erase(rows_.begin() + cur_);
        setCursor(cur_);
        eof_ = bof_ = rows_.empty();
    }
    state_ = State::Browse;
    buffer_.clear();
    bufferSet_.clear();
    notify(DataEvent::StateChanged);
    notify(DataEvent::DataChanged);
    fire(afterCancel, *this);
}

void DataSet::checkBrowseMode() {
    if (!editing())
        return;
    notify(DataEvent::UpdateRecord);
    if (modified()) {
        post();
    } else {
        cancel();
    }
}

void DataSet::remove() {
    checkActive();
    if (state_ == State::Insert) {
        cancel();
        return;
    }
    if (rows_.empty())
        throw Error(
            QStringLiteral("%1: Cannot perform this operation on an empty dataset").arg(name_));
    fire(beforeDelete, *this);
    fire(beforeScroll, *this);
    if (state_ == State::Edit) {
        state_ = State::Browse;
        buffer_.clear();
        bufferSet_.clear();
    }
    const int at = cur_;
    Row row = std::move(rows_[size_t(at)]);
    rows_.erase(rows_.begin() + at);
    if (row.status != RowStatus::Inserted) {
        deleted_.push_back({std::move(row), at});
        if (!cachedUpdates_) {
            try {
                applyLive();
            } catch (...) {
                DeletedRow back = std::move(deleted_.back());
                deleted_.pop_back();
                rows_.insert(rows_.begin() + at, std::move(back.row));
                setCursor(at);
                throw;
            }
        }
    }
    setCursor(at);
    eof_ = bof_ = rows_.empty();
    notify(DataEvent::DataChanged);
    fire(afterDelete, *this);
    fire(afterScroll, *this);
}

// ---------------------------------------------------------------- cached updates

bool DataSet::updatesPending() const {
    if (!deleted_.empty())
        return true;
    // A new row not posted yet is being typed, not waiting to be written.
    return std::any_of(rows_.begin(), rows_.end(), [](const Row& r) {
        return r.status != RowStatus::Unmodified && (r.status != RowStatus::Inserted || r.cur);
    });
}

void DataSet::applyUpdates() {
    checkActive();
    checkBrowseMode();
    applyPending();
}

void DataSet::applyPending() {
    // The pending list points into the rows, which must not grow while it is written.
    fetchAll();
    std::vector<Pending> pending;
    for (const DeletedRow& d : deleted_)
        pending.push_back({UpdateKind::Delete, &d.row});
    for (const Row& r : rows_) {
        if (r.status == RowStatus::Modified)
            pending.push_back({UpdateKind::Modify, &r});
        if (r.status == RowStatus::Inserted)
            pending.push_back({UpdateKind::Insert, &r});
    }
    applyRows(pending);
}

void DataSet::applyLive() {
    applyPending();
    commitUpdates();
}

void DataSet::applyRows(const std::vector<Pending>& all) {
    if (all.empty())
        return;
    if (!updateObject_)
        throw Error(QStringLiteral("%1: No update object to apply the changes").arg(name_));
    if (!database_)
        throw Error(
            QStringLiteral("%1: Cannot perform this operation on a closed dataset").arg(name_));

    // Each statement text is parsed once per apply.
    std::map<QString, ParsedSql> parsed;
    auto statementFor = [&](UpdateKind kind) -> const QString {
        SqlLines& lines = kind == UpdateKind::Insert   ? updateObject_->insertSql()
                          : kind == UpdateKind::Modify ? updateObject_->modifySql()
                                                       : updateObject_->deleteSql();
        return lines.text();
    };
    auto build = [&](const Pending& p, Database::Statement& out) {
        const QString text = statementFor(p.kind);
        auto it = parsed.find(text);
        if (it == parsed.end())
            it = parsed.emplace(text, parseSql(text)).first;
        ParamList params;
        for (const QString& name : it->second.names) {
            const bool old = name.startsWith(QLatin1String("OLD_"), Qt::CaseInsensitive) &&
                             findField(name.mid(4));
            Field& f = fieldByName(old ? name.mid(4) : name);
            const int c = f.index();
            Value v;
            if (old) {
                v = p.row->orig
                        ? (*p.row->orig)[size_t(c)]
                        : (p.row->status == RowStatus::Inserted ? Value() : storedValue(*p.row, c));
            } else {
                v = storedValue(*p.row, c);
            }
            Param& param = params.add(name);
            param.setDataType(f.dataType() == FieldType::Memo ? FieldType::String : f.dataType());
            param.setValue(v);
        }
        out.text = text;
        out.serverText = it->second.serverText.toUtf8();
        out.params = bindParams(params);
    };

    std::vector<bool> skipped(all.size(), false);
    for (;;) {
        std::vector<Database::Statement> statements;
        std::vector<size_t> origin;  // statement -> pending item
        for (size_t i = 0; i < all.size(); ++i) {
            if (skipped[i] || isCommentOnly(statementFor(all[i].kind)))
                continue;
            if (statementFor(all[i].kind).trimmed().isEmpty()) {
                throw Error(QStringLiteral("%1: No SQL statement available").arg(name_));
            }
            statements.emplace_back();
            build(all[i], statements.back());
            origin.push_back(i);
        }
        size_t failedStatement = SIZE_MAX;
        try {
            database_->executeBatch(
                statements,
                [&](size_t i, const PgResult& r) {
                    if (all[origin[i]].kind != UpdateKind::Insert &&
                        atoi(PQcmdTuples(r.get())) != 1) {
                        failedStatement = i;
                        throw DbError(QStringLiteral("Update failed"), statements[i].text);
                    }
                },
                &failedStatement);
            return;
        } catch (const DbError& e) {
            if (!onUpdateError || failedStatement >= origin.size())
                throw;
            const size_t item = origin[failedStatement];
            UpdateAction action = UpdateAction::Fail;
            onUpdateError(*this, e, all[item].kind, action);
            switch (action) {
                case UpdateAction::Fail:
                    throw;
                case UpdateAction::Abort:
                    throw SilentAbort();
                case UpdateAction::Skip:
                    skipped[item] = true;
                    break;
                case UpdateAction::Retry:
                    break;
            }
        }
    }
}

void DataSet::commitUpdates() {
    checkActive();
    for (Row& r : rows_) {
        r.status = RowStatus::Unmodified;
        r.orig.reset();
    }
    deleted_.clear();
}

void DataSet::cancelUpdates() {
    checkActive();
    if (editing())
        cancel();
    for (size_t i = rows_.size(); i-- > 0;) {
        Row& r = rows_[i];
        if (r.status == RowStatus::Inserted) {
            rows_.erase(rows_.begin() + long(i));
        } else if (r.status == RowStatus::Modified) {
            r.cur = std::move(r.orig);
            r.status = RowStatus::Unmodified;
        }
    }
    for (auto d = deleted_.rbegin(); d != deleted_.rend(); ++d) {
        const int at = std::min(d->position, int(rows_.size()));
        rows_.insert(rows_.begin() + at, std::move(d->row));
    }
    deleted_.clear();
    setCursor(cur_);
    bof_ = eof_ = rows_.empty();
    notify(DataEvent::DataChanged);
}

void DataSet::replaceCurrentRow(const std::vector<std::pair<QString, Value>>& values) {
    checkActive();
    if (cur_ < 0 || rows_.empty())
        throw Error(QStringLiteral("%1: No current row").arg(name_));
    Row& row = rows_[size_t(cur_)];
    if (state_ == State::Insert || row.status == RowStatus::Inserted)
        throw Error(QStringLiteral("%1: A new row cannot be read again").arg(name_));
    std::vector<Value> now = editing() ? buffer_ : rowValues(row);
    for (const auto& [name, value] : values) {
        if (Field* f = findField(name))
            now[size_t(f->index())] = f->coerce(value);
    }
    row.cur = std::make_unique<std::vector<Value>>(now);
    row.orig.reset();
    row.status = RowStatus::Unmodified;
    if (editing()) {
        buffer_ = std::move(now);
        bufferSet_.assign(buffer_.size(), false);
    }
    notify(DataEvent::DataChanged);
}

// ---------------------------------------------------------------- sources

void DataSet::attachSource(DataSource* source) {
    if (std::find(sources_.begin(), sources_.end(), source) == sources_.end())
        sources_.push_back(source);
}

void DataSet::detachSource(DataSource* source) {
    sources_.erase(std::remove(sources_.begin(), sources_.end(), source), sources_.end());
}

void DataSet::notify(DataEvent event, Field* field) {
    const auto sources = sources_;
    for (DataSource* s : sources) {
        if (std::find(sources_.begin(), sources_.end(), s) != sources_.end())
            s->notify(event, field);
    }
}

}  // namespace plat
