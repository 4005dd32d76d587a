#pragma once

#include <QString>

#include "core/Error.h"
#include "db/Database.h"
#include "ui/Dialogs.h"
#include "ui/Form.h"

// What nearly every screen reaches for: the session the host lent us, the
// three message boxes a clerk answers with OK, the silent abort that ends an
// action after its message has been shown, and the release of the windows
// an action makes.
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

// Releases a window the action made, when the action ends by any road; a
// release that fails is left to the session's end rather than thrown out of
// a destructor.
struct LiberaJanela {
    plat::Form* form = nullptr;
    LiberaJanela() = default;
    explicit LiberaJanela(plat::Form* f) : form(f) {}
    LiberaJanela(const LiberaJanela&) = delete;
    LiberaJanela& operator=(const LiberaJanela&) = delete;
    ~LiberaJanela() {
        if (!form)
            return;
        try {
            form->release();
        } catch (...) {
        }
    }
};

}  // namespace frame
