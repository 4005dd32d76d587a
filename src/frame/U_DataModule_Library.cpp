#include "frame/U_DataModule_Library.h"

#include <QFile>
#include <QSettings>

#include "core/TextFile.h"
#include "db/Query.h"
#include "ui/Application.h"

namespace frame {

TDataModule_Library* DataModule_Library = nullptr;

// The host's translation file is a Windows INI file in its code page:
// "[section]" lines and "name=text" lines, ';' starting a comment line.
bool GridLocalizer::loadFromFile(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    texts.clear();
    QString group;
    for (const QByteArray& bytes : plat::splitLines(file.readAll())) {
        const QString line = plat::fromWindows1252(bytes).trimmed();
        if (line.isEmpty() || line.startsWith(QLatin1Char(';')))
            continue;
        if (line.startsWith(QLatin1Char('[')) && line.endsWith(QLatin1Char(']'))) {
            group = line.mid(1, line.size() - 2).trimmed();
            continue;
        }
        const qsizetype eq = line.indexOf(QLatin1Char('='));
        if (eq > 0)
            texts.insert(group + QLatin1Char('/') + line.left(eq).trimmed(), line.mid(eq + 1));
    }
    return true;
}

QStringList defaultConnectionParams() {
    QSettings file(plat::Application::instance().exeFolder() + QStringLiteral("/cobranca.ini"),
                   QSettings::IniFormat);
    auto setting = [&](const char* env, const char* key) {
        const QString v = qEnvironmentVariable(env);
        return v.isEmpty()
                   ? file.value(QStringLiteral("database/%1").arg(QLatin1String(key))).toString()
                   : v;
    };
    QStringList lines;
    const std::pair<const char*, std::pair<const char*, const char*>> names[] = {
        {"SERVER NAME", {"COBRANCA_DB_SERVER", "server"}},
        {"PORT", {"COBRANCA_DB_PORT", "port"}},
        {"DATABASE NAME", {"COBRANCA_DB_NAME", "database"}},
        {"USER NAME", {"COBRANCA_DB_USER", "user"}},
    };
    for (const auto& [param, source] : names) {
        const QString v = setting(source.first, source.second);
        if (!v.isEmpty())
            lines << QStringLiteral("%1=%2").arg(QLatin1String(param), v);
    }
    lines << QStringLiteral("DEFAULT COMPANY=1");
    return lines;
}

TDataModule_Library::TDataModule_Library(QObject* owner) : QObject(owner) {
    setObjectName(QStringLiteral("DataModule_Library"));
    Database1 = std::make_unique<plat::Database>(QStringLiteral("Data_Base"));
    Database1->setParams(defaultConnectionParams());
    Database1->setLockTimeout(kEsperaMaximaBloqueioMs);
    Database1->afterConnect = [this](plat::Database& db) { Database1AfterConnect(db); };
    DataModuleCreate();
}

TDataModule_Library::~TDataModule_Library() = default;

void TDataModule_Library::DataModuleCreate() {
    const QString path =
        plat::Application::instance().exeFolder() + QStringLiteral("/traducaodevexpress.ini");
    if (cxLocalizer.loadFromFile(path)) {
        cxLocalizer.language = 1;
        cxLocalizer.active = true;
    }
}

void TDataModule_Library::Database1AfterConnect(plat::Database& database) {
    plat::Query q(QStringLiteral("Data_Base"));
    // The application's role comes by membership: no password travels.
    q.sql().setText(QStringLiteral("SET ROLE TALDA_USER"));
    q.execSql();
    q.sql().setText(QStringLiteral("CALL TALDA.SET_NLS_PARAMETERS()"));
    q.execSql();
    q.sql().setText(QStringLiteral("CALL PKG_TALDA.SET_EMPRESA(:empresa)"));
    bool ok = false;
    const qlonglong company =
        database.paramValue(QStringLiteral("DEFAULT COMPANY")).trimmed().toLongLong(&ok);
    q.paramByName(QStringLiteral("empresa")).setAsInteger(ok ? company : 1);
    q.execSql();
}

void TDataModule_Library::SetEmpresa(qint64 empresa) {
    plat::Query q(QStringLiteral("Data_Base"));
    q.sql().setText(QStringLiteral("CALL PKG_TALDA.SET_EMPRESA(:empresa)"));
    q.paramByName(QStringLiteral("empresa")).setAsInteger(empresa);
    q.execSql();
}

QString TDataModule_Library::ReadHostSessionParams() {
    plat::Query q(QStringLiteral("data_base"));
    q.sql().setText(QStringLiteral(
        "select * from talda.talda_session where name like '*BDE*%' order by n_value"));
    q.open();
    QStringList lines;
    for (; !q.eof(); q.next()) {
        QString name = q.fieldByName(QStringLiteral("name")).asString();
        name.remove(QStringLiteral("*BDE*"), Qt::CaseSensitive);
        lines << name + QLatin1Char('=') + q.fieldByName(QStringLiteral("c_value")).asString();
    }
    q.sql().setText(QStringLiteral("delete from talda.talda_session where name like '*BDE*%'"));
    q.execSql();
    return lines.join(QLatin1Char('\n'));
}

}  // namespace frame
