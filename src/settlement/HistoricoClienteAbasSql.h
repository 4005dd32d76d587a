#pragma once

#include <QString>

// The statements of the credit console's history tabs. Clients come from key
// list 1, which the console's "Filtrar" fills; periods are bound as dates and
// the whole final day counts.
namespace settlement::histsql {

// Invoiced sales orders of the period (:DATA_INI, :DATA_FIM), newest first.
QString pedido();
// Products of the orders of the period, summed, smallest quantity first.
QString produtos();
// Titles and cheques due in the period, in four parts: titles with and
// without a link to an order or invoice, cheques never returned and cheques
// returned with their latest return. :LIQUIDADOS, :ABERTOS and :ATRASADOS
// (1 or 0) choose the states, :DIA_INICIAL..:DIA_FINAL the days overdue.
QString titulo();
// Figures of the titles due in the period: open, received, by delay.
QString tituloEstatistica();
// Figures of the cheques due in the period: open, received, by delay.
QString chequeEstatistica();
// The credit situation of each client; :PROCESSA_MAIOR_EXPOSICAO 1 reads the
// greatest exposure in place of the greatest accumulation.
QString dadosCredito();
// The network of the head office whose tax number is :MATRIZ.
QString rede();
QString representante();
QString proprietario();
// The items of the invoice :SEQUENCIAL_NOTA_SAIDA with grand totals.
QString itensNota();
// Collection comments of the title or cheque (:TIPO, :CHAVE), newest first.
QString comentarios();
// Invoice totals by month for company :EMPRESA.
QString graficoPedido();

}  // namespace settlement::histsql
