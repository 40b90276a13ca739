#include "production/core/Plotter.h"

#include <gtest/gtest.h>

#include "tests/production/core/EngineTestKit.h"

namespace {

using test::EngineTest;
using PlotterTest = EngineTest;

TEST_F(PlotterTest, Smoke) {
    test::JobWriter job;
    test::AddSquareJob(job, 10000, 10000, "FS 80;", "PU;");
    job.End();
    auto path = job.Write(folder);
    EXPECT_TRUE(run(path.string())) << error();
    table.waitForText("PU;\r\n");
    std::printf("%s\n", table.received().c_str());
}

}  // namespace
