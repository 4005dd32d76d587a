#include <gtest/gtest.h>

#include "QtPrinters.h"
#include "WSAmostra.h"
#include "core/DateTime.h"
#include "soap/DataContractName.h"
#include "soap/Serializer.h"
#include "soap/SoapError.h"

using namespace plat::soap;
using namespace soaptest::WSAmostra;

namespace {

const char* const kOpen = R"(<n1:Pedido xmlns:xsi="http://www.w3.org/2001/XMLSchema-instance" )"
                          R"(xmlns:xsd="http://www.w3.org/2001/XMLSchema" )"
                          R"(xmlns:n1="http://schemas.datacontract.org/2004/07/Amostra.Pedidos">)";

class Serialisation : public ::testing::Test {
  protected:
    void SetUp() override { startUp(); }
};

}  // namespace

TEST_F(Serialisation, UnsetOptionalFieldsAreAbsentAndSetOnesPresentEvenWhenEmpty) {
    Pedido2 pedido;
    pedido.setCancelado(false);
    pedido.setEmissao(std::make_unique<XSDateTime>("2024-01-31T08:30:00.5-03:00"));
    pedido.setEntrega(nullptr);
    RecordArray itens;
    auto item = std::make_unique<ItemPedido2>();
    item->setProduto("Cimento");
    item->setQuantidade(0);
    itens.push_back(std::move(item));
    itens.push_back(nullptr);
    pedido.setItens(std::move(itens));
    pedido.setNumero(0);
    pedido.setObservacao("");
    pedido.setTags({QStringLiteral("frágil")});
    pedido.setTotal(std::make_unique<XSDecimal>("10.50"));

    const QString xml = recordToXml(pedido, "Pedido");
    EXPECT_EQ(xml, QString::fromUtf8(kOpen) +
                       "<n1:Cancelado>false</n1:Cancelado>"
                       "<n1:Emissao>2024-01-31T08:30:00.5-03:00</n1:Emissao>"
                       "<n1:Entrega xsi:nil=\"true\"/>"
                       "<n1:Itens><n1:ItemPedido><n1:Produto>Cimento</n1:Produto>"
                       "<n1:Quantidade>0</n1:Quantidade></n1:ItemPedido>"
                       "<n1:ItemPedido xsi:nil=\"true\"/></n1:Itens>"
                       "<n1:Numero>0</n1:Numero>"
                       "<n1:Observacao></n1:Observacao>"
                       "<n1:Tags><n2:string "
                       "xmlns:n2=\"http://schemas.microsoft.com/2003/10/Serialization/Arrays\">"
                       "frágil</n2:string></n1:Tags>"
                       "<n1:Total>10.50</n1:Total>"
                       "</n1:Pedido>");

    const auto back = recordFromXml(xml, Pedido2_type);
    EXPECT_TRUE(back->equals(pedido));
    EXPECT_FALSE(back->isSpecified(back->fieldIndex(u"Situacao")));
    EXPECT_EQ(dynamic_cast<Pedido2&>(*back).Itens()[1], nullptr);
    EXPECT_EQ(dynamic_cast<Pedido2&>(*back).Total()->text(), "10.50")
        << "decimals keep their lexical form";

    Pedido2 empty;
    EXPECT_EQ(recordToXml(empty, "Pedido"), QString::fromUtf8(kOpen).chopped(1) + "/>");
}

TEST_F(Serialisation, EnumerationsTravelByMemberName) {
    RetornoOfSituacaoPedidonNcYzIn82 retorno;
    EXPECT_FALSE(recordToXml(retorno, "r").contains("Objeto"));
    retorno.setObjeto(0);
    EXPECT_TRUE(recordToXml(retorno, "r").contains("<n1:Objeto>Todos</n1:Objeto>"));
    retorno.setObjeto(3);
    const auto back =
        recordFromXml(recordToXml(retorno, "r"), RetornoOfSituacaoPedidonNcYzIn82_type);
    EXPECT_EQ(dynamic_cast<RetornoOfSituacaoPedidonNcYzIn82&>(*back).Objeto(), 3);

    EXPECT_THROW(
        recordFromXml("<r><Objeto>Perdido</Objeto></r>", RetornoOfSituacaoPedidonNcYzIn82_type),
        SoapError);
    EXPECT_THROW(recordFromXml("<r><Objeto>2</Objeto></r>", RetornoOfSituacaoPedidonNcYzIn82_type),
                 SoapError)
        << "a number is not a member name";
}

