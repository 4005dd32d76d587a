#include <QFile>
#include <QImage>
#include <QTemporaryDir>
#include <QVBoxLayout>

#include <gtest/gtest.h>

#include "core/Error.h"
#include "db/Query.h"
#include "frame/U_TALDA.h"
#include "shell/Shell.h"
#include "support/FrameFixture.h"
#include "support/Scripted.h"
#include "ui/Buttons.h"
#include "ui/Containers.h"
#include "ui/DBGrid.h"
#include "ui/DataControls.h"
#include "ui/Form.h"

using namespace frame;

namespace {

class ControlUtilitiesTest : public testsupport::FrameTest {
  protected:
    void SetUp() override {
        FrameTest::SetUp();
        sql("create table talda_fin.cli (id numeric(5) primary key, nome varchar(30), limite "
            "numeric(12,2), "
            "cadastro timestamp(0), foto bytea)");
        sql("insert into talda_fin.cli values (1, 'Ana', 10.5, '2024-03-05', null), (2, 'beto', "
            "20, null, null), "
            "(30, 'Caio', null, null, null)");
        q.sql().setText("select id, nome, limite, cadastro, foto from talda_fin.cli order by id");
        q.open();
        form = plat::Form::create<plat::Form>();
        auto* layout = new QVBoxLayout(form);
        edit = new plat::Edit("Edit1", form);
        memo = new plat::Memo("Memo1", form);
        button = new plat::Button("Button1", "&OK", form);
        panel = new plat::Panel("Panel1", form);
        date = new plat::DateEdit("DateEdit1", panel);
        new QVBoxLayout(panel);
        panel->layout()->addWidget(date);
        grid = new plat::DBGrid("DBGrid1", form);
        grid->setDataSource(&source);
        for (QWidget* w : std::initializer_list<QWidget*>{edit, memo, button, panel, grid})
            layout->addWidget(w);
    }
    void TearDown() override {
        form->release();
        FrameTest::TearDown();
    }

    plat::Query q;
    plat::DataSource source{&q};
    plat::Form* form = nullptr;
    plat::Edit* edit = nullptr;
    plat::Memo* memo = nullptr;
    plat::Button* button = nullptr;
    plat::Panel* panel = nullptr;
    plat::DateEdit* date = nullptr;
    plat::DBGrid* grid = nullptr;
};

}  // namespace

TEST_F(ControlUtilitiesTest, LockingAScreenKeepsItsGridsWorking) {
    SetControlsEnabled(form, false);
    EXPECT_TRUE(edit->isReadOnly());
    EXPECT_TRUE(edit->isEnabled());
    EXPECT_FALSE(memo->isEnabled());
    EXPECT_FALSE(button->isEnabled());
    EXPECT_FALSE(date->isEnabled());  // inside the panel
    EXPECT_TRUE(grid->isEnabled());
    SetControlsEnabled(form, true);
    EXPECT_FALSE(edit->isReadOnly());
    EXPECT_TRUE(button->isEnabled());
}

TEST_F(ControlUtilitiesTest, ReadOnlyEditsLeaveTheTabOrderButMemosStay) {
    SetEditsWritable(edit, false);
    SetEditsWritable(memo, false);
    EXPECT_TRUE(edit->isReadOnly());
    EXPECT_EQ(edit->focusPolicy(), Qt::NoFocus);
    EXPECT_NE(edit->palette().color(QPalette::Base), QColor(Qt::white));
    EXPECT_TRUE(memo->isReadOnly());
    EXPECT_NE(memo->focusPolicy(), Qt::NoFocus);
    SetEditsWritable(edit, true);
    EXPECT_EQ(edit->palette().color(QPalette::Base), QColor(Qt::white));
    EXPECT_NE(edit->focusPolicy(), Qt::NoFocus);

    AlternaEdicaoContainer(panel, false);  // a panel with one date edit: the edit itself
    EXPECT_TRUE(date->isReadOnly());
    AlternaEdicaoContainer(form, true);  // from the form the one-child panel is a leaf
    EXPECT_TRUE(date->isReadOnly());
    EXPECT_TRUE(button->isEnabled());
    AlternaEdicaoContainer(panel, true);
    EXPECT_FALSE(date->isReadOnly());
}

