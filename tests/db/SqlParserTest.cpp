#include <gtest/gtest.h>

#include "db/SqlParser.h"

using plat::parseSql;

TEST(SqlParser, FindsParametersAndSkipsLiteralsCommentsAndCasts) {
    struct Case {
        const char* sql;
        const char* server;
        QStringList names;
    } cases[] = {
        {"select * from t where e = :EMPRESA and f = 'it''s :no' and x::numeric > 0 or e = "
         ":empresa",
         "select * from t where e = $1 and f = 'it''s :no' and x::numeric > 0 or e = $1",
         {"EMPRESA"}},
        {"select \":quoted\" from t -- :comment\nwhere a = :a /* :b /* nested :c */ :d */ and b = "
         ":b",
         "select \":quoted\" from t -- :comment\nwhere a = $1 /* :b /* nested :c */ :d */ and b = "
         "$2",
         {"a", "b"}},
        {"select to_char(d, 'HH24:MI') from t where k = :1",
         "select to_char(d, 'HH24:MI') from t where k = $1",
         {"1"}},
        {"do $$ begin x := :y; end $$; select :z", "do $$ begin x := :y; end $$; select $1", {"z"}},
        {"select $tag$ :in $tag$, E'\\' :in', :out",
         "select $tag$ :in $tag$, E'\\' :in', $1",
         {"out"}},
        {"select name from sys.user$ where a := :p",
         "select name from sys.user$ where a := $1",
         {"p"}},
        {"/*EMPRESA(R) and e = ::EMPRESA EMPRESA(R)*/ select 1",
         "/*EMPRESA(R) and e = ::EMPRESA EMPRESA(R)*/ select 1",
         {}},
        {"select :a_1,:B2", "select $1,$2", {"a_1", "B2"}},
        // A line comment ends at a CR too, as on the server.
        {"select 1 -- :old\r:a", "select 1 -- :old\r$1", {"a"}},
        {"select 1 -- :old\r\nwhere b = :b", "select 1 -- :old\r\nwhere b = $1", {"b"}},
    };
    for (const auto& c : cases) {
        const auto p = parseSql(QString::fromUtf8(c.sql));
        EXPECT_EQ(p.serverText, QString::fromUtf8(c.server)) << c.sql;
        EXPECT_EQ(p.names, c.names) << c.sql;
    }
}
