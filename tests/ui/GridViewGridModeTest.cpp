// A grid view in grid mode over a large result: it shows the rows as they
// arrive, asks for more as the user scrolls to the last ones, and its sort
// state is left to the screen's statement.
#include <QScrollBar>
#include <QTest>
#include <QVBoxLayout>

#include <gtest/gtest.h>

#include "db/Query.h"
#include "support/TestDatabase.h"
#include "ui/Form.h"
#include "ui/GridView.h"

namespace {

class GridViewGridModeTest : public testsupport::DbTest {
  protected:
    void SetUp() override {
        DbTest::SetUp();
        q.sql().setText(
            "select n id, 'linha ' || n texto, n % 7 grupo from generate_series(1, 5000) n "
            "order by n");
        q.setFetchSize(100);
        form = plat::Form::create<plat::Form>();
        form->resize(600, 300);
        auto* layout = new QVBoxLayout(form);
        view = new plat::GridView("view", form);
        layout->addWidget(view);
        view->setColumns({plat::GridViewColumn("id", "Id"), plat::GridViewColumn("texto", "Texto"),
                          plat::GridViewColumn("grupo", "Grupo")});
        view->setGridMode(true);
        view->setAllowGrouping(true);
        view->setDataSource(&source);
        form->showForm();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(form));
    }
    void TearDown() override {
        form->release();
        DbTest::TearDown();
    }

    plat::Query q;
    plat::DataSource source{&q};
    plat::Form* form = nullptr;
    plat::GridView* view = nullptr;
};

}  // namespace

TEST_F(GridViewGridModeTest, ShowsTheRowsAsTheyArriveAndFetchesMoreOnlyAtTheEnd) {
    q.open();
    QApplication::processEvents();
    // A chunk or two, as the view lays itself out: never the whole result.
    const int primeiras = q.fetchedCount();
    EXPECT_GE(primeiras, 100);
    EXPECT_LE(primeiras, 200);
    EXPECT_FALSE(q.allFetched());
    EXPECT_EQ(view->viewRowCount(), primeiras);
    // Scrolling to the last rows brings the next ones, in their order.
    view->scrollToBottom();
    QApplication::processEvents();
    const int depois = view->viewRowCount();
    EXPECT_GT(depois, primeiras);
    EXPECT_LE(depois, primeiras + 200);
    EXPECT_EQ(view->rowsInViewOrder().back(), depois - 1);
    EXPECT_EQ(q.fetchedCount(), depois);
    EXPECT_FALSE(q.allFetched());
    // Moving the dataset past the rows shown brings them into the grid too.
    q.setRecNo(depois + 150);
    EXPECT_EQ(view->viewRowCount(), q.fetchedCount());
    EXPECT_EQ(view->focusedRow(), depois + 149);
}

TEST_F(GridViewGridModeTest, ATitleClickRecordsTheOrderAndLeavesTheRowsAsTheyCame) {
    q.open();
    int avisos = 0;
    view->onSortChanged = [&](plat::GridView&) { ++avisos; };
    view->sortBy(0, plat::SortOrder::Descending);
    EXPECT_EQ(avisos, 1);
    EXPECT_EQ(view->column(0).sortOrder, plat::SortOrder::Descending);
    EXPECT_EQ(view->rowsInViewOrder().front(), 0);
    view->groupBy(2);
    EXPECT_TRUE(view->groupedColumns().empty());
    EXPECT_FALSE(q.allFetched());
}

TEST_F(GridViewGridModeTest, LeavingGridModeReadsEveryRow) {
    q.open();
    view->setGridMode(false);
    EXPECT_TRUE(q.allFetched());
    EXPECT_EQ(view->viewRowCount(), 5000);
}
