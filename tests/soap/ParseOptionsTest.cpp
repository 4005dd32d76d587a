// The options a registration call gives in one text: names and quoted values.
#include <gtest/gtest.h>

#include <QMap>

#include "soap/Journal.h"

using plat::soap::parseOptions;

TEST(ParseOptions, NamesAndQuotedValues) {
    const struct {
        const char* text;
        QMap<QString, QString> expected;
    } cases[] = {
        {"", {}},
        {"[]", {}},
        {R"([ReturnName="Resultado"])", {{"ReturnName", "Resultado"}}},
        {R"([Namespace = "urn:a", ArrayItemName="item"])",
         {{"Namespace", "urn:a"}, {"ArrayItemName", "item"}}},
        {R"(Namespace="")", {{"Namespace", ""}}},
        // A name without a quoted value is no option; the next one still is.
        {R"([Solto, Sem=valor, Nome="x"])", {{"Nome", "x"}}},
        {R"([Aberto="sem fim)", {}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(parseOptions(QString::fromUtf8(c.text)), c.expected) << c.text;
}
