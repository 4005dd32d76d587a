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

// ---- pieces the console's reports build their statements from

// Days overdue: to the reference date under the days criterion, else to today.
inline constexpr const char* kDiaBase =
    "CAST(CASE WHEN CAST(:CRITERIO AS integer) = 0 THEN CAST(:DATA AS timestamp) "
    "ELSE LOCALTIMESTAMP END AS pg_catalog.date)";
// The region condition of the console: the user's own regions, or every one
// for a user who sees them all.
QString regiaoDoUsuarioOuTodas();
// Rows the user sees, through his sales teams ('E') or regions ('R') as the
// row's company files its orders; alias is the branch's. regiaoDoUsuario
// narrows the regions (see regiaoDoUsuarioOuTodas); alemDaRegiao, ready
// made, is what a region row asks besides.
QString visibilidade(const QString& alias, const QString& regiaoDoUsuario,
                     const QString& alemDaRegiao = QString());
// The optional parts over the branch's company and due date.
QString partes(const QString& alias, const QString& vencimento);
// The same and the selection over the branch's key: key list 1 for titles,
// 2 for cheques.
QString partes(const QString& alias, const QString& vencimento, const QString& chave, int lista);

}  // namespace console::sql
