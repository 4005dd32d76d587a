#pragma once

#include <QString>

// The statements of the collection follow-up console, as it keeps them at
// design time. Each search starts again from these texts.
namespace console::sql {

// Unsettled titles and post-dated cheques (or titles alone) of the companies
// the user may see, through his sales teams or regions as each company says.
// Optional parts EMPRESA, DIAS_VENCIMENTO, PERIODO_VENCIMENTO, REGUA_COBRANCA
// and SELECIONADO stand in both branches, all switched on. The columns
// SALDO, MENOR_DATA_VENCIMENTO and MAIOR_DATA_VENCIMENTO come back empty, for
// the reader to fill in the result's order.
QString acompanhamento(bool comCheques);
// The client column of the summary panel.
QString resumo();
// The network column of the summary panel.
QString resumoRede();
// The active bands of the collection ruler, in order of days overdue.
QString parametroRegua();
// "Consulta Título": open titles due by today and open cheques of the
// permitted companies by document, client and company; without a company,
// only rows whose agent serves the client's region among the user's regions.
QString consultaTitulos();
// The client's unsettled titles, in the user's regions, whose agent serves
// the client there. For the check, optional parts EMPRESA, DIAS_VENCIMENTO
// and PERIODO_VENCIMENTO; for the window, the criterion chooses.
QString vencimentosAnteriores();
QString inadimplentes();
// Clients with their block state and credit, for the credit console; the
// second also restricted to the user's regions.
QString historicoCliente(bool soRegioesDoUsuario);

}  // namespace console::sql
