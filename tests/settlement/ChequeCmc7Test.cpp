// CMC7 readings: which are whole and valid (30 digits, nothing unread, the
// three modulo-10 check digits right), and that every screen taking them,
// from the serial reader or typed, refuses a bad one without touching the
// cheque and stores a good one.
#include <gtest/gtest.h>

#include "core/Error.h"
#include "db/Field.h"
#include "frame/U_TALDA.h"
#include "module/Library.h"
#include "serial/FakeSerialDevice.h"
#include "settlement/LiquidacaoFixture.h"
#include "settlement/U_Cheque.h"
#include "settlement/U_Cheque_Detalhe.h"
#include "settlement/U_Leitor_Cheque.h"
#include "settlement/U_Recebimento_Titulo_Cheque.h"
#include "settlement/U_Recebimento_Titulo_Cheque_Detalhe.h"
#include "support/ClerkFixture.h"
#include "support/DemoData.h"
#include "support/FrameFixture.h"
#include "support/Scripted.h"

namespace chequecmc7test {

namespace {

using settlement::TF_Cheque;
using settlement::TF_Cheque_Detalhe;
using testsupport::ScriptedDialogs;
using testsupport::ScriptedModalDriver;

// Message that a refused reading shows, from the reader or typed. The tests hand it to
// dialogs.expect before the reading, so a change to the program's wording has to be followed here.
const QString kInvalida = QStringLiteral("Leitura inválida do cheque");

// Bank 237, agency 1234, clearing 018, cheque 000456, type 5, account
// 0001234567: position 8 is the digit of 0180004565, 19 that of 2371234,
// 30 that of 0001234567. The packet as the splitter delivers it, without
// its first "<" and its final ":".
const QString kValida = QStringLiteral("23712348<0180004565>200012345674");
// kValida with its separators off, 8 + 10 + 12 = 30 digits: the form in which a good reading ends
// up in CODIGO_BARRA.
const QString kLimpa = QStringLiteral("237123480180004565200012345674");

// caso goes to SCOPED_TRACE, so that a failure inside a loop names the reading that caused it.
struct Leitura {
    const char* caso;
    QString texto;
};

// Readings a reader or a typist can give; only the first is valid.
std::vector<Leitura> leituras() {
    // Each bad reading differs from kValida in one place, so one rule at a time is tried. The
    // misread cheque number leaves the check digits alone: 0180004575 sums to 23 under modulo 10
    // and asks for a 7, but position 8 holds 8. The 31 digits begin with the whole valid reading,
    // so looking at the first thirty alone would let them in.
    return {
        {"valid", kValida},
        {"an unread character", QStringLiteral("23712348<01800045?5>200012345674")},
        {"position 8 wrong", QStringLiteral("23712347<0180004565>200012345674")},
        {"position 19 wrong", QStringLiteral("23712348<0180004565>300012345674")},
        {"position 30 wrong", QStringLiteral("23712348<0180004565>200012345679")},
        {"cheque number misread", QStringLiteral("23712348<0180004575>200012345674")},
        {"29 digits", QStringLiteral("23712348<0180004565>20001234567")},
        {"31 digits", QStringLiteral("23712348<0180004565>2000123456748")},
    };
}

// Station name under which the tests insert the reader's row in parametro_balanca; both fixtures
// build it here so that they agree.
std::string maquina() {
    return frame::ClientMachineName().toUpper().toStdString();
}

// The cast is unchecked: it holds only for a port whose device came from
// FakeSerialDevice::install(), which is why the fixtures install it before a form with a reader is
// shown.
plat::FakeSerialDevice& porta(settlement::TLeitorCheque& leitor) {
    return *static_cast<plat::FakeSerialDevice*>(leitor.ComPort1.device());
}

// Puts back what the splitter takes off: STX and "<" before the line, ":" and ETX after it.
// Feeding this sends a reading through the port's own path instead of calling the packet handler.
QByteArray quadro(const QString& linha) {
    return "\x02<" + linha.toLatin1() + ":\x03";
}

// The bank data a reading fills, as one text.
std::string dadosBanco(plat::DataSet& c) {
    // CODIGO_BARRA stays last in this list: the typed-code tests expect a refused text to appear
    // right after the four empty fields, as kSemDados + text.
    QStringList out;
    for (const char* f :
         {"CODIGO_BANCO", "CODIGO_AGENCIA", "NUMERO_CHEQUE", "NUMERO_CONTA", "CODIGO_BARRA"})
        out << c.fieldByName(QLatin1String(f)).asString();
    return out.join(QLatin1Char('/')).toStdString();
}

// Five empty fields joined by four slashes.
const std::string kSemDados = "////";
// NUMERO_CHEQUE shows 456 for the 000456 read, and the account keeps the last six digits of
// 0001234567. kLimpa must be declared above, because constants of one file are initialised in
// order of declaration.
const std::string kDadosValida = "237/1234/456/234567/" + kLimpa.toStdString();

}  // namespace

// CMC7Valido answers without a message, so it is called before the dialog is announced; LeCMC7 is
// the one that shows the refusal and returns no value.
TEST(LeituraCMC7, OnlyThirtyDigitsWithTheirCheckDigitsAreAValidReading) {
    ScriptedDialogs dialogs;
    for (const Leitura& l : leituras()) {
        SCOPED_TRACE(l.caso);
        const bool valida = l.texto == kValida;
        EXPECT_EQ(settlement::CMC7Valido(settlement::LimpaCMC7(l.texto)), valida);
        if (!valida)
            dialogs.expect(kInvalida);
        const std::optional<settlement::CMC7> lida = settlement::LeCMC7(l.texto);
        // ASSERT rather than EXPECT: the lines below dereference the optional, which must not
        // happen when it is empty.
        ASSERT_EQ(lida.has_value(), valida);
        if (valida) {
            EXPECT_EQ(lida->banco, QStringLiteral("237"));
            EXPECT_EQ(lida->agencia, QStringLiteral("1234"));
            EXPECT_EQ(lida->cheque, QStringLiteral("000456"));
            EXPECT_EQ(lida->conta, QStringLiteral("234567"));
            EXPECT_EQ(lida->codigo, kLimpa);
        }
    }
    EXPECT_FALSE(dialogs.pending());
    // The unread character keeps its place: nothing after it moves up.
    EXPECT_EQ(settlement::LimpaCMC7(QStringLiteral("<2371?34:")), QStringLiteral("2371?34"));
    // Every digit standing for itself and a letter in a digit's place.
    EXPECT_FALSE(settlement::CMC7Valido(QStringLiteral("23712348018000456520001234567A")));
    // The sum of zeros is 0, so the check digit must come out as 0 and not as 10 - 0 = 10.
    EXPECT_TRUE(settlement::CMC7Valido(QString(30, QLatin1Char('0'))));
}

namespace {

// The registry and its cheque detail over the cheque demo, every port a
// fake one and this workstation's station row as a test sets it.
class ChequeCmc7Test : public testsupport::ClerkTest {
  protected:
    // Only the general switch is set here. The station row is left to each test, because the
    // reader type differs between them.
    void beforeClerk() override {
        sql(testsupport::sourceFile("db/demo/140_demo_titulo_receber.sql"));
        sql(testsupport::sourceFile("db/demo/320_demo_cheque.sql"));
        admin("update talda.config_talda set utiliza_leitor_cheque = 1");
    }
    void SetUp() override {
        ClerkTest::SetUp();
        // Installed before the form is created, so that a port it makes gets a fake device. The
        // previous factory is kept for TearDown to put back.
        fabrica_ = plat::FakeSerialDevice::install();
        w = plat::Form::create<TF_Cheque>();
    }
    void TearDown() override {
        // The form goes first, while the fake factory and the session it was created under are
        // still there.
        w->release();
        plat::SerialPort::installDeviceFactory(fabrica_);
        ClerkTest::TearDown();
    }
    // Call it before the form that uses the reader is shown. The tests expect a connected port
    // with 'S' and a code field open to typing with 'L'.
    void leitor(const char* tipo) {
        testsupport::exec(admin_.get(),
                          "insert into talda_pcp.parametro_balanca (codigo_empresa, estacao, "
                          "tipo_leitor, porta_leitor) values (1, '" +
                              maquina() + "', '" + tipo + "', 'COM2')");
    }
    // A new cheque in the detail; corpo runs while it is shown.
    void novo(const std::function<void(TF_Cheque_Detalhe&, plat::Query&)>& corpo) {
        ScriptedModalDriver driver;
        // The handler has to be registered before the click, which runs the modal detail and
        // returns after it closes. The detail edits the registry's own Q_Cheque, so corpo gets
        // that query to look at the fields.
        driver.on(QStringLiteral("TF_Cheque_Detalhe"),
                  [&](plat::Form& f) { corpo(dynamic_cast<TF_Cheque_Detalhe&>(f), *w->Q_Cheque); });
        w->B_NovoClick();
    }
    // Completes the new cheque with what the reading does not give and saves
    // it, from the client's edit: a reading leaves the focus on the agent's,
    // whose exit clears the client.
    static void completaEGrava(TF_Cheque_Detalhe& d, plat::Query& c) {
        d.DBEdit12->setFocus();
        // Client 10007 and value 80 are also what guardados() searches by; change them together.
        c.fieldByName("CODIGO_CLIENTE").setAsInteger(10007);
        c.fieldByName("CODIGO_EMPENHO").setAsInteger(31001);
        c.fieldByName("VALOR").setAsFloat(80.0);
        // Ten days from today, so the due dates lie ahead whatever day the test runs.
        for (const char* f : {"VENCIMENTO_ORIGINAL", "VENCIMENTO"})
            c.fieldByName(QLatin1String(f))
                .setAsDateTime(QDateTime(QDate::currentDate().addDays(10), QTime()));
        d.B_Grava->click();
    }
    // Gives "-" when no cheque was saved, and also when one lacks a bank field, since a null part
    // makes the whole text null and string_agg skips it. Two cheques would give two texts, so a
    // double save fails the comparison as well.
    std::string guardados() {
        return sql(
            "select coalesce(string_agg(codigo_banco || '/' || codigo_agencia || '/' || "
            "numero_cheque || '/' || numero_conta || '/' || codigo_barra, ' '), '-') from "
            "talda_fin.cheque_pre where codigo_cliente = 10007 and valor = 80");
    }

