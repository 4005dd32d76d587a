// Each fixed bank list: its items' codes in order and what picking one
// writes into the row.
#include <gtest/gtest.h>

#include "payment/CodigosModalidade.h"
#include "payment/LinhaFixture.h"
#include "support/Scripted.h"

using pagamentotest::LinhaTest;
using payment::AplicaItem;
using payment::ListaDoBanco;

namespace {

// The list is used without a null check, so this takes only banks that have one; ListaDoBanco
// returns null for others. An item without a code shows as a dash.
QStringList codigos(int banco, bool cnab240) {
    QStringList out;
    for (const payment::ItemModalidade& i : ListaDoBanco(banco, cnab240)->itens)
        out << (i.codigo ? QString::fromLatin1(i.codigo) : QStringLiteral("-"));
    return out;
}

TEST(CodigosModalidade, EveryFixedBankListsItsCodesInOrder) {
    struct Caso {
        int banco;
        bool cnab240;
        const char* codigos;
    };
    // The order is part of what is checked, because AplicaItem takes an item by its place, counted
    // from 0: for 341 place 21 is code 45, for 356 place 4 is code 11, and the tests below pick by
    // such numbers. Bank 237 has two lists, told apart by cnab240.
    const Caso casos[] = {
        {1, false, "01 02 03 04 05 10 30 31 11 16 17 18 21 22 23 24"},
        {237, false, "01 02 03 05 07 08 31 30"},
        {399, false, "01 02 03 05 07 34 30 31 -"},
        {356, false, "01 02 03 10 11 16 17 18 20 22 23 24 25 26 27 30 31 41 43"},
        {409, false, "01 02 03 04 30 31 05 06 07"},
        {745, false, "071 072 073 081 083"},
        {341, false, "01 02 03 05 06 07 10 13 16 17 18 19 22 25 27 28 30 31 41 43 60 45 47"},
        {33, false, "01 03 05 10 11 16 17 18 20 22 23 24 25 26 27 30 31 35"},
        {237, true,
         "99 04 02 01 05 50 71 72 03 40 73 70 30 10 20 11 31 47 45 43 41 44 16 18 21 27 23 22 24 "
         "17 "
         "19 25 26"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.banco);
        EXPECT_EQ(codigos(c.banco, c.cnab240).join(QLatin1Char(' ')),
                  QString::fromLatin1(c.codigos));
    }
    // Banrisul, Safra, Sofisa and Sicoob keep their codes in the database.
    for (int banco : {41, 422, 637, 756})
        EXPECT_EQ(ListaDoBanco(banco, false), nullptr) << banco;
}

// A code counts only when it equals an entry. A plain text search would find 4 inside 45, and an
// empty code inside anything, so both must be refused.
TEST(CodigosModalidade, WholeCodesOnly) {
    EXPECT_TRUE(payment::CodigoNaLista(QStringLiteral("45"), {"45"}));
    EXPECT_FALSE(payment::CodigoNaLista(QStringLiteral("4"), {"45"}));
    EXPECT_FALSE(payment::CodigoNaLista(QString(), {"45"}));
    EXPECT_TRUE(payment::CodigoNaLista(QStringLiteral("031"), {"30", "031"}));
}

// Each PAGFOR and HSBC item's control states, one letter per control:
// value, agency, account, purpose group (E editable, L read-only, - as it
// stands), then document type, hour, INSS controls (M shown, H hidden, -).
QString estados(const payment::ControlesItem& c) {
    // Three states, because an item may also leave a control alone; the dash keeps that apart from
    // locking or hiding it.
    const auto ed = [](payment::Edicao e) {
        return e == payment::Edicao::Editavel ? 'E' : e == payment::Edicao::SoLeitura ? 'L' : '-';
    };
    const auto ex = [](payment::Exibicao e) {
        return e == payment::Exibicao::Mostra ? 'M' : e == payment::Exibicao::Esconde ? 'H' : '-';
    };
    QString s;
    // The order is fixed, four letters and then three, so a string reads by position: ELEEH-H is
    // value editable, agency read-only, account and purpose editable, document type hidden, hour
    // left alone, INSS hidden.
    for (payment::Edicao e : {c.valor, c.agencia, c.conta, c.finalidade})
        s += QLatin1Char(ed(e));
    for (payment::Exibicao e : {c.tipoDocumento, c.hora, c.inss})
        s += QLatin1Char(ex(e));
    return s;
}

TEST(CodigosModalidade, PagForAndHsbcItemsSetTheirControls) {
    struct Caso {
        int banco;
        int item;
        const char* estados;
    };
    const Caso casos[] = {
        {237, 0, "E---MH-"},                       // current account: document type shown, no hour
        {237, 1, "L------"},                       // cheque: value read-only
        {237, 2, "E--E-H-"},                       // DOC: groups open, no hour
        {237, 3, "E---HM-"},                       // real time: no document type, hour
        {237, 4, "L--E-M-"},                       // TED CIP: value read-only, hour
        {237, 5, "E--E-M-"},                       // TED STR
        {237, 6, "L------"},                       // slip of another bank
        {237, 7, "-------"},                       // DDA
        {399, 0, "EEEE--H"},                       // current account
        {399, 1, "-ELE--H"},                       // administrative: account read-only
        {399, 2, "EEEE--H"},                       // DOC
        {399, 3, "ELEEH-H"},                       // savings: agency read-only, account editable
        {399, 4, "-LLE--H"},                       // salary cheque
        {399, 5, "-LLL--M"},                       // federal taxes: INSS code shown
        {399, 6, "-------"},                       // slips
        {399, 7, "-------"}, {399, 8, "-------"},  // the blank item
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(QStringLiteral("%1 #%2").arg(c.banco).arg(c.item).toStdString());
        EXPECT_EQ(estados(ListaDoBanco(c.banco, false)->itens[size_t(c.item)].controles),
                  QString::fromLatin1(c.estados));
    }
}

class ItemTest : public LinhaTest {
  protected:
    // Picks the item at a place of the bank's list for the fixture's row, which is in insert
    // state. The callback answers for the supplier's columns; one not put in fornecedor reads as
    // an empty string.
    void escolhe(int banco, bool cnab240, int indice) {
        AplicaItem(*ListaDoBanco(banco, cnab240), indice, row, [this](const char* coluna) {
            return fornecedor.value(QString::fromLatin1(coluna));
        });
    }
    QMap<QString, QString> fornecedor;
};

TEST_F(ItemTest, TheBancoDoBrasilMappingActsOnlyOnItsOwnRows) {
    poe({{"CODIGO_BANCO_MODALIDADE", "341"},
         {"MODALIDADE_PAGAMENTO", "31"},
         {"ID_CONTRIBUINTE", "9"}});
    // The row names bank 341, so a pick from bank 1's list must leave both the modality code and
    // the contributor as they are.
    escolhe(1, false, 0);
    EXPECT_EQ(f("MODALIDADE_PAGAMENTO").asString(), "31");
    EXPECT_EQ(f("ID_CONTRIBUINTE").asString(), "9");
    // Only these two columns are set again. The 31 and the 9 are still in the row from before, so
    // finding 01 and null afterwards shows that the item wrote them.
    poe({{"CODIGO_BANCO_MODALIDADE", "1"}, {"ID_PARAMETRO_PAGAMENTO_INSS", "3"}});
    escolhe(1, false, 0);
    EXPECT_EQ(f("MODALIDADE_PAGAMENTO").asString(), "01");
    EXPECT_EQ(f("CODIGO_BANCO_FORNECEDOR").asInteger(), 1);
    EXPECT_TRUE(f("ID_CONTRIBUINTE").isNull());
    EXPECT_TRUE(f("ID_PARAMETRO_PAGAMENTO_INSS").isNull());
    EXPECT_EQ(f("FINALIDADE_DOC").asString(), "20");  // inserting
}

TEST_F(ItemTest, BradescoCnab240DescriptionsKeepTheirTab) {
    const auto& itens = ListaDoBanco(237, true)->itens;
    // Some descriptions end in a tab and others, like place 12, do not, so the texts have to be
    // kept as they are and not trimmed.
    EXPECT_EQ(itens[1].texto, QStringLiteral("Cartão Salário\t"));
    EXPECT_EQ(itens[0].texto, QStringLiteral("Cadastro de favorecidos \t"));
    EXPECT_EQ(itens[12].texto, QStringLiteral("Liquidação de Títulos do Próprio Banco"));
    EXPECT_EQ(QString::fromLatin1(itens[31].codigo), "25");  // "Tributo - IPVA"
}

TEST_F(ItemTest, HsbcOtherBanksSlipClearsOnlyItsOwnBank) {
    struct Caso {
        const char* banco;
        const char* fica;
    };
    // Place 7 is code 31. With 399 itself as the supplier's bank the column is cleared, while 237
    // stays; the modality code is written either way.
    for (const Caso c : {Caso{"399", ""}, Caso{"237", "237"}}) {
        poe({{"CODIGO_BANCO_FORNECEDOR", c.banco}});
        escolhe(399, false, 7);
        EXPECT_EQ(f("CODIGO_BANCO_FORNECEDOR").asString(), c.fica) << c.banco;
        EXPECT_EQ(f("MODALIDADE_PAGAMENTO").asString(), "31");
    }
    // A known code goes in first: the blank item has none of its own and must neither clear nor
    // replace it.
    poe({{"MODALIDADE_PAGAMENTO", "30"}});
    escolhe(399, false, 8);  // the blank item
    EXPECT_EQ(f("MODALIDADE_PAGAMENTO").asString(), "30");
}

TEST_F(ItemTest, RealTaxItemsDropTheFavouredPartyAndFgtsDecidesThePurpose) {
    poe({{"RAZAO_SOCIAL_FAVORECIDO", "ACME"}, {"TIPO_PESSOA_FAVORECIDO", "J"}});
    // Place 5 is code 16, which empties both the name and the person type of the favoured party.
    escolhe(356, false, 5);
    EXPECT_TRUE(f("RAZAO_SOCIAL_FAVORECIDO").isNull());
    EXPECT_TRUE(f("TIPO_PESSOA_FAVORECIDO").isNull());
    // Place 4 is code 11. The purpose follows the PAGAMENTO_FGTS the row holds at the moment of
    // the pick, so the flag is set before the item is applied.
    for (const auto& [fgts, finalidade] : {std::pair{"1", "22"}, std::pair{"0", "98"}}) {
        poe({{"PAGAMENTO_FGTS", fgts}});
        escolhe(356, false, 4);
        EXPECT_EQ(f("FINALIDADE_DOC").asString(), finalidade) << fgts;
    }
}

TEST_F(ItemTest, SantanderCreditNeedsASantanderAccount) {
    {
        // Nothing is scripted and the log must stay empty, because the supplier's bank is already
        // 33. The braces end this object before the next one is created.
        testsupport::ScriptedDialogs dialogs;
        poe({{"CODIGO_BANCO_FORNECEDOR", "33"}});
        escolhe(33, false, 0);
        EXPECT_TRUE(dialogs.log.empty());
    }
    testsupport::ScriptedDialogs dialogs;
    // The answer is registered before the pick that asks for it. When pending() is false
    // afterwards the message was shown, and the row then holds bank 33 in place of 237.
    dialogs.expect(QStringLiteral("possua uma conta no Banco Santander"), plat::mrOk,
                   QStringLiteral(".:: Somente Transferência Bancária ::."));
    poe({{"CODIGO_BANCO_FORNECEDOR", "237"}});
    escolhe(33, false, 0);
    EXPECT_FALSE(dialogs.pending());
    EXPECT_EQ(f("CODIGO_BANCO_FORNECEDOR").asInteger(), 33);
    EXPECT_EQ(f("CODIGO_COMPENSACAO").asString(), "000");
}

TEST_F(ItemTest, ItauPixTakesAnEmptyKeyFromTheSupplierAndDropsTheBankData) {
    fornecedor = {{"CHAVE_PIX", "fornecedor@acme.com"}, {"TIPO_CHAVE", "02"}};
    poe({{"CODIGO_BANCO_FORNECEDOR", "237"},
         {"CONTA_CORRENTE_FORNECEDOR", "123"},
         {"ID_PARAMETRO_PAGAMENTO_INSS", "5"}});
    // Place 21 is code 45. The row has no key yet, so key and key type come from the supplier, and
    // the bank and account set above are cleared.
    escolhe(341, false, 21);
    EXPECT_EQ(f("CHAVE_PIX").asString(), "fornecedor@acme.com");
    EXPECT_EQ(f("TIPO_CHAVE").asString(), "02");
    EXPECT_TRUE(f("CODIGO_BANCO_FORNECEDOR").isNull());
    EXPECT_TRUE(f("CONTA_CORRENTE_FORNECEDOR").isNull());
    EXPECT_EQ(f("FINALIDADE_DOC").asString(), "20");
    EXPECT_TRUE(f("ID_PARAMETRO_PAGAMENTO_INSS").isNull());
    // Now the row has a key of its own while the supplier still offers one: the typed key wins.
    poe({{"CHAVE_PIX", "digitada@x.com"}});
    escolhe(341, false, 21);
    EXPECT_EQ(f("CHAVE_PIX").asString(), "digitada@x.com");
}

}  // namespace
