/*
 * Answers from the permission table whether the session's user may change suppliers.
 */
#include "roles/DireitoFornecedor.h"

#include "db/Query.h"
#include "frame/U_TALDA.h"

namespace roles {

bool PodeManterFornecedor() {
    // MAX without GROUP BY gives one row even with no match, and NVL makes it 0.
    const auto q = frame::AbreConsulta(
        QStringLiteral("SELECT NVL(MAX(P.NO_UPDATE), 0) NO_UPDATE\n"
                       "  FROM TALDA.PERMISSAO_PROGRAMA P\n"
                       " WHERE P.USERNAME = SESSION_USER AND P.PROGRAMA = :PROGRAMA"),
        {{"PROGRAMA", plat::Value(qint64(kProgramaCadastroFornecedor))}});
    return q->fieldByName(QStringLiteral("NO_UPDATE")).asInteger() != 1;
}

}  // namespace roles
