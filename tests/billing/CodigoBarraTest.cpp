// The 44-digit bar code of a title, its typed line and its interleaved 2 of 5 picture.
#include <QPainter>

#include <gtest/gtest.h>

#include "TextoNosTestes.h"

#include "BancoDeTeste.h"
#include "billing/boCobranca.h"
#include "core/DateTime.h"
#include "core/Error.h"

using namespace billing;
using namespace Qt::StringLiterals;

namespace {

const QString kCodigoItau = u"34191432900000000001751234567840810536789000"_s;
const QString kCampoLivre = u"1751234567840810536789000"_s;

bool Preto(const QImage& AImagem, int x, int y = 0) {
    return qGray(AImagem.pixel(x, y)) < 128;
}

TEST(LinhaDigitavel, FieldsWithTheirDigitsAndSeparators) {
    EXPECT_EQ(TboCobCodBar(kCodigoItau).LinhaDigitavel(),
              u"34191.75124 34567.840813 05367.890000 1 43290000000000"_s);
    EXPECT_THROW(TboCobCodBar(u"3419143290000000000175123456784081053678900X"_s).LinhaDigitavel(),
                 plat::ConvertError);
}

TEST(Imagem, FortyFourDigitsMake405By50PixelsOfBars) {
    const TboImagem imagem = TboCobCodBar(kCodigoItau).Imagem();
    ASSERT_EQ(imagem.Width, 405);
    ASSERT_EQ(imagem.Height, 50);
    EXPECT_EQ(imagem.Bitmap.size(), QSize(405, 50));
    EXPECT_TRUE(imagem.Texto.isEmpty());
    // Start: narrow bar, narrow space, narrow bar, narrow space.
    EXPECT_TRUE(Preto(imagem.Bitmap, 0));
    EXPECT_FALSE(Preto(imagem.Bitmap, 1));
    EXPECT_TRUE(Preto(imagem.Bitmap, 2));
    EXPECT_FALSE(Preto(imagem.Bitmap, 3));
    // First pair "3","4": bars 1,1,0,0,0 and spaces 0,0,1,0,1.
    const bool par34[18] = {1, 1, 1, 0, 1, 1, 1, 0, 1, 0, 0, 0, 1, 0, 1, 0, 0, 0};
    for (int x = 0; x < 18; ++x)
        EXPECT_EQ(Preto(imagem.Bitmap, 4 + x), par34[x]) << x;
    // Stop: wide bar, narrow space, narrow bar.
    const bool fim[5] = {1, 1, 1, 0, 1};
    for (int x = 0; x < 5; ++x)
        EXPECT_EQ(Preto(imagem.Bitmap, 400 + x), fim[x]) << x;
    // Bars run the whole height.
    for (int y = 0; y < 50; ++y)
        EXPECT_TRUE(Preto(imagem.Bitmap, 0, y));
}

TEST(Imagem, OddCodeGetsALeadingZeroAndALetterGivesErro) {
    EXPECT_EQ(TboCobCodBar(kCodigoItau.mid(1)).Imagem().Width, 405);
    const TboImagem erro = TboCobCodBar(u"3419143290000000000175123456784081053678900X"_s).Imagem();
    EXPECT_EQ(erro.Width, 0);
    EXPECT_EQ(erro.Height, 50);
    EXPECT_EQ(erro.Texto, u"Erro"_s);
    EXPECT_TRUE(erro.Bitmap.isNull());
}

TEST(Imagem, VectorBarsMatchTheRasterAtAnyScale) {
    const TboCobCodBar codigo(kCodigoItau);
    const QImage raster = codigo.Imagem().Bitmap;
    for (int escala : {2, 3}) {
        QImage grande(405 * escala, 20, QImage::Format_RGB32);
        grande.fill(Qt::white);
        {
            QPainter p(&grande);
            codigo.Desenhar(p, QRectF(0, 0, grande.width(), grande.height()));
        }
        for (int x = 0; x < grande.width(); ++x) {
            ASSERT_EQ(Preto(grande, x, 10), Preto(raster, x / escala)) << escala << " " << x;
        }
    }
    // Off the origin and at a fractional width the bars stay inside the rectangle.
    QImage pagina(600, 60, QImage::Format_RGB32);
    pagina.fill(Qt::white);
    {
        QPainter p(&pagina);
        codigo.Desenhar(p, QRectF(50.5, 5, 405 * 1.25, 40));
    }
    EXPECT_FALSE(Preto(pagina, 49, 20));
    EXPECT_TRUE(Preto(pagina, 51, 20));
    EXPECT_FALSE(Preto(pagina, 50 + 507 + 2, 20));
    EXPECT_FALSE(Preto(pagina, 51, 2));
}

TEST(CodigoBarra, JoinsBankCurrencyDigitFactorAmountAndFreeField) {
    TboTitulo t;
    bancodeteste::Preencher(t, kCampoLivre);
    const TboCobCodBar codigo = t.CodigoBarra();
    EXPECT_EQ(codigo.Codigo, u"99892432900000000001751234567840810536789000"_s);
    // Every read builds a new object with the same code.
    EXPECT_EQ(t.CodigoBarra().Codigo, codigo.Codigo);
}

TEST(CodigoBarra, DueDateFactorAndAmountPositions) {
    struct Caso {
        QDate vencimento;
        const char* valor;
        const char* fator;
        const char* campoValor;
    } casos[] = {
        {{2025, 2, 21}, "1", "9999", "0000000100"},
        {{2025, 2, 22}, "1", "1000", "0000000100"},
        {{2000, 7, 2}, "0.005", "0999", "0000000001"},
        {{2029, 5, 20}, "99999999.99", "2548", "9999999999"},
    };
    for (const Caso& c : casos) {
        TboTitulo t;
        bancodeteste::Preencher(t, kCampoLivre);
        t.DataVencimento = plat::makeDateTime(c.vencimento);
        t.ValorDocumento = *plat::Currency::parse(c.valor);
        const QString codigo = t.CodigoBarra().Codigo;
        EXPECT_EQ(codigo.size(), 44);
        EXPECT_EQ(codigo.mid(5, 4), QString::fromLatin1(c.fator)) << c.fator;
        EXPECT_EQ(codigo.mid(9, 10), QString::fromLatin1(c.campoValor)) << c.valor;
    }
}

TEST(CodigoBarra, AmountsTheCodeCannotCarryAreRefused) {
    for (const char* valor : {"100000000", "123456789", "-1"}) {
        TboTitulo t;
        bancodeteste::Preencher(t, kCampoLivre);
        t.ValorDocumento = *plat::Currency::parse(valor);
        try {
            t.CodigoBarra();
            FAIL() << valor;
        } catch (const plat::Error& e) {
            EXPECT_TRUE(e.message().contains(u"fora da faixa que o código de barras comporta"_s))
                << valor;
            EXPECT_TRUE(e.message().contains(u"99.999.999,99"_s));
        }
    }
    TboTitulo t;
    bancodeteste::Preencher(t, kCampoLivre);
    t.ValorDocumento = *plat::Currency::parse("123456789");
    EXPECT_THROW(t.CodigoBarra(), plat::Error);
}

TEST(CodigoBarra, GeneralDigitIsNeverZero) {
    // Remainder 1 of the weighted sum: the digit is 1.
    TboTitulo t;
    bancodeteste::Preencher(t, u"0000000000000000000000002"_s);
    t.DataVencimento = plat::makeDateTime(QDate(2000, 7, 3));
    t.ValorDocumento = plat::Currency::fromInt(1);
    EXPECT_EQ(t.CodigoBarra().Codigo, u"99891100000000001000000000000000000000000002"_s);
}

TEST(CodigoBarra, DueDatesBeforeTheBaseAndNonDigitsAreConversionErrors) {
    TboTitulo t;
    bancodeteste::Preencher(t, kCampoLivre);
    t.DataVencimento = plat::makeDateTime(QDate(1997, 10, 6));
    EXPECT_THROW(t.CodigoBarra(), plat::ConvertError);
    // Far before the base too, though the factor's last four characters are digits.
    t.DataVencimento = QDateTime();
    EXPECT_THROW(t.CodigoBarra(), plat::ConvertError);
    bancodeteste::Preencher(t, u"175123456784081053678900A"_s);
    EXPECT_THROW(t.CodigoBarra(), plat::ConvertError);
}

TEST(CodigoBarra, OnlyBank021KeepsItsFreeFieldAsTheAsbaceKey) {
    TboTitulo t;
    bancodeteste::Preencher(t, kCampoLivre);
    t.ChaveASBACE = u"antiga"_s;
    t.CodigoBarra();
    EXPECT_TRUE(t.ChaveASBACE.isEmpty());
}

}  // namespace
