#include "support/DemoData.h"

#include <fstream>
#include <sstream>
#include <stdexcept>

#include "support/TestDatabase.h"

namespace testsupport {

std::string sourceFile(const std::string& path) {
    std::ifstream in(std::string(COBRANCA_SOURCE_DIR "/") + path);
    if (!in)
        throw std::runtime_error("cannot read " + path);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

void loadDemo(PGconn* conn) {
    Conn postgres = connectTo("postgres");
    exec(postgres.get(), "select pg_advisory_lock(110100)");
    try {
        for (const char* file : {"010_demo_frame.sql", "100_demo_apoio.sql",
                                 "110_demo_cobranca.sql", "120_demo_volume.sql"}) {
            exec(conn, sourceFile(std::string("db/demo/") + file));
        }
    } catch (...) {
        exec(postgres.get(), "select pg_advisory_unlock(110100)");
        throw;
    }
    exec(postgres.get(), "select pg_advisory_unlock(110100)");
}

}  // namespace testsupport
