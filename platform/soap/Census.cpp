#include "soap/Census.h"

namespace plat::soap {

namespace {

QString qualified(const TypeEntry& entry) {
    return QStringLiteral("%1 {%2}%3")
        .arg(QLatin1String(entry.type->name), entry.ns, entry.xmlName());
}

// The operations of an interface: those registered, in registration order,
// then any the interface declares without registering them.
QStringList operationNames(const InterfaceInfo& info) {
    QStringList names;
    for (const MethodInfo& m : info.methods)
        names << m.name;
    for (const OperationDecl& op : info.decl->operations)
        if (!names.contains(QLatin1String(op.name)))
            names << QLatin1String(op.name);
    return names;
}

}  // namespace

Census takeCensus(const InvokableRegistry& invokables, const RemotableTypeRegistry& types) {
    Census census;
    for (const InterfaceInfo& info : invokables.interfaces()) {
        census.interfaces << QLatin1String(info.decl->name);
        for (const QString& op : operationNames(info))
            census.operations << QLatin1String(info.decl->name) + QLatin1Char('.') + op;
        for (const MethodInfo& m : info.methods) {
            census.methodInfos += m.registered ? 1 : 0;
            census.paramInfos += int(m.params.size());
        }
    }
    for (const TypeEntry& entry : types.types()) {
        if (entry.type->kind == Kind::Record)
            census.records << qualified(entry);
        else if (entry.type->kind == Kind::Enumeration)
            census.enumerations << qualified(entry);
        else
            census.arrays << qualified(entry);
    }
    for (const PropNameEntry& entry : types.propNames())
        census.itemNames << QStringLiteral("%1.%2 %3")
                                .arg(
                                    QLatin1String(entry.type->name), entry.field,
                                    entry.itemName.isEmpty() ? entry.externalName : entry.itemName);
    return census;
}

QStringList canonicalListing(const InvokableRegistry& invokables,
                             const RemotableTypeRegistry& types) {
    QStringList lines;
    for (const InterfaceInfo& info : invokables.interfaces()) {
        const QString intf = QLatin1String(info.decl->name);
        lines << QStringLiteral("interface %1 ns=\"%2\" encoding=\"%3\" action=\"%4\" style=%5")
                     .arg(intf, info.ns, info.encoding, info.actionPattern.value_or(QString()),
                          info.isDocument() ? QStringLiteral("document") : QStringLiteral("rpc"));
        for (const MethodInfo& m : info.methods) {
            if (m.registered)
                lines << QStringLiteral("method %1.%2 return=\"%3\" flags=%4")
                             .arg(intf, m.name, m.returnName, flagsText(m.returnFlags));
            for (const ParamInfo& p : m.params)
                lines << QStringLiteral("param %1.%2.%3 ns=\"%4\" item=\"%5\" flags=%6")
                             .arg(intf, m.name, p.name, p.ns, p.itemName, flagsText(p.flags));
        }
    }
    const auto props = types.propNames();
    for (const TypeEntry& entry : types.types()) {
        const char* what = entry.type->kind == Kind::Record
                               ? (entry.type->base ? "element" : "class")
                               : (entry.type->kind == Kind::Enumeration ? "enum" : "array");
        lines << QLatin1String(what) + QLatin1Char(' ') + qualified(entry);
        for (const PropNameEntry& prop : props)
            if (prop.type == entry.type)
                lines << QStringLiteral("  item %1.%2 \"%3\"")
                             .arg(QLatin1String(prop.type->name), prop.field, prop.text);
    }
    return lines;
}

}  // namespace plat::soap
