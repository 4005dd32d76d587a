#pragma once

#include <QString>

class QWidget;

namespace settlement {
class TF_Instrucao_Titulo;
}

// The goods-return wizard's step that opens the collection instruction
// batch. It lives beside the batch it prepares, since the return's own
// units sit below settlement (settlement reads the running return); its
// names stay the wizard's.
namespace returns {

// The collection instruction batch as the wizard prepares it for the
// return's order: return mode, the order's titles, the search locked (on
// the wizard's second page only the field, the operator and "&Pesquisar";
// otherwise also the period, the company and "Selecionar &Todos") and the
// return's instruction preset. The titles listed are those of `pedido`
// (the console's order when 0). Stored in F_Instrucao_Titulo; not shown.
settlement::TF_Instrucao_Titulo* PreparaInstrucaoTitulo(QWidget* owner, const QString& instrucao,
                                                        bool segundaPagina, double pedido = 0);
// Prepares it, shows it modally and releases it.
void AbreInstrucaoTitulo(QWidget* owner, const QString& instrucao, bool segundaPagina,
                         double pedido = 0);

}  // namespace returns
