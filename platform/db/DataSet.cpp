#include "db/DataSet.h"

#include <cmath>

#include "core/Error.h"
#include "db/Database.h"
#include "db/PgConvert.h"

namespace plat {

DataSet::DataSet() = default;

DataSet::~DataSet() {
    if (database_) database_->unregisterDataSet(this);
}

void DataSet::open() {
    if (active()) return;
    result_ = openCursor();
    const int n = PQntuples(result_.get());
    rows_.clear();
    rows_.resize(size_t(n));
    for (int i = 0; i < n; ++i) {
        rows_[size_t(i)].id = nextRowId_++;
        rows_[size_t(i)].src = i;
    }
    bindFields();
    state_ = State::Browse;
    if (database_) database_->registerDataSet(this);
    first();
}

void DataSet::close() {
    if (!active()) return;
    state_ = State::Inactive;
    rows_.clear();
    result_.reset();
    cur_ = -1;
    bof_ = eof_ = true;
    if (database_) database_->unregisterDataSet(this);
    database_ = nullptr;
}

void DataSet::bindFields() {
    for (auto& f : fields_) f->unbind();
    boundFields_.clear();
    byName_.clear();
    const PGresult* r = result_.get();
    const int columns = PQnfields(r);
    for (int c = 0; c < columns; ++c) {
        QString name = QString::fromUtf8(PQfname(r, c));
        // A repeated column name gets a suffix, as the old run time did.
        for (int k = 1; byName_.contains(name.toLower()); ++k) {
            name = QString::fromUtf8(PQfname(r, c)) + QLatin1Char('_') + QString::number(k);
        }
        Field* f = nullptr;
        for (auto& existing : fields_) {
            if (existing->index() < 0 && existing->fieldName().compare(name, Qt::CaseInsensitive) == 0) {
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
        if (ft == FieldType::String && mod >= 4) size = mod - 4;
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
    if (!active()) throw Error(QStringLiteral("%1: Cannot perform this operation on a closed dataset").arg(name_));
}

Field* DataSet::findField(const QString& name) const { return byName_.value(name.toLower(), nullptr); }

Field& DataSet::fieldByName(const QString& name) const {
    if (Field* f = findField(name)) return *f;
    throw Error(QStringLiteral("%1: Field '%2' not found").arg(name_, name));
}

void DataSet::setCursor(int index) {
    cur_ = rows_.empty() ? -1 : index;
}

void DataSet::first() {
    checkActive();
    setCursor(0);
    bof_ = true;
    eof_ = rows_.empty();
}

void DataSet::last() {
    checkActive();
    setCursor(int(rows_.size()) - 1);
    eof_ = true;
    bof_ = rows_.empty();
}

void DataSet::next() {
    checkActive();
    bof_ = false;
    if (cur_ + 1 >= int(rows_.size())) {
        eof_ = true;
        return;
    }
    setCursor(cur_ + 1);
    eof_ = false;
}

void DataSet::prior() {
    checkActive();
    eof_ = false;
    if (cur_ <= 0) {
        bof_ = true;
        return;
    }
    setCursor(cur_ - 1);
    bof_ = false;
}

int DataSet::moveBy(int distance) {
    checkActive();
    const int from = cur_;
    if (rows_.empty()) return 0;
    int to = from + distance;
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
    return to - from;
}

void DataSet::setRecNo(int recNo) {
    checkActive();
    if (recNo < 1 || recNo > int(rows_.size())) return;
    setCursor(recNo - 1);
    bof_ = eof_ = false;
}

Bookmark DataSet::bookmark() const {
    if (cur_ < 0) return {};
    return {rows_[size_t(cur_)].id, cur_};
}

int DataSet::findRow(const Bookmark& b) const {
    if (b.isNull()) return -1;
    if (b.hint >= 0 && b.hint < int(rows_.size()) && rows_[size_t(b.hint)].id == b.rowId) return b.hint;
    for (size_t i = 0; i < rows_.size(); ++i) {
        if (rows_[i].id == b.rowId) return int(i);
    }
    return -1;
}

void DataSet::gotoBookmark(const Bookmark& b) {
    checkActive();
    const int row = findRow(b);
    if (row < 0) throw Error(QStringLiteral("%1: Record not found").arg(name_));
    setCursor(row);
    bof_ = eof_ = false;
}

bool DataSet::cellIsNull(int column) const {
    if (cur_ < 0) return true;
    const Row& row = rows_[size_t(cur_)];
    if (row.values) return (*row.values)[size_t(column)].isNull();
    return PQgetisnull(result_.get(), row.src, column);
}

const char* DataSet::cellText(int column, int* length) const {
    if (cur_ < 0) return nullptr;
    const Row& row = rows_[size_t(cur_)];
    if (row.values || PQgetisnull(result_.get(), row.src, column)) return nullptr;
    *length = PQgetlength(result_.get(), row.src, column);
    return PQgetvalue(result_.get(), row.src, column);
}

Value DataSet::cellValue(int column, FieldType type) const {
    if (cur_ < 0) return {};
    const Row& row = rows_[size_t(cur_)];
    if (row.values) return (*row.values)[size_t(column)];
    if (PQgetisnull(result_.get(), row.src, column)) return {};
    return decodeCell(type, PQgetvalue(result_.get(), row.src, column),
                      PQgetlength(result_.get(), row.src, column));
}

bool DataSet::rowMatches(int row, const std::vector<Field*>& fields, const std::vector<Value>& values,
                         LocateOptions options) {
    cur_ = row;
    for (size_t i = 0; i < fields.size(); ++i) {
        const Field& f = *fields[i];
        const Value& want = values[i];
        if (want.isNull() || f.isNull()) {
            if (want.isNull() != f.isNull()) return false;
            continue;
        }
        try {
            if (f.isNumeric()) {
                if (f.dataType() == FieldType::Integer && want.type() == Value::Type::Int) {
                    if (f.asInteger() != want.toInt()) return false;
                } else if (f.asCurrency() != want.toCurrency()) {
                    // Decimal columns compare exactly; beyond four places fall back to doubles.
                    if (std::fabs(f.asFloat() - want.toDouble()) > 1e-9) return false;
                }
                continue;
            }
            if (f.isDateTime()) {
                if (f.asDateTime() != want.toDateTime()) return false;
                continue;
            }
        } catch (const ConvertError&) {
            return false;  // the value cannot be of this column's kind
        }
        const QString have = f.asString();
        const QString w = want.toString();
        const Qt::CaseSensitivity cs = options.caseInsensitive ? Qt::CaseInsensitive : Qt::CaseSensitive;
        const bool same = options.partialKey ? have.startsWith(w, cs) : have.compare(w, cs) == 0;
        if (!same) return false;
    }
    return true;
}

bool DataSet::locate(const QString& keyFields, const std::vector<Value>& keyValues, LocateOptions options) {
    checkActive();
    std::vector<Field*> fields;
    for (const QString& name : keyFields.split(QLatin1Char(';'), Qt::SkipEmptyParts)) {
        fields.push_back(&fieldByName(name.trimmed()));
    }
    if (fields.size() != keyValues.size()) {
        throw Error(QStringLiteral("%1: Locate needs one value per field").arg(name_));
    }
    const int saved = cur_;
    for (int row = 0; row < int(rows_.size()); ++row) {
        if (rowMatches(row, fields, keyValues, options)) {
            setCursor(row);
            bof_ = eof_ = false;
            return true;
        }
    }
    cur_ = saved;
    return false;
}

}  // namespace plat
