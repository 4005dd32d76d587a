#pragma once

#include <QMutex>
#include <QString>
#include <optional>
#include <vector>

#include "soap/Journal.h"
#include "soap/Types.h"

namespace plat::soap {

// Invoke options of an interface; without ioDocument an interface is RPC style.
enum InvokeOption : unsigned { ioDocument = 1 };

struct ParamInfo {
    QString name{};
    QString externalName{};
    // The namespace of what the parameter's element holds (record fields, array items).
    QString ns{};
    QString itemName{};
    Flags flags = NoFlags;
};

struct MethodInfo {
    QString name{};
    QString externalName{};
    // Empty until the operation's method information is registered.
    QString returnName{};
    Flags returnFlags = NoFlags;
    bool registered = false;
    std::vector<ParamInfo> params{};
};

struct InterfaceInfo {
    const InterfaceDecl* decl = nullptr;
    bool registered = false;
    QString ns{};
    QString encoding{};
    QString documentation{};
    QString externalName{};
    std::optional<QString> actionPattern{};
    unsigned options = 0;
    std::vector<MethodInfo> methods{};

    bool isDocument() const { return options & ioDocument; }
    const OperationDecl* operation(const QString& name) const;
    const MethodInfo* method(const QString& name) const;
    const ParamInfo* param(const QString& operation, const QString& name) const;
    // The default action with the operation's name in place of "%operationName%";
    // empty when the interface has no default action.
    QString soapAction(const QString& operation) const;
    // The element that carries the result: registered, else "return".
    QString returnName(const QString& operation) const;
};

// The invocation registry: interfaces, their operations and parameters as the
// contract units register them. Each call locks the registry; every call is
// accepted and written to the journal.
class InvokableRegistry {
  public:
    explicit InvokableRegistry(Journal& journal = soap::journal());

    // A second registration of the interface is ignored.
    void RegisterInterface(const InterfaceDecl& intf, const QString& ns,
                           const QString& wsdlEncoding, const QString& documentation = {},
                           const QString& externalName = {});
    // An empty pattern gives no default action; a second pattern is ignored.
    void RegisterDefaultSOAPAction(const InterfaceDecl& intf, const QString& pattern);
    void RegisterInvokeOptions(const InterfaceDecl& intf, InvokeOption option);
    // returnOptions: [ReturnName="…"]. A second registration of the operation is ignored.
    void RegisterMethodInfo(const InterfaceDecl& intf, const QString& operation,
                            const QString& externalName, const QString& returnOptions,
                            Flags returnFlags);
    // nsOption: [Namespace="…"], optionally with ArrayItemName="…". A second
    // registration of the parameter adds its flags to those recorded.
    void RegisterParamInfo(const InterfaceDecl& intf, const QString& operation,
                           const QString& param, const QString& externalName,
                           const QString& nsOption, Flags flags);

    std::optional<InterfaceInfo> interfaceInfo(const InterfaceDecl& intf) const;
    // Every interface touched by a registration, in registration order.
    std::vector<InterfaceInfo> interfaces() const;

  private:
    InterfaceInfo& entry(const InterfaceDecl& intf);
    MethodInfo& method(InterfaceInfo& info, const QString& operation);

    mutable QMutex mutex_;
    Journal& journal_;
    std::vector<InterfaceInfo> interfaces_;
};

// The run time's invocation registry.
InvokableRegistry& invRegistry();

QString flagsText(Flags flags);

}  // namespace plat::soap
