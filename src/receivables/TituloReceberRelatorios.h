#pragma once

#include <QString>

#include "core/Currency.h"
#include "frame/ListagemTitulos.h"
#include "report/Report.h"

namespace plat {
class DataSet;
class Query;
}  // namespace plat

// The title list's own printouts and its comma-separated export.
namespace receivables {

// "Listagem de Títulos a Receber" (ppRelatorio): one line per title of the
// list in its order, the sums of the original, received and updated amounts,
// the list's status boxes and company in the header.
class RelatorioTitulos : public frame::RelatorioListagemTitulos {
  public:
    explicit RelatorioTitulos(plat::DataSet& titulos);
};

// The statement of one title with its display texts (Q_RelatorioTituloReceber;
// parameters HOJE and CHAVE).
QString SqlRelatorioTituloReceber();

// "Título a Receber Manual" (ppReport_Ocorrencia) over that statement.
class RelatorioTituloManual : public plat::report::Report {
  public:
    explicit RelatorioTituloManual(plat::Query& titulo);

    plat::report::Image* ppImage;
    plat::report::Label* ppUsuario;
};

// Writes the titles of the list, in its order, as the export file: a header
// line and one line per title, CR LF, Windows-1252. The file appears only
// once complete; raises plat::Error when it cannot be written.
void ExportaTitulosCsv(plat::DataSet& titulos, const QString& arquivo);

}  // namespace receivables
