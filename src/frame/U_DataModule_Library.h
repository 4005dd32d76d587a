#pragma once

#include <QHash>
#include <QObject>
#include <QString>
#include <memory>

#include "db/Database.h"
#include "ui/Translator.h"

namespace frame {

// The grid pack's localiser: the texts of the grids' own captions, read from
// the host's translation file when it exists.
struct GridLocalizer {
    bool active = false;
    int language = 0;
    QHash<QString, QString> texts;
    bool loadFromFile(const QString& path);
};

// How long a statement of the module waits for a row another session holds
// before it gives up ("Registro em uso por outro usuário"): long enough to
// ride out another clerk's save, short enough that a screen left open
// elsewhere does not freeze this one.
constexpr int kEsperaMaximaBloqueioMs = 5000;

// The one data module: the shared database "Data_Base" and the translation
// dispatcher of every translated form.
class TDataModule_Library : public QObject {
  public:
    explicit TDataModule_Library(QObject* owner);
    ~TDataModule_Library() override;

    std::unique_ptr<plat::Database> Database1;
    plat::LangDispatcher siLangDispatcher_Main;
    GridLocalizer cxLocalizer;

    void DataModuleCreate();
    // The session set-up of a connection the module made itself.
    void Database1AfterConnect(plat::Database& database);
    void SetEmpresa(qint64 empresa);
    // The host's connection parameters from talda.talda_session ("*BDE*" rows,
    // in n_value order), deleted after reading; one "NAME=value" line each.
    QString ReadHostSessionParams();
};

extern TDataModule_Library* DataModule_Library;

// The connection settings of this installation, used until the host hands its
// own over: server, port, database and user from the environment or the
// settings file beside the host program. Passwords are never kept here: libpq
// reads them from ~/.pgpass (or PGPASSFILE).
QStringList defaultConnectionParams();

}  // namespace frame
