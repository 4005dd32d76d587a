// A "Refaturamento" return of order 99001 prepared on the console, with what
// a new order of client 19801 and agent 5104 needs to pass its checks: the
// agent's category, price table (its products priced), payment condition of
// the client's situation and species.
#pragma once

#include "returns/DevolucaoFixture.h"
#include "returns/U_DevolucaoDigitacaoPedido.h"

namespace devolucaotest {

inline const QString kJaExiste =
    QStringLiteral("Já existe pedido para este Cliente nesta mesma data!");

class PedidoTest : public DevolucaoTest {
  protected:
    void beforeClerk() override;
    void SetUp() override;
    void TearDown() override;

    // The wizard of the prepared return, not shown, its order record open.
    returns::TF_DevolucaoMercadoriaAssistente& assistente();
    // A new order row filled as a clerk fills it.
    plat::DataSet& novoPedido();
    void preenche(plat::DataSet& p);
    // Page 4's "&Gerar Pedido" with the entry driven by `dirige`.
    void geraPedido(const std::function<void(returns::TF_DevolucaoDigitacaoPedido&)>& dirige);

    std::unique_ptr<testsupport::ScriptedDialogs> dialogs;
    std::unique_ptr<testsupport::ScriptedModalDriver> driver;
    returns::TF_DevolucaoMercadoriaAssistente* a = nullptr;
};

}  // namespace devolucaotest
