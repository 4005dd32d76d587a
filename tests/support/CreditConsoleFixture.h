// The credit console over the collections demo, as the demo user of company
// 1 with a superuser's connection beside it, reached the way the follow-up
// console opens it.
#pragma once

#include <functional>
#include <string>

#include "settlement/U_Historico_Cliente.h"
#include "settlement/U_Historico_Cliente_Detalhe.h"
#include "support/ClerkFixture.h"
#include "support/Scripted.h"

namespace testsupport {

class CreditConsoleTest : public ClerkTest {
  protected:
    void TearDown() override;

    // The credit list loaded for one client the way the follow-up console
    // does (a list loaded before is released).
    void carrega(int cliente);
    // Presses "Novo" on the loaded list; check runs while the console
    // shows, then "Sair".
    void mostraConsole(ScriptedModalDriver& driver,
                       const std::function<void(settlement::TF_Historico_Cliente_Detalhe&)>& check);
    // Both: the console opened on the client.
    void console(int cliente, ScriptedModalDriver& driver,
                 const std::function<void(settlement::TF_Historico_Cliente_Detalhe&)>& check);

    settlement::TF_Historico_Cliente* lista = nullptr;
};

}  // namespace testsupport
