/*
 * Plays both ends of the IMDFe contract: a Client and a FakeService built from the same
 * declaration exchange messages, and the tests compare what one side wrote with what the other
 * read, as records and as XML. A test sets up the service's answer, makes the call, then looks at
 * the service's last call, which must happen before the next call is made. The generated WSDL is
 * checked for its actions and, where a schema checker is available, is the yardstick for requests
 * and responses. The last test turns bad answers into error texts.
 */
#include "ContractsLoaded.h"
#include "FakeService.h"
#include "Filler.h"
#include "SchemaCheck.h"
#include "UnitCensus.h"
#include "soap/Client.h"
#include "soap/NamespaceRoles.h"
#include "soap/SoapError.h"
#include "soap/Wsdl.h"
#include "soap/XmlTree.h"
#include "wscontracts/logistics/WSMDFe.h"

using namespace plat::soap;
using namespace wstest;
namespace mdfe = wscontracts::WSMDFe;

namespace {

class IMDFeService : public ContractsLoaded {
  protected:
    QString tns() const { return namespaceRoles().targetNamespace(); }
};

// The body's first element and the names of its children.
QStringList bodyChildren(const QByteArray& message, QString* wrapper = nullptr) {
    const auto root = parseXml(message);
    // Expects a Body with at least one element, as the response of a completed call has.
    const XmlNode& first = *root->child("Body")->children.front();
    if (wrapper)
        *wrapper = first.name;
    QStringList names;
    for (const auto& child : first.children)
        names << child->name;
    return names;
}

}  // namespace

TEST_F(IMDFeService, EveryOperationGoesOutAndComesBackUnchanged) {
    FakeService service(mdfe::IMDFe);
    service.onCall([](const OperationDecl&, const Record&, Record& output) {
        // Field 0 is the operation's result. A fresh Filler has to give the same values for the
        // same type each time, because the expected record further down is built by another one.
        output.setRecord(0, Filler().filled(*output.field(0).type));
    });
    Client client(mdfe::IMDFe, service.url());
    const SchemaCheck schema(wsdl(mdfe::IMDFe, service.url()));
    // Pins the size of the table, so that a shortened one can't let the loop pass with fewer
    // operations; the call count after the loop then shows one request for each.
    ASSERT_EQ(mdfe::IMDFe.operations.size(), 11u);

    for (const OperationDecl& op : mdfe::IMDFe.operations) {
        SCOPED_TRACE(op.name);
        const QString name = QLatin1String(op.name);
        auto arguments = client.arguments(name);
        Filler().fill(*arguments);
        const auto answer = client.call(name, *arguments);

        const FakeService::Call& call = service.last();
        EXPECT_EQ(call.error, "");
        EXPECT_EQ(call.operation, name);
        // The SOAPAction is expected with its double quotes around the whole value: the namespace,
        // then IMDFe/, then the operation's name.
        EXPECT_EQ(call.action, '"' + (tns() + "IMDFe/" + name).toUtf8() + '"');
        QStringList parameters;
        for (const FieldDecl& p : op.input->fields)
            parameters << QLatin1String(p.name);
        EXPECT_EQ(call.parameters, parameters);
        ASSERT_TRUE(call.arguments);
        EXPECT_TRUE(call.arguments->equals(*arguments)) << "the service read what was sent";

        QString wrapper;
        EXPECT_EQ(bodyChildren(call.response, &wrapper), QStringList{name + "Result"});
        EXPECT_EQ(wrapper, name + "Response");
        ASSERT_TRUE(answer->isSpecified(0));
        const auto expected = Filler().filled(*op.output->fields[0].type);
        EXPECT_TRUE(answer->record(0)->equals(*expected)) << "the client read what was answered";

        if (schema.available()) {
            EXPECT_EQ(schema.validate(call.request, name, tns()), "");
            EXPECT_EQ(schema.validate(call.response, name + "Response", tns()), "");
        }
    }
    EXPECT_EQ(service.calls(), 11);
}

