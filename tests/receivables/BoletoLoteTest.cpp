// The title list's grid and its boleto action: colours, ticking, ordering by
// a column title, and the batch that issues the boletos of the ticked titles
// and records what stopped each one.
#include <gtest/gtest.h>

#include <QHeaderView>
#include <algorithm>

#include "boleto/U_EdocImpressaoBoleto.h"
#include "frame/forms/U_Preview.h"
#include "receivables/BoletoFixture.h"
#include "receivables/U_Titulo_Receber_Inconsistencias.h"
#include "receivables/U_Titulo_Receber_Novo_Detalhe_Boleto.h"
#include "report/Report.h"
#include "report/ReportViewer.h"
#include "ui/Clock.h"

using testsupport::ScriptedDialogs;
using testsupport::ScriptedModalDriver;
using titulotest::BoletoFixture;

namespace {

// Drives the list form's own handlers and reads the results back from its query, its grid and the
// database. Three numberings meet here: linha gives a zero-based row of the query, setRecNo counts
// from 1, and the grid's model counts positions in the order shown.
class BoletoLoteTest : public BoletoFixture {
  protected:
    // The list on the boleto demo's titles "BOL-30…" and "BOL-31…", open and settled.
    void listaBoletos() {
        for (plat::CheckBox* b : {l->CheckBox1, l->CheckBox2, l->CheckBox3})
            b->setChecked(true);
        l->ComboBox1->setItemIndex(0);
        l->ComboBox1Change();
        l->ComboBox2->setItemIndex(1);  // "Iniciado"
        l->Word_Search->setText("BOL-3");
        l->B_PesquisaClick();
    }
    // Searches the query and not the grid, so a view filter or the order shown has no effect on
    // the answer. A title that the search did not bring gives -1.
    int linha(qint64 chave) const {
        const plat::Query& q = titulo();
        const int c = q.fieldByName("CHAVE").index();
        for (int r = 0; r < q.recordCount(); ++r)
            if (q.valueAt(r, c).toInt() == chave)
                return r;
        return -1;
    }
    void marca(std::initializer_list<qint64> chavesMarcadas) {
        plat::Query& q = titulo();
        for (qint64 chave : chavesMarcadas) {
            // The record number is one more than the row: a title in row 0 is record 1. Looking
            // the row up for each key lets a test name the titles in whatever order it likes.
            q.setRecNo(linha(chave) + 1);
            l->vSelecao = true;
            q.edit();
            q.fieldByName("check").setValue(plat::Value(1));
            q.post();
        }
    }
    // The keys come in the query's row order, not in the order of ticking, and rows hidden by a
    // grid filter are looked at too.
    QStringList marcadas() const {
        QStringList out;
        const plat::Query& q = titulo();
        for (int r = 0; r < q.recordCount(); ++r)
            if (q.valueAt(r, q.fieldByName("check").index()).toInt() == 1)
                out << q.valueAt(r, q.fieldByName("CHAVE").index()).toString();
        return out;
    }
    // A title without inconsistencies answers an empty string because of the coalesce. Two
    // messages would come joined by " | ", so comparing with a single text also proves that it was
    // recorded once.
    QString inconsistencias(qint64 chave) {
        return valor(
            "select coalesce(string_agg(mensagem, ' | ' order by "
            "id_titulo_receb_inconsistencia), '') from "
            "talda_fin.titulo_receb_inconsistencia where sequencial_titulo_receber = " +
            std::to_string(chave));
    }
    QVariant papel(qint64 chave, const char* coluna, int role) {
        plat::GridView& v = *l->view_TituloReceber;
        const auto& ordem = v.rowsInViewOrder();
        // Turns the query's row into a position in the grid: when row 4 is shown first, its
        // position is 0. The title has to be among the rows shown.
        const int pos = int(std::find(ordem.begin(), ordem.end(), linha(chave)) - ordem.begin());
        return v.model()->index(pos, v.columnIndex(QString::fromLatin1(coluna))).data(role);
    }
    void clicaTitulo(const char* coluna) {
        plat::GridView& v = *l->view_TituloReceber;
        // Emits the header's signal directly, so the order handler runs without a mouse event.
        emit v.header()->sectionClicked(v.columnIndex(QString::fromLatin1(coluna)));
    }
};

}  // namespace

