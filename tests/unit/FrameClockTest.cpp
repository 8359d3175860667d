#include "app/FpsCounter.h"
#include "app/FrameTimer.h"

#include <gtest/gtest.h>

TEST(FrameTimer, DeltaIsAlwaysPositive) {
    FrameTimer timer;
    EXPECT_FLOAT_EQ(timer.advance(5.0f), 0.001f); // first pass measures against itself
    EXPECT_FLOAT_EQ(timer.advance(5.25f), 0.25f);
    EXPECT_FLOAT_EQ(timer.advance(5.25f), 0.001f); // clock did not advance
    EXPECT_FLOAT_EQ(timer.advance(5.0f), 0.001f);  // clock went back
    EXPECT_FLOAT_EQ(timer.advance(5.5f), 0.5f);    // measured from the last reading, not the last good one
}

TEST(FpsCounter, TitleAtMostOncePerSecond) {
    FpsCounter counter("QOR 2023", 10.0);
    std::string title = "unchanged";
    for (int i = 1; i < 59; ++i)
        EXPECT_FALSE(counter.frame(10.0 + i / 60.0, title));
    EXPECT_EQ(title, "unchanged");
    EXPECT_TRUE(counter.frame(11.0, title)); // 59 frames in one second
    EXPECT_EQ(title, "QOR 2023 | FPS: 59");
    EXPECT_FALSE(counter.frame(11.5, title));
    EXPECT_TRUE(counter.frame(12.0, title)); // two frames in the second second
    EXPECT_EQ(title, "QOR 2023 | FPS: 2");
}

TEST(FpsCounter, SlowFrameUpdatesAtOnceAndReadsZero) {
    FpsCounter counter("T", 0.0);
    std::string title;
    EXPECT_TRUE(counter.frame(2.5, title));
    EXPECT_EQ(title, "T | FPS: 0");
}
