#include <QApplication>
#include <QMessageBox>
#include <QProcess>
#include <QRegularExpression>
#include <QScreen>
#include <QTemporaryDir>
#include <QTranslator>

#include <gtest/gtest.h>

#include <QTest>
#include "core/Error.h"
#include "db/Query.h"
#include "frame/forms/C_Print_Form.h"
#include "frame/forms/U_Listagem.h"
#include "frame/forms/U_Preview.h"
#include "frame/forms/U_Tipos_Relatorio.h"
#include "report/Printing.h"
#include "support/FrameFixture.h"
#include "support/Scripted.h"
#include "ui/Application.h"
#include "ui/DBGrid.h"

using testsupport::ScriptedDialogs;
using testsupport::ScriptedModalDriver;

namespace {

QString pdfText(const QString& path) {
    QProcess p;
    p.start("pdftotext", {"-layout", path, "-"});
    p.waitForFinished();
    return QString::fromUtf8(p.readAllStandardOutput());
}

class PrintingTest : public testsupport::FrameTest {
  protected:
    void SetUp() override {
        FrameTest::SetUp();
        sql("insert into talda_fis.empresa (codigo_empresa, razao_social) values (1, 'Agropecuária "
            "Boa Vista Ltda')");
        sql("call pkg_talda.set_empresa(1)");
        QStringList columns;
        for (int i = 1; i <= 20; ++i)
            columns << QStringLiteral("'valor %1' as coluna_%1").arg(i);
        q.sql().setText("select " + columns.join(", ") + " from generate_series(1, 3)");
        q.open();
        grid = new plat::DBGrid("DBGrid1", nullptr);
        grid->setDataSource(&source);
        std::vector<plat::GridColumn> cols;
        for (int i = 1; i <= 20; ++i)
            cols.emplace_back(QStringLiteral("coluna_%1").arg(i),
                              QStringLiteral("Coluna %1").arg(i), 70);
        grid->setColumns(cols);
    }
    void TearDown() override {
        delete grid;
        FrameTest::TearDown();
    }
    plat::Query q;
    plat::DataSource source{&q};
    plat::DBGrid* grid = nullptr;
};

}  // namespace

TEST_F(PrintingTest, AWideListingTurnsLandscapeAndSaysWhatDidNotFit) {
    ScriptedDialogs dialogs;
    dialogs.expect("ficaram fora da listagem");
    forms::TF_Listagem listing;
    listing.title = "Listagem Clientes";
    listing.QRLabel1->caption = "Listagem Clientes";
    listing.CriaRelatorio(*grid);
    EXPECT_EQ(listing.orientation, plat::report::Report::Orientation::Landscape);
    EXPECT_FALSE(listing.omitidas.isEmpty());
    EXPECT_TRUE(dialogs.log.back().text.contains(listing.omitidas.last()));
    EXPECT_TRUE(listing.omitidas.contains("Coluna 20"));
    EXPECT_FALSE(listing.omitidas.contains("Coluna 1"));

    QTemporaryDir dir;
    listing.exportPdf(dir.filePath("listagem.pdf"));
    const QString text = pdfText(dir.filePath("listagem.pdf"));
    for (const char* expected :
         {"AGROPECUÁRIA BOA VISTA LTDA", "Listagem Clientes",
          "Emissão:", "Página:", "TALDA - Sistemas Corporativos", "Coluna 1", "valor 1"}) {
        EXPECT_TRUE(text.contains(QString::fromUtf8(expected))) << expected << "\n"
                                                                << text.toStdString();
    }
}

TEST_F(PrintingTest, AListingOfTheNewerFamilyRightAlignsNumbers) {
    plat::Query numbers;
    numbers.sql().setText("select 1.5 as valor, 'x' as texto");
    numbers.open();
    plat::DataSource src(&numbers);
    plat::DBGrid g("DBGrid2", nullptr);
    g.setDataSource(&src);
    forms::TF_Listagem5 listing;
    listing.CriaRelatorio(g);
    EXPECT_EQ(listing.orientation, plat::report::Report::Orientation::Portrait);
    auto* valor = listing.findItemAs<plat::report::DataText>("QRDBText_valor");
    auto* texto = listing.findItemAs<plat::report::DataText>("QRDBText_texto");
    ASSERT_TRUE(valor && texto);
    EXPECT_EQ(valor->alignment, Qt::AlignRight);
    EXPECT_EQ(texto->alignment, Qt::AlignLeft);
    EXPECT_EQ(listing.title, "Visualização");
}

namespace {

class ListPrint : public forms::TF_Print_Form {
  public:
    ListPrint() {
        B_Imprime->onClick = [this](QWidget&) {
            ++runs;
            B_Imprime->click();  // a second click while the first runs
        };
    }
    int runs = 0;
};

}  // namespace

