#include "CustodyScreens.h"

#include <sys/stat.h>

#include <QDialog>
#include <QFile>
#include <QFileDialog>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>
#include <cstdio>

#include "CustodyData.h"
#include "ModuleDialogs.h"

namespace host {

namespace {

struct Outcome {
    bool done = false;
    QString text;
};

// What the module said, or the host's own words when it said nothing. Its
// work is kept only when the commit succeeds.
Outcome finish(PGconn* c, const ModuleDialogs& dialogs, const QString& success) {
    if (!dialogs.shown().isEmpty()) {
        run(c, "rollback");
        return {false, dialogs.shown().join(QStringLiteral(" | "))};
    }
    if (!run(c, "commit"))
        return {false, QStringLiteral("the work could not be committed; nothing was kept")};
    return {true, success};
}

// What a path holds, to tell whether the module wrote there.
struct FileState {
    bool exists = false;
    struct stat st {};
};

FileState fileState(const QString& path) {
    FileState f;
    f.exists = ::stat(QFile::encodeName(path).constData(), &f.st) == 0;
    return f;
}

// The module wrote the path (made, replaced or changed a regular file) since
// the state was taken.
bool written(const FileState& before, const QString& path) {
    const FileState now = fileState(path);
    if (!now.exists || !S_ISREG(now.st.st_mode))
        return false;
    return !before.exists || before.st.st_ino != now.st.st_ino ||
           before.st.st_size != now.st.st_size ||
           before.st.st_mtim.tv_sec != now.st.st_mtim.tv_sec ||
           before.st.st_mtim.tv_nsec != now.st.st_mtim.tv_nsec;
}

// Sends one batch as the custody screen does: stamps the send date when the
// batch has none yet and keeps it only when the module wrote the file without
// a word and the send is committed. A file written for a send that is not
// kept is removed, so a batch still unsent cannot reach the bank.
Outcome sendBatch(PGconn* c, CobrancaCustody entry, qint64 batch, const QString& file,
                  ModuleDialogs& dialogs) {
    const QByteArray id = QByteArray::number(batch);
    if (!run(c, "begin"))
        return {false, QStringLiteral("no transaction")};
    run(c,
        "update talda_fin.custodia_cheque set data_envio = localtimestamp(0) "
        "where id_custodia_cheque = $1 and data_envio is null",
        {id});
    CustodyBatch data;
    QString error;
    if (!data.load(c, batch, error)) {
        run(c, "rollback");
        return {false, error};
    }
    CobrancaCustodyScreen screen = data.screen(file);
    const FileState before = fileState(file);
    dialogs.arm();
    entry(&screen);
    dialogs.disarm();
    Outcome o = finish(c, dialogs,
                       QStringLiteral("batch %1: %2 cheques written to %3")
                           .arg(batch)
                           .arg(data.items().size())
                           .arg(file));
    if (!o.done && written(before, file)) {
        QFile::remove(file);
        o.text += QStringLiteral("; %1 removed").arg(file);
    }
    return o;
}

// Processes a return file as the return screen does: a new return for the
// agency and account, filled by the module inside the host's transaction,
// committed only when the module took the file without a word.
Outcome processReturn(PGconn* c, CobrancaCustody entry, const QString& file, qint64 agency,
                      qint64 account, ModuleDialogs& dialogs) {
    if (!run(c, "begin"))
        return {false, QStringLiteral("no transaction")};
    const auto made =
        query(c,
              "insert into talda_fin.custodia_cheque_retorno "
              "(id_custodia_cheque_retorno, codigo_empresa, data, nome_arquivo, "
              "codigo_agencia, numero_conta) "
              "values (nextval('talda_fin.sq_custodia_cheque_retorno'), "
              "pkg_talda.get_empresa(), localtimestamp(0), $1, $2, $3) "
              "returning id_custodia_cheque_retorno::text",
              {file.toUtf8(), QByteArray::number(agency), QByteArray::number(account)});
    if (!made) {
        run(c, "rollback");
        return {false, QStringLiteral("the return could not be created")};
    }
    const QByteArray id = *made->front()[0];
    const QByteArray path = file.toUtf8();
    CobrancaCustodyScreen screen{};
    screen.version = COBRANCA_CUSTODY_SCREEN_VERSION;
    screen.size = sizeof(CobrancaCustodyScreen);
    screen.retorno = {path.constData(), agency, account, id.toLongLong()};
    dialogs.arm();
    entry(&screen);
    dialogs.disarm();
    const auto count = query(c,
                             "select count(*)::text from talda_fin.custodia_cheque_retorno_item "
                             "where id_custodia_cheque_retorno = $1",
                             {id});
    const QByteArray items = count && !count->empty() ? *count->front()[0] : "?";
    return finish(c, dialogs,
                  QStringLiteral("return %1: %2 items imported")
                      .arg(QString::fromUtf8(id), QString::fromUtf8(items)));
}

int report(const Outcome& o) {
    std::fprintf(o.done ? stdout : stderr, "erp-host: %s\n", o.text.toUtf8().constData());
    return o.done ? 0 : 1;
}

QTableWidget* table(const QStringList& headers) {
    auto* t = new QTableWidget(0, int(headers.size()));
    t->setHorizontalHeaderLabels(headers);
    t->setSelectionBehavior(QAbstractItemView::SelectRows);
    t->setSelectionMode(QAbstractItemView::SingleSelection);
    t->setEditTriggers(QAbstractItemView::NoEditTriggers);
    t->horizontalHeader()->setStretchLastSection(true);
    return t;
}

void addRow(QTableWidget* t, const QStringList& cells) {
    const int r = t->rowCount();
    t->insertRow(r);
    for (int i = 0; i < cells.size(); ++i)
        t->setItem(r, i, new QTableWidgetItem(cells[i]));
}

QString date(const CobrancaDateTime& d) {
    return QStringLiteral("%1/%2/%3")
        .arg(d.day, 2, 10, QLatin1Char('0'))
        .arg(d.month, 2, 10, QLatin1Char('0'))
        .arg(d.year);
}

// pt-BR, whatever the machine's locale: 1.824,46.
QString cents(int64_t v) {
    QString whole = QString::number(v / 100);
    for (qsizetype i = whole.size() - 3; i > 0; i -= 3)
        whole.insert(i, QLatin1Char('.'));
    return QStringLiteral("%1,%2").arg(whole).arg(v % 100, 2, 10, QLatin1Char('0'));
}

// A file name with a browse button.
QWidget* fileRow(QLineEdit* edit, bool save) {
    auto* row = new QWidget;
    auto* h = new QHBoxLayout(row);
    h->setContentsMargins(0, 0, 0, 0);
    auto* browse = new QPushButton(QStringLiteral("..."));
    h->addWidget(edit);
    h->addWidget(browse);
    QObject::connect(browse, &QPushButton::clicked, edit, [edit, save] {
        const QString f = save ? QFileDialog::getSaveFileName(edit, QString(), edit->text())
                               : QFileDialog::getOpenFileName(edit, QString(), edit->text());
        if (!f.isEmpty())
            edit->setText(f);
    });
    return row;
}

class RemittanceWindow : public QDialog {
  public:
    RemittanceWindow(PGconn* c, CobrancaCustody entry, const CustodyOptions& o)
        : c_(c), entry_(entry), dialogs_(false) {
        setWindowTitle(QStringLiteral("Enviar Arquivo Cheques em Custódia"));
        batches_ = table({"Lote", "Data", "Envio", "Agência / Conta", "Cheques", "Valor"});
        cheques_ = table({"Item", "CMC7", "Valor", "Data", "Vencimento", "Emitente"});
        file_ = new QLineEdit(o.file);
        auto* send = new QPushButton(QStringLiteral("Enviar"));
        auto* close = new QPushButton(QStringLiteral("Fechar"));
        status_ = new QLabel;
        auto* v = new QVBoxLayout(this);
        v->addWidget(batches_);
        v->addWidget(cheques_);
        auto* form = new QFormLayout;
        form->addRow(QStringLiteral("Arquivo"), fileRow(file_, true));
        v->addLayout(form);
        v->addWidget(status_);
        auto* buttons = new QHBoxLayout;
        buttons->addStretch();
        buttons->addWidget(send);
        buttons->addWidget(close);
        v->addLayout(buttons);
        connect(batches_, &QTableWidget::itemSelectionChanged, this, [this] { showCheques(); });
        connect(send, &QPushButton::clicked, this, [this] { sendSelected(); });
        connect(close, &QPushButton::clicked, this, &QDialog::accept);
        resize(900, 560);
        refresh(o.batch.value_or(0));
    }