TEST_F(BoletoLoteTest, NothingTickedWarnsAndOneTickedAsksInTheSingular) {
    listaBoletos();
    {
        // The block ends the first dialog script before the second one is set up.
        ScriptedDialogs dialogs;
        dialogs.expect("Nenhum título foi selecionado.");
        l->b_BoletoClick();
        EXPECT_FALSE(dialogs.pending());
    }
    marca({90303});
    ScriptedDialogs dialogs;
    // Answered with no, so the handler has to stop before it reaches the issue; the empty emissoes
    // below shows that.
    dialogs.expect("Confirma a geração do boleto do Título selecionado?", plat::mrNo);
    l->b_BoletoClick();
    EXPECT_FALSE(dialogs.pending());
    EXPECT_TRUE(emissoes.empty());
    EXPECT_EQ(marcadas(), QStringList{"90303"});  // a refusal leaves the ticks
}

TEST_F(BoletoLoteTest, ABatchRecordsEachTitlesProblemAndIssuesTheRest) {
    listaBoletos();
    // Two titles that cannot have a boleto are ticked together with one that can, so the batch
    // must carry on past a refusal.
    marca({90304, 90305, 90303});
    ScriptedDialogs dialogs;
    dialogs.expect("Confirma a geração dos boletos dos Títulos selecionados?", plat::mrYes);
    ScriptedModalDriver driver;
    // The script runs inside b_BoletoClick, while the boleto window is open; pressing B_Imprime
    // there is what leads to the recorded issue.
    driver.on("F_Titulo_Receber_Novo_Detalhe_Boleto", [&](plat::Form& f) {
        auto& b = static_cast<boleto::TF_Titulo_Receber_Novo_Detalhe_Boleto&>(f);
        EXPECT_FALSE(b.edtDataBase->isReadOnly());  // new boletos: the user chooses
        b.mmJustificativa->setText("Emissão do lote de teste.");
        b.B_Imprime->click();
    });
    l->b_BoletoClick();
    EXPECT_FALSE(dialogs.pending());
    ASSERT_EQ(emissoes.size(), 1u);
    // The recorder reads the key list at the moment of the issue, so this shows that the two
    // refused titles were no longer in it.
    EXPECT_EQ(emissoes[0].chaves, "90303");
    EXPECT_EQ(emissoes[0].operacao, "I");
    EXPECT_TRUE(emissoes[0].lote);
    EXPECT_EQ(l->ImprimeVisualiza, "I");
    EXPECT_EQ(inconsistencias(90304),
              "Somente é permitido gerar boletos para títulos de Espécie Cobrança do Tipo "
              "Cobrança!");
    EXPECT_EQ(inconsistencias(90305), "Não é permitido gerar boleto de títulos liquidados!");
    EXPECT_EQ(inconsistencias(90303), "");
    EXPECT_FALSE(detalhe()->ImpressaoBoletoPelaTelaTituloReceber);

    // The list was read again: ticks gone, "Gerado" and the counts fresh.
    EXPECT_TRUE(marcadas().isEmpty());
    plat::Query& q = titulo();
    q.setRecNo(linha(90303) + 1);
    EXPECT_EQ(q.fieldByName("GERADO").asString(), "Sim");
    // The row is looked up again for the second title, since the query's current record still
    // stands on 90303.
    q.setRecNo(linha(90304) + 1);
    EXPECT_EQ(q.fieldByName("GERADO").asString(), "Não");
    EXPECT_EQ(q.fieldByName("QTDE_INCONSISTENCIAS").asInteger(), 1);

    // "Não" with inconsistencies carries a button that lists them.
    plat::GridView& v = *l->view_TituloReceber;
    const int gerado = v.columnIndex("view_TituloReceberGerado");
    // False means that the cell offers no button: 90303 shows "Sim" and has nothing to list.
    EXPECT_FALSE(v.clickCellButton(linha(90303), gerado));
    QStringList vistas;
    // Added to the same driver after the batch, in time for the click on the button below.
    driver.on("F_Titulo_Receber_Inconsistencias", [&](plat::Form& f) {
        auto& i = static_cast<receivables::TF_Titulo_Receber_Inconsistencias&>(f);
        for (int r = 0; r < i.Q_Inconsistencias->recordCount(); ++r)
            vistas << i.Q_Inconsistencias->valueAt(r, 2).toString();
        i.closeForm();
    });
    // The click returns after the window has closed, so vistas is complete by the next line.
    EXPECT_TRUE(v.clickCellButton(linha(90304), gerado));
    EXPECT_EQ(vistas, QStringList{"Somente é permitido gerar boletos para títulos de Espécie "
                                  "Cobrança do Tipo Cobrança!"});
}

