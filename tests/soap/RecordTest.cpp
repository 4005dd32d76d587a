#include <gtest/gtest.h>

#include "QtPrinters.h"
#include "WSAmostra.h"
#include "soap/SoapError.h"

using namespace plat::soap;
using namespace soaptest::WSAmostra;

namespace {

// Records that note their release, and whether their holder's slot was already
// cleared when they went.
QStringList released;

template <typename Base>
class Traced : public Base {
  public:
    Traced(QString name, const Record* holder = nullptr, int slot = -1)
        : name_(std::move(name)), holder_(holder), slot_(slot) {}
    ~Traced() override {
        // The holder is being released: only its Record part is left to ask.
        const bool cleared =
            holder_ && holder_->records(holder_->indexOf(u"Itens"))[slot_] == nullptr;
        released << name_ +
                        (holder_ ? (cleared ? " (slot cleared)" : " (slot still set)") : QString());
    }

  private:
    QString name_;
    const Record* holder_;
    int slot_;
};

}  // namespace

TEST(Record, NewRecordIsEmptyAndAnySetValueCountsAsPresent) {
    Pedido2 pedido;
    for (int i = 0; i < pedido.fieldCount(); ++i)
        EXPECT_FALSE(pedido.isSpecified(i)) << pedido.field(i).name;
    EXPECT_EQ(pedido.Numero(), 0);
    EXPECT_EQ(pedido.Situacao(), 0) << "an enumeration reads as its first member";
    EXPECT_EQ(pedido.Entrega(), nullptr);
    EXPECT_TRUE(pedido.Itens().empty());

    pedido.setNumero(0);
    pedido.setObservacao("");
    pedido.setCancelado(false);
    pedido.setTags({});
    EXPECT_TRUE(pedido.Numero_Specified());
    EXPECT_TRUE(pedido.Observacao_Specified());
    EXPECT_TRUE(pedido.Cancelado_Specified());
    EXPECT_TRUE(pedido.Tags_Specified());
    EXPECT_FALSE(pedido.Situacao_Specified());
}

TEST(Record, SettersHandBackWhatTheyReplaceAndCheckTheirValues) {
    Pedido2 pedido;
    auto first = std::make_unique<Endereco2>();
    Endereco2* firstRaw = first.get();
    EXPECT_EQ(pedido.setEntrega(std::move(first)), nullptr);
    EXPECT_EQ(pedido.Entrega(), firstRaw);
    std::unique_ptr<Record> old = pedido.setEntrega(std::make_unique<Endereco2>());
    EXPECT_EQ(old.get(), firstRaw) << "the replaced record is the caller's";
    EXPECT_NE(pedido.Entrega(), firstRaw);

    EXPECT_THROW(pedido.setRecord(pedido.fieldIndex(u"Entrega"), std::make_unique<ItemPedido2>()),
                 SoapError);
    EXPECT_THROW(pedido.setInteger(pedido.fieldIndex(u"Numero"), qint64(1) << 40), SoapError);
    EXPECT_THROW(pedido.setSituacao(4), SoapError);
    EXPECT_THROW(pedido.text(pedido.fieldIndex(u"Numero")), SoapError);
    EXPECT_THROW(pedido.fieldIndex(u"Nada"), SoapError);
}

TEST(Record, ReleasesArrayItemsFirstThenSingleObjectsInFieldOrder) {
    released.clear();
    {
        auto pedido = std::make_unique<Pedido2>();
        RecordArray itens;
        itens.push_back(std::make_unique<Traced<ItemPedido2>>("item 0", pedido.get(), 0));
        itens.push_back(nullptr);
        itens.push_back(std::make_unique<Traced<ItemPedido2>>("item 2", pedido.get(), 2));
        pedido->setItens(std::move(itens));
        pedido->setEntrega(std::make_unique<Traced<Endereco2>>("entrega"));
        pedido->setTotal(std::make_unique<XSDecimal>("1.5"));
        // Entrega is declared before Itens, yet the array goes first.
    }
    EXPECT_EQ(released, (QStringList{"item 0 (slot cleared)", "item 2 (slot cleared)", "entrega"}));

    released.clear();
    { Pedido2 empty; }
    EXPECT_TRUE(released.isEmpty());
}

TEST(Record, FreeingAResultFreesItsPageAndEverythingBelow) {
    released.clear();
    {
        RetornoOfPaginacaoOfPedidop9UPhG8r51p1vPsU2 resultado;
        auto pagina = std::make_unique<Traced<PaginacaoOfPedidop9UPhG8r2>>("page");
        RecordArray pedidos;
        for (const char* name : {"order 1", "order 2"}) {
            auto pedido = std::make_unique<Traced<Pedido2>>(name);
            pedido->setEntrega(std::make_unique<Traced<Endereco2>>(QString(name) + " address"));
            pedidos.push_back(std::move(pedido));
        }
        pagina->setItens(std::move(pedidos));
        resultado.setObjeto(std::move(pagina));
    }
    // Each traced record notes itself before it releases what it owns.
    EXPECT_EQ(released,
              (QStringList{"page", "order 1", "order 1 address", "order 2", "order 2 address"}));
}
