#pragma once

#include "frame/ListagemTitulos.h"

namespace plat {
class DataSet;
}

namespace payables {

// "Listagem de Títulos a Pagar": one line per listed title in the list's
// order, the sums of the original, open, updated and paid amounts, the
// list's status boxes (PagFor among them) and company in the header.
class RelatorioTitulosPagar : public frame::RelatorioListagemTitulos {
  public:
    explicit RelatorioTitulosPagar(plat::DataSet& titulos);

    plat::report::CheckBox* ppPagFor;
};

}  // namespace payables
