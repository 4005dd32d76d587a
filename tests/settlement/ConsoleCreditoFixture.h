// The credit console over the collections demo, as the demo user of company
// 1 with the rights to change the credit settings and to block, and a
// superuser's connection of its own beside it (another clerk, whose
// statements commit at once). Client 10005 stands out of any network.
#pragma once

#include <functional>
#include <string>

#include "settlement/U_Historico_Cliente.h"
#include "settlement/U_Historico_Cliente_Detalhe.h"
#include "support/FrameFixture.h"
#include "support/Scripted.h"

namespace consolecreditofixture {

class ConsoleCreditoTest : public testsupport::FrameTest {
  protected:
    bool syncOnSetUp() const override { return false; }
    bool withDemo() const override { return true; }
    void SetUp() override;
    void TearDown() override;

    std::string admin(const std::string& text);
    // Opens the console on the client through the credit list, as the
    // follow-up console does; check runs while it shows, then "Sair".
    void console(int cliente, testsupport::ScriptedModalDriver& driver,
                 const std::function<void(settlement::TF_Historico_Cliente_Detalhe&)>& check);

    settlement::TF_Historico_Cliente* lista = nullptr;

  private:
    void carrega(int cliente);
    testsupport::Conn admin_;
};

}  // namespace consolecreditofixture
