#include <QHeaderView>
#include <QTest>

#include <gtest/gtest.h>

#include "db/Query.h"
#include "db/UpdateSql.h"
#include "frame/forms/C_DetailGrid5.h"
#include "frame/forms/C_EntryGrid2.h"
#include "frame/forms/C_EntryGrid5.h"
#include "frame/forms/C_FiltroGlobal.h"
#include "frame/forms/C_FiltroGlobal2.h"
#include "frame/forms/U_Listagem.h"
#include "frame/forms/U_Preview.h"
#include "support/FrameFixture.h"
#include "support/Scripted.h"
#include "ui/DBGrid.h"
#include "ui/DataControls.h"
#include "ui/GridView.h"

using testsupport::ScriptedDialogs;
using testsupport::ScriptedModalDriver;

namespace {

// A client list as screens derive theirs from the classic base: the query is
// the screen's own, the grid sorts by a title click.
class ListaClientes2 : public forms::TF_EntryGrid2 {
  public:
    explicit ListaClientes2(plat::DataSource* source) {
        setObjectName("F_Lista_Clientes");
        setCaption("Clientes");
        grid = new plat::DBGrid("DBGrid1", body());
        bodyLayout()->addWidget(grid);
        grid->setDataSource(source);
        grid->onTitleClick = [this](plat::DBGrid& g, const plat::GridColumn& c) {
            OnCliqueTitulo(g, c);
        };
        Grid = grid;
        query = static_cast<plat::Query*>(source->dataSet());
    }
    void clickTitle(int column) { emit grid->horizontalHeader()->sectionClicked(column); }
    plat::DBGrid* grid;
    plat::Query* query;

  protected:
    void FormCreate() override {
        TF_EntryGrid2::FormCreate();
        MainTable = query;
    }
};

// The editor the newer list hands its query to.
class EditorCliente : public forms::TF_DetailGrid5 {
  public:
    EditorCliente() {
        setObjectName("F_Cliente_Detalhe");
        nome = new plat::DBEdit("DBEdit_Nome", body());
        bodyLayout()->addWidget(nome);
    }
    plat::DBEdit* nome;
};

class ListaClientes5 : public forms::TF_EntryGrid5 {
  public:
    ListaClientes5() {
        setObjectName("F_Lista_Clientes5");
        setCaption("Clientes");
        MainTable.sql().setText("select id, nome, limite from talda_fin.cli order by id");
        UPD_MainTable.insertSql().setText(
            "insert into talda_fin.cli (id, nome, limite) values (:id, :nome, :limite)");
        UPD_MainTable.modifySql().setText(
            "update talda_fin.cli set nome = :nome, limite = :limite where id = :old_id");
        UPD_MainTable.deleteSql().setText("delete from talda_fin.cli where id = :old_id");
        MainTable.onNewRecord = [](plat::DataSet& ds) { ds.fieldByName("id").setAsInteger(90); };
        grid = new plat::DBGrid("DBGrid1", body());
        bodyLayout()->addWidget(grid);
        grid->setDataSource(&DS_MainTable);
        Grid = grid;
        editor = plat::Form::create<EditorCliente>();
        editor->nome->setDataField(&DS_MainTable, "nome");
        B_Novo->onClick = [this](QWidget&) { editor->NovoRegistro(MainTable); };
        B_Exclui->onClick = [this](QWidget&) {
            B_ExcluiClick();
            editor->ExcluiRegistro(MainTable, false, plat::mrYes);
        };
    }
    ~ListaClientes5() override { editor->release(); }
    plat::DBGrid* grid;
    EditorCliente* editor;
};

class EntryGridTest : public testsupport::FrameTest {
  protected:
    void SetUp() override {
        FrameTest::SetUp();
        sql("create table talda_fin.cli (id numeric(5) primary key, nome varchar(40), limite "
            "numeric(12,2))");
    }
    void fill() {
        sql("insert into talda_fin.cli values (1, 'Caio', 30), (2, 'Ana', 10), (3, 'Beto', 20)");
    }
    static QStringList names(plat::DataSet& ds) {
        QStringList out;
        for (ds.first(); !ds.eof(); ds.next())
            out << ds.fieldByName("nome").asString();
        ds.first();
        return out;
    }
    void deny(const char* rights) {
        sql(std::string("insert into talda.permissao_programa values (session_user, 77, ") +
            rights + ")");
        sql("call pkg_talda.set_programa(77)");
    }

