#pragma once

#include <QString>
#include <array>

#include "wscontracts/UnitDecl.h"

// The traceability integration's texts: the queries that build SafeTrace's
// report files from the ERP's schemas, held from the library's load to its
// unload; no code of the module reads them.
namespace wscontracts::U_IntegracaoSafeTrace {

// Empty from the start.
extern QString TextoSafeTrace;
// The traceability settings of one company (:CODIGO_EMPRESA).
extern QString SqlParametrosSafeTrace;
// The reporting period of a shipment (:SEQUENCIAL_ROMANEIO).
extern QString SqlPeriodoRomaneio;
// The orders of a shipment to report (:SEQUENCIAL_ROMANEIO, :SEQUENCIAL_PEDIDO,
// 0 for every order).
extern QString SqlPedidosRomaneio;
// The rows of file 2, one per box of an order (:SEQUENCIAL_PEDIDO).
extern QString SqlArquivo2;
// Given no value at load.
extern QString ComandoSafeTrace;
// The rows of file 1: slaughter and deboning data of the raw material of
// deboning weighings without a slaughter record.
extern QString SqlArquivo1;
// Slaughter date and SIF of an entry lot (:ID_LOTE_ENTRADA).
extern QString SqlAbateLoteEntrada;
// How many slaughter records there are.
extern QString SqlQtdeRegistroAbate;
// The database links of the companies an order's raw material came from
// (:SEQUENCIAL_PEDIDO).
extern QString SqlDbLinksOrigem;

// The ten, in the order they are held and released.
std::array<QString*, 10> texts();

// Guarded like a contract unit's: a second start-up sets nothing, and the
// texts go empty when the last start-up is shut down.
void startUp();
void shutDown();
// The guard's counter: minus the start-ups not yet shut down.
int counter();
extern const wscontracts::UnitDecl unit;

}  // namespace wscontracts::U_IntegracaoSafeTrace
