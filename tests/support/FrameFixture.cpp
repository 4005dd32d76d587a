#include "support/FrameFixture.h"

#include "module/Library.h"

namespace testsupport {

void FrameTest::SetUp() {
    testDb = std::make_unique<TestDatabase>(withDemo() ? TestDatabase::Template::Demo
                                                       : TestDatabase::Template::Schema);
    conn = testDb->connect();
    frame::libraryLoad();
    if (syncOnSetUp())
        DBSync(nullptr, conn.get(), nullptr);
}

void FrameTest::TearDown() {
    LibExit();
    frame::libraryUnload();
    conn.reset();
    testDb.reset();
}

}  // namespace testsupport
