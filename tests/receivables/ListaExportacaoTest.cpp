// The title list's export to a comma-separated file, its printed list, the
// report of a manual title stored as its attachment, and the reopening of a
// title as a new one.
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include "core/Fmt.h"
#include "core/TextFile.h"
#include "frame/U_TALDA.h"
#include "frame/forms/U_Preview.h"
#include "receivables/TituloFixture.h"
#include "report/Page.h"
#include "report/Report.h"
#include "support/DemoData.h"
#include "support/Scripted.h"
#include "ui/Clock.h"

using plat::report::PageElement;
using testsupport::ScriptedDialogs;
using testsupport::ScriptedModalDriver;
using titulotest::TituloTest;

namespace {

// Each test gets a fresh object of this class from gtest, so pasta and the list start clean every
// time. The instalment demo rows are what the searches below rely on: 90601 open, 90602 settled,
// and 90007 as a manual title.
class ListaExportacaoTest : public TituloTest {
  protected:
    void SetUp() override {
        TituloTest::SetUp();
        // The demo script runs after the base set-up, whose tables it fills, and before cria(), so
        // the rows are in place by the time the tests use the list.
        admin(testsupport::sourceFile("db/demo/310_demo_titulo_parcela_aprovacao.sql"));
        cria();
    }

    // Every status, every company, a word on one field.
    void pesquisa(int campo, int operador, const QString& texto) {
        for (plat::CheckBox* b : {l->CheckBox1, l->CheckBox2, l->CheckBox3})
            b->setChecked(true);
        // Key 0 is the choice for every company, so neither status nor company narrows the result
        // and the word alone decides.
        l->DBLookupComboBox1->setKeyValue(plat::Value(0LL));
        l->ComboBox1->setItemIndex(campo);
        // The operators on offer depend on the field, so the field is set and its change handler
        // run before the operator index goes in. The other way round, the index could point into
        // another field's operators.
        l->ComboBox1Change();
        l->ComboBox2->setItemIndex(operador);
        l->Word_Search->setText(texto);
        l->B_PesquisaClick();
    }
    // The two titles of the instalment demo, by their bank number.
    void pesquisaDemo() { pesquisa(3, 3, "00012345"); }

    // A file that cannot be opened gives an empty array, so a missing export shows up as a
    // mismatch in the byte comparison.
    QByteArray le(const QString& caminho) {
        QFile f(caminho);
        if (!f.open(QIODevice::ReadOnly))
            return {};
        return f.readAll();
    }

    // The printed list's pages, read in the preview.
    std::vector<plat::report::Page> imprime() {
        std::vector<plat::report::Page> paginas;
        ScriptedModalDriver driver;
        // The pages are copied out while the preview is open, because the report belongs to that
        // form. If the preview does not show, the vector stays empty and the callers' comparisons
        // fail.
        driver.on("TF_Preview", [&](plat::Form& f) {
            paginas = static_cast<forms::TF_Preview&>(f).ppViewer1->report()->pages();
        });
        // EXPECT is needed here: gtest's ASSERT macros return without a value and do not compile
        // in a function that returns one.
        EXPECT_TRUE(l->B_Print->isEnabled());
        l->B_Print->click();
        return paginas;
    }

    // Gathers the text of one report item across the pages, in page and element order. A detail
    // column gives one entry per printed row, while a total gives one per printing, so comparing
    // with a one-entry list also proves it was printed once.
    static QStringList textos(const std::vector<plat::report::Page>& paginas, const QString& item) {
        QStringList out;
        for (const auto& p : paginas)
            for (const PageElement& e : p.elements)
                if (e.kind == PageElement::Kind::Text && e.item == item)
                    out << e.text;
        return out;
    }

    // QTemporaryDir deletes the folder with its contents when the fixture is destroyed, so
    // exported files need no clean-up.
    QTemporaryDir pasta;
};

// Turns a number as the database writes it, such as 1234.50, into the grouped, two-decimal form
// the report prints. Text that does not parse falls back to a default Currency.
QString moeda(const std::string& texto) {
    return plat::fmt::formatFloat(QStringLiteral("##,##0.00"),
                                  plat::Currency::parse(texto).value_or(plat::Currency()));
}

}  // namespace

