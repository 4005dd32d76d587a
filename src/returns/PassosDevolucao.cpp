/*
 * Shares one PassosDevolucao among its callers, built on first use.
 */
#include "returns/PassosDevolucao.h"

namespace returns {

PassosDevolucao& Passos() {
    static PassosDevolucao passos;
    return passos;
}

}  // namespace returns
