#pragma once

#include <span>

#include "wscontracts/UnitDecl.h"

namespace wscontracts {

// The start-up steps of every contract unit, in the fixed order of the
// library's load: the module's load leaves it for the first reader of the
// SOAP registries (plat::soap::registerOnFirstUse). The installation's settings (namespace roles,
// the platform's customer) are read and put in force first. Each unit's guard
// makes a second call register nothing.
void registerAll();
// The shut-down steps, in the reverse order, when the library unloads.
void unregisterAll();

// The contract units, in load order.
std::span<const UnitDecl* const> contractUnits();

}  // namespace wscontracts
