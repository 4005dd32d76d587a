#pragma once

#include "support/DemoData.h"
#include "support/FrameFixture.h"

namespace boletodemo {

// The frame started over the demo, with its receivable titles and their
// boleto accounts loaded: where every issuing test begins.
class BoletoDemoTest : public testsupport::FrameTest {
  protected:
    bool withDemo() const override { return true; }
    void SetUp() override {
        FrameTest::SetUp();
        sql(testsupport::sourceFile("db/demo/140_demo_titulo_receber.sql"));
        sql(testsupport::sourceFile("db/demo/210_demo_boleto.sql"));
    }
};

}  // namespace boletodemo
