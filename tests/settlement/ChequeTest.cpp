// The received-cheque registry, its detail, its instructions and the CMC7
// reader, over the collections demo with the title registers and the cheque
// demo (cheques 96001…96012 of company 1), every port a fake one.
#include <QTest>

#include <gtest/gtest.h>

#include "core/Error.h"
#include "db/Field.h"
#include "frame/U_TALDA.h"
#include "module/Library.h"
#include "serial/FakeSerialDevice.h"
#include "serial/PacketSplitter.h"
#include "serial/SerialSettingsDialog.h"
#include "settlement/U_Cheque.h"
#include "settlement/U_Cheque_Detalhe.h"
#include "settlement/U_Cheque_Detalhe_Instrucao.h"
#include "settlement/U_Leitor_Cheque.h"
#include "support/ClerkFixture.h"
#include "support/DemoData.h"
#include "support/FrameFixture.h"
#include "support/Scripted.h"

using settlement::TF_Cheque;
using settlement::TF_Cheque_Detalhe;
using testsupport::ScriptedDialogs;
using testsupport::ScriptedModalDriver;

namespace {

// <BBBAAAAX<CCCNNNNNNT>XKKKKKKKKKKX: bank 237, agency 1234, clearing 018,
// cheque 000456, type 5, account 0001234567. The check digits are crossed:
// the first (8) is that of clearing, cheque and type, the second (2) that
// of bank and agency, the last (4) that of the account.
const QString kLinha = QStringLiteral(
    "2371234"
    "8"
    "<"
    "018000456"
    "5"
    ">"
    "2"
    "0001234567"
    "4");
const QString kLimpo = QStringLiteral("237123480180004565200012345674");

const QString kFalhaLeitor = QStringLiteral("Problemas ao abrir conexão com o leitor de CodBar!");

class ChequeTest : public testsupport::ClerkTest {
  protected:
    void beforeClerk() override {
        sql(testsupport::sourceFile("db/demo/140_demo_titulo_receber.sql"));
        sql(testsupport::sourceFile("db/demo/320_demo_cheque.sql"));
    }
    void SetUp() override {
        ClerkTest::SetUp();
        fabrica_ = plat::FakeSerialDevice::install();
    }
    void TearDown() override {
        if (w)
            w->release();
        w = nullptr;
        plat::SerialPort::installDeviceFactory(fabrica_);
        ClerkTest::TearDown();
    }

    // This workstation's station row of company 1.
    void estacao(const std::string& colunas, const std::string& valores) {
        admin("delete from talda_pcp.parametro_balanca where estacao = '" + maquina() + "'");
        admin("insert into talda_pcp.parametro_balanca (codigo_empresa, estacao" + colunas +
              ") values (1, '" + maquina() + "'" + valores + ")");
    }
    static std::string maquina() { return frame::ClientMachineName().toUpper().toStdString(); }

    TF_Cheque* cria() {
        w = plat::Form::create<TF_Cheque>();
        return w;
    }
    // The registry shown as a window of its own would be: shown modally,
    // the body run while it is the active window.
    void mostra(const std::function<void(TF_Cheque&)>& corpo) {
        cria();
        ScriptedModalDriver driver;
        drv = &driver;
        driver.on(QStringLiteral("TF_Cheque"),
                  [&](plat::Form& f) { corpo(dynamic_cast<TF_Cheque&>(f)); });
        w->showModal();
        drv = nullptr;
    }
    QStringList chaves() {
        QStringList out;
        plat::Query& q = w->Q_Grid;
        const int c = q.fieldByName(QStringLiteral("SEQUENCIAL_CHEQUE_PRE")).index();
        for (int r = 0; r < q.recordCount(); ++r)
            out << q.valueAt(r, c).toString();
        return out;
    }
    static plat::FakeSerialDevice& porta(settlement::TLeitorCheque& leitor) {
        return *static_cast<plat::FakeSerialDevice*>(leitor.ComPort1.device());
    }
    // The cheque detail on a stored cheque, in edit, as the list opens it.
    void abreCheque(int chave) {
        plat::Query& c = *w->Q_Cheque;
        c.close();
        c.paramByName(QStringLiteral("EMPRESA")).setAsInteger(1);
        c.paramByName(QStringLiteral("SEQUENCIAL_CHEQUE_PRE")).setAsInteger(chave);
        c.open();
    }
    std::string banco(const std::string& text) { return sql(text); }

    TF_Cheque* w = nullptr;
    ScriptedModalDriver* drv = nullptr;  // the driver of mostra()

  private:
    plat::SerialPort::DeviceFactory fabrica_;
};

}  // namespace

// ------------------------------------------------------------------ the reader

TEST(LeitorCheque, TheSplitterDeliversOnePacketPerFrameAcrossChunks) {
    plat::PacketSplitter s;
    s.startString = QByteArray("\x02<");
    s.stopString = QByteArray(":\x03");
    QStringList pacotes;
    s.onPacket = [&](const QString& p) { pacotes << p; };
    const QByteArray quadro = "\x02<" + kLinha.toLatin1() + ":\x03";
    s.feed("lixo" + quadro.left(12));
    EXPECT_TRUE(pacotes.isEmpty());
    s.feed(quadro.mid(12) + quadro.left(1));
    s.feed(quadro.mid(1));
    ASSERT_EQ(pacotes.size(), 2);
    EXPECT_EQ(pacotes[0], kLinha);
    EXPECT_EQ(pacotes[1], kLinha);
}

