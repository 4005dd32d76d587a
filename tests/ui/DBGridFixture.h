#pragma once

// A classic grid on a shown form over a query with cached updates.
#include <QTest>
#include <QVBoxLayout>

#include <gtest/gtest.h>

#include "db/Query.h"
#include "db/UpdateSql.h"
#include "support/TestDatabase.h"
#include "ui/DBGrid.h"
#include "ui/Form.h"

namespace dbgridfixture {

class DBGridFixture : public testsupport::DbTest {
  protected:
    // Opens the query (its text and update object set by the test) and shows
    // the grid with these columns, focused.
    void mostra(const QString& nomeGrid, std::vector<plat::GridColumn> colunas) {
        q.setCachedUpdates(true);
        q.setUpdateObject(&upd);
        q.open();
        form = plat::Form::create<plat::Form>();
        auto* layout = new QVBoxLayout(form);
        grid = new plat::DBGrid(nomeGrid, form);
        grid->setDataSource(&source);
        grid->setColumns(std::move(colunas));
        layout->addWidget(grid);
        form->showForm();
        ASSERT_TRUE(QTest::qWaitForWindowActive(form));
        grid->setFocus();
    }
    void TearDown() override {
        if (form)
            form->release();
        DbTest::TearDown();
    }
    QModelIndex celula(int row, int column) { return grid->model()->index(row, column); }

    plat::Query q;
    plat::UpdateSql upd;
    plat::DataSource source{&q};
    plat::Form* form = nullptr;
    plat::DBGrid* grid = nullptr;
};

}  // namespace dbgridfixture
