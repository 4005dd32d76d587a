#include "soap/RemotableTypeRegistry.h"

#include <QMap>
#include <QMutexLocker>

#include "soap/Registrations.h"

namespace plat::soap {

namespace {

bool isScalar(Kind kind) {
    return kind != Kind::Record && kind != Kind::Array && kind != Kind::Enumeration &&
           kind != Kind::ByteStream;
}

}  // namespace

RemotableTypeRegistry::RemotableTypeRegistry(Journal& journal) : journal_(journal) {}

const TypeEntry* RemotableTypeRegistry::find(const TypeDecl& type) const {
    const auto it = index_.constFind(&type);
    return it == index_.cend() ? nullptr : &types_[*it];
}

const PropNameEntry* RemotableTypeRegistry::findProp(const TypeDecl& record,
                                                     const QString& field) const {
    for (const TypeDecl* t = &record; t; t = t->base)
        for (const PropNameEntry& entry : propNames_)
            if (entry.type == t && entry.field == field)
                return &entry;
    return nullptr;
}

void RemotableTypeRegistry::add(TypeEntry entry, const char* operation) {
    JournalCall line(operation, {plain(entry.type->name), inQuotes(entry.ns), inQuotes(entry.name),
                                 inQuotes(entry.externalName)});
    if (find(*entry.type)) {
        journal_.add(line.outcome("ignored"));
        return;
    }
    index_.insert(entry.type, types_.size());
    types_.push_back(std::move(entry));
    forget();
    journal_.add(line);
}

void RemotableTypeRegistry::RegisterXSClass(const TypeDecl& cls, const QString& nsUri,
                                            const QString& name, const QString& externalName, bool,
                                            MultiRefOption) {
    QMutexLocker lock(&mutex_);
    add(
        TypeEntry{
            .type = &cls, .ns = nsUri, .name = name, .externalName = externalName, .isClass = true},
        "RegisterXSClass");
}

void RemotableTypeRegistry::RegisterXSInfo(const TypeDecl& type, const QString& nsUri,
                                           const QString& name, const QString& externalName) {
    QMutexLocker lock(&mutex_);
    add(TypeEntry{.type = &type, .ns = nsUri, .name = name, .externalName = externalName},
        "RegisterXSInfo");
}

void RemotableTypeRegistry::RegisterExternalPropName(const TypeDecl& type, const QString& field,
                                                     const QString& text) {
    QMutexLocker lock(&mutex_);
    JournalCall line("RegisterExternalPropName",
                     {plain(type.name), inQuotes(field), inQuotes(text)});
    if (!find(type)) {
        journal_.add(line.outcome("dropped"));
        return;
    }
    for (const PropNameEntry& entry : propNames_) {
        if (entry.type == &type && entry.field == field) {
            journal_.add(line.outcome("ignored"));
            return;
        }
    }
    PropNameEntry entry{.type = &type, .field = field, .text = text};
    if (text.startsWith(QLatin1Char('[')))
        entry.itemName = parseOptions(text).value(QStringLiteral("ArrayItemName"));
    else
        entry.externalName = text;
    propNames_.push_back(std::move(entry));
    forget();
    journal_.add(line);
}

std::optional<ContractName> RemotableTypeRegistry::xmlName(const TypeDecl& type) const {
    QMutexLocker lock(&mutex_);
    if (const TypeEntry* entry = find(type))
        return ContractName{entry->xmlName(), entry->ns};
    if (isScalar(type.kind))
        return ContractName{QLatin1String(type.name), QLatin1String(kXsdNamespace)};
    if (type.kind == Kind::ByteStream)
        return ContractName{QStringLiteral("base64Binary"), QLatin1String(kXsdNamespace)};
    return std::nullopt;
}

const TypeDecl* RemotableTypeRegistry::typeOf(const QString& ns, const QString& name) const {
    QMutexLocker lock(&mutex_);
    const TypeEntry* first = nullptr;
    for (const TypeEntry& entry : types_) {
        if (entry.ns != ns || entry.xmlName() != name)
            continue;
        if (!entry.type->base)
            return entry.type;
        if (!first)
            first = &entry;
    }
    return first ? first->type : nullptr;
}

QString RemotableTypeRegistry::itemName(const TypeDecl& record, const QString& field) const {
    QMutexLocker lock(&mutex_);
    const PropNameEntry* entry = findProp(record, field);
    return entry ? entry->itemName : QString();
}

QString RemotableTypeRegistry::elementName(const TypeDecl& record, const QString& field) const {
    QMutexLocker lock(&mutex_);
    const PropNameEntry* entry = findProp(record, field);
    return entry && !entry->externalName.isEmpty() ? entry->externalName : field;
}

std::shared_ptr<const FieldNames> RemotableTypeRegistry::fieldNames(const TypeDecl& record) const {
    QMutexLocker lock(&mutex_);
    auto& cached = names_[&record];
    if (!cached) {
        auto names = std::make_shared<FieldNames>();
        names->reserve(record.fields.size());
        for (const FieldDecl& f : record.fields) {
            const QString field = QLatin1String(f.name);
            const PropNameEntry* entry = findProp(record, field);
            names->push_back(FieldName{
                .element = entry && !entry->externalName.isEmpty() ? entry->externalName : field,
                .item = entry ? entry->itemName : QString()});
        }
        cached = std::move(names);
    }
    return cached;
}

std::vector<TypeEntry> RemotableTypeRegistry::types() const {
    QMutexLocker lock(&mutex_);
    return types_;
}

std::vector<PropNameEntry> RemotableTypeRegistry::propNames() const {
    QMutexLocker lock(&mutex_);
    return propNames_;
}

RemotableTypeRegistry& remTypeRegistry() {
    runPendingRegistrations();
    static RemotableTypeRegistry instance;
    return instance;
}

}  // namespace plat::soap