TEST(LeitorCheque, TheLineIsCleanedAndCutIntoBankAgencyChequeAndAccount) {
    const QString limpo = settlement::LimpaCMC7(QStringLiteral("<") + kLinha);
    EXPECT_EQ(limpo, kLimpo);
    const settlement::CMC7 c = settlement::CortaCMC7(limpo);
    EXPECT_EQ(c.banco, QStringLiteral("237"));
    EXPECT_EQ(c.agencia, QStringLiteral("1234"));
    EXPECT_EQ(c.cheque, QStringLiteral("000456"));
    EXPECT_EQ(c.conta, QStringLiteral("234567"));
    EXPECT_EQ(c.codigo, kLimpo);
    // A short reading leaves short or empty pieces.
    EXPECT_EQ(settlement::CortaCMC7(kLimpo.left(26)).conta, QStringLiteral("234"));
    EXPECT_EQ(settlement::CortaCMC7(kLimpo.left(20)).conta, QString());
}

TEST(LeitorCheque, PortNamesOfTheOtherPlatformMapToDevices) {
    qputenv("COBRANCA_SERIAL_COM7", "/dev/ttyUSB0");
    EXPECT_EQ(plat::serialDevicePath(QStringLiteral("COM7")), QStringLiteral("/dev/ttyUSB0"));
    qunsetenv("COBRANCA_SERIAL_COM7");
    EXPECT_EQ(plat::serialDevicePath(QStringLiteral("COM2")), QStringLiteral("/dev/ttyS1"));
    EXPECT_EQ(plat::serialDevicePath(QStringLiteral("/dev/ttyACM0")),
              QStringLiteral("/dev/ttyACM0"));
}

TEST_F(ChequeTest, TheStationRowSetsThePortUpByTheSettingTables) {
    struct Caso {
        std::string baud, parada, paridade, fluxo;
        int esperadoBaud;
        plat::StopBits esperadoParada;
        plat::Parity esperadaParidade;
        plat::FlowControl esperadoFluxo;
    };
    const Caso casos[] = {
        {"9600", "1", "'Nenhum'", "'Hardware'", 9600, plat::StopBits::One, plat::Parity::None,
         plat::FlowControl::Hardware},
        {"115200", "2", "'par'", "'xon'", 2400, plat::StopBits::Two, plat::Parity::Space,
         plat::FlowControl::None},
        {"38400", "0", "'Par'", "'Software'", 38400, plat::StopBits::Two, plat::Parity::Even,
         plat::FlowControl::Software},
        {"19200", "null", "null", "'Nenhum'", 19200, plat::StopBits::Two, plat::Parity::Space,
         plat::FlowControl::None},
        {"4800", "1.5", "'Ímpar'", "'Nenhum'", 4800, plat::StopBits::OneAndHalf, plat::Parity::Odd,
         plat::FlowControl::None},
    };
    cria();
    for (const Caso& c : casos) {
        estacao(
            ", tipo_leitor, porta_leitor, bits_segundos_leitor, bits_dados_leitor, "
            "bits_parada_leitor, paridade_leitor, controle_fluxo_leitor",
            ", 'S', 'COM3', " + c.baud + ", 8, " + c.parada + ", " + c.paridade + ", " + c.fluxo);
        settlement::TLeitorCheque leitor(w, nullptr, nullptr);
        QString tipo;
        ASSERT_TRUE(leitor.ConfiguraLeitor(&tipo));
        EXPECT_EQ(tipo, QStringLiteral("S"));
        ASSERT_TRUE(leitor.ComPort1.connected());
        const plat::SerialSettings& s = porta(leitor).openedWith;
        EXPECT_EQ(s.port, QStringLiteral("COM3"));
        EXPECT_EQ(s.baudRate, c.esperadoBaud) << c.baud;
        EXPECT_EQ(s.dataBits, 8);
        EXPECT_EQ(s.stopBits, c.esperadoParada) << c.parada;
        EXPECT_EQ(s.parity, c.esperadaParidade) << c.paridade;
        EXPECT_EQ(s.flowControl, c.esperadoFluxo) << c.fluxo;
    }
}

TEST_F(ChequeTest, AStationWithoutRowOrWithAKeyboardReaderOpensNoPort) {
    cria();
    settlement::TLeitorCheque leitor(w, nullptr, nullptr);
    QString tipo = QStringLiteral("?");
    EXPECT_TRUE(leitor.ConfiguraLeitor(&tipo));
    EXPECT_TRUE(tipo.isEmpty());
    EXPECT_FALSE(leitor.ComPort1.connected());
    estacao(", tipo_leitor", ", 'L'");
    EXPECT_TRUE(leitor.ConfiguraLeitor(&tipo));
    EXPECT_EQ(tipo, QStringLiteral("L"));
    EXPECT_FALSE(leitor.ComPort1.connected());
}

TEST_F(ChequeTest, APortThatCannotOpenSaysSoAndTheRegistryStillOpens) {
    estacao(", tipo_leitor, porta_leitor", ", 'S', 'COM9'");
    plat::SerialPort::installDeviceFactory([] {
        auto fake = std::make_unique<plat::FakeSerialDevice>();
        fake->failOpen = true;
        return std::unique_ptr<plat::SerialDevice>(std::move(fake));
    });
    ScriptedDialogs dialogs;
    dialogs.expect(kFalhaLeitor);
    bool aberta = false;
    mostra([&](TF_Cheque& f) {
        aberta = true;
        EXPECT_FALSE(f.leitor->ComPort1.connected());
        EXPECT_FALSE(f.ComLed1->lit());
    });
    EXPECT_TRUE(aberta);
    ASSERT_FALSE(dialogs.log.empty());
    EXPECT_TRUE(dialogs.log[0].text.contains(QStringLiteral(
        "\nVerifique as suas configurações no cadastro de parâmetros ou no botão \"Leitor\" "
        "desta Tela!")));
    EXPECT_EQ(dialogs.log[0].type, plat::MsgType::Error);
}

