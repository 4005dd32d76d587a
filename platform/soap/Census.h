#pragma once

#include <QStringList>

#include "soap/InvokableRegistry.h"
#include "soap/RemotableTypeRegistry.h"

namespace plat::soap {

// What the registries hold, in registration order.
struct Census {
    QStringList interfaces;    // "IPedidos"
    QStringList operations;    // "IPedidos.BuscarPedidos"
    QStringList records;       // type and element classes: "Pedido2 {ns}Pedido"
    QStringList arrays;        // "ArrayOfPedido {ns}ArrayOfPedido"
    QStringList enumerations;  // "StatusPedido {ns}StatusPedido"
    QStringList itemNames;     // "Pedido2.Itens ItemPedido"
    int methodInfos = 0;
    int paramInfos = 0;
};

Census takeCensus(const InvokableRegistry& invokables = invRegistry(),
                  const RemotableTypeRegistry& types = remTypeRegistry());

// One line per registration in effect, interfaces first, then types, each
// class followed by the item names registered on it; every name and namespace
// written out, so two loads can be compared as text.
QStringList canonicalListing(const InvokableRegistry& invokables = invRegistry(),
                             const RemotableTypeRegistry& types = remTypeRegistry());

}  // namespace plat::soap
