#include <gtest/gtest.h>

#include <QSslSocket>

#include "QtPrinters.h"
#include "StubServer.h"
#include "WSAmostra.h"
#include "WSAmostraRpc.h"
#include "soap/Client.h"
#include "soap/SoapError.h"

using namespace plat::soap;
namespace orders = soaptest::WSAmostra;
namespace rpc = soaptest::WSAmostraRpc;

namespace {

QByteArray envelope(const QByteArray& body) {
    return R"(<?xml version="1.0" encoding="utf-8"?><s:Envelope xmlns:s="http://schemas.xmlsoap.org/soap/envelope/">)"
           "<s:Body>" +
           body + "</s:Body></s:Envelope>";
}

// Every call here runs from a test body, on the GUI thread, with no event loop
// of the caller running: the client's own local loop carries it.
class ClientCall : public ::testing::Test {
  protected:
    void SetUp() override {
        orders::startUp();
        rpc::startUp();
    }
    StubServer server;
};

}  // namespace

TEST_F(ClientCall, DocumentCallSendsActionAndBodyAndReadsTheResult) {
    server.answer(
        200,
        envelope(
            R"(<BuscarPedidosResponse xmlns="http://tempuri.org/">)"
            R"(<BuscarPedidosResult xmlns:a="http://schemas.datacontract.org/2004/07/SGT.WebService" )"
            R"(xmlns:i="http://www.w3.org/2001/XMLSchema-instance">)"
            R"(<a:CodigoMensagem>200</a:CodigoMensagem><a:DataRetorno i:nil="true"/>)"
            R"(<a:Objeto><a:Itens xmlns:b="http://schemas.datacontract.org/2004/07/Amostra.Pedidos">)"
            R"(<b:Pedido><b:Numero>41</b:Numero><b:Situacao>Faturado</b:Situacao></b:Pedido>)"
            R"(<b:Pedido><b:Numero>42</b:Numero></b:Pedido></a:Itens>)"
            R"(<a:NumeroTotalDeRegistro>2</a:NumeroTotalDeRegistro></a:Objeto>)"
            R"(<a:Status>true</a:Status></BuscarPedidosResult></BuscarPedidosResponse>)"));
    Client client(orders::IPedidos, server.url());
    auto args = client.arguments("BuscarPedidos");
    args->setInteger(0, 10);
    args->setInteger(1, 0);
    args->setOrdinal(2, 1);
    const auto answer = client.call("BuscarPedidos", *args);

    EXPECT_EQ(server.requestLine(), "POST /service HTTP/1.1");
    EXPECT_EQ(server.requestHeader("SOAPAction"), "\"http://tempuri.org/IPedidos/BuscarPedidos\"");
    EXPECT_TRUE(server.requestHeader("Content-Type").startsWith("text/xml; charset=utf-8"));
    EXPECT_TRUE(server.requestBody().trimmed().endsWith(
        R"(<soap:Body><n1:BuscarPedidos xmlns:n1="http://tempuri.org/"><n1:inicio>10</n1:inicio>)"
        R"(<n1:limite>0</n1:limite><n1:situacao>Aberto</n1:situacao></n1:BuscarPedidos></soap:Body></soap:Envelope>)"))
        << server.requestBody().toStdString();

    ASSERT_TRUE(answer->isSpecified(0));
    auto* result =
        dynamic_cast<orders::RetornoOfPaginacaoOfPedidop9UPhG8r51p1vPsU2*>(answer->record(0));
    ASSERT_TRUE(result);
    EXPECT_EQ(result->CodigoMensagem(), 200);
    EXPECT_TRUE(result->DataRetorno_Specified());
    EXPECT_FALSE(result->Mensagem_Specified());
    EXPECT_TRUE(result->Status());
    ASSERT_TRUE(result->Objeto());
    EXPECT_EQ(result->Objeto()->NumeroTotalDeRegistro(), 2);
    const auto& itens = result->Objeto()->Itens();
    ASSERT_EQ(itens.size(), 2u);
    EXPECT_EQ(dynamic_cast<orders::Pedido2&>(*itens[0]).Numero(), 41);
    EXPECT_EQ(dynamic_cast<orders::Pedido2&>(*itens[0]).Situacao(), 2);
    EXPECT_FALSE(dynamic_cast<orders::Pedido2&>(*itens[1]).Situacao_Specified());
}

TEST_F(ClientCall, FaultBecomesAnErrorCarryingTheFaultString) {
    server.answer(500, envelope("<s:Fault><faultcode>s:Client</faultcode>"
                                "<faultstring xml:lang=\"pt-BR\">Pedido 7 inexistente</faultstring>"
                                "<detail><motivo>7</motivo></detail></s:Fault>"));
    Client client(orders::IPedidos, server.url());
    auto args = client.arguments("ConsultarSituacao");
    args->setText(0, "7");
    try {
        client.call("ConsultarSituacao", *args);
        FAIL() << "no fault raised";
    } catch (const SoapFault& fault) {
        EXPECT_EQ(fault.message(), "Pedido 7 inexistente");
        EXPECT_EQ(fault.faultCode(), "s:Client");
        EXPECT_EQ(fault.detail(), "<motivo>7</motivo>");
    }
}

