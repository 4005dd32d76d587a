#pragma once

#include <QByteArray>

namespace plat {

class Database;

// A mark inside the session's open transaction: what is written after it can
// be undone while the transaction, and what was written before the mark, go
// on. Outside a transaction nothing is marked and both ends do nothing.
//
// The mark is set on the connection itself: the database runs each of its own
// statements under a savepoint that it releases at once, which would take a
// mark set through it away.
class Savepoint {
  public:
    explicit Savepoint(Database& db);
    // Still held: what was written after the mark is undone.
    ~Savepoint();
    Savepoint(const Savepoint&) = delete;
    Savepoint& operator=(const Savepoint&) = delete;

    bool held() const { return held_; }
    // Keeps what was written after the mark and gives the mark up.
    void release();
    // Undoes what was written after the mark and gives the mark up; the
    // transaction stays open.
    void rollback();

  private:
    void run(const QByteArray& command);
    void giveUp();

    Database& db_;
    QByteArray name_;
    bool held_ = false;
};

}  // namespace plat
