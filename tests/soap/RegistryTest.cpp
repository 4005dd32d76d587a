#include <gtest/gtest.h>

#include "QtPrinters.h"
#include "WSAmostra.h"
#include "soap/Census.h"
#include "soap/InvokableRegistry.h"
#include "soap/Journal.h"
#include "soap/NamespaceRoles.h"
#include "soap/Registrations.h"
#include "soap/RemotableTypeRegistry.h"
#include "wscontracts/UnitGuard.h"

using namespace plat::soap;
namespace sample = soaptest::WSAmostra;

namespace {

const QString kOrders = QStringLiteral("http://schemas.datacontract.org/2004/07/Amostra.Pedidos");
const QString kTns = QStringLiteral("http://tempuri.org/");

// The census lines of the order sample (other test units use other namespaces).
QStringList ofSample(const QStringList& lines) {
    QStringList kept;
    for (const QString& line : lines)
        if (line.contains(QLatin1String("/2004/07/")) ||
            line.contains(QLatin1String("Serialization/Arrays")) ||
            line.startsWith(QLatin1String("IPedidos")) ||
            line.startsWith(QLatin1String("Pedido2.")) ||
            line.startsWith(QLatin1String("PaginacaoOf")))
            kept << line;
    return kept;
}

QString dc(const char* clrNamespace) {
    return QStringLiteral("{http://schemas.datacontract.org/2004/07/%1}")
        .arg(QLatin1String(clrNamespace));
}

}  // namespace

TEST(Registration, SampleLoadRegistersEveryDeclarationInOrderAndOnlyOnce) {
    sample::startUp();
    const Census census = takeCensus();
    const QStringList journalAfterLoad = journal().lines();

    EXPECT_TRUE(census.interfaces.contains("IPedidos"));
    EXPECT_EQ(ofSample(census.operations),
              (QStringList{"IPedidos.BuscarPedidos", "IPedidos.SalvarPedido",
                           "IPedidos.ConsultarSituacao"}));
    const QString sgt = dc("SGT.WebService");
    EXPECT_EQ(
        ofSample(census.records),
        (QStringList{"Endereco2 " + dc("Amostra.Localidade") + "Endereco",
                     "Endereco " + dc("Amostra.Localidade") + "Endereco",
                     "ItemPedido2 " + dc("Amostra.Pedidos") + "ItemPedido",
                     "ItemPedido " + dc("Amostra.Pedidos") + "ItemPedido",
                     "Pedido2 " + dc("Amostra.Pedidos") + "Pedido",
                     "PaginacaoOfPedidop9UPhG8r2 " + sgt + "PaginacaoOfPedidop9UPhG8r",
                     "PaginacaoOfPedidop9UPhG8r " + sgt + "PaginacaoOfPedidop9UPhG8r",
                     "RetornoOfPaginacaoOfPedidop9UPhG8r51p1vPsU2 " + sgt +
                         "RetornoOfPaginacaoOfPedidop9UPhG8r51p1vPsU",
                     "RetornoOfPaginacaoOfPedidop9UPhG8r51p1vPsU " + sgt +
                         "RetornoOfPaginacaoOfPedidop9UPhG8r51p1vPsU",
                     "RetornoOfboolean2 " + sgt + "RetornoOfboolean",
                     "RetornoOfboolean " + sgt + "RetornoOfboolean",
                     "RetornoOfSituacaoPedidonNcYzIn82 " + sgt + "RetornoOfSituacaoPedidonNcYzIn8",
                     "RetornoOfSituacaoPedidonNcYzIn8 " + sgt + "RetornoOfSituacaoPedidonNcYzIn8",
                     "Pedido " + dc("Amostra.Pedidos") + "Pedido"}));
    EXPECT_EQ(
        ofSample(census.arrays),
        (QStringList{"ArrayOfstring "
                     "{http://schemas.microsoft.com/2003/10/Serialization/Arrays}ArrayOfstring",
                     "ArrayOfItemPedido " + dc("Amostra.Pedidos") + "ArrayOfItemPedido",
                     "ArrayOfPedido " + dc("Amostra.Pedidos") + "ArrayOfPedido"}));
    EXPECT_EQ(ofSample(census.enumerations),
              QStringList{"SituacaoPedido " + dc("Amostra.Enumeradores") + "SituacaoPedido"});
    EXPECT_EQ(ofSample(census.itemNames),
              (QStringList{"Pedido2.Itens ItemPedido", "Pedido2.Tags string",
                           "PaginacaoOfPedidop9UPhG8r2.Itens Pedido"}));

    sample::startUp();
    EXPECT_EQ(takeCensus().records, census.records);
    EXPECT_EQ(journal().lines(), journalAfterLoad)
        << "a second start-up must not even call the registries";

    const QStringList listing = canonicalListing();
    EXPECT_TRUE(
        listing.contains("interface IPedidos ns=\"http://tempuri.org/\" encoding=\"utf-8\" "
                         "action=\"http://tempuri.org/IPedidos/%operationName%\" style=document"));
    EXPECT_TRUE(listing.contains(
        "method IPedidos.BuscarPedidos return=\"BuscarPedidosResult\" flags=optional,nillable"));
    EXPECT_TRUE(listing.contains(
        "param IPedidos.BuscarPedidos.BuscarPedidosResult "
        "ns=\"http://schemas.datacontract.org/2004/07/SGT.WebService\" item=\"\" flags=nillable"));
    const qsizetype pedido = listing.indexOf("class Pedido2 " + dc("Amostra.Pedidos") + "Pedido");
    ASSERT_GE(pedido, 0);
    EXPECT_EQ(listing[pedido + 1], "  item Pedido2.Itens \"[ArrayItemName=\"ItemPedido\"]\"");
}

