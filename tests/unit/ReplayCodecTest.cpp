// The replay file's bytes: every number a session was given comes back bit for bit, the window's
// rounded numbers take the short form, and every broken or hostile file is refused with what is wrong
// with it, without a crash or a read past its end (the fuzz target runs the same reader at random).

#include "game/ReplayCodec.h"
#include "game/LevelLayout.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <string>
#include <vector>

namespace {

// Copies the float's bytes into an integer, so a comparison sees the exact representation, sign of
// zero and NaN payload included.
std::uint32_t bits(float value) {
    std::uint32_t b = 0;
    std::memcpy(&b, &value, sizeof b);
    return b;
}

// Compares by bits, so that -0 and 0, or two NaNs, are told apart as the session would see them.
void expectSameBits(const glm::vec2& a, const glm::vec2& b, const std::string& what) {
    EXPECT_EQ(bits(a.x), bits(b.x)) << what << ".x: " << a.x << " vs " << b.x;
    EXPECT_EQ(bits(a.y), bits(b.y)) << what << ".y: " << a.y << " vs " << b.y;
}

// A pass with the given time, walk and look; every other input keeps its default.
RecordedPass pass(float passTime, const glm::vec2& walk = glm::vec2(0.0f),
                  const glm::vec2& look = glm::vec2(0.0f)) {
    RecordedPass p;
    p.passTime = passTime;
    p.input.walk = walk;
    p.input.look = look;
    return p;
}

// A small valid replay: a setup unlike the defaults in every field, marks, checks and a few passes.
Replay sample() {
    Replay replay;
    SessionSetup& s = replay.setup;
    s.keySpot = 2;
    s.playerStart = {-19.5f, 2.0f, 0.25f};
    s.flags.crateHintShown = true;
    s.fov = 75.5f;
    s.nearPlane = 0.05f;
    s.farPlane = 120.0f;
    s.viewWidth = 1920;
    s.viewHeight = 1080;
    s.yaw = -33.3f;
    s.pitch = 12.0f;
    s.clockStart = 1234.567f;
    s.videoFrames = 96;
    s.videoFramesPerSecond = 30;
    s.countdown = false;
    // The top bit is set, so randomStart only comes back if all 64 bits survive.
    s.randomStart = 0xfedcba9876543210ull;
    replay.marks.keyTaken = 12.5f;
    replay.marks.won = 40.25f;
    // Each check is a pass number, a digest, a position and a played time; the second digest is
    // the largest 64-bit value and falls on pass 45, the last one.
    replay.checks = {{30, 0x0123456789abcdefull, {1.0f, 0.76f, -2.0f}, 0.5f},
                     {45, 0xffffffffffffffffull, {-3.0f, 1.5f, 7.125f}, 0.75f}};
    // Exactly 45 passes, so a check at pass 45 is valid and one at pass 46 is refused further
    // down.
    for (int i = 0; i < 45; ++i)
        replay.passes.push_back(pass(1.0f / 60.0f, glm::vec2(0.0f, 1.0f)));
    return replay;
}

std::string encoded(const Replay& replay) {
    return ReplayCodec::encode(replay);
}

std::string decodeProblem(const std::string& bytes) {
    Replay replay;
    return ReplayCodec::decode(bytes, replay);
}

void appendVarint(std::string& bytes, std::uint64_t v) {
    for (; v >= 0x80u; v >>= 7u)
        bytes.push_back(static_cast<char>(v | 0x80u));
    bytes.push_back(static_cast<char>(v));
}

} // namespace

