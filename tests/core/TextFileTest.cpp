#include <gtest/gtest.h>

#include "core/TextFile.h"

TEST(TextFile, EveryLineEndEndsALine) {
    struct Case {
        QByteArray bytes;
        QList<QByteArray> lines;
    };
    const Case cases[] = {
        {"", {}},
        {"a", {"a"}},
        {"a\r\nb\r\n", {"a", "b"}},
        {"a\rb\rc", {"a", "b", "c"}},
        {"a\nb\r\nc\rd\n", {"a", "b", "c", "d"}},
        {"a\r\n\r\nb", {"a", "", "b"}},
        {"a\n\rb", {"a", "", "b"}},
        {"\r\n", {""}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(plat::splitLines(c.bytes), c.lines) << c.bytes.toStdString();
}

TEST(TextFile, Windows1252RoundTripsItsWholeCodePage) {
    QByteArray all;
    for (int b = 0; b < 256; ++b)
        all.append(static_cast<char>(b));
    const QString text = plat::fromWindows1252(all);
    EXPECT_EQ(text[0x80], QChar(0x20AC));  // euro sign, not a C1 control
    EXPECT_EQ(text[0x96], QChar(0x2013));
    EXPECT_EQ(text[0xE7], QChar(u'ç'));
    EXPECT_TRUE(plat::fitsWindows1252(text));
    EXPECT_EQ(plat::toWindows1252(text), all);
}

TEST(TextFile, Windows1252MarksWhatItCannotHold) {
    const QString text = QString::fromUtf8("a€☃b");
    EXPECT_FALSE(plat::fitsWindows1252(text));
    EXPECT_EQ(plat::toWindows1252(text), QByteArray("a\x80?b"));
}
