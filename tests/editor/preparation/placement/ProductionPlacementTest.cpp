/*
 * Checks that one call returns the shared production settings to the values of a new job, whatever
 * they were before.
 */
#include "editor/preparation/placement/ProductionPlacement.h"

#include <gtest/gtest.h>

namespace {

TEST(ProductionPlacementTest, ResetGivesTheValuesOfANewJob) {
    // Each value set here differs from its reset value, so a field left out is noticed.
    productionPlacement.ScalePercent = 50.0;
    productionPlacement.Copies = 6;
    productionPlacement.StepsX = 3;
    productionPlacement.StepsY = 2;
    productionPlacement.StepX = 10000;
    productionPlacement.StepY = -5;
    ResetProductionSettings();
    EXPECT_DOUBLE_EQ(productionPlacement.ScalePercent, 100.0);
    EXPECT_EQ(productionPlacement.Copies, 0);
    EXPECT_EQ(productionPlacement.StepsX, 1);
    EXPECT_EQ(productionPlacement.StepsY, 1);
    EXPECT_EQ(productionPlacement.StepX, 0);
    EXPECT_EQ(productionPlacement.StepY, 0);
}

}  // namespace
