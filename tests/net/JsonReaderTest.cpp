// Reading the registration service's answers: keys in their order, numbers
// as the characters they came in, and text that is not JSON refused.
#include <gtest/gtest.h>

#include "core/Error.h"
#include "net/JsonReader.h"

namespace JsonReaderTest {

using plat::net::JsonValue;
using plat::net::parseJson;

TEST(JsonReaderTest, NumerosComoVieramEChavesNaOrdem) {
    const JsonValue v = parseJson(QStringLiteral(
        " {\"_dados\": {\"_sucesso\": [{\"idintegracao\": 9007199254740993}],"
        " \"protocolo\": 2.5, \"grande\": 123456789012345678901234567890, \"e\": -1.5E+3,"
        " \"nome\": \"JOS\\u00c9 \\\"D'\u00c1vila\\\" \\ud83d\\ude00\\n\", \"ok\": true,"
        " \"nada\": null, \"vazio\": []}} "));
    ASSERT_EQ(v.kind(), JsonValue::Kind::Object);
    const JsonValue* dados = v.find("_dados");
    ASSERT_NE(dados, nullptr);
    QStringList chaves;
    for (const auto& [k, valor] : dados->members())
        chaves << k;
    EXPECT_EQ(chaves,
              QStringList({"_sucesso", "protocolo", "grande", "e", "nome", "ok", "nada", "vazio"}));
    const JsonValue& id = dados->find("_sucesso")->items().at(0).members().at(0).second;
    EXPECT_EQ(id.kind(), JsonValue::Kind::Number);
    EXPECT_EQ(id.text(), "9007199254740993");
    EXPECT_EQ(dados->find("protocolo")->text(), "2.5");
    EXPECT_EQ(dados->find("grande")->text(), "123456789012345678901234567890");
    EXPECT_EQ(dados->find("e")->text(), "-1.5E+3");
    EXPECT_EQ(dados->find("nome")->text(),
              QStringLiteral("JOSÉ \"D'Ávila\" ") + QString::fromUtf8("\xF0\x9F\x98\x80") + "\n");
    EXPECT_EQ(dados->find("ok")->kind(), JsonValue::Kind::Bool);
    EXPECT_EQ(dados->find("nada")->kind(), JsonValue::Kind::Null);
    EXPECT_TRUE(dados->find("vazio")->items().empty());
    EXPECT_EQ(dados->find("falta"), nullptr);
    // Written back, the numbers go out as they came.
    EXPECT_TRUE(v.toText().contains("\"idintegracao\":9007199254740993"));
    EXPECT_TRUE(v.toText().contains("\"protocolo\":2.5,"));
}

TEST(JsonReaderTest, TextoQueNaoEJsonERecusado) {
    const QString fundo = QString(100000, QLatin1Char('[')) + QString(100000, QLatin1Char(']'));
    for (const QString& ruim :
         {QString(), QStringLiteral("{"), QStringLiteral("[1,]"), QStringLiteral("{\"a\" 1}"),
          QStringLiteral("01"), QStringLiteral("tru"), QStringLiteral("\"aberto"),
          QStringLiteral("[1] x"), QStringLiteral("{'a':1}"), QStringLiteral("\"\x01\""),
          QStringLiteral("\"\\x\""), QStringLiteral("\"\\u12\""), QStringLiteral("1.e5"),
          QStringLiteral("<html>erro</html>"), fundo})
        EXPECT_THROW(parseJson(ruim), plat::Error) << ruim.left(40).toStdString();
}

}  // namespace JsonReaderTest
