#include <QFile>
#include <QPointer>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include "console/U_Consulta_Acompanhamento_Operacional.h"
#include "db/Query.h"
#include "frame/U_DataModule_Library.h"
#include "frame/U_Erro.h"
#include "frame/U_TALDA.h"
#include "frame/forms/U_PesquisaGlobal.h"
#include "frame/forms/U_PesquisaGlobal2.h"
#include "frame/forms/U_PesquisaGlobal5.h"
#include "frame/forms/U_PesquisaGlobal5Report.h"
#include "module/Library.h"
#include "support/FrameFixture.h"
#include "support/Scripted.h"
#include "ui/Clock.h"

using frame::DataModule_Library;

namespace {

class LibraryTest : public testsupport::FrameTest {
  protected:
    bool syncOnSetUp() const override { return false; }

    void writeHostRows(const std::vector<std::tuple<std::string, std::string, int>>& rows) {
        for (const auto& [name, value, order] : rows) {
            sql("insert into talda.talda_session (name, c_value, n_value) values ('" + name +
                "', '" + value + "', " + std::to_string(order) + ")");
        }
    }
    void sync() { DBSync(nullptr, conn.get(), nullptr); }
};

}  // namespace

TEST_F(LibraryTest, DBSyncTakesOverTheHostsParametersAndLanguage) {
    writeHostRows({{"*BDE*LANGUAGE", "3", 3},
                   {"*BDE*DEFAULT COMPANY", "7", 2},
                   {"*BDE*SERVER NAME", "db.example", 1},
                   {"*BDE*X*BDE*Y", "twice", 4},
                   {"*BDE*DEFAULT COMPANY", "8", 5},
                   {"OTHER", "kept", 6}});
    sync();
    EXPECT_EQ(DataModule_Library->siLangDispatcher_Main.activeLanguage(), 3);
    const plat::Database& db = *DataModule_Library->Database1;
    EXPECT_EQ(db.params(), (QStringList{"SERVER NAME=db.example", "DEFAULT COMPANY=7", "LANGUAGE=3",
                                        "XY=twice", "DEFAULT COMPANY=8"}));
    EXPECT_EQ(db.paramValue("DEFAULT COMPANY"), "7");
    EXPECT_TRUE(db.isAttached());
    EXPECT_EQ(sql("select count(*) from talda.talda_session"),
              "1");  // only the row that was not ours

    // A second hand-over without rows leaves no parameters and Portuguese.
    sync();
    EXPECT_TRUE(DataModule_Library->Database1->params().isEmpty());
    EXPECT_EQ(DataModule_Library->siLangDispatcher_Main.activeLanguage(), 1);
    writeHostRows({{"*BDE*LANGUAGE", "x", 1}});
    sync();
    EXPECT_EQ(DataModule_Library->siLangDispatcher_Main.activeLanguage(), 1);
}

TEST_F(LibraryTest, AQueryBeforeDBSyncConnectsAndSetsTheSessionUp) {
    plat::Database& db = *DataModule_Library->Database1;
    EXPECT_FALSE(db.connected());
    db.setParams({"SERVER NAME=" + qEnvironmentVariable("PGHOST"),
                  "PORT=" + qEnvironmentVariable("PGPORT"),
                  "DATABASE NAME=" + QString::fromStdString(testDb->name()),
                  "USER NAME=" + qEnvironmentVariable("PGUSER"), "DEFAULT COMPANY=7"});
    EXPECT_EQ(frame::CurrentCompany().toInt(), 7);
    EXPECT_TRUE(db.connected());
    EXPECT_FALSE(db.isAttached());
    plat::Query role;
    role.sql().setText("select current_user as r");
    role.open();
    EXPECT_EQ(role.fieldByName("r").asString(), "talda_user");
}

TEST_F(LibraryTest, TheModalConsoleRefusesWhenTheClocksDisagreeByMoreThanThreeHours) {
    sync();
    const QDateTime server = frame::ServerNow();
    struct Case {
        int offsetSeconds;
        bool shown;
    } cases[] = {{-(3 * 3600 + 60), false},
                 {3 * 3600 + 60, false},
                 {-(2 * 3600 + 59 * 60), true},
                 {2 * 3600 + 59 * 60, true}};
    for (const Case& c : cases) {
        testsupport::ScriptedDialogs dialogs;
        testsupport::ScriptedModalDriver driver;
        int shown = 0;
        driver.on("TF_Consulta_Acompanhamento_Operacional", [&](plat::Form& f) {
            ++shown;
            f.closeForm();
        });
        if (!c.shown)
            dialogs.expect("Data/hora do servidor é muito diferente do computador local.");
        plat::Clock::setFixed(server.addSecs(c.offsetSeconds));
        Ex_F_Consulta_Acompanhamento_Operacional(nullptr, true);
        EXPECT_EQ(shown, c.shown ? 1 : 0) << c.offsetSeconds;
    }
    plat::Clock::setFixed({});
}

TEST_F(LibraryTest, TheModelessConsoleIsShownWhateverTheClocksSay) {
    sync();
    plat::Clock::setFixed(frame::ServerNow().addDays(2));
    Ex_F_Consulta_Acompanhamento_Operacional(nullptr, false);
    ASSERT_NE(console::F_Consulta_Acompanhamento_Operacional, nullptr);
    EXPECT_TRUE(console::F_Consulta_Acompanhamento_Operacional->isVisible());
    console::F_Consulta_Acompanhamento_Operacional->release();
    plat::Clock::setFixed({});
}

