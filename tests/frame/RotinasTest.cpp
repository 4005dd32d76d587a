/*
 * Pins the results of the free routines in Rotinas: check digits and payment slip codes, text and
 * number conversion, address validation and reversible text scrambling. There is no fixture; the
 * slip tests share the sample lines and two helpers, one deriving a bar code and one spoiling a
 * digit. The tests on stored scrambled texts redirect QSettings to a temporary folder and need
 * COBRANCA_SCRAMBLE_KEY unset, because the fixed key comes from settings outside the call.
 */
#include <gtest/gtest.h>

#include <QFileInfo>
#include <QSet>
#include <QSettings>
#include <QTemporaryDir>

#include "core/Error.h"
#include "frame/Rotinas.h"

using namespace frame;

namespace {

const char* const kLinhas[] = {
    "00190.00009 07777.777009 00087.654182 6 49000000295295",
    "34191.75124 34567.861561 51387.710000 3 49010000295295",
    "03399.07073 07700.000123 34567.901029 6 52200000295295",
    "00190.50095 40144.816069 06809.350314 3 37370000000100",
};

// The bar code a linha digitável stands for: bank and currency, general
// digit, due-date factor and value, then the free field without the field
// check digits.
QString barcodeOf(const QString& linha) {
    // Counted from 0, the 47 digits are cut as 0-3, 32-46, 4-8, 10-19 and 21-30, giving 4 + 15 + 5
    // + 10 + 10 = 44. Indexes 9, 20 and 31 are the field check digits left out. The input must
    // already be stripped to digits, or the cuts land in the wrong places.
    return linha.mid(0, 4) + linha.mid(32, 15) + linha.mid(4, 5) + linha.mid(10, 10) +
           linha.mid(21, 10);
}

QString withDigitChanged(QString code, int index) {
    // Adding one modulo 10 turns 9 into 0, so the new digit always differs from the old one.
    code[index] = QChar('0' + (code[index].digitValue() + 1) % 10);
    return code;
}

}  // namespace

TEST(Rotinas, CheckDigitsByModulus10And11) {
    // Weights 2, 1 from the right, with two-digit products added up, give 1+4+6+2+2 = 15, and 5
    // more reach the next ten.
    EXPECT_EQ(CheckDigitMod10Mod11("12345", 10), 5);
    // Weights 2 to 6 from the right give 10+12+12+10+6 = 50; 50 mod 11 is 6, and 11 - 6 = 5.
    EXPECT_EQ(CheckDigitMod10Mod11("12345", 11), 5);
    EXPECT_EQ(CheckDigitMod10Mod11("123456789", 10), 7);
    // Nine digits show the weights starting again at 2 after 9: the sum is 202, 202 mod 11 is 4,
    // and 11 - 4 = 7.
    EXPECT_EQ(CheckDigitMod10Mod11("123456789", 11), 7);
    EXPECT_EQ(CheckDigitMod10Mod11("1.23-4/5", 11), 5);  // separators take no weight
    EXPECT_EQ(CheckDigitMod10Mod11("", 10), 0);
    EXPECT_EQ(CheckDigitMod10Mod11("12345", 7), 0);

    // Here the weights start again after 7: 14+18+20+20+18+14+2 = 106, remainder 7, digit 4.
    // Remainder 0 gives 0, as for 123456 with its sum of 77.
    EXPECT_EQ(DigitoContaBradesco("1234567"), "4");
    EXPECT_EQ(DigitoContaBradesco("123456"), "0");
    EXPECT_EQ(DigitoContaBradesco("0001"), "9");
    EXPECT_EQ(DigitoContaBradesco("0006"), "P");  // remainder 1
    EXPECT_EQ(DigitoContaBradesco("0123456"), "0");
    EXPECT_THROW(DigitoContaBradesco("12-3"), plat::ConvertError);
    EXPECT_THROW(DigitoContaBradesco("12345678"), plat::ConvertError);
}

