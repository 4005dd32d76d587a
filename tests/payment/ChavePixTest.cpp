// How a typed PIX key is stored and when it is refused, type by type.
#include <gtest/gtest.h>

#include "frame/ChavePix.h"

using frame::ChavePixValida;
using frame::ErroChavePix;
using frame::NormalizaChavePix;

namespace {

// A phone loses its punctuation and gains +55 unless it already has it, so storing a stored key
// changes nothing. Types 05 and blank go to upper case with inner spaces kept. A phone of nothing
// but spaces becomes empty, not a bare +55.
TEST(ChavePix, EachTypeIsStoredAsTheDirectoryWritesIt) {
    const QString aleatoria = QStringLiteral("123E4567-E89B-12D3-A456-426614174000");
    const struct {
        const char* tipo;
        QString digitada;
        QString guardada;
    } casos[] = {
        {"01", QStringLiteral("119"), QStringLiteral("+55119")},
        {"01", QStringLiteral("+55119"), QStringLiteral("+55119")},
        {"01", QStringLiteral("(11) 98765-4321"), QStringLiteral("+5511987654321")},
        {"02", QStringLiteral(" Fulano@Exemplo.COM.br "), QStringLiteral("fulano@exemplo.com.br")},
        {"03", QStringLiteral("123.456.789-09"), QStringLiteral("12345678909")},
        {"03", QStringLiteral("12.345.678/0001-95"), QStringLiteral("12345678000195")},
        {"04", aleatoria, aleatoria.toLower()},
        {"05", QStringLiteral("ag 1234 cc 5678-x"), QStringLiteral("AG 1234 CC 5678-X")},
        {"", QStringLiteral("chave"), QStringLiteral("CHAVE")},
        {"01", QStringLiteral("   "), QString()},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.digitada.toStdString());
        EXPECT_EQ(NormalizaChavePix(QString::fromLatin1(c.tipo), c.digitada), c.guardada);
    }
    // 32 hexadecimal digits and 4 hyphens: for this type the hyphens are part of the stored key.
    EXPECT_EQ(NormalizaChavePix(QStringLiteral("04"), aleatoria).size(), 36);
}

// Type 03 is judged by its count of digits: 1234567890A has eleven characters but ten digits and
// is refused. Check digits are not verified, since 12345678901 passes although 123456789 calls for
// 09. An empty key passes for both types, so requiring one is left to the caller.
TEST(ChavePix, EmailWithoutAtAndCpfCnpjOfAnotherLengthAreRefused) {
    const struct {
        const char* tipo;
        const char* chave;
        ErroChavePix erro;
    } casos[] = {
        {"03", "12345678901", ErroChavePix::Nenhum},
        {"03", "12345678901234", ErroChavePix::Nenhum},
        {"03", "123.456.789-09", ErroChavePix::Nenhum},
        {"03", "123456789012", ErroChavePix::CpfCnpj},
        {"03", "1234567890A", ErroChavePix::CpfCnpj},
        {"03", "", ErroChavePix::Nenhum},
        {"02", "fulano.exemplo.com.br", ErroChavePix::Email},
        {"02", "Fulano@Exemplo.COM.br", ErroChavePix::Nenhum},
        {"02", "  ", ErroChavePix::Nenhum},
        {"01", "+55119", ErroChavePix::Nenhum},
        {"04", "qualquer coisa", ErroChavePix::Nenhum},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(std::string(c.tipo) + " " + c.chave);
        EXPECT_EQ(ChavePixValida(QString::fromLatin1(c.tipo), QString::fromLatin1(c.chave)),
                  c.erro);
    }
}

// The 14 for a phone fits +55 with a two-digit area code and nine digits, as in +5511987654321;
// the 14 for type 03 is a CNPJ without punctuation.
TEST(ChavePix, LongestKeyByType) {
    const std::pair<const char*, int> casos[] = {{"01", 14}, {"02", 77}, {"03", 14},
                                                 {"04", 40}, {"05", 40}, {"", 40}};
    for (const auto& [tipo, tamanho] : casos)
        EXPECT_EQ(frame::TamanhoMaximoChavePix(QString::fromLatin1(tipo)), tamanho) << tipo;
}

}  // namespace
