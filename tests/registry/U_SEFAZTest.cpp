/*
 * Tests the taxpayer registration query against two stubs: an HTTPS manager that returns the
 * registration as XML and the postcode service that checks its address. ConsultaCNPJ takes a
 * cached or fresh answer, decodes it into XMLCadastro and returns 0 for an enabled registration, 1
 * for one that is not and -1 when it has none to give. ConsultaNovoCNPJ runs the query from a
 * modal window and lets the user choose between the two addresses. Answers are cached by document
 * and state, so a test that needs a new request for the same pair first empties
 * talda.cache_cadastro.
 */
#include <QElapsedTimer>

#include <gtest/gtest.h>

#include "ManagerEdocHttps.h"
#include "RegistryFixture.h"
#include "db/Database.h"
#include "registry/U_CEP.h"
#include "registry/U_SEFAZ.h"
#include "support/Scripted.h"

using manageredochttps::ManagerEdocHttps;
using registry::TF_SEFAZ;
using registry::TXMLCadastro;
using testsupport::ScriptedDialogs;
using testsupport::ScriptedModalDriver;

namespace {

// Keeps its punctuation all the way: it is sent URL-encoded and is also the cache key.
const QString kDocumento = QStringLiteral("12.345.678/0001-95");

// One registration of the manager's answer, its texts URL-encoded as the
// manager sends them with "encode: true".
struct Registro {
    // The defaults describe an enabled registration in São Paulo, so a test changes only the
    // fields it is about. A cSit of 1 means enabled and 0 not enabled.
    QString cSit = "1";
    QString ie = "123456789012";
    QString nome = "EMPRESA+TESTE+LTDA";
    QString cep = "01310100";
    QString xMun = "S%C3%83O+PAULO";
    bool ender = true;
};

QByteArray infCad(const Registro& r) {
    QString x = "<infCad><IE>" + r.ie + "</IE><CNPJ>12345678000195</CNPJ><UF>SP</UF><cSit>" +
                r.cSit + "</cSit><xNome>" + r.nome +
                "</xNome><xFant>TESTE</xFant><xRegApur>NORMAL+-+REGIME+PERI%C3%93DICO</xRegApur>"
                "<CNAE>4711302</CNAE>";
    if (r.ender) {
        x += "<ender><xLgr>AVENIDA+PAULISTA</xLgr><nro>1000</nro><xCpl>ANDAR+5</xCpl>"
             "<xBairro>BELA+VISTA</xBairro><cMun>3550308</cMun>";
        // "(none)" leaves the city element out altogether, which differs from sending it with a
        // placeholder such as "-".
        if (r.xMun != "(none)")
            x += "<xMun>" + r.xMun + "</xMun>";
        // An empty postcode omits the element instead of sending it empty.
        if (!r.cep.isEmpty())
            x += "<CEP>" + r.cep + "</CEP>";
        x += "</ender>";
    }
    return (x + "</infCad>").toUtf8();
}

// Wraps the registrations in the manager's answer. The status is passed separately from the list,
// so a test can pair them freely, for example 112 with no registrations.
QByteArray retorno(const QString& cStat, const QList<Registro>& registros) {
    QByteArray x = "<retConsCad versao=\"2.00\"><infCons><verAplic>SP_NFE</verAplic><cStat>" +
                   cStat.toUtf8() + "</cStat><xMotivo>Consulta cadastro com " +
                   QByteArray::number(registros.size()) + " ocorrencia(s)</xMotivo><UF>SP</UF>";
    for (const Registro& r : registros)
        x += infCad(r);
    return x + "</infCons></retConsCad>";
}

class SefazTest : public CepServiceTest {
  protected:
    void SetUp() override {
        CepServiceTest::SetUp();
        sql("insert into talda_fis.empresa (codigo_empresa, razao_social, cgc) "
            "values (1, 'Empresa Matriz', '11.222.333/0001-81')");
        // Makes company 1 the session's, the same company whose manager settings are stored next.
        sql("call pkg_talda.set_empresa(1)");
        // The port is that of the running stub. The blank in the group and the & and # in the
        // password would give away missing or wrong encoding. The host has no scheme, which the
        // form takes as https.
        sql("insert into talda_nfe.parametros values (1, '127.0.0.1', " +
            std::to_string(manager.port()) + ", 'GRUPO 1', 'usuario', 'segr&do#1')");
        form = plat::Form::create<TF_SEFAZ>();
        // Gives the form the stub's certificate authority file, so that it can verify the stub's
        // certificate.
        form->ArquivoCa = ManagerEdocHttps::caFile();
    }
    void TearDown() override {
        form->release();
        CepServiceTest::TearDown();
    }
    int consulta() { return form->ConsultaCNPJ(kDocumento, "SP", 1); }