TEST(ReplayCodec, EveryNumberASessionWasGivenComesBackBitForBit) {
    Replay replay = sample();
    // The window's rounded numbers, a stick's in-between ones, a test's exact aim, the odd floats.
    FrameInput window;
    window.walk = {1.0f, -1.0f};
    window.look = {37.0f * 0.1f, -2.0f * 0.1f};
    glm::vec2 carry(0.0f);
    // quantise rounds the look to the window's step and keeps in carry what was rounded off, for
    // the next pass.
    ReplayCodec::quantise(window, carry);
    // Pass times are rounded to steps of 0.1 ms, so 0.016734 becomes 0.0167.
    const float windowTime = ReplayCodec::quantisePassTime(0.016734f);
    replay.passes.push_back({window, windowTime});
    replay.passes.push_back({window, ReplayCodec::quantisePassTime(0.0171f)});
    FrameInput stick;
    stick.walk = {0.371f, -0.9999f};
    stick.turn = {123.456f, -7.0e-3f};
    stick.jump = true;
    stick.clicks = 3;
    replay.passes.push_back({stick, 1.0f / 144.0f});
    FrameInput odd;
    // Minus zero and the smallest denormal check that look values keep their sign and tiny values
    // exactly instead of being rounded.
    odd.look = {-0.0f, std::numeric_limits<float>::denorm_min()};
    // aim is optional; this one is an arbitrary angle with a pitch just above -90, inside the
    // range that the 91 case below falls outside.
    odd.aim = glm::vec2(std::atan2(0.3f, -0.7f) * 57.29578f, -89.999f);
    replay.passes.push_back({odd, 59.99f});
    // A pass time of the smallest denormal also comes back exactly; only quantisePassTime lifts
    // tiny times.
    replay.passes.push_back({FrameInput{}, std::numeric_limits<float>::denorm_min()});
    replay.passes.push_back({FrameInput{}, 0.4f});

    const std::string bytes = encoded(replay);
    Replay back;
    // decode returns an empty string on success, otherwise the problem it found.
    ASSERT_EQ(ReplayCodec::decode(bytes, back), "");

    const SessionSetup &a = replay.setup, &b = back.setup;
    EXPECT_EQ(b.keySpot, a.keySpot);
    EXPECT_EQ(b.playerStart, a.playerStart);
    EXPECT_EQ(b.flags, a.flags);
    EXPECT_EQ(bits(b.fov), bits(a.fov));
    EXPECT_EQ(bits(b.nearPlane), bits(a.nearPlane));
    EXPECT_EQ(bits(b.farPlane), bits(a.farPlane));
    EXPECT_EQ(b.viewWidth, a.viewWidth);
    EXPECT_EQ(b.viewHeight, a.viewHeight);
    EXPECT_EQ(bits(b.yaw), bits(a.yaw));
    EXPECT_EQ(bits(b.pitch), bits(a.pitch));
    EXPECT_EQ(bits(b.clockStart), bits(a.clockStart));
    EXPECT_EQ(b.videoFrames, a.videoFrames);
    EXPECT_EQ(b.videoFramesPerSecond, a.videoFramesPerSecond);
    EXPECT_EQ(b.countdown, a.countdown);
    EXPECT_EQ(b.randomStart, a.randomStart);

    EXPECT_EQ(back.marks.keyTaken, replay.marks.keyTaken);
    EXPECT_FALSE(back.marks.doorOpening);
    EXPECT_EQ(back.marks.won, replay.marks.won);
    EXPECT_FALSE(back.marks.lost);

    ASSERT_EQ(back.checks.size(), replay.checks.size());
    for (std::size_t i = 0; i < back.checks.size(); ++i) {
        EXPECT_EQ(back.checks[i].pass, replay.checks[i].pass);
        EXPECT_EQ(back.checks[i].digest, replay.checks[i].digest);
        EXPECT_EQ(back.checks[i].position, replay.checks[i].position);
        EXPECT_EQ(bits(back.checks[i].played), bits(replay.checks[i].played));
    }

    ASSERT_EQ(back.passes.size(), replay.passes.size());
    for (std::size_t i = 0; i < back.passes.size(); ++i) {
        const std::string at = "pass " + std::to_string(i + 1);
        const FrameInput &in = replay.passes[i].input, &out = back.passes[i].input;
        EXPECT_EQ(bits(back.passes[i].passTime), bits(replay.passes[i].passTime)) << at;
        expectSameBits(out.walk, in.walk, at + " walk");
        expectSameBits(out.look, in.look, at + " look");
        expectSameBits(out.turn, in.turn, at + " turn");
        EXPECT_EQ(out.jump, in.jump) << at;
        EXPECT_EQ(out.clicks, in.clicks) << at;
        ASSERT_EQ(out.aim.has_value(), in.aim.has_value()) << at;
        if (in.aim)
            expectSameBits(*out.aim, *in.aim, at + " aim");
    }
    // Decoded and encoded again, the replay gives the same bytes, so no field is lost or changed
    // on the way.
    EXPECT_EQ(encoded(back), bytes) << "written again, the same bytes";
}

