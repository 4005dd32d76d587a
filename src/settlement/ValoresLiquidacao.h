#pragma once

#include <QString>
#include <vector>

#include "core/Currency.h"

namespace plat {
class Database;
}

namespace settlement {

// The amounts of one receipt: the principal it settles (gross), fine and
// interest on top, discount and rebate off.
struct ValoresBaixa {
    plat::Currency bruto;
    plat::Currency acrescimo1;
    plat::Currency acrescimo2;
    plat::Currency desconto1;
    plat::Currency desconto2;
};

// What the client pays for a receipt: gross + additions - discounts. Every
// road that writes a receipt or a movement takes its net from here.
plat::Currency ValorLiquido(const ValoresBaixa& v);

// How much of one title (or cheque) a settlement takes: its gross.
struct BaixaDocumento {
    qint64 chave = 0;
    plat::Currency bruto;
};

// Called inside the transaction that will write the settlement, before its
// first receipt row: locks the titles in key order until that transaction
// ends, reads what is open of each of them now, and refuses, with a message
// naming the first title that has less open than the settlement takes, by
// throwing plat::SilentAbort (the caller undoes its transaction). Several
// rows of one title count together.
void TravaTitulos(plat::Database& db, const std::vector<BaixaDocumento>& baixas);
// The same for post-dated cheques.
void TravaCheques(plat::Database& db, const std::vector<BaixaDocumento>& baixas);

// The refusal's text, for a title (or cheque) with that number and key.
QString MensagemValorAberto(const QString& documento, const QString& numero, qint64 chave,
                            plat::Currency aberto, plat::Currency bruto);

}  // namespace settlement
