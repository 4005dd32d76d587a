#include <QApplication>
#include <QComboBox>
#include <QHeaderView>
#include <QTest>
#include <QVBoxLayout>

#include <gtest/gtest.h>

#include "core/Error.h"
#include "db/Query.h"
#include "db/UpdateSql.h"
#include "support/Scripted.h"
#include "support/TestDatabase.h"
#include "ui/DBGrid.h"
#include "ui/DataControls.h"
#include "ui/Form.h"

using testsupport::ScriptedDialogs;

namespace {

// A form over a client table, the way screens bind their controls.
class DataControlsTest : public testsupport::DbTest {
  protected:
    void SetUp() override {
        DbTest::SetUp();
        sql("create table talda.cli (id numeric(10) primary key, nome varchar(40), ativo "
            "varchar(1), "
            "limite numeric(14,2), cadastro timestamp(0), regiao numeric(5))");
        sql("insert into talda.cli values (1, 'Ana', 'S', 10.5, '2024-01-31', 20), (2, 'Beto', "
            "'N', 0, null, 10), "
            "(3, 'Caio', 'S', null, null, null)");
        sql("create table talda.regiao (codigo numeric(5), descricao varchar(30))");
        sql("insert into talda.regiao values (10, 'Norte'), (20, 'Sul')");
        q.setName("Q_Cli");
        q.sql().setText(
            "select id, nome, ativo, limite, cadastro, regiao from talda.cli order by id");
        q.setUpdateObject(&upd);
        upd.modifySql().setText("update talda.cli set nome = :nome where id = :old_id");
        q.open();
        form = plat::Form::create<plat::Form>();
        auto* layout = new QVBoxLayout(form);
        nome = new plat::DBEdit("DBEdit1", form);
        nome->setDataField(&source, "NOME");
        limite = new plat::DBCurrencyEdit("DBEdit2", form);
        limite->setDataField(&source, "limite");
        cadastro = new plat::DBDateEdit("DBDateEdit1", form);
        cadastro->setDataField(&source, "cadastro");
        ativo = new plat::DBCheckBox("DBCheckBox1", "Ativo", form);
        ativo->valueChecked = "S";
        ativo->valueUnchecked = "N";
        ativo->setDataField(&source, "ativo");
        grid = new plat::DBGrid("DBGrid1", form);
        grid->setDataSource(&source);
        for (QWidget* w : std::initializer_list<QWidget*>{nome, limite, cadastro, ativo, grid})
            layout->addWidget(w);
        form->showForm();
        ASSERT_TRUE(QTest::qWaitForWindowActive(form));
    }
    void TearDown() override {
        form->release();
        DbTest::TearDown();
    }

