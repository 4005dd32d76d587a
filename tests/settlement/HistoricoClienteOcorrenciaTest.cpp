// The credit console's occurrences with their attachments, the CISP alerts
// and the Serasa monitoring blocks decoded by their layouts; over the
// collections demo as the demo user of company 1 (client 10005, party 1005).
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include "core/Error.h"
#include "db/Database.h"
#include "db/Field.h"
#include "db/MemTable.h"
#include "module/Library.h"
#include "settlement/U_Historico_Cliente.h"
#include "settlement/U_Historico_Cliente_Detalhe.h"
#include "settlement/U_Historico_Cliente_Detalhe_Ocorrencia.h"
#include "shell/Shell.h"
#include "support/CreditConsoleFixture.h"
#include "support/DemoData.h"
#include "support/FrameFixture.h"
#include "support/Scripted.h"

namespace historicoclienteocorrenciatest {
namespace {

using settlement::TF_Historico_Cliente;
using settlement::TF_Historico_Cliente_Detalhe;
using settlement::TF_Historico_Cliente_Detalhe_Ocorrencia;
using testsupport::ScriptedDialogs;
using testsupport::ScriptedModalDriver;

// Works on client 10005, with a replaced shell runner that notes what would be opened instead of
// starting it. Tests add their own occurrences and bureau rows through admin, with keys from 4901
// on.
class HistoricoClienteOcorrenciaTest : public testsupport::CreditConsoleTest {
  protected:
    void SetUp() override {
        CreditConsoleTest::SetUp();
        // Returning true tells the caller that the program started. The function captures this, so
        // it must not stay installed after the test object is gone; TearDown puts the earlier
        // runner back.
        anterior_ = plat::shell::setRunner([this](const QString& p, const QStringList& a) {
            abertos.push_back(p + QLatin1Char(' ') + a.join(QLatin1Char(' ')));
            return true;
        });
    }
    void TearDown() override {
        plat::shell::setRunner(anterior_);
        CreditConsoleTest::TearDown();
    }

    // Hides the base helper of the same name and fixes the client, which is why the call inside is
    // qualified.
    void console(ScriptedModalDriver& driver,
                 const std::function<void(TF_Historico_Cliente_Detalhe&)>& check) {
        CreditConsoleTest::console(10005, driver, check);
    }
    // One occurrence of client 10005 with an optional stored attachment.
    void ocorrencia(int id, const char* tipo, const char* historico, const char* nome = nullptr,
                    const char* bytesHex = nullptr) {
        // The date lies id - 4900 minutes in the past, so 4901 is one minute old and 4902 two: no
        // two rows share a time, and the lower key is the newer one. Without a name or bytes the
        // columns get null, which is how a test asks for an occurrence without attachment.
        admin(
            "insert into talda_fin.ocorrencia_cliente (sequencial_ocorrencia_cliente, "
            "codigo_cliente, data, tipo_consulta, historico, nome_arquivo, "
            "arquivo_ocorrencia) values (" +
            std::to_string(id) + ", 10005, localtimestamp(0) - interval '" +
            std::to_string(id - 4900) + " minutes', '" + tipo + "', '" + historico + "', " +
            (nome ? "'" + std::string(nome) + "'" : std::string("null")) + ", " +
            (bytesHex ? "decode('" + std::string(bytesHex) + "', 'hex')" : std::string("null")) +
            ")");
    }
    // Focuses the occurrence row with this key.
    void vaiPara(TF_Historico_Cliente_Detalhe& d, int id) {
        // Walks from the first row and returns with the query standing on the match, because the
        // console's buttons act on the current row.
        plat::Query& q = d.Q_Ocorrencia;
        for (q.first(); !q.eof(); q.next())
            if (q.fieldByName(QStringLiteral("SEQUENCIAL_OCORRENCIA_CLIENTE")).asInteger() == id)
                return;
        // FAIL leaves only this helper; the test is marked as failed but its caller goes on.
        FAIL() << "no occurrence " << id;
    }

