#pragma once

#include <libpq-fe.h>

#include <string>

namespace testsupport {

// Loads db/demo (the collections demo: companies, clients, agents, regions,
// teams, titles, cheques, the ruler and the demo users) into a test
// database. The demo creates cluster-wide login roles, so loads of parallel
// test programs take turns. scripts/db keeps a template with the same files
// (TestDatabase::Template::Demo): tests clone that rather than load them.
void loadDemo(PGconn* conn);

// The text of a file of the source tree, by its path from the root.
std::string sourceFile(const std::string& path);

}  // namespace testsupport