TEST(Rotinas, TypeableLineChecksItsThreeFields) {
    for (const char* text : kLinhas) {
        const QString linha = SomenteNumeros(QString::fromLatin1(text));
        ASSERT_EQ(linha.size(), 47);
        EXPECT_TRUE(TypeableLineValid(linha)) << text;
        // Every single changed digit of the three fields (positions 1-32) is caught.
        for (int i = 0; i < 32; ++i) {
            EXPECT_FALSE(TypeableLineValid(withDigitChanged(linha, i))) << text << " @" << i + 1;
        }
        // The general digit and the value belong to the bar code check.
        EXPECT_TRUE(TypeableLineValid(withDigitChanged(linha, 46)));
        EXPECT_FALSE(TypeableLineValid(linha + QLatin1Char('0')));
    }
    EXPECT_TRUE(TypeableLineValid(""));  // missing positions count as zeros
    // A line has to go through SomenteNumeros first, as in the loop: the point left in here raises
    // an error.
    EXPECT_THROW(TypeableLineValid("00190.00009"), plat::ConvertError);
}

TEST(Rotinas, BarcodeChecksItsGeneralDigit) {
    for (const char* text : kLinhas) {
        const QString barcode = barcodeOf(SomenteNumeros(QString::fromLatin1(text)));
        ASSERT_EQ(barcode.size(), 44);
        EXPECT_TRUE(BarcodeCheckDigitValid(barcode)) << text;
        EXPECT_FALSE(BarcodeCheckDigitValid(withDigitChanged(barcode, 4))) << text;
        EXPECT_FALSE(BarcodeCheckDigitValid(withDigitChanged(barcode, 43))) << text;
        EXPECT_FALSE(BarcodeCheckDigitValid(barcode + QLatin1Char('0')));
    }
    EXPECT_THROW(BarcodeCheckDigitValid("0019X"), plat::ConvertError);
}

TEST(Rotinas, TextRoutines) {
    EXPECT_EQ(SomenteNumeros("12.345-6/x7"), "1234567");
    EXPECT_EQ(ZerosEsquerda("123", 6), "000123");
    EXPECT_EQ(ZerosEsquerda("1234567", 6), "1234567");
    EXPECT_EQ(FormataNumero15("12.345-6"), "000000000123456");
    EXPECT_EQ(FormataNumero15("sem número"), "000000000000000");
    EXPECT_EQ(RemoveEspacos("  a b  "), "a b");
    EXPECT_EQ(RemoveEspacos("\ta\t "), "\ta\t");
    EXPECT_EQ(RemoveEspacosEsquerda("  a "), "a ");
    EXPECT_EQ(RemoveEspacosDireita("  a "), "  a");
    EXPECT_EQ(ReplicaCaractere('x', 3), "xxx");
    EXPECT_EQ(ReplicaCaractere('x', -1), "");
    EXPECT_EQ(ReplicaTexto("ab", 3), "ababab");
    EXPECT_EQ(Espacos(2), "  ");
    // Positions count from 1: start 2, length 3 takes out bcd. A length past the end stops at the
    // end, and a start past it removes nothing.
    EXPECT_EQ(RemoveTrecho("abcdef", 2, 3), "aef");
    EXPECT_EQ(RemoveTrecho("abcdef", 5, 10), "abcd");
    EXPECT_EQ(RemoveTrecho("abc", 4, 1), "abc");
    EXPECT_EQ(RemoveCaracteresInvalidos("Ação!: <x>?"), "Aão x");
    EXPECT_EQ(NomeArquivoValido("a/b:c*d?\"e\"<f>|g\\h"), "a-b-c-d--e--f--g-h");

    QString cnpj = "11222333000181";
    // The text is rewritten in place. Short input is padded on the left, so 1.234 becomes
    // 00000000001234 before the mask is applied; no digits at all or a fifteenth digit is an
    // error.
    FormataCNPJ(cnpj);
    EXPECT_EQ(cnpj, "11.222.333/0001-81");
    cnpj = "1.234";
    FormataCNPJ(cnpj);
    EXPECT_EQ(cnpj, "00.000.000/0012-34");
    cnpj = "sem dígitos";
    EXPECT_THROW(FormataCNPJ(cnpj), plat::ConvertError);
    cnpj = "112223330001819";
    EXPECT_THROW(FormataCNPJ(cnpj), plat::ConvertError);

    // Empty pieces between separators are kept and the closing line break is dropped. Each
    // character of the second argument separates on its own. A trailing separator yields one more
    // empty piece, yet an empty text yields no pieces.
    EXPECT_EQ(SeparaTexto("a|b||c\r\n", "|"), QStringList({"a", "b", "", "c"}));
    EXPECT_EQ(SeparaTexto("a;b|c", ";|"), QStringList({"a", "b", "c"}));
    EXPECT_EQ(SeparaTexto("a|", "|"), QStringList({"a", ""}));
    EXPECT_TRUE(SeparaTexto("", "|").isEmpty());

    EXPECT_EQ(EscolheValor(true, 1, "x"), plat::Value(1));
    EXPECT_EQ(EscolheValor(QStringLiteral("0"), 1, "x"), plat::Value("x"));

    const QFileInfo module(NomeArquivoModulo());
    EXPECT_TRUE(module.isAbsolute() && module.exists()) << module.filePath().toStdString();
}