// The module's load leaves its registrations for the first reader of the
// registries; their own calls back through the accessors do not run them twice.
TEST(Registration, RegistrationsLeftForTheFirstUseRunOnceOrNotAtAll) {
    int runs = 0;
    registerOnFirstUse([&runs] {
        ++runs;
        journal();
        remTypeRegistry();
    });
    EXPECT_EQ(runs, 0);
    invRegistry();
    namespaceRoles();
    EXPECT_EQ(runs, 1);
    EXPECT_FALSE(dropPendingRegistrations());

    registerOnFirstUse([&runs] { ++runs; });
    EXPECT_TRUE(dropPendingRegistrations());
    journal();
    EXPECT_EQ(runs, 1);
}

TEST(Registration, UnitGuardRunsTheStartUpOnceUntilShutDownsBalanceIt) {
    wscontracts::UnitGuard guard;
    EXPECT_TRUE(guard.enter());
    EXPECT_FALSE(guard.enter());
    EXPECT_EQ(guard.counter(), -2);
    guard.leave();
    guard.leave();
    EXPECT_EQ(guard.counter(), 0);
    EXPECT_TRUE(guard.enter());
}

TEST(Registration, InterfaceRulesRepeatsFlagsAndActions) {
    Journal log;
    InvokableRegistry registry(log);
    const InterfaceDecl& intf = sample::IPedidos;
    registry.RegisterInterface(intf, kTns, "utf-8");
    registry.RegisterInterface(intf, "urn:other", "ISO-8859-1");
    registry.RegisterDefaultSOAPAction(intf, kTns + "IPedidos/%operationName%");
    registry.RegisterInvokeOptions(intf, ioDocument);
    registry.RegisterMethodInfo(intf, "BuscarPedidos", "", "[ReturnName=\"BuscarPedidosResult\"]",
                                Optional | Nillable);
    registry.RegisterMethodInfo(intf, "BuscarPedidos", "", "[ReturnName=\"Outro\"]", NoFlags);
    registry.RegisterParamInfo(intf, "BuscarPedidos", "situacao", "",
                               "[Namespace=\"" + kOrders + "\"]", NoFlags);
    registry.RegisterParamInfo(intf, "BuscarPedidos", "situacao", "", "", Nillable);
    registry.RegisterParamInfo(intf, "BuscarPedidos", "situacao", "", "", Optional);

    const auto info = registry.interfaceInfo(intf);
    ASSERT_TRUE(info);
    EXPECT_EQ(info->ns, kTns);
    EXPECT_EQ(info->encoding, "utf-8");
    EXPECT_TRUE(info->isDocument());
    EXPECT_EQ(info->soapAction("ConsultarSituacao"), kTns + "IPedidos/ConsultarSituacao");
    EXPECT_EQ(info->returnName("BuscarPedidos"), "BuscarPedidosResult");
    EXPECT_EQ(info->returnName("SalvarPedido"), "return");
    const ParamInfo* param = info->param("BuscarPedidos", "situacao");
    ASSERT_TRUE(param);
    EXPECT_EQ(param->ns, kOrders);
    EXPECT_EQ(param->flags, Optional | Nillable);
    EXPECT_EQ(log.lines().filter(" ignored").size(), 2);
    EXPECT_EQ(log.lines().filter(" flags added").size(), 2);

    InvokableRegistry noAction(log);
    noAction.RegisterInterface(intf, kTns, "utf-8");
    noAction.RegisterDefaultSOAPAction(intf, "");
    EXPECT_EQ(noAction.interfaceInfo(intf)->soapAction("BuscarPedidos"), "");
    EXPECT_FALSE(noAction.interfaceInfo(intf)->isDocument());
}