    plat::Query q;
    plat::DataSource source{&q};
};

}  // namespace

TEST_F(EntryGridTest, ATitleClickedTwiceSortsAscendingThenDescendingAndTheFilterKeepsIt) {
    fill();
    q.sql().setText("select id, nome, limite from talda_fin.cli");
    auto* list = plat::Form::create<ListaClientes2>(&source);
    list->showForm();
    EXPECT_TRUE(q.active());

    list->clickTitle(1);
    EXPECT_EQ(names(q), (QStringList{"Ana", "Beto", "Caio"}));
    EXPECT_TRUE(q.sql().text().endsWith("ORDER BY \"nome\" ASC /* ORDER ASC */"));
    list->clickTitle(1);
    EXPECT_EQ(names(q), (QStringList{"Caio", "Beto", "Ana"}));
    EXPECT_TRUE(q.sql().text().endsWith("ORDER BY \"nome\" DESC /* ORDER DESC */"));
    list->clickTitle(1);
    EXPECT_EQ(names(q), (QStringList{"Ana", "Beto", "Caio"}));
    list->clickTitle(2);  // another column starts ascending
    EXPECT_EQ(names(q), (QStringList{"Ana", "Beto", "Caio"}));
    EXPECT_EQ(q.sql().text().count("Clausula ORDER BY"), 1);
    EXPECT_EQ(list->ULTIMO_ORDER_BY_Filtro, "\"limite\"");

    // The filter dialog opens with that column as its sort.
    ScriptedModalDriver driver;
    QStringList sort;
    driver.on("TF_FiltroGlobal", [&](plat::Form& f) {
        auto& dialog = static_cast<forms::TF_FiltroGlobal&>(f);
        sort = dialog.ListFieldOrderSelect->items();
        dialog.MemoWhere->setText("nome <> 'Beto'");
        dialog.B_OK->click();
    });
    list->B_Filtro->click();
    EXPECT_EQ(sort, QStringList{"limite"});
    EXPECT_EQ(names(q), (QStringList{"Ana", "Caio"}));
    EXPECT_TRUE(q.readOnlyStatement());  // the criterion was typed by the user
    list->release();
}

TEST_F(EntryGridTest, AFilterAfterATitleSortWorksOnQuotedColumnNames) {
    fill();
    plat::UpdateSql upd;
    q.setUpdateObject(&upd);
    q.sql().setText("select id \"ID\", nome \"NOME\", limite \"Limite Atual\" from talda_fin.cli");
    auto* list = plat::Form::create<ListaClientes2>(&source);
    list->showForm();
    list->clickTitle(1);
    EXPECT_EQ(list->ULTIMO_ORDER_BY_Filtro, "\"NOME\"");

    ScriptedModalDriver driver;
    QStringList sort;
    driver.on("TF_FiltroGlobal", [&](plat::Form& f) {
        auto& dialog = static_cast<forms::TF_FiltroGlobal&>(f);
        sort = dialog.ListFieldOrderSelect->items();
        dialog.MemoWhere->setText("\"NOME\" <> 'Beto'");
        dialog.B_OK->click();
    });
    list->B_Filtro->click();
    EXPECT_EQ(sort, QStringList{"NOME"});
    EXPECT_EQ(names(q), (QStringList{"Ana", "Caio"}));

    // Again, sorting by the name with a blank, downwards, instead.
    driver.on("TF_FiltroGlobal", [&](plat::Form& f) {
        auto& dialog = static_cast<forms::TF_FiltroGlobal&>(f);
        dialog.ListFieldOrderSelect->setCurrentRow(0);
        dialog.B_Remove->click();
        const auto found = dialog.ListFieldOrder->findItems("Limite Atual", Qt::MatchExactly);
        ASSERT_EQ(found.size(), 1);
        dialog.ListFieldOrder->setCurrentItem(found.front());
        dialog.ckDesc->setChecked(true);
        dialog.B_adiciona->click();
        dialog.B_OK->click();
    });
    list->B_Filtro->click();
    EXPECT_EQ(names(q), (QStringList{"Caio", "Ana"}));
    EXPECT_TRUE(q.sql().text().endsWith("order by \"Limite Atual\" desc"));

    // A row reloaded by its upper-case key.
    sql("update talda_fin.cli set nome = 'Caio Souza' where id = 1");
    list->AtualizaValueFields("id");
    EXPECT_EQ(q.fieldByName("nome").asString(), "Caio Souza");
    list->release();
}

