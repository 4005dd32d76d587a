// The boleto's output: the PDF file in the temporary folder, print, preview
// and page images, read back with the PDF tools and a bar-code scanner.
#include <gtest/gtest.h>

#include <QDir>
#include <QFileInfo>
#include <QLocale>
#include <QPrinter>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <clocale>

#include "BoletoDeTeste.h"
#include "TextoNosTestes.h"
#include "billing/boBoleto.h"
#include "billing/boBoletoSaida.h"
#include "core/DateTime.h"
#include "core/Error.h"
#include "frame/forms/U_Preview.h"
#include "report/Printing.h"
#include "support/Scripted.h"
#include "ui/Clock.h"

using namespace billing;
using namespace Qt::StringLiterals;
using boletodeteste::Preencher;

namespace {

// Each test has a shared temporary folder and a user's data folder of its
// own, and every printer the system asks for prints into a PDF file there,
// counted.
class BoletoSaida : public ::testing::Test {
  protected:
    // The old environment values are read before they are overwritten, so TearDown can put them
    // back. The clock stands at 25 April 2029, 14:05:09, which is the 25042029140509 in the
    // expected file names. The printer factory captures this fixture and must not outlive it.
    void SetUp() override {
        ASSERT_TRUE(temporaria.isValid());
        ASSERT_TRUE(dados.isValid());
        tmpdirAnterior = qgetenv("TMPDIR");
        dadosAnterior = qgetenv("XDG_DATA_HOME");
        qputenv("TMPDIR", QFile::encodeName(temporaria.path()));
        qputenv("XDG_DATA_HOME", QFile::encodeName(dados.path()));
        plat::Clock::setFixed(plat::makeDateTime(QDate(2029, 4, 25), QTime(14, 5, 9)));
        plat::report::setPrinterFactory([this] {
            auto p = std::make_unique<QPrinter>(QPrinter::HighResolution);
            p->setOutputFormat(QPrinter::PdfFormat);
            // The number goes up before it is used, so the first printer writes impresso1.pdf and
            // the counter equals the printers handed out so far.
            p->setOutputFileName(impressos.filePath(u"impresso%1.pdf"_s.arg(++impressoes)));
            return p;
        });
    }
    void TearDown() override {
        plat::report::setPrinterFactory({});
        plat::Clock::setFixed({});
        qputenv("TMPDIR", tmpdirAnterior);
        qputenv("XDG_DATA_HOME", dadosAnterior);
    }
    // The user's own folder, where the boletos are written.
    QString Pasta() const { return QFileInfo(dados.filePath(u"MORVANTI"_s)).absoluteFilePath(); }
    // File names only, sorted. A folder that was never created gives an empty list, which is how a
    // refused fill shows.
    QStringList Arquivos() const {
        return QDir(Pasta()).entryList({u"*.pdf"_s}, QDir::Files, QDir::Name);
    }

    QTemporaryDir temporaria;
    QTemporaryDir dados;
    // Apart from the data folder, so what is printed never counts in Arquivos.
    QTemporaryDir impressos;
    QByteArray tmpdirAnterior;
    QByteArray dadosAnterior;
    int impressoes = 0;
    TboTitulo titulo;
};

}  // namespace