TEST_F(LibraryTest, LibExitLeavesTheReportLookupForTheUnload) {
    sync();
    forms::F_PesquisaGlobal5Report->hide();  // made by its first use
    LibExit();
    EXPECT_EQ(DataModule_Library, nullptr);
    EXPECT_NE(forms::F_PesquisaGlobal5Report, nullptr);
    frame::libraryUnload();
    EXPECT_EQ(forms::F_PesquisaGlobal5Report, nullptr);
    frame::libraryLoad();  // for the fixture's own release
}

// The look-up dialogs cost the start-up nothing: each is made on its first
// use, once, and LibExit frees the three it owns (the report look-up goes with
// the application's owner).
TEST_F(LibraryTest, TheLookupDialogsAreMadeOnFirstUseAndLibExitFreesThem) {
    sync();
    EXPECT_TRUE(forms::F_PesquisaGlobal == nullptr);
    EXPECT_TRUE(forms::F_PesquisaGlobal2 == nullptr);
    EXPECT_TRUE(forms::F_PesquisaGlobal5 == nullptr);
    EXPECT_TRUE(forms::F_PesquisaGlobal5Report == nullptr);

    std::vector<QPointer<plat::Form>> made{
        forms::F_PesquisaGlobal.get(), forms::F_PesquisaGlobal2.get(),
        forms::F_PesquisaGlobal5.get(), forms::F_PesquisaGlobal5Report.get()};
    EXPECT_EQ(made[0]->objectName(), "F_PesquisaGlobal");
    EXPECT_EQ(forms::F_PesquisaGlobal.get(), made[0]);  // made once
    EXPECT_EQ(made[1]->objectName(), "F_PesquisaGlobal2");
    EXPECT_EQ(made[2]->objectName(), "F_PesquisaGlobal5");

    LibExit();
    EXPECT_TRUE(forms::F_PesquisaGlobal == nullptr);
    EXPECT_TRUE(made[0].isNull() && made[1].isNull() && made[2].isNull());
    EXPECT_FALSE(made[3].isNull());
    sync();
}

// A loader keeps the library in memory across dlclose, so a second load runs
// no start-up: the calls after LibExit start the shared objects again.
TEST_F(LibraryTest, AfterLibExitDBSyncStartsTheSharedObjectsAgain) {
    sync();
    LibExit();
    forms::TF_PesquisaGlobal5Report* report = forms::F_PesquisaGlobal5Report;
    writeHostRows({{"*BDE*LANGUAGE", "2", 1}});
    sync();
    ASSERT_NE(DataModule_Library, nullptr);
    EXPECT_NE(frame::F_Erro, nullptr);
    EXPECT_EQ(forms::F_PesquisaGlobal5Report, report);  // left alive by LibExit
    EXPECT_EQ(DataModule_Library->siLangDispatcher_Main.activeLanguage(), 2);
    EXPECT_TRUE(DataModule_Library->Database1->isAttached());
    EXPECT_TRUE(frame::ServerNow().isValid());
}

TEST_F(LibraryTest, AnEntryPointCalledAfterLibExitWithoutDBSyncConnectsByItself) {
    sync();
    LibExit();
    const std::pair<const char*, QString> settings[] = {
        {"COBRANCA_DB_SERVER", qEnvironmentVariable("PGHOST")},
        {"COBRANCA_DB_PORT", qEnvironmentVariable("PGPORT")},
        {"COBRANCA_DB_NAME", QString::fromStdString(testDb->name())},
        {"COBRANCA_DB_USER", qEnvironmentVariable("PGUSER")},
    };
    for (const auto& [name, value] : settings)
        qputenv(name, value.toUtf8());
    testsupport::ScriptedModalDriver driver;
    int shown = 0;
    driver.on("TF_Consulta_Acompanhamento_Operacional", [&](plat::Form& f) {
        ++shown;
        f.closeForm();
    });
    Ex_F_Consulta_Acompanhamento_Operacional(nullptr, true);
    for (const auto& setting : settings)
        qunsetenv(setting.first);
    EXPECT_EQ(shown, 1);
    ASSERT_NE(DataModule_Library, nullptr);
    EXPECT_TRUE(DataModule_Library->Database1->connected());
    EXPECT_FALSE(DataModule_Library->Database1->isAttached());
}

TEST(GridLocalizer, ReadsTheHostsTranslationFileInItsCodePage) {
    QTemporaryDir dir;
    const QString path = dir.filePath("traducaodevexpress.ini");
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(
        "; grid captions\r\n[PTB]\rsdxOpcoes=Op\xe7\xf5"
        "es \x80\n\nsem igual\r\n[ENU]\nsdxOpcoes=Options");
    f.close();
    frame::GridLocalizer l;
    ASSERT_TRUE(l.loadFromFile(path));
    EXPECT_EQ(l.texts.value("PTB/sdxOpcoes"), QStringLiteral("Opções €"));
    EXPECT_EQ(l.texts.value("ENU/sdxOpcoes"), "Options");
    EXPECT_EQ(l.texts.size(), 2);
    EXPECT_FALSE(l.loadFromFile(dir.filePath("nao-ha.ini")));
}
