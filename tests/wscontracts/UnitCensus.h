#pragma once

#include <QString>

#include "soap/InvokableRegistry.h"
#include "soap/RemotableTypeRegistry.h"
#include "wscontracts/UnitDecl.h"

namespace wstest {

// What one contract unit has in the registries: its own interfaces and types
// picked out of everything registered, whichever units registered beside it.
struct UnitCensus {
    int interfaces = 0;
    int methodInfos = 0;
    int paramInfos = 0;   // parameters and results
    int resultInfos = 0;  // of them, those of the results
    int typeClasses = 0;
    int elementClasses = 0;
    int arrays = 0;  // byte streams included
    int enumerations = 0;
    int texts = 0;  // named text types
    int itemNames = 0;
};

UnitCensus unitCensus(
    const wscontracts::UnitDecl& unit,
    const plat::soap::InvokableRegistry& invokables = plat::soap::invRegistry(),
    const plat::soap::RemotableTypeRegistry& types = plat::soap::remTypeRegistry());

// Expects, field by field, the census of a contract of one interface whose
// every method has its result and every type class its element class.
void expectContractCensus(const UnitCensus& census, int methods, int params, int types, int arrays,
                          int enumerations, int itemNames);

// The unit's type registered under that XML name and namespace: for a record
// its type class. Throws SoapError when the unit has none.
const plat::soap::TypeDecl& unitType(
    const wscontracts::UnitDecl& unit, const QString& xmlName, const QString& ns,
    const plat::soap::RemotableTypeRegistry& types = plat::soap::remTypeRegistry());

// Data-contract namespace N under the roles in force.
QString dc(const char* clrNamespace);

}  // namespace wstest