// ---------------------------------------------------------------- the registry

TEST_F(ChequeTest, TheStateBoxesNeverAllGoUnticked) {
    cria();
    ASSERT_TRUE(w->CheckBox1->checked());
    w->CheckBox1->setChecked(false);  // the last ticked box: "Liquidados" takes over
    EXPECT_TRUE(w->CheckBox2->checked());
    w->CheckBox2->setChecked(false);  // any other last box: "Abertos"
    EXPECT_TRUE(w->CheckBox1->checked());
    w->CheckBox3->setChecked(true);
    w->CheckBox1->setChecked(false);
    EXPECT_FALSE(w->CheckBox2->checked());
    w->CheckBox3->setChecked(false);
    EXPECT_TRUE(w->CheckBox1->checked());
}

TEST_F(ChequeTest, TheListShowsEachStateUnderItsBoxWithItsColour) {
    // Due today by both clocks: the list's states go by the server's date,
    // the colours by the workstation's.
    const std::string hoje =
        QDate::currentDate().toString(QStringLiteral("yyyy-MM-dd")).toStdString();
    admin("update talda_fin.cheque_pre set vencimento = greatest(current_date, date '" + hoje +
          "') where sequencial_cheque_pre = 96001");
    mostra([&](TF_Cheque& f) {
        f.ComboBox1->setText(QStringLiteral("Chave"));
        f.Edit1->setText(QStringLiteral("0"));
        f.B_PesquisaClick();  // "Abertos" only
        const QStringList abertos = chaves();
        EXPECT_TRUE(abertos.contains(QStringLiteral("96001")));   // due today
        EXPECT_FALSE(abertos.contains(QStringLiteral("96005")));  // overdue
        EXPECT_FALSE(abertos.contains(QStringLiteral("96009")));  // settled
        f.CheckBox3->setChecked(true);
        f.CheckBox1->setChecked(false);
        f.B_PesquisaClick();
        const QStringList vencidos = chaves();
        EXPECT_TRUE(vencidos.contains(QStringLiteral("96005")));
        EXPECT_FALSE(vencidos.contains(QStringLiteral("96001")));
        EXPECT_FALSE(vencidos.contains(QStringLiteral("96009")));
        f.CheckBox1->setChecked(true);
        f.CheckBox2->setChecked(true);
        f.B_PesquisaClick();
        const QStringList todos = chaves();
        for (const char* k : {"96001", "96005", "96009", "96012"})
            EXPECT_TRUE(todos.contains(QLatin1String(k))) << k;
        f.Edit1->setFocus();
        f.Q_Grid.setRecNo(int(todos.indexOf(QStringLiteral("96012"))) + 1);
        const std::pair<const char*, QColor> cores[] = {
            {"96001", Qt::blue}, {"96005", Qt::red}, {"96009", Qt::black}};
        for (const auto& [chave, cor] : cores) {
            plat::CellStyle estilo;
            f.DBGrid1->onCellStyle(int(todos.indexOf(QLatin1String(chave))),
                                   plat::GridColumn(QStringLiteral("VALOR")), estilo);
            EXPECT_EQ(estilo.foreground, cor) << chave;
        }
    });
}

TEST_F(ChequeTest, SearchesBindEveryTypedValueAndOnlyTheNewCriterion) {
    admin("update talda_fin.cheque_pre set codigo_banco = 999 where sequencial_cheque_pre = 96003");
    mostra([&](TF_Cheque& f) {
        for (plat::CheckBox* c : {f.CheckBox1, f.CheckBox2, f.CheckBox3})
            c->setChecked(true);
        f.ComboBox1->setText(QStringLiteral("Chave"));
        f.Edit1->setText(QStringLiteral("96002"));
        f.B_PesquisaClick();
        EXPECT_EQ(chaves(), QStringList{QStringLiteral("96002")});
        // A cheque of an unknown bank is not listed.
        f.Edit1->setText(QStringLiteral("96003"));
        f.B_PesquisaClick();
        EXPECT_TRUE(chaves().isEmpty());
        f.ComboBox1->setText(QStringLiteral("Número Cheque"));
        f.edBanco->setText(QStringLiteral("341"));
        f.edAgencia->setText(QStringLiteral("1235"));
        f.edConta->setText(QStringLiteral("234568"));
        f.edCheque->setText(QStringLiteral("000458"));
        f.B_PesquisaClick();
        EXPECT_EQ(chaves(), QStringList{QStringLiteral("96002")});
        f.edCheque->setText(QStringLiteral("458' OR '1'='1"));
        EXPECT_ANY_THROW(f.B_PesquisaClick());
        f.edCheque->clear();
        f.ComboBox1->setText(QStringLiteral("Código de Barra"));
        f.Edit8->setText(QStringLiteral("<3411235801800045853>00012345689:"));
        f.B_PesquisaClick();
        EXPECT_EQ(f.Edit8->text(), QStringLiteral("341123580180004585300012345689"));
        EXPECT_EQ(chaves(), QStringList{QStringLiteral("96002")});
        for (const char* typed : {"96002", "1235", "234568", "3411235801800045853"})
            EXPECT_FALSE(f.Q_Grid.sql().text().contains(QLatin1String(typed))) << typed;
        // The opened cheque takes the last criterion only.
        drv->on(QStringLiteral("TF_Cheque_Detalhe"), [&](plat::Form& d) {
            const QString texto = f.Q_Cheque->sql().text();
            EXPECT_TRUE(texto.contains(QStringLiteral(":CODIGO_BARRA")));
            EXPECT_FALSE(texto.contains(QStringLiteral(":CHAVE")));
            EXPECT_EQ(f.Q_Cheque->fieldByName("SEQUENCIAL_CHEQUE_PRE").asInteger(), 96002);
            dynamic_cast<TF_Cheque_Detalhe&>(d).B_Sair->click();
        });
        f.B_Altera->click();
    });
}