    // A member, so the stub exists before SetUp asks for its port.
    ManagerEdocHttps manager;
    TF_SEFAZ* form = nullptr;
};

}  // namespace

TEST_F(SefazTest, EachAnswerOfTheManagerGivesItsResultAndFields) {
    struct Case {
        const char* what;
        QByteArray answer;
        int result;
        QString ie;
        QString cep;
        QString motivo;
    };
    // The two registrations carry different state numbers, so the IE in the result tells which of
    // them was chosen.
    Registro inativo;
    inativo.cSit = "0";
    inativo.ie = "111111111111";
    Registro ativo;
    ativo.ie = "222222222222";
    ativo.nome = "FILIAL+DOIS";
    // Copied after cSit and ie were set, so it differs from inativo only in having no postcode.
    Registro inativoSemCep = inativo;
    inativoSemCep.cep.clear();
    // With status 112 an enabled registration wins over an earlier one that is not: inativo
    // followed by ativo gives 0 and 222222222222. The manager's exception is plain text, not XML;
    // its reason is kept without the exception's class name, the EXCEPTION mark and the final
    // semicolon.
    const Case cases[] = {
        {"111 enabled", retorno("111", {Registro{}}), 0, "123456789012", "01310-100", ""},
        {"111 not enabled without postcode", retorno("111", {inativoSemCep}), 1, "111111111111", "",
         ""},
        {"112 first not enabled, second enabled", retorno("112", {inativo, ativo}), 0,
         "222222222222", "01310-100", ""},
        {"112 without registrations", retorno("112", {}), -1, "", "", ""},
        {"another status", retorno("999", {}), -1, "", "", ""},
        {"the manager's exception", "br.com.EspdManNFeException|EXCEPTION: Certificado vencido;",
         -1, "", "", "br.com.: Certificado vencido"},
    };
    for (const Case& c : cases) {
        manager.answer(200, c.answer);
        // The document and state are the same in each case, so without this a case could be served
        // the answer cached by an earlier one.
        sql("delete from talda.cache_cadastro");
        EXPECT_EQ(consulta(), c.result) << c.what;
        const TXMLCadastro& x = form->XMLCadastro;
        EXPECT_EQ(x.IE, c.ie) << c.what;
        EXPECT_EQ(x.CEP, c.cep) << c.what;
        // An empty motivo means that the reason is not checked, not that it must be empty.
        if (!c.motivo.isEmpty()) {
            EXPECT_EQ(x.MotivoRetorno, c.motivo) << c.what;
        }
        // The answer is kept as received, even when the result is -1.
        EXPECT_EQ(x.XML, QString::fromUtf8(c.answer)) << c.what;
    }

    // The decoded fields of a full answer.
    manager.answer(200, retorno("111", {Registro{}}));
    sql("delete from talda.cache_cadastro");
    ASSERT_EQ(consulta(), 0);
    const TXMLCadastro& x = form->XMLCadastro;
    EXPECT_EQ(x.SituacaoRetorno, "111");
    EXPECT_EQ(x.SituacaoCadastro, "1");
    EXPECT_EQ(x.Nome, "EMPRESA TESTE LTDA");
    EXPECT_EQ(x.Fantasia, "TESTE");
    EXPECT_EQ(x.CNPJ, "12345678000195");
    // The street and the complement are joined by a comma, while the house number stays in its own
    // field.
    EXPECT_EQ(x.Endereco, "AVENIDA PAULISTA, ANDAR 5");
    EXPECT_EQ(x.Numero, "1000");
    EXPECT_EQ(x.Bairro, "BELA VISTA");
    EXPECT_EQ(x.Cidade, "SÃO PAULO");
    EXPECT_EQ(x.UF, "SP");
    EXPECT_EQ(x.CNAE, "4711302");
    EXPECT_EQ(form->L_nome->caption(), "EMPRESA TESTE LTDA");
    // QStringLiteral: this Qt compares a long non-ASCII char array wrongly.
    EXPECT_EQ(form->rbEnderecoSefaz->text(),
              QStringLiteral("AVENIDA PAULISTA, ANDAR 5 1000 BELA VISTA SÃO PAULO-SP"));
    EXPECT_EQ(form->L_cep->caption(), "01310-100");
    EXPECT_TRUE(form->L_Progresso->caption().startsWith("Retorno: 111 - Consulta cadastro"));
}

