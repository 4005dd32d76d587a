#pragma once

#include <QString>

namespace plat {

// Checks a state registration (inscrição estadual) against the check-digit
// rules each of the 27 Brazilian states publishes. Returns 0 when valid and 1
// when not (unknown state, wrong length, characters other than digits and the
// separators ". - / blank", or a wrong check digit). "ISENTO" (exempt) is
// valid for every state. São Paulo's rural producers keep their leading "P".
int ConsisteInscricaoEstadual(const QString& inscricao, const QString& uf);

}  // namespace plat