TEST_F(ChequeTest, AReadingFillsTheSearchBoxesAndSearches) {
    estacao(", tipo_leitor, porta_leitor", ", 'S', 'COM2'");
    mostra([&](TF_Cheque& f) {
        ASSERT_TRUE(f.leitor->ComPort1.connected());
        EXPECT_TRUE(f.ComLed1->lit());
        EXPECT_EQ(f.ComLed1->toolTip(), QStringLiteral("Leitor Ativado"));
        f.CheckBox2->setChecked(true);
        f.CheckBox3->setChecked(true);
        const QByteArray linha = "\x02<341123560180004585>900012345682:\x03";
        porta(*f.leitor).feed(linha);
        EXPECT_EQ(f.edBanco->text(), QStringLiteral("341"));
        EXPECT_EQ(f.edAgencia->text(), QStringLiteral("1235"));
        EXPECT_EQ(f.edCheque->text(), QStringLiteral("000458"));
        EXPECT_EQ(f.edConta->text(), QStringLiteral("234568"));
        EXPECT_EQ(chaves(), QStringList{QStringLiteral("96002")});
        // Under "Chave" a reading only searches again.
        f.ComboBox1->setText(QStringLiteral("Chave"));
        f.Edit1->setText(QStringLiteral("96001"));
        f.B_PesquisaClick();
        porta(*f.leitor).feed(linha);
        EXPECT_EQ(f.Edit1->text(), QStringLiteral("96001"));
        EXPECT_EQ(chaves(), QStringList{QStringLiteral("96001")});
    });
}

// ------------------------------------------------------------------ the detail

TEST_F(ChequeTest, AReadingFillsANewChequeAndNothingWhileEditing) {
    estacao(", tipo_leitor, porta_leitor", ", 'S', 'COM2'");
    cria();
    ScriptedModalDriver driver;
    ScriptedDialogs dialogs;
    bool visto = false;
    driver.on(QStringLiteral("TF_Cheque"), [&](plat::Form&) {
        driver.on(QStringLiteral("TF_Cheque_Detalhe"), [&](plat::Form& form) {
            auto& d = dynamic_cast<TF_Cheque_Detalhe&>(form);
            visto = true;
            ASSERT_TRUE(d.leitor->ComPort1.connected());
            EXPECT_FALSE(w->leitor->ComPort1.connected());  // the list gave it up
            EXPECT_TRUE(d.DBEdit9->isReadOnly());
            EXPECT_TRUE(d.B_CodigoBarra->isEnabled());
            const QByteArray quadro = "\x02<" + kLinha.toLatin1() + ":\x03";
            porta(*d.leitor).feed(quadro.left(17));
            porta(*d.leitor).feed(quadro.mid(17));
            plat::Query& c = *w->Q_Cheque;
            EXPECT_EQ(c.fieldByName("CODIGO_BANCO").asString(), QStringLiteral("237"));
            EXPECT_EQ(c.fieldByName("BANCO").asString(), QStringLiteral("Banco Bradesco S.A."));
            EXPECT_EQ(c.fieldByName("CODIGO_AGENCIA").asString(), QStringLiteral("1234"));
            EXPECT_EQ(c.fieldByName("NUMERO_CHEQUE").asInteger(), 456);
            EXPECT_EQ(c.fieldByName("NUMERO_CONTA").asString(), QStringLiteral("234567"));
            EXPECT_EQ(c.fieldByName("CODIGO_BARRA").asString(), kLimpo);
            c.cancel();
            d.B_Sair->click();
        });
        w->B_NovoClick();
        EXPECT_TRUE(w->leitor->ComPort1.connected());  // taken back
        // Editing a stored cheque: the same reading changes nothing.
        driver.on(QStringLiteral("TF_Cheque_Detalhe"), [&](plat::Form& form) {
            auto& d = dynamic_cast<TF_Cheque_Detalhe&>(form);
            porta(*d.leitor).feed("\x02<" + kLinha.toLatin1() + ":\x03");
            EXPECT_EQ(w->Q_Cheque->fieldByName("CODIGO_BANCO").asInteger(), 237);
            EXPECT_EQ(w->Q_Cheque->fieldByName("NUMERO_CHEQUE").asInteger(), 459);
            EXPECT_FALSE(frame::IsDataSetModified(w->Q_Cheque.get()));
            d.B_Sair->click();
        });
        w->ComboBox1->setText(QStringLiteral("Chave"));
        w->Edit1->setText(QStringLiteral("96003"));
        w->CheckBox2->setChecked(true);
        w->B_PesquisaClick();
        w->B_Altera->click();
    });
    w->showModal();
    EXPECT_TRUE(visto);
    EXPECT_EQ(banco("select count(*) from talda_fin.cheque_pre where codigo_barra = '" +
                    kLimpo.toStdString() + "'"),
              "0");
}

