/*
 * Supplies the postcode service that registry tests talk to: a builder for its SOAP answers and a
 * fixture whose environment variables point the program at the test's own service.
 */
#include "RegistryFixture.h"

QByteArray respostaCep(const QString& operation, const QList<CepDoServico>& ceps) {
    QByteArray items, refs;
    for (int i = 0; i < ceps.size(); ++i) {
        // The array holds only references: item i points to "#i+1", and the struct with that id
        // follows after the response element. Both numbers must stay equal, or a reference would
        // lead nowhere.
        const CepDoServico& c = ceps[i];
        items += "<item href=\"#" + QByteArray::number(i + 1) + "\"/>";
        refs +=
            "<NS2:CepStruct id=\"" + QByteArray::number(i + 1) + "\" xsi:type=\"NS2:CepStruct\">";
        const std::pair<const char*, const QString*> fields[] = {
            {"cod_munic", &c.cod_munic},   {"cep", &c.cep},
            {"endereco", &c.endereco},     {"uf", &c.uf},
            {"nome_munic", &c.nome_munic}, {"bairro", &c.bairro}};
        // Values are escaped, so an address containing & or < still gives well-formed XML.
        for (const auto& [name, value] : fields)
            refs += QByteArray("<") + name + " xsi:type=\"xsd:string\">" +
                    value->toHtmlEscaped().toUtf8() + "</" + name + ">";
        refs += "</NS2:CepStruct>";
    }
    return "<?xml version=\"1.0\" encoding=\"utf-8\"?>"
           "<SOAP-ENV:Envelope xmlns:SOAP-ENV=\"http://schemas.xmlsoap.org/soap/envelope/\" "
           "xmlns:xsd=\"http://www.w3.org/2001/XMLSchema\" "
           "xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\" "
           "xmlns:SOAP-ENC=\"http://schemas.xmlsoap.org/soap/encoding/\" "
           "xmlns:NS2=\"urn:ActionWebService\">"
           "<SOAP-ENV:Body SOAP-ENV:encodingStyle=\"http://schemas.xmlsoap.org/soap/encoding/\">"
           "<NS1:" +
           operation.toUtf8() + "Response xmlns:NS1=\"urn:U_QVR-IQVRCep\">" +
           "<return xsi:type=\"SOAP-ENC:Array\" SOAP-ENC:arrayType=\"NS2:CepStruct[" +
           QByteArray::number(ceps.size()) + "]\">" + items +
           "</return></NS1:" + operation.toUtf8() + "Response>" + refs +
           "</SOAP-ENV:Body></SOAP-ENV:Envelope>";
}

void CepServiceTest::SetUp() {
    FrameTest::SetUp();
    // Set after the base fixture is ready and removed before it is taken down.
    qputenv("COBRANCA_CEP_URL", cepService.url().toString().toUtf8());
    qputenv("COBRANCA_CEP_HASH", "hash-da-instalacao");
    qputenv("COBRANCA_CEP_TIMEOUT", "2");
}

void CepServiceTest::TearDown() {
    // The environment belongs to the whole process, so values left behind would reach later tests.
    qunsetenv("COBRANCA_CEP_URL");
    qunsetenv("COBRANCA_CEP_HASH");
    qunsetenv("COBRANCA_CEP_TIMEOUT");
    FrameTest::TearDown();
}