TEST_F(SefazTest, SeveralRegistrationsStopAtTheOneTheClientIsRegisteredUnder) {
    // The client has the same document in bare digits and the state number 111.111.111.111. The
    // answer carries 111111111111, so the match has to ignore the dots.
    sql("insert into talda_ven.entidade (id_entidade, codigo_entidade, nome) values (1, 10, 'C')");
    sql("insert into talda_fin.cliente (id_entidade, codigo_cliente, razao_social, cgc, "
        "inscricao_estadual) values (1, 10, 'C', '12345678000195', '111.111.111.111')");
    Registro primeiro;
    primeiro.cSit = "0";
    primeiro.ie = "111111111111";
    primeiro.nome = "MATRIZ";
    Registro segundo;
    segundo.nome = "FILIAL";
    manager.answer(200, retorno("112", {primeiro, segundo}));
    // The second registration is enabled and would otherwise win. The client's own registration
    // comes first here, so the result is 1, for not enabled.
    EXPECT_EQ(consulta(), 1);
    EXPECT_EQ(form->XMLCadastro.Nome, "MATRIZ");
    EXPECT_EQ(form->XMLCadastro.SituacaoCadastro, "0");
}

TEST_F(SefazTest, TheRequestCarriesTheSettingsEncodedWithItsHeadersAndCredentials) {
    manager.answer(200, retorno("111", {Registro{}}));
    ASSERT_EQ(consulta(), 0);
    ASSERT_EQ(manager.requests().size(), 1u);
    const testsupport::HttpRequest& r = manager.last();
    // In the query string the blank becomes %20 and the slash %2F, while dots and dashes stay. The
    // headers below carry the same company number and group unencoded.
    EXPECT_EQ(r.method + ' ' + r.target,
              "GET /ManagerAPIWeb/nfe/conscad?grupo=GRUPO%201&cnpj=11.222.333%2F0001-81"
              "&CNPJConsCad=12.345.678%2F0001-95&UF=SP");
    EXPECT_EQ(r.header("encode"), "true");
    EXPECT_EQ(r.header("cnpj"), "11.222.333/0001-81");
    EXPECT_EQ(r.header("grupo"), "GRUPO 1");
    // Basic credentials are the user and password joined by a colon, in Base64, with the & and #
    // unchanged.
    EXPECT_EQ(r.header("Authorization"), "Basic " + QByteArray("usuario:segr&do#1").toBase64());
}

// The manager's password travels only over TLS: a host stored without a
// scheme is reached over https, and one stored with "http" is refused before
// anything leaves, whatever listens there.
TEST_F(SefazTest, TheCredentialsTravelOnlyOverTls) {
    // A plain HTTP server that would accept the request if one were sent.
    HttpStub semTls;
    struct Caso {
        const char* host;
        bool noManager;  // the HTTPS manager's port, else the plain server's
        bool enviada;
    };
    // The last case names the HTTPS port but has an upper-case http scheme. It is refused as well,
    // so the scheme as stored decides, whatever its case and whatever the port serves.
    const Caso casos[] = {
        {"127.0.0.1", true, true},
        {"https://127.0.0.1", true, true},
        {"http://127.0.0.1", false, false},
        {"HTTP://127.0.0.1", true, false},
    };
    manager.answer(200, retorno("111", {Registro{}}));
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.host);
        const int porta = c.noManager ? manager.port() : semTls.port();
        sql(std::string("update talda_nfe.parametros set edoc_host = '") + c.host +
            "', edoc_porta = " + std::to_string(porta));
        // A cached answer would give 0 without sending anything, and the request count below would
        // not grow.
        sql("delete from talda.cache_cadastro");
        // Both counters are taken before the query because the manager's stub is shared by all the
        // cases and keeps what earlier ones sent.
        const size_t pedidos = manager.requests().size();
        const qsizetype recebidos = manager.received().size();
        EXPECT_EQ(consulta(), c.enviada ? 0 : -1);
        if (c.enviada) {
            ASSERT_EQ(manager.requests().size(), pedidos + 1);
            EXPECT_EQ(manager.last().header("Authorization"),
                      "Basic " + QByteArray("usuario:segr&do#1").toBase64());
            // The checks after this point are for the refused hosts only.
            continue;
        }
        EXPECT_TRUE(semTls.requests().isEmpty());
        EXPECT_EQ(manager.received().size(), recebidos);
        // The message repeats the host exactly as stored, including its scheme, followed by the
        // port.
        const QString motivo =
            QStringLiteral(
                "Consulta não enviada: o endereço do Manager eDoc (%1:%2) usa http, sem "
                "criptografia, e a senha do usuário iria aberta. Configure o endereço com https.")
                .arg(QString::fromLatin1(c.host))
                .arg(porta);
        EXPECT_EQ(form->XMLCadastro.MotivoRetorno, motivo);
        // The status before the dash is empty because no answer was received.
        EXPECT_EQ(form->L_Progresso->caption(), QStringLiteral("Retorno:  - ") + motivo);
    }
}

