// Several rows of the classic grid selected at once: by Ctrl and Shift clicks
// or by the screen, kept on their rows while the dataset changes and moves.
#include "ui/DBGridFixture.h"

namespace dbgridselecaotest {

namespace {

class DBGridSelecaoTest : public dbgridfixture::DBGridFixture {
  protected:
    void SetUp() override {
        DBGridFixture::SetUp();
        sql("create table talda.processo (id numeric(10) primary key, numero varchar(20))");
        sql("insert into talda.processo values (1, 'P1'), (2, 'P2'), (3, 'P3'), (4, 'P4')");
        q.setName("Q_Processos");
        q.sql().setText("select id, numero from talda.processo order by id");
        upd.deleteSql().setText("delete from talda.processo where id = :old_id");
        mostra("grdProcessos", {{"NUMERO", "Processo"}, {"ID", "Chave"}});
        grid->setReadOnly(true);
    }
    void clica(int row, Qt::KeyboardModifiers teclas = {}) {
        const QPoint meio = grid->visualRect(celula(row, 1)).center();
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, teclas, meio);
    }
    // The numbers of the selected rows, in the order the grid gives them.
    QString selecionados() {
        QStringList numeros;
        const plat::Bookmark atual = q.bookmark();
        for (const plat::Bookmark& b : grid->selectedRows()) {
            q.gotoBookmark(b);
            numeros << q.fieldByName("NUMERO").asString();
        }
        q.gotoBookmark(atual);
        return numeros.join(' ');
    }
};

}  // namespace

TEST_F(DBGridSelecaoTest, CtrlAndShiftClicksSelectWholeRowsOnlyWhenAllowed) {
    clica(1);
    clica(3, Qt::ControlModifier);
    EXPECT_EQ(selecionados(), "");  // one row at a time by default
    EXPECT_EQ(q.recNo(), 4);

    grid->setMultiSelect(true);
    clica(0);
    clica(2, Qt::ShiftModifier);
    EXPECT_EQ(selecionados(), "P1 P2 P3");
    EXPECT_EQ(q.recNo(), 3);
    clica(3, Qt::ControlModifier);
    clica(0, Qt::ControlModifier);  // a second Ctrl click leaves the row out
    EXPECT_EQ(selecionados(), "P2 P3 P4");
    EXPECT_EQ(q.recNo(), 1);
    EXPECT_TRUE(grid->selectionModel()->isRowSelected(1, {}));
    grid->clearSelection();
    EXPECT_EQ(selecionados(), "");
}

TEST_F(DBGridSelecaoTest, TheScreenSelectsTheCurrentRowAndMovingKeepsTheSelection) {
    grid->setCurrentRowSelected(true);  // ignored on a single-selection grid
    grid->setMultiSelect(true);
    EXPECT_FALSE(grid->currentRowSelected());
    q.setRecNo(3);
    grid->setCurrentRowSelected(true);
    q.first();
    grid->setCurrentRowSelected(true);
    q.next();  // the cursor moves, the selection stays
    EXPECT_FALSE(grid->currentRowSelected());
    EXPECT_EQ(selecionados(), "P1 P3");
    q.first();
    EXPECT_TRUE(grid->currentRowSelected());
    grid->setCurrentRowSelected(false);
    EXPECT_EQ(selecionados(), "P3");
}

TEST_F(DBGridSelecaoTest, SelectionFollowsItsRowsThroughDeletesAndEndsWithTheData) {
    grid->setMultiSelect(true);
    for (int row : {1, 3}) {
        q.setRecNo(row + 1);
        grid->setCurrentRowSelected(true);
    }
    q.first();
    q.remove();  // P1 goes: P2 and P4 move up a row and stay selected
    EXPECT_EQ(selecionados(), "P2 P4");
    EXPECT_TRUE(grid->selectionModel()->isRowSelected(0, {}));
    EXPECT_TRUE(grid->selectionModel()->isRowSelected(2, {}));
    EXPECT_FALSE(grid->selectionModel()->isRowSelected(1, {}));
    q.first();
    q.remove();  // a selected row deleted leaves the selection
    EXPECT_EQ(selecionados(), "P4");
    q.close();
    q.open();
    EXPECT_EQ(selecionados(), "");
    EXPECT_FALSE(grid->selectionModel()->hasSelection());
}

}  // namespace dbgridselecaotest
