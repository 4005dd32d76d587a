/*
 * Runs the postcode form against an HTTP stub. Consulta looks one postcode up, fills Dados and
 * keeps the city and postcode in local tables; B_LocalizaClick lists the answer to an address
 * search; Pesquisa shows the form modally and looks the chosen row up. A test sets the stub's
 * answer first, calls the form, then checks the returned code, the local rows and the recorded
 * request. The codes met here are 0 for found, -1 for nothing found, -2 for cancelled and 9 for a
 * failure.
 */
#include <QElapsedTimer>

#include <gtest/gtest.h>

#include "RegistryFixture.h"
#include "db/Database.h"
#include "registry/U_CEP.h"
#include "support/Scripted.h"

using registry::TF_CEP;
using testsupport::ScriptedDialogs;
using testsupport::ScriptedModalDriver;

namespace {

// The service gives postcodes as eight bare digits; the form shows and stores 01310100 as
// 01310-100.
const CepDoServico kPaulista{"3550308", "01310100",  "AVENIDA PAULISTA",
                             "SP",      "SÃO PAULO", "BELA VISTA"};
const CepDoServico kSe{"3550308", "01001000", "PRAÇA DA SÉ", "SP", "SÃO PAULO", "SÉ"};

class CepLookupTest : public CepServiceTest {
  protected:
    // The form is created after the base set-up and released before the base tear-down, so it
    // lives entirely within the life of the test database.
    void SetUp() override {
        CepServiceTest::SetUp();
        form = plat::Form::create<TF_CEP>();
    }
    void TearDown() override {
        form->release();
        CepServiceTest::TearDown();
    }
    // The answer stays in force until the next call, so a test can repeat a look-up without
    // setting it again. The operation has to be the one the form will call, ConsultaEndereco for
    // the address search.
    void answers(const QList<CepDoServico>& ceps, const QString& operation = "ConsultaCep") {
        cepService.answer(200, respostaCep(operation, ceps));
    }
    // Reads a parameter of the last request by plain text search: it finds the opening tag with
    // its type attribute, skips past the closing bracket and takes the text up to the next end
    // tag. XML entities are not decoded.
    QByteArray sentValue(const char* element) {
        const QByteArray body = cepService.last().body;
        const QByteArray open = QByteArray("<") + element + " xsi:type=";
        const qsizetype at = body.indexOf(open);
        // A marker instead of an empty string, so a parameter that was not sent cannot pass for
        // one sent empty.
        if (at < 0)
            return "(absent)";
        const qsizetype start = body.indexOf('>', at) + 1;
        return body.mid(start, body.indexOf("</", start) - start);
    }

    TF_CEP* form = nullptr;
};

}  // namespace

TEST_F(CepLookupTest, AFoundPostcodeFillsTheDataAndKeepsItsCityAndPostcodeLocally) {
    answers({kPaulista});
    ASSERT_EQ(form->Consulta("01310-100"), 0);

    const registry::TDadosCEP& d = form->Dados;
    EXPECT_EQ(d.CEP, "01310-100");
    EXPECT_EQ(d.CodigoMunicipio, "3550308");
    EXPECT_EQ(d.Endereco, "AVENIDA PAULISTA");
    EXPECT_EQ(d.UF, "SP");
    EXPECT_EQ(d.Municipio, "SÃO PAULO");
    EXPECT_EQ(d.Bairro, "BELA VISTA");
    // The new city's id and code are the same number, the one returned in Dados.IDCidade, so the
    // expected text is built from that field and not from a fixed number.
    EXPECT_EQ(sql("select id_cidade || '|' || codigo || '|' || descricao || '|' || uf || '|' || "
                  "codigo_municipio_ibge from talda_fin.cidade"),
              std::to_string(qint64(d.IDCidade)) + "|" + std::to_string(qint64(d.IDCidade)) +
                  "|SÃO PAULO|SP|3550308");
    EXPECT_EQ(sql("select cep || '|' || logradouro || '|' || codigo_cidade || '|' || bairro "
                  "from talda_fin.cep"),
              "01310-100|AVENIDA PAULISTA|" + std::to_string(qint64(d.IDCidade)) + "|BELA VISTA");

    // What went over the wire.
    const HttpStub::Request& r = cepService.last();
    EXPECT_EQ(r.line, "POST /WS/ConsultaCepWS.dll/soap/IQVRCep HTTP/1.1");
    EXPECT_EQ(r.header("SOAPAction"), "\"urn:U_QVR-IQVRCep#ConsultaCep\"");
    EXPECT_TRUE(r.body.contains("<n1:ConsultaCep xmlns:n1=\"urn:U_QVR-IQVRCep\">"))
        << r.body.toStdString();
    EXPECT_EQ(sentValue("pHashAut"), "hash-da-instalacao");
    EXPECT_EQ(sentValue("cep"), "01310100");
    // pInfo is one text of blank-separated parts. Only its start, its tags and the database user
    // at its end are checked, since the other values depend on the machine.
    const QByteArray info = sentValue("pInfo");
    EXPECT_TRUE(info.startsWith("SR:")) << info.toStdString();
    for (const char* tag : {" CL:", " DB:", " U:"})
        EXPECT_TRUE(info.contains(tag)) << info.toStdString();
    EXPECT_TRUE(info.endsWith(" UC:" + QByteArray::fromStdString(sql("select session_user"))))
        << info.toStdString();

    // Asked again: nothing new is written.
    ASSERT_EQ(form->Consulta("01310-100"), 0);
    EXPECT_EQ(count("talda_fin.cidade"), "1");
    EXPECT_EQ(count("talda_fin.cep"), "1");
}

