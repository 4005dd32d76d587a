#include "support/ConsoleSearch.h"

#include <QApplication>
#include <QDate>
#include <QElapsedTimer>

#include "console/U_Consulta_Acompanhamento_Operacional.h"
#include "db/SqlParser.h"
#include "module/Library.h"
#include "support/ClerkSession.h"
#include "support/Psql.h"
#include "support/TestDatabase.h"

namespace benchsupport {

struct ConsoleSearch::Session {
    testsupport::Conn conn;
};

ConsoleSearch::ConsoleSearch(const std::string& database) : session_(new Session) {
    frame::libraryLoad();
    session_->conn = testsupport::connectTo(database);
    testsupport::enterAsClerk(session_->conn.get());
    console_ = openDaysOverdueConsole();
}

console::TF_Consulta_Acompanhamento_Operacional* openDaysOverdueConsole() {
    Ex_F_Consulta_Acompanhamento_Operacional(nullptr, false);
    console::TF_Consulta_Acompanhamento_Operacional* c =
        console::F_Consulta_Acompanhamento_Operacional;
    c->CBCriterio->setItemIndex(0);
    c->CurrencyEdit1->setValue(plat::Currency::fromInt(1));
    c->CurrencyEdit2->setValue(plat::Currency::fromInt(30));
    c->edtDataReferencia->setDate(QDate(2025, 6, 30));
    return c;
}

ConsoleSearch::~ConsoleSearch() {
    if (console_)
        console_->release();
    LibExit();
    frame::libraryUnload();
    delete session_;
}

double ConsoleSearch::search(int& rows) {
    QElapsedTimer t;
    t.start();
    console_->Executa1->click();
    plat::GridView* v = console_->cxGridPrincipalDBTableView1;
    const plat::Value footer = v->footerValue(0);
    QApplication::processEvents();
    const double ms = double(t.nsecsElapsed()) / 1e6;
    Q_UNUSED(footer);
    rows = v->viewRowCount();
    return ms;
}

namespace {

QString literal(const plat::Value& v) {
    switch (v.type()) {
        case plat::Value::Type::Null:
            return QStringLiteral("NULL");
        case plat::Value::Type::Int:
            return QString::number(v.toInt());
        case plat::Value::Type::DateTime:
            return QLatin1Char('\'') + v.toDateTime().toString(QStringLiteral("yyyy-MM-dd")) +
                   QLatin1Char('\'');
        default:
            return QLatin1Char('\'') +
                   v.toString().replace(QLatin1Char('\''), QStringLiteral("''")) +
                   QLatin1Char('\'');
    }
}

}  // namespace

// The highest numbers first, so $1 does not eat into $10.
QString ConsoleSearch::statement() const {
    plat::Query& q = *console_->Q_Acompanhamento_Operacional;
    const plat::ParsedSql parsed = plat::parseSql(q.sql().text());
    QString text = parsed.serverText;
    for (qsizetype i = parsed.names.size(); i >= 1; --i) {
        text.replace(QLatin1Char('$') + QString::number(i),
                     literal(q.paramByName(parsed.names[i - 1]).value()));
    }
    return text;
}

double psqlMilliseconds(const std::string& database, const QString& statement, QString& error) {
    const QList<double> ms = psqlTimings(database, statement + QStringLiteral(";\n"), error);
    return ms.isEmpty() ? -1 : ms.first();
}

}  // namespace benchsupport