    plat::Query q;
    plat::UpdateSql upd;
    plat::DataSource source{&q};
    plat::Form* form = nullptr;
    plat::DBEdit* nome = nullptr;
    plat::DBCurrencyEdit* limite = nullptr;
    plat::DBDateEdit* cadastro = nullptr;
    plat::DBCheckBox* ativo = nullptr;
    plat::DBGrid* grid = nullptr;
};

void type(QWidget* w, const QString& text) {
    w->setFocus();
    QTest::keyClick(w, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(w, text);
}

}  // namespace

TEST_F(DataControlsTest, ControlsShowTheCurrentRowAndFollowTheCursor) {
    EXPECT_EQ(nome->text(), "Ana");
    EXPECT_EQ(limite->text(), "10,50");
    EXPECT_EQ(cadastro->text(), "31/01/2024");
    EXPECT_TRUE(ativo->isChecked());
    q.next();
    EXPECT_EQ(nome->text(), "Beto");
    EXPECT_FALSE(ativo->isChecked());
    EXPECT_EQ(grid->currentIndex().row(), 1);
    grid->setCurrentIndex(grid->model()->index(2, 0));
    EXPECT_EQ(q.recNo(), 3);
    EXPECT_EQ(nome->text(), "Caio");
    EXPECT_FALSE(cadastro->date().isValid());
}

TEST_F(DataControlsTest, LeavingAnEditWritesTheFieldBeforeItsExitHandler) {
    QString seenInHandler;
    nome->onExit = [&](QWidget&) { seenInHandler = q.fieldByName("nome").asString(); };
    type(nome, "Ana Maria");
    EXPECT_EQ(q.state(), plat::DataSet::State::Edit);
    EXPECT_EQ(q.fieldByName("nome").asString(), "Ana");  // still typing
    limite->setFocus();
    EXPECT_EQ(seenInHandler, "Ana Maria");
    EXPECT_EQ(q.fieldByName("nome").asString(), "Ana Maria");
}

TEST_F(DataControlsTest, AnExitHandlerThatRefusesKeepsTheFocusAndTheOldValue) {
    ScriptedDialogs dialogs;
    dialogs.expect("Nome inválido");
    nome->onExit = [&](QWidget&) {
        if (q.fieldByName("nome").asString().startsWith("X"))
            throw plat::Error("Nome inválido");
    };
    type(nome, "Xavier");
    limite->setFocus();
    EXPECT_EQ(form->activeControl(), nome);
    EXPECT_EQ(q.fieldByName("nome").asString(), "Ana");
    EXPECT_EQ(nome->text(), "Xavier");
    // Leaving through the form (as an OK button does) raises to the caller.
    EXPECT_THROW(form->defocusControl(), plat::Error);
    type(nome, "Zoe");
    form->defocusControl();
    EXPECT_EQ(q.fieldByName("nome").asString(), "Zoe");
}

TEST_F(DataControlsTest, WhatIsTypedReachesTheRecordWhenTheDatasetPosts) {
    type(limite, "1234,5");
    q.post();  // without leaving the edit
    EXPECT_EQ(q.fieldByName("limite").asCurrency().toPlainString(), "1234.5");
    type(cadastro, "29022024");
    q.post();
    EXPECT_EQ(q.fieldByName("cadastro").asString(), "29/02/2024");
    type(cadastro, "31022024");
    EXPECT_THROW(q.post(), plat::ConvertError);
}

TEST_F(DataControlsTest, ATextAFieldCannotTakeIsRefusedInPortuguese) {
    const struct {
        const char* field;
        const char* typed;
        const char* said;
    } cases[] = {
        {"regiao", "abc", "'abc' não é um valor válido"},
        {"limite", "12x", "'12x' não é um valor válido"},
        {"cadastro", "ontem", "'ontem' não é uma data válida"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.field);
        auto* edit = new plat::DBEdit(QStringLiteral("DBEditTeste"), form);
        form->layout()->addWidget(edit);
        edit->show();
        edit->setDataField(&source, c.field);
        type(edit, c.typed);
        try {
            form->defocusControl();
            ADD_FAILURE() << "took " << c.typed;
        } catch (const plat::ConvertError& e) {
            EXPECT_EQ(e.message(), QString::fromUtf8(c.said));
        }
        q.cancel();
        nome->setFocus();
        delete edit;
    }
}

TEST_F(DataControlsTest, CheckBoxesWriteTheirValuesAndReadOnlyFieldsRefuseTyping) {
    ScriptedDialogs dialogs;
    testsupport::userClick(ativo);
    EXPECT_EQ(q.fieldByName("ativo").asString(), "N");
    EXPECT_FALSE(ativo->isChecked());
    q.cancel();
    EXPECT_TRUE(ativo->isChecked());
    q.fieldByName("nome").setReadOnly(true);
    type(nome, "zz");
    EXPECT_EQ(dialogs.beeps, 2);
    EXPECT_EQ(q.state(), plat::DataSet::State::Browse);
}

TEST_F(DataControlsTest, GridColumnsTitlesAndCellStyles) {
    grid->setColumns({{"id", "Código"}, {"nome", "Nome"}, {"limite", "Limite"}});
    q.fieldByName("limite").setDisplayFormat("###,##0.00");
    QString clicked;
    grid->onTitleClick = [&](plat::DBGrid&, const plat::GridColumn& c) { clicked = c.fieldName; };
    grid->onCellStyle = [&](int, const plat::GridColumn&, plat::CellStyle& style) {
        if (q.fieldByName("limite").isNull())
            style.foreground = Qt::red;
    };
    auto* model = grid->model();
    EXPECT_EQ(model->headerData(1, Qt::Horizontal).toString(), "Nome");
    EXPECT_EQ(model->data(model->index(0, 2)).toString(), "10,50");
    EXPECT_EQ(model->data(model->index(2, 1), Qt::ForegroundRole).value<QColor>(), QColor(Qt::red));
    EXPECT_FALSE(model->data(model->index(0, 1), Qt::ForegroundRole).isValid());
    EXPECT_EQ(q.recNo(), 1);  // drawing other rows does not move the cursor
    grid->horizontalHeader()->sectionClicked(1);
    EXPECT_EQ(clicked, "nome");
    grid->setSelectedIndex(1);
    EXPECT_EQ(grid->selectedField()->fieldName(), "nome");
}

TEST_F(DataControlsTest, NavigatorInsertsAndDeletesAfterConfirming) {
    ScriptedDialogs dialogs;
    dialogs.expect("Excluir registro?", plat::mrNo).expect("Excluir registro?", plat::mrYes);
    plat::Navigator nav("DBNavigator1", form);
    nav.setDataSource(&source);
    EXPECT_FALSE(nav.button(plat::Navigator::Post)->isEnabled());
    nav.button(plat::Navigator::Insert)->click();
    EXPECT_EQ(q.state(), plat::DataSet::State::Insert);
    EXPECT_TRUE(nav.button(plat::Navigator::Post)->isEnabled());
    nav.button(plat::Navigator::Cancel)->click();
    nav.button(plat::Navigator::Delete)->click();
    EXPECT_EQ(q.recordCount(), 3);
    nav.button(plat::Navigator::Delete)->click();
    EXPECT_EQ(q.recordCount(), 2);
}

TEST_F(DataControlsTest, LookupComboWritesTheKeyOfTheChosenRow) {
    plat::Query regioes;
    regioes.sql().setText("select codigo, descricao from talda.regiao order by descricao");
    regioes.open();
    plat::DataSource list(&regioes);
    plat::DBLookupCombo combo("DBLookupComboBox1", form);
    combo.setListSource(&list, "codigo", "descricao");
    combo.setDataField(&source, "regiao");
    EXPECT_EQ(combo.currentText(), "Sul");
    combo.setFocus();
    combo.setCurrentIndex(0);
    emit combo.activated(0);
    EXPECT_EQ(q.fieldByName("regiao").asInteger(), 10);
    EXPECT_EQ(combo.keyValue().toInt(), 10);
}

TEST_F(DataControlsTest, AGridOverRowsOnDemandAsksForMoreAsItScrollsDown) {
    plat::Query rows;
    rows.sql().setText("select i as id, 'linha ' || i as texto from generate_series(1, 5000) i");
    rows.setFetchSize(50);
    rows.open();
    plat::DataSource rowsSource(&rows);
    grid->setDataSource(&rowsSource);
    QAbstractItemModel* model = grid->model();
    EXPECT_EQ(model->rowCount(), 50);
    EXPECT_TRUE(model->canFetchMore({}));
    grid->scrollToBottom();
    QApplication::processEvents();
    EXPECT_GT(model->rowCount(), 50);
    EXPECT_LT(model->rowCount(), 5000);
    EXPECT_EQ(rows.recNo(), 1);  // the current row stays
    EXPECT_EQ(model->data(model->index(60, 1), Qt::DisplayRole).toString(), "linha 61");
    rows.last();
    EXPECT_EQ(model->rowCount(), 5000);
    EXPECT_FALSE(model->canFetchMore({}));
    EXPECT_EQ(grid->currentIndex().row(), 4999);
    grid->setDataSource(&source);
}

TEST_F(DataControlsTest, DropDownColumnsOfferTheirTextsAndWriteTheValueChosen) {
    plat::Query regioes;
    regioes.sql().setText("select codigo, descricao from talda.regiao order by codigo");
    regioes.open();
    plat::DataSource listaRegioes{&regioes};
    std::vector<plat::GridColumn> colunas = {{"nome", "Nome"}, {"regiao", "Região"}};
    colunas[0].pickList = {"Ana", "Bia", "Caio"};
    colunas[1].lookupSource = &listaRegioes;
    colunas[1].lookupKey = "codigo";
    colunas[1].lookupText = "descricao";
    grid->setColumns(colunas);
    auto* model = grid->model();
    EXPECT_EQ(model->data(model->index(0, 1)).toString(), "Sul");  // the key's text
    EXPECT_EQ(model->data(model->index(2, 1)).toString(), "");     // no key

    const struct {
        int column;
        QStringList offered;
        QString chosen;
        const char* field;
        QString stored;
    } casos[] = {
        {0, {"Ana", "Bia", "Caio"}, "Bia", "nome", "Bia"},
        {1, {"Norte", "Sul"}, "Norte", "regiao", "10"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.field);
        const QModelIndex cell = model->index(0, c.column);
        grid->setCurrentIndex(cell);
        grid->edit(cell);
        auto* combo = grid->findChild<QComboBox*>();
        ASSERT_NE(combo, nullptr);
        QStringList offered;
        for (int i = 0; i < combo->count(); ++i)
            offered << combo->itemText(i);
        EXPECT_EQ(offered, c.offered);
        EXPECT_EQ(combo->currentIndex(), c.column == 0 ? 0 : 1);  // the cell's own value
        combo->setCurrentIndex(combo->findText(c.chosen));
        emit grid->itemDelegate()->commitData(combo);
        emit grid->itemDelegate()->closeEditor(combo);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_EQ(q.fieldByName(c.field).asString(), c.stored);
    }
    EXPECT_EQ(model->data(model->index(0, 1)).toString(), "Norte");
}

TEST_F(DataControlsTest, TheNewRowLineAddsARowWhenTheUserGoesToIt) {
    grid->setNewRowText("Clique aqui para incluir um novo registro");
    auto* model = grid->model();
    ASSERT_EQ(model->rowCount(), 4);
    EXPECT_EQ(model->data(model->index(3, 0)).toString(),
              "Clique aqui para incluir um novo registro");
    EXPECT_FALSE(model->flags(model->index(3, 0)) & Qt::ItemIsEditable);

    grid->setCurrentIndex(model->index(3, 0));
    EXPECT_EQ(q.state(), plat::DataSet::State::Insert);
    EXPECT_EQ(q.recNo(), 4);  // appended at the end
    EXPECT_EQ(grid->currentIndex().row(), 3);
    EXPECT_EQ(model->rowCount(), 5);  // the new row, and the line after it
    q.cancel();

    // A screen may add the row its own way; a read-only grid has no line.
    int pedidos = 0;
    grid->onNewRow = [&](plat::DBGrid&) { ++pedidos; };
    grid->setCurrentIndex(model->index(3, 0));
    EXPECT_EQ(pedidos, 1);
    EXPECT_EQ(q.state(), plat::DataSet::State::Browse);
    grid->setReadOnly(true);
    EXPECT_EQ(model->rowCount(), 3);
}
