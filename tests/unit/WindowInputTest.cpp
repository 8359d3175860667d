// What the window's callbacks record, handed to the window input as GLFW would, without a window.

#include "app/WindowInput.h"

#include <gtest/gtest.h>

// Only a left-button press counts: releases, repeats and the other buttons are dropped.
// takeLeftClicks returns the presses gathered since the last take and starts again from zero, so
// two presses with a release between them give 2 and the next take gives 0.
TEST(WindowInput, RecordsLeftPressesOnly) {
    WindowInput input(DrawOptions{}, 1280, 768);
    input.recordMouseButton(GLFW_MOUSE_BUTTON_LEFT, GLFW_RELEASE);
    input.recordMouseButton(GLFW_MOUSE_BUTTON_RIGHT, GLFW_PRESS);
    input.recordMouseButton(GLFW_MOUSE_BUTTON_MIDDLE, GLFW_PRESS);
    input.recordMouseButton(GLFW_MOUSE_BUTTON_LEFT, GLFW_REPEAT);
    EXPECT_EQ(input.takeLeftClicks(), 0);
    input.recordMouseButton(GLFW_MOUSE_BUTTON_LEFT, GLFW_PRESS);
    input.recordMouseButton(GLFW_MOUSE_BUTTON_LEFT, GLFW_RELEASE);
    input.recordMouseButton(GLFW_MOUSE_BUTTON_LEFT, GLFW_PRESS);
    EXPECT_EQ(input.takeLeftClicks(), 2);
    EXPECT_EQ(input.takeLeftClicks(), 0) << "each click is taken once";
}

// Pause and restart are asked for on a key's release, not on its press or repeat, so the first
// take sees nothing. Two P releases give two pause toggles, while restart is only a flag.
TEST(WindowInput, KeysAskForPlayChangesOnReleaseAndTheFocusHasTheLastWord) {
    WindowInput input(DrawOptions{}, 1280, 768);
    input.recordKey(GLFW_KEY_P, GLFW_PRESS);
    input.recordKey(GLFW_KEY_P, GLFW_REPEAT);
    input.recordKey(GLFW_KEY_R, GLFW_PRESS);
    PlayControl::Requests requests = input.takePlayRequests();
    EXPECT_EQ(requests.pauseToggles, 0);
    EXPECT_FALSE(requests.restart);

    input.recordKey(GLFW_KEY_P, GLFW_RELEASE);
    input.recordKey(GLFW_KEY_P, GLFW_RELEASE);
    input.recordKey(GLFW_KEY_R, GLFW_RELEASE);
    input.recordFocus(false);
    requests = input.takePlayRequests();
    EXPECT_EQ(requests.pauseToggles, 2);
    EXPECT_TRUE(requests.restart);
    EXPECT_TRUE(requests.focusLost);
    EXPECT_FALSE(requests.padStart) << "the pad's Start is the loop's to add";

    // The focus taken is the last one recorded before the take, so losing focus and getting it
    // back within one poll reports no loss.
    input.recordFocus(false);
    input.recordFocus(true);
    requests = input.takePlayRequests();
    EXPECT_FALSE(requests.focusLost) << "lost and back within one poll";
    EXPECT_EQ(requests.pauseToggles, 0) << "each request is taken once";
    EXPECT_FALSE(requests.restart);
}
