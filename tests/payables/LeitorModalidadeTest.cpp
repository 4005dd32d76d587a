// The serial bar-code reader of the modality editor, over a fake device: the
// station's settings, where a read code lands, the lights and the failures.
#include <gtest/gtest.h>

#include "frame/U_TALDA.h"
#include "payables/PagarFixture.h"
#include "payment/U_Titulo_Pagar_Detalhe_Modalidade.h"
#include "serial/FakeSerialDevice.h"
#include "serial/SerialSettingsDialog.h"
#include "support/Scripted.h"
#include "ui/Choices.h"

using pagartest::PagarTest;
using payment::TF_Titulo_Pagar_Detalhe_Modalidade;
using testsupport::ScriptedDialogs;
using testsupport::ScriptedModalDriver;

namespace {

// The title SetUp moves the list to; the fixture's data has to contain it, or the ASSERT in SetUp
// fails and the test body does not run.
constexpr long long kTituloLeitor = 820001;
// 44 digits starting with 001, which is none of the banks the tests below put in the row. The edit
// a code is expected in therefore follows from the row's bank, layout and modality, not from the
// code itself.
const QByteArray kCodigoLido = "00193373700000001000500940144816060680935031";

class LeitorTest : public PagarTest {
  protected:
    void SetUp() override {
        // The editor's port takes its device when the editor is built.
        fabrica_ = plat::FakeSerialDevice::install();
        PagarTest::SetUp();
        // Banks already present keep their own row, because a conflict is ignored rather than
        // updated.
        admin(
            "insert into talda_fin.banco (codigo_banco, nome, leiaute_pagfor) values "
            "(33, 'SANTANDER', null), (237, 'BRADESCO', 'CNAB 240'), (341, 'ITAU', null), "
            "(104, 'CAIXA', null) on conflict do nothing");
        // Starts without any station row, so the port has settings to open with when a test adds
        // them through estacao().
        admin("delete from talda_pcp.parametro_balanca");
        cria();
        // Drops an edit still pending on the title, so the search starts from a dataset that is
        // merely browsing.
        if (titulo().active() && titulo().editing())
            titulo().cancel();
        // The arguments are the open, settled and overdue boxes and then the company, where 0
        // means all the permitted companies.
        pesquisa(true, true, true, 0);
        ASSERT_TRUE(titulo().locate("SEQUENCIAL_TITULO_PAGAR", {plat::Value(kTituloLeitor)}));
        detalhe()->AbreModalidades();
        // The editor works on the same query that m() reads, so what it stores in its main table
        // is what the checks see.
        editor().MainTable = &linhas();
    }
    // The base class tears down first, while the fake factory is still installed; after that the
    // factory that was there before SetUp comes back, so later tests do not get fake devices.
    void TearDown() override {
        PagarTest::TearDown();
        plat::SerialPort::installDeviceFactory(fabrica_);
    }
    plat::Query& linhas() { return *detalhe()->Q_Titulo_Modalidade; }
    TF_Titulo_Pagar_Detalhe_Modalidade& editor() { return *detalhe()->F_Modalidade; }
    plat::Field& m(const char* nome) { return linhas().fieldByName(QString::fromLatin1(nome)); }
    // The cast is unchecked. It holds because SetUp installs the fake factory before the editor,
    // and with it the port, is built.
    plat::FakeSerialDevice& porta() {
        return *static_cast<plat::FakeSerialDevice*>(editor().ComPortLeitor.device());
    }
    // Adds the settings row for the current company and this machine, whose name is stored in
    // capitals. Both arguments are pasted into the SQL, so the values need their own quotes and
    // the order of the columns, as in estacao("porta_leitor", "'COM2'").
    void estacao(const std::string& colunas, const std::string& valores) {
        admin("insert into talda_pcp.parametro_balanca (codigo_empresa, estacao, " + colunas +
              ") values (" + frame::CurrentCompany().toString().toStdString() + ", '" +
              frame::ClientMachineName().toUpper().toStdString() + "', " + valores + ")");
    }
    // Leaves the new row in insert state and unposted; the caller ends it with cancel().
    void nova(int banco, const char* codigo) {
        linhas().insert();
        m("CODIGO_BANCO_MODALIDADE").setAsInteger(banco);
        m("MODALIDADE_PAGAMENTO").setAsString(QString::fromLatin1(codigo));
    }
    // Gives nullptr both when no child has that name and when the child is not an Edit.
    plat::Edit* edit(const char* nome) {
        return dynamic_cast<plat::Edit*>(editor().findChild<QWidget*>(QString::fromLatin1(nome)));
    }
    QStringList rotulos() {
        QStringList out;
        for (const auto& [luz, rotulo] : editor().luzesLeitor)
            out << (luz->lit() ? QStringLiteral("aceso:") : QStringLiteral("apagado:")) +
                       rotulo->text();
        // Equal entries collapse, so comparing with a list of one text checks that all lights and
        // labels agree. One light lagging behind the others would leave two entries.
        out.removeDuplicates();
        return out;
    }
    // The factory in force before SetUp, kept for TearDown to restore.
    plat::SerialPort::DeviceFactory fabrica_;
};

TEST_F(LeitorTest, AStationWithoutARowLeavesThePortClosedAndSaysNothing) {
    ScriptedDialogs dialogs;
    editor().AbreLeitorCodBar();
    EXPECT_FALSE(editor().ComPortLeitor.connected());
    EXPECT_EQ(porta().opens, 0);
    EXPECT_TRUE(dialogs.log.empty());
    // The count is checked apart because rotulos() removes duplicates and would look the same with
    // fewer lights.
    EXPECT_EQ(editor().luzesLeitor.size(), 16u);
    EXPECT_EQ(rotulos(), QStringList{"apagado:Leitor CodBar desativado"});
}

// Each row goes through the database into the port and is read back from the device. Parity text
// is case sensitive: 'Par' gives Even while 'par' gives Space. The second row's 0 stop bits
// expects Two, the value the first row set and the loop does not reset, so the order of the rows
// matters.
TEST_F(LeitorTest, TheStationRowSetsThePortUp) {
    struct Caso {
        const char* valores;  // port, speed, data bits, stop bits, parity, flow
        int baud;
        int dados;
        plat::StopBits parada;
        plat::Parity paridade;
        plat::FlowControl fluxo;
    } casos[] = {
        {"'COM1', 19200, 7, 2, 'Par', 'Software'", 19200, 7, plat::StopBits::Two,
         plat::Parity::Even, plat::FlowControl::Software},
        {"'COM1', 4800, 5, 0, 'par', 'Nenhum'", 4800, 5, plat::StopBits::Two, plat::Parity::Space,
         plat::FlowControl::None},
        {"'COM1', 38400, 6, 1.5, 'Ímpar', 'Hardware'", 38400, 6, plat::StopBits::OneAndHalf,
         plat::Parity::Odd, plat::FlowControl::Hardware},
        // Values outside the tables keep the editor's own settings.
        {"'COM1', 1200, 9, 1, 'Marca', 'xon'", 9600, 8, plat::StopBits::One, plat::Parity::Mark,
         plat::FlowControl::Hardware},
    };
    // The order here must match the order of the values in each case.
    const std::string colunas =
        "porta_leitor, bits_segundos_leitor, bits_dados_leitor, bits_parada_leitor, "
        "paridade_leitor, controle_fluxo_leitor";
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.valores);
        // Leaves one row for the station, the one of this case.
        admin("delete from talda_pcp.parametro_balanca");
        estacao(colunas, c.valores);
        // Resets speed, data bits and flow by hand, since the last case expects them untouched:
        // 1200, 9 and 'xon' must come out as 9600, 8 and Hardware. Without the reset it would find
        // the 38400 and 6 left by the third case.
        plat::SerialSettings& antes = editor().ComPortLeitor.settings;
        antes.baudRate = 9600;
        antes.dataBits = 8;
        antes.flowControl = plat::FlowControl::Hardware;
        // From the second case on the port is still open from the one before, and the new settings
        // must reach the device all the same.
        editor().AbreLeitorCodBar();
        ASSERT_TRUE(editor().ComPortLeitor.connected());
        // Reads what the device was opened with, not the settings held by the port component.
        const plat::SerialSettings& s = porta().openedWith;
        EXPECT_EQ(s.port, QStringLiteral("COM1"));
        EXPECT_EQ(s.baudRate, c.baud);
        EXPECT_EQ(s.dataBits, c.dados);
        EXPECT_EQ(s.stopBits, c.parada);
        EXPECT_EQ(s.parity, c.paridade);
        EXPECT_EQ(s.flowControl, c.fluxo);
        EXPECT_EQ(rotulos(), QStringList{"aceso:Leitor CodBar ativado"});
    }
    // Closing the port directly must switch the lights as well, without a call to the editor.
    editor().ComPortLeitor.close();
    EXPECT_EQ(rotulos(), QStringList{"apagado:Leitor CodBar desativado"});
}

