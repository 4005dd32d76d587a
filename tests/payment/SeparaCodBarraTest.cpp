// A typed slip split into the modality row by a bar-code type's layout, and
// the text the review grid shows of a column.
#include <gtest/gtest.h>

#include "core/Error.h"
#include "payment/LinhaFixture.h"
#include "payment/SeparaCodBarra.h"

using pagamentotest::LinhaTest;
using payment::CampoLeiaute;
using payment::SeparaCodBarra;

namespace {

using SeparaTest = LinhaTest;

// Positions count from 1 and include the first character: campo("VALOR_DOCUMENTO", 10, 10) covers
// characters 10 to 19 of the typed text.
CampoLeiaute campo(const char* nome, int posicao, int tamanho) {
    return {QStringLiteral("campo"), QString::fromLatin1(nome), posicao, tamanho};
}

// 44 digits, exactly what the bank slip layout below uses up: 3 + 1 + 1 + 4 + 10 + 25. The refusal
// test cuts it to 40 to fall short of that.
const QString kCodigoSeparado = QStringLiteral("00193373700000001000500940144816060680935031");

// Numeric columns drop the leading zeros of their piece ("001" reads back as 1), while text
// columns keep them. VALOR_DOCUMENTO takes its piece as cents: characters 10 to 19 of the first
// text are 0000012345, shown as 123,45. Old content is dropped before the first piece and later
// pieces are appended, so 999 becomes 123 and then 12345.
TEST_F(SeparaTest, PiecesGoToTheirColumns) {
    struct Caso {
        const char* nome;
        QString texto;
        std::vector<CampoLeiaute> campos;
        std::vector<std::pair<const char*, const char*>> antes;
        std::vector<std::pair<const char*, const char*>> depois;
    } casos[] = {
        {"cents of the document value",
         QStringLiteral("123456789000001234500"),
         {campo("VALOR_DOCUMENTO", 10, 10)},
         {},
         {{"VALOR_DOCUMENTO", "123,45"}}},
        {"two pieces joined in a text column",
         QStringLiteral("12345"),
         {campo("NOSSO_NUMERO", 1, 3), campo("NOSSO_NUMERO", 4, 2)},
         {{"NOSSO_NUMERO", "999"}},
         {{"NOSSO_NUMERO", "12345"}}},
        {"a floating column takes a further piece",
         QStringLiteral("157"),
         {campo("VALOR_HONORARIO", 1, 1), campo("VALOR_HONORARIO", 3, 1)},
         {},
         {{"VALOR_HONORARIO", "17"}}},  // 1 then 7: "1" followed by "7"
        {"bank slip fields",
         kCodigoSeparado,
         {campo("CODIGO_BANCO", 1, 3), campo("MOEDA", 4, 1), campo("DIGITO_CODIGO_BARRA", 5, 1),
          campo("FATOR_VENCIMENTO", 6, 4), campo("VALOR_DOCUMENTO", 10, 10),
          campo("CAMPO_LIVRE", 20, 25)},
         {{"CAMPO_LIVRE", "old"}},
         {{"CODIGO_BANCO", "1"},
          {"MOEDA", "9"},
          {"DIGITO_CODIGO_BARRA", "3"},
          {"FATOR_VENCIMENTO", "3737"},
          {"VALOR_DOCUMENTO", "1"},  // 0000000100 cents
          {"CAMPO_LIVRE", "0500940144816060680935031"}}},
        {"no layout rows: nothing", kCodigoSeparado, {}, {{"CARTEIRA", "x"}}, {{"CARTEIRA", "x"}}},
    };
    // The loop works on one row without resetting it, so a case whose result depends on earlier
    // content sets that content in "antes".
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        for (const auto& [col, v] : c.antes)
            f(col).setAsString(QString::fromLatin1(v));
        // An empty string means the split was accepted; a refusal comes back as the message to
        // show. An empty layout also counts as accepted.
        EXPECT_EQ(SeparaCodBarra(c.texto, c.campos, row), QString());
        for (const auto& [col, v] : c.depois)
            EXPECT_EQ(f(col).asString(), QString::fromLatin1(v)) << col;
    }
}

TEST_F(SeparaTest, FloatingColumnReadsItsTwoDecimalsThenThePiece) {
    f("VALOR_HONORARIO").setAsString(QStringLiteral("1.5"));
    // The column is emptied first; the first piece gives 1.5 back, the next
    // is written after it.
    EXPECT_EQ(SeparaCodBarra(QStringLiteral("1.57"),
                             {campo("VALOR_HONORARIO", 1, 3), campo("VALOR_HONORARIO", 4, 1)}, row),
              QString());
    EXPECT_EQ(f("VALOR_HONORARIO").asString(), QStringLiteral("1,57"));  // shown pt-BR
}

// Both calls list VALOR_DOCUMENTO first, with a piece that could be written. It still keeps 9,99,
// so length and column names are checked for the whole layout before the first write.
TEST_F(SeparaTest, RefusalsWriteNothing) {
    poe({{"CAMPO_LIVRE", "kept"}, {"VALOR_DOCUMENTO", "9.99"}});
    // The last piece ends at 20 + 25 - 1 = 44, four characters past the 40 given.
    const QString curta =
        SeparaCodBarra(kCodigoSeparado.left(40),
                       {campo("VALOR_DOCUMENTO", 10, 10), campo("CAMPO_LIVRE", 20, 25)}, row);
    EXPECT_TRUE(curta.contains(QStringLiteral("insuficiente")));
    // The space after 44 keeps a longer number such as 440 from matching.
    EXPECT_TRUE(curta.contains(QStringLiteral("até a posição 44 ")));
    EXPECT_TRUE(curta.contains(QStringLiteral("possui apenas 40 posições")));

    const QString semColuna = SeparaCodBarra(
        kCodigoSeparado, {campo("VALOR_DOCUMENTO", 10, 10), campo("NAO_EXISTE", 1, 3)}, row);
    EXPECT_TRUE(semColuna.contains(QStringLiteral("NAO_EXISTE")));

    EXPECT_EQ(f("CAMPO_LIVRE").asString(), QStringLiteral("kept"));
    EXPECT_EQ(f("VALOR_DOCUMENTO").asString(), QStringLiteral("9,99"));
}

// Unlike a short text or an unknown column, which return a message, a piece that is not a number
// raises an exception. The caller has to handle both ways of failing.
TEST_F(SeparaTest, APieceAColumnCannotTakeIsAConversionError) {
    EXPECT_THROW(SeparaCodBarra(QStringLiteral("12AB"), {campo("VALOR_DOCUMENTO", 1, 4)}, row),
                 plat::ConvertError);
    EXPECT_THROW(SeparaCodBarra(QStringLiteral("12AB"), {campo("CODIGO_BANCO", 1, 4)}, row),
                 plat::ConvertError);
}

// The grid text differs from asString: two rounded decimals with a point instead of the pt-BR
// comma, and a single space for an empty text column. The text "09" passes unchanged.
TEST_F(SeparaTest, GridText) {
    poe({{"VALOR_HONORARIO", "1.256"}, {"CARTEIRA", "09"}, {"NOSSO_NUMERO", ""}});
    EXPECT_EQ(payment::TextoCampoGrade(f("VALOR_HONORARIO")), QStringLiteral("1.26"));
    EXPECT_EQ(payment::TextoCampoGrade(f("CARTEIRA")), QStringLiteral("09"));
    EXPECT_EQ(payment::TextoCampoGrade(f("NOSSO_NUMERO")), QStringLiteral(" "));
}

}  // namespace
