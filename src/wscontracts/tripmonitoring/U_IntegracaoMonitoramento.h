#pragma once

#include <QString>
#include <array>

#include "wscontracts/UnitDecl.h"

// The trip-monitoring integration's queries over the ERP's schemas: held from
// the library's load to its unload; no code of the module runs them. The
// column aliases of the trip, delivery, invoice and item queries match the
// fields of Viagem, Entrega, NotaFiscal and Item of the service's contract.
namespace wscontracts::U_IntegracaoMonitoramento {

// The monitoring settings of one company (:codigo_empresa).
extern QString SqlParametrosMonitoramento;
// One trip row for a load manifest (:sequencial_romaneio).
extern QString SqlViagem;
// The deliveries of a load manifest, one per delivery place (:sequencial_romaneio).
extern QString SqlEntregas;
// The invoices of one delivery place (:sequencial_romaneio,
// :sequencial_local_entrega, :codigo_cliente).
extern QString SqlNotasFiscais;
// The product items of one invoice (:SEQUENCIAL_NOTA_SAIDA).
extern QString SqlItens;

// The five, in the order they are held and released.
std::array<QString*, 5> texts();

// Guarded like a contract unit's: a second start-up sets nothing, and the
// texts go empty when the last start-up is shut down.
void startUp();
void shutDown();
// The guard's counter: minus the start-ups not yet shut down.
int counter();
extern const wscontracts::UnitDecl unit;

}  // namespace wscontracts::U_IntegracaoMonitoramento
