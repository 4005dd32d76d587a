// SQL texts: the named-parameter tokenizer, and the optional-clause switch
// over marker names and a text.
#include "Entries.h"
#include "Input.h"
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
    frame::ToggleSqlHints(query, names, on);
    tokenize(query.sql().text());
    return 0;
}

}  // namespace fuzz