TEST_F(ListaExportacaoTest, TheExportWritesEachListedTitleOnALineInTheListsOrder) {
    // The comma and the quotes in the name force the quoting rules: the whole field goes between
    // quotes and each inner quote is doubled.
    admin(
        "update talda_fin.cliente set razao_social = 'Sucata, Ferro e \"Cia\"' "
        "where codigo_cliente = 10007");
    // Gives the settled title a settlement type, so the Tipo Baixa column is filled on one line
    // and empty on the other.
    admin(
        "update talda_fin.titulo_receber set codigo_tipo_baixa = 1 "
        "where sequencial_titulo_receber = 90602");
    pesquisaDemo();
    ASSERT_EQ(chaves().size(), 2);
    // The name already ends in .csv, yet the file is expected as titulos.csv.csv, with nothing
    // under the name as typed.
    const QString nome = pasta.filePath("titulos.csv");
    ScriptedDialogs dialogs;
    dialogs.expectOpenFile(nome).expect("Arquivo gerado !");
    l->Exportar1->click();  // the grid's pop-up item
    EXPECT_FALSE(dialogs.pending());
    EXPECT_FALSE(QFile::exists(nome));  // the extension is always added
    const QByteArray bytes = le(nome + ".csv");
    // An open title leaves its settlement date and type empty but still writes 0.00 as received.
    // Amounts use a decimal point and no grouping, so they cannot be mistaken for column
    // separators.
    const QString linha1 =
        "1,90601,NP,100/1,\"Sucata, Ferro e \"\"Cia\"\"\",10007,32001,02/01/2027,10/01/2027,"
        "10/01/2027,1234.50,,0.00,, Carteira\r\n";
    const QString linha2 =
        "1,90602,NP,101/1,\"Sucata, Ferro e \"\"Cia\"\"\",10007,32001,02/01/2027,10/01/2027,"
        "10/01/2027,300.00,05/01/2027,300.00,1, Carteira\r\n";
    // The comparison is byte for byte, so the uneven spaces around the commas and before the line
    // end are part of the expected header.
    const QString cabecalho =
        "Empresa ,Chave ,Espécie ,Titulo ,Descrição ,Cliente ,Empenho ,Emissão ,Vencimento ,"
        "Vencimento Original ,Valor ,Data Baixa ,Valor Baixa ,Tipo Baixa, Espécie Cobrança \r\n";
    // The test does not fix the order of the two rows; it takes the order the list shows and
    // expects the file to follow it.
    const QString esperado =
        cabecalho + (chaves().first() == "90601" ? linha1 + linha2 : linha2 + linha1);
    EXPECT_EQ(bytes, plat::toWindows1252(esperado));
    // In Windows-1252 the é is the single byte E9. The literal is split after it because a hex
    // escape takes in every hex digit that follows, and the c of "cie" is one.
    EXPECT_TRUE(
        bytes.startsWith("Empresa ,Chave ,Esp\xe9"
                         "cie ,"));
}

TEST_F(ListaExportacaoTest, TheExportRefusesNoNameAndAnEmptyListAndLeavesNoFileOnAFailure) {
    pesquisaDemo();
    {
        ScriptedDialogs dialogs;
        // No file name comes back from the dialog, which must end in the warning rather than in a
        // file.
        dialogs.expectOpenFile(std::nullopt)
            .expect("ATENÇÃO: Escolha um arquivo de saída válido !");
        l->b_exportar->click();
        EXPECT_FALSE(dialogs.pending());
    }
    {
        // To a folder that does not exist.
        ScriptedDialogs dialogs;
        ScriptedModalDriver driver;
        QString erro;
        // The failure to create the file has to reach the error dialog; the check after it looks
        // for any file left at the top of the temporary folder.
        driver.on("TF_Erro", [&](plat::Form&) { erro = "shown"; });
        dialogs.expectOpenFile(pasta.filePath("nao/existe/titulos"));
        testsupport::userClick(l->b_exportar);
        EXPECT_EQ(erro, "shown");
        EXPECT_TRUE(QDir(pasta.path()).entryList(QDir::Files).isEmpty());
    }
    pesquisa(0, 3, "NAO-EXISTE");
    ASSERT_TRUE(chaves().isEmpty());
    ScriptedDialogs dialogs;
    // The file name is asked for before the list is found empty, so both dialogs are scripted, in
    // that order.
    dialogs.expectOpenFile(pasta.filePath("vazio")).expect("Não há dados para serem gerados !");
    l->b_exportar->click();
    EXPECT_FALSE(dialogs.pending());
    EXPECT_FALSE(QFile::exists(pasta.filePath("vazio.csv")));
}

