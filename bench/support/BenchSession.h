#pragma once

#include <libpq-fe.h>

#include <QApplication>

#include <memory>

#include "support/TestDatabase.h"

namespace benchsupport {

// The application a screen benchmark runs in: offscreen unless a platform
// is chosen, and every dialog no benchmark scripted fails the run.
class BenchApplication {
  public:
    BenchApplication(int& argc, char** argv);

  private:
    std::unique_ptr<QApplication> app_;
};

// Loads the frame and lends it a new connection to `db`, entered as the demo
// clerk: what the host does when it opens the module.
testsupport::Conn openFrame(const testsupport::TestDatabase& db);

// Undoes openFrame once the screens are released: the frame stopped and
// unloaded, then the session and the database closed.
void closeFrame(testsupport::Conn& session, std::unique_ptr<testsupport::TestDatabase>& db);

// `titles` receivable titles generated over the demo, each one billed from
// a sale (the generator leaves the commitment empty).
void generateBilledTitles(PGconn* conn, int titles);

// The title screens' demo over the collections demo, and `titles` billed
// titles generated with their dates drawn around today (the generator draws
// them around the demo's reference date).
void generateTitlesAroundToday(PGconn* conn, int titles);

}  // namespace benchsupport
