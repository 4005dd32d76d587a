#include "db/MemTable.h"

#include <libpq-fe.h>

namespace plat {

namespace {

constexpr Oid kVarcharOid = 1043;

}  // namespace

void MemTable::clear() {
    close();
    open();
}

PgResult MemTable::openCursor() {
    // An empty result described the way the server describes varchar columns,
    // so the fields are sized text fields as after a query.
    PgResult result(PQmakeEmptyPGresult(nullptr, PGRES_TUPLES_OK));
    std::vector<QByteArray> names;
    names.reserve(columns_.size());
    std::vector<PGresAttDesc> attributes;
    for (const Column& c : columns_)
        names.push_back(c.name.toUtf8());
    for (size_t i = 0; i < columns_.size(); ++i) {
        PGresAttDesc a{};
        a.name = names[i].data();
        a.typid = kVarcharOid;
        a.typlen = -1;
        a.atttypmod = columns_[i].size > 0 ? columns_[i].size + 4 : -1;
        attributes.push_back(a);
    }
    if (!attributes.empty())
        PQsetResultAttrs(result.get(), int(attributes.size()), attributes.data());
    return result;
}

bool MemTable::hasColumn(const QString& name) const {
    for (const Column& c : columns_)
        if (c.name.compare(name, Qt::CaseInsensitive) == 0)
            return true;
    return false;
}

bool MemTable::tryAddColumn(const QString& name, int size) {
    if (name.trimmed().isEmpty() || hasColumn(name))
        return false;
    addColumn(name, size);
    return true;
}

}  // namespace plat
