// Exports read back by LibreOffice as flat ODF, which names the sheet and
// types each cell.
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include "db/Query.h"
#include "frame/forms/C_Print_Form5.h"
#include "frame/forms/U_RelatorioExportar.h"
#include "frame/forms/U_Relatorio_Default.h"
#include "shell/Shell.h"
#include "support/FrameFixture.h"
#include "support/Scripted.h"

using testsupport::ScriptedDialogs;
using testsupport::ScriptedModalDriver;

namespace {

// A file that cannot be opened gives an empty array, the same as an empty file, so a missing
// export shows up as a failed comparison in the caller.
QByteArray bytes(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

class RelatorioExportarTest : public testsupport::FrameTest {
  protected:
    // Builds the two-row client table, leaves q open on three of its columns and swaps the shell
    // runner, so that opening a file is recorded instead of starting a program. The base fixture
    // goes first because the SQL needs what it sets up.
    void SetUp() override {
        FrameTest::SetUp();
        sql("create table talda_fin.cli (id numeric(5), nome varchar(40), cadastro timestamp(0), "
            "limite numeric(12,2), codigo varchar(10))");
        // The values are picked for the typing checks: codigo is a text column holding something
        // that looks like a date and something that looks like a number, and only the second
        // cadastro has a time of day.
        sql("insert into talda_fin.cli values (1, 'Ana', '2024-03-05', 10.5, '05/03/2024'), "
            "(2, 'Beto', '2024-12-31 13:45:10', 1234.56, '0042')");
        q.sql().setText("select id, nome, cadastro from talda_fin.cli order by id");
        q.open();
        print = plat::Form::create<forms::TF_Print_Form5>();
        // The runner joins program and arguments into one line, such as "xdg-open
        // /path/clientes.xlsx", and answers with the opening flag. It captures this fixture, so
        // TearDown has to put the previous runner back before the fixture goes away.
        previousRunner = plat::shell::setRunner([this](const QString& p, const QStringList& a) {
            opened << (QStringList{p} + a).join(' ');
            return opening;
        });
    }
    void TearDown() override {
        plat::shell::setRunner(previousRunner);
        print->release();
        FrameTest::TearDown();
    }
    QString file(const QString& name) const { return dir.filePath(name); }

    // Each spreadsheet as LibreOffice reads it: the flat ODF of its sheets.
    std::map<QString, QString> readBack(const QStringList& names) {
        // Without LibreOffice the map comes back empty, which the tests take as the signal to skip
        // their cell checks.
        const QString office = QStandardPaths::findExecutable("libreoffice");
        if (office.isEmpty())
            return {};
        // A profile inside the temporary folder keeps the conversion apart from the user's own
        // LibreOffice settings and from an instance already running on them.
        QStringList args{"-env:UserInstallation=file://" + file("profile"),
                         "--headless",
                         "--convert-to",
                         "fods",
                         "--outdir",
                         file("fods")};
        for (const QString& n : names)
            args << file(n);
        QProcess p;
        p.start(office, args);
        // One process converts all the names, with up to three minutes to do it. Its result is not
        // looked at here: a file it did not produce reads back as an empty string and fails the
        // caller's comparison.
        p.waitForFinished(180000);
        std::map<QString, QString> out;
        // The output is looked up by what precedes the first dot, so "tres.xlsx" is read from
        // "fods/tres.fods". Names passed together must therefore differ before that dot, not just
        // in their extension.
        for (const QString& n : names)
            out[n] = QString::fromUtf8(bytes(file("fods/" + n.section('.', 0, 0) + ".fods")));
        return out;
    }
    // The sheet's rows, each as "type:value" cells ("" for an empty one).
    static std::vector<QStringList> rows(const QString& fods) {
        std::vector<QStringList> out;
        static const QRegularExpression row("<table:table-row[^>]*>(.*?)</table:table-row>",
                                            QRegularExpression::DotMatchesEverythingOption);
        // A cell is either self-closing or has contents: group 1 holds its attributes and group 3
        // what lies between the tags, which stays empty for the self-closing form.
        static const QRegularExpression cell(
            "<table:table-cell([^>]*?)(/>|>(.*?)</table:table-cell>)",
            QRegularExpression::DotMatchesEverythingOption);
        static const QRegularExpression type("office:value-type=\"(\\w+)\"");
        static const QRegularExpression text("<text:p>(.*?)</text:p>");
        for (auto r = row.globalMatch(fods); r.hasNext();) {
            QStringList cells;
            for (auto c = cell.globalMatch(r.next().captured(1)); c.hasNext();) {
                const auto m = c.next();
                const QString t = type.match(m.captured(1)).captured(1);
                // The value is the text the cell displays, not its stored attribute, so a date
                // reads as "date:05/03/2024" in the sheet's own format. A cell without a value
                // type becomes an empty string.
                cells << (t.isEmpty() ? QString()
                                      : t + ':' + text.match(m.captured(3)).captured(1));
            }
            // Empty cells at the end of a row are dropped, and a row left with none is skipped, so
            // the padding a sheet carries does not count and index 0 is the first row with
            // content.
            while (!cells.isEmpty() && cells.last().isEmpty())
                cells.removeLast();
            if (!cells.isEmpty())
                out.push_back(cells);
        }
        return out;
    }
    static QString sheetName(const QString& fods) {
        // Takes the first table in the document, and gives an empty string when there is none.
        static const QRegularExpression name("<table:table table:name=\"([^\"]*)\"");
        return name.match(fods).captured(1);
    }

    QTemporaryDir dir;
    plat::Query q;
    // Created in SetUp and given back with release() in TearDown, before the base fixture is torn
    // down.
    forms::TF_Print_Form5* print = nullptr;
    plat::shell::Runner previousRunner;
    QStringList opened;
    // What the runner answers when asked to open a file; a test sets it to false to play a desktop
    // where no program takes the file.
    bool opening = true;
};

}  // namespace

// Three calls of exportar_excel2 cover an empty query, a filled one and a path that cannot be
// written. The dialogs are scripted in the order the calls raise them.
TEST_F(RelatorioExportarTest, TheBuiltInExportKeepsTypesAndAnEmptyQueryGivesTheHeaderOnly) {
    plat::Query empty;
    // The condition is never true, so the query has its columns but no rows, which is what leaves
    // a sheet with a header alone.
    empty.sql().setText("select id, nome, cadastro from talda_fin.cli where 1 = 0");
    empty.open();
    ScriptedDialogs dialogs;
    dialogs
        .expect("Exportação concluída! \nDeseja visualizar a planilha?", plat::mrNo,
                ".:: Processo Concluído ::.")
        .expect("Deseja visualizar a planilha?", plat::mrYes);
    print->exportar_excel2(empty, file("vazio.xlsx"));
    // The first question was answered with No, so nothing may have reached the runner yet; the Yes
    // to the second one adds exactly one command.
    EXPECT_TRUE(opened.isEmpty());
    print->exportar_excel2(q, file("clientes.xlsx"));
    EXPECT_EQ(opened, QStringList{"xdg-open " + file("clientes.xlsx")});
    dialogs.expect(
        "Erro ao Gerar Arquivo! Por favor verifique se esta instalado o programa: "
        "Office ou OpenOffice.");
    // The folder does not exist, so the file cannot be created and the user has to be told through
    // the error message scripted just above.
    print->exportar_excel2(q, "/pasta-que-nao-existe/clientes.xlsx");

    const auto back = readBack({"vazio.xlsx", "clientes.xlsx"});
    // The checks on dialogs and opened files have already run by now; only those on the sheets'
    // contents depend on LibreOffice.
    if (back.empty())
        GTEST_SKIP() << "LibreOffice is not installed";
    EXPECT_EQ(sheetName(back.at("vazio.xlsx")), "Relatório");
    EXPECT_EQ(rows(back.at("vazio.xlsx")),
              (std::vector<QStringList>{{"string:id", "string:nome", "string:cadastro"}}));
    const auto filled = rows(back.at("clientes.xlsx"));
    // Header plus two records. It has to be an ASSERT, since the lines below index into the
    // vector.
    ASSERT_EQ(filled.size(), 3u);
    EXPECT_EQ(filled[1], (QStringList{"float:1", "string:Ana", "date:05/03/2024"}));
    // The time appears only where the record has one: the first client's midnight value reads as a
    // bare date, this one as date and time.
    EXPECT_EQ(filled[2], (QStringList{"float:2", "string:Beto", "date:31/12/2024 13:45:10"}));
}

// Each of the three exports gets a path that already exists and a No to the overwrite question,
// and must then leave both the file and the shell alone.
TEST_F(RelatorioExportarTest, AnsweringNoToTheOverwriteQuestionLeavesTheFileAsItWas) {
    forms::TF_Relatorio_Default5 report;
    const struct {
        const char* name;
        std::function<void(const QString&)> run;
    } exports[] = {
        {"exportar_excel", [&](const QString& path) { print->exportar_excel(q, path, 0); }},
        {"exportar_excel2", [&](const QString& path) { print->exportar_excel2(q, path); }},
        {"exportar_pdf", [&](const QString& path) { print->exportar_pdf(report, path); }},
    };
    for (const auto& e : exports) {
        SCOPED_TRACE(e.name);
        const QString path = file(QString::fromUtf8(e.name) + ".antigo");
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("conteúdo que o usuário quer manter\n");
        f.close();
        // A new script for each export, so the log checked below holds this export's dialogs only.
        ScriptedDialogs dialogs;
        dialogs.expect("O Arquivo informado já existe. \nDeseja sobrescrever o arquivo existente?",
                       plat::mrNo);
        e.run(path);
        EXPECT_EQ(bytes(path), QByteArray("conteúdo que o usuário quer manter\n"));
        EXPECT_EQ(dialogs.log.back().type, plat::MsgType::Warning);
    }
    EXPECT_TRUE(opened.isEmpty());
}

// Unlike exportar_excel2, which keeps the column's type, exportar_excel goes by how the text
// reads: in the text column codigo, "05/03/2024" becomes a date and "0042" the number 42, without
// its leading zeros.
TEST_F(RelatorioExportarTest, TheSpreadsheetExportTypesEachValueByItsTextAndOpensTheFile) {
    plat::Query all;
    all.sql().setText("select codigo, nome, limite, cadastro from talda_fin.cli order by id");
    all.open();
    ScriptedDialogs dialogs;
    // The first success belongs to tres.xlsx. The second belongs to antiga.xls, and the two
    // messages after it come from the attempt to open that file, which the runner refuses.
    dialogs.expect("Relatório exportado com sucesso")
        .expect("Relatório exportado com sucesso")
        .expect("Nenhum programa abriu o arquivo " + file("antiga.xls"))
        .expect(
            "Não foi possível iniciar o Microsoft Excel ou o OpenOffice.\nVerifique se algum "
            "destes softwares estão instalado!",
            plat::mrOk, ".:: Advertência ::.");
    // The last argument limits the columns: 3 leaves cadastro, the fourth, out of this sheet,
    // while the 0 used for antiga.xls keeps it.
    print->exportar_excel(all, file("tres.xlsx"), 3);
    EXPECT_EQ(opened, QStringList{"xdg-open " + file("tres.xlsx")});
    opening = false;  // no program for spreadsheets on this desktop
    print->exportar_excel(all, file("antiga.xls"), 0);

    const auto back = readBack({"tres.xlsx", "antiga.xls"});
    if (back.empty())
        GTEST_SKIP() << "LibreOffice is not installed";
    EXPECT_EQ(rows(back.at("tres.xlsx")),
              (std::vector<QStringList>{{"string:codigo", "string:nome", "string:limite"},
                                        {"date:05/03/2024", "string:Ana", "float:10.5"},
                                        {"float:42", "string:Beto", "float:1234.56"}}));
    // Row 2 is the second record, as row 0 is the header, and its last cell is cadastro, which
    // shows that the fourth column was exported.
    EXPECT_EQ(rows(back.at("antiga.xls")).at(2).last(), "date:31/12/2024 13:45:10");
}

// Drives the export dialog through three clicks on B_Localiza: without a path, as a PDF and as a
// spreadsheet.
TEST_F(RelatorioExportarTest, TheDialogAsksForAPathAndExportsInTheChosenFormat) {
    forms::TF_Relatorio_Default5 report;
    report.QRLabel1->caption = "Clientes";
    forms::TF_Print_Form5* before = forms::F_Print_Form5;
    ScriptedDialogs dialogs;
    dialogs.expect("Não foi informado o caminho para salvar o arquivo. Por favor, verifique!")
        .expect("Relatório exportado com sucesso")
        .expectSaveFile(file("planilha.xlsx"))
        .expect("Deseja visualizar a planilha?", plat::mrNo);
    ScriptedModalDriver driver;
    // Runs while the dialog is shown modally from exportar_relatorio, so closeForm at the end is
    // what lets that call return.
    driver.on("F_RelatorioExportar", [&](plat::Form& f) {
        auto& d = static_cast<forms::TF_RelatorioExportar&>(f);
        EXPECT_EQ(d.cxComboFormaExportar->text(), "Excel");
        // While the dialog is up the global points to another print form; after the call it must
        // point to the earlier one again.
        EXPECT_NE(forms::F_Print_Form5, before);
        d.B_Localiza->click();  // no path yet
        d.cxComboFormaExportar->setItemIndex(1);
        // The path is given without an extension, yet the file checked at the end is
        // "relatorio.pdf": the chosen format supplies it.
        d.caminho->setText(file("relatorio"));
        d.B_Localiza->click();
        d.cxComboFormaExportar->setItemIndex(0);
        // Opens the save dialog, which the script answers with planilha.xlsx; the chosen path must
        // land in the edit before the export reads it.
        d.b_arquivo->click();
        EXPECT_EQ(d.caminho->text(), file("planilha.xlsx"));
        d.B_Localiza->click();
        f.closeForm();
    });
    print->exportar_relatorio(&q, &report, 0);
    EXPECT_EQ(forms::F_Print_Form5, before);
    EXPECT_EQ(dialogs.fileDialogs.back().defaultExt, "xlsx");
    // The first bytes tell the formats apart: a PDF starts with "%PDF", and an xlsx is a ZIP
    // archive, which starts with "PK".
    EXPECT_TRUE(bytes(file("relatorio.pdf")).startsWith("%PDF"));
    EXPECT_TRUE(bytes(file("planilha.xlsx")).startsWith("PK"));
}