TEST_F(EntryGridTest, AFilterGivingTheSameSqlNeitherReopensNorKeepsTheCriterion) {
    fill();
    q.sql().setText("select id, nome from talda_fin.cli where id > :minimo");
    q.paramByName("minimo").setAsInteger(1);
    auto* list = plat::Form::create<ListaClientes2>(&source);
    list->showForm();
    ScriptedModalDriver driver;
    QString typed = "nome like 'A%'";
    driver.on("TF_FiltroGlobal", [&](plat::Form& f) {
        auto& dialog = static_cast<forms::TF_FiltroGlobal&>(f);
        dialog.MemoWhere->setText(typed);
        dialog.B_OK->click();
    });
    list->B_Filtro->click();
    EXPECT_EQ(names(q), QStringList{"Ana"});  // the parameter kept its value
    EXPECT_EQ(list->GetCriterioFiltro(), "nome like 'A%'");

    int opened = 0;
    q.afterOpen = [&](plat::DataSet&) { ++opened; };
    // The same filter in other letters: nothing happens, the criterion stays.
    typed = "NOME LIKE 'A%'";
    list->B_Filtro->click();
    EXPECT_EQ(opened, 0);
    EXPECT_EQ(list->GetCriterioFiltro(), "nome like 'A%'");

    // From code: the extra condition joins the user's criterion.
    q.afterOpen = nullptr;
    list->AplicaFiltro("id = 3");
    EXPECT_TRUE(names(q).isEmpty());
    EXPECT_EQ(list->ULTIMA_CONDICAO_EXTRA, "id = 3");
    list->release();
}

TEST_F(EntryGridTest, RightsSetTheButtonsOfTheClassicList) {
    fill();
    deny("1, 1, 0");  // no insert, no update
    q.sql().setText("select id, nome from talda_fin.cli order by id");
    auto* list = plat::Form::create<ListaClientes2>(&source);
    list->showForm();
    EXPECT_FALSE(list->B_Novo->isEnabled());
    EXPECT_FALSE(list->Novo1->isEnabled());
    EXPECT_EQ(list->B_Altera->text(), "&Visualiza");
    EXPECT_TRUE(list->B_Altera->isEnabled());
    EXPECT_TRUE(list->B_Exclui->isEnabled());

    // Enter moves on from the grid instead of going to it.
    auto* edit = new plat::Edit("Edit1", list->body());
    list->bodyLayout()->addWidget(edit);
    ASSERT_TRUE(QTest::qWaitForWindowActive(list));
    list->grid->setFocus();
    QTest::keyClick(list->grid, Qt::Key_Return);
    EXPECT_EQ(list->activeControl(), edit);
    list->release();
}

TEST_F(EntryGridTest, TheListingOfTheListIsPreviewedUnderItsTitle) {
    fill();
    q.sql().setText("select id, nome from talda_fin.cli order by id");
    auto* list = plat::Form::create<ListaClientes2>(&source);
    list->showForm();
    ScriptedModalDriver driver;
    QString title;
    bool classic = false;
    driver.on("TF_Preview", [&](plat::Form& f) {
        plat::report::Report* r = static_cast<forms::TF_Preview&>(f).ppViewer1->report();
        title = static_cast<forms::TF_Relatorio_Default*>(r)->QRLabel1->caption;
        classic = r->findItem("ShapeRodape") == nullptr;  // the newer base has its footer line
        f.closeForm();
    });
    list->B_PrintClick();
    EXPECT_EQ(title, "Listagem Clientes");
    EXPECT_TRUE(classic);
    list->release();
}

TEST_F(EntryGridTest, ReloadingARowTakesTheDatabaseValuesWithoutPendingChanges) {
    fill();
    plat::UpdateSql upd;
    upd.modifySql().setText("update talda_fin.cli set nome = :nome where id = :old_id");
    q.setUpdateObject(&upd);
    q.sql().setText("select id, nome, limite from talda_fin.cli where limite >= :piso order by id");
    q.paramByName("piso").setAsInteger(20);
    auto* list = plat::Form::create<ListaClientes2>(&source);
    list->showForm();
    ASSERT_EQ(q.fieldByName("id").asInteger(), 1);
    sql("update talda_fin.cli set nome = 'Caio Souza', limite = 35 where id = 1");
    list->AtualizaValueFields("id");
    EXPECT_EQ(q.fieldByName("nome").asString(), "Caio Souza");
    EXPECT_EQ(q.fieldByName("limite").asCurrency(), plat::Currency::fromInt(35));
    EXPECT_FALSE(q.updatesPending());
    EXPECT_EQ(upd.modifySql().text(), "update talda_fin.cli set nome = :nome where id = :old_id");
    list->release();
}

