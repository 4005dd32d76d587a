#include <QApplication>
#include <QDir>
#include <QTest>
#include <QVBoxLayout>

#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include "core/Error.h"
#include "support/Scripted.h"
#include "ui/Application.h"
#include "ui/Buttons.h"
#include "ui/Edits.h"
#include "ui/Form.h"
#include "ui/Menus.h"
#include "ui/Timer.h"
#include "ui/Translator.h"

using testsupport::ScriptedDialogs;
using testsupport::ScriptedModalDriver;

namespace {

// A small screen in the style of the module's windows.
class SampleForm : public plat::Form {
    Q_OBJECT
  public:
    SampleForm() {
        setObjectName("F_Sample");
        setCaption("Amostra");
        auto* layout = new QVBoxLayout(this);
        toolBar = new plat::ToolBar("ToolBar1", this);
        gravar = toolBar->addButton("B_Grava", "&Grava", "Gravar e fechar a tela");
        sair = toolBar->addButton("B_Sair", "&Sair", "Fechar a tela");
        toolBar->addStretch();
        layout->addWidget(toolBar);
        nome = new plat::Edit("E_Nome", this);
        cidade = new plat::Edit("E_Cidade", this);
        layout->addWidget(nome);
        layout->addWidget(cidade);
        menu = new plat::PopupMenu("PopupMenu3", this);
        sair1 = menu->addItem("Sair1", "&Sair", "Esc", [this] { sair->click(); });
        setPopupMenu(menu);
        sair->onClick = [this](QWidget&) { closeForm(); };
        gravar->onClick = [this](QWidget&) { setModalResult(plat::mrOk); };
    }
    std::vector<std::string> events;
    bool allowClose = true;

  protected:
    void FormCreate() override { events.push_back("create"); }
    void FormShow() override { events.push_back("show"); }
    void FormActivate() override { events.push_back("activate"); }
    void FormCloseQuery(bool& can) override {
        events.push_back("closequery");
        can = allowClose;
    }
    void FormDestroy() override { destroyed = true; }

  public:
    plat::ToolBar* toolBar;
    plat::SpeedButton* gravar;
    plat::SpeedButton* sair;
    plat::Edit* nome;
    plat::Edit* cidade;
    plat::PopupMenu* menu;
    plat::MenuItem* sair1;
    static inline bool destroyed = false;
};

void pressKey(QWidget* w, Qt::Key key, Qt::KeyboardModifiers m = Qt::NoModifier) {
    QTest::keyClick(w, key, m);
}

}  // namespace

TEST(Form, ModalShowingRunsItsEventsAndReturnsTheResultItLeaves) {
    ScriptedModalDriver driver;
    driver.on("TF_Unused", [](plat::Form&) {});
    driver.on("SampleForm", [](plat::Form& f) {
        auto& s = static_cast<SampleForm&>(f);
        s.allowClose = false;
        s.gravar->click();  // refused by close query: stays open
        EXPECT_TRUE(s.isVisible());
        s.allowClose = true;
        s.gravar->click();
        EXPECT_FALSE(s.isVisible());
    });
    SampleForm::destroyed = false;
    auto* form = plat::Form::create<SampleForm>();
    EXPECT_EQ(form->showModal(), plat::mrOk);
    EXPECT_EQ(form->events,
              (std::vector<std::string>{"create", "show", "activate", "closequery", "closequery"}));
    form->release();
    EXPECT_TRUE(SampleForm::destroyed);
}

TEST(Form, AnUnscriptedModalFormFailsTheTestWithItsCaption) {
    static SampleForm* form = nullptr;
    form = plat::Form::create<SampleForm>();
    EXPECT_NONFATAL_FAILURE(
        {
            ScriptedModalDriver driver;
            EXPECT_EQ(form->showModal(), plat::mrCancel);
        },
        "unscripted modal form: SampleForm \"Amostra\"");
    form->release();
}

TEST(Form, EscClicksTheExitButtonOnlyWhileItsMenuItemIsEnabled) {
    ScriptedModalDriver driver;
    driver.on("SampleForm", [](plat::Form& f) {
        auto& s = static_cast<SampleForm&>(f);
        s.nome->setFocus();
        s.sair1->setEnabled(false);
        pressKey(s.nome, Qt::Key_Escape);
        EXPECT_TRUE(s.isVisible());
        s.sair1->setEnabled(true);
        pressKey(s.nome, Qt::Key_Escape);
        EXPECT_FALSE(s.isVisible());
    });
    auto* form = plat::Form::create<SampleForm>();
    EXPECT_EQ(form->showModal(), plat::mrCancel);
    form->release();
}

