// What ties a payable title to other documents as its detail shows them: the
// incoming invoices it pays (by its own key, through due-date rows or
// through a livestock settlement) with their titles and files, the titles an
// advance paid, the conversion it took part in and its exchange quote.
// Driven in process over the payables demo (titles 820001…820007).
#include <gtest/gtest.h>

#include <QFile>
#include <QLabel>

#include "payables/DetalhePagarFixture.h"
#include "payables/U_Titulo_Pagar_Detalhe_Anexos_Nota_Entrada.h"
#include "payables/U_Titulo_Pagar_Vencimentos_Notas_Entrada.h"
#include "shell/Shell.h"
#include "support/Scripted.h"

using pagartest::DetalhePagarTest;
using payables::TF_Titulo_Pagar_Detalhe;
using testsupport::ScriptedDialogs;

namespace notasentradapagartest {
namespace {

// Invoice 95101 is named on title 820001; invoice 95102 is paid through
// due-date rows by 820001 (200,00) and by the advance title 820004
// (150,00); invoice 95103 belongs to cattle settlement 96001, paid by
// 820002 and partly by earlier advances (120,00 + 30,00).
class NotasEntradaPagarTest : public DetalhePagarTest {
  protected:
    // The seed runs after the base SetUp because its updates need titles 820001 and 820004 to be
    // there already. It goes through admin, whose connection is separate from the one the clerk's
    // session uses.
    void SetUp() override {
        DetalhePagarTest::SetUp();
        // Some rows are left uneven on purpose. Invoice 95102 has no category, so its category
        // column must come out empty. Invoice 95101 has two purchase orders, which must be joined
        // as "12, 15". Settlement 96001 has one payment row naming 820002 and one naming no title,
        // and the advances of both count, 120 + 30 = 150. Origin 'A' is what makes 820004 an
        // advance.
        admin(
            "insert into talda_mat.categoria_nota_entrada (sequencial_categoria_entrada, "
            "descricao) values (31, 'Mercadorias'); "
            "insert into talda_mat.nota_entrada (sequencial_nota_entrada, nota_entrada, especie, "
            "serie, data_entrada, data_emissao, valor_total, sequencial_categoria_entrada) values "
            "(95101, 5101, 'NFE', '1', date '2026-03-02', date '2026-03-01', 1250, 31), "
            "(95102, 5102, 'NFE', '2', date '2026-03-04', date '2026-03-03', 900, null), "
            "(95103, 5103, 'NFP', '3', date '2026-03-06', date '2026-03-05', 2400, 31); "
            "insert into talda_mat.ordem_compra_entregue values (95101, 12), (95101, 15); "
            "update talda_fin.titulo_pagar set sequencial_nota_entrada = 95101 "
            "where sequencial_titulo_pagar = 820001; "
            "update talda_fin.titulo_pagar set origem = 'A' where sequencial_titulo_pagar = "
            "820004; "
            "insert into talda_mat.vencimentos_nota (sequencial_vencimento, "
            "sequencial_nota_entrada, valor, valor_pago, sequencial_titulo_pagar) values "
            "(95201, 95102, 200, 200, 820001), (95202, 95102, 150, 150, 820004); "
            "insert into talda_pec.acerto (id_acerto, id_ordem_compra_gado, data_acerto) values "
            "(96001, 77, date '2026-03-07'); "
            "insert into talda_pec.acerto_nota_fiscal values (96001, 95103); "
            "insert into talda_pec.acerto_forma_pagamento (id_acerto, sequencial_titulo_pagar, "
            "valor, valor_adiantamento) values (96001, 820002, 2250, 120), (96001, null, 150, 30)");
        anterior_ = plat::shell::setRunner([this](const QString& p, const QStringList& a) {
            abertos << p + QLatin1Char(' ') + a.join(QLatin1Char(' '));
            return true;
        });
    }
    // The recording runner captures this, so it must be taken out before the fixture goes;
    // otherwise a later launch in the same process would write into a dead object.
    void TearDown() override {
        plat::shell::setRunner(anterior_);
        DetalhePagarTest::TearDown();
    }
    // The rows of a dataset, one text per row, the fields' shown texts
    // joined by " | ".
    static QStringList linhas(plat::DataSet& d, std::initializer_list<const char*> campos) {
        // It moves the dataset's own cursor from first to last, so a row located earlier is lost
        // after the call. Texts are the formatted ones, for example "1.250,00" and not 1250, and
        // an empty field leaves nothing between its separators.
        QStringList r;
        for (d.first(); !d.eof(); d.next()) {
            QStringList l;
            for (const char* c : campos)
                l << d.fieldByName(QString::fromLatin1(c)).displayText();
            r << l.join(QStringLiteral(" | "));
        }
        // The walk ends past the last row; going back leaves a current row for whatever the caller
        // does next, such as clicking a button that works on it.
        d.first();
        return r;
    }
    // Shows the detail of the title and runs `faz` while it is up.
    void mostra(qint64 chave, const std::function<void(TF_Titulo_Pagar_Detalhe&)>& faz) {
        // The checks live in a callback, so a detail that never opened would skip them all without
        // a failure. The flag turns that case into one.
        bool mostrou = false;
        altera(chave, [&](TF_Titulo_Pagar_Detalhe& d) {
            mostrou = true;
            faz(d);
            // Drops any edit still pending on the title, so that showing it stores nothing. A
            // failed ASSERT inside `faz` returns from `faz` alone, so this line runs then too.
            titulo().cancel();
        });
        EXPECT_TRUE(mostrou);
    }
    // One entry for each launch, in order: the program, a space, then its arguments joined by
    // spaces.
    QStringList abertos;

