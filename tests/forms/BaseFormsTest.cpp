#include <QTest>

#include <gtest/gtest.h>

#include "db/Query.h"
#include "frame/forms/C_Consult_Form5.h"
#include "frame/forms/C_DetailGrid7.h"
#include "frame/forms/C_Filter5.h"
#include "frame/forms/C_Form.h"
#include "frame/forms/C_Form5.h"
#include "support/Scripted.h"
#include "support/TestDatabase.h"
#include "ui/DBGrid.h"
#include "ui/DataControls.h"
#include "ui/Edits.h"

namespace {

// A child screen as the module's screens are built: controls in the body and
// an exit handler of its own that calls the base one.
template <class Base>
class Screen : public Base {
  public:
    Screen() {
        this->setObjectName("F_Screen");
        first = new plat::Edit("Edit1", this->body());
        memo = new plat::Memo("Memo1", this->body());
        last = new plat::Edit("Edit2", this->body());
        this->bodyLayout()->addWidget(first);
        this->bodyLayout()->addWidget(memo);
        this->bodyLayout()->addWidget(last);
    }
    void B_SairClick() override {
        exits.push_back("child");
        Base::B_SairClick();
    }
    std::vector<std::string> exits;
    plat::Edit* first;
    plat::Memo* memo;
    plat::Edit* last;
};

template <class F>
F* shown() {
    auto* f = plat::Form::create<F>();
    f->showForm();
    EXPECT_TRUE(QTest::qWaitForWindowActive(f));
    return f;
}

}  // namespace

TEST(BaseForms, EnterInAMemoDependsOnTheFamily) {
    auto* single = shown<Screen<forms::TF_Single_Form>>();
    single->memo->setFocus();
    QTest::keyClick(single->memo, Qt::Key_Return);
    EXPECT_EQ(single->activeControl(), single->last);
    EXPECT_EQ(single->memo->text(), "");
    single->release();

    auto* five = shown<Screen<forms::TF_Single_Form5>>();
    five->memo->setFocus();
    QTest::keyClicks(five->memo, "a");
    QTest::keyClick(five->memo, Qt::Key_Return);
    EXPECT_EQ(five->activeControl(), five->memo);
    EXPECT_EQ(five->memo->text(), "a\n");
    five->first->setFocus();
    QTest::keyClick(five->first, Qt::Key_Return);
    EXPECT_EQ(five->activeControl(), five->memo);
    five->release();
}

TEST(BaseForms, EscClosesThroughTheExitButtonsHandler) {
    testsupport::ScriptedModalDriver driver;
    driver.on("F_Screen", [](plat::Form& f) {
        auto& s = static_cast<Screen<forms::TF_Single_Form5>&>(f);
        s.first->setFocus();
        QTest::keyClick(s.first, Qt::Key_Escape);
    });
    auto* f = plat::Form::create<Screen<forms::TF_Single_Form5>>();
    EXPECT_EQ(f->showModal(), plat::mrCancel);
    EXPECT_EQ(f->exits, (std::vector<std::string>{"child"}));
    EXPECT_EQ(forms::NomeFormularioAtivo, "F_Screen");
    f->release();
    EXPECT_TRUE(forms::NomeFormularioAtivo.isEmpty());
    EXPECT_TRUE(forms::FormularioCriado);
}

TEST(BaseForms, TheChromeIsTheWhiteToolBarWithTheExitButtonLast) {
    auto* f = plat::Form::create<forms::TF_Consult_Form5>();
    EXPECT_EQ(f->Panel_ToolBar->height(), 37);
    EXPECT_EQ(f->Panel_ToolBar->palette().color(QPalette::Window), QColor(Qt::white));
    std::vector<QString> order;
    for (QObject* o : f->components()) {
        if (plat::kindOf(o) == plat::ControlKind::SpeedButton)
            order.push_back(o->objectName());
    }
    EXPECT_EQ(order, (std::vector<QString>{"B_Sair", "B_Localiza", "b_detalhe", "b_imprime",
                                           "b_grafico"}));
    auto* layout = f->ToolBar1->layout();
    EXPECT_GT(layout->indexOf(f->B_Sair), layout->indexOf(f->b_imprime));
    EXPECT_FALSE(f->b_grafico->isVisibleTo(f));
    EXPECT_EQ(f->B_Sair->hint(), "Fechar a janela");
    f->release();
}

