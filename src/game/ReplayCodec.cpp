/*
 * Turns a Replay into bytes and back: eight magic bytes and a version, the fixed-width setup, a
 * mark bitmask with the marks it names, the checks with pass numbers stored as gaps, then the
 * passes, each a flag byte followed by only the fields the flag names. Walk, turn and pass time
 * are written only when they changed since the previous pass; look values and pass times go as
 * zigzag varint grid steps when they lie exactly on the grid, else as raw float bits behind a tag
 * of 1. Decode checks each part, refuses counts the remaining bytes cannot hold before allocating,
 * and replaces the caller's replay only on success. quantise and quantisePassTime put live input
 * onto those grids so recorded passes take the short form.
 */
#include "game/ReplayCodec.h"

#include "game/LevelLayout.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <sstream>

namespace {

constexpr char kMagic[8] = {'V', 'E', 'X', 'A', 'R', 'P', 'L', 'Y'};

// The bit values are part of the file format; writePass and readPass handle the fields in the same
// order, which is not the order of the bits.
enum PassFlag : std::uint8_t {
    kWalk = 1u << 0u, // walk changed since the previous pass
    kJump = 1u << 1u, // jump held
    kClicks = 1u << 2u,
    kLookX = 1u << 3u, // look.x is not (positive) zero
    kTurn = 1u << 4u,  // turn changed since the previous pass
    kAim = 1u << 5u,
    kTime = 1u << 6u,  // the pass time changed since the previous pass
    kLookY = 1u << 7u, // look.y is not (positive) zero: the mouse moves sideways far more often
};

// The marks follow the mask byte in this bit order.
enum MarkFlag : std::uint8_t { kKeyTaken = 1u, kDoorOpening = 2u, kWon = 4u, kLost = 8u };

// The setup's flags, one bit each.
enum StateFlag : std::uint8_t {
    // Six bits in all; readSetup refuses a byte with any other bit set.
    kKeyCollected = 1u,
    kDoorOpeningFlag = 2u,
    kDoorOpen = 4u,
    kCrateHint = 8u,
    kGameWon = 16u,
    kGameLost = 32u,
};

// memcpy copies the float's bits as they are, so -0.0 and each NaN keep their own patterns.
std::uint32_t bitsOf(float value) {
    std::uint32_t bits = 0;
    std::memcpy(&bits, &value, sizeof bits);
    return bits;
}

float floatOf(std::uint32_t bits) {
    float value = 0.0f;
    std::memcpy(&value, &bits, sizeof value);
    return value;
}

// Bitwise comparison: 0.0 and -0.0 differ, so a look of -0.0 is written rather than left out as
// zero.
bool same(float a, float b) {
    return bitsOf(a) == bitsOf(b);
}

bool same(const glm::vec2& a, const glm::vec2& b) {
    return same(a.x, b.x) && same(a.y, b.y);
}

// Maps small signed numbers to small unsigned ones: 0 to 0, -1 to 1, 1 to 2, -2 to 3; value >> 63
// is all ones for a negative value and zero otherwise.
std::uint64_t zigzag(std::int64_t value) {
    return (static_cast<std::uint64_t>(value) << 1u) ^ static_cast<std::uint64_t>(value >> 63);
}

// Example: 3 gives 1 ^ -1 = -2.
std::int64_t unzigzag(std::uint64_t value) {
    return static_cast<std::int64_t>(value >> 1u) ^ -static_cast<std::int64_t>(value & 1u);
}

// A number on the look's grid, as the decoder rebuilds it.
float lookFromSteps(std::int64_t steps) {
    return static_cast<float>(steps) * ReplayCodec::kLookStep;
}

float timeFromSteps(std::int64_t steps) {
    return static_cast<float>(steps) / ReplayCodec::kTimeStepsPerSecond;
}

// Steps within this are exact in a float and cost at most four varint bytes.
constexpr double kMostSteps = 1 << 24;

// Appends little-endian bytes to bytes; lastTimeSteps makes time() depend on the earlier calls, so
// all passes must go through one Writer in order.
class Writer {
  public:
    void u8(std::uint8_t v) { bytes.push_back(static_cast<char>(v)); }
    void u16(std::uint16_t v) {
        u8(static_cast<std::uint8_t>(v));
        u8(static_cast<std::uint8_t>(v >> 8u));
    }
    void u32(std::uint32_t v) {
        for (int i = 0; i < 4; ++i)
            u8(static_cast<std::uint8_t>(v >> (8 * i)));
    }
    void u64(std::uint64_t v) {
        u32(static_cast<std::uint32_t>(v));
        u32(static_cast<std::uint32_t>(v >> 32u));
    }
    void f32(float v) { u32(bitsOf(v)); }
    void vec3(const glm::vec3& v) {
        f32(v.x);
        f32(v.y);
        f32(v.z);
    }
    // Seven bits per byte, lowest first, with the high bit set on every byte but the last: 300
    // becomes 0xAC 0x02.
    void varint(std::uint64_t v) {
        while (v >= 0x80u) {
            u8(static_cast<std::uint8_t>(v | 0x80u));
            v >>= 7u;
        }
        u8(static_cast<std::uint8_t>(v));
    }
    // A number of the look's kind: its steps when it lies on the grid (an even tag), else its bits.
    void look(float v) {
        // Dividing in double keeps the whole-number test from being rounded away in float.
        const double steps = static_cast<double>(v) / ReplayCodec::kLookStep;
        // The rebuilt value must match bit for bit; -0.0 fails this, since zero steps rebuild
        // +0.0, and so is written raw.
        if (std::fabs(steps) < kMostSteps && std::nearbyint(steps) == steps &&
            same(lookFromSteps(static_cast<std::int64_t>(steps)), v)) {
            // The tag's low bit is 0 for grid steps: -3 steps zigzag to 5, tag 10, one byte.
            varint(zigzag(static_cast<std::int64_t>(steps)) << 1u);
            return;
        }
        // A single byte 1 is the varint 1, the tag Reader takes for raw bits.
        u8(1);
        f32(v);
    }
    void look(const glm::vec2& v) {
        look(v.x);
        look(v.y);
    }
    // A pass time: on the grid, the change of its steps from the last one on the grid.
    void time(float v) {
        // Unlike look, the time is rounded to the nearest step first and accepted only if that
        // step rebuilds it exactly.
        const double steps = std::nearbyint(static_cast<double>(v) * ReplayCodec::kTimeStepsPerSecond);
        if (std::fabs(steps) < kMostSteps && same(timeFromSteps(static_cast<std::int64_t>(steps)), v)) {
            const auto whole = static_cast<std::int64_t>(steps);
            // Only the change from the last grid time is written, so an unchanged run costs one
            // byte per change; a raw time leaves lastTimeSteps as it was, as Reader::time does.
            varint(zigzag(whole - lastTimeSteps) << 1u);
            lastTimeSteps = whole;
            return;
        }
        u8(1);
        f32(v);
    }