TEST(Rotinas, TextToNumberWithTheDecimalComma) {
    EXPECT_DOUBLE_EQ(TextoParaNumero("1.234,56", -1), 1234.56);
    EXPECT_DOUBLE_EQ(TextoParaNumero("-0,5", -1), -0.5);
    EXPECT_DOUBLE_EQ(TextoParaNumero("112.01", -1), 11201);  // points are thousands
    EXPECT_DOUBLE_EQ(TextoParaNumero("conta", -1), -1);
    EXPECT_DOUBLE_EQ(TextoParaNumero("", 7), 7);
}

TEST(Rotinas, EmailAddresses) {
    // An empty or blank address passes, so a caller that requires one has to check for that
    // itself.
    struct Case {
        const char* address;
        bool valid;
    } cases[] = {
        {"", true},
        {"   ", true},
        {"joao@ab.com", true},
        {"joao.silva-2_x@empresa.com.br", true},
        {"joao@b.co", false},     // domain of four characters
        {"joao@abc.d", false},    // the point in the last two positions
        {"joao@abcde", false},    // no point
        {"@abc.com", false},      // no local part
        {"joao", false},          // no @
        {"jo ao@ab.com", false},  // blank
        {"a@b@cd.com", false},    // second @
        {"joão@ab.com", false},   // not a plain letter
    };
    for (const auto& c : cases) {
        EXPECT_EQ(ValidaEmail(QString::fromUtf8(c.address)), c.valid) << c.address;
    }
    EXPECT_TRUE(CaracteresEmailValidos("Az09-._"));
    EXPECT_FALSE(CaracteresEmailValidos("a+b"));
}

TEST(Rotinas, ScrambleTextRoundTrips) {
    const QString texts[] = {"", "Homologado|237|1234-5|", "Ação þ\x01"};
    for (const QString& key : {QString(), QStringLiteral("chave do chamador")}) {
        for (const QString& text : texts) {
            const QString scrambled = ScrambleText("E", text, key);
            // Two hex digits stand for the random first byte and two for each character: senha
            // with its 5 characters takes 12.
            EXPECT_EQ(scrambled.size(), 2 + 2 * text.size());
            EXPECT_EQ(ScrambleText("D", scrambled, key), text);
        }
    }
    // The random seed makes two scramblings of one text differ.
    QSet<QString> seen;
    for (int i = 0; i < 8; ++i)
        seen.insert(ScrambleText("E", "segredo", ""));
    EXPECT_GT(seen.size(), 1);
    EXPECT_NE(ScrambleText("D", ScrambleText("E", "segredo", "a"), "b"), "segredo");
    // The mode letter is case-sensitive, and an unknown one returns an empty text without an
    // error, while input that cannot be decoded throws.
    EXPECT_EQ(ScrambleText("e", "segredo", ""), "");
    EXPECT_THROW(ScrambleText("D", "1G2A", ""), plat::ConvertError);
    EXPECT_THROW(ScrambleText("D", "", ""), plat::ConvertError);
}

