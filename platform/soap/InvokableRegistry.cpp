#include "soap/InvokableRegistry.h"

#include <QMap>
#include <QMutexLocker>

#include "soap/Registrations.h"

namespace plat::soap {

QString flagsText(Flags flags) {
    static const std::pair<Flag, const char*> names[] = {
        {Optional, "optional"},       {Nillable, "nillable"},   {Ref, "ref"},
        {Unqualified, "unqualified"}, {Unbounded, "unbounded"}, {Attribute, "attribute"}};
    QStringList words;
    for (const auto& [flag, name] : names)
        if (flags & flag)
            words << QLatin1String(name);
    return words.join(QLatin1Char(','));
}

namespace {

// Flags as a journal line gives them: "[optional,nillable]".
QString bracketed(Flags flags) {
    return flags ? QLatin1Char('[') + flagsText(flags) + QLatin1Char(']') : QStringLiteral("[]");
}

}  // namespace

const OperationDecl* InterfaceInfo::operation(const QString& name) const {
    for (const OperationDecl& op : decl->operations)
        if (name == QLatin1String(op.name))
            return &op;
    return nullptr;
}

const MethodInfo* InterfaceInfo::method(const QString& name) const {
    for (const MethodInfo& m : methods)
        if (m.name == name)
            return &m;
    return nullptr;
}

const ParamInfo* InterfaceInfo::param(const QString& operation, const QString& name) const {
    const MethodInfo* m = method(operation);
    if (!m)
        return nullptr;
    for (const ParamInfo& p : m->params)
        if (p.name == name)
            return &p;
    return nullptr;
}

QString InterfaceInfo::soapAction(const QString& operation) const {
    if (!actionPattern)
        return {};
    QString action = *actionPattern;
    return action.replace(QLatin1String("%operationName%"), operation);
}

QString InterfaceInfo::returnName(const QString& operation) const {
    const MethodInfo* m = method(operation);
    return m && !m->returnName.isEmpty() ? m->returnName : QStringLiteral("return");
}

InvokableRegistry::InvokableRegistry(Journal& journal) : journal_(journal) {}

InterfaceInfo& InvokableRegistry::entry(const InterfaceDecl& intf) {
    for (InterfaceInfo& info : interfaces_)
        if (info.decl == &intf)
            return info;
    interfaces_.push_back(InterfaceInfo{.decl = &intf});
    return interfaces_.back();
}

MethodInfo& InvokableRegistry::method(InterfaceInfo& info, const QString& operation) {
    for (MethodInfo& m : info.methods)
        if (m.name == operation)
            return m;
    info.methods.push_back(MethodInfo{.name = operation});
    return info.methods.back();
}

void InvokableRegistry::RegisterInterface(const InterfaceDecl& intf, const QString& ns,
                                          const QString& wsdlEncoding, const QString& documentation,
                                          const QString& externalName) {
    QMutexLocker lock(&mutex_);
    JournalCall line("RegisterInterface", {plain(intf.name), inQuotes(ns), inQuotes(wsdlEncoding),
                                           inQuotes(documentation), inQuotes(externalName)});
    InterfaceInfo& info = entry(intf);
    if (info.registered) {
        journal_.add(line.outcome("ignored"));
        return;
    }
    info.registered = true;
    info.ns = ns;
    info.encoding = wsdlEncoding;
    info.documentation = documentation;
    info.externalName = externalName;
    journal_.add(line);
}

void InvokableRegistry::RegisterDefaultSOAPAction(const InterfaceDecl& intf,
                                                  const QString& pattern) {
    QMutexLocker lock(&mutex_);
    JournalCall line("RegisterDefaultSOAPAction", {plain(intf.name), inQuotes(pattern)});
    InterfaceInfo& info = entry(intf);
    if (info.actionPattern) {
        journal_.add(line.outcome("ignored"));
        return;
    }
    if (!pattern.isEmpty())
        info.actionPattern = pattern;
    journal_.add(line);
}

void InvokableRegistry::RegisterInvokeOptions(const InterfaceDecl& intf, InvokeOption option) {
    QMutexLocker lock(&mutex_);
    JournalCall line("RegisterInvokeOptions",
                     {plain(intf.name), plain(option == ioDocument ? QStringLiteral("ioDocument")
                                                                   : QString::number(option))});
    InterfaceInfo& info = entry(intf);
    if (info.options & option) {
        journal_.add(line.outcome("ignored"));
        return;
    }
    info.options |= option;
    journal_.add(line);
}

void InvokableRegistry::RegisterMethodInfo(const InterfaceDecl& intf, const QString& operation,
                                           const QString& externalName,
                                           const QString& returnOptions, Flags returnFlags) {
    QMutexLocker lock(&mutex_);
    JournalCall line("RegisterMethodInfo",
                     {plain(intf.name), inQuotes(operation), inQuotes(externalName),
                      inQuotes(returnOptions), plain(bracketed(returnFlags))});
    MethodInfo& m = method(entry(intf), operation);
    if (m.registered) {
        journal_.add(line.outcome("ignored"));
        return;
    }
    m.registered = true;
    m.externalName = externalName;
    m.returnName = parseOptions(returnOptions).value(QStringLiteral("ReturnName"));
    m.returnFlags = returnFlags;
    journal_.add(line);
}

void InvokableRegistry::RegisterParamInfo(const InterfaceDecl& intf, const QString& operation,
                                          const QString& param, const QString& externalName,
                                          const QString& nsOption, Flags flags) {
    QMutexLocker lock(&mutex_);
    JournalCall line("RegisterParamInfo",
                     {plain(intf.name), inQuotes(operation), inQuotes(param),
                      inQuotes(externalName), inQuotes(nsOption), plain(bracketed(flags))});
    MethodInfo& m = method(entry(intf), operation);
    const auto options = parseOptions(nsOption);
    for (ParamInfo& p : m.params) {
        if (p.name != param)
            continue;
        p.flags |= flags;
        if (p.ns.isEmpty())
            p.ns = options.value(QStringLiteral("Namespace"));
        if (p.itemName.isEmpty())
            p.itemName = options.value(QStringLiteral("ArrayItemName"));
        journal_.add(line.outcome("flags added"));
        return;
    }
    m.params.push_back(ParamInfo{.name = param,
                                 .externalName = externalName,
                                 .ns = options.value(QStringLiteral("Namespace")),
                                 .itemName = options.value(QStringLiteral("ArrayItemName")),
                                 .flags = flags});
    journal_.add(line);
}

std::optional<InterfaceInfo> InvokableRegistry::interfaceInfo(const InterfaceDecl& intf) const {
    QMutexLocker lock(&mutex_);
    for (const InterfaceInfo& info : interfaces_)
        if (info.decl == &intf)
            return info;
    return std::nullopt;
}

std::vector<InterfaceInfo> InvokableRegistry::interfaces() const {
    QMutexLocker lock(&mutex_);
    return interfaces_;
}

InvokableRegistry& invRegistry() {
    runPendingRegistrations();
    static InvokableRegistry instance;
    return instance;
}

}  // namespace plat::soap
