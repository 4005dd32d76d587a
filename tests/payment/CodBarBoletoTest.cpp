// Bank slips typed as a bar code or a line: the checks of an entry, the line
// rebuilt as a bar code, which codes of which bank's page are slips.
#include <gtest/gtest.h>

#include "billing/boCobranca.h"
#include "core/Error.h"
#include "frame/Rotinas.h"
#include "payment/CodBarBoleto.h"

using namespace payment;

namespace {

// Examples printed in public slip documents: the bar code and its line.
struct Publicado {
    const char* fonte;
    // 44 digits: bank and currency (4), general check digit (1), due factor and value (14), free
    // field (25).
    const char* codigo;
    // 47 digits: the same data reordered, with a check digit after each of the three fields and
    // the general digit at position 33.
    const char* linha;
};

// In the first pair the free field 0500940144816060680935031 is cut into 05009, 4014481606 and
// 0680935031. The line follows each part with its digit (5, 9, 4), then puts the general digit 3
// and the 14 digits of due factor and value last.
const Publicado kPublicados[] = {
    {"Banco do Brasil specimen slip (R$ 1,00, due 31/12/2007) reproduced in public slip "
     "documentation",
     "00193373700000001000500940144816060680935031",
     "00190500954014481606906809350314337370000000100"},
    {"Bradesco slip printed as 23793.38128 60007.827136 95000.063305 9 75520000370000 in public "
     "slip references",
     "23799755200003700003381260007827139500006330",
     "23793381286000782713695000063305975520000370000"},
};

TEST(CodBarBoleto, PublishedExamplesConvertAndPassEveryDigit) {
    for (const Publicado& p : kPublicados) {
        SCOPED_TRACE(p.fonte);
        const QString codigo = QString::fromLatin1(p.codigo);
        const QString linha = QString::fromLatin1(p.linha);
        EXPECT_EQ(LinhaDigitavelParaCodBarra(linha), codigo);
        EXPECT_TRUE(frame::BarcodeCheckDigitValid(codigo));
        EXPECT_TRUE(frame::TypeableLineValid(linha));
        // An empty result means the entry is accepted; otherwise the text is the message for the
        // user.
        EXPECT_EQ(ChecaCodigoBoleto(codigo, CodigoDeBarra), QString());
        EXPECT_EQ(ChecaCodigoBoleto(linha, LinhaDigitavel), QString());
        // The boleto engine prints the same line from the code.
        QString impressa = billing::TboCobCodBar(codigo).LinhaDigitavel();
        // The engine prints the line grouped with dots and spaces, while the conversion and the
        // checks work on bare digits.
        impressa.remove(u'.').remove(u' ');
        EXPECT_EQ(impressa, linha);
    }
}

// Slips the boleto engine prints for made-up data: the round trip holds for
// any bank and value, not just the published one.
TEST(CodBarBoleto, LineOfAnyPrintedCodeRebuildsTheCode) {
    const char* livres[] = {"0000000000000000000000000", "1234567890123456789012345",
                            "9999999999999999999999999"};
    for (const char* livre : livres)
        for (const char* inicio : {"2379", "3419", "0339", "7569"}) {
            // 43 digits: 4 of bank and currency, 14 of due factor and value, 25 of free field. The
            // general digit is still missing.
            QString semDigito = QString::fromLatin1(inicio) + "10000000012345" + livre;
            // The general digit at position 5, found by trying.
            QString codigo;
            // Zero is not tried because the bar code standard does not use it as general digit:
            // results of 0, 10 or 11 are written as 1.
            for (int d = 1; d <= 9 && codigo.isEmpty(); ++d) {
                const QString c = semDigito.left(4) + QString::number(d) + semDigito.mid(4);
                if (frame::BarcodeCheckDigitValid(c))
                    codigo = c;
            }
            // Stops here if no digit fitted, since an empty code would make the checks below
            // meaningless.
            ASSERT_FALSE(codigo.isEmpty());
            QString linha = billing::TboCobCodBar(codigo).LinhaDigitavel();
            linha.remove(u'.').remove(u' ');
            EXPECT_EQ(LinhaDigitavelParaCodBarra(linha), codigo);
            EXPECT_EQ(ChecaCodigoBoleto(linha, LinhaDigitavel), QString());
        }
}

struct CasoChecagem {
    const char* nome;
    QString texto;
    int leiaute;
    const char* recusa;  // part of the message; nullptr: passes
};

// The first published slip again. The faulty entries are made from this valid pair, so each one
// has a single thing wrong.
const QString kCodigo = QStringLiteral("00193373700000001000500940144816060680935031");
const QString kLinha = QStringLiteral("00190500954014481606906809350314337370000000100");

// Replaces the digit at a position counted from 1 by the next one, 9 becoming 0, so the result
// differs in that place. The text is taken by value and the shared constants stay intact.
QString trocaDigito(QString texto, int posicao) {
    const int d = texto[posicao - 1].digitValue();
    texto[posicao - 1] = QChar(u'0' + (d + 1) % 10);
    return texto;
}

// Length is checked before the digits, so a 47-digit line entered as a code reports the count.
// Raising position 47 turns the value 1,00 into 1,01: the field digits do not cover it, but the
// general digit does, and the message is the same as for a wrong field digit.
TEST(CodBarBoleto, EntryChecksByLayout) {
    const CasoChecagem casos[] = {
        {"good code", kCodigo, CodigoDeBarra, nullptr},
        {"45 characters as code", kCodigo + "1", CodigoDeBarra,
         "Quantidade de dígitos do Código de Barra Incorreta!"},
        {"a line under the code layout", kLinha, CodigoDeBarra,
         "Quantidade de dígitos do Código de Barra Incorreta!"},
        {"wrong general digit", trocaDigito(kCodigo, 5), CodigoDeBarra,
         "Dígito verificador do Código de Barras não confere!"},
        {"good line", kLinha, LinhaDigitavel, nullptr},
        {"48 characters as line", kLinha + "0", LinhaDigitavel,
         "Quantidade de dígitos da Linha Digitável Incorreta!"},
        {"wrong field digit", trocaDigito(kLinha, 21), LinhaDigitavel,
         "Dac´s da Linha Digitável não conferem!"},
        // The field digits agree; only the general one (33) is wrong.
        {"wrong general digit of a line", trocaDigito(kLinha, 33), LinhaDigitavel,
         "Dac´s da Linha Digitável não conferem!"},
        {"wrong value in a line", trocaDigito(kLinha, 47), LinhaDigitavel,
         "Dac´s da Linha Digitável não conferem!"},
    };
    for (const CasoChecagem& c : casos) {
        SCOPED_TRACE(c.nome);
        const QString recusa = ChecaCodigoBoleto(c.texto, c.leiaute);
        if (!c.recusa) {
            EXPECT_EQ(recusa, QString());
        } else {
            EXPECT_TRUE(recusa.contains(QString::fromUtf8(c.recusa))) << recusa.toStdString();
        }
    }
}

// The replaced character keeps the length right, so the entry gets past the count and fails when
// the digits are computed. Callers must expect an exception here, not a returned message.
TEST(CodBarBoleto, ALetterIsAConversionError) {
    QString codigo = kCodigo;
    codigo[10] = u'A';
    EXPECT_THROW(ChecaCodigoBoleto(codigo, CodigoDeBarra), plat::ConvertError);
    QString linha = kLinha;
    linha[10] = u'x';
    EXPECT_THROW(ChecaCodigoBoleto(linha, LinhaDigitavel), plat::ConvertError);
}

// A line cut short is rearranged as far as it goes, without padding or an error. From 33
// characters come 30: the three field digits at indexes 9, 20 and 31 are left out, the general
// digit at index 32 moves to fifth place, and due factor and value are missing.
TEST(CodBarBoleto, ShortLineKeepsItsPlaces) {
    EXPECT_EQ(LinhaDigitavelParaCodBarra(QStringLiteral("1234")), QStringLiteral("1234"));
    EXPECT_EQ(LinhaDigitavelParaCodBarra(QString()), QString());
    EXPECT_EQ(
        LinhaDigitavelParaCodBarra(kLinha.left(33)),
        kLinha.left(4) + kLinha[32] + kLinha.mid(4, 5) + kLinha.mid(10, 10) + kLinha.mid(21, 10));
}

struct CasoPagina {
    int banco;
    const char* leiaute;
    PaginaBoleto pagina;
    std::vector<const char*> boleto;
    std::vector<const char*> outros;
};

// Codes are matched whole: 3 is not a slip although 30 and 31 are, 81 differs from 081, and B does
// not match CAB. Bank 237 has two pages chosen by layout, and 30 is a slip on just the CNAB 240
// one. A bank without a page has no slip codes, not even 30 and 31.
TEST(CodBarBoleto, SlipCodesOfEachBanksPage) {
    const CasoPagina casos[] = {
        {237, "", PaginaBoleto::BradescoPagFor, {"31"}, {"30", "3", ""}},
        {237, "CNAB 240", PaginaBoleto::BradescoCnab240, {"19", "30", "31"}, {"13"}},
        {399, "", PaginaBoleto::HSBC, {"31"}, {"30"}},
        {1, "", PaginaBoleto::BancoDoBrasil, {"30", "31"}, {"11", "3"}},
        {356, "", PaginaBoleto::Real, {"30", "31"}, {"13"}},
        {409, "", PaginaBoleto::Unibanco, {"30", "31"}, {"19"}},
        {745, "", PaginaBoleto::Citibank, {"081"}, {"81", "30"}},
        {341, "", PaginaBoleto::Itau, {"13", "19", "28", "30", "31"}, {"16", "25"}},
        {33, "", PaginaBoleto::Santander, {"11", "30", "31"}, {"20", "35"}},
        {756, "", PaginaBoleto::Sicoob, {"30", "31"}, {"", "32", "3", "0, 3"}},
        {41, "", PaginaBoleto::Banrisul, {"30", "31"}, {"05", "45"}},
        {422, "", PaginaBoleto::Safra, {"CAB", "COB"}, {"30", "CHQ", "TED", "", "B"}},
        {637, "", PaginaBoleto::Sofisa, {"30", "31"}, {"03"}},
        {104, "", PaginaBoleto::Nenhuma, {}, {"30", "31"}},
    };
    for (const CasoPagina& c : casos) {
        SCOPED_TRACE(c.banco);
        const PaginaBoleto p = PaginaBoletoDoBanco(c.banco, QString::fromLatin1(c.leiaute));
        EXPECT_EQ(p, c.pagina);
        for (const char* m : c.boleto)
            EXPECT_TRUE(ModalidadeDeBoleto(p, QString::fromLatin1(m))) << m;
        for (const char* m : c.outros)
            EXPECT_FALSE(ModalidadeDeBoleto(p, QString::fromLatin1(m))) << m;
    }
}

// An empty code and a lone exclamation mark are the values held back. The text is not trimmed, so
// a single space counts as something to split.
TEST(CodBarBoleto, OnlyRealTextIsSplit) {
    EXPECT_FALSE(CodigoParaSeparar(QString()));
    EXPECT_FALSE(CodigoParaSeparar(QStringLiteral("!")));
    EXPECT_TRUE(CodigoParaSeparar(QStringLiteral("!!")));
    EXPECT_TRUE(CodigoParaSeparar(QStringLiteral(" ")));
}

}  // namespace
