#pragma once

#include <QString>
#include <vector>

#include "core/Currency.h"

namespace payables {

// The number of a payable title as it is stored: the accents of vowels taken
// off, "$", "@", "^", "`", "~", "ª", "´", "º" turned into "."; "Ç" and "Ñ"
// stay.
QString NormalizaNumeroTitulo(const QString& numero);

// A title number read as prefix "-" instalment ["-" or "/" suffix]: "123-1/2"
// is "123", "1", "2"; without a dash the whole number is the instalment.
struct NumeroDividido {
    QString prefixo;
    QString parcela;  // trimmed; "1" when empty
    QString sufixo;
};
NumeroDividido DivideNumeroTitulo(const QString& numero);

// The number of the instalment `base` of a split number.
QString NumeroDaParcela(const NumeroDividido& n, qint64 base);

// The cost values of an instalment worth `valor` from the source's values in
// key order: each keeps its value; the last absorbs the difference, never
// going below zero, and what it cannot absorb passes to the row before.
std::vector<plat::Currency> CustosDaParcela(const std::vector<plat::Currency>& origem,
                                            plat::Currency valor);

}  // namespace payables
