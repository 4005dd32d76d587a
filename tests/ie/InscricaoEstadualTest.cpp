#include <gtest/gtest.h>

#include <QSet>

#include "ie/InscricaoEstadual.h"

using plat::ConsisteInscricaoEstadual;

namespace {

// Sample registrations the states publish with their check-digit rules.
struct Sample {
    const char* uf;
    const char* inscricao;
};

const Sample kSamples[] = {
    {"AC", "0100482300112"},
    {"AL", "240000048"},
    {"AP", "030123459"},
    {"AM", "999999990"},
    {"AM", "100000010"},
    {"BA", "12345663"},
    {"BA", "61234557"},
    {"BA", "100000306"},
    {"BA", "162345651"},
    {"BA", "123456748"},
    {"CE", "060000015"},
    {"DF", "0730000100109"},
    {"ES", "999999990"},
    {"GO", "109876547"},
    {"GO", "110010000"},
    {"MA", "120000385"},
    {"MT", "00130000019"},
    {"MS", "280000006"},
    {"MS", "280405383"},
    {"MG", "0623079040081"},
    {"PA", "159999995"},
    {"PB", "060000015"},
    {"PR", "1234567850"},
    {"PE", "032141840"},
    {"PE", "18100100000049"},
    {"PI", "012345679"},
    {"RJ", "99999993"},
    {"RN", "200400401"},
    {"RN", "2000400400"},
    {"RS", "2243658792"},
    {"RO", "101625213"},
    {"RO", "00000000625213"},
    {"RR", "240066281"},
    {"SC", "251040852"},
    {"SP", "110042490114"},
    {"SE", "271234563"},
    {"TO", "29010227836"},
    {"TO", "290227836"},
    // Registrations in use, with other leading digits and the rarer branches.
    {"AC", "0172030964575"},
    {"AL", "248440950"},
    {"AL", "248100351"},
    {"BA", "74694200"},
    {"DF", "0716109443382"},
    {"GO", "101199961"},
    {"RJ", "10022002"},
    {"RR", "240061536"},
    {"TO", "32034106890"},
};

}  // namespace

TEST(InscricaoEstadual, PublishedSamplesPassAndAChangedDigitFails) {
    QSet<QString> states;
    for (const auto& s : kSamples) {
        QString number = QString::fromLatin1(s.inscricao);
        EXPECT_EQ(ConsisteInscricaoEstadual(number, s.uf), 0) << s.uf << " " << s.inscricao;
        const qsizetype last = number.size() - 1;
        number[last] = QChar('0' + (number[last].digitValue() + 1) % 10);
        EXPECT_EQ(ConsisteInscricaoEstadual(number, s.uf), 1) << s.uf << " " << s.inscricao;
        states.insert(QString::fromLatin1(s.uf));
    }
    EXPECT_EQ(states.size(), 27);
}

TEST(InscricaoEstadual, FormatsStatesAndExemption) {
    EXPECT_EQ(ConsisteInscricaoEstadual("01.004.823/001-12", "AC"), 0);
    EXPECT_EQ(ConsisteInscricaoEstadual("110.042.490.114", "sp"), 0);
    EXPECT_EQ(ConsisteInscricaoEstadual("P-01100424.3/002", "SP"), 0);  // rural producer
    EXPECT_EQ(ConsisteInscricaoEstadual("P-01100424.4/002", "SP"), 1);
    EXPECT_EQ(ConsisteInscricaoEstadual("P-01100424.3/002", "PR"), 1);
    EXPECT_EQ(ConsisteInscricaoEstadual("130000019", "MT"), 0);  // zeros on the left omitted
    EXPECT_EQ(ConsisteInscricaoEstadual("110094402-1", "GO"), 1);
    EXPECT_EQ(ConsisteInscricaoEstadual("11094402-0", "GO"), 0);  // the one with two digits
    EXPECT_EQ(ConsisteInscricaoEstadual("11094402-1", "GO"), 0);
    EXPECT_EQ(ConsisteInscricaoEstadual("ISENTO", "SP"), 0);
    EXPECT_EQ(ConsisteInscricaoEstadual(" isento ", "XX"), 0);
    EXPECT_EQ(ConsisteInscricaoEstadual("110042490114", "XX"), 1);
    EXPECT_EQ(ConsisteInscricaoEstadual("110042490114", ""), 1);
    EXPECT_EQ(ConsisteInscricaoEstadual("", "SP"), 1);
    EXPECT_EQ(ConsisteInscricaoEstadual("11004249011", "SP"), 1);    // too short
    EXPECT_EQ(ConsisteInscricaoEstadual("1100424901140", "SP"), 1);  // too long
    EXPECT_EQ(ConsisteInscricaoEstadual("1100424901A4", "SP"), 1);
}
