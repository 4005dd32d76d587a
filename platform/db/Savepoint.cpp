#include "db/Savepoint.h"

#include <libpq-fe.h>

#include <algorithm>
#include <vector>

#include "db/Database.h"
#include "db/DbError.h"

namespace plat {

namespace {

// The marks held, oldest first.
std::vector<Savepoint*>& liveMarks() {
    static std::vector<Savepoint*> marks;
    return marks;
}

}  // namespace

Savepoint::Savepoint(Database& db) : db_(db) {
    if (!db_.inTransaction())
        return;
    static unsigned long long last = 0;
    name_ = "plat_mark_" + QByteArray::number(++last);
    run("SAVEPOINT " + name_);
    held_ = true;
    liveMarks().push_back(this);
}

Savepoint::~Savepoint() {
    try {
        rollback();
    } catch (...) {
        // Nothing to report from a destructor: the transaction's owner ends it.
    }
}

void Savepoint::run(const QByteArray& command) {
    db_.settle();  // a query still bringing rows holds the connection
    PGresult* r = PQexec(db_.handle(), command.constData());
    if (PQresultStatus(r) != PGRES_COMMAND_OK) {
        const DbError error = r ? DbError(r, QString::fromLatin1(command))
                                : DbError(QString::fromUtf8(PQerrorMessage(db_.handle())),
                                          QString::fromLatin1(command));
        PQclear(r);
        throw error;
    }
    PQclear(r);
}

// Giving a mark up or going back to it takes the later marks with it, as the
// server does.
void Savepoint::giveUp() {
    auto& marks = liveMarks();
    const auto from = std::find(marks.begin(), marks.end(), this);
    for (auto it = from; it != marks.end(); ++it)
        (*it)->held_ = false;
    marks.erase(from, marks.end());
}

void Savepoint::release() {
    if (!held_)
        return;
    giveUp();
    if (db_.inTransaction())
        run("RELEASE SAVEPOINT " + name_);
}

void Savepoint::rollback() {
    if (!held_)
        return;
    giveUp();
    if (db_.inTransaction())
        run("ROLLBACK TO SAVEPOINT " + name_ + "; RELEASE SAVEPOINT " + name_);
}

}  // namespace plat