    // The runner found at SetUp, kept to be put back.
    plat::shell::Runner anterior_;
    std::vector<QString> abertos;
};

// Attaches a file to a new occurrence, then compares its bytes at both ends: in the database
// column and in the copy the console writes to open it.
TEST_F(HistoricoClienteOcorrenciaTest, AnAttachmentRoundTripsByteForByte) {
    QTemporaryDir pasta;
    QByteArray bytes;
    // All 256 byte values, zero included, so a text conversion or a stop at the first zero would
    // show up.
    for (int i = 0; i < 256; ++i)
        bytes.append(char(i));
    const QString origem = pasta.filePath(QStringLiteral("extrato.pdf"));
    {
        // The inner block closes the file, so its content is on disk before the console reads it.
        QFile f(origem);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
    }
    ScriptedModalDriver driver;
    std::vector<bool> anexaveis;
    // Serves both openings of the form. A new occurrence can take a file and goes through the
    // whole entry; on the second opening the button is off and the handler only closes the form.
    driver.on(QStringLiteral("F_Historico_Cliente_Detalhe_Ocorrencia"), [&](plat::Form& f) {
        auto& o = dynamic_cast<TF_Historico_Cliente_Detalhe_Ocorrencia&>(f);
        anexaveis.push_back(o.B_AnexarArquivo->isEnabled());
        if (!o.B_AnexarArquivo->isEnabled()) {
            o.B_Sair->click();
            return;
        }
        // A new occurrence starts with type "O"; it is changed to "E", which the list later shows
        // as "Serasa".
        EXPECT_EQ(o.MainTable->fieldByName(QStringLiteral("TIPO_CONSULTA")).asString(),
                  QStringLiteral("O"));
        o.MainTable->fieldByName(QStringLiteral("TIPO_CONSULTA")).setAsString(QStringLiteral("E"));
        {
            // Has its own block so that this script ends before the one for the file dialog
            // begins.
            ScriptedDialogs dialogs;
            dialogs.expect(QStringLiteral("Histórico não informado! Por favor, verifique!"));
            // With no history text the attachment is refused before any file is asked for; once
            // the text is filled in below, the same call goes through.
            o.B_AnexarArquivoClick();
            EXPECT_FALSE(dialogs.pending());
        }
        o.MainTable->fieldByName(QStringLiteral("HISTORICO"))
            .setAsString(QStringLiteral("Consulta Serasa sem restrições"));
        ScriptedDialogs dialogs;
        dialogs.expectOpenFile(origem);
        o.B_AnexarArquivoClick();
        // The button goes off as soon as the file is attached, before the occurrence is saved.
        EXPECT_FALSE(o.B_AnexarArquivo->isEnabled());
        o.B_Grava->click();
    });
    console(driver, [&](TF_Historico_Cliente_Detalhe& d) {
        d.b_adicionaClick();
        ASSERT_EQ(d.Q_Ocorrencia.recordCount(), 1);
        // Only the file's name is kept, without the folder it came from.
        EXPECT_EQ(d.Q_Ocorrencia.fieldByName(QStringLiteral("NOME_ARQUIVO")).asString(),
                  QStringLiteral("extrato.pdf"));
        EXPECT_EQ(d.Q_Ocorrencia.fieldByName(QStringLiteral("DESC_TIPO_CONSULTA")).asString(),
                  QStringLiteral("Serasa"));
        // Holding one, it cannot take a second.
        d.b_modificaClick();
        // Writes the stored bytes to the attachments folder and hands the file to the runner, as
        // the checks after the console show.
        d.btnArquivoClick();
    });
    EXPECT_EQ(anexaveis, (std::vector<bool>{true, false}));
    // encode and toHex both write lower-case digits, so the texts can be compared as they are.
    EXPECT_EQ(admin("select encode(arquivo_ocorrencia, 'hex') from talda_fin.ocorrencia_cliente "
                    "where codigo_cliente = 10005"),
              bytes.toHex().toStdString());
    // The name is appended directly, so PastaAnexos has to end with a separator.
    const QString escrito = TF_Historico_Cliente_Detalhe::PastaAnexos() + "extrato.pdf";
    QFile f(escrito);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), bytes);
    ASSERT_EQ(abertos.size(), 1u);
    // The program and the absolute path, joined by a space as the runner in SetUp records them.
    EXPECT_EQ(abertos[0], QStringLiteral("xdg-open ") + QFileInfo(escrito).absoluteFilePath());
}

