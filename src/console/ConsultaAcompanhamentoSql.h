#pragma once

#include <QString>

// The statements of the collection follow-up console, as it keeps them at
// design time. Each search starts again from these texts.
namespace console::sql {

// Unsettled titles and post-dated cheques (or titles alone) of the companies
// the user may see, through his sales teams or regions as each company says.
// Optional parts EMPRESA, DIAS_VENCIMENTO, PERIODO_VENCIMENTO, REGUA_COBRANCA
// and SELECIONADO stand in both branches, all switched on.
QString acompanhamento(bool comCheques);
// The client column of the summary panel.
QString resumo();
// The network column of the summary panel.
QString resumoRede();
// The active bands of the collection ruler, in order of days overdue.
QString parametroRegua();

}  // namespace console::sql
