/*
 * Puts a banded grid view on a shown form over a five-row query and checks what the user sees and
 * what reaches the dataset. The fixture builds query, data source and view anew for each test; a
 * test then sorts, filters, groups, clicks or types through the view and compares ids in view
 * order with a list worked out by hand. Two numberings meet throughout: model rows are positions
 * on the screen, while rowsInViewOrder, focusedRow and selectedRows give zero-based dataset rows,
 * one less than recNo. Edits stay in the query's cache, so reopening it brings the table's rows
 * back.
 */
#include <QHeaderView>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTest>
#include <QVBoxLayout>

#include <gtest/gtest.h>

#include "core/Error.h"
#include "db/Query.h"
#include "db/UpdateSql.h"
#include "support/TestDatabase.h"
#include "ui/BandedGridView.h"
#include "ui/Form.h"
#include "ui/GridViewLayout.h"
#include "ui/Menus.h"

using plat::GridSummary;
using plat::GridViewColumn;
using plat::SortOrder;
using plat::SummaryKind;

namespace {

// A banded view over titles of three clients, the way the screens set one up.
class GridViewTest : public testsupport::DbTest {
  protected:
    void SetUp() override {
        DbTest::SetUp();
        sql("create table talda.tit (id numeric(10) primary key, cliente varchar(40), "
            "regiao varchar(10), valor numeric(14,2), atraso numeric(5), sel numeric(1), "
            "obs varchar(200))");
        // The rows are picked so that orders differ visibly: an accent and a lower-case name among
        // the clients, a Null region and a Null value on id 5, one ticked row, and one memo of two
        // lines. Ids follow the insert order, so id n is dataset row n - 1.
        sql("insert into talda.tit values "
            "(1, 'Beto',   'Sul',   100.10, 10, 0, 'linha 1' || chr(10) || 'linha 2'), "
            "(2, 'álvaro', 'Norte', 200.20, 40, 0, null), "
            "(3, 'Caio',   'Sul',    50.05, 70, 1, null), "
            "(4, 'Alberto','Norte',  10.01,  5, 0, null), "
            "(5, 'beatriz', null,     null, 35, 0, null)");
        q.setName("Q_Tit");
        q.sql().setText(
            "select id, cliente, regiao, valor, atraso, sel, obs from talda.tit "
            "order by id");
        q.setUpdateObject(&upd);  // no statements: marks stay in the cache
        q.open();
        form = plat::Form::create<plat::Form>();
        form->resize(800, 400);
        auto* layout = new QVBoxLayout(form);
        view = new plat::BandedGridView("cxGridTitulosDBBandedTableView1", form);
        layout->addWidget(view);
        view->setBands({plat::GridBand("Título"), plat::GridBand("Valores")});
        view->setColumns(columns());
        view->setDataSource(&source);
        form->showForm();
        // Mouse clicks and geometry checks need a window that is really laid out, so a form that
        // never shows ends the test here.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(form));
    }
    // The form is released before the base class tears down, the reverse of SetUp. The view is a
    // child of the form and gets no release of its own.
    void TearDown() override {
        form->release();
        DbTest::TearDown();
    }

    static std::vector<GridViewColumn> columns() {
        // Column positions here are not field positions in the query: atraso is column 5 but field
        // 4, and sel is column 0 but field 5. Code that talks to the view uses col(), code that
        // reads the dataset uses the field's index.
        std::vector<GridViewColumn> cs = {{"sel", "Notifica", 30},     {"id", "Código"},
                                          {"cliente", "Cliente", 120}, {"regiao", "Região"},
                                          {"valor", "Valor"},          {"atraso", "Atr"},
                                          {"obs", "Observação"}};
        cs[0].kind = plat::ColumnKind::CheckBox;
        cs[6].kind = plat::ColumnKind::Memo;
        cs[6].readOnly = true;
        // Columns 0 to 3 (sel, id, cliente, regiao) go under the first band, and 4 to 6 (valor,
        // atraso, obs) under the second.
        for (size_t i = 0; i < cs.size(); ++i)
            cs[i].band = i < 4 ? 0 : 1;
        return cs;
    }
    int col(const char* name) const { return view->columnIndex(QString::fromUtf8(name)); }
    // Turns the view's order into ids by reading each dataset row through valueAt, which takes a
    // row number, so the check itself does not have to move the cursor it may be testing.
    std::vector<int> ids() const {
        std::vector<int> out;
        for (int row : view->rowsInViewOrder())
            out.push_back(int(q.valueAt(row, q.fieldByName("id").index()).toInt()));
        return out;
    }
    QString cell(const QModelIndex& i, int role = Qt::DisplayRole) const {
        return view->model()->data(i, role).toString();
    }
    // Emits the header's signal directly, so a test of sorting does not depend on where a title is
    // drawn. Real mouse clicks on titles are tested with the bands.
    void clickTitle(const char* column) { emit view->header()->sectionClicked(col(column)); }

