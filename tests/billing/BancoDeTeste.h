#pragma once

// Bank rules that exist only in the tests, so that the engine's dispatch can be
// exercised apart from any real bank: bank 998 answers every operation and
// hands back the nosso número as its free field; bank 997 is registered
// without a single method.

#include <QString>

namespace billing {
class TboTitulo;
}

namespace bancodeteste {

inline const QString kCodigoCompleto = QStringLiteral("998");
inline const QString kCodigoSemMetodos = QStringLiteral("997");

// A title of bank 998 with a 25-digit free field, due 2009-08-14 (factor 4329).
void Preencher(billing::TboTitulo& ATitulo, const QString& ACampoLivre);

}  // namespace bancodeteste