TEST_F(BoletoLoteTest, TwoTitlesWithBoletosShowTheDialogOnceAndPrintTheSecondWithItsAnswers) {
    listaBoletos();
    marca({90301, 90302});
    ScriptedDialogs dialogs;
    dialogs.expect("Confirma a geração dos boletos dos Títulos selecionados?", plat::mrYes);
    ScriptedModalDriver driver;
    driver.on("F_Titulo_Receber_Novo_Detalhe_Boleto", [&](plat::Form& f) {
        auto& b = static_cast<boleto::TF_Titulo_Receber_Novo_Detalhe_Boleto&>(f);
        EXPECT_TRUE(b.edtDataBase->isReadOnly());  // no new boletos in the batch
        b.B_Imprime->click();
    });
    l->b_BoletoClick();
    EXPECT_FALSE(dialogs.pending());
    // The driver logs windows by class name, hence the TF_ here where the script above is keyed by
    // F_.
    EXPECT_EQ(std::count(driver.shown.begin(), driver.shown.end(),
                         "TF_Titulo_Receber_Novo_Detalhe_Boleto"),
              1);
    // The first in the grid's order gets the dialog, the other its stored PDF printed.
    ASSERT_EQ(emissoes.size(), 1u);
    // Which title comes first depends on the grid's order, so either is accepted and the other one
    // is expected at the printer. With 90301 issued, the printed file must end in
    // boleto_90302.pdf.
    const QString primeiro = emissoes[0].chaves;
    ASSERT_TRUE(primeiro == "90301" || primeiro == "90302") << primeiro.toStdString();
    // The stored PDF goes to the shell and not through the issuer, which is why there is one entry
    // in each record.
    ASSERT_EQ(shell.size(), 1u);
    EXPECT_EQ(shell[0][0], "lp");
    EXPECT_TRUE(
        shell[0].last().endsWith(primeiro == "90301" ? "/boleto_90302.pdf" : "/boleto_90301.pdf"));
}

TEST_F(BoletoLoteTest, RowsAreRedWhenOverdueBlueUpToTheirDayAndBlackOnceSettled) {
    // The dates are set relative to current_date, so the colours hold on whatever day the test
    // runs. Both updates come before the search, which is when the list reads them.
    admin(
        "update talda_fin.titulo_receber set data_vencimento = current_date - 1 "
        "where sequencial_titulo_receber = 90301");
    admin(
        "update talda_fin.titulo_receber set data_vencimento = current_date "
        "where sequencial_titulo_receber = 90302");
    listaBoletos();
    // Due yesterday is red and due today is still blue, which pins the boundary between the two
    // colours. 90305 is settled, so it is black.
    struct Caso {
        qint64 chave;
        QColor cor;
    } casos[] = {{90301, Qt::red}, {90302, Qt::blue}, {90305, Qt::black}};
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.chave);
        EXPECT_EQ(papel(c.chave, "view_TituloReceberNumero", Qt::ForegroundRole).value<QColor>(),
                  c.cor);
    }
    EXPECT_TRUE(l->view_TituloReceber->alternatingRowColors());
}