TEST_F(PrintingTest, ASecondClickWhileTheFirstRunsIsIgnored) {
    auto* f = plat::Form::create<ListPrint>();
    testsupport::userClick(f->B_Imprime);
    EXPECT_EQ(f->runs, 1);
    testsupport::userClick(f->B_Imprime);  // the guard is free again
    EXPECT_EQ(f->runs, 2);
    f->release();
}

// Esc closes a print window as every other; Ctrl+P prints only when the
// window left its button enabled.
TEST_F(PrintingTest, EscClosesAPrintWindowAndCtrlPPrintsOnlyWhenAllowed) {
    auto* f = plat::Form::create<ListPrint>();
    f->B_Imprime->onClick = [f](QWidget&) { ++f->runs; };
    testsupport::ScriptedModalDriver driver;
    driver.on(QStringLiteral("F_Print_Form"), [&](plat::Form&) {
        f->B_Imprime->setEnabled(false);
        QTest::keyClick(f, Qt::Key_P, Qt::ControlModifier);
        f->B_Imprime->setEnabled(true);
        QTest::keyClick(f, Qt::Key_P, Qt::ControlModifier);
        QTest::keyClick(f, Qt::Key_Escape);
    });
    f->showModal();
    EXPECT_EQ(f->runs, 1);
    EXPECT_FALSE(f->isVisible());
    f->release();
}

TEST_F(PrintingTest, ThePreviewShowsEveryPageAndPrints) {
    QTemporaryDir dir;
    plat::report::setPrinterFactory([&] {
        auto p = std::make_unique<QPrinter>(QPrinter::HighResolution);
        p->setOutputFormat(QPrinter::PdfFormat);
        p->setOutputFileName(dir.filePath("printed.pdf"));
        return p;
    });
    plat::Query many;
    many.sql().setText("select 'linha ' || i as texto from generate_series(1, 120) i");
    many.open();
    forms::TF_Listagem5 listing;
    plat::DataSource src(&many);
    plat::DBGrid g("DBGrid3", nullptr);
    g.setDataSource(&src);
    listing.CriaRelatorio(g);

    ScriptedModalDriver driver;
    ScriptedDialogs dialogs;
    plat::PrintSetup range;
    range.allPages = false;
    range.fromPage = 2;
    range.toPage = 2;
    dialogs.expectPrintSetup(range);
    driver.on("TF_Preview", [&](plat::Form& form) {
        auto& preview = static_cast<forms::TF_Preview&>(form);
        preview.NumEdit1->setFocus();
        ASSERT_TRUE(preview.Executed);
        ASSERT_GE(preview.ppViewer1->pageCount(), 3);
        preview.B_Ultima->click();
        EXPECT_EQ(preview.ppViewer1->pageNo(), preview.ppViewer1->pageCount());
        EXPECT_EQ(preview.NumEdit1->text().toInt(), preview.ppViewer1->pageCount());
        preview.NumEdit1->setText("2");
        QTest::keyClick(preview.NumEdit1, Qt::Key_Return);
        EXPECT_EQ(preview.ppViewer1->pageNo(), 2);
        preview.cbZoom->setItemIndex(2);  // Tamanho Normal
        const double normal = preview.ppViewer1->scale();
        preview.cbZoom->setItemIndex(7);  // 100%
        EXPECT_DOUBLE_EQ(preview.ppViewer1->scale(), normal);
        preview.B_Imprime->click();
        form.closeForm();
    });
    auto* preview = plat::Form::create<forms::TF_Preview>();
    preview->Execute(listing);
    preview->release();
    plat::report::setPrinterFactory({});
    const QString printed = pdfText(dir.filePath("printed.pdf"));
    EXPECT_TRUE(printed.contains(QRegularExpression("Página:\\s+2\\b"))) << printed.toStdString();
    EXPECT_FALSE(printed.contains(QRegularExpression("Página:\\s+1\\b")));
    EXPECT_TRUE(printed.contains("linha 53"));
}

