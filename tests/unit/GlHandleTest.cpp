// An empty GL handle calls no GL function: this program never loads GL, so a call would crash it.

#include "framework/GlHandle.h"

#include <gtest/gtest.h>

#include <utility>

TEST(GlHandle, EmptyHandlesMoveAndEndWithoutAContext) {
    GlHandle empty;
    EXPECT_EQ(empty.get(), 0u);
    EXPECT_FALSE(empty);
    GlHandle moved(std::move(empty));
    GlHandle assigned;
    assigned = std::move(moved);
    // A self-move on purpose, through a second name: written directly, compilers warn of it as a slip.
    GlHandle& sameHandle = assigned;
    assigned = std::move(sameHandle);
    assigned.reset();
    EXPECT_EQ(assigned.get(), 0u);
    EXPECT_EQ(moved.get(), 0u);
}
