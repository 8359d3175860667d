/*
 * Reduces a session's state to one 64-bit FNV-1a hash for replay checks. It feeds a fixed sequence
 * of values into the hash: player position, velocity and ground and jump flags, camera yaw and
 * pitch, and the crate's pose and velocities when a crate exists. After those come the door
 * offset, the game-state flags and key position, elapsed time, clock, pass count, video frame and
 * random generator state. Identical values in identical order give an identical digest. Reordering
 * or adding a value changes every digest, so older recordings stop matching.
 */
#include "game/SessionDigest.h"

#include "game/GameSession.h"
#include "physics/PhysicsBody.h"

#include <glm/gtc/quaternion.hpp>

#include <cstring>

namespace {

// FNV-1a over the values' bytes: simple, fast for the few dozen words a check takes, and the same on
// every machine (the values' bits are hashed, never their printed form).
class Digest {
  public:
    void add(std::uint32_t word) {
        // Bytes go in lowest first by shifting, so the result does not depend on the machine's
        // byte order.
        for (int i = 0; i < 4; ++i) {
            hash ^= (word >> (8 * i)) & 0xffu;
            hash *= kPrime;
        }
    }
    void add(std::uint64_t word) {
        // Low half first, then high, keeping the same byte order as 32-bit words.
        add(static_cast<std::uint32_t>(word));
        add(static_cast<std::uint32_t>(word >> 32u));
    }
    void add(float value) {
        std::uint32_t bits = 0;
        // The float's bit pattern is hashed, so 0.0 and -0.0 give different digests even though
        // they compare equal.
        std::memcpy(&bits, &value, sizeof bits);
        add(bits);
    }
    void add(const glm::vec3& v) {
        add(v.x);
        add(v.y);
        add(v.z);
    }
    // A bool is widened to a whole word, contributing four bytes like every other value.
    void add(bool flag) { add(static_cast<std::uint32_t>(flag)); }
    std::uint64_t value() const { return hash; }

  private:
    static constexpr std::uint64_t kPrime = 0x100000001b3ull;
    std::uint64_t hash = 0xcbf29ce484222325ull;
};

} // namespace

std::uint64_t sessionDigest(const GameSession& session) {
    Digest digest;
    const Player& player = session.player();
    digest.add(player.getPosition());
    digest.add(player.getVelocity());
    digest.add(player.isOnGround());
    digest.add(player.getIsJumping());
    const Camera& view = session.camera();
    digest.add(view.getYaw());
    digest.add(view.getPitch());
    // Without a crate its values are left out entirely rather than hashed as zeros.
    if (const PhysicsBody* crate = session.crate()) {
        digest.add(crate->getPosition());
        const glm::quat rotation = crate->getRotation();
        // The quaternion goes in as x, y, z then w.
        digest.add(glm::vec3(rotation.x, rotation.y, rotation.z));
        digest.add(rotation.w);
        digest.add(crate->getLinearVelocity());
        digest.add(crate->getAngularVelocity());
    }
    digest.add(session.doorAnimation().getOffset());
    const GameState& state = session.state();
    digest.add(state.keyCollected);
    digest.add(state.doorOpening);
    digest.add(state.doorOpen);
    digest.add(state.crateHintShown);
    digest.add(state.gameWon);
    digest.add(state.gameLost);
    digest.add(state.keyPosition);
    digest.add(session.elapsed());
    digest.add(session.clock());
    // The pass count is truncated to 32 bits before hashing.
    digest.add(static_cast<std::uint32_t>(session.passes()));
    digest.add(static_cast<std::uint64_t>(session.videoFrame()));
    digest.add(session.numbers().generatorState());
    return digest.value();
}
