/*
 * Prepares two rows through admin: the demo user's limit and manual-block flags, and client 10005
 * with cgc_matriz emptied.
 */
#include "settlement/ConsoleCreditoFixture.h"

namespace consolecreditofixture {

void ConsoleCreditoTest::beforeClerk() {
    admin(
        "update talda_rh.funcionario set ajustar_limite_cliente = 1, "
        "permite_bloq_manual_cliente = 1 where username = 'demo'");
    admin("update talda_fin.cliente set cgc_matriz = null where codigo_cliente = 10005");
}

}  // namespace consolecreditofixture