// Stores a name with folder steps written with backslashes, and checks where the file lands and
// that opening it waits for a yes.
TEST_F(HistoricoClienteOcorrenciaTest, AStoredPathStaysInTheFolderAndAProgramIsAskedAbout) {
    ocorrencia(4901, "O", "arquivo estranho", "..\\..\\segredo.sh", "6563686f206f69");
    ocorrencia(4902, "O", "sem anexo");
    ScriptedModalDriver driver;
    console(driver, [&](TF_Historico_Cliente_Detalhe& d) {
        ScriptedDialogs dialogs;
        vaiPara(d, 4902);
        // An occurrence without a file gives a message and opens nothing.
        dialogs.expect(QStringLiteral("Não há aquivo em anexo! Verifique."));
        d.btnArquivoClick();
        vaiPara(d, 4901);
        // The question shows the name already cut down to its last part. Answering no leaves the
        // runner uncalled, as checked before the second try.
        dialogs.expect(QStringLiteral("\"segredo.sh\" não é um documento"), plat::mrNo);
        d.btnArquivoClick();
        EXPECT_TRUE(abertos.empty());
        dialogs.expect(QStringLiteral("\"segredo.sh\" não é um documento"), plat::mrYes);
        d.btnArquivoClick();
        EXPECT_FALSE(dialogs.pending());
    });
    const QString dentro = TF_Historico_Cliente_Detalhe::PastaAnexos() + "segredo.sh";
    EXPECT_TRUE(QFile::exists(dentro));
    // The folder steps of the stored name must not carry the file outside the attachments folder.
    EXPECT_FALSE(QFile::exists(TF_Historico_Cliente_Detalhe::PastaAnexos() + "../segredo.sh"));
    // Masking with the two read flags leaves nothing when neither the group nor others may read
    // the folder.
    EXPECT_EQ(QFile::permissions(TF_Historico_Cliente_Detalhe::PastaAnexos()) &
                  (QFileDevice::ReadGroup | QFileDevice::ReadOther),
              QFileDevice::Permissions());
    // Three clicks, one opening: only the one answered with yes reached the runner.
    ASSERT_EQ(abertos.size(), 1u);
}