TEST_F(CepLookupTest, ACityOfTheSameStateAndNameIsReusedAndAKnownPostcodeIsLeftAsItIs) {
    // The stored municipality code, 9999999, differs from the 3550308 the service sends, so reuse
    // of city 77 shows that the match goes by state and name and not by that code.
    sql("insert into talda_fin.cidade values (77, 77, 'SÃO PAULO', 'SP', 9999999)");
    // The street is worded differently from the service's answer, so an overwritten row would be
    // noticed.
    sql("insert into talda_fin.cep values ('01001-000', 'PRACA DA SE (ANTIGO)', 77, 'SE')");
    answers({kSe});
    ASSERT_EQ(form->Consulta("01001-000"), 0);
    EXPECT_EQ(form->Dados.IDCidade, 77);
    EXPECT_EQ(sql("select logradouro from talda_fin.cep"), "PRACA DA SE (ANTIGO)");

    answers({kPaulista});
    // This postcode is new while its city is known: one row is added to cep, pointing at 77, and
    // none to cidade.
    ASSERT_EQ(form->Consulta("01310-100"), 0);
    EXPECT_EQ(count("talda_fin.cidade"), "1");
    EXPECT_EQ(sql("select codigo_cidade from talda_fin.cep where cep = '01310-100'"), "77");

    // Another state's city of the same name is another city.
    answers({{"5300108", "70040010", "ESPLANADA", "DF", "SÃO PAULO", "CENTRO"}});
    ASSERT_EQ(form->Consulta("70040-010"), 0);
    EXPECT_EQ(count("talda_fin.cidade"), "2");
}

TEST_F(CepLookupTest, OnlyANineCharacterPostcodeWithItsDashLosesTheDash) {
    answers({kPaulista});
    // The dash goes only when it is the sixth of nine characters. "0131-0100" also has nine but
    // its dash is the fifth, "01310-1000" has ten, and "01310 100" has a blank, so all three are
    // sent as typed.
    const std::pair<const char*, const char*> cases[] = {{"01310-100", "01310100"},
                                                         {"01310100", "01310100"},
                                                         {"0131-0100", "0131-0100"},
                                                         {"01310-1000", "01310-1000"},
                                                         {"01310 100", "01310 100"}};
    for (const auto& [typed, sent] : cases) {
        // The result is ignored because the stub gives the same answer whatever is asked; only the
        // text sent counts.
        form->Consulta(typed);
        EXPECT_EQ(sentValue("cep"), sent) << typed;
    }
}