TEST_F(EntryGridTest, AnEmptyNewerListHasNothingToChangeUntilItsEditorInsertsARow) {
    ScriptedModalDriver driver;
    auto* list = plat::Form::create<ListaClientes5>();
    driver.on("F_Cliente_Detalhe", [&](plat::Form&) {
        list->editor->nome->setFocus();
        QTest::keyClicks(list->editor->nome, "Dora");
        list->editor->B_Grava->click();
    });
    list->showForm();
    auto states = [&] {
        return std::vector<bool>{list->B_Novo->isEnabled(),   list->B_Altera->isEnabled(),
                                 list->B_Exclui->isEnabled(), list->B_Print->isEnabled(),
                                 list->Altera1->isEnabled(),  list->Exclui1->isEnabled(),
                                 list->Imprime1->isEnabled()};
    };
    EXPECT_EQ(states(), (std::vector<bool>{true, false, false, false, false, false, false}));
    list->B_Novo->click();
    EXPECT_EQ(sql("select nome from talda_fin.cli where id = 90"), "Dora");
    EXPECT_EQ(states(), (std::vector<bool>{true, true, true, true, true, true, true}));
    list->B_Exclui->click();
    EXPECT_EQ(sql("select count(*) from talda_fin.cli"), "0");
    EXPECT_EQ(states(), (std::vector<bool>{true, false, false, false, false, false, false}));
    list->release();

    // Without the right to delete, a row enables change and print only.
    fill();
    deny("0, 0, 1");
    list = plat::Form::create<ListaClientes5>();
    list->showForm();
    EXPECT_EQ(states(), (std::vector<bool>{true, true, false, true, true, false, true}));
    list->release();
}

TEST_F(EntryGridTest, TheNewerListOffersTheLastAcceptedCriteriaAgain) {
    fill();
    auto* list = plat::Form::create<ListaClientes5>();
    list->MainTable.sql().setText(
        "select id, nome, limite from talda_fin.cli\n/* Clausula WHERE */\n/* Clausula ORDER BY "
        "*/\norder by id");
    list->showForm();
    ScriptedModalDriver driver;
    int offered = -1;
    auto dialog = [&](bool ok) {
        return [&offered, ok](plat::Form& f) {
            auto& d = static_cast<forms::TF_FiltroGlobal2&>(f);
            plat::Query& c = *d.Q_Criterio;
            offered = c.recordCount();
            if (c.isEmpty()) {
                c.append();
                c.fieldByName("CAMPO").setAsString("NOME");
                c.fieldByName("OPERADOR").setAsString("INICIADO");
                c.fieldByName("VALOR1").setAsString("B");
                c.post();
            }
            (ok ? d.B_OK : d.B_Cancela)->click();
        };
    };
    driver.on("TF_FiltroGlobal2", dialog(false));
    list->B_Filtro->click();  // cancelled: nothing kept
    EXPECT_EQ(list->MainTable.recordCount(), 3);
    driver.on("TF_FiltroGlobal2", dialog(true));
    list->B_Filtro->click();
    EXPECT_EQ(offered, 0);
    EXPECT_EQ(names(list->MainTable), QStringList{"Beto"});
    EXPECT_TRUE(list->MainTable.readOnlyStatement());
    list->B_Filtro->click();
    EXPECT_EQ(offered, 1);

    // Sorting by a grid view's focused column: ascending, then the other way
    // once the view shows it ascending.
    auto* view = new plat::GridView("cxGridTV", list->body());
    view->setDataSource(&list->DS_MainTable);
    view->setFocusedColumn(view->columnIndex("nome"));
    list->CliqueTituloCxGrid(*view, view->column(view->focusedColumn()));
    EXPECT_TRUE(list->MainTable.sql().text().endsWith("ORDER BY \"nome\" ASC"));
    view->sortBy(view->columnIndex("nome"), plat::SortOrder::Ascending);
    list->CliqueTituloCxGrid(*view, view->column(view->focusedColumn()));
    EXPECT_TRUE(list->MainTable.sql().text().endsWith("ORDER BY \"nome\" DESC"));
    EXPECT_EQ(list->MainTable.sql().text().count("Clausula WHERE"), 1);
    list->release();
}