TEST_F(SefazTest, WithoutSettingsOrAnswerTheResultIsMinusOneWithTheReason) {
    // Company 2 gets no row in talda_nfe.parametros, so the query stops before any request.
    sql("insert into talda_fis.empresa (codigo_empresa, razao_social) values (2, 'Filial')");
    sql("call pkg_talda.set_empresa(2)");
    EXPECT_EQ(consulta(), -1);
    EXPECT_EQ(form->XMLCadastro.MotivoRetorno, "Parametros NFE não configurado para a empresa");
    EXPECT_EQ(form->L_Progresso->caption(),
              "Retorno:  - Parametros NFE não configurado para a empresa");
    EXPECT_TRUE(manager.requests().empty());
    // Back to the company that has settings, so the failures below come from the connection and
    // not from missing settings.
    sql("call pkg_talda.set_empresa(1)");

    // An HTTP error, a host that does not answer, a TLS host that is not one.
    manager.answer(503, "busy", "text/plain");
    EXPECT_EQ(consulta(), -1);
    EXPECT_FALSE(form->XMLCadastro.MotivoRetorno.isEmpty());
    manager.stop();
    EXPECT_EQ(consulta(), -1);
    // The reason is shown to the user, so it must not contain the manager's password.
    EXPECT_FALSE(form->XMLCadastro.MotivoRetorno.contains("segr&do#1"));
    HttpStub plain;
    // The settings ask for https on a port that speaks plain HTTP. The TLS handshake cannot
    // complete, so no request with credentials reaches the server.
    sql("update talda_nfe.parametros set edoc_host = 'https://127.0.0.1', edoc_porta = " +
        std::to_string(plain.port()));
    EXPECT_EQ(consulta(), -1);
    EXPECT_TRUE(plain.requests().isEmpty());
    EXPECT_FALSE(form->XMLCadastro.MotivoRetorno.contains("segr&do#1"));
    // None of the failures above may be cached, or the next query would be answered by one of
    // them.
    EXPECT_EQ(count("talda.cache_cadastro"), "0");
}

TEST_F(SefazTest, AManagerThatNeverAnswersGivesUpAfterTwelveSeconds) {
    manager.neverAnswer();
    QElapsedTimer clock;
    clock.start();
    EXPECT_EQ(consulta(), -1);
    // The limit is 12 s; 100 ms are allowed for timer inaccuracy, and the upper bound allows for a
    // slow machine.
    EXPECT_GE(clock.elapsed(), 11900);
    EXPECT_LT(clock.elapsed(), 20000);
    EXPECT_FALSE(form->XMLCadastro.MotivoRetorno.isEmpty());
}

