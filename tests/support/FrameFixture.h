#pragma once

#include <gtest/gtest.h>

#include "support/TestDatabase.h"

namespace testsupport {

// The frame started as at load, with a fresh database lent to it through
// DBSync the way the host lends its session; released again afterwards.
class FrameTest : public ::testing::Test {
  protected:
    void SetUp() override;
    void TearDown() override;
    // Starts the frame without handing a session over.
    virtual bool syncOnSetUp() const { return true; }
    // The database starts with the collections demo in it.
    virtual bool withDemo() const { return false; }

    std::string sql(const std::string& text) { return exec(conn.get(), text); }

    std::unique_ptr<TestDatabase> testDb;
    Conn conn;
};

}  // namespace testsupport
