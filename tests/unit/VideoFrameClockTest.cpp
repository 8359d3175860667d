#include "game/VideoFrameClock.h"

#include <gtest/gtest.h>

TEST(VideoFrameClock, SixtyUpdatesPerSecondShowTwentyFourFramesPerSecond) {
    VideoFrameClock clock(24);
    const std::size_t frameCount = 1000; // large enough not to wrap
    int changes = 0;
    int changesInFirstFive = 0;
    for (int update = 1; update <= 600; ++update) { // 10 s of game time
        const std::size_t before = clock.getCurrentFrame();
        clock.update(1.0f / 60.0f, frameCount);
        const std::size_t step = clock.getCurrentFrame() - before;
        ASSERT_LE(step, 1u) << "update " << update;
        changes += static_cast<int>(step);
        if (update <= 5)
            changesInFirstFive += static_cast<int>(step);
    }
    // 2 of every 5 updates change the frame; single-precision sums may shift one change across the end.
    EXPECT_NEAR(changes, 240, 1);
    EXPECT_EQ(changesInFirstFive, 2);
}

TEST(VideoFrameClock, StallIsWorkedOffOneFramePerUpdate) {
    VideoFrameClock clock(24);
    const float frameDuration = 1.0f / 24.0f;
    clock.update(1.0f, 120);
    EXPECT_EQ(clock.getCurrentFrame(), 1u);
    EXPECT_NEAR(clock.getElapsed(), 1.0f - frameDuration, 1e-6f);

    // Tiny later updates each change the frame until the backlog drops below one frame duration.
    int extraChanges = 0;
    while (clock.getElapsed() + 1e-4f >= frameDuration) {
        const std::size_t before = clock.getCurrentFrame();
        clock.update(1e-4f, 120);
        ASSERT_EQ(clock.getCurrentFrame(), before + 1);
        ++extraChanges;
    }
    EXPECT_EQ(extraChanges, 23);
    EXPECT_LT(clock.getElapsed(), frameDuration);
}

TEST(VideoFrameClock, LoopsFromLastFrameToFirst) {
    VideoFrameClock clock(24);
    for (int i = 0; i < 119; ++i)
        clock.update(1.0f / 24.0f + 1e-5f, 120);
    EXPECT_EQ(clock.getCurrentFrame(), 119u);
    clock.update(1.0f / 24.0f, 120);
    EXPECT_EQ(clock.getCurrentFrame(), 0u);
}

TEST(VideoFrameClock, WithoutFramesStaysOnFrameZero) {
    VideoFrameClock clock(24);
    for (float deltaTime : {1.0f / 60.0f, 1.0f, 5.0f}) {
        clock.update(deltaTime, 0);
        EXPECT_EQ(clock.getCurrentFrame(), 0u);
    }
}
