#include "wscontracts/ContractUnits.h"

#include <vector>

#include "registry/WS_CEP.h"

namespace wscontracts {

namespace {

struct Unit {
    void (*startUp)();
    void (*shutDown)();
};

// The contract units in load order. Each is generated from its declaration
// file (tools/soapgen) and adds its startUp/shutDown pair here.
const std::vector<Unit>& units() {
    static const std::vector<Unit> list = {
        {registry::WS_CEP::startUp, registry::WS_CEP::shutDown},
    };
    return list;
}

}  // namespace

void registerAll() {
    for (const Unit& unit : units())
        unit.startUp();
}

void unregisterAll() {
    for (auto it = units().rbegin(); it != units().rend(); ++it)
        it->shutDown();
}

}  // namespace wscontracts
