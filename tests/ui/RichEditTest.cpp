// The data-aware rich edit: several lines, plain text in the field, typing
// puts the record in edit, a read-only field refuses.
#include <QApplication>
#include <QClipboard>
#include <QMimeData>
#include <QTest>
#include <QVBoxLayout>

#include <gtest/gtest.h>

#include "support/MemoryDataSet.h"
#include "ui/Form.h"
#include "ui/RichEdit.h"

namespace {

class RichEditTest : public ::testing::Test {
  protected:
    void SetUp() override {
        ds.open();
        form = plat::Form::create<plat::Form>();
        auto* layout = new QVBoxLayout(form);
        edit = new plat::DBRichEdit("DBRichEdit1", form);
        edit->setDataField(&source, "COMENTARIO");
        layout->addWidget(edit);
        form->showForm();
        ASSERT_TRUE(QTest::qWaitForWindowActive(form));
    }
    void TearDown() override { form->release(); }

    testsupport::MemoryDataSet ds{
        {{"ID", 20}, {"COMENTARIO", 25}},
        {{QString("1"), QString("Primeira linha\nSegunda")}, {QString("2"), std::nullopt}}};
    plat::DataSource source{&ds};
    plat::Form* form = nullptr;
    plat::DBRichEdit* edit = nullptr;
};

}  // namespace

TEST_F(RichEditTest, ShowsTheFieldAndWritesWhatIsTypedAsPlainText) {
    EXPECT_EQ(plat::kindOf(edit), plat::ControlKind::DBRichEdit);
    EXPECT_TRUE(plat::isDataAwareKind(plat::kindOf(edit)));
    EXPECT_EQ(edit->text(), QStringLiteral("Primeira linha\nSegunda"));
    ds.next();
    EXPECT_EQ(edit->text(), QString());

    // Typing puts the record in edit; Enter is a new line; leaving writes the field.
    edit->setFocus();
    QTest::keyClicks(edit, QStringLiteral("Um"));
    EXPECT_EQ(ds.state(), plat::DataSet::State::Edit);
    QTest::keyClick(edit, Qt::Key_Return);
    QTest::keyClicks(edit, QStringLiteral("Dois"));
    EXPECT_TRUE(ds.fieldByName("COMENTARIO").isNull());  // not yet
    edit->runExit();
    EXPECT_EQ(ds.fieldByName("COMENTARIO").asString(), QStringLiteral("Um\nDois"));

    // Pasted formatting is dropped; a post takes what is being typed.
    auto* mime = new QMimeData;
    mime->setHtml(QStringLiteral("<b>negrito</b>"));
    mime->setText(QStringLiteral("negrito"));
    QApplication::clipboard()->setMimeData(mime);
    edit->moveCursor(QTextCursor::End);
    edit->paste();
    EXPECT_FALSE(edit->toHtml().contains(QStringLiteral("font-weight:700")));
    ds.post();
    EXPECT_EQ(ds.fieldByName("COMENTARIO").asString(), QStringLiteral("Um\nDoisnegrito"));
}

TEST_F(RichEditTest, AReadOnlyFieldRefusesTheKeys) {
    ds.fieldByName("COMENTARIO").setReadOnly(true);
    edit->setFocus();
    QTest::keyClicks(edit, QStringLiteral("x"));
    EXPECT_EQ(ds.state(), plat::DataSet::State::Browse);
    EXPECT_EQ(edit->text(), QStringLiteral("Primeira linha\nSegunda"));
}