TEST_F(ChequeTest, ATypedCodeMustHaveThirtyCharactersOnANewCheque) {
    estacao(", tipo_leitor", ", 'L'");
    cria();
    ScriptedModalDriver driver;
    ScriptedDialogs dialogs;
    driver.on(QStringLiteral("TF_Cheque_Detalhe"), [&](plat::Form& form) {
        auto& d = dynamic_cast<TF_Cheque_Detalhe&>(form);
        plat::Query& c = *w->Q_Cheque;
        EXPECT_FALSE(d.DBEdit4->isReadOnly());
        // Short, it is no reading: refused before anything is cut from it.
        c.fieldByName("CODIGO_BARRA").setAsString(kLimpo.left(29));
        dialogs.expect(QStringLiteral("Leitura inválida do cheque"));
        EXPECT_THROW(d.DBEdit4Exit(), plat::SilentAbort);
        EXPECT_TRUE(c.fieldByName("CODIGO_BANCO").isNull());
        EXPECT_TRUE(c.fieldByName("NUMERO_CONTA").isNull());
        c.fieldByName("CODIGO_BARRA")
            .setAsString(QStringLiteral("<") + kLinha + QStringLiteral(":"));
        d.DBEdit4Exit();
        EXPECT_EQ(c.fieldByName("CODIGO_BARRA").asString(), kLimpo);
        EXPECT_EQ(c.fieldByName("NUMERO_CONTA").asString(), QStringLiteral("234567"));
        c.cancel();
        d.B_Sair->click();
    });
    w->B_NovoClick();
    // Changing a stored cheque takes the short code as it stands.
    abreCheque(96004);
    driver.on(QStringLiteral("TF_Cheque_Detalhe"), [&](plat::Form& form) {
        auto& d = dynamic_cast<TF_Cheque_Detalhe&>(form);
        w->Q_Cheque->fieldByName("CODIGO_BARRA").setAsString(kLimpo.left(29));
        d.DBEdit4Exit();
        EXPECT_EQ(w->Q_Cheque->fieldByName("CODIGO_BARRA").asString(), kLimpo.left(29));
        w->Q_Cheque->cancel();
        d.B_Sair->click();
    });
    settlement::F_Cheque_Detalhe->AlteraRegistro(*w->Q_Cheque);
    EXPECT_FALSE(dialogs.pending());
}

TEST_F(ChequeTest, TheClientsNewestBlockRowDecides) {
    admin(
        "delete from talda_fin.historico_bloqueio_cliente where codigo_cliente in (10001, 10002)");
    admin(
        "insert into talda_fin.historico_bloqueio_cliente (id_historico_bloqueio, codigo_cliente, "
        "data, tipo) values (900001, 10001, date '2026-01-10', 'D'), (900002, 10001, "
        "date '2026-01-10', 'B'), (900003, 10002, date '2026-01-10', 'B'), (900004, 10002, "
        "date '2026-02-10', 'D')");
    cria();
    abreCheque(96005);
    TF_Cheque_Detalhe& d = *settlement::F_Cheque_Detalhe;
    plat::Query& c = *w->Q_Cheque;
    c.edit();
    ScriptedDialogs dialogs;
    c.fieldByName("CODIGO_CLIENTE").setAsInteger(10001);
    dialogs.expect(
        QStringLiteral("Não é possível realizar esta operação com um cliente bloqueado !"));
    EXPECT_THROW(d.DBEdit12Exit(), plat::SilentAbort);
    c.fieldByName("CODIGO_CLIENTE").setAsInteger(10002);
    d.DBEdit12Exit();
    EXPECT_FALSE(c.fieldByName("CLIENTE").asString().isEmpty());
    // A blocked agent is refused typed as well as chosen.
    c.fieldByName("CODIGO_REPRESENTANTE").setAsInteger(5105);
    dialogs.expect(
        QStringLiteral("Não é possível realizar esta operação com um agente bloqueado !"));
    EXPECT_THROW(d.DBEdit10Exit(), plat::SilentAbort);
    c.fieldByName("CODIGO_REPRESENTANTE").setAsInteger(5104);
    d.DBEdit10Exit();
    EXPECT_TRUE(c.fieldByName("CODIGO_CLIENTE").isNull());  // the agent's exit clears the client
    c.cancel();
    EXPECT_FALSE(dialogs.pending());
}

TEST_F(ChequeTest, SavingChecksCommitmentAndCurrencyAndKeepsTheChequeInEdit) {
    cria();
    abreCheque(96006);
    TF_Cheque_Detalhe& d = *settlement::F_Cheque_Detalhe;
    plat::Query& c = *w->Q_Cheque;
    const std::string antes = banco(
        "select valor::text from talda_fin.cheque_pre where "
        "sequencial_cheque_pre = 96006");
    ScriptedModalDriver driver;
    ScriptedDialogs dialogs;
    driver.on(QStringLiteral("TF_Cheque_Detalhe"), [&](plat::Form&) {
        c.fieldByName("VALOR").setAsFloat(1.0);
        c.fieldByName("CODIGO_EMPENHO").clear();
        dialogs.expect(
            QStringLiteral("O empenho deve pertencer a um grupo de empenho do tipo "
                           "'Receitas' ou 'Não Operacionais' !"));
        EXPECT_ANY_THROW(d.Grava());
        EXPECT_TRUE(c.editing());
        c.fieldByName("CODIGO_EMPENHO").setAsInteger(31001);
        c.fieldByName("CODIGO_INDICE").setAsInteger(7);
        dialogs.expect(QStringLiteral("Moeda inválida!"));
        EXPECT_ANY_THROW(d.Grava());
        EXPECT_TRUE(c.editing());
        dialogs.expect(QStringLiteral("Moeda inválida!"));
        EXPECT_THROW(d.DBEdit11Exit(), plat::SilentAbort);
        c.cancel();
        d.B_Sair->click();
    });
    d.AlteraRegistro(c);
    EXPECT_FALSE(dialogs.pending());
    EXPECT_EQ(banco("select valor::text from talda_fin.cheque_pre where "
                    "sequencial_cheque_pre = 96006"),
              antes);
}