    TF_Cheque* w = nullptr;

  private:
    plat::SerialPort::DeviceFactory fabrica_;
};

}  // namespace

TEST_F(ChequeCmc7Test, TheDetailTakesOnlyAValidReadingFromTheReader) {
    leitor("S");
    ScriptedDialogs dialogs;
    novo([&](TF_Cheque_Detalhe& d, plat::Query& c) {
        ASSERT_TRUE(d.leitor->ComPort1.connected());
        // Two rounds: first the bad readings must leave an empty cheque empty, then, after a good
        // one, they must neither replace nor clear what it filled.
        for (const std::string& antes : {kSemDados, kDadosValida}) {
            for (const Leitura& l : leituras()) {
                SCOPED_TRACE(l.caso);
                if (l.texto == kValida)
                    continue;
                dialogs.expect(kInvalida);
                porta(*d.leitor).feed(quadro(l.texto));
                EXPECT_EQ(dadosBanco(c), antes);
            }
            porta(*d.leitor).feed(quadro(kValida));
            EXPECT_EQ(dadosBanco(c), kDadosValida);
        }
        EXPECT_FALSE(dialogs.pending());
        completaEGrava(d, c);
    });
    EXPECT_EQ(guardados(), kDadosValida);
}

TEST_F(ChequeCmc7Test, TheDetailRefusesABadTypedCodeAndKeepsTheFocusOnIt) {
    leitor("L");
    ScriptedDialogs dialogs;
    novo([&](TF_Cheque_Detalhe& d, plat::Query& c) {
        ASSERT_FALSE(d.DBEdit4->isReadOnly());
        for (const Leitura& l : leituras()) {
            SCOPED_TRACE(l.caso);
            if (l.texto == kValida)
                continue;
            // Setting the field and calling the exit handler stands for typing the code and
            // leaving the edit.
            c.fieldByName("CODIGO_BARRA").setAsString(l.texto);
            dialogs.expect(kInvalida);
            EXPECT_THROW(d.DBEdit4Exit(), plat::SilentAbort);
            EXPECT_EQ(d.focusWidget(), d.DBEdit4);
            // Unlike a refused packet, the typed text stays in CODIGO_BARRA to be corrected; the
            // other four fields remain empty.
            EXPECT_EQ(dadosBanco(c), kSemDados + l.texto.toStdString());
        }
        // The separators typed with the line are taken off.
        c.fieldByName("CODIGO_BARRA").setAsString(QStringLiteral("<") + kValida + ":");
        d.DBEdit4Exit();
        EXPECT_EQ(dadosBanco(c), kDadosValida);
        EXPECT_FALSE(dialogs.pending());
        completaEGrava(d, c);
    });
    EXPECT_EQ(guardados(), kDadosValida);
}

TEST_F(ChequeCmc7Test, TheRegistryNeitherFillsNorSearchesOnABadReading) {
    leitor("S");
    ScriptedDialogs dialogs;
    ScriptedModalDriver driver;
    driver.on(QStringLiteral("TF_Cheque"), [&](plat::Form&) {
        ASSERT_TRUE(w->leitor->ComPort1.connected());
        w->edBanco->setText(QStringLiteral("341"));
        w->B_PesquisaClick();
        // Count of the search by bank 341. The update below then moves one more cheque to that
        // bank behind the form's back, so a search run by the bad reading would show up as a
        // different count.
        const int linhas = w->Q_Grid.recordCount();
        // A cheque that a new search would list.
        testsupport::exec(admin_.get(),
                          "update talda_fin.cheque_pre set codigo_banco = 341 where "
                          "sequencial_cheque_pre = 96001");
        dialogs.expect(kInvalida);
        porta(*w->leitor).feed(quadro(QStringLiteral("34112356<01800045?5>900012345682")));
        EXPECT_EQ(w->edBanco->text(), QStringLiteral("341"));
        EXPECT_TRUE(w->edAgencia->text().isEmpty());
        EXPECT_EQ(w->Q_Grid.recordCount(), linhas);
        // The same cheque read whole fills the boxes and searches.
        porta(*w->leitor).feed(quadro(QStringLiteral("34112356<0180004585>900012345682")));
        // This line passes its check digits too: 0180004585 sums to 24 and gives the 6 of position
        // 8. The agency comes from positions 4 to 7, the account from the last six digits of
        // 0001234568.
        EXPECT_EQ(w->edAgencia->text(), QStringLiteral("1235"));
        EXPECT_EQ(w->edConta->text(), QStringLiteral("234568"));
        EXPECT_EQ(w->Q_Grid.recordCount(), 1);
    });
    // The handler above runs inside this call, with the registry shown and its port open.
    w->showModal();
    EXPECT_FALSE(dialogs.pending());
}

// ------------------------------------------------ the cheque receipt's editor

namespace {

// Same reader setup as above over the settlement workbench's fixture; the station row is inserted
// in SetUp because the test needs type 'S'.
class ChequeCmc7RecebimentoTest : public liquidacaotest::LiquidacaoTest {
  protected:
    void SetUp() override {
        LiquidacaoTest::SetUp();
        admin(testsupport::sourceFile("db/demo/400_demo_liquidacao_cheque.sql"));
        admin("update talda.config_talda set utiliza_leitor_cheque = 1");
        admin(
            "insert into talda_pcp.parametro_balanca (codigo_empresa, estacao, tipo_leitor, "
            "porta_leitor) values (1, '" +
            maquina() + "', 'S', 'COM2')");
        fabrica_ = plat::FakeSerialDevice::install();
    }
    void TearDown() override {
        LiquidacaoTest::TearDown();
        plat::SerialPort::installDeviceFactory(fabrica_);
    }