TEST_F(LeitorTest, AReadCodeLandsInThePayingBanksEditAsTyped) {
    estacao("porta_leitor", "'COM2'");
    editor().AbreLeitorCodBar();
    ASSERT_TRUE(editor().ComPortLeitor.connected());
    struct Caso {
        const char* nome;
        int banco;
        const char* leiaute;
        const char* codigo;
        const char* edit;  // nullptr: the row's CODIGO_BARRA_BOLETO
    } casos[] = {
        {"Itaú", 341, "", "30", "edtCodBarItau"},
        {"Santander utility", 33, "", "11", nullptr},
        {"Santander slip", 33, "", "30", "edtCodBarSantander"},
        {"Bradesco CNAB 240 utility", 237, "CNAB 240", "11", nullptr},
        {"Bradesco CNAB 240 slip", 237, "CNAB 240", "30", "edtCodBarBradesco"},
        {"Bradesco PAGFOR", 237, "", "11", "ed_Codigo_Barra"},
    };
    // Modality 11 with bank 237 shows why the layout counts: under "CNAB 240" the code goes to the
    // row's field, under the empty layout to ed_Codigo_Barra.
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        nova(c.banco, c.codigo);
        editor().leiaute_pagfor = QString::fromLatin1(c.leiaute);
        // No exit runs: a short code would be refused with a message.
        ScriptedDialogs dialogs;
        // The code arrives in two pieces, 20 digits and then 24, wrapped in blanks, a
        // start-of-text character and a line end. The checks expect the bare 44 digits, so the
        // pieces have to be joined and the wrapping removed.
        porta().feed("  \x02" + kCodigoLido.left(20));
        porta().feed(kCodigoLido.mid(20) + "  \r\n");
        if (c.edit) {
            auto* e = edit(c.edit);
            ASSERT_NE(e, nullptr);
            EXPECT_EQ(e->text(), QString::fromLatin1(kCodigoLido));
            EXPECT_TRUE(m("CODIGO_BARRA_BOLETO").isNull());
            // Empties the edit, which cancelling the row would not do, so that no later case finds
            // this code there.
            e->setText(QString());
        } else {
            EXPECT_EQ(m("CODIGO_BARRA_BOLETO").asString(), QString::fromLatin1(kCodigoLido));
        }
        EXPECT_TRUE(dialogs.log.empty());
        linhas().cancel();
    }
}