TEST(BaseForms, DetailShellMenusClickTheirButtons) {
    auto* f = plat::Form::create<forms::TCF_DetailGrid7>();
    int shows = 0, saves = 0;
    f->onShow = [&](plat::Form&) { ++shows; };
    f->B_Grava->onClick = [&](QWidget&) { ++saves; };
    f->Novo1->click();
    f->Grava1->click();
    f->Sair1->click();  // no handler of its own
    EXPECT_EQ(shows, 1);
    EXPECT_EQ(saves, 1);
    EXPECT_EQ(f->Adiciona1->shortCut().text, "Ctrl+Ins");
    f->release();
}

namespace {

class BaseFormsDb : public testsupport::DbTest {
  protected:
    void SetUp() override {
        DbTest::SetUp();
        sql("create table talda.t (id numeric(5) primary key, nome varchar(20), obs varchar(20))");
        sql("insert into talda.t values (1, 'um', null), (2, 'dois', null)");
        q.sql().setText("select id, nome, obs from talda.t order by id");
        q.open();
    }
    plat::Query q;
    plat::DataSource source{&q};
};

}  // namespace

TEST_F(BaseFormsDb, EnterInTheLastGridColumnGoesBackToTheFirst) {
    auto* f = plat::Form::create<Screen<forms::TF_Single_Form>>();
    auto* grid = new plat::DBGrid("DBGrid1", f->body());
    f->bodyLayout()->addWidget(grid);
    grid->setDataSource(&source);
    f->showForm();
    ASSERT_TRUE(QTest::qWaitForWindowActive(f));
    grid->setFocus();
    grid->setSelectedIndex(1);
    QTest::keyClick(grid, Qt::Key_Return);
    EXPECT_EQ(grid->selectedIndex(), 2);
    QTest::keyClick(grid, Qt::Key_Return);
    EXPECT_EQ(grid->selectedIndex(), 0);
    EXPECT_EQ(f->activeControl(), grid);
    f->release();
}

TEST_F(BaseFormsDb, KeyFlagsMarkTheKeysAndDropTheOthersFromTheWhere) {
    auto* f = plat::Form::create<forms::TCF_Global_Form7>();
    f->SetFlagKey(q, {"ID", "nome"});
    EXPECT_TRUE(q.fieldByName("id").providerFlags().inKey);
    EXPECT_TRUE(q.fieldByName("nome").providerFlags().inWhere);
    EXPECT_FALSE(q.fieldByName("obs").providerFlags().inWhere);
    EXPECT_TRUE(q.fieldByName("obs").providerFlags().inUpdate);
    q.fieldByName("obs").setRequired(true);
    f->SetFlagField(q, {"obs"}, {.inUpdate = false, .inWhere = false, .inKey = false});
    EXPECT_FALSE(q.fieldByName("obs").providerFlags().inUpdate);
    EXPECT_FALSE(q.fieldByName("obs").required());
    f->release();
}

TEST_F(BaseFormsDb, FilterOkLetsTheTypedValueReachTheRecordFirst) {
    testsupport::ScriptedModalDriver driver;
    plat::DBEdit* edit = nullptr;
    driver.on("TFilter5", [&](plat::Form& f) {
        edit->setFocus();
        QTest::keyClick(edit, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(edit, "novo");
        static_cast<forms::TFilter5&>(f).SpeedButton2->click();
    });
    auto* f = plat::Form::create<forms::TFilter5>();
    edit = new plat::DBEdit("DBEdit1", f->body());
    f->bodyLayout()->addWidget(edit);
    edit->setDataField(&source, "nome");
    EXPECT_EQ(f->showModal(), plat::mrOk);
    EXPECT_EQ(q.fieldByName("nome").asString(), "novo");
    f->release();
}
