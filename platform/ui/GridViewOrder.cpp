#include "ui/GridViewOrder.h"

#include <algorithm>
#include <numeric>

#include "db/DataSet.h"
#include "db/Field.h"

namespace plat {

namespace {

// Texts sort and group without regard to case or accents, so "álvaro" sits
// with "Alvaro" and before "Beto", as the users read a list of names. The
// folded text is kept as UTF-8, whose byte order is the characters' order.
void foldAccents(std::string& out, const QString& s) {
    QString d = s.normalized(QString::NormalizationForm_D);
    d.removeIf([](QChar c) { return c.isMark(); });
    const QByteArray utf8 = d.toLower().toUtf8();
    out.append(utf8.constData(), size_t(utf8.size()));
}

// Plain ASCII, most texts, is folded by hand: Qt's case mapping looks every
// character up, which costs more than sorting the keys.
void foldText(std::string& out, const char* utf8, int length) {
    const size_t from = out.size();
    for (int i = 0; i < length; ++i) {
        const auto c = static_cast<unsigned char>(utf8[i]);
        if (c >= 0x80) {
            out.resize(from);
            foldAccents(out, QString::fromUtf8(utf8, length));
            return;
        }
        out.push_back(char(c >= 'A' && c <= 'Z' ? c + 32 : c));
    }
}

bool sortsAsText(const Field& f) {
    return !f.isNumeric() && !f.isDateTime() && f.dataType() != FieldType::Boolean;
}

double numberOf(const Value& v) {
    if (v.type() == Value::Type::DateTime)
        return double(v.toDateTime().toMSecsSinceEpoch());
    if (v.type() == Value::Type::Text)
        return 0;  // a number field never holds text; keep a bad cell from throwing here
    return v.toDouble();
}

}  // namespace

// ---------------------------------------------------------------- keys

// Fills a column's keys, keeping the memory it had: a fresh buffer of this
// size costs more in page faults than the reading does.
void GridViewOrder::readColumn(DataSet& ds, const Key& key, Column& c) {
    c.descending = key.descending;
    const Field& field = ds.field(key.field);
    c.text = sortsAsText(field);
    const int n = ds.recordCount();
    c.null.assign(size_t(n), 0);
    c.chars.clear();
    c.start.clear();
    if (!c.text) {
        c.number.resize(size_t(n));
        for (int row = 0; row < n; ++row) {
            const Value v = ds.valueAt(row, key.field);
            c.null[size_t(row)] = v.isNull();
            c.number[size_t(row)] = v.isNull() ? 0 : numberOf(v);
        }
        return;
    }
    // Texts fetched and unchanged are folded straight from the server's
    // UTF-8, without making a value of each.
    const bool raw = field.dataType() == FieldType::String || field.dataType() == FieldType::Memo;
    c.start.reserve(size_t(n) + 1);
    c.start.push_back(0);
    for (int row = 0; row < n; ++row) {
        const char* text = nullptr;
        int length = 0;
        if (raw) {
            DataSet::Peek peek(ds, row);
            text = ds.cellText(key.field, &length);
        }
        if (text) {
            foldText(c.chars, text, length);
        } else if (const Value v = ds.valueAt(row, key.field); v.isNull()) {
            c.null[size_t(row)] = true;
        } else {
            const QByteArray utf8 = v.toString().toUtf8();
            foldText(c.chars, utf8.constData(), int(utf8.size()));
        }
        c.start.push_back(uint32_t(c.chars.size()));
    }
}

std::string_view GridViewOrder::Column::textAt(int row) const {
    const uint32_t from = start[size_t(row)];
    return std::string_view(chars.data() + from, start[size_t(row) + 1] - from);
}

// Nulls come first in ascending order, last in descending order.
int GridViewOrder::Column::compare(int a, int b) const {
    int r = 0;
    const bool na = null[size_t(a)];
    const bool nb = null[size_t(b)];
    if (na || nb) {
        r = int(nb) - int(na);
    } else if (text) {
        const int order = textAt(a).compare(textAt(b));
        r = (order > 0) - (order < 0);
    } else {
        const double x = number[size_t(a)];
        const double y = number[size_t(b)];
        r = x < y ? -1 : (y < x ? 1 : 0);
    }
    return descending ? -r : r;
}

QString GridViewOrder::Column::keyText(int row) const {
    if (null[size_t(row)])
        return QStringLiteral("\x01");
    if (!text)
        return QString::number(number[size_t(row)], 'g', 17);
    const std::string_view t = textAt(row);
    return QString::fromUtf8(t.data(), qsizetype(t.size()));
}

// ---------------------------------------------------------------- order

void GridViewOrder::sort(DataSet& ds, const std::vector<Key>& groupKeys,
                         const std::vector<Key>& sortKeys) {
    groupCount_ = groupKeys.size();
    keys_.resize(groupKeys.size() + sortKeys.size());
    for (size_t i = 0; i < keys_.size(); ++i) {
        readColumn(ds, i < groupCount_ ? groupKeys[i] : sortKeys[i - groupCount_], keys_[i]);
    }
    sorted_.resize(size_t(ds.recordCount()));
    std::iota(sorted_.begin(), sorted_.end(), 0);
    auto less = [this](int a, int b) {
        for (const Column& c : keys_) {
            if (const int r = c.compare(a, b))
                return r < 0;
        }
        return false;
    };
    if (!keys_.empty())
        std::stable_sort(sorted_.begin(), sorted_.end(), less);
    build();
}

void GridViewOrder::take(int rows) {
    groupCount_ = 0;
    keys_.clear();
    sorted_.resize(size_t(rows));
    std::iota(sorted_.begin(), sorted_.end(), 0);
    build();
}

int GridViewOrder::acceptedFrom(int rows) const {
    int n = 0;
    for (int row = int(sorted_.size()); row < rows; ++row)
        n += !filter_ || filter_(row) ? 1 : 0;
    return n;
}

void GridViewOrder::extend(int rows) {
    for (int row = int(sorted_.size()); row < rows; ++row) {
        sorted_.push_back(row);
        position_.push_back(-1);
        if (!filter_ || filter_(row)) {
            position_[size_t(row)] = int(rows_.size());
            rows_.push_back(row);
        }
    }
}

void GridViewOrder::setFilter(Filter accept) {
    filter_ = std::move(accept);
    build();
}

void GridViewOrder::clear() {
    groupCount_ = 0;
    keys_.clear();
    sorted_.clear();
    build();
}

int GridViewOrder::positionOf(int row) const {
    return row >= 0 && size_t(row) < position_.size() ? position_[size_t(row)] : -1;
}

int GridViewOrder::leafGroupAt(int position) const {
    if (leafBegins_.empty() || position < 0 || size_t(position) >= rows_.size())
        return -1;
    auto it = std::upper_bound(leafBegins_.begin(), leafBegins_.end(), position);
    return leaves_[size_t(it - leafBegins_.begin()) - 1];
}

void GridViewOrder::build() {
    rows_.clear();
    rows_.reserve(sorted_.size());
    for (int row : sorted_) {
        if (!filter_ || filter_(row))
            rows_.push_back(row);
    }
    position_.assign(sorted_.size(), -1);
    for (size_t p = 0; p < rows_.size(); ++p)
        position_[size_t(rows_[p])] = int(p);
    groups_.clear();
    topGroups_.clear();
    leafBegins_.clear();
    leaves_.clear();
    if (groupCount_ > 0)
        buildGroups(0, 0, int(rows_.size()), -1, QString());
}

// Cuts rows_[begin, end) into the groups of one level.
void GridViewOrder::buildGroups(int level, int begin, int end, int parent, const QString& path) {
    const Column& key = keys_[size_t(level)];
    int count = 0;
    for (int first = begin; first < end;) {
        int last = first + 1;
        while (last < end && key.compare(rows_[size_t(first)], rows_[size_t(last)]) == 0)
            ++last;
        const int id = int(groups_.size());
        Group g;
        g.level = level;
        g.parent = parent;
        g.indexInParent = count++;
        g.begin = first;
        g.end = last;
        g.path = path + QChar(0x1f) + key.keyText(rows_[size_t(first)]);
        groups_.push_back(std::move(g));
        (parent < 0 ? topGroups_ : groups_[size_t(parent)].children).push_back(id);
        if (size_t(level + 1) < groupCount_) {
            const QString inner = groups_[size_t(id)].path;  // groups_ grows below
            buildGroups(level + 1, first, last, id, inner);
        } else {
            leafBegins_.push_back(first);
            leaves_.push_back(id);
        }
        first = last;
    }
}

}  // namespace plat
