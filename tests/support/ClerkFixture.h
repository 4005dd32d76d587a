// A clerk's session over the collections demo (the demo user of company 1,
// lent to the frame as the host lends it) with a superuser's connection of
// its own beside it: another clerk, whose statements commit at once.
#pragma once

#include <string>

#include "support/FrameFixture.h"

namespace testsupport {

class ClerkTest : public FrameTest {
  protected:
    bool syncOnSetUp() const override { return false; }
    bool withDemo() const override { return true; }
    void SetUp() override;
    void TearDown() override;
    // What the superuser sets up before the clerk's session starts.
    virtual void beforeClerk() {}

    // A statement run as the superuser on the connection of its own.
    std::string admin(const std::string& text);

    Conn admin_;
};

}  // namespace testsupport