    plat::Query q;
    plat::UpdateSql upd;
    plat::DataSource source{&q};
    plat::Form* form = nullptr;
    plat::BandedGridView* view = nullptr;
};

using Ids = std::vector<int>;

}  // namespace

// Follows one view through a chain of sorts, each starting from the state the last one left, then
// moves the cursor from either side while the final sort is in force.
TEST_F(GridViewTest, TitleClicksSortInTheViewAndTheCursorFollowsBothWays) {
    QStringList clicked;
    int sortChanges = 0;
    view->onTitleClick = [&](plat::GridView&, const GridViewColumn& c) { clicked << c.fieldName; };
    view->onSortChanged = [&](plat::GridView&) { ++sortChanges; };
    EXPECT_EQ(ids(), (Ids{1, 2, 3, 4, 5}));

    // Alberto, álvaro, beatriz, Beto, Caio: comparing raw character codes would put beatriz and
    // álvaro after Caio.
    clickTitle("cliente");  // accents and case do not count
    EXPECT_EQ(ids(), (Ids{4, 2, 5, 1, 3}));
    EXPECT_EQ(view->column(col("cliente")).sortOrder, SortOrder::Ascending);
    // A second click on the same title turns the order round.
    clickTitle("cliente");
    EXPECT_EQ(ids(), (Ids{3, 1, 5, 2, 4}));
    EXPECT_EQ(view->column(col("cliente")).sortOrder, SortOrder::Descending);
    clickTitle("valor");  // a new column replaces the sort; Null first
    EXPECT_EQ(ids(), (Ids{5, 4, 3, 1, 2}));
    EXPECT_EQ(view->column(col("cliente")).sortOrder, SortOrder::None);
    // Sul comes before Norte and the Null region falls last when descending. The added key then
    // orders inside each region: Sul has 10 and 70 days (ids 1, 3), Norte 5 and 40 (ids 4, 2).
    view->sortBy(col("regiao"), SortOrder::Descending);
    view->sortBy(col("atraso"), SortOrder::Ascending, true);  // as a Shift click
    EXPECT_EQ(ids(), (Ids{1, 3, 4, 2, 5}));
    EXPECT_EQ(view->sortedColumns(), (std::vector<int>{col("regiao"), col("atraso")}));
    // Three title clicks and two calls of sortBy make five sort changes, but a call from code is
    // not reported as a title click.
    EXPECT_EQ(clicked, (QStringList{"cliente", "cliente", "valor"}));
    EXPECT_EQ(sortChanges, 5);
    EXPECT_EQ(q.recNo(), 1) << "sorting never moves the dataset";

    // The view's rows move the dataset, and the dataset's moves the view.
    view->setCurrentIndex(view->model()->index(3, col("valor")));
    // View row 3 of the order 1, 3, 4, 2, 5 is id 2, which is dataset row 1; taking the view row
    // for a dataset row would land on id 4.
    EXPECT_EQ(q.fieldByName("id").asInteger(), 2);
    EXPECT_EQ(view->focusedColumn(), col("valor"));
    EXPECT_EQ(view->focusedField()->fieldName(), "valor");
    // Id 5 is last in the view and also last in the dataset, so both row numbers are 4 here. The
    // focused column must survive a move that comes from the dataset.
    q.locate("id", {5});
    EXPECT_EQ(view->currentIndex().row(), 4);
    EXPECT_EQ(view->focusedRow(), 4);
    EXPECT_EQ(view->currentIndex().column(), col("valor"));
    view->setFocus();
    QTest::keyClick(view, Qt::Key_Right);
    EXPECT_EQ(view->focusedColumn(), col("atraso"));
    EXPECT_EQ(q.fieldByName("id").asInteger(), 5);

    // A column that does not sort still reports the click.
    view->setColumns([] {
        // The new columns carry no sort, so the rows are back in the query's order, and the click
        // on the unsortable title must leave them there.
        auto cs = columns();
        cs[0].sortable = false;
        return cs;
    }());
    clickTitle("sel");
    EXPECT_EQ(ids(), (Ids{1, 2, 3, 4, 5}));
    EXPECT_EQ(clicked.last(), "sel");
}

