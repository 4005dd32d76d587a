// What the host's custody screens hold: a batch with its cheques, read from
// the database the way the host's own query computes them, and the C screen
// the custody entry points read.
#pragma once

#include <QString>
#include <deque>
#include <vector>

#include "HostContract.h"
#include "Pg.h"

namespace host {

// The custody batches of the session's company, for the batch list.
struct BatchSummary {
    qint64 id = 0;
    QString data, dataEnvio, conta;
    int cheques = 0;
    qint64 valor = 0;  // cents
};
std::vector<BatchSummary> listBatches(PGconn* c);

// One batch and its cheques. Owns every text its C rows point at, so the
// screen stays valid while this lives.
class CustodyBatch {
  public:
    // False, with the reason, when the batch cannot be read or does not exist.
    bool load(PGconn* c, qint64 batch, QString& error);
    // The custody screen standing on this batch, writing to path.
    CobrancaCustodyScreen screen(const QString& path);
    const std::vector<CobrancaCustodyItem>& items() const { return items_; }

  private:
    const char* keep(const Cell& cell);

    CobrancaDateTime dataEnvio_{};
    std::vector<CobrancaCustodyItem> items_;
    std::deque<QByteArray> texts_;
    QByteArray path_;
};

// The agency and account of the session company's custody batches, when all
// of them use one account.
bool defaultCustodyAccount(PGconn* c, qint64& agency, qint64& account);

}  // namespace host
