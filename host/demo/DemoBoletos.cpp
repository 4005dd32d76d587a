// erp-demo-boletos: draws the boletos the demo stores, with the module itself.
//
// The demo's SQL keeps a small placeholder where a title's stored boleto PDF
// goes (SQL cannot draw one). scripts/demo runs this program against the
// demo database, as the demo user, once the data is loaded: for each title
// with placeholders, the module's issuing service issues the title's boleto,
// and the PDF it drew takes the place of every placeholder of that title
// (which keeps its date, file name and justification); the issue's own row
// goes. A title the module refuses to issue keeps its placeholders, and is
// named on stderr.
//
// The connection comes from libpq's environment, as erp-host's does. Exit
// status 1 only when the stored boletos could not be read at all.
#include <libpq-fe.h>

#include <QApplication>
#include <QDateTime>
#include <cstdio>
#include <exception>
#include <stdexcept>

#include "Pg.h"
#include "Session.h"
#include "boleto/U_EdocImpressaoBoleto.h"
#include "frame/U_TALDA.h"
#include "module/Library.h"
#include "shell/Shell.h"
#include "ui/Dialogs.h"
#include "ui/Form.h"
#include "ui/ModalDriver.h"

namespace {

// The condition on a stored boleto's column that it is not a whole PDF file.
QByteArray demoPlaceholder(const char* column) {
    return QByteArray("position(convert_to('%%EOF', 'UTF8') in ") + column + ") = 0";
}

void demoSay(const QString& text) {
    std::fprintf(stderr, "erp-demo-boletos: %s\n", text.toLocal8Bit().constData());
}

// Nobody answers: what the module says is printed and taken as read.
class DemoDialogs : public plat::Dialogs {
  public:
    int message(const QString& text, const QString&, plat::MsgType, unsigned buttons,
                int) override {
        demoSay(text);
        return (buttons & plat::Btn::Yes) ? plat::mrYes : plat::mrOk;
    }
    bool inputQuery(const QString&, const QString&, QString&) override { return false; }
    bool openFile(plat::FileDialogOptions&) override { return false; }
    bool saveFile(plat::FileDialogOptions&) override { return false; }
    bool printSetup(plat::PrintSetup&) override { return false; }
    void beep() override {}
};

class DemoModals : public plat::ModalDriver {
  public:
    int showModal(plat::Form& form) override {
        demoSay(QStringLiteral("window \"%1\" closed unseen").arg(form.caption()));
        return plat::mrCancel;
    }
};

// Issues one title's boleto and puts its PDF in place of the title's
// placeholders; a refusal of the module is named on stderr.
void demoDraw(PGconn* conn, const QByteArray& title, const QByteArray& company) {
    // The title's rows before the issue: the one it adds is the row not among
    // them (the demo's rows carry ids of their own, above the sequence's).
    const auto before = host::query(conn,
                                    "select coalesce(string_agg(cast(id_titulo_receber_boleto as "
                                    "varchar), ','), '') from talda_fin.titulo_receber_boleto "
                                    "where sequencial_titulo_receber = $1",
                                    {title});
    if (!before || before->empty())
        return;
    const QByteArray known = "{" + before->front().front().value_or(QByteArray()) + "}";
    auto* service = plat::Form::create<boleto::TF_eDocImpressaoBoleto>();
    try {
        service->Empresa = company.toDouble();
        service->Imprimir = 0;
        frame::ClearInList(10);
        frame::AddToInList(10, plat::Value(title.toLongLong()));
        service->GerarBoleto(QStringLiteral("M"), QStringLiteral("V"), 0,
                             QDateTime(QDate::currentDate(), QTime()),
                             QStringLiteral("Boleto da demonstração."), true, false, false);
    } catch (const std::exception& e) {
        service->release();
        demoSay(QStringLiteral("title %1: %2")
                    .arg(QString::fromLatin1(title), QString::fromUtf8(e.what())));
        return;
    }
    service->release();
    const QByteArray drawn =
        "select max(id_titulo_receber_boleto) from "
        "talda_fin.titulo_receber_boleto where sequencial_titulo_receber = $1 "
        "and not (cast(id_titulo_receber_boleto as varchar) = any (cast($2 as varchar[])))";
    const auto made = host::query(conn, drawn.constData(), {title, known});
    if (!made || made->empty() || !made->front().front()) {
        demoSay(QStringLiteral("title %1: no boleto was drawn").arg(QString::fromLatin1(title)));
        return;
    }
    const QByteArray id = *made->front().front();
    const QByteArray fill =
        QByteArray(
            "update talda_fin.titulo_receber_boleto p set boleto_impresso = n.boleto_impresso "
            "from talda_fin.titulo_receber_boleto n where n.id_titulo_receber_boleto = $2 "
            "and p.sequencial_titulo_receber = $1 and ") +
        demoPlaceholder("p.boleto_impresso");
    if (host::run(conn, fill.constData(), {title, id}))
        host::run(conn,
                  "delete from talda_fin.titulo_receber_boleto where id_titulo_receber_boleto = $1",
                  {id});
}

}  // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");  // nothing is shown
    QApplication app(argc, argv);
    PGconn* conn = PQconnectdb("application_name=erp-demo-boletos");
    if (PQstatus(conn) != CONNECTION_OK) {
        std::fprintf(stderr, "erp-demo-boletos: cannot connect: %s", PQerrorMessage(conn));
        PQfinish(conn);
        return 1;
    }
    DemoDialogs dialogs;
    DemoModals modals;
    plat::Dialogs::install(&dialogs);
    plat::ModalDriver::install(&modals);
    // The service opens what it issued; nobody looks.
    plat::shell::setRunner([](const QString&, const QStringList&) { return true; });
    int status = 0;
    try {
        if (!host::prepareSession(conn, QStringLiteral("1"), QStringLiteral("1")))
            throw std::runtime_error("the session could not be prepared");
        DBSync(nullptr, conn, nullptr);
        const QByteArray titles =
            QByteArray(
                "select distinct b.sequencial_titulo_receber, t.codigo_empresa from "
                "talda_fin.titulo_receber_boleto b join talda_fin.titulo_receber t on "
                "t.sequencial_titulo_receber = b.sequencial_titulo_receber where ") +
            demoPlaceholder("b.boleto_impresso") + " order by 1";
        const auto rows = host::query(conn, titles.constData());
        if (!rows)
            throw std::runtime_error("the stored boletos could not be read");
        for (const host::Row& row : *rows)
            demoDraw(conn, *row[0], row[1].value_or("1"));
    } catch (const std::exception& e) {
        demoSay(QString::fromLocal8Bit(e.what()));
        status = 1;
    }
    LibExit();
    plat::ModalDriver::install(nullptr);
    plat::Dialogs::install(nullptr);
    PQfinish(conn);
    return status;
}