// Asks the model for roles directly, as the painting code would. The style handler reads the
// current record's fields through q, so the right row's values must be in place during the call,
// and the cursor back afterwards.
TEST_F(GridViewTest, CellsShowFormatsCheckBoxesMemosAndTheScreensColours) {
    q.fieldByName("valor").setDisplayFormat("###,###,##0.00");
    int calls = 0;
    view->onCellStyle = [&](int, const GridViewColumn&, plat::CellStyle& style) {
        ++calls;
        if (q.fieldByName("atraso").asInteger() > 30) {
            style.foreground = Qt::red;
            style.font.setBold(true);
            style.fontSet = true;
        }
    };
    auto* m = view->model();
    EXPECT_EQ(m->headerData(col("valor"), Qt::Horizontal).toString(), "Valor");
    // The display format's comma and point come out as the local separators: 200.20 is shown as
    // 200,20.
    EXPECT_EQ(cell(m->index(1, col("valor"))), "200,20");
    EXPECT_EQ(m->data(m->index(2, col("sel")), Qt::CheckStateRole).toInt(), Qt::Checked);
    EXPECT_EQ(m->data(m->index(1, col("sel")), Qt::CheckStateRole).toInt(), Qt::Unchecked);
    // The cell puts the memo on one line with a space for the line break; the tool tip keeps the
    // break.
    EXPECT_EQ(cell(m->index(0, col("obs"))), "linha 1 linha 2");
    EXPECT_EQ(cell(m->index(0, col("obs")), Qt::ToolTipRole), "linha 1\nlinha 2");
    // The role may carry a vertical alignment as well, so the horizontal bit is tested by itself.
    EXPECT_EQ(m->data(m->index(1, col("valor")), Qt::TextAlignmentRole).toInt() & Qt::AlignRight,
              Qt::AlignRight);

    // The reads above may have called the handler already, so the count starts again for the one
    // cell under test. Its row is id 3, 70 days late and thus over the limit of 30.
    calls = 0;
    const QModelIndex late = m->index(2, col("cliente"));
    EXPECT_EQ(m->data(late, Qt::ForegroundRole).value<QColor>(), QColor(Qt::red));
    EXPECT_TRUE(m->data(late, Qt::FontRole).value<QFont>().bold());
    // The handler set no background, and an unset part must come back invalid so that the view's
    // own colour is used.
    EXPECT_FALSE(m->data(late, Qt::BackgroundRole).isValid());
    EXPECT_EQ(calls, 1) << "one call serves the three style roles of a cell";
    EXPECT_FALSE(m->data(m->index(0, col("cliente")), Qt::ForegroundRole).isValid());
    EXPECT_EQ(q.recNo(), 1) << "drawing other rows does not move the cursor";

    // Only the check box is ticked in place; read-only columns refuse.
    EXPECT_TRUE(m->flags(m->index(0, col("sel"))) & Qt::ItemIsUserCheckable);
    // The obs column was made read-only in columns().
    EXPECT_FALSE(m->flags(m->index(0, col("obs"))) & Qt::ItemIsEditable);
    view->setReadOnly(true);
    EXPECT_FALSE(m->flags(m->index(0, col("sel"))) & Qt::ItemIsUserCheckable);
}