TEST_F(ControlUtilitiesTest, IncrementalSearchMovesToTheFirstMatch) {
    grid->setSelectedIndex(1);
    LocalizaIncrementalGrid(grid, QChar('B'));
    EXPECT_EQ(q.fieldByName("id").asInteger(), 2);
    grid->setSelectedIndex(0);
    LocalizaIncrementalGrid(grid, QChar('3'));
    EXPECT_EQ(q.fieldByName("id").asInteger(), 30);
    LocalizaIncrementalGrid(grid, QChar('9'));  // no match: stays
    EXPECT_EQ(q.fieldByName("id").asInteger(), 30);
}

TEST_F(ControlUtilitiesTest, GridExportTakesTheChosenFormatsExtension) {
    QTemporaryDir dir;
    testsupport::ScriptedDialogs dialogs;
    dialogs.expectSaveFile(dir.filePath("clientes"), 2)
        .expect("Exportação do grid concluída.")
        .expectSaveFile(dir.filePath("clientes.xls"))
        .expect("Arquivo já existe. Deseja substituí-lo?", plat::mrNo)
        .expectSaveFile(dir.filePath("clientes.txt"))
        .expectSaveFile(std::nullopt);
    ExportGridToExcel(grid);
    ASSERT_TRUE(QFile::exists(dir.filePath("clientes.xls")));
    const QByteArray before = [&] {
        QFile f(dir.filePath("clientes.xls"));
        f.open(QIODevice::ReadOnly);
        return f.readAll();
    }();
    ExportGridToExcel(grid);  // "No": the file stays as it was
    QFile f(dir.filePath("clientes.xls"));
    f.open(QIODevice::ReadOnly);
    EXPECT_EQ(f.readAll(), before);
    try {
        ExportGridToExcel(grid);
        FAIL() << "no error";
    } catch (const plat::Error& e) {
        EXPECT_EQ(e.message(), "Extensão de arquivo não suportada!");
    }
    ExportGridToExcel(grid);  // cancelled: nothing
}

TEST_F(ControlUtilitiesTest, FilesShellAndMachine) {
    std::vector<QStringList> calls;
    const auto previous =
        plat::shell::setRunner([&](const QString& program, const QStringList& args) {
            calls.push_back(QStringList{program} + args);
            return true;
        });
    QTemporaryDir dir;
    const QString file = dir.filePath("boleto.pdf");
    QFile(file).open(QIODevice::WriteOnly);
    EXPECT_TRUE(AbreArquivo(file));
    EXPECT_TRUE(ImprimeArquivo(file));
    EXPECT_FALSE(AbreArquivo(dir.filePath("nao-existe.pdf")));
    ASSERT_EQ(calls.size(), 2u);
    EXPECT_TRUE(calls[0].contains(file));
    plat::shell::setRunner(previous);

    qunsetenv("ClientName");
    EXPECT_EQ(ClientMachineName(), plat::shell::machineName().left(15).toUpper());
    qputenv("ClientName", " estacao7 ");
    EXPECT_EQ(ClientMachineName(), "ESTACAO7");
    qputenv("ClientName", "Console");
    EXPECT_EQ(ClientMachineName(), plat::shell::machineName().left(15).toUpper());
    qunsetenv("ClientName");

    EXPECT_EQ(ValidaInscricaoEstadual("ISENTO", "SP"), 0);
    EXPECT_EQ(ValidaInscricaoEstadual("110.042.490.114", "SP"), 0);
    EXPECT_NE(ValidaInscricaoEstadual("110.042.490.115", "SP"), 0);
    EXPECT_TRUE(DiretorioTemporario().endsWith('/'));
    EXPECT_FALSE(DLLCarregavel("libnao_existe_mesmo"));
}

TEST_F(ControlUtilitiesTest, PicturesGoIntoTheFieldAsJpeg) {
    QTemporaryDir dir;
    QImage image(8, 8, QImage::Format_RGB32);
    image.fill(Qt::red);
    image.save(dir.filePath("foto.BMP"), "BMP");
    CarregaImagemBlob(q, "foto", dir.filePath("foto.BMP"));  // not editing: nothing
    EXPECT_TRUE(q.fieldByName("foto").isNull());
    q.edit();
    CarregaImagemBlob(q, "foto", dir.filePath("foto.BMP"));
    const QByteArray bytes = q.fieldByName("foto").asBytes();
    ASSERT_GE(bytes.size(), 2);
    EXPECT_EQ(uchar(bytes[0]), 0xFF);
    EXPECT_EQ(uchar(bytes[1]), 0xD8);
}