    std::string bytes;
    std::int64_t lastTimeSteps = 0;
};

// Holds a reference to the bytes, which must outlive it; a read past the end sets failed and
// yields zeros, so callers test cut() once after a group of reads.
class Reader {
  public:
    explicit Reader(const std::string& bytes) : data(bytes) {}

    bool cut() const { return failed; }
    std::size_t left() const { return data.size() - at; }

    std::uint8_t u8() {
        if (at >= data.size()) {
            failed = true;
            return 0;
        }
        return static_cast<std::uint8_t>(data[at++]);
    }
    std::uint16_t u16() {
        const std::uint16_t low = u8();
        // The low byte is read in its own statement so it is read first; the order of operands
        // within one expression is unspecified.
        return static_cast<std::uint16_t>(low | (u8() << 8u));
    }
    std::uint32_t u32() {
        std::uint32_t v = 0;
        for (int i = 0; i < 4; ++i)
            v |= static_cast<std::uint32_t>(u8()) << (8 * i);
        return v;
    }
    std::uint64_t u64() {
        const std::uint64_t low = u32();
        return low | (static_cast<std::uint64_t>(u32()) << 32u);
    }
    float f32() { return floatOf(u32()); }
    glm::vec3 vec3() {
        const float x = f32();
        const float y = f32();
        return {x, y, f32()};
    }
    // At most ten bytes; a longer run of continuation bytes is broken.
    std::uint64_t varint() {
        std::uint64_t v = 0;
        for (int shift = 0; shift < 64; shift += 7) {
            const std::uint8_t byte = u8();
            v |= static_cast<std::uint64_t>(byte & 0x7fu) << shift;
            if (!(byte & 0x80u))
                return v;
        }
        failed = true;
        return 0;
    }
    float look() {
        const std::uint64_t tag = varint();
        if (tag == 1)
            return f32();
        // Any odd tag other than 1 is refused; the step count must be under the grid's range as
        // Writer::look bounds it.
        if (tag & 1u || tag >> 1u >= 2 * static_cast<std::uint64_t>(kMostSteps)) {
            failed = true;
            return 0.0f;
        }
        return lookFromSteps(unzigzag(tag >> 1u));
    }
    glm::vec2 look2() {
        const float x = look();
        return {x, look()};
    }
    float time() {
        const std::uint64_t tag = varint();
        if (tag == 1)
            return f32();
        // A change may span twice the grid's range, from one end to the other; the running total
        // is then checked against the range itself.
        if (tag & 1u || tag >> 1u >= 4 * static_cast<std::uint64_t>(kMostSteps)) {
            failed = true;
            return 0.0f;
        }
        lastTimeSteps += unzigzag(tag >> 1u);
        // With the running total bounded like this, timeFromSteps gets only steps a float holds
        // exactly.
        if (std::llabs(lastTimeSteps) >= static_cast<long long>(kMostSteps)) {
            failed = true;
            return 0.0f;
        }
        return timeFromSteps(lastTimeSteps);
    }

