// The host's two custody screens: "Enviar Arquivo Cheques em Custódia" sends
// a batch's remittance file through the module, and "Processar Arquivo
// Retorno Inclusão Cheques em Custódia" reads the bank's return file into a
// new return. Given all they need on the command line, they run without a
// window and without a person.
#pragma once

#include <libpq-fe.h>

#include <QString>
#include <optional>

#include "HostContract.h"

namespace host {

struct CustodyOptions {
    std::optional<qint64> batch;
    QString file;
    std::optional<qint64> agency;
    std::optional<qint64> account;
};

// Exit status: 0 when the module did its work without a message, 1 otherwise.
int custodyRemittance(PGconn* c, CobrancaCustody entry, const CustodyOptions& o);
int custodyReturn(PGconn* c, CobrancaCustody entry, const CustodyOptions& o);

}  // namespace host
