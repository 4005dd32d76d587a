#pragma once

#include <QByteArray>
#include <memory>

#include "soap/InvokableRegistry.h"
#include "soap/Record.h"
#include "soap/RemotableTypeRegistry.h"
#include "soap/Serializer.h"

// SOAP 1.1 envelopes of one operation: the request written from the
// operation's arguments, the answer read into its result, a fault raised.
namespace plat::soap {

// The request's body element: the operation's wrapper in the interface's
// namespace holding one element per argument, in parameter order.
QByteArray writeRequest(const InterfaceInfo& intf, const OperationDecl& operation,
                        const Record& arguments,
                        const RemotableTypeRegistry& types = remTypeRegistry());

// The answer as a record of the operation's output declaration: the result,
// then the in-out and out parameters, each present when the answer carried it.
// Null for an operation whose answer brings nothing. Throws SoapFault when the answer is a fault,
// SoapError when it is not a SOAP envelope or a value does not fit its type.
std::unique_ptr<Record> readResponse(const InterfaceInfo& intf, const OperationDecl& operation,
                                     const QByteArray& xml,
                                     const RemotableTypeRegistry& types = remTypeRegistry());

// The place of an argument's element, as the registered parameter information fixes it.
Place parameterPlace(const InterfaceInfo& intf, const OperationDecl& operation,
                     const FieldDecl& param);

}  // namespace plat::soap