// The window rounds its numbers before the session sees them; rounded, they take the short form: a pass
// of a player turning the mouse at a steady frame rate costs a few bytes, not the raw floats' 17.
TEST(ReplayCodec, TheWindowsRoundedPassesTakeTheShortForm) {
    Replay replay = sample();
    replay.passes.clear();
    std::string before = encoded(replay);
    glm::vec2 carry(0.0f);
    for (int i = 0; i < 600; ++i) {
        FrameInput input;
        input.walk = {0.0f, 1.0f};
        // Look cycles through multiples of 0.15, from -0.9 to 0.9 across and -0.3 to 0.3 up and
        // down, and the pass time varies by up to 3.9e-4 s around 1/60.
        input.look = glm::vec2(static_cast<float>(i % 13 - 6), static_cast<float>(i % 5 - 2)) * 0.15f;
        ReplayCodec::quantise(input, carry);
        replay.passes.push_back({input, ReplayCodec::quantisePassTime(1.0f / 60.0f + (i % 7 - 3) * 1.3e-4f)});
    }
    // The cost per pass is how much the file grew over the same replay with no passes, divided by
    // the 600 passes.
    const std::size_t perPass = (encoded(replay).size() - before.size()) / replay.passes.size();
    EXPECT_LE(perPass, 6u);

    EXPECT_FLOAT_EQ(ReplayCodec::quantisePassTime(0.0166667f), 0.0167f);
    // A time far below one 0.1 ms step still rounds up rather than to zero.
    EXPECT_GT(ReplayCodec::quantisePassTime(1.0e-7f), 0.0f) << "a pass never rounds to nothing";
    // NaN is not rounded away but passed on, so the session can refuse it.
    EXPECT_TRUE(std::isnan(ReplayCodec::quantisePassTime(std::nanf("")))) << "the session refuses it";
    // The rounding loses nothing over the passes: the view turns as far as the mouse moved.
    glm::vec2 turned(0.0f);
    carry = glm::vec2(0.0f);
    for (int i = 0; i < 1000; ++i) {
        FrameInput input;
        input.look = {0.1f, -0.03f};
        ReplayCodec::quantise(input, carry);
        // After quantise each look is a whole number of 1/256 steps.
        EXPECT_EQ(std::fmod(input.look.x * 256.0f, 1.0f), 0.0f);
        turned += input.look;
    }
    // 1000 passes of 0.1 each round differently, yet with the carry the total stays within one
    // step of 100.
    EXPECT_NEAR(turned.x, 100.0f, ReplayCodec::kLookStep);
    EXPECT_NEAR(turned.y, -30.0f, ReplayCodec::kLookStep);
}