// Characters the scrambler cannot give back are refused, never stored as
// something else; so is a key character that would shift the output.
TEST(Rotinas, ScrambleTextRefusesWhatItCannotReadBack) {
    // The samples are NUL and characters from U+00FF up; U+0001 and U+00FE, just inside those
    // limits, round-trip in the test above.
    const QString refused[] = {"Preço: 10 €", "de 1–2", QString("a") + QChar(0) + "b",
                               "ÿ",           "Ōtsuki", "😀"};
    for (const QString& text : refused) {
        try {
            ScrambleText("E", text, "");
            ADD_FAILURE() << "scrambled " << text.toStdString();
        } catch (const plat::ConvertError& e) {
            EXPECT_TRUE(e.message().startsWith("O texto contém o caractere "))
                << e.message().toStdString();
        }
    }
    try {
        ScrambleText("E", "€", "");
    } catch (const plat::ConvertError& e) {
        EXPECT_EQ(e.message(),
                  "O texto contém o caractere \"€\" (U+20AC), que não pode ser codificado");
    }
    EXPECT_THROW(ScrambleText("E", "abc", "chave€"), plat::ConvertError);
    EXPECT_THROW(ScrambleText("D", "5A92", "chave€"), plat::ConvertError);
    // Keys reach one character further than texts: U+00FF is refused in a text but works in a key.
    EXPECT_EQ(ScrambleText("D", ScrambleText("E", "þ", "ÿ"), "ÿ"), "þ");
}

// What was stored stays readable and what can be read back keeps its exact
// scrambled form: a scrambling that drew the same random first byte gives the
// stored text again.
TEST(Rotinas, ScrambleTextKeepsItsStoredForms) {
    ASSERT_TRUE(qEnvironmentVariableIsEmpty("COBRANCA_SCRAMBLE_KEY"));
    QTemporaryDir dir;
    // Points the user settings at an empty folder, so a key configured by whoever runs the test
    // cannot change the results.
    QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, dir.path());
    const struct {
        QString text, key, stored;
    } cases[] = {
        {"Homologado|237|1234-5|", "", "5A9266B87688A56187A825929190BD7D96BAB9DF7DDA7D"},
        {"Ação é ñ þ", "chave do chamador", "C366266BACA9B3B7C6C6A6"},
        {"\t\r\n\x01 linha", "", "FF392247165C9A6893B827"},
        {"senha", "çãõ", "00941A7DD553"},
        {"ÄÄÄ~", "ÿ", "7EBCB112FB"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(ScrambleText("D", c.stored, c.key), c.text) << c.stored.toStdString();
        QString scrambled;
        // The first byte is random and cannot be passed in, so the text is scrambled until that
        // byte matches the stored one. If all 256 values are equally likely, 4096 draws miss it
        // about once in ten million.
        for (int i = 0; i < 4096 && !scrambled.startsWith(c.stored.left(2)); ++i)
            scrambled = ScrambleText("E", c.text, c.key);
        EXPECT_EQ(scrambled, c.stored);
    }
}

// Texts stored by earlier installations must still decode: the fixed key's
// default never changes, and a setting replaces it.
TEST(Rotinas, ScrambleKeyIsASettingWithTheStoredDefault) {
    const QString stored = QStringLiteral("5A9266B87688A56187A825929190BD7D96BAB9DF7DDA7D");
    ASSERT_TRUE(qEnvironmentVariableIsEmpty("COBRANCA_SCRAMBLE_KEY"));
    QTemporaryDir dir;
    QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, dir.path());
    EXPECT_EQ(ScrambleText("D", stored, ""), "Homologado|237|1234-5|");

    {
        // The block ends before the key is read, because the QSettings destructor writes pending
        // values to the file.
        QSettings file(QSettings::IniFormat, QSettings::UserScope, "Cobranca", "cobranca");
        file.setValue("scrambler/fixedKey", "chave do arquivo");
    }
    EXPECT_EQ(ScrambleFixedKey(), "chave do arquivo");
    EXPECT_NE(ScrambleText("D", stored, ""), "Homologado|237|1234-5|");

    // The variable wins over the file, which still holds its own key. It is unset at the end
    // because it outlives the test, and other tests assert that it is empty.
    qputenv("COBRANCA_SCRAMBLE_KEY", "chave do ambiente");
    EXPECT_EQ(ScrambleFixedKey(), "chave do ambiente");
    EXPECT_EQ(ScrambleText("D", ScrambleText("E", "x", ""), ""), "x");
    qunsetenv("COBRANCA_SCRAMBLE_KEY");
}
