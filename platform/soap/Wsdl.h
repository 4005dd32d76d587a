#pragma once

#include <QString>
#include <QUrl>

#include "soap/InvokableRegistry.h"
#include "soap/RemotableTypeRegistry.h"

namespace plat::soap {

// The WSDL 1.1 description of a registered interface, with the XML Schema of
// every type its operations reach, generated from the registries: what a
// peer's tools need to see the contract as this system registers it.
// Throws SoapError when the interface or a type it reaches is not registered.
QString wsdl(const InterfaceDecl& intf, const QUrl& location,
             const InvokableRegistry& invokables = invRegistry(),
             const RemotableTypeRegistry& types = remTypeRegistry());

}  // namespace plat::soap