TEST_F(BoletoLoteTest, ATitleClickOrdersTheStatementAscendingThenDescending) {
    listaBoletos();
    // The same column twice turns ASC into DESC, and going to another column starts again at ASC.
    struct Passo {
        const char* coluna;
        const char* ordem;
    } passos[] = {
        {"view_TituloReceberVencimento",
         "ORDER BY TITULO_RECEBER.DATA_VENCIMENTO ASC /* ORDER ASC */"},
        {"view_TituloReceberVencimento",
         "ORDER BY TITULO_RECEBER.DATA_VENCIMENTO DESC /* ORDER DESC */"},
        {"view_TituloReceberValor", "ORDER BY TITULO_RECEBER.VALOR ASC /* ORDER ASC */"},
    };
    for (const Passo& p : passos) {
        SCOPED_TRACE(p.ordem);
        clicaTitulo(p.coluna);
        EXPECT_TRUE(titulo().sql().text().contains(p.ordem));
        // A count of one proves that the new clause replaces the previous one: after three clicks
        // there is still a single ORDER BY on the title table.
        EXPECT_EQ(titulo().sql().text().count("ORDER BY TITULO_RECEBER."), 1);
    }
    // Rows by value ascending.
    const QStringList antes = chaves();
    // The demo has 13 titles, 90301 to 90313; the check keeps the loop below from passing on an
    // empty or short list.
    ASSERT_GE(antes.size(), 13);
    double anterior = -1;
    for (int r = 0; r < titulo().recordCount(); ++r) {
        const double v = titulo().valueAt(r, titulo().fieldByName("VALOR").index()).toDouble();
        // Equal neighbours are allowed, since titles may share a value.
        EXPECT_GE(v, anterior);
        anterior = v;
    }
    // The tick column is no ordering column: a click on its heading leaves the keys in the same
    // order and hides no row.
    clicaTitulo("view_TituloReceberCheck");
    EXPECT_EQ(chaves(), antes);
    EXPECT_EQ(l->view_TituloReceber->rowsInViewOrder().size(), size_t(antes.size()));
}

TEST_F(BoletoLoteTest, InverterSelecaoFlipsEveryRowWithoutTheTitleChecks) {
    l->CheckBox1->setChecked(true);
    l->ComboBox1->setItemIndex(0);
    l->ComboBox1Change();
    l->ComboBox2->setItemIndex(1);
    l->Word_Search->setText("BOL-30");
    l->B_PesquisaClick();
    // 90301 to 90309 less the settled 90305: keep five of them.
    l->view_TituloReceber->setFilter([](const plat::DataSet& ds, int row) {
        const qint64 k = ds.valueAt(row, ds.fieldByName("CHAVE").index()).toInt();
        return k >= 90301 && k <= 90306 && k != 90305;
    });
    ASSERT_EQ(l->view_TituloReceber->viewRowCount(), 5);
    marca({90301, 90303});
    ScriptedDialogs dialogs;  // any message fails the test
    l->b_InverterSelecao->click();
    QStringList esperadas{"90302", "90304", "90306"};
    QStringList vistas = marcadas();
    // Sorted because the expected list is in key order while marcadas follows the query.
    vistas.sort();
    // Two of the five shown were ticked, so inverting leaves the other three. A hidden 90307 would
    // turn up here if the button worked on the whole query.
    EXPECT_EQ(vistas, esperadas);
    l->b_SelecionarTodos->click();
    // Five and not eight: selecting all also stops at the rows the filter shows.
    EXPECT_EQ(marcadas().size(), 5);
    l->b_DesmarcarTodos->click();
    EXPECT_TRUE(marcadas().isEmpty());
    // marca left vSelecao true, so the buttons must have put it back.
    EXPECT_FALSE(l->vSelecao);
}

