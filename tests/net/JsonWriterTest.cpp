// The ordered JSON writer and the Windows-1252 text of request bodies.
#include <gtest/gtest.h>

#include <QJsonDocument>
#include <QJsonObject>

#include "core/Error.h"
#include "net/JsonWriter.h"

namespace {

using plat::net::JsonValue;

// insert() on a key that is already there replaces the value in place: Zeta is written again after
// Lista, yet it still comes out first, with the new text. The number is kept as text, so 20 digits
// that a signed 64-bit integer cannot hold come out unchanged.
TEST(JsonWriterTest, ChavesNaOrdemEmQueEntraram) {
    JsonValue o = JsonValue::object();
    o.insert("Zeta", JsonValue::string("z"))
        .insert("Alfa", JsonValue::integer(-7))
        .insert("Meio", JsonValue())
        .insert("Lista", JsonValue::array()
                             .append(JsonValue::boolean(true))
                             .append(JsonValue::number("12345678901234567890")));
    o.insert("Zeta", JsonValue::string("de novo"));
    EXPECT_EQ(o.toText(),
              "{\"Zeta\":\"de novo\",\"Alfa\":-7,\"Meio\":null,"
              "\"Lista\":[true,12345678901234567890]}");
}

TEST(JsonWriterTest, TextoEscapadoSempreJsonValido) {
    const QString nome = QStringLiteral("A \"B\" \\ C\n\tD\x01 É");
    const QString texto = JsonValue::object().insert("n", JsonValue::string(nome)).toText();
    EXPECT_EQ(texto, QStringLiteral("{\"n\":\"A \\\"B\\\" \\\\ C\\n\\tD\\u0001 É\"}"));
    QJsonParseError erro{};
    // Qt's own parser checks the result independently: it must accept the text and give back the
    // same string, control character included.
    const QJsonDocument d = QJsonDocument::fromJson(texto.toUtf8(), &erro);
    ASSERT_EQ(erro.error, QJsonParseError::NoError);
    EXPECT_EQ(d.object().value("n").toString(), nome);
}

TEST(JsonWriterTest, SoNumerosJsonViramNumero) {
    for (const char* bom : {"0", "12", "-3.5", "1e10", "2.5E-3"})
        EXPECT_NO_THROW(JsonValue::number(bom)) << bom;
    for (const char* ruim : {"", "007", "1.", ".5", "1,5", "abc", "1 2", "NaN"})
        EXPECT_THROW(JsonValue::number(ruim), plat::Error) << ruim;
}

TEST(JsonWriterTest, Windows1252ComAproximacaoEInterrogacao) {
    struct Caso {
        QString texto;
        QByteArray bytes;
    };
    const Caso casos[] = {
        {QStringLiteral("JOSÉ D'AVILA"), QByteArray("JOS\xC9 D'AVILA")},
        {QStringLiteral("ç€–“”"), QByteArray("\xE7\x80\x96\x93\x94")},
        {QStringLiteral("őŁ→漢"), QByteArray("o???")},    // Ł has no letter under it
        {QStringLiteral("a\u0085b"), QByteArray("a?b")},  // never a C1 control
    };
    for (const Caso& c : casos)
        EXPECT_EQ(plat::net::toWindows1252(c.texto), c.bytes) << c.texto.toStdString();
}

TEST(JsonWriterTest, RespostaEmUtf8OuWindows1252) {
    EXPECT_EQ(plat::net::fromUtf8OrWindows1252(QByteArray("S\xC3\xA3o")), QStringLiteral("São"));
    // In UTF-8, 0xE3 needs continuation bytes and o is not one, so the whole answer is read as
    // Windows-1252, where 0xE3 is ã and 0x80 is €.
    EXPECT_EQ(plat::net::fromUtf8OrWindows1252(QByteArray("S\xE3o \x80")), QStringLiteral("São €"));
}

}  // namespace
