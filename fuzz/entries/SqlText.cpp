// SQL texts: the named-parameter tokenizer, and the optional-clause switch
// over marker names and a text.
#include "Entries.h"
#include "Input.h"
#include "core/Error.h"
#include "db/Query.h"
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
    return 0;
}

}  // namespace fuzz
