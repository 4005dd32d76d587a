#include <QLineEdit>
#include <QTest>
#include <QVBoxLayout>

#include <gtest/gtest.h>

#include "frame/NumEdit.h"
#include "support/Scripted.h"
#include "ui/Form.h"

using frame::TNumEdit;

namespace {

class NumEditTest : public ::testing::Test {
  protected:
    void SetUp() override {
        form = plat::Form::create<plat::Form>();
        auto* layout = new QVBoxLayout(form);
        num = new TNumEdit("NumEdit1", form);
        other = new QLineEdit(form);
        layout->addWidget(num);
        layout->addWidget(other);
        form->showForm();
        ASSERT_TRUE(QTest::qWaitForWindowActive(form));
    }
    void TearDown() override { form->release(); }

    // Focuses the control, puts a text in it and the caret at a place.
    void start(const QString& text, int caret) {
        num->setFocus();
        num->setText(text);
        num->setCursorPosition(caret);
    }

    testsupport::ScriptedDialogs dialogs;  // counts the beeps
    plat::Form* form = nullptr;
    TNumEdit* num = nullptr;
    QLineEdit* other = nullptr;
};

}  // namespace

TEST_F(NumEditTest, WithTwoDecimalsAThirdIsRefusedAtTheEnd) {
    num->setFocus();
    EXPECT_EQ(num->text(), "0,00");
    EXPECT_EQ(num->selectedText(), "0,00");  // typing replaces it
    QTest::keyClicks(num, "12,345");
    EXPECT_EQ(num->text(), "12,34");
    EXPECT_EQ(dialogs.beeps, 1);
    EXPECT_NEAR(double(num->Value()), 12.34, 1e-12);
}

TEST_F(NumEditTest, MinusTogglesTheSignAndNothingGoesBeforeIt) {
    num->setValue(15);
    num->setFocus();
    QTest::keyClick(num, Qt::Key_End);
    QTest::keyClick(num, '-');
    EXPECT_EQ(num->text(), "-15,00");
    EXPECT_EQ(num->Value(), -15);
    EXPECT_EQ(num->cursorPosition(), 6);  // still after the same digits
    QTest::keyClick(num, Qt::Key_Home);
    QTest::keyClick(num, '7');
    EXPECT_EQ(num->text(), "-15,00");
    EXPECT_EQ(dialogs.beeps, 1);
    QTest::keyClick(num, '-');
    EXPECT_EQ(num->text(), "15,00");
    EXPECT_EQ(num->Value(), 15);

    // With the whole text selected the sign starts a new number; zero has none to toggle.
    num->selectAll();
    QTest::keyClicks(num, "-3");
    EXPECT_EQ(num->Value(), -3);
    start("0,00", 4);
    QTest::keyClick(num, '-');
    EXPECT_EQ(num->text(), "0,00");
}

TEST_F(NumEditTest, KeyRules) {
    struct Case {
        const char* text;
        int caret;
        int decimals;
        const char* keys;
        const char* after;
        int beeps;
    };
    const Case cases[] = {
        {"12", 2, 0, ",", "12", 1},         // no decimals, no separator
        {"12", 2, 2, "a", "12", 1},         // not a number's key
        {"12", 2, 2, ".", "12,", 0},        // a point is the decimal comma
        {"12345", 2, 2, ",", "12,34", 0},   // what follows becomes at most two decimals
        {"12,34", 0, 2, ",", "12,34", 0},   // a second separator only moves the caret…
        {"12,34", 0, 2, ",9", "12,93", 0},  // …after the first
        {"12,34", 3, 2, "9", "12,93",
         0},                              // a digit in complete decimals takes the last one's place
        {"12,3", 4, 2, "4", "12,34", 0},  // decimals not complete yet
        {"1.234,5", 7, 2, "6", "1.234,56", 0},
    };
    for (const Case& c : cases) {
        dialogs.beeps = 0;
        num->setDecimals(c.decimals);
        start(c.text, c.caret);
        QTest::keyClicks(num, c.keys);
        EXPECT_EQ(num->text(), c.after) << c.text << " + " << c.keys;
        EXPECT_EQ(dialogs.beeps, c.beeps) << c.text << " + " << c.keys;
    }
    // Backspace still works in complete decimals.
    start("12,34", 5);
    QTest::keyClick(num, Qt::Key_Backspace);
    EXPECT_EQ(num->text(), "12,3");
}

TEST_F(NumEditTest, AValueOutOfRangeKeepsTheFocus) {
    int calls = 0;
    num->OnOutOfRange = [&](QWidget&) { ++calls; };
    num->setMinValue(1);  // with a maximum of 0: both bounds apply, so nothing is in range
    num->setValue(5);
    num->setFocus();
    other->setFocus();
    EXPECT_EQ(form->activeControl(), num);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(num->selectedText(), num->text());

    num->setMaxValue(10);
    other->setFocus();
    EXPECT_EQ(form->activeControl(), other);
    EXPECT_EQ(calls, 1);

    num->setValue(11);
    num->OnOutOfRange = nullptr;  // a beep instead
    num->setFocus();
    other->setFocus();
    EXPECT_EQ(form->activeControl(), num);
    EXPECT_EQ(dialogs.beeps, 1);
}

TEST_F(NumEditTest, PaintsTheNumberFormattedWhileTheTextStaysPlain) {
    num->setValue(1234567.5);
    EXPECT_EQ(num->text(), "1234567,50");
    EXPECT_EQ(num->paintedText(), "1.234.567,50");
    EXPECT_FALSE(num->grab().isNull());  // paints it
    num->setShowSeparator(false);
    EXPECT_EQ(num->paintedText(), "1234567,50");
    num->setShowSeparator(true);
    num->setValue(-1234.5);
    EXPECT_EQ(num->paintedText(), "-1.234,50");
    num->setDecimals(0);
    EXPECT_EQ(num->text(), "-1235");  // the text follows the decimals
    num->setText("R$ 1.234,5");
    EXPECT_NEAR(double(num->Value()), 1234.5, 1e-12);
    num->setText("NumEdit1");  // the placeholder of a control never given a value
    EXPECT_EQ(num->Value(), 0);
    num->setText("-0");
    EXPECT_EQ(num->paintedText(), "0");
}
