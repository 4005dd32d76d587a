#pragma once

#include <QString>

namespace frame {

// The instalment count typed in an instalment generator. An empty text or a
// count below one is told "Digite a quantidade de parcelas !" and gives 0,
// so nothing is created; a text that is not a whole number raises the
// conversion error.
qint64 QuantidadeParcelas(const QString& texto);

}  // namespace frame
