#pragma once

#include <QString>
#include <functional>

class QWidget;

namespace returns {

// The screens a goods return opens that sit above this folder (the
// instruction batch and the settlement workbench, the receivable and the
// payable title lists): the units that own them install the way to open
// them in return mode when the library loads, so the console and the
// wizard reach them without including them.
struct PassosDevolucao {
    // The instruction batch on the titles of `pedido`, with the preset code;
    // on the wizard's full-return page (segundaPagina) the period, company
    // and "Selecionar &Todos" stay free.
    std::function<void(QWidget* owner, const QString& instrucao, bool segundaPagina, double pedido)>
        instrucao;
    // The settlement workbench on the client's open titles.
    std::function<void(QWidget* owner)> baixa;
    // The receivable title list, its "&Novo" clicked.
    std::function<void(QWidget* owner)> tituloReceber;
    // A new payable title for the returned value; the key entered, 0 for none.
    std::function<double(QWidget* owner)> tituloPagar;
    // The console's own payable title for a supplier, not linked to a return.
    std::function<void(QWidget* owner, double fornecedor, const QString& razao, double valor)>
        tituloPagarFornecedor;
    // The title of the credit console's current row (0 when none): the
    // title the return viewer shows.
    std::function<double()> tituloHistorico;
    // The receivable title list on one title of the current company, its
    // detail opened read-only with only "&Sair" usable.
    std::function<void(QWidget* owner, double titulo)> tituloReceberConsulta;
};

PassosDevolucao& Passos();

}  // namespace returns