// Contrasts two kinds of edit: a tick is posted at once, while typed text leaves the record in
// edit until the dataset posts it. Both first make the edited row the current one.
TEST_F(GridViewTest, ACheckBoxPostsAtOnceIntoTheCacheAndTheRowStaysInPlace) {
    view->sortBy(col("sel"), SortOrder::Ascending);
    // The four unticked rows tie and keep the dataset's order; id 3, the ticked one, comes last.
    EXPECT_EQ(ids(), (Ids{1, 2, 4, 5, 3}));
    auto* m = view->model();
    // View row 1 is id 2. Sorted again with its new mark it would move behind 4 and 5, giving 1,
    // 4, 5, 2, 3, so the unchanged order below proves that no sort took place.
    ASSERT_TRUE(m->setData(m->index(1, col("sel")), Qt::Checked, Qt::CheckStateRole));
    EXPECT_EQ(q.state(), plat::DataSet::State::Browse);
    EXPECT_EQ(q.fieldByName("id").asInteger(), 2);
    EXPECT_EQ(q.fieldByName("sel").asInteger(), 1);
    EXPECT_TRUE(q.updatesPending());
    EXPECT_EQ(ids(), (Ids{1, 2, 4, 5, 3})) << "a ticked row is not moved away under the mouse";
    EXPECT_EQ(m->data(m->index(1, col("sel")), Qt::CheckStateRole).toInt(), Qt::Checked);
    ASSERT_TRUE(m->setData(m->index(1, col("sel")), Qt::Unchecked, Qt::CheckStateRole));
    EXPECT_EQ(q.fieldByName("sel").asInteger(), 0);
    // A user's click on the box: the row becomes current, then the mark is posted.
    const QRect box = view->visualRect(m->index(3, col("sel")));
    // The click must land on the drawn box and not elsewhere in the cell: 3 pixels in from the
    // left edge, plus half the box's width as the current style draws it.
    const int indicator = view->style()->pixelMetric(QStyle::PM_IndicatorWidth);
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {},
                      QPoint(box.left() + 3 + indicator / 2, box.center().y()));
    EXPECT_EQ(q.fieldByName("id").asInteger(), 5);
    EXPECT_EQ(q.fieldByName("sel").asInteger(), 1);
    EXPECT_EQ(q.state(), plat::DataSet::State::Browse);

    // Typing into a text cell edits the row's field and leaves the post to the dataset.
    ASSERT_TRUE(m->setData(m->index(4, col("cliente")), "Carla", Qt::EditRole));
    // View row 4 is id 3, so writing the cell also moved the dataset there from id 5.
    EXPECT_EQ(q.state(), plat::DataSet::State::Edit);
    EXPECT_EQ(q.fieldByName("id").asInteger(), 3);
    EXPECT_EQ(q.fieldByName("cliente").asString(), "Carla");
    q.post();
    // A memo is edited in a text box, a few lines high.
    view->setColumnReadOnly(col("obs"), false);
    // The column starts out read-only, and a memo editor makes sense once it can be edited.
    QStyleOptionViewItem option;
    option.rect = view->visualRect(m->index(0, col("obs")));
    // The test owns the editor it asks the delegate for. It is deleted as the test body ends,
    // while the viewport that is its parent still exists.
    std::unique_ptr<QWidget> editor(
        view->itemDelegate()->createEditor(view->viewport(), option, m->index(0, col("obs"))));
    ASSERT_TRUE(qobject_cast<QPlainTextEdit*>(editor.get()));
    // The option carries the cell's one-row rectangle; the delegate has to enlarge it to at least
    // three rows for a memo.
    view->itemDelegate()->updateEditorGeometry(editor.get(), option, m->index(0, col("obs")));
    EXPECT_GE(editor->height(), 3 * option.rect.height());
}

