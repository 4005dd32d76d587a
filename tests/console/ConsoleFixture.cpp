/*
 * Prepares a demo database for the console tests and drives the console in it. Two connections are
 * in play: conn, which entraComo turns into a clerk's session, and admin_, which stays apart for
 * seeding and changing data behind the clerk's back. The usual order is entraComo, abre, then a
 * search; pesquisaDias and chavesDoResultado work through f, so they need a console opened by
 * abre. Roles made by criaLogin are noted in logins_ and dropped at the end.
 */
#include "console/ConsoleFixture.h"

#include <libpq-fe.h>
#include <unistd.h>

#include <QDate>
#include <QRandomGenerator>
#include <algorithm>

#include "module/Library.h"
#include "support/ClerkSession.h"
#include "support/DemoData.h"

namespace consoletest {

const char* const kDataReferencia = "2025-06-30";

void ConsoleTest::SetUp() {
    FrameTest::SetUp();
    // The agents' addresses and the companies' overdue-collection texts.
    testsupport::exec(conn.get(), testsupport::sourceFile("db/demo/160_demo_email_agentes.sql"));
    testsupport::exec(conn.get(), testsupport::sourceFile("db/demo/130_demo_supervisor.sql"));
    admin_ = testDb->connect();
}

void ConsoleTest::TearDown() {
    // The console and the extra connection go first, while the base fixture still stands. Roles
    // belong to the whole PostgreSQL cluster, not to one database, so they are dropped last, over
    // a new connection to postgres.
    fecha();
    admin_.reset();
    FrameTest::TearDown();
    if (!logins_.empty()) {
        testsupport::Conn postgres = testsupport::connectTo("postgres");
        for (const std::string& u : logins_)
            testsupport::exec(postgres.get(), "drop role if exists " + u);
    }
}

void ConsoleTest::entraComo(const std::string& user) {
    // Leaves the role of an earlier entraComo, so a test can change clerk midway.
    sql("reset role");
    testsupport::enterAsClerk(conn.get(), {.user = user});
}

console::TF_Consulta_Acompanhamento_Operacional* ConsoleTest::abre() {
    fecha();
    Ex_F_Consulta_Acompanhamento_Operacional(nullptr, false);
    f = console::F_Consulta_Acompanhamento_Operacional;
    EXPECT_NE(f, nullptr);
    return f;
}

void ConsoleTest::fecha() {
    // The module's own global decides, not f, so a console opened by other means is released too.
    if (console::F_Consulta_Acompanhamento_Operacional)
        console::F_Consulta_Acompanhamento_Operacional->release();
    f = nullptr;
}

void ConsoleTest::pesquisaDias(int de, int ate) {
    // Index 0 is the days-overdue criterion. From 1 to 30 at 2025-06-30 covers due dates
    // 2025-05-31 to 2025-06-29.
    f->CBCriterio->setItemIndex(0);
    f->CurrencyEdit1->setValue(plat::Currency::fromInt(de));
    f->CurrencyEdit2->setValue(plat::Currency::fromInt(ate));
    f->edtDataReferencia->setDate(
        QDate::fromString(QString::fromLatin1(kDataReferencia), Qt::ISODate));
    f->b_LocalizaClick();
}

QStringList ConsoleTest::chavesDoResultado() const {
    plat::Query& q = *f->Q_Acompanhamento_Operacional;
    const int especie = q.fieldByName(QStringLiteral("ESPECIE")).index();
    const int titulo = q.fieldByName(QStringLiteral("SEQUENCIAL_TITULO_RECEBER")).index();
    const int cheque = q.fieldByName(QStringLiteral("SEQUENCIAL_CHEQUE_PRE")).index();
    QStringList chaves;
    for (int r = 0; r < q.recordCount(); ++r) {
        const QString e = q.valueAt(r, especie).toString();
        chaves << e + QLatin1Char(':') +
                      q.valueAt(r, e == QLatin1String("TIT") ? titulo : cheque).toString();
    }
    // Text order, so CHE:10 comes before CHE:9: good for comparing contents, not for checking the
    // grid's order.
    chaves.sort();
    return chaves;
}

std::string ConsoleTest::admin(const std::string& text) {
    return testsupport::exec(admin_.get(), text);
}

void ConsoleTest::carregaDemo(const std::string& arquivo) {
    admin(testsupport::sourceFile("db/demo/" + arquivo));
}

std::string ConsoleTest::criaLogin(const std::string& prefixo, QString& senha) {
    static int n = 0;
    // The process id keeps parallel runs apart and the counter keeps calls apart: prefix x in
    // process 812 gives x_812_1, then x_812_2.
    const std::string u = prefixo + "_" + std::to_string(getpid()) + "_" + std::to_string(++n);
    senha = QStringLiteral("Senha#Forte1");
    for (int i = 0; i < 8; ++i)
        senha += QChar(u'a' + QRandomGenerator::system()->bounded(26));
    // libpq works out the verifier on the client and allocates it, hence PQfreemem below.
    char* verificador =
        PQencryptPasswordConn(admin_.get(), senha.toUtf8().constData(), u.c_str(), "scram-sha-256");
    EXPECT_NE(verificador, nullptr);
    admin("create role " + u + " login in role talda_user password '" + verificador + "'");
    PQfreemem(verificador);
    logins_.push_back(u);
    admin("insert into talda.usuario_empresa (username, codigo_empresa) values ('" + u +
          "', 1), ('" + u + "', 2)");
    // Regions and teams are both granted, because a company's own parameter decides which of the
    // two filters its rows.
    admin("insert into talda_fin.regiao_usuario (sequencial_regiao_venda, usuario) select r, '" +
          u + "' from generate_series(1, 6) r");
    admin("insert into talda_ven.equipe_venda_usuario (codigo_equipe_venda, username) select e, '" +
          u + "' from generate_series(1, 4) e");
    return u;
}

}  // namespace consoletest