  private:
    // The read position never passes data.size(), so left() cannot underflow.
    const std::string& data;
    std::size_t at = 0;
    bool failed = false;
    std::int64_t lastTimeSteps = 0;
};

bool finite(const glm::vec2& v) {
    return std::isfinite(v.x) && std::isfinite(v.y);
}

bool finite(const glm::vec3& v) {
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}

// Written as <= so that a NaN component fails.
bool within(const glm::vec2& v, float limit) {
    return finite(v) && std::fabs(v.x) <= limit && std::fabs(v.y) <= limit;
}

std::string vectorText(const glm::vec3& v) {
    std::ostringstream out;
    out << '(' << v.x << ", " << v.y << ", " << v.z << ')';
    return out.str();
}

// The field order here must match readSetup's read order exactly.
void writeSetup(Writer& out, const SessionSetup& setup) {
    out.u8(static_cast<std::uint8_t>(setup.keySpot));
    out.vec3(setup.playerStart);
    const GameState& f = setup.flags;
    out.u8(static_cast<std::uint8_t>((f.keyCollected ? kKeyCollected : 0) |
                                     (f.doorOpening ? kDoorOpeningFlag : 0) | (f.doorOpen ? kDoorOpen : 0) |
                                     (f.crateHintShown ? kCrateHint : 0) | (f.gameWon ? kGameWon : 0) |
                                     (f.gameLost ? kGameLost : 0)));
    out.f32(setup.fov);
    out.f32(setup.nearPlane);
    out.f32(setup.farPlane);
    out.u32(static_cast<std::uint32_t>(setup.viewWidth));
    out.u32(static_cast<std::uint32_t>(setup.viewHeight));
    out.f32(setup.yaw);
    out.f32(setup.pitch);
    out.f32(setup.clockStart);
    out.u32(static_cast<std::uint32_t>(setup.videoFrames));
    out.u32(static_cast<std::uint32_t>(setup.videoFramesPerSecond));
    out.u8(setup.countdown ? 1 : 0);
    out.u64(setup.randomStart);
}

// The setup as read, or what is wrong with it.
std::string readSetup(Reader& in, SessionSetup& setup) {
    // Every field is read before anything is checked, so one cut() test covers them all; the order
    // of the tests below decides which fault is reported.
    const std::uint8_t keySpot = in.u8();
    setup.keySpot = keySpot;
    setup.playerStart = in.vec3();
    const std::uint8_t flags = in.u8();
    setup.flags.keyCollected = flags & kKeyCollected;
    setup.flags.doorOpening = flags & kDoorOpeningFlag;
    setup.flags.doorOpen = flags & kDoorOpen;
    setup.flags.crateHintShown = flags & kCrateHint;
    setup.flags.gameWon = flags & kGameWon;
    setup.flags.gameLost = flags & kGameLost;
    setup.fov = in.f32();
    setup.nearPlane = in.f32();
    setup.farPlane = in.f32();
    const std::uint32_t width = in.u32();
    const std::uint32_t height = in.u32();
    setup.yaw = in.f32();
    setup.pitch = in.f32();
    setup.clockStart = in.f32();
    const std::uint32_t videoFrames = in.u32();
    const std::uint32_t framesPerSecond = in.u32();
    const std::uint8_t countdown = in.u8();
    setup.randomStart = in.u64();
    if (in.cut())
        return "it is cut short";
    if (keySpot >= keySpawnPositions.size())
        return "its key spot is " + std::to_string(keySpot) + "; the level has " +
               std::to_string(keySpawnPositions.size());
    const glm::vec3& start = setup.playerStart;
    // The start must lie in the light volume's box, from (-32, -1.5, -32) to (32, 6.5, 32).
    if (!finite(start) || glm::any(glm::lessThan(start, lightVolumeMin)) ||
        glm::any(glm::greaterThan(start, lightVolumeMax)))
        return "its start " + vectorText(start) + " lies outside the level";
    // 0x3f covers the six StateFlag bits; countdown is stored as 0 or 1.
    if (flags & ~0x3fu || countdown > 1)
        return "its setup has flags this game does not know";
    // Each test is negated so that a NaN field fails it.
    if (!(setup.fov > 0.0f && setup.fov < 180.0f) || !(setup.nearPlane > 0.0f) ||
        !(setup.farPlane > setup.nearPlane) || !std::isfinite(setup.farPlane) || width < 1 || width > 65536 ||
        height < 1 || height > 65536 || !(std::fabs(setup.yaw) <= 1.0e6f) ||
        !(std::fabs(setup.pitch) <= 90.0f))
        return "its view is not one a window can have";
    if (!(std::fabs(setup.clockStart) <= 1.0e9f) || videoFrames > 1000000 || framesPerSecond < 1 ||
        framesPerSecond > 1000)
        return "its clocks are out of range";
    // Width and height are at most 65536 here, so they fit in an int.
    setup.viewWidth = static_cast<int>(width);
    setup.viewHeight = static_cast<int>(height);
    setup.videoFrames = videoFrames;
    setup.videoFramesPerSecond = static_cast<int>(framesPerSecond);
    setup.countdown = countdown != 0;
    return "";
}

// Only marks that are set are written; which ones is told by the mask byte written just before
// them.
void writeMark(Writer& out, const std::optional<float>& mark) {
    if (mark)
        out.f32(*mark);
}

// An absent mark reads nothing and passes; a present one must be a finite time of at least zero.
bool readMark(Reader& in, std::uint8_t present, std::uint8_t flag, std::optional<float>& mark) {
    if (!(present & flag))
        return true;
    mark = in.f32();
    return std::isfinite(*mark) && *mark >= 0.0f;
}

// Compares with the previous pass: walk, turn and pass time are written only when their bits
// changed, jump and aim only set a flag or add a field, and a look axis of positive zero is left
// out.
void writePass(Writer& out, const RecordedPass& pass, const RecordedPass& previous) {
    const FrameInput& input = pass.input;
    std::uint8_t flags = 0;
    if (!same(input.walk, previous.input.walk))
        flags |= kWalk;
    if (input.jump)
        flags |= kJump;
    if (input.clicks != 0)
        flags |= kClicks;
    if (!same(input.look.x, 0.0f))
        flags |= kLookX;
    if (!same(input.look.y, 0.0f))
        flags |= kLookY;
    if (!same(input.turn, previous.input.turn))
        flags |= kTurn;
    if (input.aim)
        flags |= kAim;
    if (!same(pass.passTime, previous.passTime))
        flags |= kTime;
    out.u8(flags);
    // The fields follow in this order, which readPass must keep: walk, clicks, look x, look y,
    // turn, aim, time.
    if (flags & kWalk)
        out.look(input.walk);
    if (flags & kClicks)
        out.varint(static_cast<std::uint64_t>(input.clicks));
    if (flags & kLookX)
        out.look(input.look.x);
    if (flags & kLookY)
        out.look(input.look.y);
    if (flags & kTurn)
        out.look(input.turn);
    if (flags & kAim)
        out.look(*input.aim);
    if (flags & kTime)
        out.time(pass.passTime);
}

// The pass as read, or what is wrong with it.
std::string readPass(Reader& in, RecordedPass& pass) {
    // Jump, clicks, look and aim belong to this pass alone and are reset here; walk, turn and pass
    // time already hold the previous pass's values, set by decode, and are replaced only when
    // their flag is set.
    const std::uint8_t flags = in.u8();
    FrameInput& input = pass.input;
    input.jump = flags & kJump;
    input.clicks = 0;
    input.look = glm::vec2(0.0f);
    input.aim.reset();
    if (flags & kWalk)
        input.walk = in.look2();
    if (flags & kClicks) {
        const std::uint64_t clicks = in.varint();
        // On a cut read the reason is left empty, so the caller reports the file as cut short
        // rather than the clicks as wrong.
        if (clicks < 1 || clicks > static_cast<std::uint64_t>(ReplayCodec::kMaxClicks))
            return in.cut() ? "" : "it has " + std::to_string(clicks) + " clicks";
        input.clicks = static_cast<int>(clicks);
    }
    if (flags & kLookX)
        input.look.x = in.look();
    if (flags & kLookY)
        input.look.y = in.look();
    if (flags & kTurn)
        input.turn = in.look2();
    if (flags & kAim)
        input.aim = in.look2();
    if (flags & kTime)
        pass.passTime = in.time();
    if (in.cut())
        return "";
    // The session's own test of a pass time comes first, so the replay accepts only times the
    // session would accept.
    if (const char* fault = GameSession::passTimeFault(pass.passTime))
        return fault;
    if (pass.passTime > ReplayCodec::kMaxPassTime)
        return "the pass time is longer than a minute";
    if (!finite(input.walk) || !finite(input.look) || !finite(input.turn) ||
        (input.aim && !finite(*input.aim)))
        return "an input is not a finite number";
    if (!within(input.walk, 1.0f) || !within(input.look, ReplayCodec::kMaxTurn) ||
        !within(input.turn, ReplayCodec::kMaxTurn) ||
        (input.aim && (!(std::fabs(input.aim->x) <= 1.0e6f) || !(std::fabs(input.aim->y) <= 90.0f))))
        return "an input is out of range";
    return "";
}

} // namespace

