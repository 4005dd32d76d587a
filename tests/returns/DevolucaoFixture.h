// The goods-return console over the collections, title, settlement,
// instruction and return demos (order and invoice 99001 of client 19801
// with three items, its open title 980002), the session lent as the host
// lends it and the console created as its caller creates it.
#pragma once

#include <QStringList>
#include <string>

#include "returns/U_DevolucaoMercadoria.h"
#include "returns/U_DevolucaoMercadoriaAssistente.h"
#include "support/ClerkFixture.h"
#include "support/Scripted.h"

namespace devolucaotest {

inline const QString kAssistente = QStringLiteral("TF_DevolucaoMercadoriaAssistente");

class DevolucaoTest : public testsupport::ClerkTest {
  protected:
    void beforeClerk() override;
    void TearDown() override;

    // The console shown, order 99001 chosen and its items listed.
    returns::TF_DevolucaoMercadoria* abre(int tipo = 0, bool integral = false);
    void fecha();
    // Moves these products (all listed when empty) into the work list.
    void move(const QList<qint64>& produtos = {});
    // The work list's column, row by row.
    QStringList work(const char* coluna) const;
    double total(const char* coluna) const;
    // A count as the other clerk sees it, committed work only.
    std::string conta(const std::string& tabela, const std::string& filtro = "true");

    returns::TF_DevolucaoMercadoria* c = nullptr;
};

}  // namespace devolucaotest