TEST(Form, AFailingHandlerReachesTheInstalledHandlerAndTheWindowStaysUsable) {
    ScriptedDialogs dialogs;
    std::vector<QString> handled;
    auto& app = plat::Application::instance();
    const auto saved = app.onException;
    app.onException = [&](const std::exception& e) {
        handled.push_back(QString::fromUtf8(e.what()));
    };

    auto* form = plat::Form::create<SampleForm>();
    form->showForm();
    form->gravar->onClick = [](QWidget&) { throw plat::Error("Falha ao gravar"); };
    testsupport::userClick(form->gravar);
    form->gravar->onClick = [](QWidget&) { throw plat::SilentAbort(); };
    testsupport::userClick(form->gravar);  // ends quietly
    EXPECT_EQ(handled, (std::vector<QString>{"Falha ao gravar"}));
    form->nome->setFocus();
    pressKey(form->nome, Qt::Key_A);
    EXPECT_EQ(form->nome->text(), "a");
    pressKey(form->nome, Qt::Key_Escape);  // the menu still works
    EXPECT_FALSE(form->isVisible());
    app.onException = saved;
    form->release();
}

TEST(Form, KeyPreviewSeesKeysFirstAndMayConsumeThem) {
    auto* form = plat::Form::create<SampleForm>();
    form->setKeyPreview(true);
    std::vector<int> seen;
    form->onKeyPress = [&](plat::Form& f, QChar& key) {
        seen.push_back(key.unicode());
        if (key == QChar(13)) {
            f.selectNext(f.activeControl());
            key = QChar();
        }
        if (key == QLatin1Char('x'))
            key = QChar();
    };
    form->showForm();
    form->nome->setFocus();
    pressKey(form->nome, Qt::Key_X);
    pressKey(form->nome, Qt::Key_B);
    pressKey(form->nome, Qt::Key_Return);
    EXPECT_EQ(form->nome->text(), "b");
    EXPECT_EQ(seen, (std::vector<int>{'x', 'b', 13}));
    EXPECT_EQ(form->activeControl(), form->cidade);
    form->release();
}

TEST(Form, ComponentsAreListedWithTheirKinds) {
    auto* form = plat::Form::create<SampleForm>();
    std::vector<QString> names;
    for (QObject* o : form->components()) {
        if (plat::kindOf(o) == plat::ControlKind::SpeedButton ||
            plat::kindOf(o) == plat::ControlKind::MenuItem) {
            names.push_back(o->objectName());
        }
    }
    EXPECT_EQ(names, (std::vector<QString>{"B_Grava", "B_Sair", "Sair1"}));
    form->release();
}

TEST(Form, TranslatorsFollowTheActiveLanguage) {
    plat::LangDispatcher dispatcher;
    auto* form = plat::Form::create<SampleForm>();
    plat::Translator t(&dispatcher, form);
    t.addString("IDS_0",
                {"Deseja excluir registro?", "Desea borrar el registro?", "Do you delete record?"});
    t.addCaption("B_Sair", {"&Sair", "&Salir", "E&xit"});
    t.addCaption("Sair1", {"&Sair", "&Salir"});
    dispatcher.setActiveLanguage(3);
    EXPECT_EQ(t.str("IDS_0"), "Do you delete record?");
    EXPECT_EQ(form->sair->text(), "E&xit");
    EXPECT_EQ(form->sair1->caption(), "&Sair");  // no English text: Portuguese
    dispatcher.setActiveLanguage(2);
    EXPECT_EQ(form->sair1->caption(), "&Salir");
    dispatcher.setActiveLanguage(9);
    EXPECT_EQ(dispatcher.activeLanguage(), 1);
    form->release();
}

TEST(Form, TimersRunUnderTheGuard) {
    ScriptedDialogs dialogs;
    dialogs.expect("tempo esgotado");
    auto* form = plat::Form::create<SampleForm>();
    auto* timer = new plat::Timer("Timer1", form, 5);
    int ticks = 0;
    timer->onTimer = [&] {
        ++ticks;
        timer->setEnabled(false);
        throw plat::Error("tempo esgotado");
    };
    timer->setEnabled(true);
    QTRY_COMPARE_WITH_TIMEOUT(ticks, 1, 2000);
    form->release();
}

TEST(Form, TheSampleWindowHasTheWhiteToolBarWithNavyCaptions) {
    auto* form = plat::Form::create<SampleForm>();
    form->resize(360, 140);
    form->showForm();
    QApplication::processEvents();
    const QImage shot = form->grab().toImage();
    const QString dir = QDir::temp().filePath("cobranca-shots");
    QDir().mkpath(dir);
    shot.save(dir + "/sample-form.png");
    const QPoint strip = form->toolBar->mapTo(form, QPoint(form->toolBar->width() - 5, 3));
    EXPECT_EQ(shot.pixelColor(strip), QColor(Qt::white));
    // Some caption pixels are navy.
    const QRect button(form->sair->mapTo(form, QPoint(0, 0)), form->sair->size());
    int navy = 0;
    for (int x = button.left(); x < button.right(); ++x) {
        for (int y = button.top(); y < button.bottom(); ++y) {
            const QColor c = shot.pixelColor(x, y);
            if (c.blue() > 90 && c.red() < 60 && c.green() < 60)
                ++navy;
        }
    }
    EXPECT_GT(navy, 10);
    form->release();
}

#include "FormTest.moc"
