#pragma once

#include <QString>
#include <QStringList>
#include <utility>

#include "core/Value.h"
#include "db/DataSet.h"
#include "db/Field.h"
#include "registry/U_Entidade2_Detalhe.h"

// What the employee and the third party screens do alike to their row of
// TALDA_RH.FUNCIONARIO: both are a person's row of the same table, coded,
// resolved and saved by the same rules.
namespace roles {

// A text field counts as empty when null or only blanks.
bool SemTextoPessoa(const plat::Field& f);

// The code of a new person row: the party's first row bears the party's id;
// later rows, of either type, draw from the party sequence so that no two
// rows share a code.
qint64 CodigoNovaPessoa(const plat::Value& idEntidade);

// The company's FPAS code and description from its payroll parameters;
// both null when the company has none.
std::pair<plat::Value, plat::Value> FpasDaEmpresa(const plat::Value& empresa);

// The ids of the coded columns from the codes typed (SEFIP occurrence, FPAS,
// civil state, nationalities, colour, employment bond, schooling); an empty
// code clears its id.
void ResolveCodigosPessoa(plat::DataSet& linha);

// The row's INSERT and UPDATE over the columns each screen writes: the
// birth date comes from the party, the financial-enrolment flag starts off,
// and an unset release mode is stored as 'N'.
QString InsertLinhaPessoa(const QStringList& colunas);
QString UpdateLinhaPessoa(const QStringList& colunas);

// Saves the row with the party's name and id and commits with the party: a
// refused save takes back only its own writes, the party's changes stay in
// the transaction and the row stays in edit.
void GravaLinhaPessoa(plat::DataSet& linha, registry::TTipoEntidade tipo);

}  // namespace roles