TEST_F(SefazTest, AnswersAreCachedForADayByDocumentAndState) {
    // The stored and the served answers differ in the name, so the name in the result tells which
    // of them was used.
    const QByteArray antigo = retorno("111", {Registro{}});
    Registro novo;
    novo.nome = "NOVO+NOME";
    manager.answer(200, retorno("111", {novo}));

    // 23 hours old: used without a request.
    sql("insert into talda.cache_cadastro (cnpj, uf, xml, data) values ('" +
        kDocumento.toStdString() + "', 'SP', '" + antigo.toStdString() +
        "', sysdate() - interval '23 hours')");
    // At 23 hours the entry is still valid, so the result has the stored name and the manager sees
    // no request.
    ASSERT_EQ(consulta(), 0);
    EXPECT_EQ(form->XMLCadastro.Nome, "EMPRESA TESTE LTDA");
    EXPECT_TRUE(manager.requests().empty());

    // 25 hours old: asked again and replaced; rows from before the day two
    // days back are pruned.
    sql("update talda.cache_cadastro set data = sysdate() - interval '25 hours'");
    sql("insert into talda.cache_cadastro (cnpj, uf, xml, data) values "
        "('99', 'SP', '<cStat>111</cStat>', trunc(sysdate()) - 2)");
    ASSERT_EQ(consulta(), 0);
    EXPECT_EQ(form->XMLCadastro.Nome, "NOVO NOME");
    EXPECT_EQ(manager.requests().size(), 1u);
    // One statement checks three things: a single row is left, it has the document's key and not
    // 99, and its date is less than a minute old. The old entry was therefore replaced and not
    // added to.
    EXPECT_EQ(sql("select count(*) || ' ' || min(cnpj) || ' ' || "
                  "bool_and(data > sysdate() - interval '1 minute') from talda.cache_cadastro"),
              "1 " + kDocumento.toStdString() + " true");

    // Another state is another entry; an answer over 4,000 characters is
    // used but not kept.
    Registro longo;
    // The name alone has 4,000 characters, so the whole answer is certain to exceed the limit.
    longo.nome = QString(4000, 'A');
    manager.answer(200, retorno("111", {longo}));
    // The answer itself says SP, but the entry is looked up by the state asked for. RJ therefore
    // misses the SP entry and a request is made.
    EXPECT_EQ(form->ConsultaCNPJ(kDocumento, "RJ", 1), 0);
    EXPECT_EQ(form->XMLCadastro.Nome.size(), 4000);
    // Still only the SP entry; the long answer was used for the result but not stored.
    EXPECT_EQ(count("talda.cache_cadastro"), "1");
}

TEST_F(SefazTest, TheCacheIsWrittenInTheCallersTransaction) {
    manager.answer(200, retorno("111", {Registro{}}));
    plat::Database& db = plat::Database::byName("Data_Base");
    db.startTransaction();
    ASSERT_EQ(consulta(), 0);
    EXPECT_TRUE(db.inTransaction());
    // The rollback removes the cached answer too, so the query neither commits nor opens a
    // transaction of its own while the caller has one.
    db.rollback();
    EXPECT_EQ(count("talda.cache_cadastro"), "0");
}

TEST_F(SefazTest, ACityWithoutANameIsTakenFromTheLocalCitiesByItsCode) {
    Registro semNome;
    // A dash in place of the name counts as no name, and the municipality code 3550308 is then
    // used to find the city.
    semNome.xMun = "-";
    manager.answer(200, retorno("111", {semNome}));
    ASSERT_EQ(consulta(), 0);
    EXPECT_EQ(form->XMLCadastro.Cidade, "");  // no such local city

    sql("insert into talda_fin.cidade values (5, 5, 'São Paulo (local)', 'SP', 3550308)");
    // Makes the second query ask the manager again now that the city exists.
    sql("delete from talda.cache_cadastro");
    ASSERT_EQ(consulta(), 0);
    EXPECT_EQ(form->XMLCadastro.Cidade, "São Paulo (local)");
}

