#include <QTest>

#include <gtest/gtest.h>

#include "frame/U_Erro.h"
#include "frame/forms/U_PesquisaGlobal2.h"
#include "frame/forms/U_PesquisaGlobal5.h"
#include "support/FrameFixture.h"
#include "support/Scripted.h"

using forms::F_PesquisaGlobal2;
using forms::F_PesquisaGlobal5;
using forms::pgSingle;
using forms::pgWordSearch;
using forms::TF_PesquisaGlobal2;
using forms::TF_PesquisaGlobal5;
using testsupport::ScriptedModalDriver;

// The file's own names, apart from those of the units compiled in its batch.
namespace pesquisaglobal5test {

namespace {

const QString kTitulos = QStringLiteral(
    "select codigo \"Código\", nome \"Nome\", valor \"Valor\", vencimento \"Vencimento\" "
    "from talda.pesq_titulo");

class PesquisaGlobal5Test : public testsupport::FrameTest {
  protected:
    void SetUp() override {
        FrameTest::SetUp();
        sql("create table talda.pesq_titulo (codigo numeric(6) primary key, nome varchar(40), "
            "valor numeric(14,2), vencimento timestamp(0))");
        sql("insert into talda.pesq_titulo values (1, 'ANA MARIA', 100, '2024-01-31 10:30'), "
            "(2, 'O''BRIEN', 9, '2024-02-01'), (3, 'MARIANA', 50, '2024-01-15'), "
            "(4, 'JOSÉ', 1000.5, null)");
    }
};

QStringList codes(plat::Query& q) {
    QStringList out;
    for (int row = 0; row < q.recordCount(); ++row)
        out << q.valueAt(row, q.fieldByName("Código").index()).toString();
    return out;
}

// Chooses the field, operator and word, as a user does.
template <class D>
void search(D& d, const QString& field, const QString& op, const QString& word) {
    d.ComboBox1->setText(field);
    d.ComboBox2->setText(op);
    d.Word_Search->setText(word);
    d.Pesquisar1->click();
}

}  // namespace

TEST_F(PesquisaGlobal5Test, OneRowFoundClosesWithItsValueTwoLeaveTheFirstCurrent) {
    ScriptedModalDriver driver;
    driver.on("F_PesquisaGlobal5", [&](plat::Form& f) {
        auto& d = static_cast<TF_PesquisaGlobal5&>(f);
        EXPECT_EQ(d.ComboBox1->text(), "Nome");
        EXPECT_EQ(d.ComboBox2->text(), "Contendo");  // the third operator of this dialog
        EXPECT_EQ(d.Tag, 1);
        EXPECT_EQ(d.activeControl(), d.Word_Search);
        EXPECT_FALSE(d.B_Localiza->isEnabled());  // nothing typed yet
        d.Word_Search->setText("mari");
        EXPECT_TRUE(d.B_Localiza->isEnabled());
        d.B_Localiza->click();
        EXPECT_TRUE(d.isVisible());
        EXPECT_EQ(codes(*d.Query), (QStringList{"1", "3"}));
        EXPECT_EQ(d.Query->recNo(), 1);
        d.Word_Search->setText("o'brien");
        d.B_Localiza->click();
        EXPECT_FALSE(d.isVisible());
    });
    EXPECT_EQ(F_PesquisaGlobal5->Open(kTitulos, 1, 2, 3, pgWordSearch).toInt(), 2);
    EXPECT_FALSE(F_PesquisaGlobal5->Query->active());
}

TEST_F(PesquisaGlobal5Test, TheWordIsBoundAndNumbersAndDatesCompareAsSuch) {
    struct Case {
        const char* field;
        const char* op;
        const char* word;
        QStringList codes;
        const char* radio = "RadioMaiuscula";
    };
    const Case cases[] = {
        {"Valor", "<", "50", {"2"}},  // as text, 100 and 1000,50 would come before 50
        {"Valor", ">=", "1.000,5", {"4"}},
        {"Valor", "=", "9", {"2"}},
        {"Valor", "Contendo", "0,5", {"4"}},  // the amount as the grid shows it
        {"Código", "Iniciado", "1", {"1"}},
        {"Vencimento", "=", "31/01/2024", {"1"}},  // the whole day
        {"Vencimento", "<", "01/02/2024", {"1", "3"}},
        {"Vencimento", ">=", "01/02/2024 00:00", {"2"}},
        {"Vencimento", "Contendo", "/01/", {"1", "3"}},
        {"Nome", "Contendo", "o'brien", {"2"}},
        {"Nome", "Iniciado", "mari", {"3"}},
        {"Nome", "Iniciado", "mari", {}, "RadioIdentico"},
        {"Nome", "Finalizado", "Maria", {"1"}, "RadioMinuscula"},
        {"Nome", "Finalizado", "Maria", {}, "RadioIdentico"},
        {"Nome", "<>", "mariana", {"1", "2", "4"}},
        {"Nome", "=", "", {}},  // nothing typed compares with Null
    };
    ScriptedModalDriver driver;
    driver.on("F_PesquisaGlobal2", [&](plat::Form& f) {
        auto& d = static_cast<TF_PesquisaGlobal2&>(f);
        EXPECT_EQ(d.ComboBox2->text(), "Finalizado");  // the third operator of this dialog
        for (const Case& c : cases) {
            d.findChild<QRadioButton*>(c.radio)->setChecked(true);
            search(d, c.field, c.op, c.word);
            EXPECT_EQ(codes(*d.Query), c.codes) << c.field << " " << c.op << " " << c.word;
        }
        const QString text = d.Query->sql().text();
        EXPECT_TRUE(
            text.contains(") X\n/* Clausula WHERE */\nWHERE Upper(\"Nome\") = :WordSearch\n"
                          "/* Clausula ORDER BY */"))
            << text.toStdString();
        search(d, "Nome", "Contendo", "o'brien");
        EXPECT_FALSE(d.Query->sql().text().contains("BRIEN"));

        // The title click orders by the column, numbers as numbers, keeping the criterion.
        search(d, "Nome", "<>", "JOSÉ");
        d.DBGrid1->onTitleClick(*d.DBGrid1, plat::GridColumn("Valor"));
        EXPECT_EQ(codes(*d.Query), (QStringList{"2", "3", "1"}));
        EXPECT_TRUE(d.isVisible());  // this dialog never accepts by itself
        d.Query->setRecNo(2);
        d.B_OK->click();
    });
    EXPECT_EQ(F_PesquisaGlobal2->Open(kTitulos, 2, 2, 3, pgWordSearch).toString(), "MARIANA");
}

TEST_F(PesquisaGlobal5Test, ATypedValueTheColumnCannotTakeReachesTheErrorDialog) {
    ScriptedModalDriver driver;
    QStringList errors;
    driver.on("TF_Erro", [&](plat::Form& f) {
        errors << static_cast<frame::TF_Erro&>(f).Memo1->text();
        f.closeForm();
    });
    driver.on("F_PesquisaGlobal5", [&](plat::Form& f) {
        auto& d = static_cast<TF_PesquisaGlobal5&>(f);
        d.ComboBox1->setText("Vencimento");
        d.ComboBox2->setText("=");
        for (const char* word : {"31/02/2024", "ontem"}) {
            d.Word_Search->setText(word);
            testsupport::userClick(d.B_Localiza);
        }
        d.ComboBox1->setText("Valor");
        d.Word_Search->setText("dez");
        testsupport::userClick(d.B_Localiza);
        EXPECT_TRUE(d.isVisible());
        d.B_Cancela->click();
    });
    EXPECT_TRUE(F_PesquisaGlobal5->Open(kTitulos, 1, 2, 1, pgWordSearch).isNull());
    ASSERT_EQ(errors.size(), 3);
    EXPECT_TRUE(errors[0].contains("'31/02/2024' não é uma data válida"));
    EXPECT_TRUE(errors[2].contains("'dez' não é um valor válido"));
}

TEST_F(PesquisaGlobal5Test, RowIdStaysOutOfSightAndAnOrderFieldOrders) {
    ScriptedModalDriver driver;
    driver.on("F_PesquisaGlobal5", [&](plat::Form& f) {
        auto& d = static_cast<TF_PesquisaGlobal5&>(f);
        EXPECT_EQ(d.ComboBox1->items(), (QStringList{"Código", "Nome"}));
        EXPECT_EQ(d.ComboBox1->text(), "Código");  // the second field, counted with ROWID
        EXPECT_EQ(d.DBGrid1->shownColumns().size(), 2u);
        EXPECT_EQ(codes(*d.Query), (QStringList{"1", "4", "3", "2"}));
        search(d, "Nome", "Contendo", "A");
        EXPECT_EQ(d.DBGrid1->shownColumns().size(), 2u);  // again after every opening
        d.B_OK->click();
    });
    const QString withRowId = QStringLiteral(
        "select 'r' || codigo as rowid, codigo \"Código\", nome \"Nome\" from talda.pesq_titulo");
    EXPECT_EQ(F_PesquisaGlobal5->Open(withRowId, 1, 2, 1, pgWordSearch, " Nome ").toString(), "r1");

    driver.on("F_PesquisaGlobal5", [&](plat::Form& f) {
        auto& d = static_cast<TF_PesquisaGlobal5&>(f);
        EXPECT_FALSE(d.Panel1->isVisible());
        EXPECT_FALSE(d.B_Localiza->isVisible());
        EXPECT_FALSE(d.Pesquisar1->isEnabled());
        EXPECT_EQ(d.Tag, 0);
        EXPECT_EQ(d.activeControl(), d.DBGrid1);
        d.Query->last();
        QTest::keyClick(d.DBGrid1, Qt::Key_Return);
    });
    EXPECT_EQ(F_PesquisaGlobal5->Open(kTitulos, 2, 1, 1, pgSingle, "Código").toString(), "JOSÉ");
}

TEST_F(PesquisaGlobal5Test, TheOrderFieldIsFoundInAnyLetterCase) {
    ScriptedModalDriver driver;
    QStringList order;
    driver.on("F_PesquisaGlobal5", [&](plat::Form& f) {
        auto& d = static_cast<TF_PesquisaGlobal5&>(f);
        order = codes(*d.Query);
        d.B_Cancela->click();
    });
    for (const char* field : {"NOME", "nome", " Nome "}) {
        order.clear();
        EXPECT_TRUE(F_PesquisaGlobal5->Open(kTitulos, 1, 2, 1, pgSingle, field).isNull());
        EXPECT_EQ(order, (QStringList{"1", "4", "3", "2"})) << field;
    }
}

}  // namespace pesquisaglobal5test
