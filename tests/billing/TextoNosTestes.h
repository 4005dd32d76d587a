#pragma once

// Failed expectations show texts as text, not as arrays of UTF-16 units.

#include <QString>
#include <ostream>

inline void PrintTo(const QString& ATexto, std::ostream* AFluxo) {
    *AFluxo << '"' << ATexto.toStdString() << '"';
}
