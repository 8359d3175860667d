/*
 * Tests the camera's angles and matrices. Forward comes from yaw and pitch in degrees: yaw 0 looks
 * along +x and yaw -90 along -z. The view matrix must equal glm::lookAt from the same pose, and
 * the projection must equal glm::perspective from the constructor's field of view, aspect, near
 * and far values. rotate clamps pitch to ±89 degrees, while setPitch stores its value as given.
 * Yaw is kept within one turn. The vector and matrix helpers compare within 1e-5.
 */
#include "game/Camera.h"

#include <glm/gtc/matrix_transform.hpp>
#include <gtest/gtest.h>

#include <cmath>

namespace {

void expectNear(const glm::vec3& actual, const glm::vec3& expected) {
    EXPECT_NEAR(actual.x, expected.x, 1e-5f);
    EXPECT_NEAR(actual.y, expected.y, 1e-5f);
    EXPECT_NEAR(actual.z, expected.z, 1e-5f);
}

// glm matrices are column-major, so actual[c][r] is row r of column c.
void expectNear(const glm::mat4& actual, const glm::mat4& expected) {
    for (int c = 0; c < 4; ++c)
        for (int r = 0; r < 4; ++r)
            EXPECT_NEAR(actual[c][r], expected[c][r], 1e-5f) << "column " << c << " row " << r;
}

} // namespace

TEST(Camera, ForwardFollowsYawAndPitch) {
    struct Case {
        float yaw, pitch;
        glm::vec3 forward;
    };
    // A 45 degree pitch gives cos and sin both equal to halfSqrt2. A -89 degree pitch gives cos 89
    // ≈ 0.01745 along x and -sin 89 ≈ -0.99985 along y.
    const float halfSqrt2 = 0.70710678f;
    const Case cases[] = {
        {0.0f, 0.0f, {1, 0, 0}},
        {-90.0f, 0.0f, {0, 0, -1}},
        {90.0f, 0.0f, {0, 0, 1}},
        {180.0f, 0.0f, {-1, 0, 0}},
        {0.0f, 45.0f, {halfSqrt2, halfSqrt2, 0}},
        {0.0f, -89.0f, {0.0174524f, -0.9998477f, 0}},
    };
    for (const Case& c : cases) {
        Camera camera(60.0f, 1280.0f / 768.0f, 0.1f, 100.0f);
        camera.setYaw(c.yaw);
        camera.setPitch(c.pitch);
        SCOPED_TRACE(testing::Message() << "yaw " << c.yaw << " pitch " << c.pitch);
        expectNear(camera.getForward(), c.forward);
    }
}

TEST(Camera, NewCameraLooksAlongPlusXFromItsDefaultEye) {
    Camera camera(60.0f, 1.5f, 0.1f, 100.0f);
    const glm::vec3 eye(0.0f, 1.0f, 5.0f);
    expectNear(camera.getPosition(), eye);
    expectNear(camera.getViewMatrix(), glm::lookAt(eye, eye + glm::vec3(1, 0, 0), glm::vec3(0, 1, 0)));
    expectNear(camera.getProjectionMatrix(), glm::perspective(glm::radians(60.0f), 1.5f, 0.1f, 100.0f));
}

TEST(Camera, ViewEqualsLookAtFromAnyPose) {
    Camera camera(60.0f, 1.5f, 0.1f, 100.0f);
    camera.setYaw(-37.0f);
    camera.setPitch(20.0f);
    camera.setPosition({-19.5f, 3.0f, 0.0f});
    const glm::vec3 forward = camera.getForward();
    // The expected up vector is rebuilt from forward and world up. This shows the view matrix
    // keeps the camera's roll at zero for any yaw and pitch.
    const glm::vec3 right = glm::normalize(glm::cross(forward, glm::vec3(0, 1, 0)));
    const glm::vec3 up = glm::normalize(glm::cross(right, forward));
    expectNear(camera.getViewMatrix(), glm::lookAt(camera.getPosition(), camera.getPosition() + forward, up));
}