TEST_F(LeitorTest, ABankWithoutABarCodeEditIsToldAndTheCodeDropped) {
    nova(104, "30");
    ScriptedDialogs dialogs;
    dialogs.expect(QStringLiteral("Atenção!\rInforme o Banco da Modalidade para Ler o Codbar!"));
    // Calls the packet handler directly, so neither a station row nor an open port is needed.
    editor().ComDataPacketLeitorPacket(QString::fromLatin1(kCodigoLido));
    EXPECT_FALSE(dialogs.pending());
    EXPECT_TRUE(m("CODIGO_BARRA_BOLETO").isNull());
    for (const char* nome : {"edtCodBarItau", "edtCodBarBB", "edtCodBarSantander"}) {
        EXPECT_TRUE(edit(nome)->text().isEmpty());
    }
    linhas().cancel();
}

// The editor's show opens the reader; a device that fails is told once and
// the clerk goes on without it.
TEST_F(LeitorTest, ADeviceThatFailsToOpenIsToldOnceAndTheEditorWorks) {
    // Without a port in the station row the editor would not try to open the device, and there
    // would be no failure to tell.
    estacao("porta_leitor", "'COM9'");
    porta().failOpen = true;
    nova(341, "30");
    ScriptedDialogs dialogs;
    dialogs.expect(QStringLiteral("Problemas ao abrir conexão com o leitor de CodBar!"));
    ScriptedModalDriver driver;
    // The checks inside the callback run when the window shows; this flag proves that it did.
    bool mostrado = false;
    driver.on(QStringLiteral("F_Titulo_Pagar_Detalhe_Modalidade"), [&](plat::Form&) {
        mostrado = true;
        EXPECT_FALSE(editor().ComPortLeitor.connected());
        editor().ComDataPacketLeitorPacket(QString::fromLatin1(kCodigoLido) + "\r\n");
    });
    editor().showModal();
    EXPECT_TRUE(mostrado);
    EXPECT_FALSE(dialogs.pending());
    EXPECT_EQ(dialogs.log.size(), 1u);
    EXPECT_EQ(edit("edtCodBarItau")->text(), QString::fromLatin1(kCodigoLido));
    EXPECT_EQ(rotulos(), QStringList{"apagado:Leitor CodBar desativado"});
    linhas().cancel();
}

// "&Leitor" opens the port by hand with the dialog's settings, for this
// editor only: the station row stays as it was.
TEST_F(LeitorTest, TheReaderButtonOpensThePortWithTheDialogsSettings) {
    ScriptedModalDriver driver;
    driver.on(QStringLiteral("SerialSettingsDialog"), [](plat::Form& f) {
        auto& d = dynamic_cast<plat::SerialSettingsDialog&>(f);
        d.Porta->setText(QStringLiteral("COM3"));
        d.B_OK->click();
    });
    ScriptedDialogs dialogs;
    testsupport::userClick(editor().B_Leitor);
    EXPECT_TRUE(editor().ComPortLeitor.connected());
    EXPECT_EQ(porta().openedWith.port, QStringLiteral("COM3"));
    // SetUp emptied the table, so 0 means that the settings chosen in the dialog were not stored.
    EXPECT_EQ(admin("select count(*) from talda_pcp.parametro_balanca"), "0");
    EXPECT_EQ(rotulos(), QStringList{"aceso:Leitor CodBar ativado"});
    EXPECT_TRUE(dialogs.log.empty());
}

}  // namespace
