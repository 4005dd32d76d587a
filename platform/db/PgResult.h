#pragma once

#include <libpq-fe.h>

#include <QByteArray>
#include <utility>
#include <vector>

namespace plat {

// Owns one libpq result.
class PgResult {
  public:
    PgResult() = default;
    explicit PgResult(PGresult* r) : r_(r) {}
    PgResult(PgResult&& o) noexcept : r_(std::exchange(o.r_, nullptr)) {}
    PgResult& operator=(PgResult&& o) noexcept {
        if (this != &o) {
            reset();
            r_ = std::exchange(o.r_, nullptr);
        }
        return *this;
    }
    PgResult(const PgResult&) = delete;
    PgResult& operator=(const PgResult&) = delete;
    ~PgResult() { reset(); }

    PGresult* get() const { return r_; }
    explicit operator bool() const { return r_ != nullptr; }
    ExecStatusType status() const { return r_ ? PQresultStatus(r_) : PGRES_FATAL_ERROR; }
    void reset() {
        if (r_)
            PQclear(r_);
        r_ = nullptr;
    }

  private:
    PGresult* r_ = nullptr;
};

// The parameters of one statement in libpq's wire form.
struct BoundParams {
    std::vector<Oid> types;
    std::vector<QByteArray> data;
    std::vector<bool> null;
    std::vector<int> formats;  // 0 text, 1 binary
    bool hasUntypedText = false;

    int count() const { return int(types.size()); }
    bool operator==(const BoundParams&) const = default;
};

}  // namespace plat
