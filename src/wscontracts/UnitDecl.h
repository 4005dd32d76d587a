#pragma once

#include <span>

#include "soap/Types.h"

namespace plat::soap {
class InvokableRegistry;
class RemotableTypeRegistry;
}  // namespace plat::soap

namespace wscontracts {

// What a contract unit declares, as its generator wrote it: the interfaces and
// the types in registration order (element classes included), each type with
// the units that declare it when it comes from a shared declaration file.
struct UnitDecl {
    const char* name;
    std::span<const plat::soap::InterfaceDecl* const> interfaces;
    std::span<const plat::soap::TypeDecl* const> types;
    // Beside each type: the declaring units, comma-separated; empty for the
    // unit's own types.
    std::span<const char* const> declaredBy;
    void (*startUp)();
    void (*shutDown)();
};

}  // namespace wscontracts