TEST_F(PrintingTest, ThePreviewPrintsWhereThePrintSetUpChose) {
    QTemporaryDir dir;
    forms::TF_Listagem5 listing;
    listing.title = "Listagem Títulos a Receber em Aberto";
    listing.QRLabel1->caption = listing.title;
    plat::DataSource src(&q);
    plat::DBGrid g("DBGrid4", nullptr);
    g.setDataSource(&src);
    g.setColumns({plat::GridColumn("coluna_1", "Coluna 1", 70)});
    listing.CriaRelatorio(g);

    // No printer factory: the file chosen in the set-up is the printer.
    const QString file = dir.filePath("escolhido.pdf");
    ScriptedModalDriver driver;
    ScriptedDialogs dialogs;
    plat::PrintSetup toFile;
    toFile.outputFileName = file;
    dialogs.expectPrintSetup(toFile);
    driver.on("TF_Preview", [&](plat::Form& form) {
        static_cast<forms::TF_Preview&>(form).B_ImprimeClick();
        form.closeForm();
    });
    auto* preview = plat::Form::create<forms::TF_Preview>();
    preview->Execute(listing);
    preview->release();
    ASSERT_TRUE(QFile::exists(file));
    const QString printed = pdfText(file);
    EXPECT_TRUE(printed.contains("Listagem Títulos a Receber em Aberto")) << printed.toStdString();
    EXPECT_TRUE(printed.contains("valor 1"));

    // A printer or a file that cannot take the pages is named.
    const struct {
        const char* printer;
        const char* file;
    } refused[] = {
        {"Impressora Que Nao Existe", ""},
        {"", "/pasta/que/nao/existe/relatorio.pdf"},
    };
    for (const auto& c : refused) {
        plat::PrintSetup setup;
        setup.printerName = c.printer;
        setup.outputFileName = c.file;
        dialogs.expectPrintSetup(setup);
        driver.on("TF_Preview", [&](plat::Form& form) {
            try {
                static_cast<forms::TF_Preview&>(form).B_ImprimeClick();
                ADD_FAILURE() << "printed on " << c.printer << c.file;
            } catch (const plat::Error& e) {
                EXPECT_TRUE(
                    e.message().contains(QString::fromUtf8(*c.printer ? c.printer : c.file)))
                    << e.message().toStdString();
                EXPECT_TRUE(e.message().contains("Listagem Títulos a Receber em Aberto"));
            }
            form.closeForm();
        });
        preview = plat::Form::create<forms::TF_Preview>();
        preview->Execute(listing);
        preview->release();
    }
}

TEST_F(PrintingTest, ThePreviewOpensOverMostOfTheScreen) {
    forms::TF_Listagem5 listing;
    plat::DataSource src(&q);
    plat::DBGrid g("DBGrid5", nullptr);
    g.setDataSource(&src);
    g.setColumns({plat::GridColumn("coluna_1", "Coluna 1", 70)});
    listing.CriaRelatorio(g);
    ScriptedModalDriver driver;
    QSize shown;
    QSize normal;
    driver.on("TF_Preview", [&](plat::Form& form) {
        shown = form.size();
        // What a desktop without a window manager shows: the window's own size.
        normal = form.normalGeometry().size();
        form.closeForm();
    });
    auto* preview = plat::Form::create<forms::TF_Preview>();
    preview->Execute(listing);
    const QSize screen = preview->screen()->availableGeometry().size();
    preview->release();
    for (const QSize& size : {shown, normal}) {
        EXPECT_GE(size.width(), screen.width() * 8 / 10);
        EXPECT_GE(size.height(), screen.height() * 8 / 10);
    }
}

TEST_F(PrintingTest, QtsOwnDialogsSpeakPortugueseOnceTheFrameHasStarted) {
    EXPECT_EQ(QCoreApplication::translate("QPrintDialog", "Print"), "Imprimir");
    QMessageBox box;
    box.setStandardButtons(QMessageBox::Cancel);
    EXPECT_EQ(box.button(QMessageBox::Cancel)->text(), "Cancelar");
    // Started again (after LibExit), the frame loads no second catalogue.
    const auto catalogues = qApp->findChildren<QTranslator*>().size();
    EXPECT_TRUE(plat::installQtTranslations());
    EXPECT_EQ(qApp->findChildren<QTranslator*>().size(), catalogues);
}

TEST(TiposRelatorio, ExactlyOneTypeIsAlwaysChosen) {
    auto* f = plat::Form::create<forms::TF_Tipos_Relatorio>();
    EXPECT_TRUE(f->CheckBox1->isChecked());
    EXPECT_TRUE(f->CheckBox3->isChecked());
    testsupport::userClick(f->CheckBox2);  // Sintético
    EXPECT_FALSE(f->CheckBox1->isChecked());
    EXPECT_FALSE(f->CheckBox3->isChecked());
    EXPECT_FALSE(f->CheckBox3->isEnabled());
    testsupport::userClick(f->CheckBox2);  // unticked with Analítico unticked: Analítico comes back
    EXPECT_TRUE(f->CheckBox1->isChecked());
    EXPECT_TRUE(f->CheckBox3->isEnabled());
    testsupport::ScriptedModalDriver driver;
    driver.on("TF_Tipos_Relatorio", [](plat::Form& form) {
        static_cast<forms::TF_Tipos_Relatorio&>(form).B_OK->click();
    });
    EXPECT_EQ(f->showModal(), plat::mrOk);
    EXPECT_EQ(f->resultado, "mrOK");
    f->release();
}