TEST(ReplayCodec, BrokenAndHostileFilesAreRefusedWithWhatIsWrong) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    const std::string good = encoded(sample());
    ASSERT_EQ(decodeProblem(good), "");

    // The bytes up to the check count: a file with no checks and no passes ends with two zero counts.
    Replay bare = sample();
    bare.checks.clear();
    bare.passes.clear();
    const std::string bareBytes = encoded(bare);
    // In the bare file the check count and the pass count are zeros, one byte each, and come last;
    // dropping them leaves the head onto which withCounts writes new counts and a body.
    const std::string head = bareBytes.substr(0, bareBytes.size() - 2);
    auto withCounts = [&head](std::uint64_t checks, std::uint64_t passes, const std::string& rest) {
        std::string bytes = head;
        appendVarint(bytes, checks);
        appendVarint(bytes, passes);
        return bytes + rest;
    };
    // Two checks, the second `step` passes after the first, and 100 passes.
    auto withChecks = [&withCounts](std::uint64_t step) {
        std::string checks;
        appendVarint(checks, 30);
        // Each check here is its pass number followed by 24 zero bytes for the digest, the
        // position and the played time; the second check's pass number is written as its distance
        // from the first.
        checks += std::string(24, '\0');
        appendVarint(checks, step);
        checks += std::string(24, '\0');
        std::string bytes = withCounts(2, 0, "");
        // withCounts(2, 0, "") ends in the two one-byte counts; they are cut off so that the check
        // count, the checks and then the pass count can go back in that order.
        bytes.erase(bytes.size() - 2); // the counts go back in with the checks between them
        appendVarint(bytes, 2);
        bytes += checks;
        appendVarint(bytes, 100);
        // The first pass gives its time (167 steps of 0.1 ms), the others repeat it.
        return bytes + "\x40\x9c\x05" + std::string(99, '\0');
    };
    // With step 70 the second check lands on pass 100, the last one, so the file decodes; the
    // broken cases below differ from it only in step.
    ASSERT_EQ(decodeProblem(withChecks(70)), "") << "the fixture reads as it is";
    // withSetup and withPass change one field of the sample and encode it, so the encoder itself
    // writes the values that decode must refuse.
    auto withSetup = [](auto change) {
        Replay replay = sample();
        change(replay.setup);
        return encoded(replay);
    };
    auto withPass = [](const RecordedPass& p) {
        Replay replay = sample();
        // Index 20 is pass 21 in the problem messages, which count passes from 1.
        replay.passes[20] = p;
        return encoded(replay);
    };
    std::string version = good;
    // Byte 8 follows the 8-byte name and holds the format number; 2 makes the file claim a later
    // format.
    version[8] = 2;
    FrameInput nanLook;
    nanLook.look = {nan, 0.0f};
    FrameInput farAim;
    farAim.aim = glm::vec2(0.0f, 91.0f);
    FrameInput manyClicks;
    manyClicks.clicks = 65;

    struct Case {
        const char* name;
        std::string bytes;
        std::string problem;
    };
    // The counts are checked against the bytes left before anything is read: 3 checks need at
    // least 75 bytes, but only the 70 zeros and the pass count's byte, 71 in all, follow; 50
    // passes need at least one byte each. A step of ~9 wraps the second check round to pass 20,
    // before 30, and twelve 0xff bytes make a varint that never ends.
    const Case cases[] = {
        {"empty", "", "it is empty"},
        {"another file", "P3\n1 1\n255\n0 0 0\n", "it is not a replay of this game"},
        {"too short for the name", "VEXA", "it is not a replay of this game"},
        {"a later format", version, "it is a replay of format 2; this game plays format 1"},
        {"key spot 7", withSetup([](SessionSetup& s) { s.keySpot = 7; }),
         "its key spot is 7; the level has 4"},
        {"start far outside", withSetup([](SessionSetup& s) {
             // Far outside the level on x while the other two coordinates stay in range.
             s.playerStart = {1000.0f, 2.0f, 0.0f};
         }),
         "its start (1000, 2, 0) lies outside the level"},
        {"start not a number", withSetup([](SessionSetup& s) { s.playerStart.y = std::nanf(""); }),
         "its start (-19.5, nan, 0.25) lies outside the level"},
        {"no view", withSetup([](SessionSetup& s) { s.viewHeight = 0; }),
         "its view is not one a window can have"},
        {"a field of view of NaN", withSetup([](SessionSetup& s) { s.fov = std::nanf(""); }),
         "its view is not one a window can have"},
        {"video at 0 frames per second", withSetup([](SessionSetup& s) { s.videoFramesPerSecond = 0; }),
         "its clocks are out of range"},
        {"a billion checks", withCounts(1000000000, 0, ""),
         "it claims 1000000000 checks, more than a replay may have"},
        {"more checks than bytes", withCounts(3, 0, std::string(70, '\0')),
         "it is cut short: it claims 3 checks in 71 bytes"},
        {"a huge pass count", withCounts(0, 0xffffffffffffull, std::string(100, '\0')),
         "it claims 281474976710655 passes, more than a replay may have"},
        {"more passes than bytes", withCounts(0, 50, std::string(49, '\0')),
         "it is cut short: it claims 50 passes in 49 bytes"},
        {"a check before the one before, counted round", withChecks(~std::uint64_t{9}),
         "check 2 is not after the one before"},
        {"a check not after the one before", withChecks(0), "check 2 is not after the one before"},
        {"a never-ending varint", head + std::string(12, '\xff'), "it is cut short"},
        {"a check beyond the passes",
         [&] {
             Replay r = sample();
             // One past the 45 passes the sample has.
             r.checks.back().pass = 46;
             return encoded(r);
         }(),
         "a check follows pass 46 of 45"},
        {"a NaN pass time", withPass(pass(nan)), "pass 21: the pass time is not a number"},
        {"an infinite pass time", withPass(pass(inf)), "pass 21: the pass time is infinite"},
        {"a negative pass time", withPass(pass(-0.01f)), "pass 21: the pass time is negative"},
        {"a zero pass time", withPass(pass(0.0f)), "pass 21: the pass time is zero"},
        {"an hour in one pass", withPass(pass(3600.0f)), "pass 21: the pass time is longer than a minute"},
        {"passes of a minute for over an hour",
         [] {
             Replay r = sample();
             // Each pass is under a minute, but 61 of them last 3629.5 s, over an hour.
             r.passes.assign(61, pass(59.5f));
             return encoded(r);
         }(),
         "its passes last longer than an hour"},
        {"a NaN look", withPass({nanLook, 0.01f}), "pass 21: an input is not a finite number"},
        {"an infinite walk", withPass(pass(0.01f, {inf, 0.0f})), "pass 21: an input is not a finite number"},
        {"walking at twice the speed", withPass(pass(0.01f, {0.0f, 2.0f})),
         "pass 21: an input is out of range"},
        {"aimed past straight up", withPass({farAim, 0.01f}), "pass 21: an input is out of range"},
        {"65 clicks in one pass", withPass({manyClicks, 0.01f}), "pass 21: it has 65 clicks"},
        {"bytes after the end", good + "xyz", "it has 3 bytes after its end"},
        {"larger than 16 MB", good + std::string(ReplayCodec::kMaxBytes, '\0'), "it is larger than 16 MB"},
    };
    // Decoding into a replay that already holds the sample: a refused file must leave it as it
    // was, which re-encoding it shows.
    for (const Case& c : cases) {
        Replay untouched = sample();
        const std::string before = encoded(untouched);
        EXPECT_EQ(ReplayCodec::decode(c.bytes, untouched), c.problem) << c.name;
        EXPECT_EQ(encoded(untouched), before) << c.name << ": a refused file changes nothing";
    }

    // A file cut anywhere is refused as such (or, within its name, as not a replay at all).
    for (std::size_t length = 1; length < good.size(); ++length) {
        // Every cut of a good file: one shorter than the 8-byte name is not a replay at all; any
        // longer cut must give a message that begins "it is cut short", which rfind at position 0
        // checks while letting detail follow.
        const std::string problem = decodeProblem(good.substr(0, length));
        if (length < 8)
            EXPECT_EQ(problem, "it is not a replay of this game") << length;
        else
            EXPECT_EQ(problem.rfind("it is cut short", 0), 0u) << length << ": " << problem;
    }
}