TEST_F(ChequeTest, ANewChequeIsStoredWithItsDefaults) {
    cria();
    ScriptedModalDriver driver;
    ScriptedDialogs dialogs;
    driver.on(QStringLiteral("TF_Cheque_Detalhe"), [&](plat::Form& form) {
        auto& d = dynamic_cast<TF_Cheque_Detalhe&>(form);
        plat::Query& c = *w->Q_Cheque;
        EXPECT_EQ(c.fieldByName("CODIGO_ESPECIE").asString(), QStringLiteral("CH"));
        EXPECT_EQ(c.fieldByName("CODIGO_EMPRESA").asInteger(), 1);
        EXPECT_EQ(c.fieldByName("CODIGO_INDICE").asInteger(), 1);
        // Without client nothing is stored, nor is an instruction opened.
        dialogs.expect(QStringLiteral("É necessário selecionar um cliente!"));
        d.B_AdicionaClick();
        dialogs.expect(QStringLiteral("É necessário selecionar um cliente!"));
        d.B_Grava->click();
        for (const auto& [campo, valor] :
             std::initializer_list<std::pair<const char*, plat::Value>>{
                 {"CODIGO_CLIENTE", plat::Value(10007)},
                 {"CODIGO_BANCO", plat::Value(341)},
                 {"CODIGO_AGENCIA", plat::Value("0101")},
                 {"NUMERO_CONTA", plat::Value("777777")},
                 {"NUMERO_CHEQUE", plat::Value(31)},
                 {"CODIGO_EMPENHO", plat::Value(31001)},
                 {"VALOR", plat::Value(150.25)},
                 {"VENCIMENTO_ORIGINAL", plat::Value(QDate::currentDate().addDays(9))},
                 {"VENCIMENTO", plat::Value(QDate::currentDate().addDays(9))}})
            c.fieldByName(QLatin1String(campo)).setValue(valor);
        d.B_Grava->click();
    });
    w->B_NovoClick();
    EXPECT_FALSE(dialogs.pending());
    EXPECT_EQ(banco("select codigo_cliente || '|' || valor || '|' || sequencial_especie_titulo || "
                    "'|' || usuario_criacao from talda_fin.cheque_pre where numero_conta = "
                    "'777777'"),
              "10007|150.25|4|demo");
}

TEST_F(ChequeTest, SavingRunsTheFocusedEditsExitBeforeCheckingTheClient) {
    cria();
    ScriptedModalDriver driver;
    ScriptedDialogs dialogs;
    driver.on(QStringLiteral("TF_Cheque_Detalhe"), [&](plat::Form& form) {
        auto& d = dynamic_cast<TF_Cheque_Detalhe&>(form);
        plat::Query& c = *w->Q_Cheque;
        for (const auto& [campo, valor] :
             std::initializer_list<std::pair<const char*, plat::Value>>{
                 {"CODIGO_BANCO", plat::Value(341)},
                 {"CODIGO_AGENCIA", plat::Value("0101")},
                 {"NUMERO_CONTA", plat::Value("888888")},
                 {"NUMERO_CHEQUE", plat::Value(32)},
                 {"CODIGO_EMPENHO", plat::Value(31001)},
                 {"VALOR", plat::Value(75.5)},
                 {"VENCIMENTO_ORIGINAL", plat::Value(QDate::currentDate().addDays(9))},
                 {"VENCIMENTO", plat::Value(QDate::currentDate().addDays(9))},
                 {"CODIGO_CLIENTE", plat::Value(10007)},
                 {"CODIGO_REPRESENTANTE", plat::Value(5104)}})
            c.fieldByName(QLatin1String(campo)).setValue(valor);
        // Leaving the agent clears the client: saving, or storing the new
        // cheque for its first instruction, says so instead of posting a
        // cheque without one.
        d.DBEdit10->setFocus();
        for (const auto& [botao, grava] :
             std::initializer_list<std::pair<const char*, std::function<void()>>>{
                 {"Adiciona", [&] { d.B_AdicionaClick(); }},
                 {"Grava", [&] { d.B_Grava->click(); }}}) {
            SCOPED_TRACE(botao);
            c.fieldByName("CODIGO_CLIENTE").setAsInteger(10007);
            dialogs.expect(QStringLiteral("É necessário selecionar um cliente!"));
            grava();
            EXPECT_TRUE(c.fieldByName("CODIGO_CLIENTE").isNull());
            EXPECT_EQ(c.state(), plat::DataSet::State::Insert);
        }
        // A client typed into its edit reaches the record before the check.
        d.DBEdit12->setFocus();
        QTest::keyClicks(d.DBEdit12, QStringLiteral("10007"));
        d.B_Grava->click();
    });
    w->B_NovoClick();
    EXPECT_FALSE(dialogs.pending());
    EXPECT_EQ(banco("select codigo_cliente || '|' || codigo_representante from "
                    "talda_fin.cheque_pre where numero_conta = '888888'"),
              "10007|5104");
}

// ------------------------------------------------------------ the instruction

