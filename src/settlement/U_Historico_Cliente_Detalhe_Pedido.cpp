// The order handler of the credit console: the re-billed order entry as a
// viewer of an invoiced order.
#include "db/Field.h"
#include "frame/TelaComum.h"
#include "frame/U_TALDA.h"
#include "returns/U_DevolucaoDigitacaoPedido.h"
#include "returns/U_DevolucaoMercadoria.h"
#include "returns/U_DevolucaoMercadoriaAssistente.h"
#include "settlement/U_Historico_Cliente_Detalhe.h"

namespace settlement {

void TF_Historico_Cliente_Detalhe::b_pedidoClick() {
    if (!Q_Pedido.active() || Q_Pedido.isEmpty() ||
        Q_Pedido.fieldByName(QStringLiteral("NOTA_FISCAL")).value().toDouble() == 0)
        return;
    const plat::Value chave = Q_Pedido.fieldByName(QStringLiteral("SEQUENCIAL_PEDIDO")).value();
    auto* assistente = plat::Form::create<returns::TF_DevolucaoMercadoriaAssistente>(this);
    frame::LiberaJanela liberaAssistente(assistente);
    // The entry reads the company of a return console: one is made for it
    // when no return is running, and goes with it.
    frame::LiberaJanela liberaConsole;
    if (!returns::F_DevolucaoMercadoria) {
        auto* console = plat::Form::create<returns::TF_DevolucaoMercadoria>(this);
        liberaConsole.form = console;
        returns::F_DevolucaoMercadoria = console;
        console->DBLookupComboBox1->setKeyValue(frame::CurrentCompany());
    }
    auto* entrada = plat::Form::create<returns::TF_DevolucaoDigitacaoPedido>(assistente, this);
    frame::LiberaJanela liberaEntrada(entrada);
    entrada->Historico_Pedido = true;
    assistente->AbrePedido(chave.toDouble(), true);
    frame::SetControlsEnabled(entrada, false);
    entrada->B_Sair->setEnabled(true);
    entrada->AlteraRegistro(assistente->Q_Pedido);
}

}  // namespace settlement
