#include "MemoryDataSet.h"

#include <QByteArray>

namespace testsupport {

plat::PgResult MemoryDataSet::openCursor() {
    plat::PgResult result(PQmakeEmptyPGresult(nullptr, PGRES_TUPLES_OK));
    std::vector<QByteArray> names;
    std::vector<PGresAttDesc> attrs;
    for (const Column& c : columns_)
        names.push_back(c.name.toUtf8());
    for (size_t i = 0; i < columns_.size(); ++i) {
        PGresAttDesc a{};
        a.name = names[i].data();
        a.typid = columns_[i].type;
        a.typlen = -1;
        a.atttypmod = -1;
        attrs.push_back(a);
    }
    PQsetResultAttrs(result.get(), int(attrs.size()), attrs.data());
    for (size_t r = 0; r < rows_.size(); ++r) {
        for (size_t c = 0; c < columns_.size(); ++c) {
            const std::optional<QString>& v = rows_[r][c];
            if (!v) {
                PQsetvalue(result.get(), int(r), int(c), nullptr, -1);
                continue;
            }
            QByteArray bytes = v->toUtf8();
            PQsetvalue(result.get(), int(r), int(c), bytes.data(), int(bytes.size()));
        }
    }
    return result;
}

}  // namespace testsupport