TEST_F(ListaExportacaoTest, ThePrintedListFollowsTheGridsOrderAndSumsTheListedRows) {
    ScriptedDialogs dialogs;
    // Operator 1 matches the start of the field, the same condition as the LIKE 'AV-%' used below
    // for the expected figures.
    pesquisa(0, 1, "AV-");
    ASSERT_EQ(chaves().size(), 5);
    // The grid sorted by value, highest first: the print opens the list again in that order.
    l->OrdenacaoCxGrid = "VALOR DESC ";
    l->fg_OrdenacaoGrid = true;
    const auto paginas = imprime();
    // One FROM clause serves all the expected values, so order and totals come from the same rows.
    // The aliases t and p matter: the package functions below take them as whole rows. The left
    // join keeps titles whose company has no parameter row.
    const std::string filtro =
        " from talda_fin.titulo_receber t left join talda_fin.parametros p "
        "on p.codigo_empresa = t.codigo_empresa where t.numero_titulo like 'AV-%'";
    EXPECT_EQ(
        textos(paginas, "ppDB_CHAVE").join(' ').toStdString(),
        sql("select string_agg(t.sequencial_titulo_receber::text, ' ' order by t.valor desc)" +
            filtro));
    EXPECT_EQ(textos(paginas, "ppTotal_VALOR"),
              QStringList{moeda(sql("select sum(t.valor)" + filtro))});
    EXPECT_EQ(textos(paginas, "ppTotal_VALOR_RECEBIDO_GRID"),
              QStringList{moeda(sql("select sum(pkg_titulo_receber.liquidado(t))" + filtro))});
    // The updated value depends on a date, so the query passes today cut to midnight and the hour
    // of the run makes no difference.
    EXPECT_EQ(textos(paginas, "ppTotal_VALOR_ATUALIZADO"),
              QStringList{moeda(sql("select sum(pkg_titulo_receber.atualizado(t, p, "
                                    "date_trunc('day', localtimestamp)::timestamp(0)))" +
                                    filtro))});
    EXPECT_EQ(textos(paginas, "ppNomeUsuario"), QStringList{"demo"});
    EXPECT_EQ(textos(paginas, "ppLabelSistema"), QStringList{"TALDA - Sistemas Corporativos"});
}