TEST_F(IMDFeService, UnsetArgumentsAndEmptyResultsTravelToo) {
    FakeService service(mdfe::IMDFe);
    service.onCall([](const OperationDecl&, const Record&, Record& output) {
        // The created record has no field set, so the result is present but empty, which is not
        // the same as an answer without a result.
        output.setRecord(0, Record::create(*output.field(0).type));
    });
    Client client(mdfe::IMDFe, service.url());
    auto arguments = client.arguments("SolicitarEmissaoMDFe");
    const auto answer = client.call("SolicitarEmissaoMDFe", *arguments);
    EXPECT_EQ(service.last().error, "");
    EXPECT_TRUE(service.last().arguments->equals(*arguments));
    // The cast succeeds only if the client built the contract's own class for the result; its
    // accessors then tell unset members from set ones.
    auto* result = dynamic_cast<mdfe::RetornoOfProtocoloMDFeManualUBGeyIFJ2*>(answer->record(0));
    ASSERT_TRUE(result);
    EXPECT_FALSE(result->Objeto_Specified());
    EXPECT_FALSE(result->Status_Specified());
}

TEST_F(IMDFeService, DescriptionNamesEachOperationsActionAndValidates) {
    const QString description = wsdl(mdfe::IMDFe, QUrl("http://localhost/IMDFe"));
    const auto definitions = parseXml(description.toUtf8());
    // Keyed by operation name, so two operations sharing a name would collapse into one entry and
    // the count of 11 would fail.
    QMap<QString, QString> actions;
    for (const auto& op : definitions->child("binding")->children)
        if (op->name == "operation")
            actions.insert(op->attribute("name"), op->child("operation")->attribute("soapAction"));
    ASSERT_EQ(actions.size(), 11);
    for (const OperationDecl& op : mdfe::IMDFe.operations)
        EXPECT_EQ(actions.value(op.name), tns() + "IMDFe/" + op.name);
    // Spelled out in full, since the loop above builds its expectation from tns() and would follow
    // a change there.
    EXPECT_EQ(actions.value("ConsultaStatusMDFePorChaveCTe"),
              "http://tempuri.org/IMDFe/ConsultaStatusMDFePorChaveCTe");

    const SchemaCheck schema(description);
    if (!schema.available())
        GTEST_SKIP() << "xmllint is not installed";
    // The element outro is no parameter of this operation, so validation has to return a message
    // instead of the empty string that means valid.
    EXPECT_NE(
        schema.validate(envelope(R"(<ConsultaStatusMDFePorChaveCTe xmlns="http://tempuri.org/">)"
                                 R"(<outro>1</outro></ConsultaStatusMDFePorChaveCTe>)"),
                        "ConsultaStatusMDFePorChaveCTe", tns()),
        "")
        << "the check must be able to fail";
}

TEST_F(IMDFeService, BadAnswersAreErrorsNamingTheElement) {
    FakeService service(mdfe::IMDFe);
    Client client(mdfe::IMDFe, service.url());
    const QString sgt = dc("SGT.WebService");
    auto answer = [&](const QString& content) {
        service.answerWith((R"(<ConsultaStatusMDFePorChaveCTeResponse xmlns="http://tempuri.org/">)"
                            R"(<ConsultaStatusMDFePorChaveCTeResult xmlns:a=")" +
                            sgt + "\">" + content +
                            "</ConsultaStatusMDFePorChaveCTeResult>"
                            "</ConsultaStatusMDFePorChaveCTeResponse>")
                               .toUtf8());
    };
    // Reduces each outcome to one string, so a case is a single comparison. SoapFault is handled
    // ahead of SoapError and gets a prefix, which keeps faults sent by the service apart from
    // errors in reading its answer.
    auto error = [&]() -> QString {
        auto arguments = client.arguments("ConsultaStatusMDFePorChaveCTe");
        try {
            const auto result = client.call("ConsultaStatusMDFePorChaveCTe", *arguments);
            return QStringLiteral("no error");
        } catch (const SoapFault& fault) {
            return "fault: " + fault.message();
        } catch (const SoapError& e) {
            return e.message();
        }
    };

    answer("<a:Objeto>Autorizado</a:Objeto><a:Status>true</a:Status>");
    EXPECT_EQ(error(), "no error");
    answer("<a:Objeto>Arquivado</a:Objeto>");
    EXPECT_EQ(error(), "Element Objeto: 'Arquivado' is not a valid StatusMDFe");
    // The middle character is the letter O, so the text looks like 200 but is no int. The error
    // must name this element, not the Objeto after it.
    answer("<a:CodigoMensagem>2O0</a:CodigoMensagem><a:Objeto>Todos</a:Objeto>");
    EXPECT_EQ(error(), "Element CodigoMensagem: '2O0' is not a valid int");
    // The accented letter also checks that a fault's text keeps its non-ASCII characters on the
    // way.
    service.answerFault(QStringLiteral("Chave de CT-e não encontrada"));
    EXPECT_EQ(error(), "fault: Chave de CT-e não encontrada");
}
