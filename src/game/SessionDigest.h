#pragma once

#include <cstdint>

class GameSession;

// A 64-bit digest of everything a pass carries on to the next in `session`: the player's position,
// velocity and ground contact, the view's direction, the crate's pose and motion, the door, the
// rules' flags, the clocks, the pass count and where the session's random numbers stand. Two sessions
// with equal digests are, as far as any later pass can tell, the same run; any bit that differs in
// one of these gives another digest (but for the rare collision of a 64-bit hash). Pure logic.
std::uint64_t sessionDigest(const GameSession& session);