TEST_F(CepLookupTest, AnswersThatAreNotOnePostcode) {
    // Nothing found: -1 and the data cleared.
    answers({kPaulista});
    // A successful look-up first, so that Dados holds something for the empty answer to clear.
    ASSERT_EQ(form->Consulta("01310-100"), 0);
    answers({});
    EXPECT_EQ(form->Consulta("99999-999"), -1);
    EXPECT_EQ(form->Dados.CEP, "");
    EXPECT_EQ(form->Dados.IDCidade, 0);

    // Several: the first one counts.
    answers({kSe, kPaulista});
    ASSERT_EQ(form->Consulta("01001-000"), 0);
    EXPECT_EQ(form->Dados.CEP, "01001-000");
    // The two rows are 01310-100 from the first look-up and 01001-000 from this one.
    EXPECT_EQ(count("talda_fin.cep"), "2");
}

TEST_F(CepLookupTest, FailuresAnswerNineAndWriteNothing) {
    // A municipality code that is not a number.
    answers({{"35503O8", "01310100", "AVENIDA PAULISTA", "SP", "SÃO PAULO", "BELA VISTA"}});
    // The code has a letter O where 3550308 has its zero. Dados is filled as the answer is read,
    // so it can hold values even though the result is 9.
    EXPECT_EQ(form->Consulta("01310-100"), 9);
    EXPECT_EQ(form->Dados.Municipio, "SÃO PAULO");  // what was read before the failure
    // A postcode the table refuses: its new city is not kept either.
    answers({{"3550308", "0131010", "AVENIDA PAULISTA", "SP", "SÃO PAULO", "BELA VISTA"}});
    EXPECT_EQ(form->Consulta("0131010"), 9);
    // A fault of the service.
    cepService.answer(500,
                      "<SOAP-ENV:Envelope xmlns:SOAP-ENV=\"http://schemas.xmlsoap.org/soap/"
                      "envelope/\"><SOAP-ENV:Body><SOAP-ENV:Fault><faultcode>Server</faultcode>"
                      "<faultstring>Hash inválido</faultstring></SOAP-ENV:Fault></SOAP-ENV:Body>"
                      "</SOAP-ENV:Envelope>");
    EXPECT_EQ(form->Consulta("01310-100"), 9);
    // Checked once at the end, so a row left behind by any of the three failures would show here.
    EXPECT_EQ(count("talda_fin.cidade"), "0");
    EXPECT_EQ(count("talda_fin.cep"), "0");
}

TEST_F(CepLookupTest, AServiceThatIsDownOrSilentAnswersNineWithinTheTimeOut) {
    QElapsedTimer clock;
    cepService.neverAnswer();
    clock.start();
    EXPECT_EQ(form->Consulta("01310-100"), 9);
    // The lower bound leaves 100 ms for timer inaccuracy and the upper one allows for a slow
    // machine.
    EXPECT_GE(clock.elapsed(), 1900);  // the 2 s the settings give
    EXPECT_LT(clock.elapsed(), 8000);

    cepService.stop();
    clock.restart();
    EXPECT_EQ(form->Consulta("01310-100"), 9);
    // With nothing listening the connection fails at once, so the look-up must end before the 2 s
    // time-out would have run out.
    EXPECT_LT(clock.elapsed(), 2000);
}

TEST_F(CepLookupTest, WithoutAServiceConfiguredTheLookUpAnswersNineAndTheSearchSaysWhy) {
    // The form already exists at this point, so the address has to be read when a look-up is made
    // and not when the form is created.
    qunsetenv("COBRANCA_CEP_URL");
    EXPECT_EQ(form->Consulta("01310-100"), 9);
    EXPECT_TRUE(cepService.requests().isEmpty());

    ScriptedDialogs dialogs;
    // Consulta reports the missing setting only by its code, while the search button tells the
    // user in a dialog.
    dialogs.expect("O serviço de consulta de CEP não está configurado");
    form->B_LocalizaClick();
    EXPECT_FALSE(dialogs.pending());
}

