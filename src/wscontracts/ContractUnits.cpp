#include "wscontracts/ContractUnits.h"

#include "registry/WS_CEP.h"
#include "wscontracts/Settings.h"
#include "wscontracts/logistics/WSCTe.h"
#include "wscontracts/logistics/WSCargas.h"
#include "wscontracts/logistics/WSMDFe.h"
#include "wscontracts/logistics/WSNFe.h"

namespace wscontracts {

namespace {

// Each unit is generated from its declaration file (tools/soapgen) and takes
// its place here.
const UnitDecl* const units[] = {
    &WSMDFe::unit, &WSCTe::unit, &WSNFe::unit, &WSCargas::unit, &registry::WS_CEP::unit,
};

}  // namespace

std::span<const UnitDecl* const> contractUnits() {
    return units;
}

void registerAll() {
    applySettings(readSettings());
    for (const UnitDecl* unit : units)
        unit->startUp();
}

void unregisterAll() {
    for (auto it = std::rbegin(units); it != std::rend(units); ++it)
        (*it)->shutDown();
}

}  // namespace wscontracts
