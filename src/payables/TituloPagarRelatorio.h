#pragma once

#include "report/Report.h"

namespace plat {
class DataSet;
}

namespace payables {

// "Listagem de Títulos a Pagar": one line per listed title in the list's
// order, the sums of the original, open, updated and paid amounts, the
// list's status boxes and company in the header.
class RelatorioTitulosPagar : public plat::report::Report {
  public:
    explicit RelatorioTitulosPagar(plat::DataSet& titulos);

    plat::report::Image* ppLogo;
    plat::report::CheckBox* ppAbertos;
    plat::report::CheckBox* ppLiquidados;
    plat::report::CheckBox* ppVencidos;
    plat::report::CheckBox* ppPagFor;
    plat::report::Label* ppLblEmpresa;
    plat::report::Label* ppNomeUsuario;

  private:
    void somaTotais(plat::report::Band& band);
    plat::DataSet& titulos_;
};

}  // namespace payables