// Uses one occurrence of each of three types: "Z" can be looked at but neither changed nor
// deleted, "E" can be edited, and "S" is the one the filter must find.
TEST_F(HistoricoClienteOcorrenciaTest, SefazOccurrencesAreOnlyViewedAndTheFilterUsesTheTypes) {
    ocorrencia(4901, "Z", "consulta sefaz");
    ocorrencia(4902, "S", "consulta sci");
    ocorrencia(4903, "E", "consulta serasa");
    ScriptedModalDriver driver;
    std::vector<bool> editaveis;
    driver.on(QStringLiteral("F_Historico_Cliente_Detalhe_Ocorrencia"), [&](plat::Form& f) {
        auto& o = dynamic_cast<TF_Historico_Cliente_Detalhe_Ocorrencia&>(f);
        // Counts as editable only when the text accepts typing and the type can be chosen.
        editaveis.push_back(!o.mmHistorico->isReadOnly() && o.rgTipoConsulta->isEnabled());
        o.B_Sair->click();
    });
    console(driver, [&](TF_Historico_Cliente_Detalhe& d) {
        EXPECT_EQ(d.Q_Ocorrencia.recordCount(), 3);
        ScriptedDialogs dialogs;
        vaiPara(d, 4901);
        dialogs.expect(QStringLiteral("Não é possível alterar ocorrências do tipo SEFAZ!"));
        // The message doesn't stop the form: it still opens, but locked, which gives the first
        // false in editaveis.
        d.b_modificaClick();
        vaiPara(d, 4903);
        d.b_modificaClick();
        vaiPara(d, 4901);
        dialogs.expect(QStringLiteral("Não é possivel excluir uma ocorrência do Tipo Ocorrência"));
        d.b_excluiClick();
        // The list's own hook refuses it too.
        dialogs.expect(QStringLiteral("Não é possivel excluir uma ocorrência do Tipo Ocorrência"));
        // Deleting through the dataset, past the button, asks the same hook; SilentAbort ends the
        // deletion, and the row is still counted at the end.
        EXPECT_THROW(d.Q_Ocorrencia.remove(), plat::SilentAbort);
        EXPECT_FALSE(dialogs.pending());
        // "CSI" lists the SCI occurrences.
        d.rgFiltroOcorrencia->setItemIndex(2);
        // Called by hand after the choice is set. Of the three occurrences only 4902, type "S", is
        // left.
        d.Filtra_Ocorrencias();
        ASSERT_EQ(d.Q_Ocorrencia.recordCount(), 1);
        EXPECT_EQ(d.Q_Ocorrencia.fieldByName(QStringLiteral("DESC_TIPO_CONSULTA")).asString(),
                  QStringLiteral("SCI"));
    });
    EXPECT_EQ(editaveis, (std::vector<bool>{false, true}));
    EXPECT_EQ(admin("select count(*) from talda_fin.ocorrencia_cliente where "
                    "sequencial_ocorrencia_cliente = 4901"),
              "1");
}

// Filters the alerts by inclusion and exclusion, then checks the texts and the colour of the one
// exclusion.
TEST_F(HistoricoClienteOcorrenciaTest, CispAlertsFollowTheirTwoBoxes) {
    admin("insert into talda_fin.cisp_alerta values (4901, 'PROTESTO'), (4902, 'FALENCIA')");
    // Client 10005 gets one inclusion, "I", and one exclusion, "E". The third row belongs to
    // client 10006, so with both boxes on the list must show 2 and not 3.
    admin(
        "insert into talda_fin.cisp_alerta_informacao values "
        "(4901, 10005, 77, 4901, '2026-01-10', 'I', 'E'), "
        "(4902, 10005, 77, 4902, '2026-02-10', 'E', 'S'), "
        "(4903, 10006, 77, 4902, '2026-02-10', 'I', 'S')");
    ScriptedModalDriver driver;
    console(driver, [&](TF_Historico_Cliente_Detalhe& d) {
        struct Caso {
            bool inclusao, exclusao;
            int linhas;
        };
        for (const Caso caso : {Caso{true, true, 2}, Caso{true, false, 1}, Caso{false, true, 1},
                                Caso{false, false, 0}}) {
            d.cbInclusao->setChecked(caso.inclusao);
            d.cbExclusao->setChecked(caso.exclusao);
            // One handler serves both boxes, so it is called once after the two are set.
            d.cbInclusaoClick();
            d.Q_Cisp_Alerta.fetchAll();
            EXPECT_EQ(d.Q_Cisp_Alerta.recordCount(), caso.linhas);
        }
        // Leaves only the exclusion 4902 in the list, so the field checks and row 0 below refer to
        // it.
        d.cbInclusao->setChecked(false);
        d.cbExclusao->setChecked(true);
        d.cbInclusaoClick();
        EXPECT_EQ(d.Q_Cisp_Alerta.fieldByName(QStringLiteral("SITUACAO1")).asString(),
                  QStringLiteral("EXCLUSÃO"));
        EXPECT_EQ(d.Q_Cisp_Alerta.fieldByName(QStringLiteral("TIPO")).asString(),
                  QStringLiteral("SÓCIO"));
        plat::CellStyle estilo;
        // An empty column will do, since the red marks the row as an exclusion whatever the cell.
        d.grdCisp->onCellStyle(0, plat::GridColumn(), estilo);
        EXPECT_EQ(estilo.foreground, QColor(Qt::red));
    });
}