TEST_F(ChequeTest, InstructionsAreRestrictedToTheCheckLettersOnExitAndOnSave) {
    cria();
    abreCheque(96007);
    TF_Cheque_Detalhe& d = *settlement::F_Cheque_Detalhe;
    ScriptedModalDriver driver;
    ScriptedDialogs dialogs;
    const std::string antes = banco(
        "select count(*) from talda_fin.instrucao_cheque where sequencial_cheque_pre = 96007");
    driver.on(QStringLiteral("TF_Cheque_Detalhe"), [&](plat::Form&) {
        driver.on(QStringLiteral("TF_Cheque_Detalhe_Instrucao"), [&](plat::Form& form) {
            auto& i = dynamic_cast<settlement::TF_Cheque_Detalhe_Instrucao&>(form);
            plat::Field& codigo = d.Q_Instrucao.fieldByName("CODIGO_INSTRUCAO_COBRANCA");
            EXPECT_FALSE(i.DateEdit1->isEnabled());
            // 'X' and an empty letter are refused on exit and on save.
            for (int refusada : {965, 1}) {
                codigo.setAsInteger(refusada);
                dialogs.expect(QStringLiteral("Instrução inválida para cheques !"));
                EXPECT_THROW(i.DBEdit1Exit(), plat::SilentAbort);
                dialogs.expect(QStringLiteral("Instrução inválida para cheques !"));
                EXPECT_ANY_THROW(i.Grava());
            }
            // Outside the catalogue: no message on exit, refused at save.
            codigo.setAsInteger(9999);
            i.DBEdit1Exit();
            EXPECT_TRUE(
                d.Q_Instrucao.fieldByName("DESCRICAO_INSTRUCAO_COBRANCA").asString().isEmpty());
            dialogs.expect(QStringLiteral("Instrução inválida para cheques !"));
            EXPECT_ANY_THROW(i.Grava());
            // Without complement: "." and the field off.
            codigo.setAsInteger(962);
            dialogs.expect(
                QStringLiteral("não tem permissão na instrução de cobrança: "
                               "\"Reapresentar cheque\".  Por favor, verifique!"));
            EXPECT_THROW(i.DBEdit1Exit(), plat::SilentAbort);
            admin(
                "delete from talda_fin.instrucao_cobranca_usuario where codigo_instrucao_cobranca "
                "= 962");
            i.DBEdit1Exit();
            EXPECT_EQ(d.Q_Instrucao.fieldByName("COMPLEMENTO").asString(), QStringLiteral("."));
            EXPECT_FALSE(i.DBEdit2->isEnabled());
            // A date complement takes digits only.
            codigo.setAsInteger(961);
            i.DBEdit1Exit();
            EXPECT_TRUE(i.DBEdit2->isEnabled());
            i.DBEdit2->setFocus();
            i.DBEdit2->selectAll();
            QTest::keyClicks(i.DBEdit2, QStringLiteral("ab15z03x2027"));
            EXPECT_EQ(i.DBEdit2->text(), QStringLiteral("15/03/2027"));
            i.DBEdit2->writePending();
            i.Grava();
            i.closeForm();
        });
        d.B_AdicionaClick();
        d.B_Sair->click();
    });
    d.AlteraRegistro(*w->Q_Cheque);
    EXPECT_FALSE(dialogs.pending());
    EXPECT_EQ(banco("select codigo_instrucao_cobranca || '|' || complemento from "
                    "talda_fin.instrucao_cheque where sequencial_cheque_pre = 96007"),
              "961|15/03/2027");
    EXPECT_EQ(antes, "0");
}

// ------------------------------------------------------- the read-only view

TEST_F(ChequeTest, TheReadOnlyViewChangesNothingAndClosesWithoutAsking) {
    const std::string antes = banco(
        "select md5(string_agg(c::text, ',' order by "
        "sequencial_cheque_pre)) from talda_fin.cheque_pre c");
    estacao(", tipo_leitor, porta_leitor", ", 'S', 'COM2'");
    cria();
    abreCheque(96002);
    TF_Cheque_Detalhe& d = *settlement::F_Cheque_Detalhe;
    frame::SetControlsEnabled(&d, false);
    for (QWidget* x : std::initializer_list<QWidget*>{d.DBEdit8, d.DBEdit20, d.DBEdit12, d.DBEdit7,
                                                      d.DBEdit9, d.DBEdit2, d.DBEdit3, d.DBEdit6,
                                                      d.b_Empresa, d.B_Especie, d.DBCheckBox1})
        x->setEnabled(false);
    d.B_Sair->setEnabled(true);
    ScriptedModalDriver driver;
    ScriptedDialogs dialogs;  // no question expected
    bool visto = false;
    driver.on(QStringLiteral("TF_Cheque_Detalhe"), [&](plat::Form&) {
        visto = true;
        EXPECT_EQ(d.DBEdit7->text(), QStringLiteral("458"));
        EXPECT_TRUE(d.DBEdit10->isReadOnly());
        EXPECT_FALSE(d.B_Grava->isEnabled());
        EXPECT_FALSE(d.B_Adiciona->isEnabled());
        EXPECT_FALSE(d.B_CodigoBarra->isEnabled());
        EXPECT_EQ(d.Q_Instrucao.recordCount(), 1);
        EXPECT_TRUE(d.DBMemo2->isReadOnly() || !d.DBMemo2->isEnabled());
        // A reading is ignored: no cheque is being inserted.
        porta(*d.leitor).feed("\x02<" + kLinha.toLatin1() + ":\x03");
        QTest::keyClick(&d, Qt::Key_Insert);
        QTest::keyClick(&d, Qt::Key_S, Qt::ControlModifier);
        d.B_Sair->click();
    });
    d.showModal();
    EXPECT_TRUE(visto);
    EXPECT_FALSE(dialogs.pending());
    EXPECT_EQ(banco("select md5(string_agg(c::text, ',' order by sequencial_cheque_pre)) from "
                    "talda_fin.cheque_pre c"),
              antes);
}