// Starts with footer totals over all rows, then narrows them by a filter, and last splits the rows
// into groups with totals of their own. The same five rows serve throughout, so each figure can be
// added up from the fixture.
TEST_F(GridViewTest, FooterAndGroupSummariesFollowTheFilterAndTheGroups) {
    view->setFooterSummaries(
        {{"valor", SummaryKind::Sum, "###,###,##0.00"}, {"cliente", SummaryKind::Count, ""}});
    view->setGroupSummaries({{"valor", SummaryKind::Sum, ",0.00"}});
    // 100.10 + 200.20 + 50.05 + 10.01 = 360.36, with the Null of id 5 adding nothing. The
    // comparison is with a decimal value because binary floating point could miss it by a
    // fraction.
    EXPECT_EQ(view->footerValue(0), plat::Value(*plat::Currency::parse("360.36")))
        << "sums of decimals stay exact";
    EXPECT_EQ(view->footerText(col("valor")), "360,36");
    EXPECT_EQ(view->footerText(col("cliente")), "5");
    // A column without a summary has an empty footer text.
    EXPECT_EQ(view->footerText(col("id")), "");

    // A band filter such as the collection ruler's: instant, and summaries follow it.
    view->sortBy(col("cliente"), SortOrder::Ascending);
    // The index is looked up once and captured by value, since the view keeps the filter and calls
    // it after this statement is done.
    const int atraso = q.fieldByName("atraso").index();
    view->setFilter([atraso](const plat::DataSet& ds, int row) {
        const plat::Value days = ds.valueAt(row, atraso);
        return !days.isNull() && days.toInt() >= 30;
    });
    // Ids 2, 5 and 3 are 40, 35 and 70 days late. The total is 200.20 + 50.05 = 250.25, yet the
    // count is 3, because id 5 has a client but no value.
    EXPECT_EQ(ids(), (Ids{2, 5, 3}));
    EXPECT_EQ(view->footerText(col("valor")), "250,25");
    EXPECT_EQ(view->footerText(col("cliente")), "3");
    q.locate("id", {1});  // hidden by the filter: no row is focused
    EXPECT_EQ(view->focusedRow(), -1);
    // The first row is the first one shown, so the cursor goes to id 2 and not to the dataset's
    // first record, which the filter hides.
    view->gotoFirst();
    EXPECT_EQ(q.fieldByName("id").asInteger(), 2);

    // Grouping: Null groups first, groups start closed, the cursor opens its group.
    view->clearFilter();
    view->groupBy(col("regiao"));
    ASSERT_EQ(view->order().topGroups().size(), 3u);
    auto* m = view->model();
    // With grouping on, the model's top-level rows are the groups and the records are their
    // children.
    EXPECT_EQ(m->rowCount(), 3);
    // The Null region has no name to show, and as its single row has a Null value, no total in
    // brackets either. Norte adds up to 200.20 + 10.01 and Sul to 100.10 + 50.05.
    EXPECT_EQ(cell(m->index(0, 0)), "Região: ");
    EXPECT_EQ(cell(m->index(1, 0)), "Região: Norte  (Valor: 210,21)");
    EXPECT_EQ(cell(m->index(2, 0)), "Região: Sul  (Valor: 150,15)");
    // The sort by client still holds inside each group, and the rows of closed groups are listed
    // too.
    EXPECT_EQ(ids(), (Ids{5, 4, 2, 1, 3}));
    EXPECT_FALSE(view->isExpanded(m->index(2, 0)));
    q.locate("id", {3});
    EXPECT_TRUE(view->isExpanded(m->index(2, 0)));
    // This is the dataset row of id 3, not its place within the group.
    EXPECT_EQ(view->focusedRow(), 2);
    view->fullExpand();
    EXPECT_TRUE(view->isExpanded(m->index(0, 0)) && view->isExpanded(m->index(1, 0)));
    view->sortBy(col("cliente"), SortOrder::Descending);  // groups stay open through a new order
    // The descending sort turns the clients round inside each region, while the regions themselves
    // stay in the order Null, Norte, Sul.
    EXPECT_EQ(ids(), (Ids{5, 2, 4, 3, 1}));
    EXPECT_TRUE(view->isExpanded(m->index(1, 0)));
    // Norte can stay closed through the next sort because the cursor is on id 3, in Sul.
    view->collapse(m->index(1, 0));
    view->sortBy(col("cliente"), SortOrder::Ascending);
    EXPECT_FALSE(view->isExpanded(m->index(1, 0)));
    EXPECT_TRUE(view->isExpanded(m->index(2, 0)));

    // Two levels.
    view->groupBy(col("sel"));
    EXPECT_EQ(view->groupedColumns(), (std::vector<int>{col("regiao"), col("sel")}));
    // Sul splits into an unticked group (id 1) and a ticked one (id 3).
    EXPECT_EQ(m->rowCount(m->index(2, 0)), 2);
    view->ungroup(col("regiao"));
    EXPECT_EQ(view->groupedColumns(), (std::vector<int>{col("sel")}));
    // Without the region, the remaining level has one group for each mark, 0 and 1.
    EXPECT_EQ(m->rowCount(), 2);
    view->clearGrouping();
    EXPECT_EQ(m->rowCount(), 5);
}

// Checks that a loop over the view's rows can edit the dataset in the order the user sees, and
// that a selection belongs to records and not to screen positions.
TEST_F(GridViewTest, MarkingEveryRowInViewOrderAndTheSelection) {
    view->sortBy(col("atraso"), SortOrder::Descending);
    // Field 4 is atraso in the query's order. Id 3, with 70 days, is filtered out, leaving 2, 5,
    // 1, 4 by falling delay.
    view->setFilter(
        [](const plat::DataSet& ds, int row) { return ds.valueAt(row, 4).toInt() < 50; });
    // As a screen marks the rows shown: with the data source quiet, then a refresh.
    source.setEnabled(false);
    // With the data source disabled, the moves and posts of the loop do not reach the view one by
    // one; the refresh afterwards shows the marks in one go.
    std::vector<int> visited;
    for (int row : view->rowsInViewOrder()) {
        // rowsInViewOrder counts dataset rows from zero and recNo from one.
        q.setRecNo(row + 1);
        visited.push_back(int(q.fieldByName("id").asInteger()));
        q.edit();
        q.fieldByName("sel").setAsInteger(1);
        q.post();
    }
    source.setEnabled(true);
    view->refresh();
    EXPECT_EQ(visited, (Ids{2, 5, 1, 4}));
    auto* m = view->model();
    for (int r = 0; r < m->rowCount(); ++r)
        EXPECT_EQ(m->data(m->index(r, col("sel")), Qt::CheckStateRole).toInt(), Qt::Checked);

    view->setMultiSelect(true);
    view->clearSelection();
    // The lower row is selected first on purpose: the result must follow the view and not the
    // order of selecting.
    view->selectionModel()->select(m->index(2, 0),
                                   QItemSelectionModel::Select | QItemSelectionModel::Rows);
    view->selectionModel()->select(m->index(0, 0),
                                   QItemSelectionModel::Select | QItemSelectionModel::Rows);
    EXPECT_EQ(view->selectedRows(), (std::vector<int>{1, 0}));  // ids 2 and 1, in view order
    q.locate("id", {5});  // a move of the dataset keeps the selection
    EXPECT_EQ(view->selectedRows().size(), 2u);
    view->sortBy(col("cliente"), SortOrder::Ascending);         // and so does a new order
    EXPECT_EQ(view->selectedRows(), (std::vector<int>{1, 0}));  // álvaro, Beto
    EXPECT_EQ(view->selectionModel()->selectedRows().size(), 2);
}