TEST_F(HistoricoClienteOcorrenciaTest, SerasaDatesFollowTheirFormat) {
    struct Caso {
        const char *tipo, *formato, *valor, *esperado;
    };
    // Type D in either case with a known format gets slashes between its parts, in the format's
    // own order: 25122025 becomes 25/12/2025 and 20251225 becomes 2025/12/25. Values come back
    // unchanged when they are a digit short, when the format is another one or absent, and when
    // the type is not a date.
    const Caso casos[] = {
        {"D", "DDMMAAAA", "25122025", "25/12/2025"}, {"d", "AAAAMMDD", "20251225", "2025/12/25"},
        {"D", "DDMMAAAA", "2512202", "2512202"},     {"D", "MMDDAAAA", "12252025", "12252025"},
        {"D", "", "25122025", "25122025"},           {"N", "DDMMAAAA", "25122025", "25122025"},
    };
    // Turned into std::string so that the comparison is of the text and not of pointers.
    for (const Caso& c : casos)
        EXPECT_EQ(TF_Historico_Cliente_Detalhe::Formata_Data_Serasa(QString::fromLatin1(c.tipo),
                                                                    QString::fromLatin1(c.formato),
                                                                    QString::fromLatin1(c.valor))
                      .toStdString(),
                  c.esperado);
}

