// Utility and tax codes of the collection layout: the modulus a code asks
// for, its decoding into blocks, amount and due date, the typed blocks.
#include <gtest/gtest.h>

#include "frame/Rotinas.h"
#include "payment/CodBarFEBRABAN.h"

using namespace payment;

namespace {

// Check digits worked out in public documents.
struct DigitoPublicado {
    const char* fonte;
    const char* numero;
    int modulo;
    int digito;
};

// The second row by hand: weights 2 to 9 run from the right and start again, so the ten fives add
// up to 5 x 49 = 245. That leaves 3 when divided by 11, and 11 - 3 = 8.
const DigitoPublicado kDigitos[] = {
    {"FEBRABAN, Layout Padrão de Arrecadação/Recebimento com Utilização do Código de Barras, "
     "módulo 10",
     "01230067896", 10, 3},
    {"mgitech blog, O que é o código de barras Febraban, módulo 11", "5555555555", 11, 8},
};

// monta and the block checks below build what they expect with this same function, so they rely on
// the digits fixed here.
TEST(CodBarFEBRABAN, PublishedCheckDigits) {
    for (const DigitoPublicado& d : kDigitos) {
        SCOPED_TRACE(d.fonte);
        EXPECT_EQ(frame::CheckDigitMod10Mod11(QString::fromLatin1(d.numero), d.modulo), d.digito);
    }
}

// Codes of real bills as printed under their bar codes, with the four
// blocks of their 48-digit line.
struct CodigoPublicado {
    const char* fonte;
    const char* codigo;
    // Each 11 digits of the code followed by their own check digit. In the first row 83620000000
    // gets a 5, because its modulus 10 sum is 15 and 5 more reach 20.
    const char* linha;
    // Digits 5 to 15 of the code read as cents: 00000006678 is 66.78.
    const char* valor;
};

const CodigoPublicado kCodigos[] = {
    {"electricity bill specimen reproduced by public slip validators (R$ 66,78, modulus 10)",
     "83620000000667800481001809756573100158963608",
     "836200000005667800481000180975657313001589636081", "66.78"},
    {"utility bill of the public \"anatomia do código de barras\" references (R$ 143,59)",
     "84670000001435900240200240500024384221010811",
     "846700000017435900240209024050002435842210108119", "143.59"},
    {"collection slip printed as 85890000460-9 52460179160-5 60759305086-5 83148300001-0 "
     "(modulus 11)",
     "85890000460524601791606075930508683148300001",
     "858900004609524601791605607593050865831483000010", "46052.46"},
};

TEST(CodBarFEBRABAN, PublishedCodesDecode) {
    for (const CodigoPublicado& p : kCodigos) {
        SCOPED_TRACE(p.fonte);
        TCodBarFEBRABAN r;
        // An empty string means accepted; a refusal returns its message. ASSERT stops here because
        // the checks below read what the call put in r.
        ASSERT_EQ(DecodificaCodBarFEBRABAN(QString::fromLatin1(p.codigo), QDate(2000, 1, 1), r),
                  QString());
        EXPECT_EQ(r.linhaDigitavel(), QString::fromLatin1(p.linha));
        EXPECT_EQ(r.Valor.toPlainString(), QString::fromLatin1(p.valor));
        // Positions 20 to 27 hold other digits that form no calendar date: 10018097 in the first
        // code would be month 80, so the due date stays null.
        EXPECT_FALSE(r.DataVencimento.isValid());  // these carry no date
        std::array<QString, 4> blocos;
        for (int i = 0; i < 4; ++i)
            blocos[size_t(i)] = r.linhaDigitavel().mid(i * 12, 12);
        // The line just produced, cut into blocks, must pass the check for typed blocks and lead
        // back to the same 44 digits.
        for (int i = 0; i < 4; ++i)
            EXPECT_EQ(ChecaBlocoLinha(blocos, i), ResultadoBloco::Valido);
        EXPECT_EQ(CodigoDosBlocos(blocos), QString::fromLatin1(p.codigo));
    }
}

// A code from its first three digits, its value in cents (11) and the
// rest (29, position 16 on), its general digit computed.
QString monta(const char* inicio, const char* centavos, const char* resto) {
    // The 0 keeps the place of the general digit, fourth in the code, until the other 43 are
    // known: 3 + 1 + 11 + 29 = 44.
    QString c = QString::fromLatin1(inicio) + u'0' + QString::fromLatin1(centavos) +
                QString::fromLatin1(resto);
    EXPECT_EQ(c.size(), 44);
    // The digit is worked over the code without its own place, left(3) plus mid(4). ModuloCodBar
    // is asked while the placeholder is still in, which works as long as the modulus does not hang
    // on the fourth digit.
    c[3] = QChar(u'0' + frame::CheckDigitMod10Mod11(c.left(3) + c.mid(4), ModuloCodBar(c)));
    return c;
}

struct CasoDecodifica {
    const char* nome;
    QString codigo;
    QDate emissao;
    int modulo;
    QDate vencimento;  // null: none
    const char* valor;
};

TEST(CodBarFEBRABAN, ModulusDateAndValue) {
    // segment digit, date at 20-27 unless the second digit is "6" (24-31)
    const QDate em(2026, 1, 1);
    // In these cases the third digit picks the modulus (6 and 7 give 10, 8 gives 11) and the
    // second the place of the date. In the last one positions 24 to 31 read 03150000, month 00, so
    // no due date comes out. Trailing zeros of the value are dropped: 00000000150 cents is "1.5".
    const CasoDecodifica casos[] = {
        {"modulus 11, date at 20",
         monta("818", "00000000150",
               "0001"
               "20270315"
               "00000000000000000"),
         em, 11, QDate(2027, 3, 15), "1.5"},
        {"second digit 6: date at 24",
         monta("868", "00000012345",
               "00000000"
               "20261231"
               "0000000000000"),
         em, 11, QDate(2026, 12, 31), "123.45"},
        {"modulus 10 by the 7",
         monta("817", "00000099999",
               "0001"
               "20270101"
               "00000000000000000"),
         em, 10, QDate(2027, 1, 1), "999.99"},
        {"modulus 10 by the 6",
         monta("816", "00000000001",
               "0001"
               "20270101"
               "00000000000000000"),
         em, 10, QDate(2027, 1, 1), "0.01"},
        {"date before the emission dropped",
         monta("818", "00000000150",
               "0001"
               "20251231"
               "00000000000000000"),
         em, 11, QDate(), "1.5"},
        {"not a date",
         monta("818", "00000000150",
               "0001"
               "99999999"
               "00000000000000000"),
         em, 11, QDate(), "1.5"},
        {"second digit 6 ignores 20-27",
         monta("868", "00000000150",
               "0001"
               "20270315"
               "00000000000000000"),
         em, 11, QDate(), "1.5"},
    };
    for (const CasoDecodifica& c : casos) {
        SCOPED_TRACE(c.nome);
        ASSERT_EQ(c.codigo.size(), 44);
        EXPECT_EQ(ModuloCodBar(c.codigo), c.modulo);
        TCodBarFEBRABAN r;
        ASSERT_EQ(DecodificaCodBarFEBRABAN(c.codigo, c.emissao, r), QString());
        EXPECT_EQ(r.DataVencimento, c.vencimento);
        // The separate date check must agree with the decoding: true exactly when a due date came
        // out.
        EXPECT_EQ(ValidaVencimentoCodBar(c.codigo, c.emissao), c.vencimento.isValid());
        EXPECT_EQ(r.Valor.toPlainString(), QString::fromLatin1(c.valor));
        EXPECT_EQ(r.linhaDigitavel().size(), 48);
        for (int i = 0; i < 4; ++i) {
            const QString bloco = r.linhaDigitavel().mid(i * 12, 12);
            // The block digits follow the modulus of the whole code, as the general digit does.
            EXPECT_EQ(frame::CheckDigitMod10Mod11(bloco.left(11), c.modulo),
                      bloco[11].digitValue());
        }
    }
}

TEST(CodBarFEBRABAN, Refusals) {
    const QString bom = QStringLiteral("83620000000667800481001809756573100158963608");
    QString digitoErrado = bom;
    digitoErrado[3] = u'1';
    struct {
        const char* nome;
        QString codigo;
        // Part of the message is enough, as it is looked for with contains. An accepted code
        // returns an empty string, which holds none of these and fails the row.
        const char* recusa;
    } casos[] = {
        {"45 characters", bom + "0", "Quantidade de dígitos do Código de Barra Incorreta!"},
        {"general digit", digitoErrado, "Dígito Verificador não confere!"},
        {"43 characters: only its digit refuses", bom.left(43), "Dígito Verificador não confere!"},
        {"a bank slip", QStringLiteral("00193373700000001000500940144816060680935031"),
         "conta de consumo ou tributo"},
        {"empty", QString(), "conta de consumo ou tributo"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        TCodBarFEBRABAN r;
        EXPECT_TRUE(
            DecodificaCodBarFEBRABAN(c.codigo, QDate(), r).contains(QString::fromUtf8(c.recusa)));
    }
    // A 43-character code whose digit matches the zeros it lacks passes.
    QString curto = monta("818", "00000000150", "00000000000000000000000000000").left(43);
    // Cutting the last zero moves the remaining digits to other weights, so the digit from monta
    // is worked again over the 42 that are left, with modulus 11 because the third digit is 8.
    curto[3] = QChar(u'0' + frame::CheckDigitMod10Mod11(curto.left(3) + curto.mid(4), 11));
    TCodBarFEBRABAN r;
    EXPECT_EQ(DecodificaCodBarFEBRABAN(curto, QDate(), r), QString());
    // 43 - 33 leaves ten digits for block 4, and its check digit makes eleven instead of twelve.
    EXPECT_EQ(r.linhaDigitavelBloco4.size(), 11);
    EXPECT_FALSE(ValidaVencimentoCodBar(curto, QDate()));
}

TEST(CodBarFEBRABAN, TypedBlocks) {
    const QString linha = QStringLiteral("836200000005667800481000180975657313001589636081");
    const auto bloco = [&](int i) { return linha.mid(i * 12, 12); };
    using B = std::array<QString, 4>;
    // Block 2 is 667800481000; ending it in 9 keeps the length right and spoils only the check
    // digit.
    QString errado = bloco(1);
    errado[11] = u'9';
    // The index counts from 0, so 1 is block 2. A full block 2 is refused with Bloco1 while block
    // 1 is empty or short, yet block 3 passes with block 2 still empty: only block 1 has to come
    // first.
    struct {
        const char* nome;
        B blocos;
        int indice;
        ResultadoBloco esperado;
    } casos[] = {
        {"empty block", B{bloco(0), QString(), {}, {}}, 1, ResultadoBloco::Ignora},
        {"eleven digits", B{bloco(0).left(11), {}, {}, {}}, 0, ResultadoBloco::Tamanho},
        {"block 2 before block 1", B{QString(), bloco(1), {}, {}}, 1, ResultadoBloco::Bloco1},
        {"block 2 after a short block 1", B{bloco(0).left(5), bloco(1), {}, {}}, 1,
         ResultadoBloco::Bloco1},
        {"wrong digit", B{bloco(0), errado, {}, {}}, 1, ResultadoBloco::Digito},
        {"good block 3", B{bloco(0), {}, bloco(2), {}}, 2, ResultadoBloco::Valido},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        EXPECT_EQ(ChecaBlocoLinha(c.blocos, c.indice), c.esperado);
    }
    // One missing block gives no code at all, not a shorter one.
    EXPECT_EQ(CodigoDosBlocos(B{bloco(0), bloco(1), bloco(2), QString()}), QString());
    EXPECT_TRUE(MensagemBloco(ResultadoBloco::Bloco1).contains(QStringLiteral("Bloco 1")));
    EXPECT_TRUE(MensagemBloco(ResultadoBloco::Digito).contains(QStringLiteral("Verificardo")));
}

}  // namespace