TEST_F(ListaExportacaoTest, TheManualTitleReportIsStoredOnceAsTheLatestPdfAndNoFileStays) {
    ScriptedDialogs dialogs;
    auto pdfsNaPasta = [] {
        return QDir(frame::DiretorioTemporario()).entryList({"TR90007_*.PDF"}, QDir::Files).size();
    };
    // The temporary folder is shared, so the test compares the number of files before and after
    // instead of expecting none.
    const qsizetype antes = pdfsNaPasta();
    const QDate hoje = plat::Clock::now().date();
    l->GeraRelatorio(1, hoje, 90007);
    const std::string primeiro =
        sql("select md5(relatorio_aprovacao) from talda_fin.titulo_receber_anexo");
    // The longer note makes the second PDF differ from the first; otherwise the changed md5 would
    // prove nothing.
    admin(
        "update talda_fin.titulo_receber set observacao = 'Outra observação, bem mais longa.' "
        "where sequencial_titulo_receber = 90007");
    l->GeraRelatorio(1, hoje, 90007);
    // Two runs must leave one row, so the second replaces the first. The escaped underscore in the
    // LIKE is a literal one, not a wildcard, and the escape encoding turns the first bytes into
    // readable text to compare with %PDF-.
    EXPECT_EQ(sql("select count(*) || ' ' || min(sequencial_titulo_receber) || ' ' || "
                  "(min(nome_relatorio) like 'TR90007\\_%.PDF') || ' ' || "
                  "(min(substr(encode(relatorio_aprovacao, 'escape'), 1, 5)) = '%PDF-') "
                  "from talda_fin.titulo_receber_anexo"),
              "1 90007 true true");
    EXPECT_NE(sql("select md5(relatorio_aprovacao) from talda_fin.titulo_receber_anexo"), primeiro);
    EXPECT_EQ(pdfsNaPasta(), antes);

    // On screen: nothing stored; a title nobody may see has nothing to show.
    ScriptedModalDriver driver;
    QStringList valores;
    driver.on("TF_Preview", [&](plat::Form& f) {
        for (const auto& p : static_cast<forms::TF_Preview&>(f).ppViewer1->report()->pages())
            for (const PageElement& e : p.elements)
                if (e.kind == PageElement::Kind::Text)
                    valores << e.text;
    });
    l->GeraRelatorio(0, hoje, 90601);
    EXPECT_TRUE(valores.contains("Título a Receber Manual"));
    EXPECT_TRUE(valores.contains("100/1"));
    EXPECT_TRUE(valores.contains("1.234,50"));
    EXPECT_TRUE(valores.contains("Usuário: demo"));
    // With no rows, the on-screen mode (0) shows this message while the storing mode (1) stays
    // silent, so one expected dialog covers both calls.
    dialogs.expect("Não Existe dados para ser impresso.");
    l->GeraRelatorio(0, hoje, 999999999);
    l->GeraRelatorio(1, hoje, 999999999);  // nothing, silently
    EXPECT_FALSE(dialogs.pending());
    EXPECT_EQ(sql("select count(*) from talda_fin.titulo_receber_anexo"), "1");
}

TEST_F(ListaExportacaoTest, ReopeningCopiesTheTitleIntoANewOneInTheDetail) {
    ScriptedDialogs dialogs;
    EXPECT_TRUE(l->b_reabertura->isHidden());
    EXPECT_FALSE(l->b_reabertura->isEnabled());
    abrePorChave(90007);
    ScriptedModalDriver driver;
    // The checks run while the detail is open, since the new record exists there as an unsaved
    // insert.
    driver.on("F_Titulo_Receber_Novo_Detalhe", [&](plat::Form&) {
        plat::Query& q = titulo();
        EXPECT_EQ(q.state(), plat::DataSet::State::Insert);
        EXPECT_EQ(q.fieldByName("NUMERO_TITULO").asString(), "AV-0101-1");
        // The copy keeps the key of the title it came from, which is how the two stay linked.
        EXPECT_EQ(q.fieldByName("SEQUENCIAL_TITULO_ANTERIOR").asInteger(), 90007);
        EXPECT_EQ(q.fieldByName("ORIGEM").asString(), "D");
        EXPECT_EQ(q.fieldByName("CODIGO_CLIENTE").asInteger(), 10007);
        EXPECT_EQ(q.fieldByName("VALOR").asCurrency(), plat::Currency::fromInt(1200));
        EXPECT_EQ(q.fieldByName("CODIGO_ESPECIE").asString(), "NP");
        EXPECT_EQ(q.fieldByName("DATA_EMISSAO").asDateTime().date(), QDate::currentDate());
        EXPECT_EQ(q.fieldByName("DATA_REABERTURA").asDateTime().date(), QDate::currentDate());
        // The reopening user is held as the role's oid, not as its name.
        EXPECT_EQ(q.fieldByName("USUARIO_REABERTURA").asString().toStdString(),
                  sql("select oid from pg_roles where rolname = 'demo'"));
        EXPECT_EQ(q.fieldByName("CODIGO_EMPRESA").asInteger(), 1);
        // Cancelling drops the insert, and the count after the call confirms that reopening by
        // itself writes no title.
        q.cancel();
    });
    // The button is hidden and disabled, so its handler is called directly.
    l->b_reaberturaClick();
    EXPECT_EQ(sql("select count(*) from talda_fin.titulo_receber where numero_titulo = "
                  "'AV-0101-1'"),
              "0");
}