// The first pass is compared with a default RecordedPass, the same start decode copies its carried
// fields from.
std::string ReplayCodec::encode(const Replay& replay) {
    Writer out;
    out.bytes.reserve(64 + replay.checks.size() * 40 + replay.passes.size() * 4);
    out.bytes.append(kMagic, sizeof kMagic);
    out.u16(kVersion);
    writeSetup(out, replay.setup);

    const ReplayMarks& marks = replay.marks;
    out.u8(static_cast<std::uint8_t>((marks.keyTaken ? kKeyTaken : 0) |
                                     (marks.doorOpening ? kDoorOpening : 0) | (marks.won ? kWon : 0) |
                                     (marks.lost ? kLost : 0)));
    writeMark(out, marks.keyTaken);
    writeMark(out, marks.doorOpening);
    writeMark(out, marks.won);
    writeMark(out, marks.lost);

    // Each check's pass is written as the gap from the one before: passes 10 and 25 become 10 and
    // 15.
    out.varint(replay.checks.size());
    std::uint32_t previousPass = 0;
    for (const ReplayCheck& check : replay.checks) {
        out.varint(check.pass - previousPass);
        previousPass = check.pass;
        out.u64(check.digest);
        out.vec3(check.position);
        out.f32(check.played);
    }

    out.varint(replay.passes.size());
    RecordedPass previous;
    for (const RecordedPass& pass : replay.passes) {
        writePass(out, pass, previous);
        previous = pass;
    }
    return std::move(out.bytes);
}

