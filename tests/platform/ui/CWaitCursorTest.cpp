// The wait cursor: the host hears when the first one goes up and when the last one ends.
#include "platform/ui/CWaitCursor.h"

#include <gtest/gtest.h>

#include "platform/ui/headless/HeadlessHost.h"

namespace {

TEST(CWaitCursor, NestedCursorsShowItOnceUntilTheLastEnds) {
    ui::HeadlessHost host;
    {
        CWaitCursor outer;
        EXPECT_TRUE(host.WaitCursorShown());
        {
            CWaitCursor inner;
            inner.Restore();
            inner.Restore();  // only once
            EXPECT_TRUE(host.WaitCursorShown());
        }
        EXPECT_TRUE(host.WaitCursorShown());
        outer.Restore();
        EXPECT_FALSE(host.WaitCursorShown());
    }
    EXPECT_FALSE(host.WaitCursorShown());
    EXPECT_EQ(host.WaitCursorCount(), 1);

    ui::UiHost* previous = ui::SetCurrentHost(nullptr);
    { CWaitCursor withoutHost; }  // nothing to tell
    ui::SetCurrentHost(previous);
    EXPECT_EQ(host.WaitCursorCount(), 1);
}

}  // namespace
