#include "support/TestDatabase.h"

#include <unistd.h>

#include <atomic>
#include <cstdlib>
#include <stdexcept>

namespace testsupport {

namespace {

std::string templateName() {
    const char* t = std::getenv("COBRANCA_TEMPLATE_DB");
    if (!t || !*t) {
        throw std::runtime_error(
            "the test database is not set up: run scripts/test, or scripts/db start and "
            "eval \"$(scripts/db env)\" before ctest");
    }
    return t;
}

PGconn* admin() {
    static Conn conn = connectTo("postgres");
    return conn.get();
}

std::string quoteIdent(PGconn* c, const std::string& name) {
    char* q = PQescapeIdentifier(c, name.c_str(), name.size());
    std::string out(q);
    PQfreemem(q);
    return out;
}

}  // namespace

Conn connectTo(const std::string& dbname) {
    templateName();  // fail early with a clear message
    const char* keys[] = {"dbname", "client_encoding", nullptr};
    const char* values[] = {dbname.c_str(), "UTF8", nullptr};
    Conn c(PQconnectdbParams(keys, values, 0));
    if (PQstatus(c.get()) != CONNECTION_OK) {
        throw std::runtime_error("cannot connect to " + dbname + ": " + PQerrorMessage(c.get()));
    }
    PQsetNoticeProcessor(
        c.get(), [](void*, const char*) {}, nullptr);
    return c;
}

std::string exec(PGconn* conn, const std::string& sql) {
    PGresult* r = PQexec(conn, sql.c_str());
    const ExecStatusType s = PQresultStatus(r);
    if (s != PGRES_COMMAND_OK && s != PGRES_TUPLES_OK) {
        std::string msg = PQresultErrorMessage(r);
        PQclear(r);
        throw std::runtime_error("SQL failed: " + sql + "\n" + msg);
    }
    std::string out;
    if (s == PGRES_TUPLES_OK && PQntuples(r) > 0 && PQnfields(r) > 0 && !PQgetisnull(r, 0, 0)) {
        out = PQgetvalue(r, 0, 0);
    }
    PQclear(r);
    return out;
}

TestDatabase::TestDatabase(Template from) {
    static std::atomic<int> counter{0};
    name_ = "cobranca_t_" + std::to_string(getpid()) + "_" + std::to_string(counter++);
    PGconn* a = admin();
    exec(a, "CREATE DATABASE " + quoteIdent(a, name_) + " TEMPLATE " +
                quoteIdent(a, templateName() + (from == Template::Demo ? "_demo" : "")) +
                " STRATEGY FILE_COPY");
    // Database-level settings are not copied with the template.
    Conn c = connect();
    exec(c.get(), "SELECT public.cobranca_configure_database()");
}

TestDatabase::~TestDatabase() {
    try {
        PGconn* a = admin();
        exec(a, "DROP DATABASE IF EXISTS " + quoteIdent(a, name_) + " WITH (FORCE)");
    } catch (...) {
    }
}

void DbTest::SetUp() {
    testDb = std::make_unique<TestDatabase>(withDemo() ? TestDatabase::Template::Demo
                                                       : TestDatabase::Template::Schema);
    conn = testDb->connect();
    database = std::make_unique<plat::Database>(QStringLiteral("Data_Base"));
    database->attach(conn.get());
}

void DbTest::TearDown() {
    database.reset();
    conn.reset();
    testDb.reset();
}

}  // namespace testsupport
