#pragma once

#include <QString>
#include <string>

namespace console {
class TF_Consulta_Acompanhamento_Operacional;
}

namespace benchsupport {

// The collection console over a database, opened the way the host opens it
// for the demo user, with a days-overdue search (1 to 30 days at the demo's
// reference date) set. Needs a QApplication.
class ConsoleSearch {
  public:
    explicit ConsoleSearch(const std::string& database);
    ~ConsoleSearch();
    ConsoleSearch(const ConsoleSearch&) = delete;
    ConsoleSearch& operator=(const ConsoleSearch&) = delete;

    // Presses the search button; milliseconds from the press to the grid
    // filled, its footer added up and painted. rows: the grid's rows.
    double search(int& rows);
    // The statement of the last search, its parameters written in as literals.
    QString statement() const;

  private:
    console::TF_Consulta_Acompanhamento_Operacional* console_ = nullptr;
    struct Session;
    Session* session_;
};

// Opens the collection console as the host's menu does, with the days-overdue
// search above set. Needs the frame loaded with a session.
console::TF_Consulta_Acompanhamento_Operacional* openDaysOverdueConsole();

// psql's own timing, in milliseconds, of one run of `statement` on the
// database as the demo user, the rows written to /dev/null; negative, with
// `error` said, when psql failed.
double psqlMilliseconds(const std::string& database, const QString& statement, QString& error);

}  // namespace benchsupport