std::string ReplayCodec::decode(const std::string& bytes, Replay& replay) {
    if (bytes.empty())
        return "it is empty";
    // Size and magic are tested before any Reader exists.
    if (bytes.size() > kMaxBytes)
        return "it is larger than 16 MB";
    if (bytes.size() < sizeof kMagic || std::memcmp(bytes.data(), kMagic, sizeof kMagic) != 0)
        return "it is not a replay of this game";
    Reader in(bytes);
    // Only moves the Reader past the magic, which was already compared.
    for (std::size_t i = 0; i < sizeof kMagic; ++i)
        in.u8();
    const std::uint16_t version = in.u16();
    if (in.cut())
        return "it is cut short";
    if (version != kVersion)
        return "it is a replay of format " + std::to_string(version) + "; this game plays format " +
               std::to_string(kVersion);

    // Everything is read into this local, so the caller's replay is left as it was on any fault.
    Replay read;
    const std::string setupProblem = readSetup(in, read.setup);
    if (!setupProblem.empty())
        return setupProblem;

    // Four mark bits are known; 0x0f covers them.
    const std::uint8_t present = in.u8();
    if (present & ~0x0fu)
        return in.cut() ? "it is cut short" : "its marks have flags this game does not know";
    ReplayMarks& marks = read.marks;
    if (!readMark(in, present, kKeyTaken, marks.keyTaken) ||
        !readMark(in, present, kDoorOpening, marks.doorOpening) || !readMark(in, present, kWon, marks.won) ||
        !readMark(in, present, kLost, marks.lost))
        return in.cut() ? "it is cut short" : "a mark is not a time";

    // Every check takes at least 25 bytes and every pass one: a count larger than what is left is a
    // lie, refused before anything is made for it.
    constexpr std::size_t kCheckBytes = 1 + 8 + 12 + 4;
    const std::uint64_t checkCount = in.varint();
    if (in.cut())
        return "it is cut short";
    if (checkCount > kMaxPasses)
        return "it claims " + std::to_string(checkCount) + " checks, more than a replay may have";
    // Refused before the resize: with 100 bytes left, at most 4 checks fit.
    if (checkCount > in.left() / kCheckBytes)
        return "it is cut short: it claims " + std::to_string(checkCount) + " checks in " +
               std::to_string(in.left()) + " bytes";
    read.checks.resize(checkCount);
    std::uint64_t lastPass = 0;
    for (std::size_t i = 0; i < read.checks.size(); ++i) {
        ReplayCheck& check = read.checks[i];
        const std::uint64_t step = in.varint();
        check.digest = in.u64();
        check.position = in.vec3();
        check.played = in.f32();
        if (in.cut())
            return "it is cut short";
        // A gap of zero would put two checks on one pass; the bound is written as a subtraction so
        // the sum is never formed beyond kMaxPasses.
        if (step == 0 || step > kMaxPasses - lastPass)
            return "check " + std::to_string(i + 1) + " is not after the one before";
        lastPass += step;
        check.pass = static_cast<std::uint32_t>(lastPass);
        if (!finite(check.position) || !std::isfinite(check.played) || check.played < 0.0f)
            return "check " + std::to_string(i + 1) + " is not a place and a time";
    }

    const std::uint64_t passCount = in.varint();
    if (in.cut())
        return "it is cut short";
    if (passCount > kMaxPasses)
        return "it claims " + std::to_string(passCount) + " passes, more than a replay may have";
    // Each pass takes at least its flag byte.
    if (passCount > in.left())
        return "it is cut short: it claims " + std::to_string(passCount) + " passes in " +
               std::to_string(in.left()) + " bytes";
    // The last check must fall on a pass the file holds.
    if (lastPass > passCount)
        return "a check follows pass " + std::to_string(lastPass) + " of " + std::to_string(passCount);
    read.passes.resize(passCount);
    RecordedPass previous;
    double played = 0.0;
    for (std::size_t i = 0; i < read.passes.size(); ++i) {
        RecordedPass& pass = read.passes[i];
        // The carried fields start from the previous pass, matching the writer's comparison with
        // it.
        pass.input.walk = previous.input.walk;
        pass.input.turn = previous.input.turn;
        pass.passTime = previous.passTime;
        const std::string problem = readPass(in, pass);
        if (in.cut())
            return "it is cut short";
        if (!problem.empty())
            return "pass " + std::to_string(i + 1) + ": " + problem;
        // Every pass moves the world at least one physics step: a file of long passes would stall the
        // replay for hours.
        played += static_cast<double>(pass.passTime);
        // The total is summed in double, so many short passes add up without float rounding.
        if (played > kMaxPlayed)
            return "its passes last longer than an hour";
        previous = pass;
    }
    // Bytes after the last pass are a fault, not ignored.
    if (in.left() > 0)
        return "it has " + std::to_string(in.left()) + " bytes after its end";
    replay = std::move(read);
    return "";
}

