// Bank 237 with its correspondents, and banks 329, 457 and 094 after it.
#include <gtest/gtest.h>

#include "TextoNosTestes.h"

#include "Impressao.h"
#include "core/DateTime.h"

using namespace billing;
using namespace Qt::StringLiterals;
using impressao::Imprimir;

namespace {

void Preencher(TboTitulo& t, const QString& ABanco, const QString& ACorrespondente = {}) {
    impressao::DoBanco(t, ABanco);
    t.Cedente.ContaBancaria.NumeroConta = u"98765"_s;
    t.Cedente.ContaBancaria.BancoCorrespondente = ACorrespondente;
    t.Cedente.ContaBancaria.UsoBanco.clear();
    t.Cedente.CodigoCedente = u"54321"_s;
    t.Cedente.DigitoCodigoCedente = u"0"_s;
    t.Carteira = u"19"_s;
    t.NossoNumero = u"2"_s;
}

TEST(Banco237, DigitIsModuloElevenWithPForRemainderOne) {
    struct Caso {
        const char* carteira;
        const char* nossoNumero;
        const char* digito;
    } casos[] = {{"19", "2", "8"}, {"09", "2", "P"}, {"09", "7", "0"}};
    for (const Caso& c : casos) {
        for (const QString& banco : {u"237"_s, u"329"_s, u"457"_s}) {
            TboTitulo t;
            Preencher(t, banco);
            t.Carteira = QString::fromLatin1(c.carteira);
            t.NossoNumero = QString::fromLatin1(c.nossoNumero);
            EXPECT_EQ(t.DigitoNossoNumero(), QString::fromLatin1(c.digito))
                << c.carteira << c.nossoNumero;
        }
    }
}

TEST(Banco237, FreeFieldByCorrespondent) {
    struct Caso {
        QString correspondente;
        QString campoLivre;
    } casos[] = {
        {QString(), u"1234190000000000200987650"_s},
        {u"341"_s, u"1234190000000000200987650"_s},
        {u"229"_s, u"1234190000000000200543210"_s},
        {u"707"_s, u"1234190000000000200543210"_s},
    };
    for (const Caso& c : casos) {
        TboTitulo t;
        Preencher(t, u"237"_s, c.correspondente);
        EXPECT_EQ(impressao::CampoLivre(t), c.campoLivre) << c.correspondente.toStdString();
    }
    for (const QString& banco : {u"329"_s, u"457"_s}) {
        TboTitulo t;
        Preencher(t, banco, u"707"_s);  // no correspondent variants
        EXPECT_EQ(impressao::CampoLivre(t), u"1234190000000000200987650"_s);
    }
}

TEST(Banco237, Correspondent320UsesItsAgencyInTheDigit) {
    TboTitulo t;
    Preencher(t, u"237"_s, u"320"_s);
    t.Cedente.ContaBancaria.CodigoAgenciaCorrespondente = u"7"_s;
    EXPECT_EQ(t.DigitoNossoNumero(), u"6"_s);  // over 19 07 000000002
    t.Cedente.ContaBancaria.CodigoAgenciaCorrespondente.clear();
    EXPECT_EQ(t.DigitoNossoNumero(), u"8"_s);  // "00" for an empty agency
}

// Safra titles billed through Bradesco carry the year of their processing
// date, so a boleto printed again later, or in another year, is the same.
TEST(Banco237, Correspondent422TakesTheYearOfTheProcessingDate) {
    struct Caso {
        QDate processamento;
        const char* digito;
        const char* campoLivre;
        const char* nossoNumero;
    } casos[] = {
        {{2024, 12, 31}, "4", "1234192400000002700987650", "19/24000000027-4"},
        {{2025, 1, 2}, "P", "1234192500000002700987650", "19/25000000027-P"},
    };
    for (const Caso& c : casos) {
        TboTitulo t;
        Preencher(t, u"237"_s, u"422"_s);
        t.DataProcessamento = plat::makeDateTime(c.processamento);
        EXPECT_EQ(t.DigitoNossoNumero(), QString::fromLatin1(c.digito));
        EXPECT_EQ(impressao::CampoLivre(t), QString::fromLatin1(c.campoLivre));
        const impressao::Impresso i = Imprimir(t);
        EXPECT_EQ(i.NossoNumero, QString::fromLatin1(c.nossoNumero));
        EXPECT_EQ(i.Carteira, u"19"_s);
        EXPECT_EQ(i.UsoBanco, u"CIP130"_s);
    }
    // A title without processing date takes today's year.
    TboTitulo t;
    Preencher(t, u"237"_s, u"422"_s);
    EXPECT_EQ(impressao::CampoLivre(t).mid(6, 2), QDate::currentDate().toString(u"yy"_s));
    t.Cedente.ContaBancaria.UsoBanco = u" 140 "_s;
    EXPECT_EQ(Imprimir(t).UsoBanco, u"140"_s);
}

TEST(Banco237, PrintedFields) {
    TboTitulo t;
    Preencher(t, u"237"_s);
    t.Cedente.ContaBancaria.NossoNumeroRegraPadrao = 1;
    t.Carteira = u"9"_s;
    t.NossoNumero = u"12345678901"_s;
    t.Cedente.ContaBancaria.UsoBanco = u"12"_s;
    EXPECT_EQ(Imprimir(t), (impressao::Impresso{u"1234-5/0054321-0"_s, u"009/1234/5678901-0"_s,
                                                u"009"_s, u"DM"_s, u"0000012"_s}));
    t.Cedente.ContaBancaria.UsoBanco = u"  "_s;
    EXPECT_EQ(Imprimir(t).UsoBanco, u"~"_s);

    t.Cedente.ContaBancaria.NossoNumeroRegraPadrao = 0;
    EXPECT_EQ(Imprimir(t), (impressao::Impresso{u"1234-5/0054321-0"_s, u"09/12345678901-0"_s,
                                                u"09"_s, u"DM"_s, u"  "_s}));
}

TEST(Banco237, FamilyPrintsPayeeCodesOfAtLeastSevenDigits) {
    struct Caso {
        QString banco;
        QString cedente;
        QString agenciaCedente;
    } casos[] = {
        {u"237"_s, u"12345"_s, u"1234-5/0012345-0"_s},
        {u"237"_s, u"123456789"_s, u"1234-5/123456789-0"_s},
        {u"329"_s, u"123456789"_s, u"1234/123456789-0"_s},
        {u"457"_s, u"12345"_s, u"1234-5/0012345-0"_s},
        {u"094"_s, u"123456789"_s, u"1234-5/123456789-0"_s},
    };
    for (const Caso& c : casos) {
        TboTitulo t;
        Preencher(t, c.banco);
        t.Cedente.CodigoCedente = c.cedente;
        EXPECT_EQ(Imprimir(t).AgenciaCodigoCedente, c.agenciaCedente) << c.banco.toStdString();
    }
}

TEST(Bancos329457094, DigitFreeFieldAndPrintedNossoNumero) {
    struct Caso {
        QString banco;
        QString digito;
        QString campoLivre;
        QString nossoNumero;
        QString carteira;
        QString uso;
    } casos[] = {
        {u"329"_s, u"8"_s, u"1234190000000000200987650"_s, u"00000000002-8"_s, u"019"_s,
         u"0000012"_s},
        {u"457"_s, u"8"_s, u"1234190000000000200987650"_s, u"19/00000000002-8"_s, u"19"_s, u"12"_s},
        {u"094"_s, u"1"_s, u"0000000543210000000002193"_s, u"0000000002-1"_s, u"19"_s,
         u"0000012"_s},
    };
    for (const Caso& c : casos) {
        TboTitulo t;
        Preencher(t, c.banco);
        t.Cedente.ContaBancaria.UsoBanco = u"12"_s;
        EXPECT_EQ(t.DigitoNossoNumero(), c.digito) << c.banco.toStdString();
        EXPECT_EQ(impressao::CampoLivre(t), c.campoLivre) << c.banco.toStdString();
        const impressao::Impresso i = Imprimir(t);
        EXPECT_EQ(i.NossoNumero, c.nossoNumero) << c.banco.toStdString();
        EXPECT_EQ(i.Carteira, c.carteira) << c.banco.toStdString();
        EXPECT_EQ(i.Especie, u"DM"_s);
        EXPECT_EQ(i.UsoBanco, c.uso) << c.banco.toStdString();
    }
}

}  // namespace
