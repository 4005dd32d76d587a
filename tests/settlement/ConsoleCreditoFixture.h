// The credit console over the collections demo, as the demo user of company
// 1 with the rights to change the credit settings and to block, and a
// superuser's connection of its own beside it (another clerk, whose
// statements commit at once). Client 10005 stands out of any network.
#pragma once

#include "support/CreditConsoleFixture.h"

namespace consolecreditofixture {

class ConsoleCreditoTest : public testsupport::CreditConsoleTest {
  protected:
    void beforeClerk() override;
};

}  // namespace consolecreditofixture