// A removed row leaves the order at once. The appended one is checked after an explicit sort,
// which puts Aaron ahead of Alberto.
TEST_F(GridViewTest, RowsThatComeAndGoAreOrderedAgain) {
    view->sortBy(col("cliente"), SortOrder::Ascending);
    q.locate("id", {1});
    q.remove();
    EXPECT_EQ(ids(), (Ids{4, 2, 5, 3}));
    q.append();
    q.fieldByName("id").setAsInteger(9);
    q.fieldByName("cliente").setAsString("Aaron");
    q.post();
    view->sortBy(col("cliente"), SortOrder::Ascending);
    EXPECT_EQ(ids(), (Ids{9, 4, 2, 5, 3}));
    EXPECT_EQ(view->focusedRow(), q.recNo() - 1);
    q.close();
    EXPECT_EQ(view->model()->rowCount(), 0);
    // The removal of id 1 and the new id 9 were cached and not applied, so the reopened query
    // shows the five rows of the table again.
    q.open();
    EXPECT_EQ(ids(), (Ids{4, 2, 5, 1, 3})) << "the sort holds through a new search";
}

// Works through the frame around the rows: bands, titles, their menu, column widths and the
// footer. The steps share one view, so later ones rely on what earlier ones hid, moved or sorted.
TEST_F(GridViewTest, BandsHiddenColumnsFittingAndTheFooterStrip) {
    EXPECT_EQ(view->columnsInViewOrder(), (std::vector<int>{0, 1, 2, 3, 4, 5, 6}));
    view->setBandVisible(1, false);
    EXPECT_EQ(view->columnsInViewOrder(), (std::vector<int>{0, 1, 2, 3}));
    EXPECT_TRUE(view->header()->isSectionHidden(col("valor")));
    view->setBandVisible(1, true);
    view->setColumnVisible(col("id"), false);
    view->moveColumn(col("atraso"), 0);
    // Column 1 is hidden and so left out; column 5 comes first although it belongs to the second
    // band.
    EXPECT_EQ(view->columnsInViewOrder(), (std::vector<int>{5, 0, 2, 3, 4, 6}));
    // The tree's branches have to move to whichever column is now leftmost, or the group rows
    // would open from the middle of the view.
    EXPECT_EQ(view->treePosition(), col("atraso"));

    // The band row takes no clicks; the titles under it sort.
    QHeaderView* titles = view->header();
    // Both clicks use the middle of the same title and differ in height alone: 3 pixels from the
    // top hits the band row, 4 from the bottom hits the title.
    const int x =
        titles->sectionViewportPosition(col("cliente")) + titles->sectionSize(col("cliente")) / 2;
    QTest::mouseClick(titles->viewport(), Qt::LeftButton, {}, QPoint(x, 3));
    EXPECT_EQ(view->column(col("cliente")).sortOrder, SortOrder::None);
    QTest::mouseClick(titles->viewport(), Qt::LeftButton, {}, QPoint(x, titles->height() - 4));
    EXPECT_EQ(view->column(col("cliente")).sortOrder, SortOrder::Ascending);

    // The titles' menu lets the user group and pick the columns, when allowed.
    auto item = [&](const char* name) {
        return view->titleMenu(col("regiao"))->findChild<plat::MenuItem*>(name);
    };
    EXPECT_FALSE(item("miGroupBy"));
    EXPECT_FALSE(item("miColumn1"));
    view->setAllowGrouping(true);
    view->setAllowCustomizing(true);
    item("miGroupBy")->click();
    EXPECT_EQ(view->groupedColumns(), (std::vector<int>{col("regiao")}));
    item("miFullExpand")->click();
    EXPECT_TRUE(view->isExpanded(view->model()->index(1, 0)));
    item("miUngroup")->click();
    EXPECT_TRUE(view->groupedColumns().empty());
    // The number in the entry's name is the column's index: 1 is id, hidden further up, and the
    // click shows it again.
    item("miColumn1")->click();
    EXPECT_TRUE(view->column(1).visible);

    plat::GridView plain("cxGridPlainDBTableView1", form);
    plain.setDataSource(&source);  // no columns of its own: every visible field
    // The plain view serves as the measure: same form and data, but no bands.
    EXPECT_GT(view->header()->sizeHint().height(), plain.header()->sizeHint().height())
        << "the band captions take a row of their own";
    EXPECT_EQ(plain.columnCount(), 7);
    // Columns made from the fields follow the query's order and take the field's name as caption,
    // so number 1 is cliente here and not id.
    EXPECT_EQ(plain.captionOf(1), "cliente");

    // Starts far too narrow, so the fit has to widen the column. The bounds leave room for
    // differing fonts: wider than one of the names, but below 200.
    view->setColumnWidth(col("cliente"), 10);
    view->fitColumn(col("cliente"));
    const int fitted = view->columnWidth(col("cliente"));
    EXPECT_GT(fitted, view->fontMetrics().horizontalAdvance("beatriz"));
    EXPECT_LT(fitted, 200);
    EXPECT_EQ(view->header()->sectionSize(col("cliente")), fitted);

    // The footer strip takes the bottom of the view, under the rows.
    view->setFooterSummaries({{"valor", SummaryKind::Sum, "0.00"}});
    // Layout is settled by queued events; without handling them the geometry read below could be
    // that of the moment before.
    QApplication::processEvents();
    const QWidget* strip = view->findChild<QWidget*>("footer", Qt::FindDirectChildrenOnly);
    ASSERT_TRUE(strip);
    EXPECT_TRUE(strip->isVisible());
    EXPECT_LE(view->viewport()->geometry().bottom(), strip->geometry().top());
    EXPECT_LE(strip->geometry().bottom(), view->height());
    // At this height five rows no longer fit, which makes the view scroll. The strip must take its
    // room from the viewport, or it would cover the last row.
    form->resize(800, 110);  // fewer rows fit than there are: the last one still scrolls into sight
    QApplication::processEvents();
    EXPECT_LE(view->viewport()->geometry().bottom(), strip->geometry().top());
    view->scrollToBottom();
    const QModelIndex last = view->model()->index(4, 0);
    EXPECT_LE(view->visualRect(last).bottom(), view->viewport()->height());
    EXPECT_GT(view->verticalScrollBar()->maximum(), 0);
    view->setFooterSummaries({});
    QApplication::processEvents();
    // Without summaries the strip is hidden but not deleted, so the pointer found above can still
    // be used.
    EXPECT_FALSE(strip->isVisible());
}

