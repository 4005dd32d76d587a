#pragma once

#include <memory>

#include "soap/Record.h"

namespace wstest {

// Sets every field of a record, deterministically: the values go round a small
// set per kind that holds the empty ones (0, "", false) beside non-ASCII and
// XML-special text, extreme integers, date-times with an offset and decimals
// with trailing zeros; every array gets two items (an array of records: one
// record and one null slot); records nest down to maxDepth, below which a
// nillable record field is set to null and another is left unset.
class Filler {
  public:
    explicit Filler(int maxDepth = 3) : maxDepth_(maxDepth) {}

    void fill(plat::soap::Record& record) { fill(record, 0); }
    std::unique_ptr<plat::soap::Record> filled(const plat::soap::TypeDecl& type);

  private:
    void fill(plat::soap::Record& record, int depth);
    void fillField(plat::soap::Record& record, int index, int depth);
    QVariant item(const plat::soap::TypeDecl& type);
    int next() { return turn_++; }

    int maxDepth_;
    int turn_ = 0;
};

}  // namespace wstest