TEST_F(ClientCall, ServerThatNeverAnswersTimesOutAndAClosedPortFailsAtOnce) {
    server.neverAnswer();
    Client client(orders::IPedidos, server.url());
    client.setTimeout(std::chrono::milliseconds(300));
    auto args = client.arguments("ConsultarSituacao");
    try {
        client.call("ConsultarSituacao", *args);
        FAIL() << "no time-out";
    } catch (const TransportError& error) {
        EXPECT_TRUE(error.timedOut());
    }

    Client closed(orders::IPedidos, QUrl("http://127.0.0.1:1/service"));
    try {
        closed.call("ConsultarSituacao", *args);
        FAIL() << "no error";
    } catch (const TransportError& error) {
        EXPECT_FALSE(error.timedOut());
    }
    EXPECT_EQ(QSslSocket::activeBackend(), "openssl");
}

TEST_F(ClientCall, RpcEncodedCallTypesEveryValueAndFollowsMultiReferences) {
    server.answer(
        200,
        envelope(
            R"(<NS1:ConsultaCepResponse xmlns:NS1="urn:Amostra-ICepAmostra" )"
            R"(xmlns:xsi="http://www.w3.org/2001/XMLSchema-instance" xmlns:NS2="urn:Amostra" )"
            R"(xmlns:SOAP-ENC="http://schemas.xmlsoap.org/soap/encoding/">)"
            R"(<return xsi:type="SOAP-ENC:Array" SOAP-ENC:arrayType="NS2:CepInfo[2]">)"
            R"(<item href="#1"/><item xsi:type="NS2:CepInfo"><cod_munic>4208203</cod_munic><cep>88301000</cep>)"
            R"(<endereco>Rua Hercílio Luz</endereco></item></return></NS1:ConsultaCepResponse>)"
            R"(<NS2:CepInfo id="1" xsi:type="NS2:CepInfo" xmlns:NS2="urn:Amostra" )"
            R"(xmlns:xsi="http://www.w3.org/2001/XMLSchema-instance"><cod_munic xsi:type="xsd:string">4205407</cod_munic>)"
            R"(<cep>88010000</cep><endereco>Praça XV</endereco></NS2:CepInfo>)"));
    Client client(rpc::ICepAmostra, server.url());
    auto args = client.arguments("ConsultaCep");
    args->setText(0, "hash");
    args->setText(1, "88010000");
    const auto answer = client.call("ConsultaCep", *args);

    EXPECT_EQ(server.requestHeader("SOAPAction"), "\"urn:Amostra-ICepAmostra#ConsultaCep\"");
    const QByteArray body = server.requestBody();
    EXPECT_TRUE(body.contains(R"(soap:encodingStyle="http://schemas.xmlsoap.org/soap/encoding/")"));
    EXPECT_TRUE(body.contains(R"(<n1:ConsultaCep xmlns:n1="urn:Amostra-ICepAmostra">)"
                              R"(<pHashAut xsi:type="xsd:string">hash</pHashAut>)"
                              R"(<cep xsi:type="xsd:string">88010000</cep></n1:ConsultaCep>)"))
        << body.toStdString();

    const auto& ceps = answer->records(0);
    ASSERT_EQ(ceps.size(), 2u);
    EXPECT_EQ(dynamic_cast<rpc::CepInfo&>(*ceps[0]).cod_munic(), "4205407");
    EXPECT_EQ(dynamic_cast<rpc::CepInfo&>(*ceps[0]).endereco(), "Praça XV");
    EXPECT_EQ(dynamic_cast<rpc::CepInfo&>(*ceps[1]).cep(), "88301000");
}

TEST_F(ClientCall, UnqualifiedElementsAndRepeatedItemsOfAJavaService) {
    server.answer(200,
                  envelope(R"(<ns2:executeResponse xmlns:ns2="http://amostra.example/ws"><return>)"
                           R"(<fields><key>codigo</key><value>0</value></fields>)"
                           R"(<fields><key>viagem.cartao.numero</key><value>123</value></fields>)"
                           R"(</return></ns2:executeResponse>)"));
    Client client(rpc::ITransacao, server.url());
    auto args = client.arguments("execute");
    auto request = std::make_unique<rpc::requisicaoTO>();
    request->setcontext("FindCard");
    RecordArray fields;
    for (const char* key : {"a", "b"}) {
        auto field = std::make_unique<rpc::campoTO>();
        field->setkey(key);
        field->setvalue("1");
        fields.push_back(std::move(field));
    }
    request->setfields(std::move(fields));
    args->setRecord(0, std::move(request));
    const auto answer = client.call("execute", *args);

    EXPECT_EQ(server.requestHeader("SOAPAction"), "\"\"");
    EXPECT_TRUE(server.requestBody().contains(
        R"(<n1:execute xmlns:n1="http://amostra.example/ws"><arg0><context>FindCard</context>)"
        R"(<fields><key>a</key><value>1</value></fields><fields><key>b</key><value>1</value></fields>)"
        R"(</arg0></n1:execute>)"))
        << server.requestBody().toStdString();
    const auto& items = answer->records(0);
    ASSERT_EQ(items.size(), 2u);
    EXPECT_EQ(dynamic_cast<rpc::campoTO&>(*items[1]).key(), "viagem.cartao.numero");
    EXPECT_EQ(dynamic_cast<rpc::campoTO&>(*items[1]).value(), "123");
}