TEST_F(SefazTest, TheWindowChecksThePostcodeAndLetsTheUserChooseTheAddress) {
    Registro inativo;
    // ConsultaCNPJ gives 1 for a registration that is not enabled, yet the window returns 0 below:
    // there the outcome of the postcode check is what is returned.
    inativo.cSit = "0";
    manager.answer(200, retorno("111", {inativo}));
    cepService.answer(
        200, respostaCep("ConsultaCep", {{"3550308", "01310100", "AV PAULISTA - ATE 610", "SP",
                                          "SÃO PAULO", "BELA VISTA"}}));
    ScriptedModalDriver driver;
    bool segundaHabilitada = false;
    driver.on("F_SEFAZ", [&](plat::Form&) {
        // Until a query has been made the result panel stays hidden and nothing can be confirmed.
        EXPECT_FALSE(form->pnlResultado->isVisible());
        EXPECT_FALSE(form->B_Confirmar->isEnabled());
        EXPECT_EQ(form->LTipoDocumento->caption(), "CNPJ");
        EXPECT_EQ(form->edtDocumento->text(), kDocumento);
        // Brazil's 26 states and the Federal District.
        EXPECT_EQ(form->cbUF->items().size(), 27);
        form->cbUF->setItemIndex(form->cbUF->items().indexOf("SP"));
        form->B_Prosseguir->click();
        EXPECT_TRUE(form->pnlResultado->isVisible());
        EXPECT_TRUE(form->B_Confirmar->isEnabled());
        EXPECT_EQ(form->rbEnderecoCep->text(), "AV PAULISTA - ATE 610 BELA VISTA SÃO PAULO-SP");
        // Noted while the window is open and checked after it has closed.
        segundaHabilitada = form->rbEnderecoCep->isEnabled();
        // Choosing the postcode service's address replaces street, district, city and state. The
        // house number is emptied, since that service has none to give, and the name stays as the
        // manager sent it.
        form->rbEnderecoCep->setChecked(true);
        form->B_Confirmar->click();
    });
    EXPECT_EQ(form->ConsultaNovoCNPJ(kDocumento, 1), 0);
    EXPECT_TRUE(segundaHabilitada);
    const TXMLCadastro& x = form->XMLCadastro;
    EXPECT_EQ(x.Endereco, "AV PAULISTA - ATE 610");
    EXPECT_EQ(x.Bairro, "BELA VISTA");
    EXPECT_EQ(x.Cidade, "SÃO PAULO");
    EXPECT_EQ(x.UF, "SP");
    EXPECT_EQ(x.Numero, "");
    EXPECT_EQ(x.Nome, "EMPRESA TESTE LTDA");
    EXPECT_EQ(count("talda_fin.cep"), "1");  // the postcode look-up kept it

    // An unknown postcode: 3, the second choice disabled, the authority's
    // address kept.
    sql("delete from talda.cache_cadastro");
    cepService.answer(200, respostaCep("ConsultaCep", {}));
    driver.on("F_SEFAZ", [&](plat::Form&) {
        form->cbUF->setItemIndex(form->cbUF->items().indexOf("SP"));
        form->B_Prosseguir->click();
        EXPECT_EQ(form->rbEnderecoCep->text(), "CEP não encontrado!");
        EXPECT_FALSE(form->rbEnderecoCep->isEnabled());
        EXPECT_TRUE(form->rbEnderecoSefaz->checked());
        form->B_Confirmar->click();
    });
    EXPECT_EQ(form->ConsultaNovoCNPJ(kDocumento, 1), 3);
    EXPECT_EQ(form->XMLCadastro.Endereco, "AVENIDA PAULISTA, ANDAR 5");
    EXPECT_EQ(form->XMLCadastro.Numero, "1000");

    // Closed without a query: -1, whatever the last showing left.
    driver.on("F_SEFAZ", [&](plat::Form& f) { f.closeForm(); });
    // The previous showing ended with 3, so the result must be reset each time the window opens.
    EXPECT_EQ(form->ConsultaNovoCNPJ(kDocumento, 1), -1);
}

TEST_F(SefazTest, AFailedQueryOffersAnotherTry) {
    manager.answer(200, retorno("111", {Registro{}}));
    // The manager still answers, so the failure comes from the postcode step alone.
    cepService.stop();
    ScriptedDialogs dialogs;
    // Listed in the order they appear: the first click has no state chosen, the second fails and
    // is answered Yes, the third fails and is answered No.
    dialogs.expect("Selecione a UF do cadastro que deseja consultar.")
        .expect("Deseja efetuar nova consulta?", plat::mrYes)
        .expect("Deseja efetuar nova consulta?", plat::mrNo);
    ScriptedModalDriver driver;
    driver.on("F_SEFAZ", [&](plat::Form& f) {
        form->B_Prosseguir->click();  // no state chosen: told, nothing asked
        form->cbUF->setItemIndex(form->cbUF->items().indexOf("SP"));
        form->B_Prosseguir->click();
        EXPECT_EQ(form->L_Progresso->caption(),
                  "Problema de comunicação com WebService CEP. Verifique sua conexão com a "
                  "Internet e tente consultar novamente.");
        // After Yes the window stays open for another try with the same state still selected.
        EXPECT_TRUE(f.isVisible());
        form->B_Prosseguir->click();
    });
    // Declining another try ends the window with 9, the code Consulta gives when the postcode
    // service fails.
    EXPECT_EQ(form->ConsultaNovoCNPJ(kDocumento, 1), 9);
}