// Stores a layout of four items and one block that fits it, then reads the decoded row and the
// grid columns built from it.
TEST_F(HistoricoClienteOcorrenciaTest, ASerasaBlockIsDecodedByItsLayout) {
    admin("insert into talda_fin.layout_serasa_monitora values (4901, 'B49', 'Pendências')");
    // Positions count from 1. In 01022025000150PEF07 they cut 01022025, 000150, PEF and 07. Two
    // items share the name VALOR on purpose, and the second has to become VALOR1, since a table's
    // fields need distinct names.
    admin(
        "insert into talda_fin.layout_serasa_monitora_item (id_layout_serasa_monitora_item, "
        "id_layout_serasa_monitora, campo, tipo, posicao_inicial, tamanho, formato, descricao) "
        "values (4901, 4901, 'DATA_OCORR', 'D', 1, 8, 'DDMMAAAA', 'Data'), "
        "(4902, 4901, 'VALOR', 'N', 9, 6, null, null), "
        "(4903, 4901, 'NATUREZA', 'A', 15, 3, null, 'Natureza'), "
        "(4904, 4901, 'VALOR', 'N', 18, 2, null, 'Parcelas')");
    // One monitoring lies 3 days back, within the console's period; the other, 900 days back, is
    // outside it.
    admin(
        "insert into talda_fin.serasa_monitoramento values (4901, current_date - 3, 'D'), "
        "(4902, current_date - 900, 'S')");
    admin(
        "insert into talda_fin.serasa_monitoramento_item values (4901, 4901, 10005), "
        "(4902, 4902, 10005)");
    // Only the first block may show. The second has 0 in the last column, and the third hangs from
    // the monitoring of 900 days ago.
    admin(
        "insert into talda_fin.bloco_serasa_monitoramento values "
        "(4901, 4901, '1', 'B49', '2', '01022025000150PEF07', 1), "
        "(4902, 4901, '1', 'B49', '2', 'escondido', 0), "
        "(4903, 4902, '1', 'B49', '2', 'fora do periodo', 1)");
    ScriptedModalDriver driver;
    console(driver, [&](TF_Historico_Cliente_Detalhe& d) {
        d.PageControl1->setActivePage(d.tsSerasa);
        d.PageControl1Change();
        ASSERT_EQ(d.Q_CarteiraSerasa.recordCount(), 1);
        EXPECT_EQ(d.Q_CarteiraSerasa.fieldByName(QStringLiteral("GRUPO")).asString(),
                  QStringLiteral("4901 - Pendências"));
        // The table exists only while there is a block to decode, so the pointer is checked before
        // it is used.
        ASSERT_TRUE(d.mtSerasaDetalhe);
        const plat::MemTable& m = *d.mtSerasaDetalhe;
        std::vector<std::string> campos;
        // Collects name and value in column order, so one comparison covers the order, the renamed
        // field and the values. VALOR keeps its leading zeros: only the date item is reformatted.
        for (int i = 0; i < m.fieldCount(); ++i)
            campos.push_back((m.fieldByName(m.columns()[size_t(i)].name).fieldName() + "=" +
                              m.fieldByName(m.columns()[size_t(i)].name).asString())
                                 .toStdString());
        EXPECT_EQ(campos, (std::vector<std::string>{"DATA_OCORR=01/02/2025", "VALOR=000150",
                                                    "NATUREZA=PEF", "VALOR1=07"}));
        ASSERT_EQ(d.grdSerasaDetalhe->columns().size(), 4u);
        // This item has no description, so its column is headed by the field name.
        EXPECT_EQ(d.grdSerasaDetalhe->columns()[1].title, QStringLiteral("VALOR"));
        EXPECT_EQ(d.grdSerasaDetalhe->columns()[3].fieldName, QStringLiteral("VALOR1"));
        // A period without blocks: nothing to decode.
        d.dtInicial->setDate(QDate::currentDate().addDays(-2));
        // The period now starts 2 days ago, which leaves out the block of 3 days ago. The table
        // must go and the columns with it, or the grid would go on showing the old layout.
        d.B_ExecutarClick();
        EXPECT_TRUE(d.Q_CarteiraSerasa.isEmpty());
        EXPECT_FALSE(d.mtSerasaDetalhe);
        EXPECT_TRUE(d.grdSerasaDetalhe->columns().empty());
    });
}

// Opens the console on client 10001 from the list itself, as the console helper here is tied to
// 10005.
TEST_F(HistoricoClienteOcorrenciaTest, TheDemoShowsTheHeadOfficesOccurrencesAlertsAndBlocks) {
    admin(testsupport::sourceFile("db/demo/490_demo_credito_bureau.sql"));
    // Counted in the database after the script has run, so the check holds whatever number of
    // occurrences the client has.
    const int ocorrencias = std::stoi(
        admin("select count(*) from talda_fin.ocorrencia_cliente where codigo_cliente = 10001"));
    ScriptedModalDriver driver;
    carrega(10001);
    // Registered before the click on B_Novo, which opens the console; the handler has to close the
    // form itself.
    driver.on(QStringLiteral("TF_Historico_Cliente_Detalhe"), [&](plat::Form& form) {
        auto& d = dynamic_cast<TF_Historico_Cliente_Detalhe&>(form);
        d.Q_Ocorrencia.fetchAll();
        EXPECT_EQ(d.Q_Ocorrencia.recordCount(), ocorrencias);
        d.Q_Cisp_Alerta.fetchAll();
        EXPECT_EQ(d.Q_Cisp_Alerta.recordCount(), 3);
        d.PageControl1->setActivePage(d.tsSerasa);
        d.PageControl1Change();
        EXPECT_EQ(d.Q_CarteiraSerasa.recordCount(), 1);
        EXPECT_EQ(d.grdSerasaDetalhe->columns().size(), 3u);
        d.B_Sair->click();
    });
    lista->B_Novo->click();
}

}  // namespace
}  // namespace historicoclienteocorrenciatest
