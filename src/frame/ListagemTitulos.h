#pragma once

#include <QString>
#include <span>

#include "report/Report.h"

namespace plat {
class DataSet;
}

namespace frame {

// One column of a title listing: its head, the field it prints, its width in
// points; an amount is right-aligned and summed, a date printed day first.
struct ColunaListagem {
    const char* titulo;
    const char* campo;
    double largura;
    bool valor;
    bool data;
};

// The listing of the receivable and payable title lists: the company logo
// and the title in the header with the list's status boxes and company, one
// line per listed title, the sums of the amount columns from the first one
// on, and the system's footer (print time, page, user).
class RelatorioListagemTitulos : public plat::report::Report {
  public:
    RelatorioListagemTitulos(plat::DataSet& titulos, const QString& titulo,
                             std::span<const ColunaListagem> colunas, int primeiroValor,
                             double espaco);

    plat::report::Image* ppLogo;
    plat::report::CheckBox* ppAbertos;
    plat::report::CheckBox* ppLiquidados;
    plat::report::CheckBox* ppVencidos;
    plat::report::Label* ppLblEmpresa;
    plat::report::Label* ppNomeUsuario;
    plat::report::Band* ppHeaderBand;
    plat::report::Band* ppSummaryBand;

  protected:
    // A status box of the header with its caption beside it.
    static plat::report::CheckBox& caixa(plat::report::Band& band, const QString& nome,
                                         const QString& texto, double x, double y);

  private:
    double esquerdaDa(int coluna) const;
    void somaTotais(plat::report::Band& band);

    plat::DataSet& titulos_;
    std::span<const ColunaListagem> colunas_;
    int primeiroValor_;
    double espaco_;
};

}  // namespace frame
