#include "support/ClerkFixture.h"

#include "support/ClerkSession.h"

namespace testsupport {

void ClerkTest::SetUp() {
    FrameTest::SetUp();
    admin_ = testDb->connect();
    beforeClerk();
    enterAsClerk(conn.get());
}

void ClerkTest::TearDown() {
    admin_.reset();
    FrameTest::TearDown();
}

std::string ClerkTest::admin(const std::string& text) {
    return exec(admin_.get(), text);
}

}  // namespace testsupport
