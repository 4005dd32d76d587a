// SQL texts: the named-parameter tokenizer, and the optional-clause switch
// over marker names and a text, both ways.
#include <algorithm>

#include "Entries.h"
#include "Input.h"
#include "core/Error.h"
#include "db/Query.h"
#include "db/SqlLines.h"
#include "db/SqlParser.h"
#include "frame/U_TALDA.h"

namespace fuzz {

namespace {

void tokenize(const QString& sql) {
    const plat::ParsedSql parsed = plat::parseSql(sql);
    require(parsed.names.size() <= sql.count(QLatin1Char(':')),
            "more parameters than colons in the text");
    for (const QString& name : parsed.names)
        require(!name.isEmpty() && sql.contains(name, Qt::CaseInsensitive),
                "a parameter name not in the text");
}

bool clauseNameChar(QChar c) {
    return c.isLetterOrNumber() || c == QLatin1Char('_') || c == QLatin1Char('-');
}

// Names as the module's statements use them: letters, digits, "_" and "-",
// none ending with another (two such names both switched off are not settled).
bool plainNames(const QStringList& names) {
    for (const QString& name : names) {
        if (name.isEmpty() || !std::all_of(name.begin(), name.end(), clauseNameChar))
            return false;
        for (const QString& other : names)
            if (other != name && other.endsWith(name))
                return false;
    }
    return true;
}

// A text with no switched-off clause of its own, switched off, comes back as
// it was when switched on again.
void requireRoundTrip(plat::Query& query, const QStringList& names, const QString& before) {
    try {
        frame::ToggleSqlHints(query, names, true);
    } catch (const plat::Error&) {
        require(false, "a clause switched off is refused when switched on again");
    }
    // Each setting of a query's text is not quite neutral (a last line break
    // is dropped, a CR before a CR LF kept): the text is compared with what
    // the two settings alone make of it.
    plat::SqlLines twice([] {});
    twice.setText(before);
    twice.setText(twice.text());
    require(query.sql().text() == twice.text(),
            "a clause switched off and on again is another text");
}

}  // namespace

// Parts: marker names separated by commas, a byte whose lowest bit switches
// the clauses on, the SQL text.
int sqlText(const std::uint8_t* data, std::size_t size) {
    Input in(data, size);
    const QStringList names = in.text().split(QLatin1Char(','));
    const bool on = in.small() & 1;
    const QString sql = in.text();
    tokenize(sql);
    plat::Query query;
    query.sql().setText(sql);
    const QString before = query.sql().text();
    try {
        frame::ToggleSqlHints(query, names, on);
    } catch (const plat::Error& e) {
        // A malformed pair is refused whole: the text stays as it was.
        require(e.message().startsWith(QStringLiteral("Cláusula opcional mal formada no SQL: ")),
                "the clause switch refuses with another error");
        require(query.sql().text() == before, "a refused text was changed");
        return 0;
    }
    tokenize(query.sql().text());
    if (!on && !before.contains(QLatin1String("(R)")) && plainNames(names))
        requireRoundTrip(query, names, before);
    return 0;
}

}  // namespace fuzz