TEST_F(Serialisation, ReadingSetsPresenceForWhatCameNilIncludedAndSkipsTheUnknown) {
    const auto back = recordFromXml(
        R"(<p xmlns:xsi="http://www.w3.org/2001/XMLSchema-instance"><Observacao xsi:nil="true"/>)"
        R"(<Entrega xsi:nil="true"/><Desconhecido>x</Desconhecido><Numero> 7 </Numero></p>)",
        Pedido2_type);
    const auto& pedido = dynamic_cast<Pedido2&>(*back);
    EXPECT_TRUE(pedido.Observacao_Specified());
    EXPECT_EQ(pedido.Observacao(), "");
    EXPECT_TRUE(pedido.Entrega_Specified());
    EXPECT_EQ(pedido.Entrega(), nullptr);
    EXPECT_EQ(pedido.Numero(), 7);
    EXPECT_FALSE(pedido.Cancelado_Specified());

    EXPECT_THROW(recordFromXml("<p><Numero>sete</Numero></p>", Pedido2_type), SoapError);
    EXPECT_THROW(recordFromXml("<p><Total>1,5</Total></p>", Pedido2_type), SoapError);
    EXPECT_THROW(recordFromXml("<p><Emissao>31/01/2024</Emissao></p>", Pedido2_type), SoapError);
    EXPECT_THROW(recordFromXml("<p><Numero>1</p>", Pedido2_type), SoapError);
}

TEST(DateAndDecimal, LexicalFormsConvertBothWays) {
    EXPECT_EQ(
        XSDateTime::fromDateTime(plat::makeDateTime(QDate(2024, 2, 29), QTime(23, 5, 1)))->text(),
        "2024-02-29T23:05:01");
    EXPECT_EQ(XSDateTime("2024-02-29T23:05:01").toDateTime(),
              plat::makeDateTime(QDate(2024, 2, 29), QTime(23, 5, 1)));
    EXPECT_EQ(XSDateTime("2024-01-31T08:30:00Z").toDateTime().toMSecsSinceEpoch(),
              XSDateTime("2024-01-31T05:30:00-03:00").toDateTime().toMSecsSinceEpoch());
    EXPECT_EQ(XSDecimal::fromCurrency(plat::Currency::fromRaw(-123450))->text(), "-12.345");
    EXPECT_EQ(XSDecimal("10.50").toCurrency(), plat::Currency::parse("10.5"));
    EXPECT_EQ(XSDecimal("0.00001").toCurrency(), std::nullopt)
        << "no silent rounding of a peer's value";
}

TEST(DataContractNames, SuffixesAreTheDotNetNamespaceDigests) {
    const QString dc = QStringLiteral("http://schemas.datacontract.org/2004/07/");
    const struct {
        const char* clrNamespace;
        const char* digest;
    } cases[] = {
        {"Dominio.ObjetosDeValor.WebService.MDFe", "UBGeyIFJ"},
        {"SGT.WebService", "51p1vPsU"},
        {"Dominio.Enumeradores", "CgwIm_SdB"},
        {"Dominio.ObjetosDeValor.Embarcador.Enumeradores", "TRAZTvlX"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(namespacesDigest({dc + c.clrNamespace}), c.digest) << c.clrNamespace;

    const QString page = genericContractName(
        "PaginacaoOf", {{"MDFe", dc + "Dominio.ObjetosDeValor.WebService.MDFe"}});
    EXPECT_EQ(page, "PaginacaoOfMDFeUBGeyIFJ");
    EXPECT_EQ(genericContractName("RetornoOf", {{page, dc + "SGT.WebService"}}),
              "RetornoOfPaginacaoOfMDFeUBGeyIFJ51p1vPsU");
    EXPECT_EQ(genericContractName("RetornoOf", {{"boolean", "http://www.w3.org/2001/XMLSchema"}}),
              "RetornoOfboolean");
}