// A divergence the homologation check finds for one title of the batch is
// reported whatever the titles after it find.
namespace boletolotehomologacaotest {
namespace {

// Lays a second issuer over the fixture's recorder, one that reports a divergence for the first
// issue and none for the next. A batch that looked only at the flag after its last title would
// miss the first one's divergence.
class BoletoLoteHomologacaoTest : public BoletoFixture {
  protected:
    void SetUp() override {
        BoletoFixture::SetUp();
        // 90302 loses its boleto: with 90303 two titles get new ones.
        admin(
            "delete from talda_fin.titulo_receber_boleto where sequencial_titulo_receber = 90302");
        // The issue finds a divergence for the first title only, as the
        // service's check would for a changed setting of its account.
        gravado_ = boleto::setEmissor(
            [this](boleto::TF_eDocImpressaoBoleto& s, const QString& origem,
                   const QString& operacao, int opcao, const QDateTime& base,
                   const QString& justificativa, bool regerar, bool enviar, bool linha) {
                // The recorder runs first, so emissoes already counts this issue when its size is
                // tested below.
                const bool feito = gravado_(s, origem, operacao, opcao, base, justificativa,
                                            regerar, enviar, linha);
                // The flag is written on both outcomes: with one issue recorded it becomes true,
                // with two it goes back to false.
                s.VDivergenciaHomologacao = emissoes.size() == 1;
                if (s.VDivergenciaHomologacao)
                    sql("insert into talda_fin.divergencia_homologacao_boleto "
                        "(sequencial_conta_corrente, id_especie_cobranca, "
                        "sequencial_titulo_receber, campo_alterado, valor_antigo, valor_novo) "
                        "values (2, 1, " +
                        emissoes.back().chaves.toStdString() +
                        ", 'Observação', 'Frase antiga.', 'Frase nova.')");
                return feito;
            });
    }
    void TearDown() override {
        // Undone in the reverse order of SetUp. If the base went first, this line would install
        // the recorder again and leave it pointing at a destroyed fixture.
        boleto::setEmissor(gravado_);
        BoletoFixture::TearDown();
    }
    // Unlike the function of the same name in the other class, this one also runs the search, so
    // it can be called on a freshly created list.
    void marca(std::initializer_list<qint64> chaves) {
        for (plat::CheckBox* b : {l->CheckBox1, l->CheckBox2, l->CheckBox3})
            b->setChecked(true);
        l->ComboBox1->setItemIndex(0);
        l->ComboBox1Change();
        l->ComboBox2->setItemIndex(1);  // "Iniciado"
        l->Word_Search->setText("BOL-30");
        l->B_PesquisaClick();
        plat::Query& q = titulo();
        for (qint64 chave : chaves) {
            // A failed assertion leaves only this function, and the test itself goes on with fewer
            // ticks.
            ASSERT_TRUE(q.locate("CHAVE", {plat::Value(chave)}));
            l->vSelecao = true;
            q.edit();
            q.fieldByName("check").setValue(plat::Value(1));
            q.post();
        }
    }

  private:
    boleto::Emissor gravado_;
};

TEST_F(BoletoLoteHomologacaoTest, ADivergenceOfAnEarlierTitleIsReportedAfterTheBatch) {
    // Left by an earlier batch of this session: not this batch's.
    sql("insert into talda_fin.divergencia_homologacao_boleto (sequencial_conta_corrente, "
        "id_especie_cobranca, sequencial_titulo_receber, campo_alterado, valor_antigo, "
        "valor_novo) values (2, 1, 90310, 'Carteira', '09', '06')");
    marca({90302, 90303});
    ScriptedDialogs dialogs;
    dialogs.expect("Confirma a geração dos boletos dos Títulos selecionados?", plat::mrYes);
    ScriptedModalDriver driver;
    driver.on("F_Titulo_Receber_Novo_Detalhe_Boleto", [&](plat::Form& f) {
        auto& b = static_cast<boleto::TF_Titulo_Receber_Novo_Detalhe_Boleto&>(f);
        b.mmJustificativa->setText("Emissão do lote de teste.");
        b.B_Imprime->click();
    });
    QStringList relatorio;
    driver.on("TF_Preview", [&](plat::Form& p) {
        // Gathers the texts of all pages, so the checks below do not depend on where the report
        // breaks.
        for (const auto& pagina : static_cast<forms::TF_Preview&>(p).ppViewer1->report()->pages())
            relatorio << pagina.texts();
        p.closeForm();
    });
    l->b_BoletoClick();
    EXPECT_FALSE(dialogs.pending());
    ASSERT_EQ(emissoes.size(), 2u);
    EXPECT_TRUE(relatorio.contains("Frase nova.")) << relatorio.join('|').toStdString();
    // "06" is the new value of the row left for 90310. The list is compared by whole texts, so a
    // longer text that merely has 06 in it, such as a date, does not count.
    EXPECT_FALSE(relatorio.contains("06"));
    // The table must hold the first issued title alone: the older row for 90310 is gone and the
    // second title added none.
    EXPECT_EQ(QString::fromStdString(
                  sql("select string_agg(cast(sequencial_titulo_receber as varchar), ',') "
                      "from talda_fin.divergencia_homologacao_boleto")),
              emissoes[0].chaves);
}

}  // namespace
}  // namespace boletolotehomologacaotest
