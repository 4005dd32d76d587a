#pragma once

#include <QDate>
#include <optional>

#include "core/Currency.h"

namespace plat {
class DataSet;
}

namespace payables {

// The terms of a payable title that decide what it costs when paid on a
// given day, as the open record holds them.
struct TermosValorLiquido {
    bool liquidado = false;  // DATA_BAIXA set
    plat::Currency valor;
    plat::Currency abatimento;
    plat::Currency multa;
    plat::Currency moraDiaria;
    plat::Currency valorJuros;
    plat::Currency desconto;
    bool descontoPercentual = true;  // DESC_TIPO_DESCONTO "%"
    plat::Currency descontoDiario;
    plat::Currency taxaBoleto;
    std::optional<QDate> vencimentoOriginal;
    std::optional<QDate> dataDesconto;
};

// What the title costs if paid on `hoje`: value (less the abatement), fine
// and daily interest once late, interest amount, less a discount still in
// force and the early-payment discount, plus the bank-slip fee. A settled
// title costs nothing. A title due on a weekend and paid on the Monday after
// is not late. Without an original due date there is no fine and no
// interest (counting from the zero date would charge centuries of it).
plat::Currency ValorLiquidoCalculado(const TermosValorLiquido& t, const QDate& hoje);

// The terms as the record of a payable title holds them.
TermosValorLiquido TermosDoRegistro(const plat::DataSet& titulo);

// a × b / divisor, rounded half away from zero to the currency's places.
plat::Currency MultiplicaDivide(plat::Currency a, plat::Currency b, int64_t divisor);

}  // namespace payables