TEST_F(BoletoSaida, WritesAnA4PdfInTheUsersOwnFolderAndHandsBackItsInstructionLines) {
    Preencher(titulo, u"341"_s);
    titulo.GeraObsevacaoPadraoVariaveis = 1;
    titulo.ValorDesconto = plat::Currency::fromInt(12);
    testsupport::ScriptedModalDriver nenhumaJanela;  // any window would fail the test
    // The caller's line must be gone afterwards: the list is compared whole with the three
    // expected lines, so it is replaced, not appended to.
    QStringList linhas = {u"do chamador"_s};
    const QString caminho = titulo.GerarPDF(u"X"_s, u"M"_s, linhas);

    // Not in the shared temporary folder, where another user could have put
    // a file of that name: in a folder only this user may enter.
    EXPECT_EQ(QFileInfo(caminho).absolutePath(), Pasta());
    EXPECT_TRUE(QDir(temporaria.path()).entryList({u"*.pdf"_s}, QDir::Files).isEmpty());
    // Qt also reports the current user's rights as the User flags, so these are masked out first.
    // What is left must be exactly the owner's three rights; a single group or other bit fails.
    EXPECT_EQ(QFile::permissions(Pasta()) &
                  ~(QFileDevice::ReadUser | QFileDevice::WriteUser | QFileDevice::ExeUser),
              QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    // The slash of NF-1020/1 becomes a dash, and the date and time follow without a separator:
    // NF-1020-1, then 25042029 and 140509.
    EXPECT_EQ(QFileInfo(caminho).fileName(), u"Tit4567NF-1020-125042029140509.pdf"_s);
    EXPECT_TRUE(QFileInfo::exists(caminho));
    EXPECT_EQ(boletodeteste::TamanhoPaginaPdf(caminho), u"595 x 842 pts (A4)"_s);
    EXPECT_EQ(boletodeteste::PaginasPdf(caminho), 1);
    EXPECT_LT(QFileInfo(caminho).size(), 100 * 1024);
    // The first line comes from the discount of 12 set above. The order counts, because the lists
    // are compared item by item.
    const QStringList esperadas = {u"Conceder desconto de R$ 12,00"_s,
                                   u"Não receber após 30 dias do vencimento"_s,
                                   u"Multa de 2% após o vencimento"_s};
    EXPECT_EQ(linhas, esperadas);
    const QString texto = boletodeteste::TextoPdf(caminho);
    for (const QString& linha : esperadas)
        EXPECT_TRUE(texto.contains(linha)) << linha.toStdString() << "\n" << texto.toStdString();
    EXPECT_TRUE(texto.contains(titulo.CodigoBarra().LinhaDigitavel()));
    // Operation X only writes the file: no printer was asked for and no window opened.
    EXPECT_EQ(impressoes, 0);
    EXPECT_TRUE(nenhumaJanela.shown.empty());
}

TEST_F(BoletoSaida, OperationIPrintsAndVPreviewsTheSameBoleto) {
    Preencher(titulo, u"001"_s);
    QStringList linhas;
    titulo.GerarPDF(u"Imprimir"_s, u"A"_s, linhas);
    // Stops the test here if nothing was printed, since the next check reads impresso1.pdf.
    ASSERT_EQ(impressoes, 1);
    EXPECT_TRUE(boletodeteste::TextoPdf(impressos.filePath(u"impresso1.pdf"_s))
                    .contains(titulo.CodigoBarra().LinhaDigitavel()));

    testsupport::ScriptedModalDriver driver;
    int paginas = 0;
    QString legenda;
    // The values are copied out while the form is open, because it may be gone once GerarPDF
    // returns. Closing it here ends the modal window; the cast relies on the handler being
    // registered under that form's name.
    driver.on(u"TF_Preview"_s, [&](plat::Form& f) {
        auto& preview = static_cast<forms::TF_Preview&>(f);
        paginas = preview.ppViewer1->pageCount();
        legenda = preview.windowTitle();
        f.closeForm();
    });
    titulo.GerarPDF(u"V"_s, u"M"_s, linhas);
    EXPECT_EQ(paginas, 1);
    EXPECT_EQ(legenda, u" Cobrança - NF-1020/1  Banco do Brasil SA - Sacado: José da Conceição"_s);
    EXPECT_EQ(impressoes, 1);
    // Printing and previewing each left a PDF in the user's folder as well, the second under a
    // name of its own although the clock stands still.
    EXPECT_EQ(Arquivos().size(), 2);

    // The handler is still registered, so it closes this second preview too and the driver has
    // then seen two windows.
    titulo.Visualizar();
    EXPECT_EQ(driver.shown.size(), 2u);
    titulo.Imprimir();
    EXPECT_EQ(impressoes, 2);
}

// Bank 399 appears twice because its registered and unregistered titles are separate cases. The
// cases with the two optional parts must take two pages, the others one.
TEST_F(BoletoSaida, TheBarCodeOfEveryLayoutScans) {
    struct Caso {
        QString banco;
        int registrada;
        bool opcionais;
    };
    for (const Caso& c :
         {Caso{u"341"_s, 1, false}, Caso{u"001"_s, 1, true}, Caso{u"237"_s, 1, false},
          Caso{u"021"_s, 1, false}, Caso{u"104"_s, 1, true}, Caso{u"399"_s, 1, false},
          Caso{u"399"_s, 0, true}}) {
        SCOPED_TRACE(c.banco.toStdString() + (c.registrada ? " registrada" : " sem registro"));
        TboTitulo t;
        Preencher(t, c.banco);
        t.CobrancaRegistrada = c.registrada;
        if (c.opcionais) {
            t.ImprimeComprovanteEntrega = aSim;
            t.ImprimeFichaRegistro = tSim;
        }
        QStringList linhas;
        const QString caminho = t.GerarPDF(u"X"_s, u"M"_s, linhas);
        EXPECT_EQ(boletodeteste::PaginasPdf(caminho), c.opcionais ? 2 : 1);
        // Compared as a list of one, so an unreadable code fails and so does a second code
        // anywhere in the file.
        EXPECT_EQ(boletodeteste::CodigosLidos(caminho), QStringList{t.CodigoBarra().Codigo});
        // Room above the banks' minimums (13 mm high, narrow bar 0.254 mm), so
        // a print a little smaller than drawn still meets them; the wide bars
        // stay three narrow ones.
        const boletodeteste::Barras barras = boletodeteste::MedirBarras(caminho);
        // With the margin of 5% the limits are 13.65 mm of height and 0.2667 mm for the narrow
        // bar; the ratio may lie between 2.85 and 3.15.
        EXPECT_GE(barras.altura, 13.0 * 1.05);
        EXPECT_GE(barras.estreita, 0.254 * 1.05);
        EXPECT_NEAR(barras.razao, 3.0, 0.15);
    }
}

TEST_F(BoletoSaida, TheOtherLayoutsTextsReachThePdf) {
    struct Caso {
        QString banco;
        int registrada;
        QStringList presentes;
        QStringList ausentes;
    };
    TboTitulo chave;
    Preencher(chave, u"021"_s);
    // Skips the first 19 of the 44 digits (bank 3, currency 1, check digit 1, due-date factor 4,
    // value 10) and keeps the 25 of the free field. The title is filled just as the one in the
    // loop, so both give the same key.
    const QString asbace = chave.CodigoBarra().Codigo.mid(19);
    for (const Caso& c :
         {Caso{u"399"_s, 0, {u"CNR - COBRANÇA NÃO REGISTRADA"_s, u"Recibo do Sacado"_s}, {}},
          Caso{u"104"_s,
               1,
               {u"SAC CAIXA: 0800 726 0101 (informações, reclamações, sugestões e elogios)"_s,
                u"Espécie Moeda"_s},
               {u"CIP"_s}},
          Caso{u"021"_s, 1, {u"CHAVE ASBACE: "_s + asbace}, {}}}) {
        SCOPED_TRACE(c.banco.toStdString());
        TboTitulo t;
        Preencher(t, c.banco);
        t.CobrancaRegistrada = c.registrada;
        t.CodigoBarra();
        QStringList linhas;
        const QString texto = boletodeteste::TextoPdf(t.GerarPDF(u"X"_s, {}, linhas));
        for (const QString& p : c.presentes)
            EXPECT_TRUE(texto.contains(p)) << p.toStdString() << "\n" << texto.toStdString();
        for (const QString& a : c.ausentes)
            EXPECT_FALSE(texto.contains(a)) << a.toStdString();
    }
}

TEST_F(BoletoSaida, ARefusedFillWritesNoFileAndLeavesTheCallersLines) {
    // Zero, a row of zeros and an empty text are all refused, and the message quotes the value as
    // it was given.
    for (const QString& nosso : {u"0"_s, u"000"_s, u""_s}) {
        Preencher(titulo, u"341"_s);
        titulo.NossoNumero = nosso;
        QStringList linhas = {u"do chamador"_s};
        try {
            titulo.GerarPDF(u"X"_s, u"M"_s, linhas);
            ADD_FAILURE() << "no error for " << nosso.toStdString();
        } catch (const plat::Error& e) {
            EXPECT_EQ(e.message(), u"Nosso Número em branco ou Inválido (%1)!"_s.arg(nosso));
        }
        // The error must come before the list is touched, otherwise the caller would lose its own
        // lines.
        EXPECT_EQ(linhas, QStringList{u"do chamador"_s});
    }
    Preencher(titulo, u"999"_s);
    QStringList linhas;
    EXPECT_THROW(titulo.GerarPDF(u"X"_s, u"M"_s, linhas), plat::Error);
    // Covers the three refused numbers and the bank 999 together, as all four calls share this
    // folder.
    EXPECT_TRUE(Arquivos().isEmpty());
}

// The fixed clock makes the three calls want the same name; the later ones get _2 and _3 instead
// of overwriting the first.
TEST_F(BoletoSaida, CallsWithinOneSecondKeepEachFileAndNamesStayInTheFolder) {
    Preencher(titulo, u"341"_s);
    QStringList linhas;
    const QString primeiro = titulo.GerarPDF(u"X"_s, u"M"_s, linhas);
    const QString segundo = titulo.GerarPDF(u"X"_s, u"M"_s, linhas);
    const QString terceiro = titulo.GerarPDF(u"X"_s, u"M"_s, linhas);
    EXPECT_EQ(QFileInfo(segundo).fileName(), u"Tit4567NF-1020-125042029140509_2.pdf"_s);
    EXPECT_EQ(QFileInfo(terceiro).fileName(), u"Tit4567NF-1020-125042029140509_3.pdf"_s);
    EXPECT_EQ(Arquivos().size(), 3);

    // Slashes and the colon turn into dashes while the dots stay, giving ..-..-etc-x-y. Without a
    // separator the dots can no longer lead out of the folder.
    titulo.NumeroDocumento = u"../../etc/x:y"_s;
    const QString fora = titulo.GerarPDF(u"X"_s, u"M"_s, linhas);
    EXPECT_EQ(QFileInfo(fora).absolutePath(), Pasta());
    EXPECT_EQ(QFileInfo(fora).fileName(), u"Tit4567..-..-etc-x-y25042029140509.pdf"_s);
}

// Both locales set here write a decimal point, yet the texts are read and written with a comma: 1
// + 2 + 3,5 gives 6,5 and 0,25 + 0 - 1 gives -0,75. A text that is no number raises ConvertError.
TEST_F(BoletoSaida, ModuloHsbcAddsWithTheDecimalCommaWhateverTheLocale) {
    const QLocale anterior;
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    std::setlocale(LC_ALL, "C");
    EXPECT_EQ(titulo.ModuloHsbc(u"1"_s, u"2"_s, u"3,5"_s), u"6,5"_s);
    EXPECT_EQ(titulo.ModuloHsbc(u"0,25"_s, u"0"_s, u"-1"_s), u"-0,75"_s);
    EXPECT_THROW(titulo.ModuloHsbc(u"1"_s, u"dois"_s, u"3"_s), plat::ConvertError);
    // The default locale belongs to the whole process, so later tests would otherwise inherit the
    // American one.
    QLocale::setDefault(anterior);
}

TEST_F(BoletoSaida, PageImagesShowTheGeneralLayoutAndItsCompensationSlip) {
    Preencher(titulo, u"104"_s);
    const QImage pagina = titulo.ImagemBoleto();
    // A4 at 96 dots per inch: 210 mm make 793.7 pixels and 297 mm make 1122.5, rounded to whole
    // pixels.
    EXPECT_EQ(pagina.size(), QSize(794, 1123));
    EXPECT_EQ(pagina.format(), QImage::Format_Mono);
    const QImage ficha = titulo.ImagemFichaCompensacao();
    EXPECT_NEAR(ficha.width(), 719, 1);
    EXPECT_NEAR(ficha.height(), 379, 1);
    EXPECT_EQ(ficha.format(), QImage::Format_Mono);
    // The bars are there: a row through them meets black and white runs.
    const int y = int(ficha.height() * 0.9);
    // Counts colour changes between neighbouring pixels in the left half of the row at 90% of the
    // height, about row 341 of 379. An empty or solid area would give none.
    int trocas = 0;
    for (int x = 1; x < ficha.width() / 2; ++x)
        trocas += ficha.pixelIndex(x, y) != ficha.pixelIndex(x - 1, y);
    EXPECT_GT(trocas, 100);
}
