#include "support/ConsoleSearch.h"

#include <QApplication>
#include <QDate>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>

#include "console/U_Consulta_Acompanhamento_Operacional.h"
#include "db/SqlParser.h"
#include "module/Library.h"
#include "support/TestDatabase.h"

namespace benchsupport {

struct ConsoleSearch::Session {
    testsupport::Conn conn;
};

ConsoleSearch::ConsoleSearch(const std::string& database) : session_(new Session) {
    frame::libraryLoad();
    session_->conn = testsupport::connectTo(database);
    for (const char* s : {"set session authorization demo", "set role talda_user",
                          "call talda.set_nls_parameters()", "call pkg_talda.set_empresa(1)"}) {
        testsupport::exec(session_->conn.get(), s);
    }
    DBSync(nullptr, session_->conn.get(), nullptr);
    Ex_F_Consulta_Acompanhamento_Operacional(nullptr, false);
    console_ = console::F_Consulta_Acompanhamento_Operacional;
    console_->CBCriterio->setItemIndex(0);
    console_->CurrencyEdit1->setValue(plat::Currency::fromInt(1));
    console_->CurrencyEdit2->setValue(plat::Currency::fromInt(30));
    console_->edtDataReferencia->setDate(QDate(2025, 6, 30));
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
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("consulta.sql"));
    QFile f(file);
    if (!f.open(QIODevice::WriteOnly)) {
        error = QStringLiteral("cannot write ") + file;
        return -1;
    }
    f.write("\\timing on\n\\o /dev/null\n");
    f.write(statement.toUtf8());
    f.write(";\n");
    f.close();
    QProcess psql;
    psql.start(QStringLiteral("psql"),
               {QStringLiteral("-X"), QStringLiteral("-q"), QStringLiteral("-A"),
                QStringLiteral("-U"), QStringLiteral("demo"), QStringLiteral("-d"),
                QString::fromStdString(database), QStringLiteral("-f"), file});
    psql.waitForFinished(-1);
    static const QRegularExpression time(QStringLiteral("Time: ([0-9.]+) ms"));
    const auto m = time.match(QString::fromUtf8(psql.readAllStandardOutput()));
    if (!m.hasMatch()) {
        error = QString::fromUtf8(psql.readAllStandardError());
        return -1;
    }
    return m.captured(1).toDouble();
}

}  // namespace benchsupport
