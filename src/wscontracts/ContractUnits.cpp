/*
 * Holds the fixed list of contract units and drives their life cycle from it. Start-up puts the
 * settings in force and then walks the list forwards; shut-down walks it backwards. The array
 * order is therefore the registration order, and a new unit takes part only once it is listed
 * here.
 */
#include "wscontracts/ContractUnits.h"

#include "wscontracts/Settings.h"
#include "wscontracts/logistics/WSCTe.h"
#include "wscontracts/logistics/WSCargas.h"
#include "wscontracts/logistics/WSMDFe.h"
#include "wscontracts/logistics/WSNFe.h"
#include "wscontracts/other/InvoiceCareServices1.h"
#include "wscontracts/other/U_AverbacaoSeguroATM.h"
#include "wscontracts/other/U_IntegracaoSafeTrace.h"
#include "wscontracts/other/U_RoterizacaoVisilogWS.h"
#include "wscontracts/other/WSIntegracaoSafeTrace.h"
#include "wscontracts/other/WS_CEP.h"
#include "wscontracts/other/WS_MDE.h"
#include "wscontracts/other/WS_PamCard.h"
#include "wscontracts/tripmonitoring/U_IntegracaoMonitoramento.h"
#include "wscontracts/tripmonitoring/WSIntegracaoRavex.h"

namespace wscontracts {

namespace {

// Each contract unit is generated from its declaration file (tools/soapgen)
// and takes its place here; the two integration units hold only texts.
const UnitDecl* const units[] = {
    &WSMDFe::unit,
    &WSCTe::unit,
    &WSNFe::unit,
    &WSCargas::unit,
    &WSIntegracaoRavex::unit,
    &U_IntegracaoMonitoramento::unit,
    &WSIntegracaoSafeTrace::unit,
    &InvoiceCareServices1::unit,
    &WS_MDE::unit,
    &U_RoterizacaoVisilogWS::unit,
    &U_AverbacaoSeguroATM::unit,
    &U_IntegracaoSafeTrace::unit,
    &registry::WS_CEP::unit,
    &roles::WS_PamCard::unit,
};

}  // namespace

// The span views an array of static storage, so callers may keep it.
std::span<const UnitDecl* const> contractUnits() {
    return units;
}

void registerAll() {
    // Must come before the loop: units read the namespace roles as they register, and would
    // otherwise take the ones in force earlier.
    applySettings(readSettings());
    for (const UnitDecl* unit : units)
        unit->startUp();
}

// Leaves the settings in force; only the units are shut down.
void unregisterAll() {
    for (auto it = std::rbegin(units); it != std::rend(units); ++it)
        (*it)->shutDown();
}

}  // namespace wscontracts
