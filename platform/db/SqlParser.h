#pragma once

#include <QString>
#include <QStringList>

namespace plat {

// The ":name" parameters of an SQL text (':"a name"' for a name with blanks), and the same text
// with each parameter replaced by its server placeholder ("$1", "$2"…).
//
// The tokenizer follows the server's lexer: string literals (with doubled
// quotes, and backslash escapes in E'…'), quoted identifiers, dollar-quoted
// bodies, "--" and nested "/* */" comments are skipped; "::" is a cast, ":="
// an assignment. A name repeated, in any letter case, is one parameter.
struct ParsedSql {
    QString serverText;
    QStringList names;  // each parameter once, in order of first occurrence
};

ParsedSql parseSql(const QString& sql);

}  // namespace plat
