#include <gtest/gtest.h>

#include "db/Identifier.h"
#include "db/Query.h"
#include "support/TestDatabase.h"

using plat::Query;
using plat::quoteIdentifier;

namespace {

class IdentifierTest : public testsupport::DbTest {};

}  // namespace

TEST_F(IdentifierTest, AQuotedFieldNameFindsTheColumnTheResultReported) {
    // Names as a statement may give them: unquoted (folded to lower case),
    // quoted upper case, with a blank, with a double quote.
    const QString inner =
        "select 1 as valor, 2 as \"CODIGO\", 3 as \"Valor Total\", 4 as \"a\"\"b\", 5 as \"x,y\"";
    Query q;
    q.sql().setText(inner);
    q.open();
    QStringList names;
    for (int i = 0; i < q.fieldCount(); ++i)
        names << quoteIdentifier(q.field(i).fieldName());
    EXPECT_EQ(names.join(' '), "\"valor\" \"CODIGO\" \"Valor Total\" \"a\"\"b\" \"x,y\"");

    Query again;
    again.sql().setText("select " + names.join(", ") + " from (" + inner + ") X order by " +
                        names.join(", "));
    again.open();
    ASSERT_EQ(again.fieldCount(), 5);
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(again.field(i).fieldName(), q.field(i).fieldName());
        EXPECT_EQ(again.field(i).asInteger(), i + 1);
    }
}
