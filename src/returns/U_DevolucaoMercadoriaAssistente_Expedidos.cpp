// The wizard's page 8: the boxes already shipped for the returned order move
// to the re-billed one.
#include "frame/TelaComum.h"
#include "returns/U_DevolucaoMercadoria.h"
#include "returns/U_DevolucaoMercadoriaAssistente.h"
#include "returns/U_ExportacaoProdutosExpedidos.h"
#include "ui/Application.h"

namespace returns {

// An integral return of tipo 1 is confirmed first and then run by this method on the export
// screen; other returns leave the work to the user in a modal dialog. Both paths start with the
// two order keys already filled in.
void TF_DevolucaoMercadoriaAssistente::ExportaClick() {
    TF_DevolucaoMercadoria& c = console();
    const double origem = c.sequencial_pedido;
    const bool integral = c.tipo() == 1 && c.integral();
    if (integral &&
        plat::messageDlg(QStringLiteral("Deseja exportar todas as caixas do pedido origem (%1) "
                                        "para o pedido destino (%2) gerado?")
                             .arg(QString::number(origem, 'f', 0), QString::number(pedido, 'f', 0)),
                         plat::MsgType::Confirmation, plat::Btn::YesNo) != plat::mrYes)
        return;
    auto* tela = plat::Form::create<TF_ExportacaoProdutosExpedidos>(this);
    frame::LiberaJanela libera(tela);
    tela->executandoDevolucao = true;
    tela->nedtPedOrigem->setValue(origem);
    tela->nedtPedDestino->setValue(pedido);
    try {
        // The exit handlers are called directly, in the order a user would leave the fields,
        // before the move-all button is clicked. Item 0 is entered instead of a particular item.
        if (integral) {
            tela->nedtPedOrigemExit();
            tela->nedtPedDestinoExit();
            tela->showForm();
            tela->hide();
            tela->Edt_ItemOrigem->setText(QStringLiteral("0"));
            tela->Edt_ItemOrigemExit();
            tela->btnOrigemDestinoTodos->click();
        } else {
            tela->showModal();
        }
    } catch (const std::exception&) {
        // The error is shown and the method goes on, so the check below also runs after a move
        // that threw.
        plat::Application::instance().handleException(std::current_exception());
    }
    // A failed move took the return with it: nothing is left to carry on.
    if (tela->transacaoDesfeita) {
        // With transacao false, ExecutaAssistente takes its rollback branch once the cancel result
        // closes the wizard.
        c.transacao = false;
        setModalResult(plat::mrCancel);
    }
}

}  // namespace returns