TEST(Camera, RotateClampsPitchAndKeepsYawInOneTurn) {
    Camera camera(60.0f, 1.5f, 0.1f, 100.0f);
    // A positive vertical offset lowers the pitch. 10000 is far past the clamp in either
    // direction.
    camera.rotate(0.0f, 10000.0f); // mouse far down: look down
    EXPECT_EQ(camera.getPitch(), -89.0f);
    camera.rotate(0.0f, -10000.0f);
    EXPECT_EQ(camera.getPitch(), 89.0f);

    camera.setPitch(120.0f); // stored unclamped until the next rotate
    EXPECT_EQ(camera.getPitch(), 120.0f);
    camera.rotate(0.0f, 0.0f);
    EXPECT_EQ(camera.getPitch(), 89.0f);

    Camera turning(60.0f, 1.5f, 0.1f, 100.0f);
    for (int i = 0; i < 40; ++i)
        turning.rotate(100.0f, 0.0f); // 10 degrees each
    EXPECT_NEAR(turning.getYaw(), 40.0f, 1e-3f) << "400 degrees is 40";
    Camera reference(60.0f, 1.5f, 0.1f, 100.0f);
    reference.setYaw(40.0f);
    expectNear(turning.getViewMatrix(), reference.getViewMatrix());
}

// A player who keeps turning one way: the angle stays in one turn, so a small mouse step is as
// large after a million turns as at the start (an unbounded float loses it: at 265,568 degrees a
// 0.1 degree step came out 0.014 degrees short, past 17 million degrees it vanished).
TEST(Camera, SmallStepsKeepTheirSizeHoweverFarTheViewHasTurned) {
    Camera camera(60.0f, 1.5f, 0.1f, 100.0f);
    for (int i = 0; i < 1000000; ++i)
        camera.turn(359.0f, 0.0f);
    EXPECT_GE(camera.getYaw(), -180.0f);
    EXPECT_LE(camera.getYaw(), 180.0f);
    for (float far : {265568.0f, 17.0e6f, -3.0e7f}) {
        camera.setYaw(far);
        const float before = camera.getYaw();
        EXPECT_GE(before, -180.0f) << far;
        EXPECT_LE(before, 180.0f) << far;
        // The remainder by 360 is near zero only when the wrapped yaw points the same way as the
        // far angle, for example 265568 wraps to 248.
        EXPECT_NEAR(std::remainder(before - far, 360.0f), 0.0f, 1e-3f) << "the same direction as " << far;
        camera.rotate(1.0f, 0.0f); // one pixel: 0.1 degrees
        // One unit of offset must add 0.1 degrees to within 1e-5, whatever angle was set before.
        EXPECT_NEAR(std::remainder(camera.getYaw() - before, 360.0f), 0.1f, 1e-5f) << far;
    }
    camera.setYaw(-90.0f);
    EXPECT_EQ(camera.getYaw(), -90.0f) << "an angle in range is kept exactly";
}

TEST(Camera, SetProjectionReplacesOnlyTheProjection) {
    Camera camera(90.0f, 1.0f, 0.5f, 50.0f);
    camera.setYaw(12.0f);
    camera.setPitch(-7.0f);
    camera.setPosition({1, 2, 3});
    const glm::mat4 viewBefore = camera.getViewMatrix();
    const glm::mat4 wide = glm::perspective(glm::radians(60.0f), 16.0f / 9.0f, 0.1f, 100.0f);
    camera.setProjection(wide);
    // Exact equality shows the matrix is stored as given, not rebuilt from the constructor's
    // values.
    EXPECT_EQ(camera.getProjectionMatrix(), wide);
    expectNear(camera.getViewMatrix(), viewBefore);
    EXPECT_EQ(camera.getYaw(), 12.0f);
    EXPECT_EQ(camera.getPitch(), -7.0f);
}