TEST_F(CepLookupTest, LookUpsRunInTheCallersTransactionAndAFailureLeavesItUsable) {
    plat::Database& db = plat::Database::byName("Data_Base");
    db.startTransaction();
    answers({kPaulista});
    ASSERT_EQ(form->Consulta("01310-100"), 0);
    // The server refuses the postcode: the new city goes with it.
    answers({{"3534401", "0600100", "RUA ANTONIO AGU", "SP", "OSASCO", "CENTRO"}});
    // Only the failed look-up's own writes are undone. OSASCO disappears, while the city and
    // postcode of the first look-up stay pending in the caller's transaction.
    EXPECT_EQ(form->Consulta("0600100"), 9);
    EXPECT_TRUE(db.inTransaction());
    {
        testsupport::Conn other = testDb->connect();
        // A second connection still counts no postcodes, so the successful look-up did not commit
        // on its own.
        EXPECT_EQ(testsupport::exec(other.get(), "select count(*) from talda_fin.cep"), "0");
    }
    db.commit();
    EXPECT_EQ(count("talda_fin.cep"), "1");
    EXPECT_EQ(count("talda_fin.cidade"), "1");
}

TEST_F(CepLookupTest, TheAddressSearchListsTheAnswerInItsOrderAndWritesNothing) {
    answers({kSe, kPaulista}, "ConsultaEndereco");
    form->edtEnd->setText("AVENIDA");
    form->edtBairro->setText("CENTRO");
    form->edtMunic->setText("SÃO PAULO");
    form->edtUf->setText("SP");
    // A limit of zero must still be sent, as the text 0, and not be left out.
    form->spnLimite->setValue(0);
    form->B_LocalizaClick();

    const HttpStub::Request& r = cepService.last();
    EXPECT_EQ(r.header("SOAPAction"), "\"urn:U_QVR-IQVRCep#ConsultaEndereco\"");
    EXPECT_EQ(sentValue("endereco"), "AVENIDA");
    EXPECT_EQ(sentValue("bairro"), "CENTRO");
    EXPECT_EQ(sentValue("nome_munic"), "SÃO PAULO");
    EXPECT_EQ(sentValue("uf"), "SP");
    EXPECT_EQ(sentValue("limit"), "0");
    QStringList rows;
    // The list shows each postcode with its dash, although the service sent it without one.
    for (form->CDS.first(); !form->CDS.eof(); form->CDS.next())
        rows << form->CDS.fieldByName("Cep").asString() + " " +
                    form->CDS.fieldByName("Endereco").asString() + " " +
                    form->CDS.fieldByName("Uf").asString();
    EXPECT_EQ(rows, (QStringList{"01001-000 PRAÇA DA SÉ SP", "01310-100 AVENIDA PAULISTA SP"}));
    EXPECT_TRUE(form->DBGrid1->readOnly());
    EXPECT_EQ(count("talda_fin.cidade"), "0");
    EXPECT_EQ(count("talda_fin.cep"), "0");

    // A second search starts from an empty list.
    answers({}, "ConsultaEndereco");
    form->B_LocalizaClick();
    EXPECT_EQ(form->CDS.recordCount(), 0);
}

TEST_F(CepLookupTest, SearchingThenChoosingLooksTheChosenPostcodeUp) {
    ScriptedModalDriver driver;
    // The handler plays the user while Pesquisa waits. The search leaves the cursor on the first
    // row, 01001-000, so one next() reaches 01310-100. The stub's answer is changed before OK is
    // clicked, because choosing a row sends a ConsultaCep request.
    driver.on("F_CEP", [&](plat::Form&) {
        answers({kSe, kPaulista}, "ConsultaEndereco");
        form->B_Localiza->click();
        form->CDS.next();
        answers({kPaulista});
        form->B_OK->click();
    });
    EXPECT_EQ(form->Pesquisa(), 0);
    EXPECT_EQ(sentValue("cep"), "01310100");
    EXPECT_EQ(form->Dados.CEP, "01310-100");
    EXPECT_EQ(count("talda_fin.cep"), "1");

    // Cancelled: -2, and the data of the last look-up stay.
    driver.on("F_CEP", [&](plat::Form&) { form->B_Cancela->click(); });
    EXPECT_EQ(form->Pesquisa(), -2);
    EXPECT_EQ(form->Dados.CEP, "01310-100");
    driver.on("F_CEP", [&](plat::Form& f) { f.closeForm(); });
    // Closing the window counts as cancelling it.
    EXPECT_EQ(form->Pesquisa(), -2);
    // One search and one look-up; the two cancelled showings sent nothing.
    EXPECT_EQ(cepService.requests().size(), 2);
}
