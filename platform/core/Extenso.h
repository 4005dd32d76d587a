#pragma once

#include <QString>

#include "core/Currency.h"

namespace plat {

// Whole numbers and amounts written out in Brazilian Portuguese words, as
// cheques and promissory notes print them ("mil duzentos e trinta e quatro
// reais e cinco centavos").
//
// The four currency words name the unit and the cents, singular and plural
// ("real", "reais", "centavo", "centavos"). Blank words leave the number in
// words followed by one blank, so that it can be joined to a text. Cents are
// written only when the value has them.
QString Extenso(Currency valor, const QString& unidade, const QString& unidades,
                const QString& centavo, const QString& centavos);

// A whole number from 0 up to 999 999 999 999 999 in words, without currency.
QString NumeroPorExtenso(qint64 numero);

}  // namespace plat