  private:
    plat::shell::Runner anterior_;
};

TEST_F(NotasEntradaPagarTest, TheInvoicesOfATitleComeFromItsKeyItsDueDateRowsAndItsSettlements) {
    // The total adds what this title pays, not what the invoices are worth: for 820001 it is
    // 1.250,00 + 200,00 = 1.450,00, while the invoices come to 2.150,00. An invoice named by the
    // title's key counts with its whole value. The advance column belongs to the invoice, so 5102
    // shows the 150,00 of title 820004 under 820001 as well. For a cattle settlement the order
    // column holds the cattle order and the settlement's date.
    const struct {
        qint64 titulo;
        QStringList notas;
        QString total;
    } casos[] = {
        {820001,
         {"5101 | NFE | 31 - Mercadorias | 1.250,00 | 1.250,00 | 0,00 | 12, 15",
          "5102 | NFE |  | 900,00 | 200,00 | 150,00 | "},
         "1.450,00"},
        // An advance title's due-date rows count as advanced on their invoice.
        {820004, {"5102 | NFE |  | 900,00 | 150,00 | 150,00 | "}, "150,00"},
        {820002,
         {"5103 | NFP | 31 - Mercadorias | 2.400,00 | 2.400,00 | 150,00 | 77 - 07/03/2026"},
         "2.400,00"},
    };
    for (const auto& caso : casos) {
        // All the titles run through the same expectations, so the trace is what tells which one
        // failed.
        SCOPED_TRACE(caso.titulo);
        ScriptedDialogs dialogs;
        mostra(caso.titulo, [&](TF_Titulo_Pagar_Detalhe& d) {
            EXPECT_EQ(linhas(*d.Q_NotaEntrada,
                             {"NOTA_ENTRADA", "ESPECIE", "DESC_CATEGORIA", "VALOR_TOTAL",
                              "VALOR_PAGO", "ADIANTAMENTO", "ORDEM_COMPRA"}),
                      caso.notas);
            EXPECT_EQ(d.lblTotalNotaEntrada->caption(), caso.total);
            EXPECT_TRUE(d.B_AnexosNotaEntrada->isEnabled());
        });
    }
}

TEST_F(NotasEntradaPagarTest, ATitleWithoutInvoicesHasNoFilesAndNoDueDatesToShow) {
    ScriptedDialogs dialogs;
    mostra(820003, [&](TF_Titulo_Pagar_Detalhe& d) {
        EXPECT_TRUE(d.Q_NotaEntrada->isEmpty());
        EXPECT_FALSE(d.B_AnexosNotaEntrada->isEnabled());
        EXPECT_EQ(d.lblTotalNotaEntrada->caption(), "0,00");
        // The handlers are called directly because click() does nothing on a disabled button. Both
        // must return on the empty dataset without opening a window, which the list of shown forms
        // confirms afterwards.
        d.B_VencimentosNotaEntradaClick();
        d.B_AnexosNotaEntradaClick();
    });
    EXPECT_EQ(driver.shown, std::vector<QString>{"TF_Titulo_Pagar_Detalhe"});
}

TEST_F(NotasEntradaPagarTest, TheDueDatesOfAnInvoiceListEveryTitleThatPaysIt) {
    // Title 820005 gets the invoice by its key alone and has no due-date row, so the list has to
    // bring together both ways of paying.
    admin(
        "update talda_fin.titulo_pagar set sequencial_nota_entrada = 95102 "
        "where sequencial_titulo_pagar = 820005");
    QStringList titulos;
    // The handler runs while the window is up and copies its rows out. They are compared after
    // everything has closed, so a window that never opened leaves `titulos` empty and fails there.
    driver.on(QStringLiteral("F_Titulo_Pagar_Vencimentos_Notas_Entrada"), [&](plat::Form& f) {
        auto& v = static_cast<payables::TF_Titulo_Pagar_Vencimentos_Notas_Entrada&>(f);
        EXPECT_EQ(v.caption(), "Vencimentos da Nota de Entrada");
        titulos = linhas(*v.Q_VencimentosNotaEntrada,
                         {"ORIGEM", "SEQUENCIAL_TITULO_PAGAR", "VALOR", "VALOR_ABERTO"});
    });
    ScriptedDialogs dialogs;
    mostra(820001, [&](TF_Titulo_Pagar_Detalhe& d) {
        // The button works on the current invoice. Without this move it could take 5101, the other
        // invoice of this title, which has different titles behind it.
        ASSERT_TRUE(d.Q_NotaEntrada->locate("NOTA_ENTRADA", {plat::Value(5102LL)}));
        d.B_VencimentosNotaEntrada->click();
    });
    // By emission date: 820001 first, then 820004 and 820005.
    EXPECT_EQ(titulos, QStringList({"Outras Despesas | 820001 | 1.250,00 | 1.250,00",
                                    "Adiantamentos | 820004 | 5.600,00 | 5.600,00",
                                    "Outras Despesas | 820005 | 190,90 | 190,90"}));
}

TEST_F(NotasEntradaPagarTest, AnInvoiceWithoutFilesWarnsAndShowsNoWindow) {
    ScriptedDialogs dialogs;
    dialogs.expect(QStringLiteral("ATENÇÃO! A Nota Fiscal selecionada não possue anexos."));
    mostra(820001, [&](TF_Titulo_Pagar_Detalhe& d) { d.B_AnexosNotaEntrada->click(); });
    // Nothing pending means the warning really came up. The check on the shown forms then proves
    // that the files window did not follow it.
    EXPECT_FALSE(dialogs.pending());
    EXPECT_EQ(driver.shown, std::vector<QString>{"TF_Titulo_Pagar_Detalhe"});
}

TEST_F(NotasEntradaPagarTest, AnInvoicesFilesAndThoseOfItsTitlesOpenFromAPrivateCopy) {
    // Three files tell the sources apart: one on the invoice, one on 820004, which pays it through
    // a due-date row, and one on 820003, which has no tie to it and must stay out. The invoice's
    // file name carries parent directories, to see what becomes of them in the copy.
    admin(
        "insert into talda_mat.nota_entrada_anexos (id_nota_entrada_anexos, "
        "sequencial_nota_entrada, descricao, nome_arquivo, arquivo) values "
        "(97001, 95102, 'DANFE', '../../danfe.pdf', convert_to('%PDF-nota', 'UTF8')); "
        "insert into talda_fin.titulo_pagar_anexos (id_titulo_pagar_anexos, "
        "sequencial_titulo_pagar, descricao, nome_arquivo, arquivo) values "
        "(97002, 820004, 'Recibo', 'recibo.pdf', convert_to('%PDF-titulo', 'UTF8')), "
        "(97003, 820003, 'Outro', 'outro.pdf', convert_to('x', 'UTF8'))");
    QStringList linhasJanela;
    driver.on(QStringLiteral("F_Titulo_Pagar_Detalhe_Anexos_Nota_Entrada"), [&](plat::Form& f) {
        auto& a = static_cast<payables::TF_Titulo_Pagar_Detalhe_Anexos_Nota_Entrada&>(f);
        linhasJanela = linhas(*a.Q_NotaEntradaAnexos, {"ORIGEM", "DESCRICAO", "NOME_ARQUIVO"});
        // ID_ANEXO finds the row whichever table the file came from. AbreAnexo works on the
        // current row, so each file has to be located first, and this order is the order of the
        // entries in `abertos`.
        for (long long id : {97001LL, 97002LL}) {
            ASSERT_TRUE(a.Q_NotaEntradaAnexos->locate("ID_ANEXO", {plat::Value(id)}));
            a.AbreAnexo();
        }
    });
    ScriptedDialogs dialogs;
    mostra(820001, [&](TF_Titulo_Pagar_Detalhe& d) {
        ASSERT_TRUE(d.Q_NotaEntrada->locate("NOTA_ENTRADA", {plat::Value(5102LL)}));
        d.B_AnexosNotaEntrada->click();
    });
    // The list shows the stored name unchanged, directories included; only the copy on disk gets
    // the bare name. A title's file is marked with that title's number.
    EXPECT_EQ(linhasJanela, QStringList({"Nota Entrada | DANFE | ../../danfe.pdf",
                                         "Título - PG-4 | Recibo | recibo.pdf"}));
    const QString pasta = TF_Titulo_Pagar_Detalhe::PastaAnexosPagar();
    // Must stop here on a wrong count, because the loop below indexes both entries.
    ASSERT_EQ(abertos.size(), 2);
    for (const auto& [i, nome, bytes] :
         {std::tuple{0, "danfe.pdf", "%PDF-nota"}, std::tuple{1, "recibo.pdf", "%PDF-titulo"}}) {
        // The folder text already ends in its separator, so folder and name are simply joined. The
        // stored "../../danfe.pdf" must have become "danfe.pdf" directly inside that folder.
        EXPECT_TRUE(abertos[i].endsWith(pasta + nome)) << abertos[i].toStdString();
        QFile f(pasta + nome);
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        // Reading the bytes back shows that each copy holds its own row's content, one taken from
        // the invoice's files and the other from the title's.
        EXPECT_EQ(f.readAll(), QByteArray(bytes));
    }
}

TEST_F(NotasEntradaPagarTest, AnAdvanceListsTheTitlesItPaidWithTheirSum) {
    // Both payments name 820004 as the advance, so its detail must list the two titles paid and
    // add 120 + 80 = 200,00.
    admin(
        "insert into talda_fin.pagamento_tit_com_adiantamento (sequencial_titulo_pagar, "
        "sequencial_titulo_adiantamento, valor_pago) values (820001, 820004, 120), "
        "(820003, 820004, 80)");
    ScriptedDialogs dialogs;
    mostra(820004, [&](TF_Titulo_Pagar_Detalhe& d) {
        EXPECT_EQ(
            linhas(*d.Q_TipoBaixa, {"SEQUENCIAL_TITULO_PAGAR", "NUMERO_TITULO", "VALOR_PAGO"}),
            QStringList({"820001 | PG-1 | 120,00", "820003 | PG-3 | 80,00"}));
        EXPECT_EQ(d.lblTotalTipoBaixa->caption(), "200,00");
    });
}

TEST_F(NotasEntradaPagarTest, AnAdvancePartlyCompensatedByADueDateRowShowsItsBalance) {
    // Turns 820005 into an advance of 1000 and lets one due-date row use 300 of it. No title is
    // paid with the advance here, so the compensated amount can come from that row alone.
    admin(
        "update talda_fin.titulo_pagar set origem = 'A', valor = 1000 "
        "where sequencial_titulo_pagar = 820005; "
        "insert into talda_fin.custo_titulo_pagar (id_custo_titulo_pagar, sequencial_titulo_pagar, "
        "codigo_empenho, valor) values (nextval('talda_fin.sq_custo_titulo_pagar'), 820005, 74001, "
        "1000); "
        "insert into talda_mat.nota_entrada (sequencial_nota_entrada, nota_entrada, valor_total) "
        "values (95104, 5104, 300); "
        "insert into talda_mat.vencimentos_nota (sequencial_vencimento, sequencial_nota_entrada, "
        "valor, valor_pago, sequencial_titulo_pagar) values (95203, 95104, 300, 300, 820005)");
    // The list was loaded before admin changed the title's value and origin, so it is searched
    // again to bring the new ones in.
    pesquisa(true, true, true, 0);
    ScriptedDialogs dialogs;
    mostra(820005, [&](TF_Titulo_Pagar_Detalhe& d) {
        EXPECT_EQ(d.PageControl1->tabText(d.PageControl1->indexOf(d.TabSheet6)), "Compensação");
        QStringList painel;
        // The panel's labels are found by object name, "DBText_" plus the field. The balance is
        // the advance less what was compensated and refunded: 1.000,00 - 300,00 - 0,00 = 700,00.
        for (const char* c : {"VALOR_ADIANTAMENTO", "T_COMPENSADO", "T_RESARCIDO", "SALDO"})
            painel << d.findChild<QLabel*>(QStringLiteral("DBText_") + QLatin1String(c))->text();
        EXPECT_EQ(painel, QStringList({"1.000,00", "300,00", "0,00", "700,00"}));
        EXPECT_EQ(linhas(*d.Q_NotaEntrada, {"NOTA_ENTRADA", "VALOR_PAGO", "ADIANTAMENTO"}),
                  QStringList({"5104 | 300,00 | 300,00"}));
    });
}

// Conversion 97101 of company 1 took 820002 (300,00) and 820003 (200,00)
// into 820001, through two items naming the destination.
TEST_F(NotasEntradaPagarTest, AConversionListsItsOriginsAndItsDestinationsOnce) {
    // Both items name 820001 as destination, so a plain join would list it twice.
    admin(
        "insert into talda_fin.conversao_titulo_pagar (sequencial_conversao, codigo_empresa, "
        "data) values (97101, 1, date '2026-03-10'); "
        "insert into talda_fin.item_conversao_pagar (sequencial_conversao, "
        "sequencial_titulo_origem, sequencial_titulo_destino, valor) values "
        "(97101, 820002, 820001, 300), (97101, 820003, 820001, 200)");
    // Opened from either side, the tab shows the whole conversion: 820002 also sees 820003, the
    // other origin. 820005 took part in none, so its tab is hidden.
    const struct {
        qint64 titulo;
        bool aba;
    } casos[] = {{820001, true}, {820002, true}, {820005, false}};
    for (const auto& caso : casos) {
        SCOPED_TRACE(caso.titulo);
        ScriptedDialogs dialogs;
        mostra(caso.titulo, [&](TF_Titulo_Pagar_Detalhe& d) {
            EXPECT_EQ(d.tbs_Conversao->tabVisible(), caso.aba);
            // Leaves only the callback; mostra still cancels and the loop goes on.
            if (!caso.aba)
                return;
            // An origin shows the amount its item converted. The destination shows the title's own
            // value, 1.250,00, and not the 500,00 that the items add up to.
            EXPECT_EQ(linhas(*d.Q_ConversaoOrigem, {"CHAVE", "VALOR"}),
                      QStringList({"820002 | 300,00", "820003 | 200,00"}));
            EXPECT_EQ(linhas(*d.Q_ConversaoDestino, {"CHAVE", "VALOR", "CONVERSAO", "DATA"}),
                      QStringList({"820001 | 1.250,00 | 97101 | 10/03/2026"}));
            // The title on screen stands out in bold navy; the others are black.
            for (plat::DBGrid* g : {d.grdConversaoOrigem, d.grdConversaoDestino}) {
                for (int row = 0; row < g->dataSet()->recordCount(); ++row) {
                    plat::CellStyle s;
                    d.EstiloConversao(*g, row, s);
                    // Column 0 is the title's key in both grids, and valueAt reads it without
                    // moving the cursor.
                    const bool proprio = g->dataSet()->valueAt(row, 0).toInt() == caso.titulo;
                    EXPECT_EQ(s.foreground, proprio ? QColor(0, 0, 128) : QColor(Qt::black));
                    // The font counts only when fontSet is on, so a row in the plain style may
                    // leave its font untouched.
                    EXPECT_EQ(s.fontSet && s.font.bold(), proprio);
                }
            }
        });
    }
}

TEST_F(NotasEntradaPagarTest, AContractTitleQuotesItsOwnRateAndOthersTheIndexOnTheirEmission) {
    admin(
        "insert into talda_fin.contrato_cambio (id_contrato_cambio, numero_contrato, "
        "codigo_indice, data, valor_cambio, sequencial_titulo_pagar) values "
        "(97201, 'CC-1', 2, localtimestamp(0), 5.4321, 820006)");
    // The expected rate is asked of the database for the title's own emission date, so it holds
    // whatever date the demo gives. The pattern rounds to two decimals and has room for a single
    // digit before the separator, which is then turned into the comma the screen uses.
    const QString naEmissao =
        QString::fromStdString(
            admin("select to_char(talda_fin.valor_indice(2, data_emissao), 'FM0D00') "
                  "from talda_fin.titulo_pagar where sequencial_titulo_pagar = 820006"))
            .replace(QLatin1Char('.'), QLatin1Char(','));
    // The contract row stays tied to 820006 in both passes, so the title's origin decides the
    // rate: 'T' takes the contract's 5.4321, shown as 5,43, and 'D' ignores it.
    const struct {
        const char* origem;
        QString cambio;
    } casos[] = {{"T", QStringLiteral("5,43")}, {"D", naEmissao}};
    for (const auto& caso : casos) {
        SCOPED_TRACE(caso.origem);
        admin(std::string("update talda_fin.titulo_pagar set origem = '") + caso.origem +
              "' where sequencial_titulo_pagar = 820006");
        // The origin was changed behind the loaded list, so each pass must search again before
        // opening the detail.
        pesquisa(true, true, true, 0);
        ScriptedDialogs dialogs;
        mostra(820006, [&](TF_Titulo_Pagar_Detalhe& d) {
            EXPECT_EQ(d.Q_Cotacao->fieldByName("VALOR_CAMBIO").displayText(), caso.cambio);
        });
    }
}

}  // namespace
}  // namespace notasentradapagartest