TEST(Registration, TypeRulesItemNamesAndLookUpsBothWays) {
    Journal log;
    RemotableTypeRegistry registry(log);
    registry.RegisterExternalPropName(sample::Pedido2_type, "Itens",
                                      "[ArrayItemName=\"ItemPedido\"]");
    registry.RegisterXSClass(sample::Pedido_type, kOrders, "Pedido");
    registry.RegisterXSClass(sample::Pedido2_type, kOrders, "Pedido2", "Pedido");
    registry.RegisterXSClass(sample::Pedido2_type, "urn:other", "Outro");
    registry.RegisterExternalPropName(sample::Pedido2_type, "Tags", "[ArrayItemName=\"string\"]");

    EXPECT_EQ(registry.itemName(sample::Pedido2_type, "Itens"), "")
        << "registered before its type: dropped";
    EXPECT_EQ(registry.itemName(sample::Pedido2_type, "Tags"), "string");
    EXPECT_EQ(registry.itemName(sample::Pedido_type, "Tags"), "string")
        << "found through the element class";
    EXPECT_EQ(log.lines().filter(" dropped").size(), 1);
    Journal unused;
    EXPECT_EQ(takeCensus(InvokableRegistry(unused), registry).itemNames,
              QStringList{"Pedido2.Tags string"});
    EXPECT_EQ(log.lines().filter(" ignored").size(), 1);

    EXPECT_EQ(registry.xmlName(sample::Pedido2_type)->name, "Pedido")
        << "the external name is the XML name";
    EXPECT_EQ(registry.xmlName(sample::Pedido2_type)->ns, kOrders);
    EXPECT_EQ(registry.xmlName(sample::Pedido_type)->name, "Pedido");
    EXPECT_EQ(registry.xmlName(plat::soap::xsd::Int)->name, "int");
    EXPECT_FALSE(registry.xmlName(sample::Endereco2_type));

    EXPECT_EQ(registry.typeOf(kOrders, "Pedido"), &sample::Pedido2_type)
        << "the type class wins over the element class";
    EXPECT_EQ(registry.typeOf(kOrders, "Pedido2"), nullptr);
    EXPECT_EQ(registry.typeOf("urn:other", "Outro"), nullptr);
}