TEST_F(ChequeTest, TheHistoryTabsShowMovementsReturnsAndCancelledSettlements) {
    cria();
    abreCheque(96010);
    TF_Cheque_Detalhe& d = *settlement::F_Cheque_Detalhe;
    ScriptedModalDriver driver;
    driver.on(QStringLiteral("TF_Cheque_Detalhe"), [&](plat::Form&) {
        ASSERT_EQ(d.Q_Baixa.recordCount(), 3);
        QStringList tipos;
        const int c = d.Q_Baixa.fieldByName("TIPO").index();
        for (int r = 0; r < 3; ++r)
            tipos << d.Q_Baixa.valueAt(r, c).toString();
        EXPECT_EQ(tipos, (QStringList{QStringLiteral("Baixa"), QStringLiteral("Devolução"),
                                      QStringLiteral("Baixa")}));
        d.B_Sair->click();
    });
    d.AlteraRegistro(*w->Q_Cheque);
    abreCheque(96009);
    driver.on(QStringLiteral("TF_Cheque_Detalhe"), [&](plat::Form&) {
        EXPECT_EQ(d.Q_HistoricoCancelamento.recordCount(), 1);
        EXPECT_EQ(d.Q_HistoricoCancelamento.fieldByName("VALOR").displayText(),
                  QStringLiteral("1.461,05"));
        d.B_Sair->click();
    });
    d.AlteraRegistro(*w->Q_Cheque);
}

TEST_F(ChequeTest, DeletingAChequeAsksFirstAndListsAgain) {
    mostra([&](TF_Cheque& f) {
        f.ComboBox1->setText(QStringLiteral("Chave"));
        f.Edit1->setText(QStringLiteral("96011"));
        f.B_PesquisaClick();
        ASSERT_EQ(chaves(), QStringList{QStringLiteral("96011")});
        ScriptedDialogs dialogs;
        dialogs.expect(QStringLiteral("Deseja excluir registro?"), plat::mrNo);
        f.B_Exclui->click();
        EXPECT_EQ(banco("select count(*) from talda_fin.cheque_pre where "
                        "sequencial_cheque_pre = 96011"),
                  "1");
        dialogs.expect(QStringLiteral("Deseja excluir registro?"), plat::mrYes);
        f.B_Exclui->click();
        EXPECT_TRUE(chaves().isEmpty());
        EXPECT_FALSE(f.B_Altera->isEnabled());
    });
    EXPECT_EQ(
        banco("select count(*) from talda_fin.cheque_pre where sequencial_cheque_pre = 96011"),
        "0");
}

TEST_F(ChequeTest, ThePortButtonReopensThePortWithTheDialogsSettings) {
    estacao(", tipo_leitor, porta_leitor, bits_segundos_leitor", ", 'S', 'COM2', 9600");
    mostra([&](TF_Cheque& f) {
        ASSERT_TRUE(f.leitor->ComPort1.connected());
        EXPECT_EQ(f.B_Porta->hint(), QStringLiteral("Configurar Leitor de código de barras"));
        drv->on(QStringLiteral("SerialSettingsDialog"), [&](plat::Form& form) {
            auto& s = dynamic_cast<plat::SerialSettingsDialog&>(form);
            EXPECT_EQ(s.Velocidade->text(), QStringLiteral("9600"));
            EXPECT_FALSE(f.leitor->ComPort1.connected());  // closed while the dialog is up
            s.Velocidade->setText(QStringLiteral("19200"));
            s.B_OK->click();
        });
        f.B_Porta->click();
        EXPECT_TRUE(f.leitor->ComPort1.connected());
        EXPECT_EQ(porta(*f.leitor).openedWith.baudRate, 19200);
        EXPECT_TRUE(f.ComLed1->lit());
    });
    // Nothing is written back to the station row.
    EXPECT_EQ(
        banco("select bits_segundos_leitor from talda_pcp.parametro_balanca where estacao = '" +
              maquina() + "'"),
        "9600");
}

TEST_F(ChequeTest, DeletingAnInstructionNeedsThePermissionOnIt) {
    cria();
    ScriptedModalDriver driver;
    ScriptedDialogs dialogs;
    const QString proibido = QStringLiteral(
        "Operação não permitida! Usuário: \"demo\", não tem permissão na instrução "
        "de cobrança.  Por favor, verifique!");
    abreCheque(96007);  // no instructions
    driver.on(QStringLiteral("TF_Cheque_Detalhe"), [&](plat::Form& form) {
        auto& d = dynamic_cast<TF_Cheque_Detalhe&>(form);
        dialogs.expect(proibido);
        d.B_Exclui->click();
        d.B_Sair->click();
    });
    settlement::F_Cheque_Detalhe->AlteraRegistro(*w->Q_Cheque);
    abreCheque(96002);  // one instruction, open to everybody
    driver.on(QStringLiteral("TF_Cheque_Detalhe"), [&](plat::Form& form) {
        auto& d = dynamic_cast<TF_Cheque_Detalhe&>(form);
        ASSERT_EQ(d.Q_Instrucao.recordCount(), 1);
        admin("insert into talda_fin.instrucao_cobranca_usuario values (963, 'demo_supervisor')");
        dialogs.expect(proibido);
        d.B_Exclui->click();
        admin(
            "delete from talda_fin.instrucao_cobranca_usuario where codigo_instrucao_cobranca = "
            "963");
        dialogs.expect(QStringLiteral("Deseja excluir registro?"), plat::mrYes);
        d.B_Exclui->click();
        EXPECT_EQ(d.Q_Instrucao.recordCount(), 0);
        d.B_Sair->click();
    });
    settlement::F_Cheque_Detalhe->AlteraRegistro(*w->Q_Cheque);
    EXPECT_FALSE(dialogs.pending());
    EXPECT_EQ(banco("select count(*) from talda_fin.instrucao_cheque where sequencial_cheque_pre = "
                    "96002"),
              "0");
}
