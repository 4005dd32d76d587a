// What a user reads on the module's windows: buttons that look off when they
// are, grid columns that show their titles and values whole.
#include <QHeaderView>
#include <QImage>
#include <QTest>
#include <QVBoxLayout>

#include <gtest/gtest.h>

#include "db/Query.h"
#include "support/TestDatabase.h"
#include "ui/Buttons.h"
#include "ui/DBGrid.h"
#include "ui/Form.h"
#include "ui/GridView.h"

namespace readablewindowstest {
namespace {

// True when some pixel is drawn in the navy of the tool bar's captions.
bool drawsNavy(QWidget* widget) {
    // Grabbing renders the widget into an image of its own, so other windows on the screen cannot
    // change the pixels.
    const QImage image = widget->grab().toImage();
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            const QColor c = image.pixelColor(x, y);
            // Bounds instead of one exact colour let smoothed edges of the letters count as well.
            // (0, 0, 128) passes; a grey such as (128, 128, 128) fails on red, and black fails on
            // blue.
            if (c.red() < 40 && c.green() < 40 && c.blue() > 90 && c.blue() < 170)
                return true;
        }
    }
    return false;
}

// Compares two buttons that differ in nothing the user reads except their state, then enables the
// second to show that its navy returns.
TEST(ReadableWindows, ADisabledToolBarButtonLooksDisabled) {
    auto* form = plat::Form::create<plat::Form>();
    auto* layout = new QVBoxLayout(form);
    auto* bar = new plat::ToolBar("ToolBar1", form);
    plat::SpeedButton* on = bar->addButton("B_Imprime", "&Imprime", "Imprime o relatório");
    // Same caption and hint as the first button on purpose: a difference between the two images
    // must then come from the disabled state.
    plat::SpeedButton* off = bar->addButton("B_Visualiza", "&Imprime", "Imprime o relatório");
    layout->addWidget(bar);
    off->setEnabled(false);
    form->showForm();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(form));
    EXPECT_TRUE(drawsNavy(on));
    EXPECT_FALSE(drawsNavy(off));
    EXPECT_NE(on->grab().toImage(), off->grab().toImage());
    off->setEnabled(true);
    EXPECT_TRUE(drawsNavy(off));
    form->release();
}

// Titles and values longer than the widths a screen gave their columns.
class GridColumnWidths : public testsupport::DbTest {
  protected:
    void SetUp() override {
        DbTest::SetUp();
        // The first row holds the long values and the second short ones, so a width taken from the
        // last row read would be too small.
        q.sql().setText(
            "select '12.345.678/0001-90' as cnpj, 1234567.89 as valor_recebido, "
            "'Agropecuária Boa Vista Comércio de Cereais Ltda' as razao_social "
            "union all select '1.234/0001-00', 1.5, 'Ana'");
        q.open();
        form = plat::Form::create<plat::Form>();
        form->resize(900, 300);
        // The form is not shown yet: each test first adds its own grid, then shows it.
        layout = new QVBoxLayout(form);
    }
    void TearDown() override {
        form->release();
        DbTest::TearDown();
    }

    // The room the texts need in the widget's fonts (without margins).
    static int titleNeeds(const QHeaderView* header, const QString& title) {
        // Titles are measured in the header's font, which need not be the one the cells use.
        return header->fontMetrics().horizontalAdvance(title);
    }
    static int valueNeeds(const QWidget* grid, const QString& value) {
        return grid->fontMetrics().horizontalAdvance(value);
    }

    plat::Query q;
    plat::DataSource source{&q};
    plat::Form* form = nullptr;
    QVBoxLayout* layout = nullptr;
    const QStringList titles = {"CNPJ", "Valor Recebido", "Razão Social"};
    // These are the texts as displayed, not as stored: 1234567.89 is measured with its separators,
    // as 1.234.567,89.
    const QStringList widest = {"12.345.678/0001-90", "1.234.567,89",
                                "Agropecuária Boa Vista Comércio de Cereais Ltda"};
};

TEST_F(GridColumnWidths, AClassicGridColumnTakesItsTitleAndWidestValue) {
    auto* grid = new plat::DBGrid("DBGrid1", form);
    layout->addWidget(grid);
    // A width of 40 is too small for the first two columns and has to grow; 600 is more than the
    // third needs and must not shrink.
    grid->setColumns({plat::GridColumn("cnpj", titles[0], 40),
                      plat::GridColumn("valor_recebido", titles[1], 40),
                      plat::GridColumn("razao_social", titles[2], 600)});
    grid->setDataSource(&source);
    form->showForm();
    for (int i = 0; i < 2; ++i) {
        SCOPED_TRACE(titles[i].toStdString());
        EXPECT_GT(grid->columnWidth(i), titleNeeds(grid->horizontalHeader(), titles[i]));
        EXPECT_GT(grid->columnWidth(i), valueNeeds(grid, widest[i]));
    }
    EXPECT_EQ(grid->columnWidth(2), 600);  // a screen's wider width stays

    // Every field of the result, with no width given.
    auto* all = new plat::DBGrid("DBGrid2", form);
    layout->addWidget(all);
    all->setDataSource(&source);
    // No column has a given width here, so the company name, the longest text, must be fitted as
    // well. This grid gets its data after the form is shown.
    for (int i = 0; i < 3; ++i)
        EXPECT_GT(all->columnWidth(i), valueNeeds(all, widest[i])) << i;
}

// Adds to the classic grid's rule that a width set by the user wins over the fitted one, even when
// it cuts the text.
TEST_F(GridColumnWidths, AGridViewColumnTakesItsTitleAndWidestValueUntilTheUserSizesIt) {
    auto* view = new plat::GridView("cxGrid1DBTableView1", form);
    layout->addWidget(view);
    view->setColumns({{"cnpj", titles[0], 40},
                      {"valor_recebido", titles[1], 40},
                      {"razao_social", titles[2], 600}});
    view->setDataSource(&source);
    form->showForm();
    for (int i = 0; i < 2; ++i) {
        SCOPED_TRACE(titles[i].toStdString());
        EXPECT_GT(view->columnWidth(i), titleNeeds(view->header(), titles[i]));
        EXPECT_GT(view->columnWidth(i), valueNeeds(view, widest[i]));
    }
    EXPECT_EQ(view->columnWidth(2), 600);

    // 30 is below both the fitted width and the 40 the screen gave, so finding it after the query
    // is reopened shows that neither was put back.
    view->header()->resizeSection(0, 30);  // as a drag of the title's edge does
    q.close();
    q.open();
    EXPECT_EQ(view->columnWidth(0), 30);
    // The column the user did not touch is still wide enough after the reopening.
    EXPECT_GT(view->columnWidth(1), valueNeeds(view, widest[1]));
}

}  // namespace
}  // namespace readablewindowstest
