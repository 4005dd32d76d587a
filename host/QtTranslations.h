// Qt's own dialogs and messages (print, file, colour) in Brazilian Portuguese,
// as the ERP shows them to its users.
#pragma once

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QTranslator>

namespace host {

// Loads Qt's pt_BR catalogue into the application; false when it is not
// installed (Qt then speaks English).
inline bool loadQtTranslations(QCoreApplication& app) {
    auto* qt = new QTranslator(&app);
    if (!qt->load(QStringLiteral("qt_pt_BR"), QLibraryInfo::path(QLibraryInfo::TranslationsPath)) ||
        !QCoreApplication::installTranslator(qt)) {
        delete qt;
        return false;
    }
    return true;
}

}  // namespace host
