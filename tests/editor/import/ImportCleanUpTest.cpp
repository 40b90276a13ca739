// The joining of open curves after the reader, on the drawings of the reader fixtures: the
// end-point grid gives each layer the same tree as offering every pair of ends.
#include <filesystem>
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "tests/common/geometry/PairwiseConnectCurves.h"
#include "tests/editor/import/DxfTestSupport.h"
#include "tests/editor/import/EpsTestSupport.h"
#include "tests/support/TempFolder.h"

namespace {

// Joins every layer's curves both ways at each distance and compares the trees.
void ExpectSameJoins(const test::RecordingImportTarget& target) {
    for (const test::RecordedLayer& layer : target.layers) {
        if (layer.tree == nullptr) {
            continue;
        }
        for (int32_t distance : {100, 1000, 25400}) {
            SCOPED_TRACE(layer.name + ", distance " + std::to_string(distance));
            std::unique_ptr<GCurveTree> grid(layer.tree->Copy(nullptr));
            std::unique_ptr<GCurveTree> pairs(layer.tree->Copy(nullptr));
            EXPECT_TRUE(grid->ConnectCurves(distance));
            pairwise::ConnectCurves(*pairs, distance);
            EXPECT_EQ(pairwise::TreeText(grid.get()), pairwise::TreeText(pairs.get()));
        }
    }
}

TEST(ImportCleanUpTest, GridJoinsAsThePairwiseScanOnTheReaderFixtures) {
    for (const char* name : {"r12.dxf", "r2000.dxf", "r2000-cut.dxf"}) {
        SCOPED_TRACE(name);
        test::DxfRun run;
        run.importer.Import(test::dataFile(std::string("import/dxf/") + name));
        ASSERT_GT(run.target.curvesAdded, 0u);
        ExpectSameJoins(run.target);
    }
    for (const char* name : {"logo.eps", "creator-illustrator.ai", "embedded-art.ai"}) {
        SCOPED_TRACE(name);
        test::EpsRun run;
        run.ReadFile(test::dataFile(std::string("import/eps/") + name));
        ExpectSameJoins(run.target);
    }
}

}  // namespace