// Changes each stored property away from its default, saves, and loads the file into a second view
// built the same way. As that view starts with the defaults from columns(), what it shows
// afterwards must come from the file.
TEST_F(GridViewTest, ALayoutStoredToAFileRestoresColumnsOrderWidthsSortAndGroups) {
    QTemporaryDir dir;
    const QString path = dir.filePath("layout.ini");
    view->moveColumn(col("valor"), 1);
    view->setColumnVisible(col("obs"), false);
    view->setColumnWidth(col("cliente"), 217);
    view->sortBy(col("cliente"), SortOrder::Descending);
    view->sortBy(col("atraso"), SortOrder::Ascending, true);
    view->groupBy(col("regiao"));
    plat::storeGridLayout(*view, path);
    const std::vector<int> order = view->columnsInViewOrder();
    const Ids rows = ids();

    auto* again = new plat::BandedGridView("cxGridTitulosDBBandedTableView1", form);
    again->setBands({plat::GridBand("Título"), plat::GridBand("Valores")});
    again->setColumns(columns());
    again->setDataSource(&source);
    plat::restoreGridLayout(*again, path);
    EXPECT_EQ(again->columnsInViewOrder(), order);
    EXPECT_FALSE(again->column(col("obs")).visible);
    EXPECT_EQ(again->columnWidth(col("cliente")), 217);
    EXPECT_EQ(again->header()->sectionSize(col("cliente")), 217);
    EXPECT_EQ(again->column(col("cliente")).sortOrder, SortOrder::Descending);
    EXPECT_EQ(again->sortedColumns(), (std::vector<int>{col("cliente"), col("atraso")}));
    EXPECT_EQ(again->groupedColumns(), (std::vector<int>{col("regiao")}));
    // ids() reads the fixture's own view, so the second view's rows are gathered here; field 0 of
    // the query is id.
    Ids restored;
    for (int row : again->rowsInViewOrder())
        restored.push_back(int(q.valueAt(row, 0).toInt()));
    EXPECT_EQ(restored, rows);

    // A view with other columns takes what it knows of the file.
    plat::GridView other("cxGridOtherDBTableView1", form);
    // Of these columns the file knows atraso and cliente, and nome_antigo is foreign to it. Known
    // columns take the stored order, cliente before atraso, and the unknown one goes last: 2, 0,
    // 1.
    other.setColumns({{"atraso", "Atr"}, {"nome_antigo", "Antigo"}, {"cliente", "Cliente"}});
    plat::restoreGridLayout(other, path);
    EXPECT_EQ(other.columnWidth(2), 217);
    EXPECT_EQ(other.columnsInViewOrder(), (std::vector<int>{2, 0, 1}));

    // Failures raise, for the screen to report in its own words.
    EXPECT_THROW(plat::restoreGridLayout(other, dir.filePath("none.ini")), plat::Error);
    // This file exists and can be read but holds no layout, which must fail just as a file that is
    // not there.
    QFile junk(dir.filePath("junk.ini"));
    ASSERT_TRUE(junk.open(QIODevice::WriteOnly));
    junk.write("[Other]\nx=1\n");
    junk.close();
    EXPECT_THROW(plat::restoreGridLayout(other, junk.fileName()), plat::Error);
    // A path below an ordinary file cannot be created, so the store fails whatever the rights of
    // the user running the tests.
    EXPECT_THROW(plat::storeGridLayout(other, junk.fileName() + "/layout.ini"), plat::Error);
}

