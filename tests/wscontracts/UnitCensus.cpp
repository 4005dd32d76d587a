/*
 * Counts what one contract unit has in a pair of registries and looks up its types by XML name.
 * Registries can hold several units, some with like-named types, so ownership is decided by the
 * unit's own declarations. Tests pass the result of unitCensus() to expectContractCensus(), and
 * use unitType() with dc() to reach a type by name and namespace.
 */
#include "UnitCensus.h"

#include <algorithm>

#include <gtest/gtest.h>

#include "soap/NamespaceRoles.h"
#include "soap/SoapError.h"

using namespace plat::soap;

namespace wstest {

namespace {

// Compares addresses, not names: a type of another unit with the same XML name is a different
// declaration and does not count.
bool declares(const wscontracts::UnitDecl& unit, const TypeDecl* type) {
    return std::find(unit.types.begin(), unit.types.end(), type) != unit.types.end();
}

}  // namespace

void expectContractCensus(const UnitCensus& census, int methods, int params, int types, int arrays,
                          int enumerations, int itemNames) {
    EXPECT_EQ(census.interfaces, 1);
    EXPECT_EQ(census.methodInfos, methods);
    EXPECT_EQ(census.paramInfos, params);
    // The method count serves for the results as well, so a method without one fails here; the
    // type count does the same for the element classes.
    EXPECT_EQ(census.resultInfos, methods);
    EXPECT_EQ(census.typeClasses, types);
    EXPECT_EQ(census.elementClasses, types);
    EXPECT_EQ(census.arrays, arrays);
    EXPECT_EQ(census.enumerations, enumerations);
    EXPECT_EQ(census.itemNames, itemNames);
}

UnitCensus unitCensus(const wscontracts::UnitDecl& unit, const InvokableRegistry& invokables,
                      const RemotableTypeRegistry& types) {
    UnitCensus census;
    for (const InterfaceDecl* intf : unit.interfaces) {
        // An interface these registries do not know adds nothing, so the census shows zeros
        // instead of failing.
        const auto info = invokables.interfaceInfo(*intf);
        if (!info)
            continue;
        census.interfaces += info->registered ? 1 : 0;
        for (const MethodInfo& m : info->methods) {
            census.methodInfos += m.registered ? 1 : 0;
            // Results are stored among the parameters, so each is counted here and again below.
            // With 110 entries and 42 results, 68 belong to true parameters.
            census.paramInfos += int(m.params.size());
            for (const ParamInfo& p : m.params)
                census.resultInfos += p.name == info->returnName(m.name) ? 1 : 0;
        }
    }
    for (const TypeEntry& entry : types.types()) {
        if (!declares(unit, entry.type))
            continue;
        // A record with a base is an element class, one without is a type class. Kinds not named
        // in this chain fall through to the arrays.
        if (entry.type->kind == Kind::Record)
            ++(entry.type->base ? census.elementClasses : census.typeClasses);
        else if (entry.type->kind == Kind::Enumeration)
            ++census.enumerations;
        else if (entry.type->kind == Kind::String)
            ++census.texts;
        else
            ++census.arrays;
    }
    // Entries without an item name are passed over; they describe something other than the items
    // of an array.
    for (const PropNameEntry& entry : types.propNames())
        census.itemNames += declares(unit, entry.type) && !entry.itemName.isEmpty() ? 1 : 0;
    return census;
}

const TypeDecl& unitType(const wscontracts::UnitDecl& unit, const QString& xmlName,
                         const QString& ns, const RemotableTypeRegistry& types) {
    for (const TypeDecl* type : unit.types) {
        // Leaves out the element classes, so a lookup gives the type class.
        if (type->base)
            continue;
        const auto name = types.xmlName(*type);
        if (name && name->name == xmlName && name->ns == ns)
            return *type;
    }
    throw SoapError(
        QStringLiteral("%1 declares no %2 of %3").arg(QLatin1String(unit.name), xmlName, ns));
}

QString dc(const char* clrNamespace) {
    // The roles are read at each call, so the result follows a change of settings; keeping it
    // across one would leave it stale.
    return namespaceRoles().dataContract(QLatin1String(clrNamespace));
}

}  // namespace wstest
