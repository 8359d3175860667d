// Replay files as the game reads them (ReplayCodec::decode). Whatever the bytes, they are refused with
// a reason, or read into a replay that writes back to bytes which read again to the same replay.

#include "game/ReplayCodec.h"

#include <cstdlib>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    Replay replay;
    const std::string problem =
        ReplayCodec::decode(std::string(reinterpret_cast<const char*>(data), size), replay);
    if (!problem.empty())
        return 0;
    const std::string written = ReplayCodec::encode(replay);
    Replay again;
    if (!ReplayCodec::decode(written, again).empty() || ReplayCodec::encode(again) != written)
        std::abort();
    if (again.passes.size() != replay.passes.size() || again.checks.size() != replay.checks.size())
        std::abort();
    return 0;
}