namespace {

// A number the grid cannot hold (not finite, or beyond it) stays as it is: the file keeps its bits.
float onLookGrid(float degrees) {
    // Rounds to the nearest step, where Writer::look needs the value to be exactly on a step
    // already.
    const double steps = std::nearbyint(static_cast<double>(degrees) / ReplayCodec::kLookStep);
    return std::fabs(steps) < kMostSteps ? lookFromSteps(static_cast<std::int64_t>(steps)) : degrees;
}

} // namespace

// carry holds what rounding dropped and adds it to the next pass, so the summed look stays within
// a step of the raw sum: looks of 0.3, 0.3, 0.3 steps give 0, 1, 0 with carries 0.3, -0.4, -0.1.
void ReplayCodec::quantise(FrameInput& input, glm::vec2& carry) {
    const glm::vec2 wanted = input.look + carry;
    input.look = glm::vec2(onLookGrid(wanted.x), onLookGrid(wanted.y));
    carry = wanted - input.look;
    // What is not a number, or off the grid's range, is passed on as it is and carries nothing.
    if (!std::isfinite(carry.x) || std::fabs(carry.x) > kLookStep)
        carry.x = 0.0f;
    if (!std::isfinite(carry.y) || std::fabs(carry.y) > kLookStep)
        carry.y = 0.0f;
}

float ReplayCodec::quantisePassTime(float seconds) {
    const double steps = std::nearbyint(static_cast<double>(seconds) * kTimeStepsPerSecond);
    // Written as a negated comparison so that NaN is also returned unchanged.
    if (!(steps < kMostSteps))
        return seconds;
    // At least one step, so a very short positive pass is not rounded down to zero.
    return timeFromSteps(static_cast<std::int64_t>(std::max(steps, 1.0)));
}
