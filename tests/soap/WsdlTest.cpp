#include <gtest/gtest.h>

#include <QMap>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QXmlStreamReader>

#include "QtPrinters.h"
#include "WSAmostra.h"
#include "WSAmostraRpc.h"
#include "soap/Envelope.h"
#include "soap/Wsdl.h"
#include "soap/XmlTree.h"
#include "support/XmlSubtrees.h"

using namespace plat::soap;
namespace orders = soaptest::WSAmostra;
namespace rpc = soaptest::WSAmostraRpc;
using testsupport::subtrees;

namespace {

const XmlNode* childWith(const XmlNode& node, const QString& name, const char* attribute,
                         const QString& value) {
    for (const auto& child : node.children)
        if (child->name == name && child->attribute(attribute) == value)
            return child.get();
    return nullptr;
}

// The soapAction the binding gives each operation.
QMap<QString, QString> actions(const QString& description) {
    const auto definitions = parseXml(description.toUtf8());
    QMap<QString, QString> found;
    const XmlNode* binding = definitions->child("binding");
    for (const auto& op : binding->children)
        if (op->name == "operation")
            found.insert(op->attribute("name"), op->child("operation")->attribute("soapAction"));
    return found;
}

class Description : public ::testing::Test {
  protected:
    void SetUp() override {
        orders::startUp();
        rpc::startUp();
    }
};

}  // namespace

TEST_F(Description, IsWellFormedAndNamesEachOperationsAction) {
    const QString description = wsdl(orders::IPedidos, QUrl("http://localhost/pedidos"));
    QXmlStreamReader reader(description);
    while (!reader.atEnd())
        reader.readNext();
    EXPECT_FALSE(reader.hasError()) << reader.errorString().toStdString();
    EXPECT_EQ(actions(description),
              (QMap<QString, QString>{
                  {"BuscarPedidos", "http://tempuri.org/IPedidos/BuscarPedidos"},
                  {"SalvarPedido", "http://tempuri.org/IPedidos/SalvarPedido"},
                  {"ConsultarSituacao", "http://tempuri.org/IPedidos/ConsultarSituacao"}}));

    const QString encoded = wsdl(rpc::ICepAmostra, QUrl("http://localhost/cep"));
    EXPECT_EQ(actions(encoded)["ConsultaCep"], "urn:Amostra-ICepAmostra#ConsultaCep");
    const auto definitions = parseXml(encoded.toUtf8());
    const XmlNode* op = childWith(*definitions->child("binding"), "operation", "name", "Registra");
    ASSERT_TRUE(op);
    EXPECT_EQ(op->child("input")->child("body")->attribute("use"), "encoded");
}

TEST_F(Description, SchemaValidatesTheRequestsTheClientWrites) {
    const QString xmllint = QStandardPaths::findExecutable("xmllint");
    if (xmllint.isEmpty())
        GTEST_SKIP() << "xmllint is not installed";
    const QString description = wsdl(orders::IPedidos, QUrl("http://localhost/pedidos"));
    QTemporaryDir dir;
    QMap<QString, QString> files;
    const QStringList schemas = subtrees(description, "schema");
    for (const QString& schema : schemas) {
        const QString ns = parseXml(schema.toUtf8())->attribute("targetNamespace");
        files.insert(ns, dir.filePath(QStringLiteral("schema%1.xsd").arg(files.size())));
    }
    for (const QString& schema : subtrees(description, "schema", files)) {
        QFile file(files.value(parseXml(schema.toUtf8())->attribute("targetNamespace")));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(schema.toUtf8());
    }

    auto pedido = std::make_unique<orders::Pedido2>();
    pedido->setNumero(5);
    pedido->setEntrega(nullptr);
    pedido->setSituacao(2);
    pedido->setTags({QStringLiteral("a"), QStringLiteral("b")});
    RecordArray itens;
    itens.push_back(std::make_unique<orders::ItemPedido2>());
    itens.push_back(nullptr);
    pedido->setItens(std::move(itens));
    pedido->setTotal(std::make_unique<XSDecimal>("1.50"));
    pedido->setEmissao(std::make_unique<XSDateTime>("2024-01-31T08:30:00"));
    const auto info = invRegistry().interfaceInfo(orders::IPedidos);
    const OperationDecl& salvar = orders::IPedidos.operations[1];
    auto args = Record::create(*salvar.input);
    args->setRecord(0, std::move(pedido));
    args->setValues(1, {QStringLiteral("frágil")});

    auto validates = [&](const QString& request) {
        QFile instance(dir.filePath("request.xml"));
        instance.open(QIODevice::WriteOnly);
        instance.write(subtrees(request, "SalvarPedido").value(0).toUtf8());
        instance.close();
        QProcess lint;
        lint.start(xmllint, {"--noout", "--schema", files.value("http://tempuri.org/"),
                             instance.fileName()});
        lint.waitForFinished();
        return lint.exitCode() == 0 ? QString() : QString::fromUtf8(lint.readAllStandardError());
    };
    EXPECT_EQ(validates(QString::fromUtf8(writeRequest(*info, salvar, *args))), "");
    args->setRecord(0, nullptr);
    EXPECT_EQ(validates(QString::fromUtf8(writeRequest(*info, salvar, *args))), "");

    const QString wrong = QString::fromUtf8(writeRequest(*info, salvar, *args))
                              .replace("<n1:etiquetas>", "<n1:extra/><n1:etiquetas>");
    EXPECT_NE(validates(wrong), "") << "the check must be able to fail";
}
