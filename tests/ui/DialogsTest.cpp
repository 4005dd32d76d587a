#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include "support/Scripted.h"
#include "ui/Dialogs.h"

using testsupport::ScriptedDialogs;

TEST(ScriptedDialogs, AnswersExpectedPromptsAndLogsThem) {
    ScriptedDialogs dialogs;
    dialogs.expect("Confirma?", plat::mrNo).expectInput("Quantidade", QStringLiteral("12"));
    EXPECT_EQ(plat::messageDlg("Confirma?", plat::MsgType::Confirmation, plat::Btn::YesNo),
              plat::mrNo);
    EXPECT_EQ(plat::inputBox("Lote", "Quantidade:", "1"), "12");
    ASSERT_EQ(dialogs.log.size(), 2u);
    EXPECT_EQ(dialogs.log[0].type, plat::MsgType::Confirmation);
}

TEST(ScriptedDialogs, AnUnscriptedPromptFailsTheTestQuotingIt) {
    EXPECT_NONFATAL_FAILURE(
        {
            ScriptedDialogs dialogs;
            dialogs.expect("Confirma?", plat::mrNo);
            plat::messageDlg("Confirma?", plat::MsgType::Confirmation, plat::Btn::YesNo);
            plat::showMessage("Registro gravado.");
        },
        "unscripted prompt: Registro gravado.");
    EXPECT_NONFATAL_FAILURE(
        {
            ScriptedDialogs dialogs;
            dialogs.expect("Nunca mostrado");
        },
        "expected prompt never shown: Nunca mostrado");
}

TEST(ScriptedDialogs, SaveDialogAddsTheDefaultExtension) {
    ScriptedDialogs dialogs;
    dialogs.expectSaveFile(QStringLiteral("/tmp/lista")).expectSaveFile(std::nullopt);
    plat::FileDialogOptions o;
    o.defaultExt = "xlsx";
    ASSERT_TRUE(plat::Dialogs::current().saveFile(o));
    EXPECT_EQ(o.fileName, "/tmp/lista.xlsx");
    EXPECT_FALSE(plat::Dialogs::current().saveFile(o));
    EXPECT_EQ(plat::qtFilter("Excel XLSX (*.xlsx)|*.XLSX|Excel XLS (*.xls)|*.XLS"),
              "Excel XLSX (*.xlsx) (*.XLSX);;Excel XLS (*.xls) (*.XLS)");
}