  private:
    qint64 selected() const {
        const int r = batches_->currentRow();
        return r < 0 ? 0 : batches_->item(r, 0)->text().toLongLong();
    }

    void refresh(qint64 select) {
        batches_->setRowCount(0);
        for (const BatchSummary& b : listBatches(c_)) {
            addRow(batches_, {QString::number(b.id), b.data, b.dataEnvio, b.conta,
                              QString::number(b.cheques), cents(b.valor)});
            if (b.id == select || (select == 0 && batches_->rowCount() == 1))
                batches_->selectRow(batches_->rowCount() - 1);
        }
    }

    void showCheques() {
        cheques_->setRowCount(0);
        CustodyBatch data;
        QString error;
        if (!data.load(c_, selected(), error))
            return;
        for (const CobrancaCustodyItem& i : data.items()) {
            addRow(cheques_,
                   {QString::number(i.id_custodia_cheque_item),
                    QString::fromUtf8(i.codigo_barra ? i.codigo_barra : ""), cents(i.valor_cheque),
                    date(i.data), date(i.vencimento), QString::fromUtf8(i.cgc ? i.cgc : "")});
        }
    }

    void sendSelected() {
        const qint64 batch = selected();
        if (batch == 0 || file_->text().isEmpty()) {
            status_->setText(QStringLiteral("Escolha um lote e o arquivo."));
            return;
        }
        const Outcome o = sendBatch(c_, entry_, batch, file_->text(), dialogs_);
        status_->setText(o.done ? QStringLiteral("Arquivo gerado: %1").arg(file_->text())
                                : QStringLiteral("Arquivo não gerado."));
        refresh(batch);
    }