// Both handlers read q's current record, so the view has to put the dataset on the button's row
// before the click handler runs; the check on recNo inside it proves that.
TEST_F(GridViewTest, ACellButtonRunsItsHandlerOnItsRowOnly) {
    std::vector<int> pressed;
    view->hasCellButton = [&](int, const GridViewColumn& c) {
        return c.fieldName == "obs" && !q.fieldByName("obs").isNull();
    };
    view->onCellButtonClick = [&](int row, const GridViewColumn&) {
        pressed.push_back(int(q.fieldByName("id").asInteger()));
        EXPECT_EQ(q.recNo(), row + 1);
    };
    // Dataset row 0 is id 1, the one record with a memo. Row 1 has none, so the first call is
    // refused, and the second names a column without buttons.
    const int first = view->rowsInViewOrder()[0];
    EXPECT_FALSE(view->clickCellButton(1, col("obs")));  // no text, no button
    EXPECT_FALSE(view->clickCellButton(first, col("cliente")));
    EXPECT_TRUE(view->clickCellButton(first, col("obs")));
    // The mouse on the drawn button presses it too.
    const QRect cellRect = view->visualRect(view->model()->index(0, col("obs")));
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {},
                      plat::GridView::cellButtonRect(cellRect).center());
    // One press came from the call and one from the mouse; the two refused calls ran no handler.
    EXPECT_EQ(pressed, (std::vector<int>{1, 1}));
}

// Freezes nest: two calls of beginUpdate need two of endUpdate. In between, the dataset's move to
// the last row is held back, and the view picks it up when the outer freeze ends.
TEST_F(GridViewTest, AFrozenViewCatchesUpWhenTheLastFreezeEnds) {
    view->focusRow(0);
    view->beginUpdate();
    view->beginUpdate();
    q.last();
    EXPECT_EQ(view->focusedRow(), 0);
    view->endUpdate();
    EXPECT_TRUE(view->updating());
    EXPECT_EQ(view->focusedRow(), 0);
    view->endUpdate();
    EXPECT_FALSE(view->updating());
    EXPECT_EQ(view->focusedRow(), q.recNo() - 1);
}

// Row 0 has the memo of two lines and row 1 an empty one, so their heights differ once cells may
// grow. The margin is at least one line's spacing in the view's font, which holds for any font
// size.
TEST_F(GridViewTest, MemoCellsGrowToTheirTextWithAutomaticHeights) {
    const int single = view->rowHeightOf(1);
    EXPECT_EQ(view->rowHeightOf(0), single);  // one line, new lines shown as spaces
    view->setCellAutoHeight(true);
    QApplication::processEvents();
    EXPECT_EQ(cell(view->model()->index(0, col("obs"))), "linha 1\nlinha 2");
    // Two lines: taller than a row whose memo is empty.
    EXPECT_GE(view->rowHeightOf(0), view->rowHeightOf(1) + view->fontMetrics().lineSpacing());
}
