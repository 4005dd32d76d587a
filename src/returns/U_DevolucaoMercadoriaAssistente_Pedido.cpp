// The wizard's re-billed order: its record and the new-order step of page 4.
#include "db/Field.h"
#include "frame/TelaComum.h"
#include "frame/U_TALDA.h"
#include "frame/forms/C_DetailGrid2.h"
#include "returns/PedidoRefaturado.h"
#include "returns/U_DevolucaoDigitacaoPedido.h"
#include "returns/U_DevolucaoExportacaoProdutosManual.h"
#include "returns/U_DevolucaoMercadoria.h"
#include "returns/U_DevolucaoMercadoriaAssistente.h"
#include "ui/Application.h"

namespace returns {

void TF_DevolucaoMercadoriaAssistente::AbrePedido(double chave, bool visualiza) {
    // An empty SQL text marks the first call: the statement and its handlers are set up once, and
    // later calls only reopen the record.
    if (Q_Pedido.sql().text().isEmpty()) {
        PreparaPedido(Q_Pedido, UPD_Pedido);
        // The key given to the new order is kept in pedido, which ExportaClick uses as the
        // destination.
        Q_Pedido.onNewRecord = [this](plat::DataSet& d) {
            pedido = NovoPedido(d, F_DevolucaoMercadoria->empresa());
        };
        // The entry screen is looked up at each post, not when the handler is set; with none open,
        // a default EntradaPedido is checked instead.
        Q_Pedido.beforePost = [](plat::DataSet& d) {
            ValidaPedido(d, F_DevolucaoDigitacaoPedido ? F_DevolucaoDigitacaoPedido->entrada()
                                                       : EntradaPedido{});
        };
    }
    // Closed first, because both the SQL text and the key are about to change.
    Q_Pedido.close();
    frame::ToggleSqlHints(Q_Pedido, {QStringLiteral("EM_DIGITACAO")}, !visualiza);
    Q_Pedido.paramByName(QStringLiteral("SEQUENCIAL_PEDIDO")).setValue(chave);
    Q_Pedido.open();
}

void TF_DevolucaoMercadoriaAssistente::GerarPedidoClick() {
    passo(
        [this] {
            AbrePedido(console().sequencial_pedido);
            frame::ClearInList(0);
            auto* entrada = plat::Form::create<TF_DevolucaoDigitacaoPedido>(this, this);
            frame::LiberaJanela libera(entrada);
            // The entry's saves belong to the return's transaction.
            forms::TF_DetailGrid2::holdCommits(true);
            // The hold is lifted on both ways out. After an error a record still being edited is
            // cancelled, and the rethrow lets passo show the message.
            try {
                entrada->NovoRegistro(Q_Pedido);
            } catch (...) {
                forms::TF_DetailGrid2::holdCommits(false);
                if (Q_Pedido.active() && Q_Pedido.editing())
                    Q_Pedido.cancel();
                throw;
            }
            forms::TF_DetailGrid2::holdCommits(false);
        },
        [this] {
            B_Voltar[4]->setEnabled(false);
            B_Avancar[4]->setEnabled(true);
        });
}

// Leaves the page's buttons as they are, so the manual export can be opened again.
void TF_DevolucaoMercadoriaAssistente::ExportaManualClick() {
    passo(
        [this] {
            auto* manual = plat::Form::create<TF_DevolucaoExportacaoProdutosManual>(this);
            frame::LiberaJanela libera(manual);
            manual->showModal();
        },
        [] {});
}

}  // namespace returns