  private:
    plat::SerialPort::DeviceFactory fabrica_;
};

}  // namespace

TEST_F(ChequeCmc7RecebimentoTest, TheReceiptsEditorTakesOnlyValidReadingsOnBothRoads) {
    ScriptedDialogs dialogs;
    abre();
    w->DataBase->setDate(QDate(2030, 1, 10));
    insereChaves({91004});
    tipo(2);
    seleciona({91004});
    ScriptedModalDriver driver;
    driver.on("F_Recebimento_Titulo_Cheque_Detalhe", [&](plat::Form& f) {
        auto& d = static_cast<settlement::TF_Recebimento_Titulo_Cheque_Detalhe&>(f);
        // The editor works on the workbench's cheque query, not on one of its own.
        plat::Query& c = *settlement::F_Recebimento_Titulo->Q_Cheque_Pre;
        ASSERT_TRUE(d.leitor->ComPort1.connected());
        for (const Leitura& l : leituras()) {
            SCOPED_TRACE(l.caso);
            if (l.texto == kValida)
                continue;
            dialogs.expect(kInvalida);
            porta(*d.leitor).feed(quadro(l.texto));
            EXPECT_EQ(dadosBanco(c), kSemDados);
            // Typed after the button unlocked the field.
            d.B_CodigoBarraClick();
            c.fieldByName("CODIGO_BARRA").setAsString(l.texto);
            dialogs.expect(kInvalida);
            EXPECT_THROW(d.DBEdit4Exit(), plat::SilentAbort);
            EXPECT_EQ(dadosBanco(c), kSemDados + l.texto.toStdString());
            // Emptied so that the next packet again starts from kSemDados; text left here would
            // fail that check.
            c.fieldByName("CODIGO_BARRA").clear();
        }
        porta(*d.leitor).feed(quadro(kValida));
        EXPECT_EQ(dadosBanco(c), kDadosValida);
        EXPECT_FALSE(dialogs.pending());
        for (const char* f : {"VENCIMENTO_ORIGINAL", "VENCIMENTO"})
            c.fieldByName(QLatin1String(f)).setAsDateTime(QDateTime(QDate(2031, 2, 1), QTime()));
        // No VALOR is entered: the first cheque comes with the titles' net, so the amounts agree
        // at OK.
        d.B_Grava->click();
    });
    driver.on("F_Recebimento_Titulo_Cheque", [&](plat::Form& f) {
        auto& t = static_cast<settlement::TF_Recebimento_Titulo_Cheque&>(f);
        t.SpeedButton1Click();
        t.B_OKClick();
    });
    // Opens the receipt, whose handler opens the editor through SpeedButton1Click, so both
    // handlers must be registered by now.
    w->b_baixarClick();
    EXPECT_EQ(sql("select codigo_banco || '/' || codigo_agencia || '/' || numero_cheque || '/' || "
                  "numero_conta || '/' || codigo_barra from talda_fin.cheque_pre where "
                  "codigo_cliente = 19801"),
              kDadosValida);
}

}  // namespace chequecmc7test
