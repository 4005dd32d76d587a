#pragma once

#include <libpq-fe.h>

#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "db/Database.h"

namespace testsupport {

struct ConnCloser {
    void operator()(PGconn* c) const { PQfinish(c); }
};
using Conn = std::unique_ptr<PGconn, ConnCloser>;

// A connection to a database of the test cluster (PGHOST/PGPORT/PGUSER from
// scripts/db env). Fails the test when the cluster cannot be reached.
Conn connectTo(const std::string& dbname);
// Runs SQL that must succeed; returns the first cell of the first row ("" when
// none or Null).
std::string exec(PGconn* conn, const std::string& sql);

// A fresh database cloned from a template of scripts/db, dropped when
// destroyed: the schema alone, or the schema with the collections demo that
// loadDemo loads (cloning it is far cheaper than loading it in every test).
class TestDatabase {
  public:
    enum class Template { Schema, Demo };
    explicit TestDatabase(Template from = Template::Schema);
    ~TestDatabase();
    TestDatabase(const TestDatabase&) = delete;
    TestDatabase& operator=(const TestDatabase&) = delete;

    const std::string& name() const { return name_; }
    Conn connect() const { return connectTo(name_); }

  private:
    std::string name_;
};

// Each test gets its own database and a connection to it, lent to a
// plat::Database aliased "Data_Base" the way the host lends its session.
class DbTest : public ::testing::Test {
  protected:
    void SetUp() override;
    void TearDown() override;
    // The database starts with the collections demo in it.
    virtual bool withDemo() const { return false; }

    std::string sql(const std::string& text) { return exec(conn.get(), text); }

    std::unique_ptr<TestDatabase> testDb;
    Conn conn;
    std::unique_ptr<plat::Database> database;
};

}  // namespace testsupport
