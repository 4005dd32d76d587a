// What lists edited in the grid need of the classic grid: F3 per column, a
// column exit that may refuse, arrow keys that post the row being edited,
// and a check-box column that posts at once.
#include "core/Error.h"
#include "support/Scripted.h"
#include "ui/DBGridFixture.h"

namespace dbgridedicaotest {

namespace {

class DBGridEdicaoTest : public dbgridfixture::DBGridFixture {
  protected:
    void SetUp() override {
        DBGridFixture::SetUp();
        sql("create table talda.contato (id numeric(10) primary key, nome varchar(40), "
            "fone varchar(20), padrao numeric(1))");
        sql("insert into talda.contato values (1, 'Ana', '16', 1), (2, 'Beto', '17', 0)");
        q.setName("Q_Contato");
        q.sql().setText("select id, nome, fone, padrao from talda.contato order by id");
        upd.modifySql().setText(
            "update talda.contato set nome = :nome, fone = :fone, padrao = :padrao "
            "where id = :old_id");
        std::vector<plat::GridColumn> colunas = {{"NOME", "Contato"}, {"FONE", "Telefone"}};
        plat::GridColumn padrao("PADRAO", "Padrão");
        padrao.checkBox = true;
        colunas.push_back(padrao);
        mostra("DBGrid16", colunas);
    }
};

}  // namespace

TEST_F(DBGridEdicaoTest, F3AsksTheScreensLookUpOfTheFocusedColumn) {
    std::vector<int> colunas;
    grid->onColumnLookup = [&](plat::DBGrid&, int c) { colunas.push_back(c); };
    grid->setCurrentIndex(celula(0, 1));
    QTest::keyClick(grid, Qt::Key_F3);
    grid->setCurrentIndex(celula(1, 0));
    QTest::keyClick(grid, Qt::Key_F3);
    EXPECT_EQ(colunas, (std::vector<int>{1, 0}));
}

TEST_F(DBGridEdicaoTest, AColumnExitSeesTheColumnLeftAndMayKeepTheGridOnIt) {
    std::vector<int> saidas;
    bool recusa = false;
    grid->onColExit = [&](plat::DBGrid&, int c) {
        saidas.push_back(c);
        if (recusa)
            throw plat::SilentAbort();
    };
    grid->setCurrentIndex(celula(0, 0));
    saidas.clear();
    grid->setCurrentIndex(celula(0, 1));
    grid->setCurrentIndex(celula(1, 1));  // the row changes, not the column
    EXPECT_EQ(saidas, (std::vector<int>{0}));
    recusa = true;
    grid->setCurrentIndex(celula(0, 2));
    EXPECT_EQ(grid->currentIndex(), celula(1, 1));
    EXPECT_EQ(q.recNo(), 2);
    // Tab on the last column leaves it too, and the handler decides where to go.
    recusa = false;
    grid->setTabKeyNavigation(true);
    grid->setCurrentIndex(celula(1, 2));
    saidas.clear();
    grid->onColExit = [&](plat::DBGrid& g, int c) {
        saidas.push_back(c);
        if (c == 2)
            g.setSelectedIndex(0);
    };
    QTest::keyClick(grid, Qt::Key_Tab);
    EXPECT_EQ(saidas, (std::vector<int>{2}));
    EXPECT_EQ(grid->currentIndex(), celula(1, 0));
}

TEST_F(DBGridEdicaoTest, ArrowKeysPostTheRowBeingEditedOrKeepARefusedOne) {
    grid->arrowsPostRow = true;
    int escritas = 0;
    grid->afterArrowPost = [&](plat::DBGrid&) {
        q.applyUpdates();
        q.commitUpdates();
        ++escritas;
    };
    bool recusa = true;
    q.beforePost = [&](plat::DataSet&) {
        if (recusa)
            throw plat::SilentAbort();
    };
    grid->setCurrentIndex(celula(0, 0));
    q.edit();
    q.fieldByName("NOME").setValue("Ana Maria");
    QTest::keyClick(grid, Qt::Key_Down);
    EXPECT_TRUE(q.editing());
    EXPECT_EQ(q.recNo(), 1);
    EXPECT_EQ(escritas, 0);
    recusa = false;
    QTest::keyClick(grid, Qt::Key_Down);
    EXPECT_FALSE(q.editing());
    EXPECT_EQ(q.recNo(), 2);
    EXPECT_EQ(escritas, 1);
    EXPECT_EQ(sql("select nome from talda.contato where id = 1"), "Ana Maria");
    // Browsing, the arrows only move.
    QTest::keyClick(grid, Qt::Key_Up);
    EXPECT_EQ(q.recNo(), 1);
    EXPECT_EQ(escritas, 1);
}

TEST_F(DBGridEdicaoTest, ACheckBoxColumnShowsTheValueAndPostsTheTickAtOnce) {
    QAbstractItemModel* m = grid->model();
    EXPECT_EQ(m->data(celula(0, 2), Qt::CheckStateRole).toInt(), Qt::Checked);
    EXPECT_EQ(m->data(celula(1, 2), Qt::CheckStateRole).toInt(), Qt::Unchecked);
    EXPECT_TRUE(m->flags(celula(1, 2)) & Qt::ItemIsUserCheckable);
    EXPECT_FALSE(m->flags(celula(1, 2)) & Qt::ItemIsEditable);
    int posts = 0;
    bool recusa = false;
    q.beforePost = [&](plat::DataSet&) {
        if (recusa)
            throw plat::SilentAbort();
    };
    q.afterPost = [&](plat::DataSet&) { ++posts; };
    EXPECT_TRUE(m->setData(celula(1, 2), Qt::Checked, Qt::CheckStateRole));
    EXPECT_FALSE(q.editing());
    EXPECT_EQ(posts, 1);
    EXPECT_EQ(q.fieldByName("PADRAO").asInteger(), 1);
    // Refused: the row stays ticked and unposted.
    recusa = true;
    EXPECT_TRUE(m->setData(celula(0, 2), Qt::Unchecked, Qt::CheckStateRole));
    EXPECT_TRUE(q.editing());
    EXPECT_EQ(posts, 1);
    EXPECT_EQ(m->data(celula(0, 2), Qt::CheckStateRole).toInt(), Qt::Unchecked);
    q.cancel();
    // A read-only column takes no tick.
    grid->columns()[2].readOnly = true;
    grid->setColumns(grid->columns());
    EXPECT_FALSE(m->setData(celula(1, 2), Qt::Unchecked, Qt::CheckStateRole));
    EXPECT_EQ(q.fieldByName("PADRAO").asInteger(), 1);
}

}  // namespace dbgridedicaotest
