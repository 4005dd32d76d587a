#pragma once

#include <QString>

#include "core/Error.h"
#include "db/Database.h"
#include "ui/Dialogs.h"

// What nearly every screen reaches for: the session the host lent us, the
// three message boxes a clerk answers with OK, and the silent abort that
// ends an action after its message has been shown.
namespace frame {

inline plat::Database& db() {
    return plat::Database::byName(QStringLiteral("Data_Base"));
}

[[noreturn]] inline void aborta() {
    throw plat::SilentAbort();
}

inline void erro(const QString& text) {
    plat::messageDlg(text, plat::MsgType::Error, plat::Btn::Ok);
}
inline void aviso(const QString& text) {
    plat::messageDlg(text, plat::MsgType::Warning, plat::Btn::Ok);
}
inline void informa(const QString& text) {
    plat::messageDlg(text, plat::MsgType::Information, plat::Btn::Ok);
}

}  // namespace frame
