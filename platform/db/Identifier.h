#pragma once

#include <QString>

namespace plat {

// A column or other name as SQL must write it to mean exactly that name, in
// double quotes with any double quote inside doubled. Names taken from a
// result (a field's name) keep the letter case the server reported, so the
// quoted form finds the same column whether the statement named it quoted
// or not.
QString quoteIdentifier(const QString& name);

}  // namespace plat
