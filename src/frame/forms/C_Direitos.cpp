#include "frame/forms/C_Direitos.h"

#include "db/Query.h"

namespace forms {

Direitos LeDireitos() {
    plat::Query q(QStringLiteral("Data_Base"));
    q.sql().setText(QStringLiteral(
        "SELECT NVL(pkg_talda.get_NO_INSERT(),0) NO_INSERT, NVL(pkg_talda.get_NO_UPDATE(),0) "
        "NO_UPDATE, NVL(pkg_talda.get_NO_DELETE(),0) NO_DELETE from DUAL"));
    q.open();
    return {q.fieldByName(QStringLiteral("NO_INSERT")).asInteger() == 1,
            q.fieldByName(QStringLiteral("NO_UPDATE")).asInteger() == 1,
            q.fieldByName(QStringLiteral("NO_DELETE")).asInteger() == 1};
}

}  // namespace forms
