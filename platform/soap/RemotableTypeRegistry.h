#pragma once

#include <QHash>
#include <QMutex>
#include <QString>
#include <memory>
#include <optional>
#include <vector>

#include "soap/DataContractName.h"
#include "soap/Journal.h"
#include "soap/Types.h"

namespace plat::soap {

enum class MultiRefOption { Default };

struct TypeEntry {
    const TypeDecl* type = nullptr;
    QString ns{};
    QString name{};
    QString externalName{};
    // Registered as a class (records) rather than by type information (arrays, enumerations).
    bool isClass = false;

    // The external name when there is one, else the name.
    QString xmlName() const { return externalName.isEmpty() ? name : externalName; }
};

struct PropNameEntry {
    const TypeDecl* type = nullptr;
    QString field{};
    QString text{};
    // [ArrayItemName="…"]: the element name of the field's array items.
    QString itemName{};
    // Plain text: the field's own element name.
    QString externalName{};
};

// The element and item names of a record's fields, in field order, as the
// registry has them.
struct FieldName {
    QString element{};
    QString item{};
};
using FieldNames = std::vector<FieldName>;

// The remotable-type registry: records, arrays and enumerations under their
// namespace and XML name, and the item element names of array fields. Each call
// locks the registry; every call is written to the journal.
class RemotableTypeRegistry {
  public:
    explicit RemotableTypeRegistry(Journal& journal = soap::journal());

    // A second registration of the class is ignored.
    void RegisterXSClass(const TypeDecl& cls, const QString& nsUri, const QString& name,
                         const QString& externalName = {}, bool scalar = false,
                         MultiRefOption multiRef = MultiRefOption::Default);
    // Arrays and enumerations. A second registration of the type is ignored.
    void RegisterXSInfo(const TypeDecl& type, const QString& nsUri, const QString& name,
                        const QString& externalName = {});
    // Dropped when the type is not registered yet; a second one for the field is ignored.
    void RegisterExternalPropName(const TypeDecl& type, const QString& field, const QString& text);

    // Namespace and XML name of a registered type, or of an XML Schema built-in.
    std::optional<ContractName> xmlName(const TypeDecl& type) const;
    // The type registered under the name; of several, the first type class
    // (not element class) registered, else the first registered.
    const TypeDecl* typeOf(const QString& ns, const QString& name) const;
    // The item element name registered for the array field, looked up through
    // an element class to its type class; empty when none is registered.
    QString itemName(const TypeDecl& record, const QString& field) const;
    // The element name registered for the field, else the field's own name.
    QString elementName(const TypeDecl& record, const QString& field) const;
    // Both names of every field of the record at once (what a serializer asks
    // for each record it writes or reads); kept until the next registration.
    std::shared_ptr<const FieldNames> fieldNames(const TypeDecl& record) const;

    std::vector<TypeEntry> types() const;
    std::vector<PropNameEntry> propNames() const;

  private:
    const TypeEntry* find(const TypeDecl& type) const;
    // Registrations change what fieldNames answers.
    void forget() { names_.clear(); }
    const PropNameEntry* findProp(const TypeDecl& record, const QString& field) const;
    void add(TypeEntry entry, const char* operation);

    mutable QMutex mutex_;
    Journal& journal_;
    std::vector<TypeEntry> types_;
    QHash<const TypeDecl*, size_t> index_;  // into types_
    std::vector<PropNameEntry> propNames_;
    mutable QHash<const TypeDecl*, std::shared_ptr<const FieldNames>> names_;
};

// The run time's remotable-type registry.
RemotableTypeRegistry& remTypeRegistry();

}  // namespace plat::soap