    PGconn* c_;
    CobrancaCustody entry_;
    ModuleDialogs dialogs_;
    QTableWidget* batches_;
    QTableWidget* cheques_;
    QLineEdit* file_;
    QLabel* status_;
};

class ReturnWindow : public QDialog {
  public:
    ReturnWindow(PGconn* c, CobrancaCustody entry, const CustodyOptions& o, qint64 agency,
                 qint64 account)
        : c_(c), entry_(entry), dialogs_(false) {
        setWindowTitle(QStringLiteral("Processar Arquivo Retorno Inclusão Cheques em Custódia"));
        agency_ = new QLineEdit(agency ? QString::number(agency) : QString());
        account_ = new QLineEdit(account ? QString::number(account) : QString());
        file_ = new QLineEdit(o.file);
        status_ = new QLabel;
        auto* process = new QPushButton(QStringLiteral("Processar"));
        auto* close = new QPushButton(QStringLiteral("Fechar"));
        auto* form = new QFormLayout(this);
        form->addRow(QStringLiteral("Agência"), agency_);
        form->addRow(QStringLiteral("Conta"), account_);
        form->addRow(QStringLiteral("Arquivo"), fileRow(file_, false));
        form->addRow(status_);
        auto* buttons = new QHBoxLayout;
        buttons->addStretch();
        buttons->addWidget(process);
        buttons->addWidget(close);
        form->addRow(buttons);
        connect(process, &QPushButton::clicked, this, [this] {
            const Outcome r = processReturn(c_, entry_, file_->text(), agency_->text().toLongLong(),
                                            account_->text().toLongLong(), dialogs_);
            status_->setText(r.done ? QStringLiteral("Retorno processado.")
                                    : QStringLiteral("Retorno não processado."));
        });
        connect(close, &QPushButton::clicked, this, &QDialog::accept);
        resize(640, 200);
    }

  private:
    PGconn* c_;
    CobrancaCustody entry_;
    ModuleDialogs dialogs_;
    QLineEdit* agency_;
    QLineEdit* account_;
    QLineEdit* file_;
    QLabel* status_;
};

}  // namespace

int custodyRemittance(PGconn* c, CobrancaCustody entry, const CustodyOptions& o) {
    if (o.batch && !o.file.isEmpty()) {
        ModuleDialogs dialogs(true);
        return report(sendBatch(c, entry, *o.batch, o.file, dialogs));
    }
    RemittanceWindow w(c, entry, o);
    w.exec();
    return 0;
}

int custodyReturn(PGconn* c, CobrancaCustody entry, const CustodyOptions& o) {
    qint64 agency = 0;
    qint64 account = 0;
    const bool found = defaultCustodyAccount(c, agency, account);
    agency = o.agency.value_or(agency);
    account = o.account.value_or(account);
    const bool known = (o.agency && o.account) || found;
    if (!o.file.isEmpty()) {
        if (!known) {
            std::fprintf(stderr,
                         "erp-host: give --agency and --account: the company's custody "
                         "batches use several accounts\n");
            return 2;
        }
        ModuleDialogs dialogs(true);
        return report(processReturn(c, entry, o.file, agency, account, dialogs));
    }
    ReturnWindow w(c, entry, o, agency, account);
    w.exec();
    return 0;
}

}  // namespace host
