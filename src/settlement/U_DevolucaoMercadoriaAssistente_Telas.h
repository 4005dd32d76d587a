#pragma once

class QWidget;

namespace settlement {
class TF_Recebimento_Titulo;
}

// The goods-return wizard's steps that open the settlement workbench and the
// receivable and payable title lists in return mode. They live here, above
// the return's own units, and are handed to the wizard when the library
// loads (returns::Passos()).
namespace returns {

// The settlement workbench as the wizard prepares it for the running
// return's client: return mode, every company, today, the client criterion
// locked. Stored in F_Recebimento_Titulo; not shown.
settlement::TF_Recebimento_Titulo* PreparaRecebimentoTitulo(QWidget* owner);
// Prepares it, shows it modally and releases it.
void AbreRecebimentoTitulo(QWidget* owner);
// The receivable title list with its "&Novo" clicked while the wizard's
// titulo_devolucao holds.
void AbreTituloReceber(QWidget* owner);
// A new payable title for the return's client and value; the key of the
// title entered, 0 when none was.
double AbreTituloPagar(QWidget* owner);
// The console's payable title for the client as a supplier, preset with the
// listed total; not linked to a return.
void AbreTituloPagarFornecedor(QWidget* owner, double fornecedor, const QString& razao,
                               double valor);
// The title of the credit console's current row, 0 when none.
double TituloHistoricoAtual();
// The receivable title list on this title of the current company, its detail
// opened through "&Altera" with every control off but "&Sair", no new or
// save item and no instalment button; nothing opens when the list does not
// show the title to the user. The list goes however it ends.
void AbreTituloReceberConsulta(QWidget* owner, double titulo);

}  // namespace returns
