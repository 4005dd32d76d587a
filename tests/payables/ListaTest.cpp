// The payable title list's search: the status combinations and "PagFor",
// the permitted companies and collection places, the user who sees only his
// own titles, the granted species, and the word search's binding and its
// comparison kept across a company change.
#include <QPixmap>
#include <QTest>

#include <gtest/gtest.h>

#include "core/Error.h"
#include "core/Fmt.h"
#include "frame/forms/U_Preview.h"
#include "payables/PagarFixture.h"
#include "report/Page.h"
#include "report/Report.h"
#include "report/ReportViewer.h"
#include "support/Scripted.h"
#include "ui/DBGrid.h"

using pagartest::PagarTest;
using testsupport::ScriptedDialogs;

namespace {

// Company 3 holds six titles around the server's today: 83001 open and due
// later, 83002 open and overdue, 83003 settled after falling due, 83004
// settled before falling due, 83005 open and due later awaiting the bank's
// answer to an electronic payment, 83006 open and due later but created by
// another clerk.
class ListaTest : public PagarTest {
  protected:
    // The rows are written before cria() builds the list. In the values, v is the due date and b
    // the settlement date, both in days from today, and u is the creator. Title 3 has v = -20 and
    // b = -5: worth 300, due twenty days ago and paid fifteen days late. Title 4 was paid
    // yesterday, six days before its due date. Company 4 gets no link to the user 'demo' and so
    // stays without permission.
    void SetUp() override {
        PagarTest::SetUp();
        admin(R"(
insert into talda_fis.empresa (codigo_empresa, razao_social) values (3, 'Boa Vista Armazéns Ltda'),
       (4, 'Filial sem permissão Ltda');
insert into talda.usuario_empresa (username, codigo_empresa) values ('demo', 3);
insert into talda_fin.titulo_pagar
       (sequencial_titulo_pagar, codigo_empresa, codigo_empresa_local, numero_titulo,
        sequencial_especie_titulo, codigo_fornecedor, data_emissao, data_vencimento_original,
        data_vencimento, valor, data_baixa, valor_pago, origem, codigo_indice, usuario_criacao)
select 83000 + n, 3, 3, 'ARM-' || n, 821, 9901, current_date - 40, current_date + v,
       current_date + v, 100 * n, current_date + b, case when b is null then 0 else 100 * n end,
       'D', 1, u
  from (values (1, 10, null::integer, 'demo'), (2, -10, null, 'demo'), (3, -20, -5, 'demo'),
               (4, 5, -1, 'demo'), (5, 3, null, 'demo'), (6, 4, null, 'outro')) as x(n, v, b, u);
insert into talda_fin.item_pagamento_eletronico (sequencial_titulo_pagar, retorno)
     values (83005, null), (83001, 'O');
)");
        cria();
    }
};

// The three boxes in the order pesquisa() takes them, and the keys expected, joined by commas in
// the order of the list.
struct Status {
    bool abertos, liquidados, vencidos;
    const char* chaves;
};

TEST_F(ListaTest, EachStatusCombinationListsItsTitles) {
    // Overdue does not simply add to the others. Open and settled without overdue leaves out
    // 83002, which is open but past due, and keeps 83003, settled late. Settled with overdue gives
    // 83002 and 83003 and drops 83004, paid before its due date. No box at all lists the same as
    // all three.
    const Status casos[] = {
        {true, false, false, "83001,83005,83006"},
        {true, true, false, "83001,83003,83004,83005,83006"},
        {true, false, true, "83001,83002,83005,83006"},
        {false, true, false, "83003,83004"},
        {false, true, true, "83002,83003"},
        {false, false, true, "83002"},
        {true, true, true, "83001,83002,83003,83004,83005,83006"},
        {false, false, false, "83001,83002,83003,83004,83005,83006"},
    };
    for (const Status& s : casos) {
        pesquisa(s.abertos, s.liquidados, s.vencidos, 3);
        EXPECT_EQ(chaves().join(','), QString::fromLatin1(s.chaves))
            << s.abertos << s.liquidados << s.vencidos;
    }
}

TEST_F(ListaTest, PagForForcesTheBoxesAndKeepsOnlyTitlesAwaitingTheBank) {
    // Set beforehand, so that the check below sees the box being cleared and not one that was
    // clear from the start.
    l->CheckBox2->setChecked(true);
    testsupport::userClick(l->CheckBox4);
    EXPECT_TRUE(l->CheckBox1->checked());
    EXPECT_TRUE(l->CheckBox3->checked());
    EXPECT_FALSE(l->CheckBox2->checked());
    l->Combo_Empresa->setKeyValue(plat::Value(3LL));
    // Calls the button's handler instead of pesquisa(), which takes the boxes as arguments; the
    // search has to run with the boxes as the PagFor click left them.
    l->B_PesquisaClick();
    EXPECT_EQ(chaves().join(','), QStringLiteral("83005"));
    // The stored answer of 83005 is null, so the 1 is a mark worked out by the query and not the
    // column's own value.
    EXPECT_EQ(titulo().fieldByName("RETORNO").asInteger(), 1);
    // The link works both ways: ticking a box that PagFor had cleared switches PagFor off.
    testsupport::userClick(l->CheckBox2);
    EXPECT_FALSE(l->CheckBox4->checked());
}

TEST_F(ListaTest, ThePagForColumnMarksTheTitlesAwaitingTheBankAndKeepsItsWidth) {
    pesquisa(true, false, false, 3);
    // Fixes the row order, on which the row numbers 0, 1 and 2 passed to marca() depend.
    ASSERT_EQ(chaves().join(','), QStringLiteral("83001,83005,83006"));
    plat::DBGrid* grid = l->Grid;
    // The column is looked up by its field name, so the test does not depend on its position; -1
    // means it is not shown.
    int coluna = -1;
    for (size_t i = 0; i < grid->shownColumns().size(); ++i)
        if (grid->shownColumns()[i].fieldName == QLatin1String("RETORNO"))
            coluna = int(i);
    ASSERT_GE(coluna, 0);
    // Returns the picture drawn in the cell and checks on the way that the cell shows no text
    // beside it. Images are compared because their pixels can be tested for equality.
    const auto marca = [&](int linha) {
        const QModelIndex i = grid->model()->index(linha, coluna);
        EXPECT_TRUE(grid->model()->data(i, Qt::DisplayRole).toString().isEmpty());
        return grid->model()->data(i, Qt::DecorationRole).value<QPixmap>().toImage();
    };
    // 83001's payment was answered, 83005's awaits the bank, 83006 has none.
    EXPECT_FALSE(marca(0).isNull());
    EXPECT_NE(marca(1), marca(0));
    EXPECT_EQ(marca(2), marca(0));

    // The width is changed to 120 first, so that the 40 found after the mouse release is a width
    // put back and not one never altered.
    grid->setColumnWidth(coluna, 120);
    QTest::mouseRelease(grid->viewport(), Qt::LeftButton);
    EXPECT_EQ(grid->columnWidth(coluna), 40);
}

TEST_F(ListaTest, AllCompaniesHideATitleWhoseCollectionPlaceIsNotPermitted) {
    // The title still belongs to company 3, which is permitted; its collection place alone moves
    // to company 4, which is not.
    admin(
        "update talda_fin.titulo_pagar set codigo_empresa_local = 4 where sequencial_titulo_pagar "
        "= 83001");
    pesquisa(true, true, true, 0);
    EXPECT_FALSE(chaves().contains(QStringLiteral("83001")));
    // The other titles of company 3 remain, so what hides 83001 is its place and not its company.
    EXPECT_TRUE(chaves().contains(QStringLiteral("83002")));
    EXPECT_TRUE(chaves().contains(QStringLiteral("820001")));  // company 1 too
}

TEST_F(ListaTest, AClerkWhoMayNotSeeOthersTitlesSeesOnlyHisOwn) {
    // The same search lists 83006 as well when the right is granted; that title was created by
    // 'outro'.
    admin("update talda_rh.funcionario set visualizar_titulo_pagar = 0 where username = 'demo'");
    pesquisa(true, false, false, 3);
    EXPECT_EQ(chaves().join(','), QStringLiteral("83001,83005"));
    // The right unset counts as not granted. (Without any employee row the
    // clerk would work in no company at all: his companies are its links.)
    admin("update talda_rh.funcionario set visualizar_titulo_pagar = null where username = 'demo'");
    pesquisa(true, false, false, 3);
    EXPECT_EQ(chaves().join(','), QStringLiteral("83001,83005"));
}

TEST_F(ListaTest, TitlesOfSpeciesNotGrantedToTheClerkNeverShow) {
    // Moves 83001 from species 821, under which SetUp created it, to one the clerk has no grant
    // for.
    admin(
        "update talda_fin.titulo_pagar set sequencial_especie_titulo = 1 where "
        "sequencial_titulo_pagar = 83001");
    pesquisa(true, true, true, 3);
    EXPECT_FALSE(chaves().contains(QStringLiteral("83001")));
    // Six titles less the one moved, so the change hides no other.
    EXPECT_EQ(chaves().size(), 5);
}

TEST_F(ListaTest, KeySearchBindsTheKeyAsANumberWithTheStatusBlocksStillOn) {
    // The handler is called by hand after the index is set, and the comparison is picked after it
    // has run.
    l->ComboBox1->setItemIndex(1);
    l->ComboBox1Change();
    l->ComboBox2->setItemIndex(0);  // "="
    l->Word_Search->setText(QStringLiteral("83003"));
    pesquisa(true, false, false, 3);
    // The typed text must reach the query as the parameter's value.
    EXPECT_EQ(titulo().paramByName("CHAVE").value().toInt(), 83003);
    EXPECT_TRUE(chaves().isEmpty());  // settled: "Abertos" alone keeps it out
    pesquisa(false, true, false, 3);
    EXPECT_EQ(chaves().join(','), QStringLiteral("83003"));
}

TEST_F(ListaTest, AKeyThatIsNoNumberIsAConversionError) {
    l->ComboBox1->setItemIndex(1);
    l->ComboBox1Change();
    l->Word_Search->setText(QStringLiteral("abc"));
    // The conversion fails before the query is opened, as the closed dataset below shows.
    EXPECT_THROW(pesquisa(true, false, false, 3), plat::ConvertError);
    EXPECT_FALSE(titulo().active());
}

TEST_F(ListaTest, ACompanyChangeAfterAValueSearchKeepsTheComparisonOnce) {
    // Values are 100 times the title's number, so ">=" with 400 leaves titles 4, 5 and 6.
    l->ComboBox1->setItemIndex(9);  // Valor
    l->ComboBox1Change();
    l->ComboBox2->setItemIndex(4);  // ">="
    ASSERT_EQ(l->ComboBox2->text(), QStringLiteral(">="));
    l->Word_Search->setText(QStringLiteral("400"));
    pesquisa(true, true, true, 3);
    EXPECT_EQ(chaves().join(','), QStringLiteral("83004,83005,83006"));
    l->Combo_Empresa->setKeyValue(plat::Value(1LL));
    // No search is asked for here; the handler itself must run the query again, as the keys of
    // company 1 at the end show.
    l->Combo_EmpresaChange();
    // Cuts out of the SQL the piece between the two markers of the value criterion, so that
    // comparisons elsewhere in the text are not counted.
    const QString texto = titulo().sql().text();
    const qsizetype at = texto.indexOf(QStringLiteral("/*CRITERIO-09(I)*/"));
    const QString linha = texto.mid(at, texto.indexOf(QStringLiteral("/*CRITERIO-09(F)*/")) - at);
    EXPECT_EQ(linha.count(QStringLiteral(">=")), 1) << linha.toStdString();
    // Needed beside the count: ">=>=" would count two, but ">>=" holds ">=" just once and would
    // pass the line above.
    EXPECT_FALSE(linha.contains(QStringLiteral(">>"))) << linha.toStdString();
    EXPECT_EQ(chaves().join(','), QStringLiteral("820001,820002,820003,820004,820006"));
}

TEST_F(ListaTest, TextSearchContendoMatchesInCapitals) {
    l->ComboBox1->setItemIndex(0);  // Numero_Titulo
    l->ComboBox1Change();
    // Typed in small letters and without its first letter, yet it must find 'ARM-2'.
    l->Word_Search->setText(QStringLiteral("rm-2"));
    pesquisa(true, true, true, 3);
    EXPECT_EQ(chaves().join(','), QStringLiteral("83002"));
}

TEST_F(ListaTest, TheListingSumsTheListedRowsAndStampsDayFirst) {
    pesquisa(true, true, true, 3);
    ASSERT_EQ(chaves().size(), 6);
    // Filled while the preview is open and read after it has closed, so the pages are copied out
    // of the report.
    std::vector<plat::report::Page> paginas;
    {
        testsupport::ScriptedModalDriver driver;
        driver.on("TF_Preview", [&](plat::Form& f) {
            paginas = static_cast<forms::TF_Preview&>(f).ppViewer1->report()->pages();
        });
        l->B_PrintClick();
    }
    // Collects the texts printed by one report item over all the pages. A total compared with a
    // list of one text must therefore be printed exactly once.
    auto textos = [&](const QString& item) {
        QStringList out;
        for (const auto& p : paginas)
            for (const auto& e : p.elements)
                if (e.kind == plat::report::PageElement::Kind::Text && e.item == item)
                    out << e.text;
        return out;
    };
    // Sums in the database and formats the result like the report. It covers the whole of company
    // 3, which matches the listing because all six titles are listed: 2100 for the value and 700
    // for the paid value, from titles 3 and 4. A sum that cannot be parsed counts as zero.
    auto soma = [&](const std::string& expressao) {
        const std::string v = admin("select sum(" + expressao +
                                    ") from talda_fin.titulo_pagar where codigo_empresa = 3");
        return QStringList{plat::fmt::formatFloat(
            QStringLiteral("##,##0.00"), plat::Currency::parse(v).value_or(plat::Currency()))};
    };
    // The start of the server's day, handed to both value functions so that the expected sums do
    // not depend on the hour.
    const std::string hoje = "cast(date_trunc('day', localtimestamp) as timestamp)";
    EXPECT_EQ(textos("ppTotal_VALOR"), soma("valor"));
    EXPECT_EQ(textos("ppTotal_VALOR_PAGO"), soma("valor_pago"));
    EXPECT_EQ(textos("ppTotal_VALOR_ABERTO"),
              soma("pkg_titulo_pagar.valor_aberto(sequencial_titulo_pagar, " + hoje + ")"));
    EXPECT_EQ(textos("ppTotal_VALOR_ATUALIZADO"),
              soma("pkg_titulo_pagar.valor_atualizado(sequencial_titulo_pagar, " + hoje + ")"));
    EXPECT_EQ(textos("ppDB_SEQUENCIAL_TITULO_PAGAR").size(), 6);
    const QStringList carimbo = textos("ppSystemVariableData");
    ASSERT_FALSE(carimbo.isEmpty());
    // Compares the beginning of the stamp alone, so whatever is printed after the date does not
    // matter.
    EXPECT_TRUE(carimbo.front().startsWith(QDate::currentDate().toString("dd/MM/yyyy")))
        << carimbo.front().toStdString();
}

}  // namespace
