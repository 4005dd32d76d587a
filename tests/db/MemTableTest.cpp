#include <gtest/gtest.h>

#include "db/MemTable.h"

TEST(MemTable, HoldsAppendedTextRowsUntilClearedAndNeedsNoDatabase) {
    plat::MemTable table({{"Cep", 20}, {"Municipio", 100}});
    table.clear();
    ASSERT_TRUE(table.active());
    EXPECT_TRUE(table.isEmpty());
    EXPECT_EQ(table.fieldByName("cep").dataType(), plat::FieldType::String);
    EXPECT_EQ(table.fieldByName("municipio").size(), 100);

    for (const char* cep : {"01310-100", "13010-000"}) {
        table.append();
        table.fieldByName("Cep").setAsString(cep);
        table.fieldByName("Municipio").setAsString("SÃO PAULO");
        table.post();
    }
    QStringList ceps;
    for (table.first(); !table.eof(); table.next())
        ceps << table.fieldByName("Cep").asString();
    EXPECT_EQ(ceps, (QStringList{"01310-100", "13010-000"}));

    table.clear();
    EXPECT_TRUE(table.active());
    EXPECT_EQ(table.recordCount(), 0);
}
